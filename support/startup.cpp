#include "support/startup.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <iostream>

#include "support/console.h"
#include "support/error.h"
#include "support/paths.h"
#include "support/pipe.h"
#include "support/strings.h"

int __mainFlags = 0;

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

std::string systemError(const std::string& what) {
    return what + ": " + std::strerror(errno);
}

// Steps of the launch that the child takes between fork and exec. Every
// descriptor it needs is first moved above 4, so that no dup2 overwrites
// one still to be copied.
[[noreturn]] void runBackend(int command, int reply, int report, int programIn, int programOut,
                             char** argv) {
    command = fcntl(command, F_DUPFD_CLOEXEC, 5);
    reply = fcntl(reply, F_DUPFD_CLOEXEC, 5);
    report = fcntl(report, F_DUPFD_CLOEXEC, 5);
    dup2(command, 0);
    dup2(reply, 1);
    // The program's own input and output, handed over as descriptors 3 and
    // 4, are the back end's console when it has no window for one.
    if (programIn < 0 || dup2(programIn, 3) < 0) close(3);
    if (programOut < 0 || dup2(programOut, 4) < 0) close(4);
    execvp(argv[0], argv);
    int failure = errno;
    ssize_t ignored = write(report, &failure, sizeof failure);
    (void)ignored;
    _exit(1);
}

void initPipe() {
    const char* traceSetting = std::getenv("QOBTRACE");
    openTraceLog("/dev/tty", traceSetting && startsWith(toLowerCase(traceSetting), "t"));

    // Java would say so too, but only after the program may have run to its
    // end with every line of output lost.
    if (access("qob.jar", R_OK) != 0) {
        char cwd[4096];
        error("Could not find qob.jar in the working directory " +
              std::string(getcwd(cwd, sizeof cwd) ? cwd : "."));
    }

    std::vector<std::string> args =
        backendCommand(programName(), HOST_KNOWS_DOCK_NAME, access("qob.jsa", R_OK) == 0);
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(&arg[0]);
    argv.push_back(nullptr);

    // Close-on-exec throughout: a child the program starts later must not
    // hold the command pipe open after the program has ended.
    const int programIn = fcntl(0, F_DUPFD_CLOEXEC, 5);
    const int programOut = fcntl(1, F_DUPFD_CLOEXEC, 5);
    int command[2], reply[2], report[2];
    if (pipe2(command, O_CLOEXEC) != 0 || pipe2(reply, O_CLOEXEC) != 0 ||
        pipe2(report, O_CLOEXEC) != 0) {
        error(systemError("Could not create the pipes to the display back end"));
    }
    pid_t child = fork();
    if (child < 0) error(systemError("Could not start the display back end: fork"));
    if (child == 0) runBackend(command[0], reply[1], report[1], programIn, programOut, argv.data());

    close(command[0]);
    close(reply[1]);
    close(report[1]);
    if (programIn >= 0) close(programIn);
    if (programOut >= 0) close(programOut);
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
    // A back end that has gone shows as a failed write instead of a signal.
    signal(SIGPIPE, SIG_IGN);
    connectPipe(reply[0], command[1], child);
}

// Takes the console out of the standard streams however Main ends.
class ConsoleInstallation {
public:
    ConsoleInstallation() : oldIn(std::cin.rdbuf(&console)), oldOut(std::cout.rdbuf(&console)) {}
    ~ConsoleInstallation() {
        std::cin.rdbuf(oldIn);
        std::cout.rdbuf(oldOut);
    }
    ConsoleInstallation(const ConsoleInstallation&) = delete;
    ConsoleInstallation& operator=(const ConsoleInstallation&) = delete;

private:
    ConsoleStreambuf console;
    std::streambuf* oldIn;
    std::streambuf* oldOut;
};

}  // namespace

const std::string& programName() {
    return mutableProgramName();
}

std::vector<std::string> backendCommand(const std::string& programName, bool withDockName,
                                        bool withArchive) {
    std::vector<std::string> command = {"java"};
    if (withDockName) command.push_back("-Xdock:name=" + programName);
    // The JVM's own notes would go to standard output, which is the reply
    // pipe; an archive that does not fit this JDK is passed over in silence.
    if (withArchive) {
        command.insert(command.end(),
                       {"-XX:SharedArchiveFile=qob.jsa", "-Xlog:disable", "-Xlog:all=warning,cds*=off:stderr"});
    }
    command.insert(command.end(), {"-jar", "qob.jar", programName});
    return command;
}

int openStartupLog(const std::string& filename) {
    // Non-blocking, or a FIFO put in its place would hang every run.
    int log = open(filename.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    if (log < 0) return -1;
    struct stat status;
    if (fstat(log, &status) != 0 || !S_ISREG(status.st_mode) || status.st_nlink != 1 ||
        status.st_uid != geteuid() || ftruncate(log, 0) != 0) {
        close(log);
        return -1;
    }
    return log;
}

int startupMain(int argc, char** argv) {
    (void)argc;
    const std::string path = argv[0];
    const int log = openStartupLog("/tmp/echodir.log");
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

    try {
        initPipe();
    } catch (const ErrorException& e) {
        std::cerr << "Error: " << e.getMessage() << std::endl;
        return 1;
    }
    int result;
    {
        ConsoleInstallation console;
        if (const char* font = std::getenv("CPPFONT")) setConsoleFont(font);
        result = mainWrapper();
    }
    if (endPipe() && result == 0) result = 1;
    return result;
}

int mainWrapper() {
    try {
        return Main();
    } catch (const ErrorException& e) {
        std::cerr << "Error: " << e.getMessage() << std::endl;
        return 1;
    }
}
