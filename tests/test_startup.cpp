/*
 * Starts programs the way a user would and checks what passes between them and the display back
 * end: its command line, console output, errors, trace and exit status. StartupTest gives each
 * test a folder of its own and run(), which forks the probe that a Launch describes, hands the
 * fake back end a script and returns an Outcome with the output and the recorded commands.
 * RealBackEndTest reuses the folder but runs shell scripts against the real back end, and
 * DisplayTest adds a reachable display and xdotool. The remaining tests call start-up's helpers in
 * this process.
 */
#include "support/internal/startup.h"

#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "error-message.h"

using namespace qob::detail;

// The library runs the program's Main; these tests call only start-up's
// helpers and never start it.
int Main() {
    ADD_FAILURE() << "Main called";
    return 0;
}

namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsSupersetOf;

// A file that cannot be opened reads as empty text, so a run whose back end never started, and so
// left no record, gives no recorded lines.
std::string readFile(const std::string& name) {
    std::ifstream in(name);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The temporary stream closes at the end of the statement, so the text is in the file when this
// returns; earlier content is replaced.
void writeFile(const std::string& name, const std::string& text) { std::ofstream(name) << text; }

// A last line without a newline still counts, and empty text gives no lines.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Tries each directory of PATH in turn; an unset PATH reads as empty text and gives false.
bool javaOnPath() {
    std::istringstream path(getenv("PATH") ? getenv("PATH") : "");
    for (std::string dir; std::getline(path, dir, ':');) {
        if (access((dir + "/java").c_str(), X_OK) == 0) return true;
    }
    return false;
}

// A display that accepts every client's connection set-up and does nothing
// else, for runs that play the back end's console window: a window is chosen
// only where a display answers. "127.0.0.1:N", listening on port 6000 + N
// for the whole run, answered from a thread of its own.
class FakeDisplay {
public:
    // Made at the first call and shared by the later ones, so the search for a port happens once
    // in this process.
    static FakeDisplay& get() {
        static FakeDisplay display;
        return display;
    }
    const std::string& name() const { return displayName; }

private:
    FakeDisplay() {
        // Takes the first free port from 10100 (6000 + 4100) to 10199; setting displayName ends
        // the loop. A port already in use makes bind or listen fail, and the next number is tried.
        for (int number = 4100; number < 4200 && displayName.empty(); number++) {
            // Close-on-exec keeps the listener out of the programs that the tests start.
            int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
            sockaddr_in address = {};
            address.sin_family = AF_INET;
            address.sin_port = htons(static_cast<uint16_t>(6000 + number));
            address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
                listen(fd, 16) == 0) {
                listener = fd;
                displayName = "127.0.0.1:" + std::to_string(number);
            } else {
                close(fd);
            }
        }
        // The thread gets the descriptor by value and does not touch the object, so it can go on,
        // detached, when the object is destroyed at exit.
        if (listener >= 0) std::thread([fd = listener] { answer(fd); }).detach();
    }
    // The first bytes of a server's "accepted"; the client reads no further.
    static void answer(int listener) {
        for (;;) {
            int connection = accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
            if (connection < 0) continue;
            char request[256];
            pollfd ready = {connection, POLLIN, 0};
            // A client that sends nothing is given up after two seconds, so it cannot keep the
            // thread from the next one.
            if (poll(&ready, 1, 2000) == 1 && read(connection, request, sizeof request) > 0) {
                const char accepted[8] = {1, 0, 11, 0, 0, 0, 0, 0};
                ssize_t ignored = write(connection, accepted, sizeof accepted);
                (void)ignored;
            }
            close(connection);
        }
    }
    // Stays -1, with displayName empty, when no port was free; run() then reports a failure for a
    // launch that needs a window.
    int listener = -1;
    std::string displayName;
};

// What one launch left behind. shell() leaves ran, tty and backend at their defaults, as it has no
// terminal and no fake back end.
struct Outcome {
    bool exited = false;
    int status = -1;                   // the exit status, or the signal that ended it
    std::chrono::milliseconds ran{0};  // from its start to its end, with outputToFile
    // Empty when the standard streams are on the terminal; what the program prints is in tty then.
    std::string out;
    std::string err;
    std::string tty;
    std::vector<std::string> backend;  // what the fake back end recorded
};

// How to start the probe. A default Launch runs mode "hello" in a console window with the fake
// back end and an empty script, so a test sets only what differs.
struct Launch {
    std::string mode = "hello";
    std::string program = STARTUP_PROBE;
    // Kept apart from program because start-up takes the program's name, and the folder of a
    // bundle, from this text.
    std::string argv0 = STARTUP_PROBE;
    // Written in one go before any output is read, so it has to fit in a pipe.
    std::string input;
    std::vector<std::string> script;
    // Set last in the child, so an entry here overrides what run() has set or removed, PATH and
    // DISPLAY included.
    std::vector<std::pair<std::string, std::string>> env;
    bool fakeBackend = true;
    // QOBCONSOLE; most runs here play the back end's console window, with a
    // fake display for it.
    const char* console = "window";
    // On a pseudo-terminal of its own, which is then its /dev/tty.
    bool terminal = false;
    // Standard input and output on that terminal too.
    bool streamsOnTerminal = false;
    // Standard output to a file, read the moment the program has ended.
    bool outputToFile = false;
    // The number of descriptors it may hold, when limited.
    rlim_t descriptors = 0;
};

// Holds a fresh folder for each test. It is the program's working directory, and the script,
// record, report and log of a run are files in it.
class StartupTest : public testing::Test {
protected:
    std::string dir;

    void SetUp() override {
        // mkdtemp overwrites the X's in place, so pattern is the folder's real name afterwards.
        std::string pattern = testing::TempDir() + "startup-XXXXXX";
        ASSERT_NE(mkdtemp(&pattern[0]), nullptr);
        dir = pattern;
        // Empty is enough for the fake back end, but the file has to exist: without it a run that
        // needs the back end ends with an error.
        writeFile(dir + "/qob.jar", "");
    }

    void TearDown() override {
        // TearDown runs after a skipped SetUp too, with dir still empty; rm -f passes over a name
        // that does not exist.
        std::string command = "rm -rf '" + dir + "'";
        EXPECT_EQ(std::system(command.c_str()), 0);
    }

    Outcome run(const Launch& r);
};

// Runs the probe once and collects everything it leaves. The parent prepares files, pipes and
// terminal, forks, writes the input, and then reads until standard output and standard error have
// ended. With outputToFile the order is turned round: the program is waited for first and its file
// read at once, so output that arrives after its exit is missed and ran is the program's own time.
Outcome StartupTest::run(const Launch& r) {
    Outcome outcome;
    const std::string record = dir + "/backend.log";
    // A test may call run() several times; without this, the record of an earlier run could pass
    // for this one's when no back end starts.
    std::remove(record.c_str());
    std::string scriptText;
    for (const std::string& line : r.script) scriptText += line + "\n";
    writeFile(dir + "/script", scriptText);

    int in[2], out[2], err[2];
    // Close-on-exec leaves the program just the copies that dup2 makes. If it kept the writing end
    // of its own input pipe, it would never see the end of its input.
    if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0 || pipe2(err, O_CLOEXEC) != 0) {
        ADD_FAILURE() << "pipe: " << std::strerror(errno);
        return outcome;
    }
    int master = -1;
    std::string slave;
    if (r.terminal || r.streamsOnTerminal) {
        // O_NOCTTY keeps the test process from taking the terminal as its own. grantpt and
        // unlockpt must come before the slave side can be opened.
        master = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
        if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) {
            ADD_FAILURE() << "no pseudo-terminal: " << std::strerror(errno);
            return outcome;
        }
        // ptsname returns a buffer that a later call may overwrite, so the name is copied.
        slave = ptsname(master);
    }

    // Made before the fork, because its thread has to live in this process: a forked child keeps
    // only the thread that called fork.
    FakeDisplay& display = FakeDisplay::get();
    const bool window = r.console && std::string(r.console) == "window";
    if (window && display.name().empty()) ADD_FAILURE() << "no port for a fake display";

    const auto started = std::chrono::steady_clock::now();
    pid_t child = fork();
    if (child == 0) {
        if (r.terminal || r.streamsOnTerminal) {
            // A new session starts without a controlling terminal, so it is free to take one. It
            // also makes a process group numbered after the child, as setpgid does in the other
            // branch, so a kill of -child reaches the group in both cases.
            setsid();
            // The first terminal a session leader opens becomes its own.
            int tty = open(slave.c_str(), O_RDWR | O_CLOEXEC);
            // The descriptor closes at exec, yet the terminal stays the session's own, so the
            // program can still open /dev/tty.
            if (tty < 0) _exit(126);
        } else {
            setpgid(0, 0);
        }
        dup2(in[0], 0);
        if (r.streamsOnTerminal) {
            int tty = open(slave.c_str(), O_RDWR);
            // Replaces the input pipe set just above; whatever input holds is not seen by a
            // program that reads from the terminal.
            dup2(tty, 0);
            dup2(tty, 1);
        } else if (r.outputToFile) {
            int file = open((dir + "/stdout").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            dup2(file, 1);
        } else {
            dup2(out[1], 1);
        }
        // Standard error stays on its pipe in every arrangement, so messages can be told from what
        // is on the terminal.
        dup2(err[1], 2);
        if (chdir(dir.c_str()) != 0) _exit(126);
        for (const char* name : {"QOBTRACE", "CPPFONT", "QOBJAR"}) unsetenv(name);
        // The console settings of the machine running the tests have no say.
        unsetenv("QOBCONSOLE");
        if (r.console) setenv("QOBCONSOLE", r.console, 1);
        // Removed for every run and set again only for a window, so the display of the tester is
        // not used unless env names it.
        unsetenv("DISPLAY");
        if (window) setenv("DISPLAY", display.name().c_str(), 1);
        // PROBE selects what the program does; the next four name the files through which it and
        // the fake back end talk to the test.
        setenv("PROBE", r.mode.c_str(), 1);
        setenv("PROBE_REPORT", (dir + "/report").c_str(), 1);
        setenv("PROBE_LOG", (dir + "/startup.log").c_str(), 1);
        setenv("FAKE_BACKEND_LOG", record.c_str(), 1);
        setenv("FAKE_BACKEND_SCRIPT", (dir + "/script").c_str(), 1);
        // The fake java has to come first in PATH to be found before a real one; the old PATH
        // follows for everything else.
        if (r.fakeBackend)
            setenv("PATH", (std::string(FAKE_BACKEND_DIR) + ":" + getenv("PATH")).c_str(), 1);
        for (const auto& [name, value] : r.env) setenv(name.c_str(), value.c_str(), 1);
        if (r.descriptors) {
            // Only the three standard ones, whatever the test runner left open.
            for (int fd = 3; fd < 1024; fd++) close(fd);
            // The limit bounds descriptor numbers: 5 allows 0 to 4, which leaves 3 and 4 free
            // beside the standard streams. The soft and hard limits are equal, so the program
            // cannot simply raise it again.
            rlimit limit = {r.descriptors, r.descriptors};
            setrlimit(RLIMIT_NOFILE, &limit);
        }
        const char* argv[] = {r.argv0.c_str(), nullptr};
        execv(r.program.c_str(), const_cast<char**>(argv));
        // _exit skips the exit handlers and buffered output that the child has copied from the
        // test process.
        _exit(127);
    }
    // The parent must let go of the child's ends: as long as it held a writing end, reading that
    // pipe would never come to an end.
    close(in[0]);
    close(out[1]);
    close(err[1]);
    // Small inputs fit the pipe, so writing them all at once cannot block.
    if (write(in[1], r.input.data(), r.input.size()) != static_cast<ssize_t>(r.input.size())) {
        ADD_FAILURE() << "input too long for the pipe";
    }
    // Gives the program its end of input once it has read what was written.
    close(in[1]);

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    // Tells whether the minute is over, and if so kills the program's whole process group and
    // fails the test. Killing the child alone could leave a back end that still holds the streams
    // open.
    auto timedOut = [&] {
        if (std::chrono::steady_clock::now() < deadline) return false;
        kill(-child, SIGKILL);
        ADD_FAILURE() << "timed out; output so far: " << outcome.out << outcome.err;
        return true;
    };
    int status = 0;
    auto reap = [&] {
        // Zero means the child is still running. After a timeout the inner waitpid has already
        // collected it, so the next call returns -1 and ends the loop with status untouched.
        while (waitpid(child, &status, WNOHANG) == 0) {
            if (timedOut())
                waitpid(child, &status, 0);
            else
                usleep(2000);
        }
        // Polling every 2 ms keeps this close to the true end, which the tests with time limits
        // depend on.
        outcome.ran = std::chrono::duration_cast<std::chrono::milliseconds>(
            std::chrono::steady_clock::now() - started);
        outcome.exited = WIFEXITED(status);
        outcome.status = outcome.exited ? WEXITSTATUS(status) : WTERMSIG(status);
    };
    // Nothing will come through the output pipe here, so it is closed and the program is waited
    // for before anything is read.
    if (r.outputToFile) {
        close(out[0]);
        reap();
        outcome.out = readFile(dir + "/stdout");
    }

    // The back end holds the program's output too, so the end of both
    // streams means the back end has finished as well.
    std::vector<std::pair<int, std::string*>> streams = {{err[0], &outcome.err}};
    if (!r.outputToFile) streams.push_back({out[0], &outcome.out});
    // Appends one chunk and returns false at the end of the stream or on an error, such as the one
    // Linux gives for a terminal whose other side is closed.
    auto readFrom = [](int fd, std::string& text) {
        char chunk[4096];
        ssize_t n = read(fd, chunk, sizeof chunk);
        if (n > 0) text.append(chunk, static_cast<size_t>(n));
        return n > 0;
    };
    while (!streams.empty() && !timedOut()) {
        std::vector<pollfd> fds;
        for (const auto& s : streams) fds.push_back({s.first, POLLIN, 0});
        // Added last, so the index of a stream in fds stays the same as in streams.
        if (master >= 0) fds.push_back({master, POLLIN, 0});
        // The timeout of 100 ms brings the loop back to its deadline check even when nothing
        // arrives.
        poll(fds.data(), fds.size(), 100);
        if (master >= 0 && fds.back().revents) readFrom(master, outcome.tty);
        for (size_t i = 0; i < streams.size(); i++) {
            // Any event leads to a read, hang-up included, since data may still be waiting then;
            // only a read that yields nothing closes the stream.
            if (fds[i].revents && !readFrom(streams[i].first, *streams[i].second)) {
                close(streams[i].first);
                streams[i].first = -1;
            }
        }
        // Finished streams are removed after the loop over them, because removing one inside it
        // would shift the indexes away from fds.
        streams.erase(std::remove_if(streams.begin(), streams.end(),
                                     [](const auto& s) { return s.first < 0; }),
                      streams.end());
    }
    // Still open only after a timeout; otherwise the list is empty by now.
    for (const auto& s : streams) close(s.first);
    if (master >= 0) {
        pollfd ready = {master, POLLIN, 0};
        // Takes what reached the terminal after the last turn of the loop. A timeout of zero stops
        // at the first moment with nothing to read.
        while (poll(&ready, 1, 0) > 0 && readFrom(master, outcome.tty)) {
        }
        close(master);
    }
    if (!r.outputToFile) reap();
    outcome.backend = linesOf(readFile(record));
    return outcome;
}

// Keeps only the commands from the record, without their mark: "cmd: QOBConsole.println()" becomes
// "QOBConsole.println()". Arguments, mode and "eof" are left out.
std::vector<std::string> commandsOf(const Outcome& o) {
    std::vector<std::string> commands;
    for (const std::string& line : o.backend) {
        if (line.rfind("cmd: ", 0) == 0) commands.push_back(line.substr(5));
    }
    return commands;
}

const std::string PRINTLN = "QOBConsole.println()";
// The command that shows text in a console window. The text is put in as it is, without escapes,
// so it should hold no quote or newline.
std::string print(const std::string& text) { return "QOBConsole.print(\"" + text + "\")"; }

// The flag decides whether the -Xdock option, which Java knows on macOS, is passed; nothing else
// in the command changes with it.
TEST(BackendCommandTest, DockNameOnlyWhereTheHostKnowsIt) {
    EXPECT_THAT(backendCommand("Kings", true),
                ElementsAre("java", "-Xdock:name=Kings", "-XX:+UseSerialGC", "-Xmx1g", "-jar",
                            "qob.jar", "Kings"));
    EXPECT_THAT(backendCommand("Kings", false),
                ElementsAre("java", "-XX:+UseSerialGC", "-Xmx1g", "-jar", "qob.jar", "Kings"));
}

// By default the JVM logs its warnings to standard output, which here carries the replies. The
// first -Xlog turns that off, and the second sends warnings to standard error, leaving out those
// about class data sharing.
TEST(BackendCommandTest, AnArchiveKeepsTheJvmsNotesOffTheReplyPipe) {
    EXPECT_THAT(
        backendCommand("Kings", false, "/opt/qob/qob.jar", "/opt/qob/qob.jsa"),
        ElementsAre("java", "-XX:+UseSerialGC", "-Xmx1g", "-XX:SharedArchiveFile=/opt/qob/qob.jsa",
                    "-Xlog:disable", "-Xlog:all=warning,cds*=off:stderr", "-jar",
                    "/opt/qob/qob.jar", "Kings"));
}

TEST(StartupLogTest, OpensOnlyAPlainFileOfOurOwn) {
    std::string pattern = testing::TempDir() + "startup-log-XXXXXX";
    ASSERT_NE(mkdtemp(&pattern[0]), nullptr);
    const std::string d = pattern;
    writeFile(d + "/victim", "precious\n");

    // An ordinary file is accepted and emptied: only the new text is in it afterwards.
    writeFile(d + "/log", "old run\n");
    int fd = openStartupLog(d + "/log");
    ASSERT_GE(fd, 0);
    ASSERT_EQ(write(fd, "new\n", 4), 4);
    close(fd);
    EXPECT_EQ(readFile(d + "/log"), "new\n");

    fd = openStartupLog(d + "/fresh");
    EXPECT_GE(fd, 0);
    close(fd);

    ASSERT_EQ(symlink((d + "/victim").c_str(), (d + "/symlink").c_str()), 0);
    // Opening this link with permission to create would make the file "missing"; the check near
    // the end shows that it did not appear.
    ASSERT_EQ(symlink((d + "/missing").c_str(), (d + "/dangling").c_str()), 0);
    ASSERT_EQ(link((d + "/victim").c_str(), (d + "/hardlink").c_str()), 0);
    // No one reads this FIFO, so a plain open for writing would wait forever rather than fail.
    ASSERT_EQ(mkfifo((d + "/fifo").c_str(), 0600), 0);
    // The empty name stands for the folder d itself, which is no plain file either.
    for (const char* name : {"/symlink", "/dangling", "/hardlink", "/fifo", ""}) {
        SCOPED_TRACE(name);
        fd = openStartupLog(d + name);
        EXPECT_EQ(fd, -1);
        if (fd >= 0) close(fd);
    }
    // Each way to the victim, by symbolic or by hard link, has been refused before it could empty
    // the file.
    EXPECT_EQ(readFile(d + "/victim"), "precious\n");
    EXPECT_NE(access((d + "/missing").c_str(), F_OK), 0);
    EXPECT_EQ(std::system(("rm -rf '" + d + "'").c_str()), 0);
}

// In window mode the line "hello" becomes two commands, a print and a println, and nothing is left
// for standard output. "eof" at the end of the record shows that the command stream was closed
// after them.
TEST_F(StartupTest, ConsoleWindowOutputGoesToTheBackEnd) {
    Outcome o = run({});
    EXPECT_TRUE(o.exited);
    EXPECT_EQ(o.status, 0);
    EXPECT_EQ(o.out, "");
    EXPECT_EQ(o.err, "");
    // Told its mode; nothing of the program's but standard error is open in it.
    EXPECT_THAT(o.backend,
                ElementsAre("arg: -XX:+UseSerialGC", "arg: -Xmx1g", "arg: -jar",
                            "arg: " + dir + "/qob.jar", "arg: startup-probe", "console: window",
                            "descriptors:", "cmd: " + print("hello"), "cmd: " + PRINTLN, "eof"));
}

TEST_F(StartupTest, TheClassDataArchiveIsPassedOnlyWhenMadeAfterTheJar) {
    const std::string archive = dir + "/qob.jsa";
    writeFile(archive, "archive");
    struct stat jar;
    ASSERT_EQ(stat((dir + "/qob.jar").c_str(), &jar), 0);
    // The archive's time is set 100 seconds before and after the jar's, well apart from the grain
    // of file times; only the later one may be passed.
    for (const long offset : {-100L, 100L}) {
        SCOPED_TRACE(offset);
        const struct timeval times[2] = {{jar.st_mtime + offset, 0}, {jar.st_mtime + offset, 0}};
        ASSERT_EQ(utimes(archive.c_str(), times), 0);
        Outcome o = run({});
        const bool passed = std::find(o.backend.begin(), o.backend.end(),
                                      "arg: -XX:SharedArchiveFile=" + archive) != o.backend.end();
        EXPECT_EQ(passed, offset > 0);
    }
    std::remove(archive.c_str());
}

// A run maps the whole archive it is given: one without a display is given
// the one made without, which lacks the windows' classes.
TEST_F(StartupTest, TheClassDataArchiveIsTheOneOfTheRunsKind) {
    struct stat jar;
    ASSERT_EQ(stat((dir + "/qob.jar").c_str(), &jar), 0);
    // Both archives are dated after the jar, so the choice between them depends on the kind of run
    // alone.
    const struct timeval later[2] = {{jar.st_mtime + 100, 0}, {jar.st_mtime + 100, 0}};
    for (const char* name : {"/qob.jsa", "/qob-display.jsa"}) {
        writeFile(dir + name, "archive");
        ASSERT_EQ(utimes((dir + name).c_str(), later), 0);
    }
    // On the terminal a back end starts only for a command, so this launch needs a mode that asks
    // for one, and a script that answers it.
    Launch headless;
    headless.mode = "screen";
    headless.console = "terminal";
    headless.script = {"on GWindow.getScreenWidth()", "send result:1280"};
    // With a display its own archive is preferred, without one the plain archive is passed, and
    // the plain one also serves a display when there is no other.
    const struct {
        const Launch launch;
        bool displayArchive;
        const char* passed;
    } cases[] = {{Launch(), true, "/qob-display.jsa"},
                 {headless, true, "/qob.jsa"},
                 {Launch(), false, "/qob.jsa"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.passed);
        // The removal lasts for the cases that follow, so the case without the display archive has
        // to come last.
        if (!c.displayArchive) std::remove((dir + "/qob-display.jsa").c_str());
        const Outcome o = run(c.launch);
        EXPECT_THAT(o.backend, Contains("arg: -XX:SharedArchiveFile=" + dir + c.passed));
    }
}

TEST_F(StartupTest, OnTheTerminalAProgramThatNeverDrawsStartsNoBackEnd) {
    for (const char* mode : {"hello", "quiet", "answer", "error", "std-exception"}) {
        SCOPED_TRACE(mode);
        Launch r;
        r.mode = mode;
        // Leaves QOBCONSOLE unset. Standard output is a pipe and there is no DISPLAY, so the
        // console stays on the standard streams.
        r.console = nullptr;
        EXPECT_TRUE(run(r).backend.empty());
    }
}

TEST_F(StartupTest, OnTheTerminalTheBackEndStartsWithTheFirstCommandAndIsWaitedFor) {
    Launch r;
    r.mode = "screen";
    r.console = "terminal";
    // After the end of the commands the back end stays for another 300 ms, and the program's
    // running time must show that it waited.
    r.script = {"on GWindow.getScreenWidth()", "send result:1280", "at end", "sleep 300"};
    r.outputToFile = true;
    Outcome o = run(r);
    EXPECT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(o.out, "width 1280\n");
    EXPECT_GE(o.ran.count(), 300);
    EXPECT_THAT(o.backend,
                ElementsAre("arg: -XX:+UseSerialGC", "arg: -Xmx1g", "arg: -jar",
                            "arg: " + dir + "/qob.jar", "arg: startup-probe", "console: terminal",
                            "descriptors:", "cmd: GWindow.getScreenWidth()", "eof"));
}

TEST_F(StartupTest, MainResultIsTheExitStatus) {
    Launch r;
    r.mode = "status";
    EXPECT_EQ(run(r).status, 7);
}

// After every console line, in the window too, and for any std::exception.
TEST_F(StartupTest, EscapingErrorIsReportedAfterTheConsoleOutput) {
    // The line printed before the error must come first, then the error, then the notice that the
    // program has ended with 1. The same message also goes to standard error.
    const struct {
        const char* mode;
        const char* message;
    } cases[] = {{"error", "Error: boom"}, {"std-exception", "Error: index 7 is out of range"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        Launch r;
        r.mode = c.mode;
        Outcome o = run(r);
        EXPECT_TRUE(o.exited);
        EXPECT_EQ(o.status, 1);
        EXPECT_EQ(o.err, std::string(c.message) + "\n");
        EXPECT_THAT(commandsOf(o),
                    ElementsAre(print("before"), PRINTLN,
                                "QOBConsole.printError(\"" + std::string(c.message) + "\")",
                                "QOBConsole.ended(\"1\")"));
    }
}

// The last text has no newline, so there is a print and no println after it; ending the program
// must be enough to send it.
TEST_F(StartupTest, OutputAfterTheLastFlushIsSentAtTheEnd) {
    Launch r;
    r.mode = "unflushed";
    EXPECT_THAT(commandsOf(run(r)),
                ElementsAre(print("shown"), PRINTLN, print("last without newline")));
}

// Commands without an answer go in batches; the stream the back end reads
// is the one a command per write gave, in the same order, nothing lost.
TEST_F(StartupTest, BatchedCommandsKeepTheirOrderAroundAnswersWaitsAndErrors) {
    Launch r;
    r.mode = "interleaved";
    // An "on" line gives the opening of the command to wait for, and the "send" after it the
    // reply. The reply to getNextEvent is empty, which the program reports as no event, and the
    // one to GImage.create is an error text that the program survives.
    r.script = {"on GWindow.getScreenWidth()",
                "send result:1280",
                "on GTimer.pause(",
                "send result:ok",
                "on GEvent.getNextEvent()",
                "send result:",
                "on GImage.create(",
                "send result:no image",
                "on QOBConsole.getLine()",
                "send result:Ann"};
    Outcome o = run(r);
    EXPECT_EQ(o.status, 1);
    EXPECT_EQ(o.err, "Error: boom\n");
    std::vector<std::string> commands = commandsOf(o);
    // Ids are addresses: each becomes the name of the first object it stood for.
    for (std::string& command : commands) {
        // Replaces the address between the quotes, so "0x55d0" becomes "id". The new text no
        // longer matches, which is why the loop ends without a step of its own.
        for (size_t at; (at = command.find("\"0x")) != std::string::npos;) {
            const size_t end = command.find('"', at + 1);
            command.replace(at + 1, end - at - 1, "id");
        }
    }
    // Commands without an answer stand exactly where the program gave them, before the question
    // that follows them: each question must push out what was waiting.
    EXPECT_THAT(commands,
                ElementsAre("GCompound.create(\"id\")", "GWindow.create(\"id\", 300, 200, \"id\")",
                            "GWindow.setVisible(\"id\", true)", "GRect.create(\"id\", 10, 20)",
                            "GObject.setFilled(\"id\", true)", "GObject.setLocation(\"id\", 5, 5)",
                            "GCompound.add(\"id\", \"id\")", "GWindow.getScreenWidth()",
                            "QOBConsole.print(\"width 1280\")", "QOBConsole.println()",
                            "GObject.setLocation(\"id\", 6, 7)", "GTimer.pause(5)",
                            "GObject.setColor(\"id\", \"#FF0000\")", "GEvent.getNextEvent()",
                            "QOBConsole.print(\"moved no event\")", "QOBConsole.println()",
                            "GImage.create(\"id\", \"missing.png\")", "GObject.delete(\"id\")",
                            "QOBConsole.print(\"no image\")", "QOBConsole.println()",
                            "QOBConsole.print(\"name? \")", "QOBConsole.getLine()",
                            "GObject.setLocation(\"id\", 7, 8)", "QOBConsole.print(\"hi Ann\")",
                            "QOBConsole.println()", "GObject.setVisible(\"id\", false)",
                            "GObject.delete(\"id\")", "GWindow.delete(\"id\")",
                            "QOBConsole.printError(\"Error: boom\")", "QOBConsole.ended(\"1\")"));
}

TEST_F(StartupTest, DrawingShowsWhileTheProgramComputesWithoutDrawing) {
    Launch r;
    r.mode = "draw-then-compute";
    r.console = "terminal";
    r.outputToFile = true;
    const std::string release = dir + "/release";
    // The program waits for this file, which the thread makes once the drawing has arrived.
    // Drawing held back until the end of the program would therefore never release it.
    r.env = {{"PROBE_RELEASE", release}};
    // Released once the back end has the square; the program never flushes.
    std::thread backEnd([&] {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < end) {
            // The record is read while it is being written, so a partly written command may be
            // missed; the next turn finds it whole.
            if (readFile(dir + "/backend.log").find("cmd: GCompound.add(") != std::string::npos) {
                writeFile(release, "");
                return;
            }
            // Pauses between looks; after ten seconds the thread gives up, so a failure cannot
            // keep it running.
            usleep(2000);
        }
    });
    Outcome o = run(r);
    backEnd.join();
    EXPECT_EQ(o.out, "released\n") << o.err;
    EXPECT_EQ(o.status, 0);
}

// A newline in the setting is sent as a space, so its second line stays inside the quoted font and
// does not become a command. With no setting the first command is the program's own.
TEST_F(StartupTest, FontFromTheEnvironmentIsTheFirstCommand) {
    const struct {
        const char* font;
        std::string first;
    } cases[] = {
        {"Courier-BOLD-14", "QOBConsole.setFont(\"Courier-BOLD-14\")"},
        {"Serif\nQOBConsole.clear()", "QOBConsole.setFont(\"Serif QOBConsole.clear()\")"},
        {nullptr, print("hello")},
    };
    for (const auto& c : cases) {
        Launch r;
        if (c.font) r.env = {{"CPPFONT", c.font}};
        std::vector<std::string> commands = commandsOf(run(r));
        ASSERT_FALSE(commands.empty());
        EXPECT_EQ(commands[0], c.first);
    }
}

TEST_F(StartupTest, WindowLinesAreReadUntilTheEndOfInputOrTheLastWindowCloses) {
    const struct {
        const char* end;
        std::vector<std::string> last;
    } cases[] = {
        {"endOfInput", {print("end of input"), PRINTLN}},
        {"event:lastWindowClosed", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.end);
        Launch r;
        r.mode = "echo";
        // A mouse event arrives ahead of the first reply; it must be passed over, and "one" still
        // taken as the line read.
        r.script = {"on QOBConsole.getLine()",   "send event:mouseMoved(\"0x1\", 1, 2, 3)",
                    "send result:one",           "on QOBConsole.getLine()",
                    "send result:two",           "on QOBConsole.getLine()",
                    std::string("send ") + c.end};
        Outcome o = run(r);
        EXPECT_TRUE(o.exited);
        EXPECT_EQ(o.status, 0);
        EXPECT_EQ(o.err, "");
        std::vector<std::string> expected = {"QOBConsole.getLine()", print("one"), PRINTLN,
                                             "QOBConsole.getLine()", print("two"), PRINTLN,
                                             "QOBConsole.getLine()"};
        // Both endings follow a third request for a line. The end of input lets the program print
        // once more, while the closing of the last window ends it there, with status 0 as well.
        expected.insert(expected.end(), c.last.begin(), c.last.end());
        EXPECT_EQ(commandsOf(o), expected);
    }
}

// As with a console window, which stays open for reading after the end.
TEST_F(StartupTest, BackEndThatStaysAfterClosingItsOutputDoesNotHoldTheProgram) {
    Launch r;
    // The back end closes its output and then stays for two seconds. A running time under 1500 ms
    // shows that the program did not wait for it to exit.
    r.script = {"at end", "close", "sleep 2000"};
    // Needed for ran to be the program's own time; otherwise it is taken once the streams have
    // ended, and the back end may hold those longer.
    r.outputToFile = true;
    Outcome o = run(r);
    EXPECT_TRUE(o.exited);
    EXPECT_EQ(o.status, 0) << o.err;
    EXPECT_LT(o.ran.count(), 1500);
}

TEST_F(StartupTest, BackEndThatNeverFinishesIsAFailedRun) {
    Launch r;
    // Six seconds outlast the five that the program allows its back end for finishing.
    r.script = {"sleep 6000"};
    Outcome o = run(r);
    EXPECT_TRUE(o.exited);
    EXPECT_EQ(o.status, 1);
    EXPECT_EQ(
        o.err,
        "Error: Lost the display back end (java -jar qob.jar): it did not finish the program's "
        "commands within 5000 ms\n");
}

TEST_F(StartupTest, TraceGoesToTheTerminalWhenSwitchedOn) {
    const struct {
        const char* setting;
        bool on;
    } cases[] = {{"True", true}, {"t", true},    {"TRUE", true},
                 {"on", false},  {"yes", false}, {"", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.setting);
        Launch r;
        // The trace goes to /dev/tty, so the program needs a terminal of its own even though its
        // streams are pipes.
        r.terminal = true;
        r.env = {{"QOBTRACE", c.setting}};
        Outcome o = run(r);
        EXPECT_EQ(o.status, 0);
        if (c.on) {
            // The terminal turns each newline into a carriage return and a newline, so the lines
            // end in \r\n here and in a plain \n in a trace file.
            EXPECT_EQ(o.tty, "-> " + print("hello") + "\r\n-> " + PRINTLN + "\r\n");
        } else {
            EXPECT_EQ(o.tty, "");
        }
    }
}

TEST_F(StartupTest, TraceGoesToTheFileItNames) {
    // An absolute name and one that is taken from the working directory, which is the test's
    // folder.
    for (const std::string& file : {dir + "/trace.txt", std::string("trace.log")}) {
        SCOPED_TRACE(file);
        Launch r;
        // The terminal is there to show that nothing is traced to it when a file is named.
        r.terminal = true;
        r.env = {{"QOBTRACE", file}};
        Outcome o = run(r);
        EXPECT_EQ(o.status, 0);
        EXPECT_EQ(o.tty, "");
        const std::string path = file[0] == '/' ? file : dir + "/" + file;
        EXPECT_EQ(readFile(path), "-> " + print("hello") + "\n-> " + PRINTLN + "\n");
        std::remove(path.c_str());
    }
}

// Checks how argv[0] gives the name and the folder. The log shows two positions, that of ".app"
// and that of the slash before the bundle's name: "/Applications" and "/Tools" take 13 + 6 = 19
// characters, and "/Kings" makes 25. The text before the second position is the folder to work in.
TEST_F(StartupTest, BundlePathChoosesTheWorkingDirectory) {
    ASSERT_EQ(mkdir((dir + "/Tools").c_str(), 0700), 0);
    // The program looks for its jar after moving here, so the folder needs one as well.
    writeFile(dir + "/Tools/qob.jar", "");
    const std::string inside = dir + "/Tools/Kings.app/Contents/MacOS/Kings";
    const std::string folder = dir + "/Tools";
    // What the log holds when there is no ".app" in the path: the largest size_t, as a number.
    // Neither a second position nor a folder follows it.
    const std::string npos = std::to_string(std::string::npos);
    const struct {
        std::string argv0;
        std::vector<std::string> log;
        std::string cwd;
        std::string name;
    } cases[] = {
        {inside,
         {"Startup", inside, "ax = " + std::to_string(folder.size() + 6),
          "ax = " + std::to_string(folder.size()), folder},
         folder,
         "Kings"},
        // Not there: the working directory stays.
        {"/Applications/Tools/Kings.app/Contents/MacOS/Kings",
         {"Startup", "/Applications/Tools/Kings.app/Contents/MacOS/Kings", "ax = 25", "ax = 19",
          "/Applications/Tools"},
         dir,
         "Kings"},
        {"./kings-test", {"Startup", "./kings-test", "ax = " + npos}, dir, "kings-test"},
        {"Kings.app/Contents/MacOS/Kings",
         {"Startup", "Kings.app/Contents/MacOS/Kings", "ax = 5", "ax = 0"},
         dir,
         "Kings"},
        // The walk back stops at 0 and never picks the root.
        {"/Kings.app/Contents/MacOS/Kings",
         {"Startup", "/Kings.app/Contents/MacOS/Kings", "ax = 6", "ax = 0"},
         dir,
         "Kings"},
        {"bin/a.b.c", {"Startup", "bin/a.b.c", "ax = " + npos}, dir, "a.b"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.argv0);
        Launch r;
        r.mode = "report";
        r.argv0 = c.argv0;
        std::vector<std::string> expected = {"cwd: " + c.cwd, "name: " + c.name};
        // The log lines come after the two report lines and are compared in order, so a step
        // logged too many would fail as well.
        for (const std::string& line : c.log) expected.push_back("log: " + line);
        Outcome o = run(r);
        EXPECT_EQ(o.status, 0) << o.err;
        EXPECT_EQ(linesOf(readFile(dir + "/report")), expected);
        EXPECT_THAT(o.backend, IsSupersetOf({"arg: " + c.name}));
    }
}

// At start-up for a console window, otherwise at the first command.
TEST_F(StartupTest, BackEndThatCannotStartEndsTheProgram) {
    ASSERT_EQ(mkdir((dir + "/empty").c_str(), 0700), 0);
    const std::string noJava = "Error: Could not exec qob.jar (java: No such file or directory)\n";
    const std::string probe = STARTUP_PROBE;
    // The places are listed in a fixed order, with the unset QOBJAR last. The first of them is the
    // folder of the probe itself, which is why it is cut from STARTUP_PROBE.
    const std::string noArchive =
        "Error: Could not find qob.jar; looked in " + probe.substr(0, probe.rfind('/') + 1) +
        "qob.jar (beside the program), the working directory " + dir + ", QOBJAR (not set)\n";
    // In a window the failure comes before Main prints anything. On the terminal "width " is
    // already out when the first command needs the back end, and a program that gives no command
    // never notices that the jar is gone.
    const struct {
        const char* console;
        const char* mode;
        bool archive;
        std::string out;
        std::string err;
    } cases[] = {
        {"window", "hello", true, "", noJava},
        {"terminal", "screen", true, "width ", noJava},
        {"window", "hello", false, "", noArchive},
        {"terminal", "screen", false, "width ", noArchive},
        // The window's own parts, made before the failed start, are destroyed on the way out.
        {"terminal", "moves", false, "", noArchive},
        {"terminal", "hello", false, "hello\n", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.console) + " " + c.mode + (c.archive ? "" : " without qob.jar"));
        if (!c.archive) std::remove((dir + "/qob.jar").c_str());
        Launch r;
        r.console = c.console;
        r.mode = c.mode;
        r.fakeBackend = c.archive;
        // An empty folder as the whole PATH, set after the fake back end's, leaves no java to be
        // found.
        if (c.archive) r.env = {{"PATH", dir + "/empty"}};
        Outcome o = run(r);
        EXPECT_TRUE(o.exited);
        EXPECT_EQ(o.status, c.err.empty() ? 0 : 1);
        EXPECT_EQ(o.out, c.out);
        EXPECT_EQ(o.err, c.err);
        EXPECT_TRUE(o.backend.empty());
        // Put back for the next case, which may need it.
        writeFile(dir + "/qob.jar", "");
    }
}

// Each case takes away the places before the one it names.
TEST_F(StartupTest, ArchiveIsLookedForInQobjarBesideTheProgramThenInTheWorkingDirectory) {
    // A copy of the program with an archive beside it, started through a
    // link in another folder: beside means beside the file itself.
    ASSERT_EQ(std::system(("mkdir '" + dir + "/bin' '" + dir + "/links' '" + dir +
                           "/other' && cp '" + STARTUP_PROBE + "' '" + dir + "/bin/probe'")
                              .c_str()),
              0);
    ASSERT_EQ(symlink((dir + "/bin/probe").c_str(), (dir + "/links/probe").c_str()), 0);
    // Three different jars now exist, beside the program, in other and in the working directory,
    // so the path passed to java tells which place won.
    writeFile(dir + "/bin/qob.jar", "");
    writeFile(dir + "/other/qob.jar", "");
    ASSERT_EQ(mkdir((dir + "/other/folder.jar").c_str(), 0700), 0);
    // The files removed for one case stay away for the next. An empty QOBJAR counts as not set, as
    // the second and third cases show.
    const struct {
        const char* what;
        std::vector<std::string> remove;
        std::string qobjar;
        std::string found;
    } cases[] = {
        {"QOBJAR first", {}, dir + "/other/qob.jar", dir + "/other/qob.jar"},
        {"then beside the program", {}, "", dir + "/bin/qob.jar"},
        {"then the working directory", {"/bin/qob.jar"}, "", dir + "/qob.jar"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const std::string& name : c.remove) std::remove((dir + name).c_str());
        Launch r;
        r.program = dir + "/links/probe";
        // A bare name without a folder, so "beside the program" cannot be worked out from argv[0].
        r.argv0 = "probe";
        r.env = {{"QOBJAR", c.qobjar}};
        Outcome o = run(r);
        EXPECT_EQ(o.status, 0) << o.err;
        EXPECT_THAT(o.backend,
                    IsSupersetOf(std::vector<std::string>{"arg: -jar", "arg: " + c.found}));
    }

    // A folder is no archive, wherever it is found.
    std::remove((dir + "/qob.jar").c_str());
    // Now all three places fail: QOBJAR and the working directory hold folders named like jars,
    // and the one beside the copied program was removed above. The message names each place that
    // was tried.
    ASSERT_EQ(mkdir((dir + "/qob.jar").c_str(), 0700), 0);
    Launch r;
    r.program = dir + "/bin/probe";
    r.env = {{"QOBJAR", dir + "/other/folder.jar"}};
    Outcome o = run(r);
    EXPECT_EQ(o.status, 1);
    EXPECT_EQ(o.err, "Error: Could not find qob.jar; looked in " + dir +
                         "/other/folder.jar (QOBJAR), " + dir +
                         "/bin/qob.jar (beside the program), the working directory " + dir + "\n");
    EXPECT_TRUE(o.backend.empty());
}

// In window mode the back end is needed before Main starts, so the missing jar ends the run with
// nothing recorded.
TEST_F(StartupTest, MissingArchiveEndsTheProgramAtOnce) {
    std::remove((dir + "/qob.jar").c_str());
    Outcome o = run({});
    EXPECT_TRUE(o.exited);
    EXPECT_EQ(o.status, 1);
    const std::string probe = STARTUP_PROBE;
    EXPECT_EQ(o.err, "Error: Could not find qob.jar; looked in " +
                         probe.substr(0, probe.rfind('/') + 1) +
                         "qob.jar (beside the program), the working directory " + dir +
                         ", QOBJAR (not set)\n");
    EXPECT_TRUE(o.backend.empty());
}

// The installed archive comes from the program's own build, so it is asked
// for here, in the test's own process.
TEST_F(StartupTest, QobjarWinsThenTheInstalledArchiveComesBeforeTheWorkingDirectory) {
    char here[4096];
    // The working directory belongs to the whole process, so it is kept here and restored at the
    // end for the tests that follow.
    ASSERT_NE(getcwd(here, sizeof here), nullptr);
    ASSERT_EQ(chdir(dir.c_str()), 0);
    ASSERT_EQ(mkdir("installed", 0700), 0);
    writeFile("installed/qob.jar", "");
    writeFile("set.jar", "");
    std::string warnings;
    setenv("QOBJAR", (dir + "/set.jar").c_str(), 1);
    EXPECT_EQ(findBackendJar(dir + "/installed/qob.jar", warnings), dir + "/set.jar");
    unsetenv("QOBJAR");
    EXPECT_EQ(findBackendJar(dir + "/installed/qob.jar", warnings), dir + "/installed/qob.jar");
    char real[PATH_MAX];
    // Taken while the jar still exists, since realpath needs the file. The function gives the
    // resolved path for the working directory, which differs from dir when the temporary folder is
    // reached through a link.
    ASSERT_NE(realpath("qob.jar", real), nullptr);
    EXPECT_EQ(findBackendJar(dir + "/missing/qob.jar", warnings), real);
    std::remove("qob.jar");
    // Only the end of the message is compared, because it starts with the place of the test
    // program itself.
    EXPECT_THAT(
        messageOf([&] { findBackendJar(dir + "/missing/qob.jar", warnings); }),
        testing::EndsWith(", " + dir + "/missing/qob.jar (installed), the working directory " +
                          dir + ", QOBJAR (not set)"));
    EXPECT_EQ(warnings, "");
    ASSERT_EQ(chdir(here), 0);
}

#if defined(__SANITIZE_ADDRESS__)
// GCC defines __SANITIZE_ADDRESS__, while Clang answers through __has_feature. The nested #if is
// needed because a compiler without __has_feature could not read the call on the same line as the
// defined() test.
#define SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SANITIZED 1
#endif
#endif

TEST_F(StartupTest, PipesThatCannotBeMadeEndTheProgramAtOnce) {
#ifdef SANITIZED
    GTEST_SKIP() << "the sanitizer runtime needs descriptors of its own";
#endif
    Launch r;
    // Descriptors 3 and 4 are all that is left beside the standard streams: enough for one pipe,
    // while the program needs pipes in both directions.
    r.descriptors = 5;
    Outcome o = run(r);
    EXPECT_TRUE(o.exited);
    EXPECT_EQ(o.status, 1);
    EXPECT_EQ(o.err,
              "Error: Could not create the pipes to the display back end: Too many open files\n");
    EXPECT_TRUE(o.backend.empty());
}

// However the back end goes away, the program ends with a word and status 1:
// no hang, no death by SIGPIPE, no run that carries on writing to nobody.
TEST_F(StartupTest, LostBackEndEndsTheProgram) {
    // The script decides how the back end goes, by an exit, a signal or a closed output, and the
    // message must say which. "quiet" gives no commands, so there the loss can be found only while
    // the program is finishing.
    const struct {
        const char* mode;
        std::vector<std::string> script;
        const char* why;
    } cases[] = {
        {"echo", {"exit 3"}, "it ended with exit status 3"},
        // Still running: the pipe it let go of is all there is to say.
        {"echo", {"close"}, "it closed its output"},
        // Whichever pipe breaks first, an end in mid-run is a loss.
        {"echo",
         {"on QOBConsole.getLine()", "send result:one", "exit 0"},
         "it ended with exit status 0"},
        {"flood", {"on QOBConsole.println()", "exit 4"}, "it ended with exit status 4"},
        {"flood", {"on QOBConsole.println()", "abort"}, "it was killed by signal 6 (Aborted)"},
        // Gone after the program's last command: found when Main has returned.
        {"quiet", {"exit 5"}, "it ended with exit status 5"},
        {"quiet", {"at end", "abort"}, "it was killed by signal 6 (Aborted)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.mode) + " / " + c.script.back());
        Launch r;
        r.mode = c.mode;
        r.script = c.script;
        Outcome o = run(r);
        // A program killed by SIGPIPE would not have exited, and status would then hold the
        // signal's number.
        EXPECT_TRUE(o.exited) << "ended by signal " << o.status;
        EXPECT_EQ(o.status, 1);
        EXPECT_EQ(o.err, "Error: Lost the display back end (java -jar qob.jar): " +
                             std::string(c.why) + "\n");
    }
}

// Plain functions, so that the table below can hold them as pointers and compare them for the
// trace.
bool noDisplay() { return false; }
bool aDisplay() { return true; }

TEST(ConsoleModeTest, AWindowOnlyWithADisplayAndNoRedirection) {
    // Unset or empty, the setting leaves the choice to the streams and the display, and both must
    // allow a window. "terminal" and "window" decide in any letter case; "window" does so even
    // when the streams are redirected.
    const struct {
        const char* setting;
        bool streamsOnTerminal;
        bool (*display)();
        bool window;
    } cases[] = {
        {nullptr, true, aDisplay, true},     {nullptr, false, aDisplay, false},
        {nullptr, true, noDisplay, false},   {"", true, aDisplay, true},
        {"terminal", true, aDisplay, false}, {"Terminal", true, aDisplay, false},
        {"WINDOW", false, aDisplay, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.setting ? c.setting : "unset") +
                     (c.streamsOnTerminal ? " on a terminal" : "") +
                     (c.display == aDisplay ? " with a display" : ""));
        EXPECT_EQ(chooseConsoleWindow(c.setting, c.streamsOnTerminal, c.display), c.window);
    }
    testing::internal::CaptureStderr();
    // An unknown word counts as no setting after the warning, so here the missing display decides.
    EXPECT_FALSE(chooseConsoleWindow("tty", true, noDisplay));
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Warning: QOBCONSOLE is \"tty\", not \"terminal\" or \"window\"; ignored\n");
    testing::internal::CaptureStderr();
    EXPECT_FALSE(chooseConsoleWindow("window", true, noDisplay));
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Warning: QOBCONSOLE is \"window\", but no display can be reached; the console stays "
              "on the "
              "standard streams\n");
}

TEST(ConsoleModeTest, DisplayThatCannotBeReachedIsNone) {
    const char* saved = getenv("DISPLAY");
    // Copied, because setenv may replace the text that getenv pointed to.
    const std::string kept = saved ? saved : "";
    // Number 4321 lies outside the 4100 to 4199 that FakeDisplay may be answering on in this
    // process; the other values name no display at all.
    for (const char* display : {"", ":4321", "unix:4321.0", "nonsense", ":x", "127.0.0.1:4321"}) {
        SCOPED_TRACE(display);
        setenv("DISPLAY", display, 1);
        EXPECT_FALSE(displayReachable());
    }
    // An unset DISPLAY is not the same as an empty one, so it is restored as unset.
    if (saved)
        setenv("DISPLAY", kept.c_str(), 1);
    else
        unsetenv("DISPLAY");
}

// The real back end, with programs run from a shell as a user runs them.
class RealBackEndTest : public StartupTest {
protected:
    void SetUp() override {
#ifndef QOB_JAR
        GTEST_SKIP() << "the back end is not part of this build";
#else
        if (!javaOnPath()) GTEST_SKIP() << "no java on PATH";
        StartupTest::SetUp();
        // symlink cannot replace the empty qob.jar that the base SetUp made, but rename can, so
        // the link is made under another name first.
        ASSERT_EQ(symlink(QOB_JAR, (dir + "/qob.jar.link").c_str()), 0);
        ASSERT_EQ(rename((dir + "/qob.jar.link").c_str(), (dir + "/qob.jar").c_str()), 0);
        // Lets the scripts start the probe as ./prog.
        ASSERT_EQ(symlink(STARTUP_PROBE, (dir + "/prog").c_str()), 0);
#endif
    }

    // sh -c script in the test's folder; standard output a pipe or a socket.
    Outcome shell(const std::string& script, bool socketOutput = false,
                  const std::vector<std::pair<std::string, std::string>>& env = {});
};

// Runs the script in a process group of its own and reads both streams to their end, as run()
// does, but through a shell and with no back-end script or record. QOBCONSOLE and DISPLAY are
// removed, so without env the console stays on the standard streams. The status is the shell's,
// that of the script's last command.
Outcome RealBackEndTest::shell(const std::string& script, bool socketOutput,
                               const std::vector<std::pair<std::string, std::string>>& env) {
    Outcome outcome;
    int out[2], err[2];
    // A socket pair takes the pipe's place with the same two ends, so the code after it need not
    // know which it has.
    if ((socketOutput ? socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, out)
                      : pipe2(out, O_CLOEXEC)) != 0 ||
        pipe2(err, O_CLOEXEC) != 0) {
        ADD_FAILURE() << "pipe: " << std::strerror(errno);
        return outcome;
    }
    pid_t child = fork();
    if (child == 0) {
        setpgid(0, 0);
        int null = open("/dev/null", O_RDONLY);
        dup2(null, 0);
        dup2(out[1], 1);
        dup2(err[1], 2);
        if (chdir(dir.c_str()) != 0) _exit(126);
        for (const char* name : {"QOBTRACE", "CPPFONT", "QOBCONSOLE", "DISPLAY"}) unsetenv(name);
        for (const auto& [name, value] : env) setenv(name.c_str(), value.c_str(), 1);
        execl("/bin/sh", "sh", "-c", script.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(out[1]);
    close(err[1]);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    std::vector<std::pair<int, std::string*>> streams = {{out[0], &outcome.out},
                                                         {err[0], &outcome.err}};
    while (!streams.empty()) {
        if (std::chrono::steady_clock::now() > deadline) {
            // Ends the shell and whatever it has started in its group, so the waitpid below the
            // loop does not block.
            kill(-child, SIGKILL);
            ADD_FAILURE() << "timed out: " << script;
            break;
        }
        std::vector<pollfd> fds;
        for (const auto& s : streams) fds.push_back({s.first, POLLIN, 0});
        poll(fds.data(), fds.size(), 100);
        for (size_t i = 0; i < streams.size(); i++) {
            if (!fds[i].revents) continue;
            char chunk[65536];
            ssize_t n = read(streams[i].first, chunk, sizeof chunk);
            if (n > 0) {
                streams[i].second->append(chunk, static_cast<size_t>(n));
            } else {
                close(streams[i].first);
                streams[i].first = -1;
            }
        }
        streams.erase(std::remove_if(streams.begin(), streams.end(),
                                     [](const auto& s) { return s.first < 0; }),
                      streams.end());
    }
    for (const auto& s : streams) close(s.first);
    int status = 0;
    waitpid(child, &status, 0);
    outcome.exited = WIFEXITED(status);
    outcome.status = outcome.exited ? WEXITSTATUS(status) : WTERMSIG(status);
    return outcome;
}

// The 199 lines, for sizes 2 to 200, that the probe prints in its mode "verdicts".
std::string verdicts() {
    std::string text;
    for (int n = 2; n <= 200; n++)
        text += "Tournament graph of size " + std::to_string(n) + ": PASSED\n";
    return text;
}

// What a program on plain standard streams would give, in terminal mode,
// each behind a real back end where the program uses one.
TEST_F(RealBackEndTest, ShellRunsGiveWhatPlainStreamsWouldGive) {
    std::string numbered;
    for (int i = 1; i <= 3000; i++) numbered += "line " + std::to_string(i) + "\n";
    // The scripts print the program's status themselves, since only the last command's reaches the
    // test. The group in braces writes to one open file, so the program's text must land between
    // "before" and "after". In the long line, 1048576 letters and a newline come back with the 13
    // bytes of "end of input" and its newline: 1048577 + 13 = 1048590.
    const struct {
        const char* what;
        std::string script;
        std::string out;
        std::string err;
        bool socket;
    } cases[] = {
        {"reads to the end of input",
         "printf '1 2 3\\n4\\n' | PROBE=sum ./prog; echo \" status $?\"",
         "numbers? sum = 10\n status 3\n", "", false},
        {"an unterminated last line", "PROBE=answer ./prog", "Answer: 42", "", false},
        {"a shared file position", "{ echo before; PROBE=verdicts ./prog; echo after; } > f; cat f",
         "before\n" + verdicts() + "after\n", "", false},
        {"appending", "echo kept > f; PROBE=hello ./prog >> f; PROBE=hello ./prog >> f; cat f",
         "kept\nhello\nhello\n", "", false},
        {"an error after 3000 lines, in one file",
         "PROBE=lines-then-error ./prog > f 2>&1; echo \"status $?\"; cat f",
         "status 1\n" + numbered + "Error: boom\n", "", false},
        {"an error after an unterminated line",
         "PROBE=partial-then-error ./prog 2>&1; echo \" status $?\"",
         "partialError: boom\n status 1\n", "", false},
        {"an escaping std::exception", "PROBE=std-exception ./prog; echo \"status $?\"",
         "before\nstatus 1\n", "Error: index 7 is out of range\n", false},
        {"a here-document", "PROBE=echo ./prog <<'END'\nline one\n  two  \nEND\n",
         "line one\n  two  \nend of input\n", "", false},
        {"pipes both ways", "printf 'a\\nb' | PROBE=echo ./prog | tr a-z A-Z",
         "A\nB\nEND OF INPUT\n", "", false},
        {"a line of 1 MiB",
         "head -c 1048576 /dev/zero | tr '\\000' x > big; echo >> big; PROBE=echo ./prog < big > "
         "f; "
         "cmp -n 1048577 big f && wc -c < f | tr -d ' '",
         "1048590\n", "", false},
        {"a program that never prints", "PROBE=quiet ./prog; echo \"status $?\"", "status 0\n", "",
         false},
        {"output to a socket", "PROBE=verdicts ./prog", verdicts(), "", true},
        {"a program that draws", "PROBE=screen ./prog > f; echo \"status $?\"; cat f",
         "status 0\nwidth 1280\n", "", false},
        {"a program that draws, piped to a reader that stops",
         "PROBE=draw-then-flood ./prog | head -n 2", "width 1280\nflood\n", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Outcome o = shell(c.script, c.socket);
        EXPECT_EQ(o.status, 0);
        // The size is compared first and a failure shows 300 characters at most, since some of
        // these outputs are long.
        EXPECT_EQ(o.out.size(), c.out.size());
        EXPECT_TRUE(o.out == c.out) << o.out.substr(0, 300);
        EXPECT_EQ(o.err, c.err);
    }
}

// A console window was asked for where no display can be reached: the
// program keeps its own streams, input and output both, and says why.
TEST_F(RealBackEndTest, WindowWithoutADisplayLeavesTheStandardStreams) {
    const struct {
        const char* script;
        const char* out;
    } cases[] = {
        {"printf '5 6\\n' | PROBE=sum ./prog | cat", "numbers? sum = 11\n"},
        {"PROBE=screen ./prog > f; echo \"status $?\"; cat f", "status 0\nwidth 1280\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        // shell() has removed DISPLAY, so the window asked for cannot be opened.
        Outcome o = shell(c.script, false, {{"QOBCONSOLE", "window"}});
        EXPECT_EQ(o.out, c.out);
        EXPECT_EQ(
            o.err,
            "Warning: QOBCONSOLE is \"window\", but no display can be reached; the console stays "
            "on the standard streams\n");
    }
}

// On a display (the suite runs these under Xvfb as well): redirection and
// pipes keep the console on the standard streams, and the console window
// takes typed input up to Ctrl-D.
class DisplayTest : public RealBackEndTest {
protected:
    void SetUp() override {
        RealBackEndTest::SetUp();
        // GTEST_SKIP in the base SetUp returns only from that function, so its result has to be
        // asked for here.
        if (IsSkipped()) return;
        if (!displayReachable()) GTEST_SKIP() << "no display";
        if (std::system("command -v xdotool > /dev/null") != 0) GTEST_SKIP() << "no xdotool";
    }
};

TEST_F(DisplayTest, KingsProgramOutputCanBeRedirectedAndPiped) {
#ifndef KINGS_PROGRAM
    GTEST_SKIP() << "the kings program is not part of this build";
#else
    // The program runs from its own folder, so the script keeps its output in a file named by
    // mktemp, whose full path still holds after the cd.
    const std::string kings = std::string("cd '") + KINGS_DIR + "' && '" + KINGS_PROGRAM + "'";
    const std::vector<std::pair<std::string, std::string>> display = {
        {"DISPLAY", getenv("DISPLAY")}};
    const std::string lines = "200\n";
    Outcome o =
        shell("f=$(mktemp); " + kings + " > \"$f\"; echo \"status $?\"; wc -l < \"$f\"; rm \"$f\"",
              false, display);
    EXPECT_EQ(o.out, "status 0\n" + lines);
    o = shell(kings + " | wc -l", false, display);
    EXPECT_EQ(o.out, lines);
    EXPECT_EQ(o.err, "");
#endif
}

TEST_F(DisplayTest, CtrlDInTheConsoleWindowEndsTheInput) {
    Launch r;
    r.mode = "sum";
    r.fakeBackend = false;
    // With no setting, the terminal streams and the reachable display must lead to a window by
    // themselves.
    r.console = nullptr;
    r.streamsOnTerminal = true;
    // run() removes DISPLAY from the child; env is applied after that and brings it back. The
    // trace goes to the terminal, where the test can read it.
    r.env = {{"DISPLAY", getenv("DISPLAY")}, {"QOBTRACE", "t"}};
    // Typed once the window shows; closed (Ctrl-W) once it says the program has
    // ended with status 3. A click gives it the focus, as there is no window manager; keys
    // go to the focus, since a chained xdotool command would send them as
    // synthetic events, which the toolkit ignores. A search ends with an X error when a window
    // it looks at goes meanwhile, so it is tried again; a second click is harmless.
    std::thread user([] {
        int typed = std::system(
            "timeout 30 sh -c 'until xdotool search --sync --onlyvisible --name "
            "\"^startup-probe$\" "
            "mousemove --window %1 200 200 click 1; do sleep 0.1; done' && "
            "xdotool type --delay 20 '1 2 3\n4\n' && xdotool key ctrl+d");
        // The name is a regular expression, so the parentheses are escaped, and the anchors keep
        // the first search from matching the title that the window has after the program's end.
        int closed = std::system(
            "timeout 30 sh -c 'until xdotool search --sync --onlyvisible --name "
            "\"^startup-probe \\(exit status 3\\)$\" mousemove --window %1 200 200 click 1; "
            "do sleep 0.1; done' && xdotool key ctrl+w");
        EXPECT_EQ(typed, 0);
        EXPECT_EQ(closed, 0);
    });
    // Returns only when the window is closed as well, because the back end holds the program's
    // standard error until then; the typing therefore has to happen in another thread.
    Outcome o = run(r);
    user.join();
    EXPECT_TRUE(o.exited);
    EXPECT_EQ(o.status, 3) << o.err;
    // The trace on the terminal: the lines typed, the end of input, the sum in the window.
    EXPECT_NE(o.tty.find("<- result:1 2 3\r\n"), std::string::npos) << o.tty;
    EXPECT_NE(o.tty.find("<- endOfInput\r\n"), std::string::npos) << o.tty;
    // The sum of the lines typed, 1 + 2 + 3 and 4, which also shows that the end of input was
    // reached.
    EXPECT_NE(o.tty.find("-> QOBConsole.print(\"sum = 10\")"), std::string::npos) << o.tty;
}

}  // namespace
