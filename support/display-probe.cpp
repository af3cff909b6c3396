/*
 * Finds out, within a time limit, whether the X server named by a display string accepts a client.
 * displayAccepts splits the string into host and number, then tries the local sockets or the
 * host's TCP addresses. Each try picks a cookie from the authority file, connects, sends the X11
 * connection set-up and reads the whole reply. One deadline, fixed at the start, is passed down to
 * the lookup and socket waits, so several tries share the bound instead of each getting its own.
 * Failures along the way count as not accepted.
 */
#include "support/internal/display-probe.h"

#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace qob::detail {

namespace {

using Clock = std::chrono::steady_clock;

const char* const COOKIE_NAME = "MIT-MAGIC-COOKIE-1";
// An authority file holds a few records per display; anything larger is not one.
const off_t MAX_AUTHORITY_BYTES = 1 << 20;
// The server's first reply byte.
const unsigned char SETUP_ACCEPTED = 1;

// Rounds up, so that with 0.3 ms left poll still waits 1 ms instead of the time being taken as
// over. A deadline already past gives 0.
int millisecondsLeft(Clock::time_point deadline) {
    auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
}

// Waits for events on fd until the deadline; false when it passes first.
bool waitFor(int fd, short events, Clock::time_point deadline) {
    for (;;) {
        pollfd ready = {fd, events, 0};
        // Worked out again on each pass, so a wait interrupted by a signal resumes with only the
        // time that remains.
        const int left = millisecondsLeft(deadline);
        if (left == 0) return false;
        const int n = poll(&ready, 1, left);
        // Also true when poll reports an error or a hang-up; the caller's next socket call tells
        // which.
        if (n > 0) return true;
        if (n == 0 || errno != EINTR) return false;
    }
}

std::string authorityBytes() {
    std::string file;
    // An empty variable counts as unset. XAUTHORITY names the file itself, HOME only the folder it
    // is in.
    if (const char* set = std::getenv("XAUTHORITY"); set && *set) {
        file = set;
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        file = std::string(home) + "/.Xauthority";
    } else {
        return "";
    }
    // Non-blocking, and only a plain file: a FIFO there must not hold the start.
    const int fd = open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return "";
    std::string bytes;
    struct stat status;
    if (fstat(fd, &status) == 0 && S_ISREG(status.st_mode) &&
        status.st_size <= MAX_AUTHORITY_BYTES) {
        bytes.resize(static_cast<size_t>(status.st_size));
        size_t got = 0;
        // A read may return fewer bytes than asked for. If the file ends early, the resize after
        // the loop cuts off the unread tail.
        while (got < bytes.size()) {
            const ssize_t n = read(fd, &bytes[got], bytes.size() - got);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            got += static_cast<size_t>(n);
        }
        bytes.resize(got);
    }
    close(fd);
    return bytes;
}

void put16(std::string& out, size_t value, bool bigEndian) {
    const char high = static_cast<char>((value >> 8) & 0xFF), low = static_cast<char>(value & 0xFF);
    out += bigEndian ? high : low;
    out += bigEndian ? low : high;
}

// Pads the whole request, which lines up each field too, because the fixed part in front is 12
// bytes long.
void padTo4(std::string& out) {
    while (out.size() % 4 != 0) out += '\0';
}

// The client's half of the connection set-up, in our own byte order.
std::string setupRequest(const std::string& cookie) {
    const uint16_t one = 1;
    // The first byte in memory of a 16-bit 1 is 0 just on a big-endian machine. The letter sent
    // first, B or l, tells the server which order follows.
    const bool bigEndian = *reinterpret_cast<const unsigned char*>(&one) == 0;
    std::string request(1, bigEndian ? 'B' : 'l');
    request += '\0';
    put16(request, 11, bigEndian);
    put16(request, 0, bigEndian);
    // Without a cookie both lengths are 0 and the request is the 12-byte header alone. With one,
    // the 18-byte name is padded to 20.
    const std::string name = cookie.empty() ? "" : COOKIE_NAME;
    put16(request, name.size(), bigEndian);
    put16(request, cookie.size(), bigEndian);
    request += std::string(2, '\0');
    request += name;
    padTo4(request);
    request += cookie;
    padTo4(request);
    return request;
}

// Reads size bytes by the deadline; false at an end, an error or the deadline.
bool receive(int fd, unsigned char* into, size_t size, Clock::time_point deadline) {
    size_t got = 0;
    while (got < size) {
        if (!waitFor(fd, POLLIN, deadline)) return false;
        const ssize_t n = recv(fd, into + got, size - got, 0);
        // Readiness can be gone by the time recv runs, so EAGAIN goes back to waiting; the
        // deadline still ends the loop.
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (n <= 0) return false;
        got += static_cast<size_t>(n);
    }
    return true;
}

// The server's whole answer to the set-up: an acceptance of version 11, then
// as many 4-byte units as its header says. A listener that sends only the
// first bytes, and then nothing, would hold the toolkit's start just as a
// silent one does.
bool wholeAcceptance(int fd, Clock::time_point deadline) {
    unsigned char header[8];
    if (!receive(fd, header, sizeof header, deadline) || header[0] != SETUP_ACCEPTED) return false;
    // Asked in our own byte order, the server answers in it.
    auto read16 = [&header](size_t at) {
        uint16_t value;
        std::memcpy(&value, header + at, sizeof value);
        return static_cast<size_t>(value);
    };
    // The two bytes at offset 2 are the protocol's major version.
    if (read16(2) != 11) return false;
    // Offset 6 holds the length of the rest in 4-byte units, so at most 65535 * 4 bytes are
    // allocated. A length of 0 passes without a read.
    std::vector<unsigned char> rest(read16(6) * 4);
    return receive(fd, rest.data(), rest.size(), deadline);
}

// Connects, sends the set-up and reads the server's verdict, all by the deadline.
bool setupAccepted(int family, const sockaddr* address, socklen_t length, const std::string& cookie,
                   Clock::time_point deadline) {
    // Non-blocking, so that connect cannot outlast the deadline.
    const int fd = socket(family, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) return false;
    bool accepted = false;
    int failure = 0;
    socklen_t size = sizeof failure;
    // A connect still under way reports EINPROGRESS. The socket turns writable on failure as well
    // as on success, so SO_ERROR has to be read for the outcome.
    if (connect(fd, address, length) == 0 ||
        (errno == EINPROGRESS && waitFor(fd, POLLOUT, deadline) &&
         getsockopt(fd, SOL_SOCKET, SO_ERROR, &failure, &size) == 0 && failure == 0)) {
        // MSG_NOSIGNAL turns a write to a closed connection into an error return, where SIGPIPE
        // would end the program.
        const std::string request = setupRequest(cookie);
        // Far smaller than any socket buffer: one write takes it whole.
        if (send(fd, request.data(), request.size(), MSG_NOSIGNAL) ==
                static_cast<ssize_t>(request.size()) &&
            waitFor(fd, POLLIN, deadline)) {
            accepted = wholeAcceptance(fd, deadline);
        }
    }
    close(fd);
    return accepted;
}

std::string hostName() {
    // Zeroed and filled to one byte less than its size, so the name stays terminated even when it
    // is cut short.
    char name[256] = {};
    return gethostname(name, sizeof name - 1) == 0 ? name : "";
}

bool localAccepts(const std::string& number, Clock::time_point deadline) {
    const std::string cookie = authorityCookie(authorityBytes(), FAMILY_LOCAL, hostName(), number);
    const std::string path = "/tmp/.X11-unix/X" + number;
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    // Fits in sun_path because displayAccepts lets through at most four digits.
    std::memcpy(address.sun_path, path.data(), path.size());
    if (setupAccepted(AF_UNIX, reinterpret_cast<sockaddr*>(&address), sizeof address, cookie,
                      deadline)) {
        return true;
    }
#ifdef __linux__
    // The same server's abstract socket, seen where /tmp is not the server's.
    sockaddr_un abstract = {};
    abstract.sun_family = AF_UNIX;
    // An abstract name starts with a zero byte, hence the + 1. Its length is part of the name, so
    // the exact length is passed below rather than the size of the structure.
    std::memcpy(abstract.sun_path + 1, path.data(), path.size());
    const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + path.size());
    return setupAccepted(AF_UNIX, reinterpret_cast<sockaddr*>(&abstract), length, cookie, deadline);
#else
    return false;
#endif
}

// A lookup that may outlive the probe: it is left to finish on its own thread.
struct Lookup {
    // Guards done and found, which the lookup thread writes and remoteAccepts reads.
    std::mutex lock;
    std::condition_variable finished;
    bool done = false;
    addrinfo* found = nullptr;
    ~Lookup() {
        if (found) freeaddrinfo(found);
    }
};

// getaddrinfo takes no time limit, so it runs on a detached thread. That thread holds copies of
// host and port and a share of the Lookup, so whichever side finishes last frees the result. Null
// when no thread can be started.
std::shared_ptr<Lookup> lookUp(const std::string& host, const std::string& port) {
    auto lookup = std::make_shared<Lookup>();
    try {
        std::thread([lookup, host, port] {
            addrinfo hints = {};
            hints.ai_socktype = SOCK_STREAM;
            addrinfo* found = nullptr;
            if (getaddrinfo(host.c_str(), port.c_str(), &hints, &found) != 0) found = nullptr;
            std::lock_guard<std::mutex> hold(lookup->lock);
            lookup->found = found;
            lookup->done = true;
            lookup->finished.notify_all();
        }).detach();
    } catch (const std::system_error&) {
        return nullptr;
    }
    return lookup;
}

// The raw address in network order, 4 bytes for IPv4 and 16 for IPv6, to compare with an authority
// entry. Any family but AF_INET is read as IPv6, so callers must filter first.
std::string addressBytes(const addrinfo* a) {
    if (a->ai_family == AF_INET) {
        const auto* in = reinterpret_cast<const sockaddr_in*>(a->ai_addr);
        return std::string(reinterpret_cast<const char*>(&in->sin_addr), sizeof in->sin_addr);
    }
    const auto* in6 = reinterpret_cast<const sockaddr_in6*>(a->ai_addr);
    return std::string(reinterpret_cast<const char*>(&in6->sin6_addr), sizeof in6->sin6_addr);
}

bool loopback(const addrinfo* a) {
    // IPv4 loopback is all of 127.x.x.x, so only the top byte is compared.
    if (a->ai_family == AF_INET) {
        return (ntohl(reinterpret_cast<const sockaddr_in*>(a->ai_addr)->sin_addr.s_addr) >> 24) ==
               127;
    }
    return IN6_IS_ADDR_LOOPBACK(&reinterpret_cast<const sockaddr_in6*>(a->ai_addr)->sin6_addr);
}

bool remoteAccepts(const std::string& host, const std::string& number, Clock::time_point deadline) {
    // Display n listens on TCP port 6000 + n: number "10" gives 6010. stoi cannot throw here, as
    // displayAccepts passes one to four digits.
    const std::shared_ptr<Lookup> lookup = lookUp(host, std::to_string(6000 + std::stoi(number)));
    if (!lookup) return false;
    std::unique_lock<std::mutex> hold(lookup->lock);
    // The predicate covers a lookup that finished before this wait began. On a timeout the thread
    // keeps its own share of the Lookup.
    if (!lookup->finished.wait_until(hold, deadline, [&] { return lookup->done; })) return false;
    const std::string authority = authorityBytes();
    for (const addrinfo* a = lookup->found; a; a = a->ai_next) {
        if (a->ai_family != AF_INET && a->ai_family != AF_INET6) continue;
        const unsigned family = a->ai_family == AF_INET ? FAMILY_INTERNET : FAMILY_INTERNET6;
        std::string cookie = authorityCookie(authority, family, addressBytes(a), number);
        // A server on this machine is known by our host name.
        if (cookie.empty() && loopback(a))
            cookie = authorityCookie(authority, FAMILY_LOCAL, hostName(), number);
        if (setupAccepted(a->ai_family, a->ai_addr, a->ai_addrlen, cookie, deadline)) return true;
    }
    return false;
}

}  // namespace

// Walks the authority file's records, each a 16-bit family followed by four counted strings:
// address, display number, protocol name and data. Returns the data of the first match, or an
// empty string when the records run out or one is cut short.
std::string authorityCookie(const std::string& authority, unsigned family,
                            const std::string& address, const std::string& number) {
    size_t at = 0;
    auto read16 = [&](unsigned& value) {
        // at never passes the end of authority, so this unsigned subtraction cannot wrap;
        // readCounted keeps that true by checking the length before it advances.
        if (authority.size() - at < 2) return false;
        value = (static_cast<unsigned char>(authority[at]) << 8) |
                static_cast<unsigned char>(authority[at + 1]);
        at += 2;
        return true;
    };
    auto readCounted = [&](std::string& text) {
        unsigned length;
        if (!read16(length) || authority.size() - at < length) return false;
        text = authority.substr(at, length);
        at += length;
        return true;
    };
    for (;;) {
        unsigned entryFamily;
        std::string entryAddress, entryNumber, name, data;
        if (!read16(entryFamily) || !readCounted(entryAddress) || !readCounted(entryNumber) ||
            !readCounted(name) || !readCounted(data)) {
            return "";
        }
        const bool forHost =
            entryFamily == FAMILY_WILD || (entryFamily == family && entryAddress == address);
        // An entry without a number serves every display of its host.
        if (forHost && (entryNumber.empty() || entryNumber == number) && name == COOKIE_NAME)
            return data;
    }
}

bool displayAccepts(const std::string& display, std::chrono::milliseconds bound) {
    const Clock::time_point deadline = Clock::now() + bound;
    const size_t colon = display.rfind(':');
    if (colon == std::string::npos) return false;
    const std::string host = display.substr(0, colon);
    // For "localhost:10.0" the colon is at 9 and the dot at 12, so 12 - 9 - 1 = 2 characters,
    // "10". Without a dot the count becomes huge and substr takes the rest.
    const std::string number = display.substr(colon + 1, display.find('.', colon) - colon - 1);
    // Digits only, and at most four: the socket path and the port arithmetic further down rely on
    // it.
    if (number.empty() || number.find_first_not_of("0123456789") != std::string::npos ||
        number.size() > 4) {
        return false;
    }
    if (host.empty() || host == "unix") return localAccepts(number, deadline);
    return remoteAccepts(host, number, deadline);
}

}  // namespace qob::detail
