#include "support/console.h"

#include <istream>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "support/error.h"
#include "tests/pipe-fixture.h"

namespace {

// The console buffer under a pair of streams tied as start-up leaves the
// standard ones.
class ConsoleTest : public PipeFixture {
protected:
    ConsoleStreambuf console;
    std::ostream out{&console};
    std::istream in{&console};

    void SetUp() override {
        PipeFixture::SetUp();
        in.tie(&out);
    }
};

std::string print(const std::string& text) {
    return "QOBConsole.print(\"" + text + "\")\n";
}
const std::string PRINTLN = "QOBConsole.println()\n";
const std::string GET_LINE = "QOBConsole.getLine()\n";

TEST_F(ConsoleTest, OutputLeavesAsPrintAndNewlineCommandsOnFlush) {
    const struct {
        std::string text;
        std::string commands;
    } cases[] = {
        {"abc\n", print("abc") + PRINTLN},
        {"\n\n", print("") + PRINTLN + print("") + PRINTLN},
        {"a\nb", print("a") + PRINTLN + print("b")},
        {"say \"hi\" \\n", print("say \"hi\" \\n")},
        {std::string(1500, 'x') + "\n", print(std::string(1024, 'x')) + print(std::string(476, 'x')) + PRINTLN},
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
    EXPECT_EQ(line, "");
    std::string word;
    in >> word;
    EXPECT_EQ(word, "ab");
    in >> word;
    EXPECT_EQ(word, "cd");
    EXPECT_EQ(sent(), GET_LINE + GET_LINE + GET_LINE);
}

TEST_F(ConsoleTest, PromptReachesTheConsoleBeforeTheRequest) {
    reply("result:Ada\n");
    out << "name? ";
    std::string name;
    std::getline(in, name);
    EXPECT_EQ(name, "Ada");
    EXPECT_EQ(sent(), print("name? ") + GET_LINE);
}

TEST_F(ConsoleTest, EventsBeforeTheLineAreQueued) {
    reply("event:timerTicked(\"0xa000\", 5)\nresult:x\n");
    EXPECT_EQ(in.get(), 'x');
    ASSERT_FALSE(eventQueue().isEmpty());
    EXPECT_EQ(eventQueue().dequeue().toString(), "GTimerEvent:TIMER_TICKED()");
}

TEST_F(ConsoleTest, ByteValue255IsACharacterNotTheEnd) {
    reply("result:\xff" "a\n");
    EXPECT_EQ(in.get(), 255);
    EXPECT_EQ(in.get(), 'a');
    EXPECT_EQ(in.get(), '\n');
    EXPECT_TRUE(in.good());
}

TEST_F(ConsoleTest, LinesOf1023CharactersAreTooLong) {
    reply("result:" + std::string(1022, 'k') + "\n");
    std::string line;
    ASSERT_TRUE(std::getline(in, line));
    EXPECT_EQ(line.size(), 1022u);

    reply("result:" + std::string(1023, 'k') + "\n");
    try {
        console.sgetc();
        ADD_FAILURE() << "no error";
    } catch (const ErrorException& e) {
        EXPECT_EQ(e.getMessage(), "String too long");
    }
    // Through a stream the error only sets the stream's bad state.
    reply("result:" + std::string(2000, 'k') + "\n");
    EXPECT_FALSE(std::getline(in, line));
    EXPECT_TRUE(in.bad());
}

TEST_F(ConsoleTest, CommandFunctions) {
    setConsoleSize(500, 0.5);
    setConsoleSize(1234567, 1.0 / 3);
    setConsoleFont("Monospaced-BOLD-14");
    setConsoleFont("Serif\nQOBConsole.clear()");
    putConsole("x");
    endLineConsole();
    EXPECT_EQ(sent(),
              "QOBConsole.setSize(500, 0.5)\n"
              "QOBConsole.setSize(1.23457e+06, 0.333333)\n"
              "QOBConsole.setFont(\"Monospaced-BOLD-14\")\n"
              "QOBConsole.setFont(\"Serif QOBConsole.clear()\")\n" +
                  print("x") + PRINTLN);
    reply("result:typed\n");
    EXPECT_EQ(getConsole(), "typed");
    EXPECT_EQ(sent(), GET_LINE);
}

}  // namespace
