#include "support/startup.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

// The library runs the program's Main; these tests call only start-up's
// helpers and never start it.
int Main() {
    ADD_FAILURE() << "Main called";
    return 0;
}

namespace {

using testing::ElementsAre;
using testing::IsSupersetOf;

std::string readFile(const std::string& name) {
    std::ifstream in(name);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void writeFile(const std::string& name, const std::string& text) {
    std::ofstream(name) << text;
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

bool javaOnPath() {
    std::istringstream path(getenv("PATH") ? getenv("PATH") : "");
    for (std::string dir; std::getline(path, dir, ':');) {
        if (access((dir + "/java").c_str(), X_OK) == 0) return true;
    }
    return false;
}

struct Outcome {
    bool exited = false;
    int status = -1;  // the exit status, or the signal that ended it
    std::chrono::milliseconds ran{0};  // from its start to its end, with outputToFile
    std::string out;
    std::string err;
    std::string tty;
    std::vector<std::string> backend;  // what the fake back end recorded
};

struct Launch {
    std::string mode = "hello";
    std::string argv0 = STARTUP_PROBE;
    std::string input;
    std::vector<std::string> script;
    std::vector<std::pair<std::string, std::string>> env;
    bool fakeBackend = true;
    // On a pseudo-terminal of its own, which is then its /dev/tty.
    bool terminal = false;
    // Standard output to a file, read the moment the program has ended.
    bool outputToFile = false;
    // The number of descriptors it may hold, when limited.
    rlim_t descriptors = 0;
};

class StartupTest : public testing::Test {
protected:
    std::string dir;

    void SetUp() override {
        std::string pattern = testing::TempDir() + "startup-XXXXXX";
        ASSERT_NE(mkdtemp(&pattern[0]), nullptr);
        dir = pattern;
        writeFile(dir + "/qob.jar", "");
    }

    void TearDown() override {
        std::string command = "rm -rf '" + dir + "'";
        EXPECT_EQ(std::system(command.c_str()), 0);
    }

    Outcome run(const Launch& r);
};

// Every run writes the one start-up log, so runs take turns.
class LogLock {
public:
    // Close-on-exec, or a back end that outlives its run would hold the lock.
    LogLock() : fd(open((testing::TempDir() + "startup-log.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600)) {
        if (fd >= 0) flock(fd, LOCK_EX);
    }
    ~LogLock() {
        if (fd >= 0) close(fd);
    }

private:
    int fd;
};

Outcome StartupTest::run(const Launch& r) {
    LogLock lock;
    Outcome outcome;
    const std::string record = dir + "/backend.log";
    std::remove(record.c_str());
    std::string scriptText;
    for (const std::string& line : r.script) scriptText += line + "\n";
    writeFile(dir + "/script", scriptText);

    int in[2], out[2], err[2];
    if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0 || pipe2(err, O_CLOEXEC) != 0) {
        ADD_FAILURE() << "pipe: " << std::strerror(errno);
        return outcome;
    }
    int master = -1;
    std::string slave;
    if (r.terminal) {
        master = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
        if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) {
            ADD_FAILURE() << "no pseudo-terminal: " << std::strerror(errno);
            return outcome;
        }
        slave = ptsname(master);
    }

    const auto started = std::chrono::steady_clock::now();
    pid_t child = fork();
    if (child == 0) {
        if (r.terminal) {
            setsid();
            // The first terminal a session leader opens becomes its own.
            int tty = open(slave.c_str(), O_RDWR | O_CLOEXEC);
            if (tty < 0) _exit(126);
        } else {
            setpgid(0, 0);
        }
        dup2(in[0], 0);
        if (r.outputToFile) {
            int file = open((dir + "/stdout").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            dup2(file, 1);
        } else {
            dup2(out[1], 1);
        }
        dup2(err[1], 2);
        if (chdir(dir.c_str()) != 0) _exit(126);
        for (const char* name : {"QOBTRACE", "CPPFONT"}) unsetenv(name);
        // The console settings of the machine running the tests have no say.
        unsetenv("QOBCONSOLE");
        unsetenv("DISPLAY");
        setenv("PROBE", r.mode.c_str(), 1);
        setenv("PROBE_REPORT", (dir + "/report").c_str(), 1);
        setenv("FAKE_BACKEND_LOG", record.c_str(), 1);
        setenv("FAKE_BACKEND_SCRIPT", (dir + "/script").c_str(), 1);
        if (r.fakeBackend) setenv("PATH", (std::string(FAKE_BACKEND_DIR) + ":" + getenv("PATH")).c_str(), 1);
        for (const auto& [name, value] : r.env) setenv(name.c_str(), value.c_str(), 1);
        if (r.descriptors) {
            rlimit limit = {r.descriptors, r.descriptors};
            setrlimit(RLIMIT_NOFILE, &limit);
        }
        const char* argv[] = {r.argv0.c_str(), nullptr};
        execv(STARTUP_PROBE, const_cast<char**>(argv));
        _exit(127);
    }
    close(in[0]);
    close(out[1]);
    close(err[1]);
    // Small inputs fit the pipe, so writing them all at once cannot block.
    if (write(in[1], r.input.data(), r.input.size()) != static_cast<ssize_t>(r.input.size())) {
        ADD_FAILURE() << "input too long for the pipe";
    }
    close(in[1]);

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    auto timedOut = [&] {
        if (std::chrono::steady_clock::now() < deadline) return false;
        kill(-child, SIGKILL);
        ADD_FAILURE() << "timed out; output so far: " << outcome.out << outcome.err;
        return true;
    };
    int status = 0;
    auto reap = [&] {
        while (waitpid(child, &status, WNOHANG) == 0) {
            if (timedOut()) waitpid(child, &status, 0);
            else usleep(2000);
        }
        outcome.ran = std::chrono::duration_cast<std::chrono::milliseconds>(
            std::chrono::steady_clock::now() - started);
        outcome.exited = WIFEXITED(status);
        outcome.status = outcome.exited ? WEXITSTATUS(status) : WTERMSIG(status);
    };
    if (r.outputToFile) {
        close(out[0]);
        reap();
        outcome.out = readFile(dir + "/stdout");
    }

    // The back end holds the program's output too, so the end of both
    // streams means the back end has finished as well.
    std::vector<std::pair<int, std::string*>> streams = {{err[0], &outcome.err}};
    if (!r.outputToFile) streams.push_back({out[0], &outcome.out});
    auto readFrom = [](int fd, std::string& text) {
        char chunk[4096];
        ssize_t n = read(fd, chunk, sizeof chunk);
        if (n > 0) text.append(chunk, static_cast<size_t>(n));
        return n > 0;
    };
    while (!streams.empty() && !timedOut()) {
        std::vector<pollfd> fds;
        for (const auto& s : streams) fds.push_back({s.first, POLLIN, 0});
        if (master >= 0) fds.push_back({master, POLLIN, 0});
        poll(fds.data(), fds.size(), 100);
        if (master >= 0 && fds.back().revents) readFrom(master, outcome.tty);
        for (size_t i = 0; i < streams.size(); i++) {
            if (fds[i].revents && !readFrom(streams[i].first, *streams[i].second)) {
                close(streams[i].first);
                streams[i].first = -1;
            }
        }
        streams.erase(std::remove_if(streams.begin(), streams.end(), [](const auto& s) { return s.first < 0; }),
                      streams.end());
    }
    for (const auto& s : streams) close(s.first);
    if (master >= 0) {
        pollfd ready = {master, POLLIN, 0};
        while (poll(&ready, 1, 0) > 0 && readFrom(master, outcome.tty)) {
        }
        close(master);
    }
    if (!r.outputToFile) reap();
    outcome.backend = linesOf(readFile(record));
    return outcome;
}

std::vector<std::string> commandsOf(const Outcome& o) {
    std::vector<std::string> commands;
    for (const std::string& line : o.backend) {
        if (line.rfind("cmd: ", 0) == 0) commands.push_back(line.substr(5));
    }
    return commands;
}

const std::string PRINTLN = "QOBConsole.println()";
std::string print(const std::string& text) {
    return "QOBConsole.print(\"" + text + "\")";
}

TEST(BackendCommandTest, DockNameOnlyWhereTheHostKnowsIt) {
    EXPECT_THAT(backendCommand("Kings", true, false),
                ElementsAre("java", "-Xdock:name=Kings", "-jar", "qob.jar", "Kings"));
    EXPECT_THAT(backendCommand("Kings", false, false), ElementsAre("java", "-jar", "qob.jar", "Kings"));
}

TEST(BackendCommandTest, AnArchiveKeepsTheJvmsNotesOffTheReplyPipe) {
    EXPECT_THAT(backendCommand("Kings", false, true),
                ElementsAre("java", "-XX:SharedArchiveFile=qob.jsa", "-Xlog:disable", "-Xlog:all=warning,cds*=off:stderr",
                            "-jar", "qob.jar", "Kings"));
}

TEST(StartupLogTest, OpensOnlyAPlainFileOfOurOwn) {
    std::string pattern = testing::TempDir() + "startup-log-XXXXXX";
    ASSERT_NE(mkdtemp(&pattern[0]), nullptr);
    const std::string d = pattern;
    writeFile(d + "/victim", "precious\n");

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
    ASSERT_EQ(symlink((d + "/missing").c_str(), (d + "/dangling").c_str()), 0);
    ASSERT_EQ(link((d + "/victim").c_str(), (d + "/hardlink").c_str()), 0);
    ASSERT_EQ(mkfifo((d + "/fifo").c_str(), 0600), 0);
    for (const char* name : {"/symlink", "/dangling", "/hardlink", "/fifo", ""}) {
        SCOPED_TRACE(name);
        fd = openStartupLog(d + name);
        EXPECT_EQ(fd, -1);
        if (fd >= 0) close(fd);
    }
    EXPECT_EQ(readFile(d + "/victim"), "precious\n");
    EXPECT_NE(access((d + "/missing").c_str(), F_OK), 0);
    EXPECT_EQ(std::system(("rm -rf '" + d + "'").c_str()), 0);
}

TEST_F(StartupTest, ConsoleOutputGoesToTheBackEnd) {
    Outcome o = run({});
    EXPECT_TRUE(o.exited);
    EXPECT_EQ(o.status, 0);
    EXPECT_EQ(o.out, "");
    EXPECT_EQ(o.err, "");
    EXPECT_THAT(o.backend, ElementsAre("arg: -jar", "arg: qob.jar", "arg: startup-probe", "cmd: " + print("hello"),
                                       "cmd: " + PRINTLN, "eof"));
}

TEST_F(StartupTest, MainResultIsTheExitStatus) {
    Launch r;
    r.mode = "status";
    EXPECT_EQ(run(r).status, 7);
}

TEST_F(StartupTest, EscapingErrorIsReportedOnStandardError) {
    Launch r;
    r.mode = "error";
    Outcome o = run(r);
    EXPECT_TRUE(o.exited);
    EXPECT_EQ(o.status, 1);
    EXPECT_EQ(o.err, "Error: boom\n");
    EXPECT_THAT(commandsOf(o), ElementsAre(print("before"), PRINTLN));
}

TEST_F(StartupTest, OutputAfterTheLastFlushIsNotShown) {
    Launch r;
    r.mode = "unflushed";
    EXPECT_THAT(commandsOf(run(r)), ElementsAre(print("shown"), PRINTLN));
}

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

TEST_F(StartupTest, LinesAreReadFromTheBackEndUntilTheLastWindowCloses) {
    Launch r;
    r.mode = "echo";
    r.script = {"on QOBConsole.getLine()", "send event:mouseMoved(\"0x1\", 1, 2, 3)", "send result:one",
                "on QOBConsole.getLine()", "send result:two", "on QOBConsole.getLine()",
                "send event:lastWindowClosed"};
    Outcome o = run(r);
    EXPECT_TRUE(o.exited);
    EXPECT_EQ(o.status, 0);
    EXPECT_EQ(o.err, "");
    EXPECT_THAT(commandsOf(o), ElementsAre("QOBConsole.getLine()", print("one"), PRINTLN, "QOBConsole.getLine()",
                                           print("two"), PRINTLN, "QOBConsole.getLine()"));
}

TEST_F(StartupTest, ProgramInputAndOutputAreHandedToTheBackEnd) {
    Launch r;
    r.input = "typed line\n";
    r.script = {"console written by the back end", "readline3"};
    Outcome o = run(r);
    EXPECT_EQ(o.out, "written by the back end\n");
    EXPECT_THAT(o.backend, IsSupersetOf({"fd3: typed line"}));
}

// The back end's last console lines reach the program's output before the
// program has ended, whatever console the environment seems to ask for.
TEST_F(StartupTest, ProgramEndsOnlyOnceTheBackEndHasWrittenItsLastLines) {
    const std::vector<std::string> late = {"at end", "sleep 300", "console last words"};
    const struct {
        const char* mode;
        std::vector<std::string> script;
        std::vector<std::pair<std::string, std::string>> env;
    } cases[] = {
        {"hello", late, {}},
        {"hello", late, {{"QOBCONSOLE", "window"}}},
        {"hello", late, {{"DISPLAY", ":4321"}}},
        {"hello", late, {{"QOBCONSOLE", "terminal"}, {"DISPLAY", ":4321"}}},
        // Ended by the back end, through the same end.
        {"echo", {"on QOBConsole.getLine()", "send event:lastWindowClosed", "at end", "sleep 300",
                  "console last words"}, {{"DISPLAY", ":4321"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.mode) + (c.env.empty() ? "" : " with " + c.env.back().first));
        Launch r;
        r.mode = c.mode;
        r.script = c.script;
        r.env = c.env;
        r.outputToFile = true;
        Outcome o = run(r);
        EXPECT_TRUE(o.exited);
        EXPECT_EQ(o.status, 0) << o.err;
        EXPECT_EQ(o.out, "last words\n");
    }
}

// As with a console window, which stays open for reading after the end.
TEST_F(StartupTest, BackEndThatStaysAfterClosingItsOutputDoesNotHoldTheProgram) {
    Launch r;
    r.script = {"at end", "close", "sleep 2000"};
    r.outputToFile = true;
    Outcome o = run(r);
    EXPECT_TRUE(o.exited);
    EXPECT_EQ(o.status, 0) << o.err;
    EXPECT_LT(o.ran.count(), 1500);
}

TEST_F(StartupTest, TraceGoesToTheTerminalWhenSwitchedOn) {
    const struct {
        const char* setting;
        bool on;
    } cases[] = {{"True", true}, {"t", true}, {"TRUE", true}, {"on", false}, {"yes", false}, {"", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.setting);
        Launch r;
        r.terminal = true;
        r.env = {{"QOBTRACE", c.setting}};
        Outcome o = run(r);
        EXPECT_EQ(o.status, 0);
        if (c.on) {
            EXPECT_EQ(o.tty, "-> " + print("hello") + "\r\n-> " + PRINTLN + "\r\n");
        } else {
            EXPECT_EQ(o.tty, "");
        }
    }
}

TEST_F(StartupTest, BundlePathChoosesTheWorkingDirectory) {
    ASSERT_EQ(mkdir((dir + "/Tools").c_str(), 0700), 0);
    writeFile(dir + "/Tools/qob.jar", "");
    const std::string inside = dir + "/Tools/Kings.app/Contents/MacOS/Kings";
    const std::string folder = dir + "/Tools";
    const std::string npos = std::to_string(std::string::npos);
    const struct {
        std::string argv0;
        std::vector<std::string> log;
        std::string cwd;
        std::string name;
    } cases[] = {
        {inside,
         {"Startup", inside, "ax = " + std::to_string(folder.size() + 6), "ax = " + std::to_string(folder.size()),
          folder},
         folder,
         "Kings"},
        // Not there: the working directory stays.
        {"/Applications/Tools/Kings.app/Contents/MacOS/Kings",
         {"Startup", "/Applications/Tools/Kings.app/Contents/MacOS/Kings", "ax = 25", "ax = 19",
          "/Applications/Tools"},
         dir,
         "Kings"},
        {"./kings-test", {"Startup", "./kings-test", "ax = " + npos}, dir, "kings-test"},
        {"Kings.app/Contents/MacOS/Kings", {"Startup", "Kings.app/Contents/MacOS/Kings", "ax = 5", "ax = 0"}, dir,
         "Kings"},
        // The walk back stops at 0 and never picks the root.
        {"/Kings.app/Contents/MacOS/Kings", {"Startup", "/Kings.app/Contents/MacOS/Kings", "ax = 6", "ax = 0"}, dir,
         "Kings"},
        {"bin/a.b.c", {"Startup", "bin/a.b.c", "ax = " + npos}, dir, "a.b"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.argv0);
        Launch r;
        r.mode = "report";
        r.argv0 = c.argv0;
        Outcome o = run(r);
        EXPECT_EQ(o.status, 0) << o.err;
        std::vector<std::string> expected = {"cwd: " + c.cwd, "name: " + c.name, "flags: 1"};
        for (const std::string& line : c.log) expected.push_back("log: " + line);
        EXPECT_EQ(linesOf(readFile(dir + "/report")), expected);
        EXPECT_THAT(o.backend, IsSupersetOf({"arg: " + c.name}));
    }
}

TEST_F(StartupTest, MissingJavaEndsTheProgramAtOnce) {
    ASSERT_EQ(mkdir((dir + "/empty").c_str(), 0700), 0);
    Launch r;
    r.fakeBackend = false;
    r.env = {{"PATH", dir + "/empty"}};
    Outcome o = run(r);
    EXPECT_TRUE(o.exited);
    EXPECT_EQ(o.status, 1);
    EXPECT_EQ(o.err, "Error: Could not exec qob.jar (java: No such file or directory)\n");
}

TEST_F(StartupTest, MissingArchiveEndsTheProgramAtOnce) {
    std::remove((dir + "/qob.jar").c_str());
    Outcome o = run({});
    EXPECT_TRUE(o.exited);
    EXPECT_EQ(o.status, 1);
    EXPECT_EQ(o.err, "Error: Could not find qob.jar in the working directory " + dir + "\n");
    EXPECT_TRUE(o.backend.empty());
}

#if defined(__SANITIZE_ADDRESS__)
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
    r.descriptors = 6;
    Outcome o = run(r);
    EXPECT_TRUE(o.exited);
    EXPECT_EQ(o.status, 1);
    EXPECT_EQ(o.err, "Error: Could not create the pipes to the display back end: Too many open files\n");
    EXPECT_TRUE(o.backend.empty());
}

// However the back end goes away, the program ends with a word and status 1:
// no hang, no death by SIGPIPE, no run that carries on writing to nobody.
TEST_F(StartupTest, LostBackEndEndsTheProgram) {
    const struct {
        const char* mode;
        std::vector<std::string> script;
        const char* why;
    } cases[] = {
        {"echo", {"exit 3"}, "it ended with exit status 3"},
        // Still running: the pipe it let go of is all there is to say.
        {"echo", {"close"}, "it closed its output"},
        // Whichever pipe breaks first, an end in mid-run is a loss.
        {"echo", {"on QOBConsole.getLine()", "send result:one", "exit 0"}, "it ended with exit status 0"},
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
        EXPECT_TRUE(o.exited) << "ended by signal " << o.status;
        EXPECT_EQ(o.status, 1);
        EXPECT_EQ(o.err, "Error: Lost the display back end (java -jar qob.jar): " + std::string(c.why) + "\n");
    }
}

// The real back end, its console on the program's own terminal.
class RealBackEndTest : public StartupTest {
protected:
    void SetUp() override {
#ifndef QOB_JAR
        GTEST_SKIP() << "the back end is not part of this build";
#else
        if (!javaOnPath()) GTEST_SKIP() << "no java on PATH";
        StartupTest::SetUp();
        ASSERT_EQ(symlink(QOB_JAR, (dir + "/qob.jar.link").c_str()), 0);
        ASSERT_EQ(rename((dir + "/qob.jar.link").c_str(), (dir + "/qob.jar").c_str()), 0);
#endif
    }

    Launch terminalRun(const std::string& mode) {
        Launch r;
        r.mode = mode;
        r.fakeBackend = false;
        return r;
    }
};

TEST_F(RealBackEndTest, StandardOutputHoldsExactlyTheProgramsLines) {
    std::string expected;
    for (int n = 2; n <= 200; n++) expected += "Tournament graph of size " + std::to_string(n) + ": PASSED\n";
    // No display, one that cannot be reached, and a console window asked
    // for where none can open: each leaves the console on the terminal.
    const std::vector<std::pair<std::string, std::string>> settings[] = {
        {}, {{"DISPLAY", ":4321"}}, {{"QOBCONSOLE", "window"}}};
    for (const auto& env : settings) {
        SCOPED_TRACE(env.empty() ? "no display" : env[0].first + "=" + env[0].second);
        Launch r = terminalRun("verdicts");
        r.env = env;
        // As after "program > file": the file is complete once the program has ended.
        r.outputToFile = true;
        Outcome o = run(r);
        EXPECT_TRUE(o.exited);
        EXPECT_EQ(o.status, 0) << o.err;
        EXPECT_EQ(o.out, expected);
    }
}

TEST_F(RealBackEndTest, LinesFromAPipeAreEchoedUntilTheEndOfInput) {
    Launch r = terminalRun("echo");
    r.input = "first\nsecond line, with \"quotes\" and (parentheses)\n\nlast without newline";
    r.outputToFile = true;
    Outcome o = run(r);
    EXPECT_TRUE(o.exited);
    EXPECT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(o.out, "first\nsecond line, with \"quotes\" and (parentheses)\n\nlast without newline\n");
}

}  // namespace
