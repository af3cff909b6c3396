// A fake X server for tests of the display probe: it answers a client's
// connection set-up in one of the ways servers do, or does not.
#ifndef TESTS_FAKE_X_SERVER_H
#define TESTS_FAKE_X_SERVER_H

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>

// An X server on 127.0.0.1 that answers the set-up in one of the ways
// servers do, or does not; it keeps the request it was sent last.
class FakeServer {
public:
    enum Mode { NEVER_ACCEPTS, NEVER_ANSWERS, REFUSES, ACCEPTS, ANSWERS_HALF };

    explicit FakeServer(Mode mode) : mode(mode) {
        for (int n = 4300; n < 4400 && listener < 0; n++) {
            int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
            sockaddr_in address = {};
            address.sin_family = AF_INET;
            address.sin_port = htons(static_cast<uint16_t>(6000 + n));
            address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
                listen(fd, 4) == 0) {
                listener = fd;
                number = std::to_string(n);
            } else {
                close(fd);
            }
        }
        if (mode != NEVER_ACCEPTS) server = std::thread([this] { serve(); });
    }
    ~FakeServer() {
        stop = true;
        if (server.joinable()) server.join();
        if (listener >= 0) close(listener);
    }

    std::string display() const { return "127.0.0.1:" + number; }
    std::string request() {
        std::lock_guard<std::mutex> hold(lock);
        return lastRequest;
    }

    std::string number;

private:
    void serve() {
        while (!stop) {
            pollfd ready = {listener, POLLIN, 0};
            if (poll(&ready, 1, 50) <= 0) continue;
            int client = accept(listener, nullptr, nullptr);
            if (client < 0) continue;
            char buffer[512];
            pollfd in = {client, POLLIN, 0};
            ssize_t got = poll(&in, 1, 2000) == 1 ? read(client, buffer, sizeof buffer) : 0;
            {
                std::lock_guard<std::mutex> hold(lock);
                lastRequest.assign(buffer, got > 0 ? static_cast<size_t>(got) : 0);
            }
            if (mode == REFUSES || mode == ACCEPTS) {
                const char reply[8] = {mode == ACCEPTS ? '\1' : '\0', 0, 11, 0, 0, 0, 0, 0};
                EXPECT_EQ(write(client, reply, sizeof reply), 8);
            }
            // An acceptance whose promised 400 bytes never come.
            if (mode == ANSWERS_HALF) {
                const char reply[8] = {'\1', 0, 11, 0, 0, 0, 100, 0};
                EXPECT_EQ(write(client, reply, sizeof reply), 8);
            }
            // A frozen server holds the connection without a word.
            while ((mode == NEVER_ANSWERS || mode == ANSWERS_HALF) && !stop)
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            close(client);
        }
    }

    Mode mode;
    int listener = -1;
    std::atomic<bool> stop{false};
    std::thread server;
    std::mutex lock;
    std::string lastRequest;
};

#endif
