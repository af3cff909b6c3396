// The prompts as a user meets them: a conversation program run with its
// input from a pipe, typed on a terminal, and typed into the console window.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

struct Outcome {
    std::string out;  // on a terminal, everything the terminal showed
    std::string err;
    int status = -1;
};

using Env = std::vector<std::pair<std::string, std::string>>;

// In the child: the environment of a plain run plus env, then the probe.
[[noreturn]] void execProbe(const Env& env) {
    for (const char* name : {"QOBEVENTS", "QOBSEED", "QOBTRACE", "QOBCONSOLE", "DISPLAY"})
        unsetenv(name);
    setenv("QOBCONSOLE", "terminal", 1);
    for (const auto& [name, value] : env) setenv(name.c_str(), value.c_str(), 1);
    execl(PROMPTS_PROBE, "prompts-probe", static_cast<char*>(nullptr));
    _exit(127);
}

int waitFor(pid_t child) {
    int status = 0;
    if (waitpid(child, &status, 0) != child) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Reads fd until its end, or until the generous bound has passed.
void readAll(int fd, std::string& into, std::chrono::steady_clock::time_point until) {
    char buffer[4096];
    while (std::chrono::steady_clock::now() < until) {
        pollfd ready = {fd, POLLIN, 0};
        if (poll(&ready, 1, 100) <= 0) continue;
        const ssize_t got = read(fd, buffer, sizeof buffer);
        if (got <= 0) return;  // the end; on a terminal, EIO once the child is gone
        into.append(buffer, static_cast<std::size_t>(got));
    }
}

std::chrono::steady_clock::time_point inSeconds(int seconds) {
    return std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
}

// The probe with input from a pipe and its output into pipes.
Outcome runRedirected(const std::string& input, const Env& env = {}) {
    int in[2], out[2], err[2];
    if (pipe(in) != 0 || pipe(out) != 0 || pipe(err) != 0) return {};
    const pid_t child = fork();
    if (child == 0) {
        dup2(in[0], 0);
        dup2(out[1], 1);
        dup2(err[1], 2);
        for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]}) close(fd);
        execProbe(env);
    }
    close(in[0]);
    close(out[1]);
    close(err[1]);
    // The inputs are far below a pipe's capacity.
    EXPECT_EQ(write(in[1], input.data(), input.size()), static_cast<ssize_t>(input.size()));
    close(in[1]);
    Outcome o;
    readAll(out[0], o.out, inSeconds(30));
    readAll(err[0], o.err, inSeconds(30));
    close(out[0]);
    close(err[0]);
    o.status = waitFor(child);
    return o;
}

std::string withoutCarriageReturns(std::string text) {
    std::string plain;
    for (char c : text) {
        if (c != '\r') plain += c;
    }
    return plain;
}

// One step of a conversation: once the terminal shows `shown`, after what
// the steps before waited for, `typed` is typed on it, or `act` is done,
// given the program's process.
struct Step {
    std::string shown;
    std::string typed;
    std::function<void(pid_t)> act = nullptr;
};

// Each answer is typed once the terminal shows the text before it, as a
// person would; the terminal itself echoes what is typed.
Outcome runOnTerminal(const std::vector<Step>& conversation, const Env& env = {}) {
    int master = -1;
    const pid_t child = forkpty(&master, nullptr, nullptr, nullptr);
    if (child == 0) execProbe(env);
    Outcome o;
    if (child < 0) return o;
    std::size_t seen = 0;  // the shown text matched so far ends here
    for (const auto& [shown, typed, act] : conversation) {
        const auto until = inSeconds(30);
        char buffer[4096];
        std::size_t at;
        while ((at = withoutCarriageReturns(o.out).find(shown, seen)) == std::string::npos) {
            if (std::chrono::steady_clock::now() > until) {
                ADD_FAILURE() << "never showed \"" << shown << "\"; showed:\n" << o.out;
                kill(child, SIGKILL);
                waitFor(child);
                close(master);
                return o;
            }
            pollfd ready = {master, POLLIN, 0};
            if (poll(&ready, 1, 100) <= 0) continue;
            const ssize_t got = read(master, buffer, sizeof buffer);
            if (got <= 0) break;
            o.out.append(buffer, static_cast<std::size_t>(got));
        }
        seen = at == std::string::npos ? seen : at + shown.size();
        if (act) {
            act(child);
        } else {
            EXPECT_EQ(write(master, typed.data(), typed.size()),
                      static_cast<ssize_t>(typed.size()));
        }
    }
    readAll(master, o.out, inSeconds(30));
    close(master);
    o.status = waitFor(child);
    o.out = withoutCarriageReturns(o.out);
    return o;
}

// With the input from a file the answers are shown after their prompts, so
// the output reads as the conversation it was.
TEST(Prompts, RedirectedConversations) {
    const struct {
        const char* name;
        std::string input;
        std::string out;
        std::string err;
        int status;
    } cases[] = {
        {"right answers", "12\n1.5\ny\nAda Lovelace\n",
         "Age: 12\nHeight: 1.5\nSure? y\nName: Ada Lovelace\nage 12, height 1.5, yes, name [Ada "
         "Lovelace]\n",
         "", 0},
        {"wrong answers, each told once and asked again",
         "twelve\n200\n 12 \nabc\ninf\n2\nmaybe\n NO \n\n",
         "Age: twelve\nPlease enter a whole number from 0 to 150.\n"
         "Age: 200\nPlease enter a whole number from 0 to 150.\n"
         "Age:  12 \n"
         "Height: abc\nPlease enter a number.\n"
         "Height: inf\nPlease enter a number.\n"
         "Height: 2\n"
         "Sure? maybe\nPlease answer yes or no.\n"
         "Sure?  NO \n"
         "Name: \n"
         "age 12, height 2, no, name []\n",
         "", 0},
        {"a last line without its line end", "0\n-1e1\nYes\nBob",
         "Age: 0\nHeight: -1e1\nSure? Yes\nName: Bob\nage 0, height -10, yes, name [Bob]\n", "", 0},
        {"the end of the input", "12\n", "Age: 12\nHeight: \n",
         "Error: readReal: the input ended before an answer to \"Height: \"\n", 1},
        {"the end after wrong answers", "x\ny\n",
         "Age: x\nPlease enter a whole number from 0 to 150.\nAge: y\nPlease enter a whole number "
         "from 0 to 150.\nAge: \n",
         "Error: readInteger: the input ended before an answer to \"Age: \"\n", 1},
        {"no input at all", "", "Age: \n",
         "Error: readInteger: the input ended before an answer to \"Age: \"\n", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome o = runRedirected(c.input);
        EXPECT_EQ(o.out, c.out);
        EXPECT_EQ(o.err, c.err);
        EXPECT_EQ(o.status, c.status);
    }
}

// A failed std::cin >> n leaves the stream failed; the prompt after it
// takes the rest of that line as a wrong answer instead of as the end.
TEST(Prompts, AfterAFailedPlainRead) {
    const Outcome o = runRedirected("abc\n12\n1\nn\nAl\n", {{"PROBE_PLAIN_READ_FIRST", "1"}});
    EXPECT_EQ(o.out,
              "not a number\nAge: abc\nPlease enter a whole number from 0 to 150.\nAge: "
              "12\nHeight: 1\nSure? n\n"
              "Name: Al\nage 12, height 1, no, name [Al]\n");
    EXPECT_EQ(o.status, 0) << o.err;
}

// Typed on a terminal, each answer shows once: the terminal's echo.
TEST(Prompts, TypedOnATerminal) {
    const Outcome o = runOnTerminal({{"Age: ", "twelve\n"},
                                     {"from 0 to 150.\nAge: ", "12\n"},
                                     {"Height: ", "1.5\n"},
                                     {"Sure? ", "y\n"},
                                     {"Name: ", "Ada\n"}});
    EXPECT_EQ(o.out,
              "Age: twelve\nPlease enter a whole number from 0 to 150.\nAge: 12\nHeight: "
              "1.5\nSure? y\nName: Ada\n"
              "age 12, height 1.5, yes, name [Ada]\n");
    EXPECT_EQ(o.status, 0);
}

TEST(Prompts, CtrlDOnATerminalEndsTheInput) {
    const Outcome o = runOnTerminal({{"Age: ", "7\n"}, {"Height: ", "\x04"}});
    EXPECT_EQ(
        o.out,
        "Age: 7\nHeight: \nError: readReal: the input ended before an answer to \"Height: \"\n");
    EXPECT_EQ(o.status, 1);
}

// Waits, within a bound, for the process to end, leaving it to be reaped.
bool hasEnded(pid_t process) {
    const auto until = inSeconds(30);
    while (std::chrono::steady_clock::now() < until) {
        siginfo_t ended = {};
        if (waitid(P_PID, static_cast<id_t>(process), &ended, WEXITED | WNOWAIT | WNOHANG) == 0 &&
            ended.si_pid == process) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

bool displayAndToolsPresent() {
    return std::getenv("DISPLAY") != nullptr && std::system("command -v xdotool > /dev/null") == 0;
}

// Typed into the console window: the window shows what is typed, so the
// program sends no copy of the answer. The trace of the pipe goes to the
// terminal the program runs on.
TEST(PromptsWindow, TypedIntoTheConsoleWindow) {
#ifndef QOB_JAR
    GTEST_SKIP() << "the back end is not part of this build";
#else
    if (!displayAndToolsPresent()) GTEST_SKIP() << "no display or no xdotool";
    // Each step waits for the program to wait for it, as the trace on its
    // terminal shows. A click gives the window the focus, as there is no
    // window manager; Ctrl-D at the last prompt ends the input, Ctrl-W closes
    // the ended program's window.
    auto xdotool = [](const std::string& commands) {
        EXPECT_EQ(std::system(("timeout 60 xdotool " + commands).c_str()), 0) << commands;
    };
    const std::string waiting = "-> QOBConsole.getLine()\n";
    const Outcome o = runOnTerminal(
        {{waiting, "",
          [&](pid_t) {
              xdotool(
                  "search --sync --onlyvisible --name '^prompts-probe$' mousemove --window %1 200 "
                  "200 click 1");
              xdotool("type --delay 20 'twelve\n12\n1.5\ny\n'");
          }},
         {"-> QOBConsole.print(\"Name: \")\n" + waiting, "", [&](pid_t) { xdotool("key ctrl+d"); }},
         {"the input ended before an answer to \"Name: \"\n", "",
          [&](pid_t program) {
              // Once the program has gone (not yet reaped): as it led its
              // session, its end hung up the terminal, and the window stays.
              EXPECT_TRUE(hasEnded(program));
              xdotool(
                  "search --sync --onlyvisible --name '^prompts-probe \\(exit status 1\\)$' "
                  "mousemove --window %1 200 200 click 1");
              xdotool("key ctrl+w");
          }}},
        {{"QOBCONSOLE", "window"},
         {"QOBTRACE", "t"},
         {"QOBJAR", QOB_JAR},
         {"DISPLAY", std::getenv("DISPLAY")}});
    EXPECT_EQ(o.status, 1) << o.out;
    EXPECT_NE(o.out.find("<- result:twelve\n"), std::string::npos) << o.out;
    EXPECT_NE(o.out.find("-> QOBConsole.print(\"Please enter a whole number from 0 to 150.\")"),
              std::string::npos)
        << o.out;
    EXPECT_EQ(o.out.find("QOBConsole.print(\"twelve\")"), std::string::npos)
        << "an answer sent back:\n"
        << o.out;
    EXPECT_NE(o.out.find("<- result:y\n"), std::string::npos) << o.out;
    EXPECT_NE(o.out.find("readLine: the input ended before an answer to \"Name: \""),
              std::string::npos)
        << o.out;
#endif
}

// Ctrl-C on the terminal of a program that leads its session ends its
// windows with it, though the back end is not in the terminal's group.
TEST(PromptsWindow, CtrlCOnTheProgramsTerminalEndsItsWindows) {
#ifndef QOB_JAR
    GTEST_SKIP() << "the back end is not part of this build";
#else
    if (!displayAndToolsPresent()) GTEST_SKIP() << "no display or no xdotool";
    const Outcome o = runOnTerminal(
        {{"-> QOBConsole.getLine()\n", "",
          [](pid_t) {
              EXPECT_EQ(std::system("timeout 60 xdotool search --sync --onlyvisible --name "
                                    "'^prompts-probe$' > /dev/null"),
                        0);
          }},
         {"", "\x03"}},
        {{"QOBCONSOLE", "window"},
         {"QOBTRACE", "t"},
         {"QOBJAR", QOB_JAR},
         {"DISPLAY", std::getenv("DISPLAY")}});
    EXPECT_EQ(o.status, 128 + SIGINT) << o.out;
    // The terminal's output ends only once the back end, which writes to it
    // too, has gone.
    EXPECT_NE(std::system("xdotool search --name '^prompts-probe' > /dev/null"), 0);
#endif
}

}  // namespace
