// The event script a program is run with (QOBEVENTS) is read here, once and
// before Main, and its text handed to the back end: a pipe or a FIFO can be
// read only once, and one reading decides for both sides what the script says.
#ifndef SUPPORT_INTERNAL_EVENT_SCRIPT_H
#define SUPPORT_INTERNAL_EVENT_SCRIPT_H

#include <chrono>
#include <cstddef>
#include <string>

namespace qob::detail {

// Far more than a person writes; it keeps a device such as /dev/zero from
// filling the memory.
const size_t MAX_EVENT_SCRIPT_BYTES = size_t(16) << 20;
// How long a FIFO or a pipe may stay silent before its script is given up.
const std::chrono::milliseconds EVENT_SCRIPT_SILENCE{5000};

// The text of the script at path: a file, a FIFO or a pipe (a process
// substitution's /dev/fd/N). Raises, naming the script and the reason, for
// one that cannot be opened, is a directory or a device, is larger than
// MAX_EVENT_SCRIPT_BYTES or stays silent for the bound.
std::string readEventScript(const std::string& path,
                            std::chrono::milliseconds silence = EVENT_SCRIPT_SILENCE);
// The same from a descriptor already open, which is left open.
std::string readEventScriptFrom(int fd, const std::string& name,
                                std::chrono::milliseconds silence = EVENT_SCRIPT_SILENCE);

// A descriptor, close-on-exec, on a file of our own that holds text, read
// from its start; -1 when none can be made.
int descriptorHolding(const std::string& text);

}  // namespace qob::detail

#endif
