// Joins the back-end link to two pipes held by the test: the test plays the
// back end, writing its replies before the call that reads them and reading
// back the command lines the call wrote.
#ifndef TESTS_PIPE_FIXTURE_H
#define TESTS_PIPE_FIXTURE_H

#include <fcntl.h>
#include <unistd.h>

#include <string>

#include <gtest/gtest.h>

#include "support/internal/pipe.h"

class PipeFixture : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(pipe(commands), 0);
        ASSERT_EQ(pipe(replies), 0);
        fcntl(commands[0], F_SETFL, O_NONBLOCK);
        qob::detail::connectPipe(replies[0], commands[1], 0);
    }

    void TearDown() override {
        for (int fd : {commands[0], commands[1], replies[0], replies[1]}) {
            if (fd >= 0) close(fd);
        }
        while (!qob::detail::eventLines().isEmpty()) qob::detail::eventLines().dequeue();
    }

    // Replies must fit the pipe (64 KiB), since nobody reads them meanwhile.
    void reply(const std::string& text) {
        ASSERT_EQ(write(replies[1], text.data(), text.size()), static_cast<ssize_t>(text.size()));
    }

    // Everything sent to the back end since the last call, the batch included.
    std::string sent() {
        qob::detail::flushCommands();
        std::string text;
        char chunk[4096];
        ssize_t n;
        while ((n = read(commands[0], chunk, sizeof chunk)) > 0)
            text.append(chunk, static_cast<size_t>(n));
        return text;
    }

    // The back end lets go of one of its ends: commands[0] or replies[1].
    static void closeEnd(int& fd) {
        close(fd);
        fd = -1;
    }

    int commands[2] = {-1, -1};
    int replies[2] = {-1, -1};
};

#endif
