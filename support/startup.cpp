#include "support/internal/startup.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <optional>
#include <sstream>

#include "support/error.h"
#include "support/internal/console.h"
#include "support/internal/display-probe.h"
#include "support/internal/event-script.h"
#include "support/internal/pipe.h"
#include "support/internal/platform.h"
#include "support/paths.h"
#include "support/strings.h"

extern char** environ;

namespace qob::detail {

namespace {

#ifdef __APPLE__
const bool HOST_KNOWS_DOCK_NAME = true;
#else
const bool HOST_KNOWS_DOCK_NAME = false;
#endif

std::string& mutableProgramName() {
    static std::string name;
    return name;
}

void logLine(int log, const std::string& text) {
    if (log < 0) return;
    std::string line = text + "\n";
    // A log line that cannot be written is lost, like the log itself.
    ssize_t ignored = write(log, line.data(), line.size());
    (void)ignored;
}

std::string systemError(const std::string& what) { return what + ": " + std::strerror(errno); }

// Async-signal-safe: runs between fork and exec.
void closeDescriptorsFrom(int first) {
#ifdef SYS_close_range
    if (syscall(SYS_close_range, first, ~0U, 0) == 0) return;
#endif
    rlimit limit;
    int end = getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur < 65536
                  ? static_cast<int>(limit.rlim_cur)
                  : 65536;
    for (int fd = first; fd < end; fd++) close(fd);
}

// Steps of the launch that the child takes between fork and exec. Every
// descriptor it needs is first moved above 2, so that no dup2 overwrites
// one still to be copied; nothing else of the program's stays open in the
// back end, which may outlive it (a pipe it held would never end). The
// script's text, when there is one, is left on SCRIPT_DESCRIPTOR.
const int SCRIPT_DESCRIPTOR = 4;

[[noreturn]] void runBackend(int command, int reply, int report, int script, char** argv,
                             char** env) {
    command = fcntl(command, F_DUPFD_CLOEXEC, 3);
    reply = fcntl(reply, F_DUPFD_CLOEXEC, 3);
    report = fcntl(report, F_DUPFD_CLOEXEC, 3);
    if (script >= 0) script = fcntl(script, F_DUPFD_CLOEXEC, 3);
    dup2(command, 0);
    dup2(reply, 1);
    dup2(report, 3);
    fcntl(3, F_SETFD, FD_CLOEXEC);
    if (script >= 0) dup2(script, SCRIPT_DESCRIPTOR);
    closeDescriptorsFrom(script >= 0 ? SCRIPT_DESCRIPTOR + 1 : SCRIPT_DESCRIPTOR);
    // A program that leads its session (started by a terminal, an ssh
    // command) hangs its terminal up as it ends, which would end the back end
    // with it and take away the windows the user has still to close. Out of
    // the terminal's group, its notes (a web page's address) must not stop it.
    if (getsid(0) == getppid()) {
        setpgid(0, 0);
        signal(SIGTTOU, SIG_IGN);
    }
    environ = env;
    execvp(argv[0], argv);
    int failure = errno;
    ssize_t ignored = write(3, &failure, sizeof failure);
    (void)ignored;
    _exit(1);
}

// Closed standard descriptors would be the first that the pipes to the back
// end take, and whatever the program prints would go into the command stream.
void makeStandardDescriptorsValid() {
    for (int fd = 0; fd <= 2; fd++) {
        if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
        // The lowest free descriptor: fd itself, as those below it are open.
        const int null = open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
        if (null >= 0 && null != fd) {
            dup2(null, fd);
            close(null);
        }
    }
}

// The event script, read once before Main; the back end gets this text.
// Made on first use, as every object of the library is.
std::optional<std::string>& scriptText() {
    static std::optional<std::string> text;
    return text;
}

// Asked of the back end, which alone reads the script's lines, so that the
// program and the back end agree on where its input comes from.
bool scriptTypesConsoleLines() {
    static const bool types = getPlatform()->scriptTypesConsoleLines();
    return types;
}

// Whether the display can take windows: asked at most once, as an answer
// may take the whole bound.
bool displayUsable() {
    static const bool usable = displayReachable();
    return usable;
}

// The back end reads file names in the charset of its locale; with none set
// (cron, env -i) that is ASCII, which spells no other name. Where the
// program's locale names no charset the back end gets UTF-8 instead.
bool localeNamesNoCharset() {
    for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        const char* value = std::getenv(name);
        if (value && *value) return std::string(value) == "C" || std::string(value) == "POSIX";
    }
    return true;
}

// Why the jar at path may be another user's doing; "" when nothing says so,
// and real is then where it lies. Whoever can write the file, or change any
// folder on its real path, could have put it there or swap it in between
// this check and Java's opening it, so all of them must be ours or root's.
std::string untrustedBecause(const std::string& path, std::string& real) {
    char resolved[PATH_MAX];
    if (!realpath(path.c_str(), resolved)) return std::strerror(errno);
    const uid_t me = geteuid();
    auto ours = [me](const struct stat& status) {
        return status.st_uid == me || status.st_uid == 0;
    };
    struct stat status;
    if (stat(resolved, &status) != 0) return std::strerror(errno);
    if (!ours(status))
        return "it belongs to user " + std::to_string(status.st_uid) + ", not to you or root";
    if (status.st_mode & (S_IWGRP | S_IWOTH)) return "others than its owner can write it";
    std::string folder = resolved;
    bool parent = true;
    while (folder != "/") {
        const std::string::size_type slash = folder.rfind('/');
        folder = slash == 0 ? "/" : folder.substr(0, slash);
        if (stat(folder.c_str(), &status) != 0) return std::strerror(errno);
        const std::string which = parent ? "its folder" : "the folder " + folder + " on its path";
        if (!ours(status)) return which + " belongs to user " + std::to_string(status.st_uid);
        // Without the sticky bit, anyone who may write a folder may replace what is in it.
        if ((status.st_mode & (S_IWGRP | S_IWOTH)) && !(status.st_mode & S_ISVTX)) {
            return parent ? "others can replace it in its folder"
                          : "others can replace what is in " + folder;
        }
        parent = false;
    }
    real = resolved;
    return "";
}

// Set once by start-up: the console mode the back end is told of.
bool consoleWindowChosen = false;

// Looked for at start-up, before Main can change the working directory; a
// program that never draws may lack it, so a failure is kept for the first
// command that needs the back end.
struct JarAtStart {
    std::string path;
    std::string missing;
    std::string warnings;
};
// Made on first use, as every object of the library is.
JarAtStart& jarAtStart() {
    static JarAtStart jar;
    return jar;
}

void locateBackendJar(const std::string& installed) {
    try {
        std::string& jarPath = jarAtStart().path;
        jarPath = findBackendJar(installed, jarAtStart().warnings);
        if (jarPath.find('/') == std::string::npos) {
            char cwd[4096];
            if (getcwd(cwd, sizeof cwd)) jarPath = std::string(cwd) + "/" + jarPath;
        }
    } catch (const ErrorException& e) {
        jarAtStart().missing = e.getMessage();
    }
}

// The modification time of a file, or -1 when there is none.
long long modified(const std::string& path) {
    struct stat status;
    return stat(path.c_str(), &status) == 0 ? static_cast<long long>(status.st_mtime) : -1;
}

// The JDK's own class-data archive, of the java the back end runs on; "" when
// it cannot be found.
std::string baseArchive() {
    const char* path = std::getenv("PATH");
    std::istringstream folders(path ? path : "");
    for (std::string folder; std::getline(folders, folder, ':');) {
        char real[PATH_MAX];
        if (folder.empty() || !realpath((folder + "/java").c_str(), real)) continue;
        const std::string java = real;
        const size_t bin = java.rfind("/bin/java");
        return bin == std::string::npos ? "" : java.substr(0, bin) + "/lib/server/classes.jsa";
    }
    return "";
}

// Whether the class-data archive beside the jar was made after the jar and
// after the JDK's own archive: one made before either no longer fits, and a
// JVM may refuse it, or worse.
bool archiveFits(const std::string& classes, const std::string& jar) {
    const long long made = modified(classes);
    if (made < 0 || access(classes.c_str(), R_OK) != 0 || made < modified(jar)) return false;
    const std::string base = baseArchive();
    return base.empty() || made >= modified(base);
}

// The class-data archive beside the jar for a run with or without a display,
// or "" for none; without one the back end only starts more slowly. A run maps
// the whole archive, so one without a display is not given the windows' classes.
std::string archiveFor(const std::string& jar, bool display) {
    const std::string folder = jar.substr(0, jar.rfind('/') + 1);
    for (const char* name : {display ? "qob-display.jsa" : "qob.jsa", "qob.jsa"}) {
        if (archiveFits(folder + name, jar)) return folder + name;
    }
    return "";
}

void initPipe() {
    // A value that names a file (it holds a '/' or a '.') traces there; one
    // starting with "t" ("true") traces to the terminal.
    const char* traceSetting = std::getenv("QOBTRACE");
    const std::string trace = traceSetting ? traceSetting : "";
    const bool traceFile = trace.find_first_of("/.") != std::string::npos;
    openTraceLog(traceFile ? trace : "/dev/tty", traceFile || startsWith(toLowerCase(trace), "t"));

    // Said only when the back end is needed: a console program never runs a jar.
    std::cerr << jarAtStart().warnings;
    jarAtStart().warnings.clear();
    // Java would say so too, but only after the program may have run to its
    // end with every line of output lost.
    if (!jarAtStart().missing.empty()) error(jarAtStart().missing);
    const std::string jar = jarAtStart().path;

    const bool display = consoleWindowChosen || displayUsable();
    std::vector<std::string> args =
        backendCommand(programName(), HOST_KNOWS_DOCK_NAME, jar, archiveFor(jar, display));
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(&arg[0]);
    argv.push_back(nullptr);
    // The launch arguments stay as they are; the mode goes in the child's
    // environment, built here since the child may not allocate.
    // So are the display (none where it does not answer, or the back end
    // would hang in the toolkit's start), the script's descriptor, a locale
    // that can spell file names, and whether a person sits at the run, which
    // only this side can see: the back end shows windows in a web page only then.
    std::vector<std::string> variables = {
        std::string("QOBCONSOLE=") + (consoleWindowChosen ? "window" : "terminal"),
        std::string("QOBINTERACTIVE=") + (isatty(0) && isatty(1) ? "1" : "0")};
    const bool utf8 = localeNamesNoCharset();
#ifndef __APPLE__
    if (utf8) variables.push_back("LC_ALL=C.UTF-8");
#endif
    if (scriptText()) variables.push_back("QOBEVENTSFD=" + std::to_string(SCRIPT_DESCRIPTOR));
    for (char** v = environ; *v; v++) {
        if (startsWith(*v, "QOBCONSOLE=") || startsWith(*v, "QOBEVENTSFD=") ||
            startsWith(*v, "QOBINTERACTIVE="))
            continue;
        if (!display && startsWith(*v, "DISPLAY=")) continue;
        if (utf8 && startsWith(*v, "LC_ALL=")) continue;
        variables.push_back(*v);
    }
    std::vector<char*> env;
    for (std::string& variable : variables) env.push_back(&variable[0]);
    env.push_back(nullptr);

    // Close-on-exec throughout: a child the program starts later must not
    // hold the command pipe open after the program has ended.
    int command[2], reply[2], report[2];
    if (pipe2(command, O_CLOEXEC) != 0 || pipe2(reply, O_CLOEXEC) != 0 ||
        pipe2(report, O_CLOEXEC) != 0) {
        error(systemError("Could not create the pipes to the display back end"));
    }
    const int script = scriptText() ? descriptorHolding(*scriptText()) : -1;
    if (scriptText() && script < 0)
        error(systemError("Could not hand the event script to the display back end"));
    pid_t child = fork();
    if (child < 0) error(systemError("Could not start the display back end: fork"));
    if (child == 0) runBackend(command[0], reply[1], report[1], script, argv.data(), env.data());

    close(command[0]);
    close(reply[1]);
    close(report[1]);
    if (script >= 0) close(script);
    // The report pipe closes unread at a successful exec.
    int failure = 0;
    ssize_t got;
    do {
        got = read(report[0], &failure, sizeof failure);
    } while (got < 0 && errno == EINTR);
    close(report[0]);
    if (got == sizeof failure) {
        error("Could not exec qob.jar (" + args[0] + ": " + std::strerror(failure) + ")");
    }
    connectPipe(reply[0], command[1], child);
}

bool terminalOrNull(int fd) {
    if (isatty(fd)) return true;
    struct stat stream, null;
    return fstat(fd, &stream) == 0 && S_ISCHR(stream.st_mode) && stat("/dev/null", &null) == 0 &&
           stream.st_rdev == null.st_rdev;
}

// Takes the console out of the standard streams however Main ends.
// With input only, std::cout keeps its own buffer.
class ConsoleInstallation {
public:
    explicit ConsoleInstallation(bool inputOnly = false)
        : oldIn(std::cin.rdbuf(&console)),
          oldOut(inputOnly ? nullptr : std::cout.rdbuf(&console)) {}
    ~ConsoleInstallation() {
        std::cin.rdbuf(oldIn);
        if (oldOut) std::cout.rdbuf(oldOut);
    }
    ConsoleInstallation(const ConsoleInstallation&) = delete;
    ConsoleInstallation& operator=(const ConsoleInstallation&) = delete;

private:
    ConsoleStreambuf console;
    std::streambuf* oldIn;
    std::streambuf* oldOut;
};

}  // namespace

const std::string& programName() { return mutableProgramName(); }

std::vector<std::string> backendCommand(const std::string& programName, bool withDockName,
                                        const std::string& jar, const std::string& classes) {
    std::vector<std::string> command = {"java"};
    if (withDockName) command.push_back("-Xdock:name=" + programName);
    // The default collector lets the heap grow towards a quarter of the
    // machine under a flood of output (gigabytes for a million console lines
    // into a window); this one grows it only as the live data needs, and the
    // bound is far above what a picture-heavy program holds.
    command.insert(command.end(), {"-XX:+UseSerialGC", "-Xmx1g"});
    // The JVM's own notes would go to standard output, which is the reply
    // pipe; an archive that does not fit this JDK is passed over in silence.
    if (!classes.empty()) {
        command.insert(command.end(), {"-XX:SharedArchiveFile=" + classes, "-Xlog:disable",
                                       "-Xlog:all=warning,cds*=off:stderr"});
    }
    command.insert(command.end(), {"-jar", jar, programName});
    return command;
}

std::string findBackendJar(const std::string& installed, std::string& warnings) {
    // A directory of that name would pass access() and fail only in Java.
    auto holdsJar = [](const std::string& path) {
        struct stat status;
        return stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode) &&
               access(path.c_str(), R_OK) == 0;
    };
    const std::string NAME = "qob.jar";
    std::string looked;
    auto lookedIn = [&](const std::string& place) {
        looked += (looked.empty() ? "" : ", ") + place;
    };

    const char* setting = std::getenv("QOBJAR");
    if (setting && *setting) {
        if (holdsJar(setting)) return setting;
        lookedIn(std::string(setting) + " (QOBJAR)");
    }
    // The executable itself, not a link it may have been started through.
    char exe[4096];
    const ssize_t length = readlink("/proc/self/exe", exe, sizeof exe - 1);
    if (length > 0) {
        const std::string self(exe, static_cast<size_t>(length));
        const std::string beside = self.substr(0, self.rfind('/') + 1) + NAME;
        if (holdsJar(beside)) return beside;
        lookedIn(beside + " (beside the program)");
    }
    if (!installed.empty()) {
        if (holdsJar(installed)) return installed;
        lookedIn(installed + " (installed)");
    }
    // Anyone may leave a jar in a shared folder, and it would run as whoever
    // starts a program there: only one that nobody else can have put there is
    // taken.
    char cwd[4096];
    const std::string folder = getcwd(cwd, sizeof cwd) ? cwd : ".";
    const std::string here = folder + "/" + NAME;
    if (holdsJar(NAME)) {
        // Java is given the real path, so a link swapped after the check is not followed.
        std::string real;
        const std::string distrust = untrustedBecause(NAME, real);
        if (distrust.empty()) return real;
        warnings += "Warning: " + here + " is passed over: " + distrust + "\n";
        lookedIn(here + " (passed over)");
    } else {
        lookedIn("the working directory " + folder);
    }
    if (!setting || !*setting) lookedIn("QOBJAR (not set)");
    error("Could not find qob.jar; looked in " + looked);
}

int openStartupLog(const std::string& filename) {
    // Non-blocking, or a FIFO put in its place would hang every run.
    int log =
        open(filename.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    if (log < 0) return -1;
    struct stat status;
    if (fstat(log, &status) != 0 || !S_ISREG(status.st_mode) || status.st_nlink != 1 ||
        status.st_uid != geteuid() || ftruncate(log, 0) != 0) {
        close(log);
        return -1;
    }
    return log;
}

const char* installedBackendJar = "";

int startFromEntry(int argc, char** argv, const char* installedJar) {
    installedBackendJar = installedJar;
    return startupMain(argc, argv, installedJar, STARTUP_LOG);
}

int startupMain(int argc, char** argv, const std::string& installedJar,
                const std::string& startupLog) {
    (void)argc;
    makeStandardDescriptorsValid();
    const std::string path = argv[0];
    // Started from a desktop bundle a program has no terminal: this log is
    // where to see the path it was given and the folder it moved to.
    const int log = openStartupLog(startupLog);
    logLine(log, "Startup");
    logLine(log, path);
    mutableProgramName() = getRoot(getTail(path));
    // Inside an application bundle, run from the folder that holds it.
    size_t ax = path.find(".app/Contents/");
    logLine(log, "ax = " + std::to_string(ax));
    if (ax != std::string::npos) {
        while (ax != 0 && path[ax] != '/') ax--;
        logLine(log, "ax = " + std::to_string(ax));
        if (ax != 0) {
            const std::string folder = path.substr(0, ax);
            logLine(log, folder);
            // A folder that cannot be entered leaves the program where it started.
            int ignored = chdir(folder.c_str());
            (void)ignored;
        }
    }
    if (log >= 0) close(log);

    locateBackendJar(installedJar);
    consoleWindowChosen =
        chooseConsoleWindow(std::getenv("QOBCONSOLE"), standardStreamsOnTerminal(), displayUsable);
    setConsoleInWindow(consoleWindowChosen);
    // A script is read and checked before Main, which must not run on a bad one.
    if (const char* script = std::getenv("QOBEVENTS"); script && *script) {
        try {
            scriptText() = readEventScript(script);
        } catch (const ErrorException& e) {
            std::cerr << "Error: " << e.getMessage() << std::endl;
            return 1;
        }
    }
    if (consoleWindowChosen || scriptText()) {
        try {
            initPipe();
        } catch (const ErrorException& e) {
            std::cerr << "Error: " << e.getMessage() << std::endl;
            return 1;
        }
        // The back end has read the script by the time it answers, or ended
        // on a bad one, which the answer's wait reports.
        if (scriptText()) scriptTypesConsoleLines();
    }
    int result;
    if (consoleWindowChosen) {
        ConsoleInstallation console;
        if (const char* font = std::getenv("CPPFONT")) setConsoleFont(font);
        result = mainWrapper();
        std::cout.flush();
    } else if (scriptText()) {
        // Scripted, it is a graphics program; its console lines, if any, are
        // the program's input.
        std::optional<ConsoleInstallation> input;
        if (scriptTypesConsoleLines()) input.emplace(true);
        result = mainWrapper();
        std::cout.flush();
    } else {
        // A program that never draws never waits for a back end.
        startPipeWhenNeeded(initPipe);
        result = mainWrapper();
        std::cout.flush();
    }
    tellEnding(result);
    if (endPipe() && result == 0) result = 1;
    return result;
}

namespace {

// After all console output, so that the error comes last in a shared file.
int reportEscaped(const std::string& message) {
    std::cout.flush();
    if (consoleInWindow()) putConsoleError("Error: " + message);
    std::cerr << "Error: " << message << std::endl;
    return 1;
}

}  // namespace

int mainWrapper() {
    try {
        return Main();
    } catch (const ErrorException& e) {
        return reportEscaped(e.getMessage());
    } catch (const std::exception& e) {
        return reportEscaped(e.what());
    }
}

namespace {

// Where no display can be reached: whether the back end puts the windows in
// its web page (its rule, which it applies again), where a console window can
// go too.
bool windowsInWebPage() {
    const char* setting = std::getenv("QOBDISPLAY");
    const std::string mode = setting ? toLowerCase(setting) : "";
    if (mode == "web") return true;
    const char* script = std::getenv("QOBEVENTS");
    return mode.empty() && isatty(0) && isatty(1) && !(script && *script);
}

}  // namespace

bool chooseConsoleWindow(const char* setting, bool streamsOnTerminal, bool (*displayReachable)()) {
    const std::string mode = setting ? toLowerCase(setting) : "";
    if (mode == "terminal") return false;
    if (mode == "window") {
        if (displayReachable() || windowsInWebPage()) return true;
        // The back end could show the console only on standard error, with
        // no input: the program's own streams lose nothing.
        std::cerr << "Warning: QOBCONSOLE is \"window\", but no display can be reached; the "
                     "console stays on "
                     "the standard streams"
                  << std::endl;
        return false;
    }
    if (!mode.empty()) {
        std::cerr << "Warning: QOBCONSOLE is \"" << setting
                  << "\", not \"terminal\" or \"window\"; ignored" << std::endl;
    }
    return streamsOnTerminal && displayReachable();
}

bool standardStreamsOnTerminal() { return terminalOrNull(0) && terminalOrNull(1); }

bool displayReachable() {
#ifdef __APPLE__
    return true;
#else
    const char* setting = std::getenv("DISPLAY");
    return setting && displayAccepts(setting);
#endif
}

}  // namespace qob::detail
