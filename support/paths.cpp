#include "support/paths.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

#include "support/error.h"

namespace {

bool isSeparator(char c) {
    return c == '/' || c == '\\';
}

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

std::size_t findLastSeparator(const std::string& pathname) {
    return pathname.find_last_of("/\\");
}

// Home directory for an empty user part: $HOME, else the user database.
// Null when neither knows one.
const char* currentHome() {
    if (const char* home = std::getenv("HOME")) return home;
    const passwd* entry = getpwuid(getuid());
    return entry ? entry->pw_dir : nullptr;
}

// Matches the set starting at pattern[p] == '[' against c. Sets p past the
// closing "]".
bool matchSet(const std::string& pattern, std::size_t& p, unsigned char c) {
    const std::size_t end = pattern.size();
    p++;
    if (p == end) error("matchFilenamePattern: missing ]");
    bool invert = pattern[p] == '^';
    if (invert) p++;
    bool found = false;
    while (p < end && pattern[p] != ']') {
        unsigned char low = static_cast<unsigned char>(pattern[p]);
        unsigned char high = low;
        if (p + 2 < end && pattern[p + 1] == '-') {
            high = static_cast<unsigned char>(pattern[p + 2]);
            p += 3;
        } else {
            p++;
        }
        if (low <= c && c <= high) found = true;
    }
    if (p == end) error("matchFilenamePattern: missing ]");
    p++;
    return found != invert;
}

bool matchFrom(const std::string& name, std::size_t n, const std::string& pattern,
               std::size_t p) {
    while (p < pattern.size()) {
        char element = pattern[p];
        if (element == '*') {
            // A run of stars matches what one star does.
            while (p < pattern.size() && pattern[p] == '*') p++;
            for (std::size_t i = n; i <= name.size(); i++) {
                if (matchFrom(name, i, pattern, p)) return true;
            }
            return false;
        }
        if (n == name.size()) return false;
        unsigned char c = static_cast<unsigned char>(name[n]);
        if (element == '[') {
            if (!matchSet(pattern, p, c)) return false;
        } else {
            if (element != '?' && element != name[n]) return false;
            p++;
        }
        n++;
    }
    return n == name.size();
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

std::string getDirectoryPathSeparator() {
    return "/";
}

std::string getSearchPathSeparator() {
    return ":";
}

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

bool matchFilenamePattern(std::string filename, std::string pattern) {
    return matchFrom(filename, 0, pattern, 0);
}
