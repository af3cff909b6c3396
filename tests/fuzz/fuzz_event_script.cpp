// The event-script reader on arbitrary bytes, from a file and from a pipe
// fed in pieces: the text comes back byte for byte, whatever it holds. The
// first byte chooses the source and the size of the pieces.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <thread>

#include "support/error.h"
#include "support/internal/event-script.h"

using namespace qob::detail;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    const bool fromPipe = data[0] & 1;
    const std::size_t piece = 1 + (data[0] >> 1);
    std::string read;
    if (fromPipe) {
        int ends[2];
        if (pipe(ends) != 0) return 0;
        std::thread writer([&] {
            for (std::size_t at = 0; at < text.size(); at += piece) {
                const std::string part = text.substr(at, piece);
                if (write(ends[1], part.data(), part.size()) != static_cast<ssize_t>(part.size()))
                    std::abort();
            }
            close(ends[1]);
        });
        read = readEventScriptFrom(ends[0], "fuzz");
        writer.join();
        close(ends[0]);
    } else {
        const int fd = descriptorHolding(text);
        if (fd < 0) return 0;
        read = readEventScriptFrom(fd, "fuzz");
        close(fd);
    }
    if (read != text) std::abort();
    return 0;
}
