// Whether an X display can take windows: a real connection set-up, answered
// by the server as accepted. A server that is frozen, a listener that never
// answers, one that refuses us (no X authority) and a host name that cannot be
// looked up in time are all no display.
#ifndef SUPPORT_INTERNAL_DISPLAY_PROBE_H
#define SUPPORT_INTERNAL_DISPLAY_PROBE_H

#include <chrono>
#include <string>

namespace qob::detail {

// The whole probe, host name lookup included, keeps to this.
const std::chrono::milliseconds DISPLAY_PROBE_BOUND{2000};

// display as DISPLAY gives it ("host:N.S"; no host or "unix" for the local
// server); the X authority is read from XAUTHORITY, else ~/.Xauthority.
bool displayAccepts(const std::string& display,
                    std::chrono::milliseconds bound = DISPLAY_PROBE_BOUND);

// The MIT-MAGIC-COOKIE-1 cookie in an X authority file's bytes for display
// number on a server reached as family (FAMILY_LOCAL with our host name, or an
// address family with its address bytes); "" for none.
const unsigned FAMILY_INTERNET = 0;
const unsigned FAMILY_INTERNET6 = 6;
const unsigned FAMILY_LOCAL = 256;
const unsigned FAMILY_WILD = 65535;
std::string authorityCookie(const std::string& authority, unsigned family,
                            const std::string& address, const std::string& number);

}  // namespace qob::detail

#endif
