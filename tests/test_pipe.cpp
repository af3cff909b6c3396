#include "support/internal/pipe.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "support/error.h"
#include "tests/pipe-fixture.h"
#include "tests/queued-events.h"

using namespace qob::detail;

namespace {

using PipeTest = PipeFixture;

std::vector<std::string> queuedEvents() { return takeQueuedEvents(); }

// A line break would end the command early on the wire, so it becomes a blank; the carriage
// return, the tab and the escaped quote pass as they are.
TEST_F(PipeTest, CommandIsOneLineWhateverTheCallerText) {
    putPipe("GWindow.getScreenWidth()");
    putPipe("QOBConsole.print(\"two\nlines\")");
    putPipe("QOBConsole.print(\"\r\t\\\"\")");
    EXPECT_EQ(sent(),
              "GWindow.getScreenWidth()\n"
              "QOBConsole.print(\"two lines\")\n"
              "QOBConsole.print(\"\r\t\\\"\")\n");
}

TEST_F(PipeTest, ResultSkipsOtherLinesAndQueuesEventsInOrder) {
    // The prefix must match exactly, so "results:x" and "Result:ok" are skipped. Just the line
    // feed is cut, which leaves "a\r", and just the first prefix is removed, which leaves "x:
    // result:y". The focusGained line has no event text of its own but still takes its place in
    // the queue.
    const struct {
        std::string replies;
        std::string result;
        std::vector<std::string> events;
    } cases[] = {
        {"result:\n", "", {}},
        {"results:x\nResult:ok\n\ndebug\nresult:1440\n", "1440", {}},
        {"result:a\r\n", "a\r", {}},
        {"result:x: result:y\n", "x: result:y", {}},
        {"event:mouseMoved(\"0x8b30\", 1000, 10, 20)\ndebug\n\n"
         "event:keyTyped(\"0x8b30\", 1001, 97, 65)\nevent:focusGained(\"0x8b30\", 1)\nresult:42\n",
         "42",
         {"GMouseEvent:MOUSE_MOVED(10, 20)", "GKeyEvent:KEY_TYPED('a')", "GEvent(NULL)"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.replies);
        reply(c.replies);
        EXPECT_EQ(getResult(), c.result);
        EXPECT_EQ(queuedEvents(), c.events);
    }
}

TEST_F(PipeTest, LinesOfAnyLengthUpToTheLimit) {
    // Written by a thread, since the line is far larger than the pipe.
    const std::string megabyte(1 << 20, 'm');
    // The second line is one byte longer than the first, so a buffer that just fitted the first
    // must grow.
    std::thread writer([&] {
        const std::string text = "result:" + megabyte + "\nresult:" + megabyte + "x\n";
        // A write to a pipe may take part of the data, so each round goes on from done.
        for (size_t done = 0; done < text.size();) {
            ssize_t n = write(replies[1], text.data() + done, text.size() - done);
            if (n <= 0) return;
            done += static_cast<size_t>(n);
        }
    });
    EXPECT_EQ(getResult(), megabyte);
    EXPECT_EQ(getResult(), megabyte + "x");
    // Joined after both reads, since the writer blocks until they drain the pipe.
    writer.join();
}

// getLineResult returns false at the end-of-input line, after queueing the event before it, while
// getResult skips that line and goes on to 1440.
TEST_F(PipeTest, EndOfInputAnswersOnlyALineRequest) {
    std::string line = "unchanged";
    reply(std::string("event:timerTicked(\"0xa000\", 5)\n") + END_OF_INPUT + "\n");
    EXPECT_FALSE(getLineResult(line));
    EXPECT_EQ(queuedEvents(), std::vector<std::string>{"GTimerEvent:TIMER_TICKED()"});
    reply("result:typed\n");
    EXPECT_TRUE(getLineResult(line));
    EXPECT_EQ(line, "typed");
    reply(std::string(END_OF_INPUT) + "\nresult:1440\n");
    EXPECT_EQ(getResult(), "1440");
}

TEST_F(PipeTest, BackEndStartsWithTheFirstCommand) {
    // Static, so that the lambda can use them without a capture. They are assigned below rather
    // than initialized, since an initializer would run once even if the test is repeated in one
    // process.
    static int starts;
    static int commandEnd;
    static int replyEnd;
    starts = 0;
    commandEnd = commands[1];
    replyEnd = replies[0];
    connectPipe(-1, -1, 0);
    // The first start throws and the second connects. The final count of 2 thus shows that a
    // failed start is tried again and that the third command starts nothing.
    startPipeWhenNeeded([] {
        if (++starts == 1) error("Could not start");
        connectPipe(replyEnd, commandEnd, 0);
    });
    try {
        putPipe("GWindow.getScreenWidth()");
        ADD_FAILURE() << "no error";
    } catch (const ErrorException& e) {
        EXPECT_EQ(e.getMessage(), "Could not start");
    }
    putPipe("GWindow.getScreenWidth()");
    putPipe("GWindow.getScreenHeight()");
    EXPECT_EQ(starts, 2);
    // The command whose start failed left nothing in the pipe.
    EXPECT_EQ(sent(), "GWindow.getScreenWidth()\nGWindow.getScreenHeight()\n");
}

TEST_F(PipeTest, LinesAfterTheAnswerWaitForTheNextRead) {
    reply("result:first\nevent:timerTicked(\"0xa000\", 5)\nresult:second\n");
    EXPECT_EQ(getResult(), "first");
    EXPECT_TRUE(eventLines().isEmpty());
    EXPECT_EQ(getPipe(), "event:timerTicked(\"0xa000\", 5)");
    EXPECT_EQ(getResult(), "second");
}

TEST_F(PipeTest, StatusMustBeExactlyOk) {
    reply("event:windowResized(\"0x1\", 3)\nresult:ok\n");
    EXPECT_NO_THROW(getStatus());
    EXPECT_EQ(queuedEvents(), std::vector<std::string>{"GWindowEvent:WINDOW_RESIZED()"});
    // Each of these raises with the answer itself as the message, even when that is empty.
    for (std::string answer : {"ok ", "ok\r", "OK", "", "Can't open sound file x.wav"}) {
        SCOPED_TRACE(answer);
        reply("result:" + answer + "\n");
        try {
            getStatus();
            ADD_FAILURE() << "no error";
        } catch (const ErrorException& e) {
            EXPECT_EQ(e.getMessage(), answer);
        }
    }
}

TEST_F(PipeTest, BadEventLineRaisesWhenTakenAndCostsNothingElse) {
    reply(
        "event:mouseMoved(\"0x8b30\", 1000, 10)\nevent:timerTicked(\"0xa000\", 5)\nresult:done\n");
    EXPECT_EQ(getResult(), "done");
    GEvent event;
    EXPECT_THROW(takeEvent(event), ErrorException);
    EXPECT_EQ(queuedEvents(), std::vector<std::string>{"GTimerEvent:TIMER_TICKED()"});
}

TEST_F(PipeTest, TheLastWindowClosedEndsAWaitWithStatusZero) {
    for (const char* line :
         {"event:lastWindowClosed", "event: lastWindowClosed(\"0x8b30\", 1000)"}) {
        SCOPED_TRACE(line);
        EXPECT_EXIT(
            {
                reply(std::string(line) + "\n");
                getResult();
            },
            testing::ExitedWithCode(0), "^$");
    }
    // Only the name itself.
    reply("event:lastWindowClosedSoon\nresult:ok\n");
    EXPECT_EQ(getResult(), "ok");
    EXPECT_EQ(eventLines().dequeue(), "lastWindowClosedSoon");
}

TEST_F(PipeTest, TraceLogShowsEveryLineWhenOn) {
    const std::string traceFile = testing::TempDir() + "pipe-trace.log";
    std::ofstream(traceFile) << "left from an earlier run\n";
    auto traced = [&] {
        std::ifstream in(traceFile);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    };

    openTraceLog(traceFile, false);
    putPipe("GWindow.getScreenWidth()");
    reply("result:1440\n");
    getResult();
    EXPECT_EQ(traced(), "");

    openTraceLog(traceFile, true);
    putPipe("GWindow.getScreenWidth()");
    reply("event:mouseMoved(\"0x8b30\", 1000, 10, 20)\nresult:1440\n");
    getResult();
    putPipe("QOBConsole.print(\"a\nb\")");
    flushCommands();
    EXPECT_EQ(traced(),
              "-> GWindow.getScreenWidth()\n"
              "<- event:mouseMoved(\"0x8b30\", 1000, 10, 20)\n"
              "<- result:1440\n"
              "-> QOBConsole.print(\"a b\")\n");
    openTraceLog("/dev/null", false);
    std::remove(traceFile.c_str());
}

// The test's pipes with a back end of its own: a child that holds the write
// end of the replies and runs body.
class EndOfRunTest : public PipeFixture {
protected:
    template <typename Body>
    void startBackEnd(Body body) {
        backEnd = fork();
        ASSERT_GE(backEnd, 0);
        // The child drops its copies of the program's ends and leaves by _exit, which skips the
        // test runner's own clean-up.
        if (backEnd == 0) {
            close(commands[1]);
            close(replies[0]);
            _exit(body());
        }
        // With the parent's copy closed, the child holds the last write end, so its exit is the
        // end of the replies.
        closeEnd(replies[1]);
        connectPipe(replies[0], commands[1], backEnd);
    }

    // Whether the back end has ended and been reaped by endPipe.
    bool reaped() { return waitpid(backEnd, nullptr, WNOHANG) == -1 && errno == ECHILD; }

    // A back end that writes late replies and ends with status: the end of
    // the run waits for it, reaps it, and reports the report.
    void endsAfterTheBackEnd(int status, const std::string& report) {
        startBackEnd([&] {
            usleep(200000);
            const std::string late = "event:mouseMoved(\"0x8b30\", 1000, 10, 20)\nresult:late\n";
            return write(replies[1], late.data(), late.size()) < 0 ? 1 : status;
        });
        testing::internal::CaptureStderr();
        EXPECT_EQ(endPipe(), status != 0);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), report);
        EXPECT_TRUE(reaped());
        commands[1] = -1;
        char byte;
        EXPECT_EQ(read(commands[0], &byte, 1), 0) << "the command pipe is still open";
        EXPECT_TRUE(eventLines().isEmpty());
    }

    // A back end that says it is done and then fails, at once or later.
    void leftToItsEnd(bool lingers) {
        startBackEnd([&] {
            if (write(replies[1], "done\n", 5) != 5) return 1;
            close(replies[1]);
            if (lingers) sleep(60);
            return 3;
        });
        testing::internal::CaptureStderr();
        EXPECT_FALSE(endPipe());
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        commands[1] = -1;
    }

    void TearDown() override {
        // The test for a real child comes first, since -1 would make kill and waitpid address more
        // than one process.
        if (backEnd > 0 && !reaped()) {
            kill(backEnd, SIGKILL);
            waitpid(backEnd, nullptr, 0);
        }
        PipeFixture::TearDown();
    }

    pid_t backEnd = -1;
};

// The end of a run closes the command pipe and reads the replies to their
// end, which the back end reaches once it has carried out the last command.
TEST_F(EndOfRunTest, WaitsForTheEndOfTheReplies) { endsAfterTheBackEnd(0, ""); }

TEST_F(EndOfRunTest, ReportsABackEndThatFailedOnItsWayOut) {
    endsAfterTheBackEnd(
        3, "Error: Lost the display back end (java -jar qob.jar): it ended with exit status 3\n");
}

// Once it has said its work is done, its own end (a JVM's takes tens of
// milliseconds, and one with windows open stays) is neither waited for nor
// looked at; one that closes its output without saying so is (above).
TEST_F(EndOfRunTest, LeavesABackEndThatIsDoneToItsEnd) { leftToItsEnd(false); }

TEST_F(EndOfRunTest, LeavesABackEndThatIsDoneAndLingersToItsEnd) { leftToItsEnd(true); }

// One that never closes its output, however much it writes, has a bound,
// and a run cut short by it is a failed run.
TEST_F(EndOfRunTest, StopsWaitingAtTheBound) {
    startBackEnd([&] {
        const std::string tick = "event:timerTicked(\"0xa000\", 5)\n";
        for (int i = 0; i < 2000 && write(replies[1], tick.data(), tick.size()) > 0; i++) {
            usleep(5000);
        }
        return 0;
    });
    const auto start = std::chrono::steady_clock::now();
    testing::internal::CaptureStderr();
    EXPECT_TRUE(endPipe(std::chrono::milliseconds(300)));
    const auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Error: Lost the display back end (java -jar qob.jar): it did not finish the "
              "program's commands "
              "within 300 ms\n");
    commands[1] = -1;
    EXPECT_GE(waited, std::chrono::milliseconds(300));
    EXPECT_LT(waited, std::chrono::seconds(5));
    EXPECT_FALSE(reaped());
}

// Under load the pictures at the end take longer than the bound: a back end
// that says it is busy is waited for, and what it could not write fails the run.
TEST_F(EndOfRunTest, WaitsWhileTheBackEndIsBusyAndReportsWhatItCouldNotWrite) {
    startBackEnd([&] {
        for (int i = 0; i < 8; i++) {
            usleep(100000);
            if (write(replies[1], "busy\n", 5) != 5) return 1;
        }
        const std::string failure = "error:cannot write shots/p-1-w.png: No space left on device\n";
        return write(replies[1], failure.data(), failure.size()) < 0 ? 1 : 0;
    });
    const auto start = std::chrono::steady_clock::now();
    testing::internal::CaptureStderr();
    EXPECT_TRUE(endPipe(std::chrono::milliseconds(300)));
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Error: cannot write shots/p-1-w.png: No space left on device\n");
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(800));
    commands[1] = -1;
    EXPECT_TRUE(reaped());
}

// A back end that has gone ends the program with a word on standard error,
// never with a hang or a silent death by SIGPIPE. The ends are closed before
// the death test forks, or the test itself would keep them open.
class LostBackEndTest : public PipeFixture {
protected:
    static void sendNow(const std::string& command) {
        putPipe(command);
        flushCommands();
    }
};

TEST_F(LostBackEndTest, ClosedOutputEndsTheProgram) {
    closeEnd(replies[1]);
    EXPECT_EXIT(getResult(), testing::ExitedWithCode(1),
                "^Error: Lost the display back end .*: it closed its output\n$");
}

// The last piece has no line feed, so it must not pass for an answer.
TEST_F(LostBackEndTest, OutputClosedMidLineEndsTheProgram) {
    reply("event:timerTicked(\"0xa000\", 5)\nresult:unfinish");
    closeEnd(replies[1]);
    EXPECT_EXIT(getResult(), testing::ExitedWithCode(1), "it closed its output");
}

TEST_F(LostBackEndTest, ClosedInputEndsTheProgram) {
    closeEnd(commands[0]);
    EXPECT_EXIT(sendNow("QOBConsole.println()"), testing::ExitedWithCode(1),
                "^Error: Lost the display back end .*: it no longer reads commands");
}

TEST_F(LostBackEndTest, LineBeyondTheLimitEndsTheProgram) {
    // Far more than the pipe holds, written by a child that the end of the
    // death test's process leaves behind.
    pid_t writer = fork();
    ASSERT_GE(writer, 0);
    if (writer == 0) {
        const std::string chunk(1 << 16, 'z');
        if (write(replies[1], "result:", 7) != 7) _exit(0);
        // No line feed is sent, so only the limit can end the read. At 16 MiB the loop makes 257
        // rounds of 64 KiB, one more than the limit holds.
        for (size_t sent = 0; sent <= MAX_REPLY_LINE; sent += chunk.size()) {
            if (write(replies[1], chunk.data(), chunk.size()) < 0) _exit(0);
        }
        _exit(0);
    }
    closeEnd(replies[1]);
    EXPECT_EXIT(getResult(), testing::ExitedWithCode(1),
                "^Error: A line from the display back end is longer than 16 MiB");
    // The writer may be blocked on a full pipe that this process still holds open, so waiting
    // without the kill could hang.
    kill(writer, SIGKILL);
    waitpid(writer, nullptr, 0);
}

TEST_F(LostBackEndTest, LastWindowClosedLeftInThePipeEndsTheProgramQuietly) {
    reply("event:mouseMoved(\"0x8b30\", 1000, 10, 20)\nevent:lastWindowClosed\n");
    closeEnd(commands[0]);
    EXPECT_EXIT(sendNow("QOBConsole.println()"), testing::ExitedWithCode(0), "^$");
}

}  // namespace
