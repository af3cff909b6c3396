// The line protocol with the display back end, for the back-end link's own
// use: one command line out; reply lines in, up to the one that begins
// "result:", queueing the text of every event line met on the way. The wire
// knows nothing of what an event means: the platform takes the texts. Only
// the back end's notice that the user has closed every window is the wire's
// own business: no answer can come after it, so it ends the run there and
// then, with status 0.
//
// A back end that is gone cannot be worked around, so a lost pipe is not
// raised as an error (the standard streams would swallow it): it ends the
// process with "Error: " + the reason on standard error and status 1.
#ifndef SUPPORT_INTERNAL_PIPE_H
#define SUPPORT_INTERNAL_PIPE_H

#include <sys/types.h>

#include <chrono>
#include <string>

#include "support/queue.h"

namespace qob::detail {

// The texts of the event lines read while waiting for answers, without
// their "event:", oldest first.
Queue<std::string>& eventLines();
// Whether the text of an event line tells that the last window has closed;
// anything after the name is not read.
bool isLastWindowClosed(const std::string& text);
// That event ends the program as it is read, unless this was called: from
// then on it is queued like any other, for the program to take.
void queueLastWindowClosed();
// Whether it has been read.
bool lastWindowClosedHasCome();
// While kept, that event is queued even when not asked for: a pause cannot
// yet tell whether the program will look for window events after it.
void keepLastWindowClosed(bool keep);
// Whether it has been read and kept, and the program has not asked for
// window events since.
bool lastWindowClosedUnheard();

// Set once by start-up. Replies are read from in, commands written to out;
// backend is the back end's process id, asked why it ended (0 for none).
void connectPipe(int in, int out, pid_t backend);
// Until connected, the first command calls start, which connects the pipe
// or raises an error (and is then called again by the next command).
void startPipeWhenNeeded(void (*start)());
// Opens the trace log, truncating it; with trace set every line sent and
// received is copied there. A log that cannot be opened loses its lines.
void openTraceLog(const std::string& filename, bool trace);

// A newline byte in the command is sent as a blank, so that caller text can
// never end the command line early. Commands are sent in batches: before
// any answer is read, when a batch is full, at the end of the run, and in
// any case soon after the first command of a batch, within about 10 ms.
void putPipe(const std::string& command);
// Sends the commands that wait in the batch now.
void flushCommands();
// Reply lines are read through a buffer and may be of any length up to
// MAX_REPLY_LINE bytes; a longer one ends the process with "Error: ".
std::string getPipe();
const size_t MAX_REPLY_LINE = size_t(16) << 20;
// The text after "result:" of the next result line, queueing the texts of
// the event lines read before it.
std::string getResult();
// The answer to a console line request: the line, or false at the end of
// input, which the back end answers with END_OF_INPUT.
bool getLineResult(std::string& line);
const char* const END_OF_INPUT = "endOfInput";
// Returns when the result is exactly "ok"; raises the result text otherwise.
void getStatus();

// Tells the back end the status other than 0 the program is about to end
// with, so that its windows say how it ended; nothing when no back end was
// ever started.
void tellEnding(int status);

// Ends the process with status, after endPipe. Console output still pending
// is sent first; from here on a write to a back end that has gone fails
// quietly.
[[noreturn]] void exitProgram(int status);

// How long the end of a run waits for the back end to say something, up to
// the close of its output. Ours closes it once its last command is carried
// out and its pictures written, and while that takes long it says it is
// busy every second; the bound is for one that stops answering (an old or a
// foreign one, or one that hangs), which must not hold the program.
const std::chrono::milliseconds END_OF_REPLIES_BOUND{5000};

// A reply line that reports what the back end could not do for the program
// after it stopped waiting (a snapshot that could not be written), the
// reason following: the end of the run reports it and fails.
const char* const FAILURE_PREFIX = "error:";
// The back end's word, after the program's last command, that its work moves on.
const char* const BUSY = "busy";
// Its last word before it closes its output, once all its work is done: it
// then only ends (or stays for windows the user has still to close), and the
// program ends without waiting for that. A back end that closes its output
// without it is looked at for how it ended.
const char* const DONE = "done";

// Ends the exchange at the end of a run: closes the command pipe and reads
// the replies to their end, which the back end reaches once it has carried
// out the last command and, when its console is the terminal, written all
// its text there; so nothing of the program's output comes after the
// program has ended. A back end that has ended with a failure (a non-zero
// status or a signal) without having said DONE is then reported on standard
// error; answers whether it had, or whether the bound ran out first with the
// program's last commands perhaps not carried out. Pipes connected without
// a back-end process, and a back end never started, are left as they are.
bool endPipe(std::chrono::milliseconds bound = END_OF_REPLIES_BOUND);

}  // namespace qob::detail

#endif
