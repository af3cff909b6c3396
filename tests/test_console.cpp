/*
 * Exercises the stream buffer between C++ streams and the back end's console, then the plain
 * console functions. Text written to the output stream leaves as QOBConsole commands, which sent()
 * hands over as they have gathered since it was last asked. What a read is to find is supplied
 * with reply(), and each line the reader needs costs one getLine request. Because the input stream
 * is tied to the output stream, a read sends pending text first, and the order within sent() is
 * the order the back end hears.
 */
#include "support/internal/console.h"

#include <iostream>
#include <istream>
#include <ostream>
#include <sstream>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "tests/pipe-fixture.h"
#include "tests/queued-events.h"

using namespace qob::detail;

namespace {

// The console buffer under a pair of streams tied as start-up leaves the
// standard ones.
class ConsoleTest : public PipeFixture {
protected:
    // Declared ahead of the streams, which are built on its address; members are destroyed in
    // reverse order, so the buffer outlives both.
    ConsoleStreambuf console;
    std::ostream out{&console};
    std::istream in{&console};

    void SetUp() override {
        // An override replaces the base version, so the pipe is set up only because of this call.
        PipeFixture::SetUp();
        in.tie(&out);
    }
};

// Adds no escapes: quotes and backslashes in the text are expected to go out bare, as the "say"
// case below shows.
std::string print(const std::string& text) { return "QOBConsole.print(\"" + text + "\")\n"; }
const std::string PRINTLN = "QOBConsole.println()\n";
const std::string GET_LINE = "QOBConsole.getLine()\n";

// Each newline becomes a println after a print of the text before it, even when that text is
// empty, so "\n\n" makes four commands. The buffer holds 1024 characters: 1500 leave as 1024 and
// 476, and exactly 1024 leave as one command with no empty one behind it.
TEST_F(ConsoleTest, OutputLeavesAsPrintAndNewlineCommandsOnFlush) {
    const struct {
        std::string text;
        std::string commands;
    } cases[] = {
        {"abc\n", print("abc") + PRINTLN},
        {"\n\n", print("") + PRINTLN + print("") + PRINTLN},
        {"a\nb", print("a") + PRINTLN + print("b")},
        {"say \"hi\" \\n", print("say \"hi\" \\n")},
        {std::string(1500, 'x') + "\n",
         print(std::string(1024, 'x')) + print(std::string(476, 'x')) + PRINTLN},
        {std::string(1024, 'y'), print(std::string(1024, 'y'))},
        {"", ""},
    };
    for (const auto& c : cases) {
        out << c.text << std::flush;
        EXPECT_EQ(sent(), c.commands) << c.text.substr(0, 20);
    }
}

TEST_F(ConsoleTest, NothingLeavesBeforeAFlushOrAFullBuffer) {
    out << std::string(1023, 'z');
    EXPECT_EQ(sent(), "");
    out << "!";
    EXPECT_EQ(sent(), "");
    // The 1025th character finds the buffer full, so the 1024 before it go out as one command. The
    // "?" itself stays pending, which is why the last check of this test still sees nothing.
    out << "?";
    EXPECT_EQ(sent(), print(std::string(1023, 'z') + "!"));
    {
        // A buffer destroyed with text pending sends nothing.
        ConsoleStreambuf other;
        std::ostream lost(&other);
        lost << "never shown\n";
    }
    EXPECT_EQ(sent(), "");
}

TEST_F(ConsoleTest, EachLineReadIsOneRequest) {
    reply("result:42\nresult:\nresult:ab cd\n");
    std::string line;
    ASSERT_TRUE(std::getline(in, line));
    EXPECT_EQ(line, "42");
    ASSERT_TRUE(std::getline(in, line));
    // Nothing after "result:" is an empty line, not the end of the input.
    EXPECT_EQ(line, "");
    std::string word;
    in >> word;
    EXPECT_EQ(word, "ab");
    in >> word;
    EXPECT_EQ(word, "cd");
    // Four reads but three requests: "ab" and "cd" come from the same line, and the newline handed
    // over with it ends "cd" without asking for more.
    EXPECT_EQ(sent(), GET_LINE + GET_LINE + GET_LINE);
}

TEST_F(ConsoleTest, PromptReachesTheConsoleBeforeTheRequest) {
    reply("result:Ada\n");
    out << "name? ";
    std::string name;
    // There is no flush before this read; the tie made in SetUp sends the prompt.
    std::getline(in, name);
    EXPECT_EQ(name, "Ada");
    EXPECT_EQ(sent(), print("name? ") + GET_LINE);
}

TEST_F(ConsoleTest, EventsBeforeTheLineAreQueued) {
    reply("event:timerTicked(\"0xa000\", 5)\nresult:x\n");
    EXPECT_EQ(in.get(), 'x');
    EXPECT_EQ(takeQueuedEvents(), std::vector<std::string>{"GTimerEvent:TIMER_TICKED()"});
}

TEST_F(ConsoleTest, ByteValue255IsACharacterNotTheEnd) {
    // The literal is split because a hexadecimal escape runs on as long as digits follow, and the
    // "a" would count as one.
    reply(
        "result:\xff"
        "a\n");
    // In a signed char this byte is -1, the usual value of eof, so the buffer has to widen it as
    // unsigned to give 255.
    EXPECT_EQ(in.get(), 255);
    EXPECT_EQ(in.get(), 'a');
    EXPECT_EQ(in.get(), '\n');
    EXPECT_TRUE(in.good());
}

TEST_F(ConsoleTest, LinesOfAnyLength) {
    for (size_t length : {size_t(1022), size_t(1023), size_t(5000), size_t(40000)}) {
        SCOPED_TRACE(length);
        // The reply needs a thread of its own: a pipe holds a limited amount, and a writer that
        // filled it before anybody read would block for good.
        std::thread backEnd([&] { reply("result:" + std::string(length, 'k') + "\n"); });
        std::string line;
        ASSERT_TRUE(std::getline(in, line));
        backEnd.join();
        EXPECT_EQ(line, std::string(length, 'k'));
    }
}

TEST_F(ConsoleTest, EndOfInputIsEndOfFile) {
    reply(std::string("result:1 2\n") + END_OF_INPUT + "\n");
    int sum = 0;
    for (int x; in >> x;) sum += x;
    EXPECT_EQ(sum, 3);
    EXPECT_TRUE(in.eof());
    EXPECT_FALSE(in.bad());
    // Asked again, the back end says so again.
    in.clear();
    reply(std::string(END_OF_INPUT) + "\n");
    EXPECT_EQ(in.get(), std::char_traits<char>::eof());
    // One request for the line, one that met the end, and one more after clear(), without which
    // the stream would not have asked again.
    EXPECT_EQ(sent(), GET_LINE + GET_LINE + GET_LINE);
}

TEST_F(ConsoleTest, CommandFunctions) {
    setConsoleSize(500, 0.5);
    setConsoleSize(1234567, 1.0 / 3);
    setConsoleFont("Monospaced-BOLD-14");
    setConsoleFont("Serif\nQOBConsole.clear()");
    putConsole("x");
    endLineConsole();
    // Numbers print with six significant digits, so 1234567 becomes 1.23457e+06. A newline inside
    // a font name goes out as a blank, since commands are one to a line and the rest would be
    // taken for a command of its own.
    EXPECT_EQ(sent(),
              "QOBConsole.setSize(500, 0.5)\n"
              "QOBConsole.setSize(1.23457e+06, 0.333333)\n"
              "QOBConsole.setFont(\"Monospaced-BOLD-14\")\n"
              "QOBConsole.setFont(\"Serif QOBConsole.clear()\")\n" +
                  print("x") + PRINTLN);
    putConsoleError("Error: boom");
    EXPECT_EQ(sent(), "QOBConsole.printError(\"Error: boom\")\n");
    reply("result:typed\n");
    EXPECT_EQ(getConsole(), "typed");
    reply(std::string(END_OF_INPUT) + "\n");
    EXPECT_EQ(getConsole(), "");
    EXPECT_EQ(sent(), GET_LINE + GET_LINE);
}

// On the terminal the console functions use the standard streams, and the
// back end hears nothing.
TEST_F(ConsoleTest, OnTheTerminalTheStandardStreamsAreUsed) {
    std::ostringstream output;
    std::istringstream input("first\n");
    // The standard streams must get their own buffers back before the two string streams go out of
    // scope, or they would point into destroyed objects. The checks therefore wait until after the
    // restore.
    std::streambuf* oldOut = std::cout.rdbuf(output.rdbuf());
    std::streambuf* oldIn = std::cin.rdbuf(input.rdbuf());
    testing::internal::CaptureStderr();
    // The choice is shared by the whole program, so it is set back to true below for the tests
    // that follow.
    setConsoleInWindow(false);
    putConsole("a");
    endLineConsole();
    putConsoleError("Error: boom");
    setConsoleFont("Serif-bold-20");
    setConsoleSize(100, 100);
    const std::string first = getConsole();
    const std::string atEnd = getConsole();
    setConsoleInWindow(true);
    const std::string errors = testing::internal::GetCapturedStderr();
    std::cout.rdbuf(oldOut);
    std::cin.rdbuf(oldIn);
    EXPECT_EQ(output.str(), "a\n");
    EXPECT_EQ(errors, "Error: boom\n");
    EXPECT_EQ(first, "first");
    EXPECT_EQ(atEnd, "");
    EXPECT_EQ(sent(), "");
}

}  // namespace
