// The display probe: a real X connection set-up, answered within its bound.
#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <net/if.h>
#include <netinet/in.h>
#include <poll.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>

#include "support/internal/display-probe.h"
#include "tests/fake-x-server.h"

using namespace qob::detail;
using Clock = std::chrono::steady_clock;

namespace {

// The limit given to each probe. Elapsed time is measured against LATE instead, so a probe that
// ends a little after its bound still passes.
const std::chrono::milliseconds BOUND{400};
// Generous: a loaded machine is slow to wake a thread, but a probe that
// ignored its bound would take the peer's whole silence.
const std::chrono::milliseconds LATE{3000};

// Builds one entry of an X authority file: the family in two bytes, then four fields that each
// carry their length in two bytes, high byte first. A field of 300 bytes would start with 1 and
// 44. Lengths come from size(), so zero bytes inside a field count.
std::string record(unsigned family, const std::string& address, const std::string& number,
                   const std::string& name, const std::string& data) {
    auto counted = [](const std::string& s) {
        return std::string{static_cast<char>(s.size() >> 8), static_cast<char>(s.size() & 0xFF)} +
               s;
    };
    return std::string{static_cast<char>(family >> 8), static_cast<char>(family & 0xFF)} +
           counted(address) + counted(number) + counted(name) + counted(data);
}

// The last check cuts three bytes off the very record it asks for: the length of its data still
// says 4 but a single byte is left, and nothing of it may be returned.
TEST(AuthorityCookie, TheRecordForTheDisplayIsTaken) {
    const std::string cookie = "MIT-MAGIC-COOKIE-1";
    // The explicit length is needed because the address contains zero bytes; as a plain C string
    // it would end after the first byte.
    const std::string loopback("\x7f\0\0\1", 4);
    // For display 0 of "lab" the search has to pass over another host, another number and another
    // kind of authorisation before it takes "zero".
    const std::string file = record(FAMILY_LOCAL, "otherhost", "0", cookie, "other") +
                             record(FAMILY_LOCAL, "lab", "1", cookie, "one") +
                             record(FAMILY_LOCAL, "lab", "0", "XDM-AUTHORIZATION-1", "xdm") +
                             record(FAMILY_LOCAL, "lab", "0", cookie, "zero") +
                             record(FAMILY_INTERNET, loopback, "", cookie, "any-number") +
                             record(FAMILY_WILD, "", "7", cookie, "wild");
    struct Case {
        unsigned family;
        std::string address, number, cookie;
    } cases[] = {
        {FAMILY_LOCAL, "lab", "0", "zero"},
        {FAMILY_LOCAL, "lab", "1", "one"},
        {FAMILY_LOCAL, "lab", "2", ""},
        {FAMILY_INTERNET, loopback, "5", "any-number"},
        {FAMILY_INTERNET6, loopback, "7", "wild"},
    };
    // An empty number in a record fits any display, so loopback with 5 gets "any-number". The wild
    // family fits any address, so number 7 gets "wild" even when asked for as IPv6. Nothing fits
    // display 2 of "lab", which gives an empty string.
    for (const Case& c : cases) {
        EXPECT_EQ(authorityCookie(file, c.family, c.address, c.number), c.cookie)
            << c.address << ":" << c.number;
    }
    // A file cut short ends the search instead of reading past it.
    EXPECT_EQ(authorityCookie(file.substr(0, file.size() - 3), FAMILY_WILD, "", "7"), "");
}

// The four failing servers stop at different stages of the set-up, so a probe that took an open
// connection, or the first bytes of an answer, for success would be caught.
TEST(DisplayProbe, OnlyADisplayThatAcceptsTheSetUpIsADisplayAndTheProbeKeepsToItsBound) {
    struct Case {
        FakeServer::Mode mode;
        bool display;
        const char* what;
    } cases[] = {
        {FakeServer::NEVER_ACCEPTS, false, "a listener that never takes the connection"},
        {FakeServer::NEVER_ANSWERS, false, "a frozen server"},
        {FakeServer::REFUSES, false, "a server that refuses us (no X authority)"},
        {FakeServer::ANSWERS_HALF, false, "a server that freezes in the middle of its answer"},
        {FakeServer::ACCEPTS, true, "a server that accepts"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FakeServer server(c.mode);
        ASSERT_FALSE(server.number.empty()) << "no free port";
        const auto started = Clock::now();
        EXPECT_EQ(displayAccepts(server.display(), BOUND), c.display);
        EXPECT_LT(Clock::now() - started, LATE);
    }
}

TEST(DisplayProbe, TheCookieForTheDisplayIsSent) {
    FakeServer server(FakeServer::ACCEPTS);
    ASSERT_FALSE(server.number.empty()) << "no free port";
    std::string name = testing::TempDir() + "authority-XXXXXX";
    // mkstemp writes the name it chose over the X's, so it needs writable characters, and pattern
    // is the real file name afterwards.
    char* pattern = &name[0];
    const int fd = mkstemp(pattern);
    ASSERT_GE(fd, 0);
    close(fd);
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the probe reads it.
    std::ofstream(pattern) << record(FAMILY_INTERNET, std::string("\x7f\0\0\1", 4), server.number,
                                     "MIT-MAGIC-COOKIE-1", "sixteen-byte-key");
    const char* before = std::getenv("XAUTHORITY");
    // Copied into a string, because the pointer from getenv need not stay valid once setenv has
    // changed the variable.
    const std::string saved = before ? before : "";
    setenv("XAUTHORITY", pattern, 1);
    // An EXPECT and not an ASSERT, so that the variable is restored and the file removed even when
    // the probe fails.
    EXPECT_TRUE(displayAccepts(server.display(), BOUND));
    if (before)
        setenv("XAUTHORITY", saved.c_str(), 1);
    else
        unsetenv("XAUTHORITY");
    std::remove(pattern);
    const std::string request = server.request();
    // The fixed part of an X set-up request is 12 bytes, and its first byte gives the byte order:
    // 'l' for low byte first, 'B' for high. The check has to stop the test, since the next line
    // indexes into the request.
    ASSERT_GE(request.size(), 12u);
    EXPECT_TRUE(request[0] == 'l' || request[0] == 'B');
    EXPECT_NE(request.find("MIT-MAGIC-COOKIE-1"), std::string::npos);
    EXPECT_NE(request.find("sixteen-byte-key"), std::string::npos);
}

TEST(DisplayProbe, NoDisplayNamedIsNoDisplay) {
    // The first five lack a usable host, colon or number in some way; ":99999" is well formed but
    // names a display that is not expected to run.
    for (const char* display : {"", "nocolon", ":", ":x", "127.0.0.1:", ":99999"}) {
        EXPECT_FALSE(displayAccepts(display, BOUND)) << display;
    }
}

// In a world of its own (mount and network namespaces, root only), a name
// server that takes every question and answers none.
TEST(DisplayProbe, AHostNameThatCannotBeLookedUpInTimeIsNoDisplay) {
    if (geteuid() != 0) GTEST_SKIP() << "needs root for a name server of its own";
    std::string name = testing::TempDir() + "resolv-XXXXXX";
    char* pattern = &name[0];
    const int resolv = mkstemp(pattern);
    ASSERT_GE(resolv, 0);
    // Left to itself the resolver would wait 30 seconds for its one attempt, ten times LATE, so a
    // probe that sat through the lookup could not pass.
    const std::string conf = "nameserver 127.0.0.1\noptions timeout:30 attempts:1\n";
    ASSERT_EQ(write(resolv, conf.data(), conf.size()), static_cast<ssize_t>(conf.size()));
    close(resolv);
    // Namespaces change the process that asks for them, so a child does it and the test program
    // keeps its own network and files. The exit code is the child's report: 0 for no display in
    // time, 1 for a display, 2 for too late, 77 for a set-up that was not possible.
    pid_t child = fork();
    if (child == 0) {
        // The order matters: the child gets its own mount namespace, then makes its mounts
        // private, and only then covers /etc/resolv.conf. Without the second step the new mount
        // could spread to the rest of the machine.
        if (unshare(CLONE_NEWNS | CLONE_NEWNET) != 0 ||
            mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            mount(pattern, "/etc/resolv.conf", nullptr, MS_BIND, nullptr) != 0) {
            _exit(77);
        }
        int s = socket(AF_INET, SOCK_DGRAM, 0);
        ifreq up = {};
        std::strcpy(up.ifr_name, "lo");
        up.ifr_flags = IFF_UP | IFF_LOOPBACK | IFF_RUNNING;
        sockaddr_in dns = {};
        dns.sin_family = AF_INET;
        dns.sin_port = htons(53);
        dns.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // A new network namespace starts with its loopback down, so it is brought up before the
        // address is bound. The socket is bound but never read: with no socket on port 53 the
        // question would be refused at once, and the probe would not have to wait.
        if (ioctl(s, SIOCSIFFLAGS, &up) != 0 ||
            bind(s, reinterpret_cast<sockaddr*>(&dns), sizeof dns) != 0)
            _exit(77);
        const auto started = Clock::now();
        const bool display = displayAccepts("x11.lab.example:0", BOUND);
        // _exit skips the exit handlers and buffered output that the child inherited from the test
        // program.
        _exit(display ? 1 : Clock::now() - started < LATE ? 0 : 2);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Removed only once the child has ended, because the child mounts this file by its name.
    std::remove(pattern);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 77) GTEST_SKIP() << "no namespaces here";
    EXPECT_EQ(WEXITSTATUS(status), 0)
        << (WEXITSTATUS(status) == 1 ? "taken for a display" : "the lookup held it");
}

}  // namespace
