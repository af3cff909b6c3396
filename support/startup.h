// Start-up of every program built on the library: the display back end is
// launched on two pipes, standard input and output are rerouted through its
// console, and the program's Main runs. A program gets the process entry
// by including "support/main.h" in the source that defines Main.
#ifndef SUPPORT_STARTUP_H
#define SUPPORT_STARTUP_H

#include <string>
#include <vector>

// Required of the program: its own main routine, run once with the console
// in place. Its result is the exit status.
int Main();

// 0 at load; the process entry stores 1 before start-up.
extern int __mainFlags;

int startupMain(int argc, char** argv);
// Runs Main; an ErrorException escaping it is reported on standard error as
// "Error: " + message, and the result is then 1.
int mainWrapper();

// The last component of the path the program was started with, without its
// extension; "" until start-up has run.
const std::string& programName();

// The command that starts the back end. The dock name option is known only
// to the Java runtime of one desktop system and refused by all others; the
// archive is the back end's class-data archive qob.jsa, built beside qob.jar,
// which speeds up its start.
std::vector<std::string> backendCommand(const std::string& programName, bool withDockName,
                                        bool withArchive);

// Opens a log file for writing from its start without following a symbolic
// link, and only if it is a regular file of ours with no other name; -1 when
// it cannot be opened so. The log lives in a directory every user can write.
int openStartupLog(const std::string& filename);

#endif
