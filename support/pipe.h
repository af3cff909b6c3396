// The line protocol with the display back end, for the back-end link's own
// use: one command line out; reply lines in, up to the one that begins
// "result:", queueing every event line met on the way.
//
// A back end that is gone cannot be worked around, so a lost pipe is not
// raised as an error (the standard streams would swallow it): it ends the
// process with "Error: " + the reason on standard error and status 1.
#ifndef SUPPORT_PIPE_H
#define SUPPORT_PIPE_H

#include <sys/types.h>

#include <string>

#include "support/events.h"
#include "support/queue.h"

// Events read while waiting for answers, oldest first.
Queue<GEvent>& eventQueue();

// Set once by start-up. Replies are read from in, commands written to out;
// backend is the back end's process id, asked why it ended (0 for none).
// With waitAtEnd the back end exits at the end of its commands (its console
// is the terminal), and the program's end waits for that.
void connectPipe(int in, int out, pid_t backend, bool waitAtEnd = false);
// Opens the trace log, truncating it; with trace set every line sent and
// received is copied there. A log that cannot be opened loses its lines.
void openTraceLog(const std::string& filename, bool trace);

// A newline byte in the command is sent as a blank, so that caller text can
// never end the command line early.
void putPipe(const std::string& command);
std::string getPipe();
std::string getResult();
// Returns when the result is exactly "ok"; raises the result text otherwise.
void getStatus();

// Ends the process with status, after endPipe. Console output still pending
// is sent first; from here on a write to a back end that has gone fails
// quietly.
[[noreturn]] void exitProgram(int status);

// Ends the exchange at the end of a run. A back end that exits at the end
// of its commands is waited for, so that the last lines it writes to the
// terminal are out before the program has ended. A back end that has ended
// with a failure (a non-zero status or a signal) is then reported on
// standard error; answers whether it had.
bool endPipe();

#endif
