// Start-up of every program built on the library: the console is chosen,
// the display back end is launched on two pipes (at once for a console
// window, otherwise when the first command needs it), and the program's Main
// runs. A program gets the process entry by including "support/main.h" in
// the source that defines Main.
#ifndef SUPPORT_INTERNAL_STARTUP_H
#define SUPPORT_INTERNAL_STARTUP_H

#include <string>
#include <vector>

// Required of the program: its own main routine, run once with the console
// in place. Its result is the exit status.
int Main();

namespace qob::detail {

// The start-up log of every program that starts from support/main.h.
const char* const STARTUP_LOG = "/tmp/echodir.log";

// What the process entry of support/main.h calls: start-up with the usual
// log. installedJar is where an installed package put qob.jar, "" for none.
int startFromEntry(int argc, char** argv, const char* installedJar);
// What the entry gave start-up as installedJar; "" before, or without it.
extern const char* installedBackendJar;

// Writes the start-up log to startupLog, finds qob.jar, chooses the
// console, starts the back end when the console is a window or an event
// script is set (otherwise at the first command that needs it), and answers
// the exit status of Main, or 1 when the back end cannot be started or ended
// with a failure.
int startupMain(int argc, char** argv, const std::string& installedJar,
                const std::string& startupLog);
// Runs Main; an exception escaping it is reported after all console output,
// on standard error (and in a console window) as "Error: " + its message,
// and the result is then 1.
int mainWrapper();

// Whether the console is a window: QOBCONSOLE ("terminal" or "window", any
// case) decides, though "window" only where a display can be reached;
// otherwise a window exactly when standard input and output are both a
// terminal or the null device and a display can be reached, so that any
// redirection or pipe keeps the program's own streams.
bool chooseConsoleWindow(const char* setting, bool streamsOnTerminal, bool (*displayReachable)());
// Standard input and output are each a terminal or the null device.
bool standardStreamsOnTerminal();
// The X display named by DISPLAY accepts our connection set-up within the
// probe's bound, its host name lookup included.
bool displayReachable();

// The last component of the path the program was started with, without its
// extension; "" until start-up has run.
const std::string& programName();

// The command that starts the back end from the archive at jar. The dock
// name option is known only to the Java runtime of one desktop system and
// refused by all others; classes is the back end's class-data archive
// (qob.jsa, built beside qob.jar, which speeds up its start), "" for none.
std::vector<std::string> backendCommand(const std::string& programName, bool withDockName,
                                        const std::string& jar = "qob.jar",
                                        const std::string& classes = "");

// The back end's archive: the path in QOBJAR when that holds one, else the
// qob.jar beside the program's executable, else the installed one, else
// "qob.jar" in the working directory, but only one that nobody else can have
// put or changed there (one not ours or root's, writable by others, or in a
// folder where others may replace it); one passed over adds a line naming it
// to warnings. Raises an error that lists the places looked in when none of
// them holds a readable file.
std::string findBackendJar(const std::string& installed, std::string& warnings);

// Opens a log file for writing from its start without following a symbolic
// link, and only if it is a regular file of ours with no other name; -1 when
// it cannot be opened so. The log lives in a directory every user can write.
int openStartupLog(const std::string& filename);

}  // namespace qob::detail

#endif
