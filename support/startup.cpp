#include "support/internal/startup.h"

#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>

#include "support/error.h"
#include "support/internal/console.h"
#include "support/internal/pipe.h"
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
// back end, which may outlive it (a pipe it held would never end).
[[noreturn]] void runBackend(int command, int reply, int report, char** argv, char** env) {
    command = fcntl(command, F_DUPFD_CLOEXEC, 3);
    reply = fcntl(reply, F_DUPFD_CLOEXEC, 3);
    report = fcntl(report, F_DUPFD_CLOEXEC, 3);
    dup2(command, 0);
    dup2(reply, 1);
    dup2(report, 3);
    fcntl(3, F_SETFD, FD_CLOEXEC);
    closeDescriptorsFrom(4);
    environ = env;
    execvp(argv[0], argv);
    int failure = errno;
    ssize_t ignored = write(3, &failure, sizeof failure);
    (void)ignored;
    _exit(1);
}

// An event script plays the user, console lines included: a line whose first
// word is "console" is one (the back end checks the rest before it plays any).
bool scriptTypesConsoleLines(const char* script) {
    std::ifstream file(script);
    std::string line;
    while (std::getline(file, line)) {
        std::istringstream words(line);
        std::string first;
        if (words >> first && toLowerCase(first) == "console") return true;
    }
    return false;
}

// Set once by start-up: the console mode the back end is told of.
bool consoleWindowChosen = false;

// Looked for at start-up, before Main can change the working directory; a
// program that never draws may lack it, so a failure is kept for the first
// command that needs the back end.
struct JarAtStart {
    std::string path;
    std::string missing;
};
// Made on first use, as every object of the library is.
JarAtStart& jarAtStart() {
    static JarAtStart jar;
    return jar;
}

void locateBackendJar(const std::string& installed) {
    try {
        std::string& jarPath = jarAtStart().path;
        jarPath = findBackendJar(installed);
        if (jarPath.find('/') == std::string::npos) {
            char cwd[4096];
            if (getcwd(cwd, sizeof cwd)) jarPath = std::string(cwd) + "/" + jarPath;
        }
    } catch (const ErrorException& e) {
        jarAtStart().missing = e.getMessage();
    }
}

void initPipe() {
    const char* traceSetting = std::getenv("QOBTRACE");
    openTraceLog("/dev/tty", traceSetting && startsWith(toLowerCase(traceSetting), "t"));

    // Java would say so too, but only after the program may have run to its
    // end with every line of output lost.
    if (!jarAtStart().missing.empty()) error(jarAtStart().missing);
    const std::string jar = jarAtStart().path;

    // The class-data archive is built beside the jar; without it the back end
    // only starts more slowly.
    const std::string classes = jar.substr(0, jar.rfind('/') + 1) + "qob.jsa";
    std::vector<std::string> args =
        backendCommand(programName(), HOST_KNOWS_DOCK_NAME, jar,
                       access(classes.c_str(), R_OK) == 0 ? classes : "");
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(&arg[0]);
    argv.push_back(nullptr);
    // The launch arguments stay as they are; the mode goes in the child's
    // environment, built here since the child may not allocate.
    std::vector<std::string> variables = {std::string("QOBCONSOLE=") +
                                          (consoleWindowChosen ? "window" : "terminal")};
    for (char** v = environ; *v; v++) {
        if (!startsWith(*v, "QOBCONSOLE=")) variables.push_back(*v);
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
    pid_t child = fork();
    if (child < 0) error(systemError("Could not start the display back end: fork"));
    if (child == 0) runBackend(command[0], reply[1], report[1], argv.data(), env.data());

    close(command[0]);
    close(reply[1]);
    close(report[1]);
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

bool connectsWithin(int fd, const sockaddr* address, socklen_t length, int milliseconds) {
    fcntl(fd, F_SETFL, O_NONBLOCK);
    if (connect(fd, address, length) == 0) return true;
    if (errno != EINPROGRESS) return false;
    pollfd ready = {fd, POLLOUT, 0};
    int failure = 0;
    socklen_t size = sizeof failure;
    return poll(&ready, 1, milliseconds) == 1 &&
           getsockopt(fd, SOL_SOCKET, SO_ERROR, &failure, &size) == 0 && failure == 0;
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

std::string findBackendJar(const std::string& installed) {
    // A directory of that name would pass access() and fail only in Java.
    auto holdsJar = [](const std::string& path) {
        struct stat status;
        return stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode) &&
               access(path.c_str(), R_OK) == 0;
    };
    const std::string NAME = "qob.jar";
    if (holdsJar(NAME)) return NAME;
    char cwd[4096];
    std::string looked =
        "the working directory " + std::string(getcwd(cwd, sizeof cwd) ? cwd : "?");

    // The executable itself, not a link it may have been started through.
    char exe[4096];
    const ssize_t length = readlink("/proc/self/exe", exe, sizeof exe - 1);
    if (length > 0) {
        const std::string self(exe, static_cast<size_t>(length));
        const std::string beside = self.substr(0, self.rfind('/') + 1) + NAME;
        if (holdsJar(beside)) return beside;
        looked += ", " + beside + " (beside the program)";
    }
    if (!installed.empty()) {
        if (holdsJar(installed)) return installed;
        looked += ", " + installed + " (installed)";
    }
    const char* setting = std::getenv("QOBJAR");
    if (setting && *setting) {
        if (holdsJar(setting)) return setting;
        looked += ", " + std::string(setting) + " (QOBJAR)";
    } else {
        looked += ", QOBJAR (not set)";
    }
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

int startFromEntry(int argc, char** argv, const char* installedJar) {
    return startupMain(argc, argv, installedJar, STARTUP_LOG);
}

int startupMain(int argc, char** argv, const std::string& installedJar,
                const std::string& startupLog) {
    (void)argc;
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
    consoleWindowChosen = chooseConsoleWindow(std::getenv("QOBCONSOLE"),
                                              standardStreamsOnTerminal(), displayReachable);
    setConsoleInWindow(consoleWindowChosen);
    int result;
    if (consoleWindowChosen) {
        try {
            initPipe();
        } catch (const ErrorException& e) {
            std::cerr << "Error: " << e.getMessage() << std::endl;
            return 1;
        }
        ConsoleInstallation console;
        if (const char* font = std::getenv("CPPFONT")) setConsoleFont(font);
        result = mainWrapper();
        std::cout.flush();
    } else if (const char* script = std::getenv("QOBEVENTS"); script && *script) {
        // Scripted, it is a graphics program: the script is checked before
        // Main runs, and its console lines are the program's input.
        try {
            initPipe();
        } catch (const ErrorException& e) {
            std::cerr << "Error: " << e.getMessage() << std::endl;
            return 1;
        }
        std::optional<ConsoleInstallation> input;
        if (scriptTypesConsoleLines(script)) input.emplace(true);
        result = mainWrapper();
        std::cout.flush();
    } else {
        // A program that never draws never waits for a back end.
        startPipeWhenNeeded(initPipe);
        result = mainWrapper();
        std::cout.flush();
    }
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

bool chooseConsoleWindow(const char* setting, bool streamsOnTerminal, bool (*displayReachable)()) {
    const std::string mode = setting ? toLowerCase(setting) : "";
    if (mode == "terminal") return false;
    if (mode == "window") {
        if (displayReachable()) return true;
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
    const std::string display = setting ? setting : "";
    // "host:N.S"; no host or "unix" is the local server's socket.
    const size_t colon = display.rfind(':');
    if (colon == std::string::npos) return false;
    const std::string host = display.substr(0, colon);
    const std::string number = display.substr(colon + 1, display.find('.', colon) - colon - 1);
    if (number.empty() || number.find_first_not_of("0123456789") != std::string::npos ||
        number.size() > 5) {
        return false;
    }
    if (host.empty() || host == "unix") {
        sockaddr_un address = {};
        address.sun_family = AF_UNIX;
        std::snprintf(address.sun_path, sizeof address.sun_path, "/tmp/.X11-unix/X%s",
                      number.c_str());
        int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0) return false;
        bool reached =
            connectsWithin(fd, reinterpret_cast<sockaddr*>(&address), sizeof address, 2000);
        close(fd);
        return reached;
    }
    addrinfo hints = {};
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    const std::string port = std::to_string(6000 + std::stoi(number));
    if (getaddrinfo(host.c_str(), port.c_str(), &hints, &found) != 0) return false;
    bool reached = false;
    for (addrinfo* a = found; a && !reached; a = a->ai_next) {
        int fd = socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC, a->ai_protocol);
        if (fd < 0) continue;
        reached = connectsWithin(fd, a->ai_addr, a->ai_addrlen, 2000);
        close(fd);
    }
    freeaddrinfo(found);
    return reached;
#endif
}

}  // namespace qob::detail
