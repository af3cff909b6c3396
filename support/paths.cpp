#include "support/paths.h"

#include <pwd.h>
#include <unistd.h>

#include <array>
#include <bitset>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "support/error.h"

namespace {

bool isSeparator(char c) { return c == '/' || c == '\\'; }

// Position of the "." that starts the extension, or npos.
std::size_t findExtension(const std::string& filename) {
    std::size_t dot = std::string::npos;
    for (std::size_t i = 0; i < filename.size(); i++) {
        if (filename[i] == '.') {
            dot = i;
        } else if (isSeparator(filename[i])) {
            dot = std::string::npos;
        }
    }
    return dot;
}

std::size_t findLastSeparator(const std::string& pathname) { return pathname.find_last_of("/\\"); }

// Home directory for an empty user part: $HOME, else the user database.
// Null when neither knows one.
const char* currentHome() {
    if (const char* home = std::getenv("HOME")) return home;
    const passwd* entry = getpwuid(getuid());
    return entry ? entry->pw_dir : nullptr;
}

// The bytes that one pattern element other than "*" accepts.
using ByteSet = std::bitset<256>;
using Part = std::vector<ByteSet>;

// A pattern cut at its stars: parts.front() comes before the first star and
// parts.back() after the last one, so one part means no star at all.
struct CompiledPattern {
    std::vector<Part> parts{Part()};
    // The last element was a set without its "]"; it is not in parts.
    bool unclosedSet = false;
};

// Reads the set starting at pattern[p] == '['. Leaves p past its "]", or
// answers false when the pattern ends first.
bool readSet(const std::string& pattern, std::size_t& p, ByteSet& set) {
    const std::size_t end = pattern.size();
    p++;
    const bool invert = p < end && pattern[p] == '^';
    if (invert) p++;
    while (p < end && pattern[p] != ']') {
        unsigned low = static_cast<unsigned char>(pattern[p]);
        unsigned high = low;
        if (p + 2 < end && pattern[p + 1] == '-') {
            high = static_cast<unsigned char>(pattern[p + 2]);
            p += 3;
        } else {
            p++;
        }
        for (unsigned c = low; c <= high; c++) set.set(c);
    }
    if (p == end) return false;
    p++;
    if (invert) set.flip();
    return true;
}

CompiledPattern compile(const std::string& pattern) {
    CompiledPattern compiled;
    std::size_t p = 0;
    while (p < pattern.size()) {
        const char element = pattern[p];
        if (element == '*') {
            // A run of stars matches what one star does.
            if (compiled.parts.size() == 1 || !compiled.parts.back().empty()) {
                compiled.parts.emplace_back();
            }
            p++;
            continue;
        }
        ByteSet accepted;
        if (element == '[') {
            if (!readSet(pattern, p, accepted)) {
                compiled.unclosedSet = true;
                break;
            }
        } else {
            if (element == '?') {
                accepted.set();
            } else {
                accepted.set(static_cast<unsigned char>(element));
            }
            p++;
        }
        compiled.parts.back().push_back(accepted);
    }
    return compiled;
}

bool matchesAt(const std::string& name, std::size_t at, const Part& part) {
    for (std::size_t i = 0; i < part.size(); i++) {
        if (!part[i][static_cast<unsigned char>(name[at + i])]) return false;
    }
    return true;
}

// The distinct bytes of a name, numbered in order of first appearance; the
// automaton below keeps one mask per byte that can occur.
struct NameBytes {
    explicit NameBytes(const std::string& name) {
        row.fill(-1);
        for (char c : name) {
            const unsigned char b = static_cast<unsigned char>(c);
            if (row[b] < 0) {
                row[b] = static_cast<int>(bytes.size());
                bytes.push_back(b);
            }
        }
    }
    std::array<int, 256> row;
    std::vector<unsigned char> bytes;
};

// Start of the leftmost match of part within name[from, to), or npos. Runs
// the part as a bit-parallel automaton (bit j: its first j + 1 elements match
// the bytes just read), so each byte is read once whatever the part holds.
std::size_t findLeftmost(const std::string& name, const NameBytes& nameBytes, std::size_t from,
                         std::size_t to, const Part& part) {
    const std::size_t length = part.size();
    if (length == 0) return from;
    const std::size_t words = (length + 63) / 64;
    std::vector<std::uint64_t> masks(nameBytes.bytes.size() * words, 0);
    for (std::size_t r = 0; r < nameBytes.bytes.size(); r++) {
        for (std::size_t j = 0; j < length; j++) {
            if (part[j][nameBytes.bytes[r]]) {
                masks[r * words + j / 64] |= std::uint64_t(1) << (j % 64);
            }
        }
    }
    const std::uint64_t lastBit = std::uint64_t(1) << ((length - 1) % 64);
    std::vector<std::uint64_t> state(words, 0);
    for (std::size_t i = from; i < to; i++) {
        const std::size_t row = nameBytes.row[static_cast<unsigned char>(name[i])];
        const std::uint64_t* mask = &masks[row * words];
        std::uint64_t carry = 1;  // a match may start at every byte
        for (std::size_t w = 0; w < words; w++) {
            const std::uint64_t out = state[w] >> 63;
            state[w] = ((state[w] << 1) | carry) & mask[w];
            carry = out;
        }
        if (state[words - 1] & lastBit) return i + 1 - length;
    }
    return std::string::npos;
}

// Whether the parts match name[0, length). The first part is pinned to the
// start and the last to the end; each part between them is taken at its
// leftmost place after the one before, which leaves the most room for the
// rest, so no choice ever needs undoing.
bool matchParts(const std::string& name, std::size_t length, const std::vector<Part>& parts) {
    const Part& first = parts.front();
    if (parts.size() == 1) return length == first.size() && matchesAt(name, 0, first);
    const Part& last = parts.back();
    if (first.size() + last.size() > length || !matchesAt(name, 0, first) ||
        !matchesAt(name, length - last.size(), last)) {
        return false;
    }
    const NameBytes nameBytes(name);
    std::size_t from = first.size();
    const std::size_t to = length - last.size();
    for (std::size_t i = 1; i + 1 < parts.size(); i++) {
        const std::size_t at = findLeftmost(name, nameBytes, from, to, parts[i]);
        if (at == std::string::npos) return false;
        from = at + parts[i].size();
    }
    return true;
}

}  // namespace

std::string getRoot(std::string filename) {
    std::size_t dot = findExtension(filename);
    return dot == std::string::npos ? filename : filename.substr(0, dot);
}

std::string getExtension(std::string filename) {
    std::size_t dot = findExtension(filename);
    return dot == std::string::npos ? "" : filename.substr(dot);
}

std::string getHead(std::string pathname) {
    std::size_t sep = findLastSeparator(pathname);
    if (sep == std::string::npos) return "";
    if (sep == 0) return "/";
    return pathname.substr(0, sep);
}

std::string getTail(std::string pathname) {
    std::size_t sep = findLastSeparator(pathname);
    return sep == std::string::npos ? pathname : pathname.substr(sep + 1);
}

std::string defaultExtension(std::string filename, std::string ext) {
    bool force = !ext.empty() && ext[0] == '*';
    if (force) ext.erase(0, 1);
    std::size_t dot = findExtension(filename);
    if (dot == std::string::npos) {
        dot = filename.size();
        force = true;
    }
    return force ? filename.substr(0, dot) + ext : filename;
}

std::string getDirectoryPathSeparator() { return "/"; }

std::string getSearchPathSeparator() { return ":"; }

std::string expandPathname(std::string filename) {
    if (filename.empty()) return "";
    if (filename[0] == '~') {
        std::size_t sep = 1;
        while (sep < filename.size() && !isSeparator(filename[sep])) sep++;
        std::string user = filename.substr(1, sep - 1);
        const char* home = nullptr;
        if (user.empty()) {
            home = currentHome();
        } else {
            const passwd* entry = getpwnam(user.c_str());
            if (!entry) error("expandPathname: No such user");
            home = entry->pw_dir;
        }
        // Without a known home directory the "~" is left as it stands.
        if (home) filename = home + filename.substr(sep);
    }
    for (char& c : filename) {
        if (c == '\\') c = '/';
    }
    return filename;
}

// A set without its "]" is the pattern's last element and needs a byte of its
// own, so no match can get past it. It is an error exactly when the elements
// before it match the name with at least one byte left over for it, that is
// when they, followed by a star, match the name without its last byte.
bool matchFilenamePattern(std::string filename, std::string pattern) {
    CompiledPattern compiled = compile(pattern);
    if (!compiled.unclosedSet) return matchParts(filename, filename.size(), compiled.parts);
    if (filename.empty()) return false;
    compiled.parts.emplace_back();
    if (matchParts(filename, filename.size() - 1, compiled.parts)) {
        error("matchFilenamePattern: missing ]");
    }
    return false;
}
