// Reading an event script once, before Main, whatever its path names.
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

#include "error-message.h"
#include "support/error.h"
#include "support/internal/event-script.h"

using namespace qob::detail;
using testing::HasSubstr;

namespace {

// Given to the reader as the longest silence it accepts; the same 300 ms appear in the expected
// message for the fifo.
const std::chrono::milliseconds SHORT_SILENCE{300};

// Gives each test a new folder, whose name mkdtemp makes by replacing the X's, and deletes it
// afterwards with whatever the test left in it.
class EventScriptReading : public testing::Test {
protected:
    void SetUp() override {
        std::string pattern = testing::TempDir() + "event-script-XXXXXX";
        ASSERT_NE(mkdtemp(&pattern[0]), nullptr);
        dir = pattern;
    }
    void TearDown() override { EXPECT_EQ(std::system(("rm -rf '" + dir + "'").c_str()), 0); }

    std::string dir;
};

TEST_F(EventScriptReading, AFileIsReadWholeAndAsItIs) {
    // The text mixes line ends and has a character of several bytes, so a reader that tidied line
    // ends or blanks would change it. The literal is split because the "A" of "Ada" would
    // otherwise count as part of the last hexadecimal escape.
    const std::string text =
        "click 1 2\r\nconsole \xE2\x80\x83"
        "Ada\rkey a";
    std::ofstream(dir + "/s.events") << text;
    EXPECT_EQ(readEventScript(dir + "/s.events"), text);
}

TEST_F(EventScriptReading, WhatCannotBeAScriptIsRefusedByNameAndReason) {
    // Nobody opens this fifo for writing, and a plain blocking open would wait for a writer
    // without end.
    mkfifo((dir + "/silent").c_str(), 0600);
    {
        std::ofstream big(dir + "/big.events");
        // One byte over the bound, so the refusal is checked at its very edge.
        big << std::string(MAX_EVENT_SCRIPT_BYTES + 1, '#');
    }
    struct Case {
        std::string path;
        std::string reason;
    } cases[] = {
        {"/dev/zero", "it is a device, not a file"},
        {dir, "it is a directory"},
        {dir + "/missing", "No such file or directory"},
        {dir + "/big.events", "it is larger than 16 MiB"},
        {dir + "/silent", "nothing came from it for 300 ms"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const auto started = std::chrono::steady_clock::now();
        EXPECT_THAT(messageOf([&] { readEventScript(c.path, SHORT_SILENCE); }),
                    HasSubstr("The event script " + c.path + " cannot be read: " + c.reason));
        // Far above the 300 ms of silence: this catches a read that hangs, not one that is merely
        // slow.
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10));
    }
}

TEST_F(EventScriptReading, AFifoOrAPipeIsReadToItsEndOnce) {
    const std::string fifo = dir + "/fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // A writer that comes late and writes in pieces, as a generating script would.
    std::thread writer([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        // Opening a fifo for writing waits until a reader has opened the other end, so no piece is
        // written before readEventScript is there.
        int fd = open(fifo.c_str(), O_WRONLY);
        for (const char* piece : {"console Ada\n", "click 1 2\n"}) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            EXPECT_GT(write(fd, piece, std::char_traits<char>::length(piece)), 0);
        }
        close(fd);
    });
    EXPECT_EQ(readEventScript(fifo), "console Ada\nclick 1 2\n");
    writer.join();

    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    ASSERT_EQ(write(ends[1], "wait 5\n", 7), 7);
    // The reader sees the end of the pipe only when no write end is open; without this close it
    // would wait for more.
    close(ends[1]);
    // The text comes from the descriptor, which remains the caller's to close.
    EXPECT_EQ(readEventScriptFrom(ends[0], "/dev/fd/63"), "wait 5\n");
    close(ends[0]);
}

TEST_F(EventScriptReading, AnEndlessPipeStopsAtTheBound) {
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    pid_t yes = fork();
    if (yes == 0) {
        close(ends[0]);
        const std::string line(4096, 'y');
        while (write(ends[1], line.data(), line.size()) > 0) {
        }
        _exit(0);
    }
    // The parent gives up its copy of the write end, and the child has closed its copy of the read
    // end. When the parent then closes the last read end, the child's next write fails or ends it
    // by signal, so waitpid returns.
    close(ends[1]);
    EXPECT_THAT(messageOf([&] { readEventScriptFrom(ends[0], "endless"); }),
                HasSubstr("larger than 16 MiB"));
    close(ends[0]);
    waitpid(yes, nullptr, 0);
}

TEST(EventScriptHandOver, ADescriptorHoldsTheTextFromItsStart) {
    // At 100012 bytes the text is more than the 64 KiB that a Linux pipe holds by default, so it
    // could not simply be written into one before anybody reads.
    const std::string text = "console Ada\n" + std::string(100000, '#');
    const int fd = descriptorHolding(text);
    ASSERT_GE(fd, 0);
    // With this flag the descriptor closes when another program is executed, so handing it on
    // takes a deliberate step.
    EXPECT_TRUE(fcntl(fd, F_GETFD) & FD_CLOEXEC);
    // Read again by path, as the back end does, the text is there from its start.
    EXPECT_EQ(readEventScript("/dev/fd/" + std::to_string(fd)), text);
    close(fd);
}

}  // namespace
