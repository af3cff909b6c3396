#include "support/internal/event-script.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "support/error.h"

namespace qob::detail {

namespace {

[[noreturn]] void unreadable(const std::string& name, const std::string& reason) {
    error("The event script " + name + " cannot be read: " + reason);
}

std::string kindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "it is a directory";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "it is a device, not a file";
    return "it is not a file";
}

std::string tooLarge() {
    return "it is larger than " + std::to_string(MAX_EVENT_SCRIPT_BYTES >> 20) + " MiB";
}

bool writeAll(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

std::string readEventScriptFrom(int fd, const std::string& name,
                                std::chrono::milliseconds silence) {
    struct stat status;
    if (fstat(fd, &status) != 0) unreadable(name, std::strerror(errno));
    const bool file = S_ISREG(status.st_mode);
    if (!file && !S_ISFIFO(status.st_mode)) unreadable(name, kindOf(status.st_mode));
    if (file && static_cast<unsigned long long>(status.st_size) > MAX_EVENT_SCRIPT_BYTES)
        unreadable(name, tooLarge());

    std::string text;
    char buffer[1 << 16];
    for (;;) {
        // A FIFO nobody opens for writing would hold the program before Main for good.
        if (!file) {
            pollfd ready = {fd, POLLIN, 0};
            const int n = poll(&ready, 1, static_cast<int>(silence.count()));
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) unreadable(name, std::strerror(errno));
            if (n == 0) {
                unreadable(name, "nothing came from it for " + std::to_string(silence.count()) +
                                     " ms (is anything writing to it?)");
            }
        }
        const ssize_t got = read(fd, buffer, sizeof buffer);
        if (got < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (got < 0) unreadable(name, std::strerror(errno));
        if (got == 0) return text;
        if (text.size() + static_cast<size_t>(got) > MAX_EVENT_SCRIPT_BYTES)
            unreadable(name, tooLarge());
        text.append(buffer, static_cast<size_t>(got));
    }
}

std::string readEventScript(const std::string& path, std::chrono::milliseconds silence) {
    // Non-blocking: opening a FIFO would otherwise wait for a writer, without bound.
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) unreadable(path, std::strerror(errno));
    try {
        std::string text = readEventScriptFrom(fd, path, silence);
        close(fd);
        return text;
    } catch (...) {
        close(fd);
        throw;
    }
}

int descriptorHolding(const std::string& text) {
    int fd = -1;
#ifdef __linux__
    fd = memfd_create("qob-events", MFD_CLOEXEC);
#endif
    if (fd < 0) {
        // Elsewhere a file that is gone from its folder at once, so nothing is left behind.
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/qob-events-XXXXXX";
        fd = mkstemp(&pattern[0]);
        if (fd < 0) return -1;
        unlink(pattern.c_str());
        fcntl(fd, F_SETFD, FD_CLOEXEC);
    }
    if (!writeAll(fd, text) || lseek(fd, 0, SEEK_SET) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

}  // namespace qob::detail
