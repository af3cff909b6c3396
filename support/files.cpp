/*
 * Wraps the system's file and folder calls and turns their failures into answers, raised errors or
 * silence, depending on the function. The ways of opening a stream by search path or console
 * prompt go through openFile, which expands the name, clears the stream and calls openStream; the
 * file dialog calls openStream directly. The templates let reading and writing share one loop,
 * with the overload of openStream picked by the stream's type. Functions that report a system
 * reason depend on errno, so it must be read before another call can change it.
 */
#include "support/files.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>

#include "support/error.h"
#include "support/internal/platform.h"
#include "support/paths.h"

using qob::detail::getPlatform;

namespace {

// Call this straight after the call that failed, because errno holds only the latest reason.
std::string systemError() { return std::strerror(errno); }

// Follows symbolic links, so a link whose target is gone counts as missing. mode is set only when
// the answer is true.
bool statMode(const std::string& filename, mode_t& mode) {
    struct stat info;
    if (stat(filename.c_str(), &info) != 0) return false;
    mode = info.st_mode;
    return true;
}

std::vector<std::string> sortedNames(std::string path) {
    // The system does not take an empty name for the working folder, so it is spelled out as ".".
    if (path.empty()) path = ".";
    DIR* dir = opendir(path.c_str());
    if (dir == nullptr) error("listDirectory: Can't open " + path);
    std::vector<std::string> names;
    while (struct dirent* entry = readdir(dir)) {
        std::string name = entry->d_name;
        if (name != "." && name != "..") names.push_back(name);
    }
    closedir(dir);
    // readdir promises no order, so sorting is what makes the result repeatable.
    std::sort(names.begin(), names.end());
    return names;
}

// A directory opens for reading here, though no line can be read from it;
// it is not a file, so the stream is left failed, as for a missing name.
void openStream(std::ifstream& stream, const std::string& filename) {
    stream.open(filename.c_str());
    if (stream.is_open() && isDirectory(filename)) {
        stream.close();
        stream.setstate(std::ios::failbit);
    }
}

void openStream(std::ofstream& stream, const std::string& filename) {
    stream.open(filename.c_str());
}

template <typename Stream>
std::string openOnSearchPath(Stream& stream, const std::string& path, const std::string& filename) {
    // A single ";" anywhere makes ":" an ordinary character: "C:/a;D:/b" gives the folders "C:/a"
    // and "D:/b", while "/a:/b" splits at the colon.
    char separator = path.find(';') != std::string::npos ? ';' : ':';
    size_t start = 0;
    // With "a:b" the pieces are 0..1 and 2..3; start then becomes 4, past the size of 3, and the
    // loop ends. An empty path makes one pass that tries nothing and leaves the stream alone.
    while (start <= path.size()) {
        size_t end = path.find(separator, start);
        if (end == std::string::npos) end = path.size();
        // Empty pieces are skipped, as in "a::b"; joined with "/" they would name a file in the
        // root folder.
        if (end > start) {
            std::string name = path.substr(start, end - start) + "/" + filename;
            // A failed try needs no cleaning up here, since openFile clears the stream before the
            // next one.
            if (openFile(stream, name)) return name;
        }
        start = end + 1;
    }
    return "";
}

template <typename Stream>
std::string promptUntilOpen(Stream& stream, std::string prompt, const std::string& retryPrompt) {
    while (true) {
        std::cout << prompt << std::flush;
        std::string line;
        // Only a console that always delivers a line makes the loop finite.
        if (!std::getline(std::cin, line)) error("promptUserForFile: end of input");
        if (openFile(stream, line)) return line;
        stream.clear();
        std::cout << "Unable to open that file.  Try again." << std::endl;
        // Only an empty prompt is replaced, and only after a failure, so a caller who printed a
        // question beforehand gets no second prompt on the first try.
        if (prompt.empty()) prompt = retryPrompt;
    }
}

template <typename Stream>
std::string openChosenFile(Stream& stream, const std::string& title, const std::string& mode,
                           const std::string& path) {
    std::string filename = getPlatform()->openFileDialog(title, mode, path);
    if (filename.empty()) return "";
    // Bypasses openFile, so a chosen name that starts with "~" is used as it stands.
    openStream(stream, filename);
    return stream.fail() ? "" : filename;
}

}  // namespace

bool fileExists(std::string filename) {
    mode_t mode;
    return statMode(filename, mode);
}

bool isFile(std::string filename) {
    mode_t mode;
    // mode is uninitialized until statMode succeeds, so the order of the two tests matters.
    return statMode(filename, mode) && S_ISREG(mode);
}

bool isDirectory(std::string filename) {
    mode_t mode;
    return statMode(filename, mode) && S_ISDIR(mode);
}

bool isSymbolicLink(std::string filename) {
    struct stat info;
    // Uses lstat, not statMode, because stat would describe the link's target instead of the link.
    return lstat(filename.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

void createDirectory(std::string path) {
    // "/" alone is the root, which exists, not a name with a trailing "/".
    if (path.size() > 1 && path.back() == '/') path.pop_back();
    if (mkdir(path.c_str(), 0777) == 0) return;
    // Saved at once, because isDirectory makes a system call of its own that can overwrite errno.
    int cause = errno;
    // EEXIST is also the result when a plain file has the name, and that case must still raise.
    if (cause == EEXIST && isDirectory(path)) return;
    error("createDirectory: " + std::string(std::strerror(cause)));
}

void createDirectoryPath(std::string path) {
    if (path.empty()) return;
    // Makes each parent before its child. The search starts at 1 to pass over a leading "/":
    // "/a/b/c" makes "/a", then "/a/b", and the call after the loop makes "/a/b/c". Folders
    // already there are accepted by createDirectory.
    for (size_t slash = path.find('/', 1); slash != std::string::npos;
         slash = path.find('/', slash + 1)) {
        createDirectory(path.substr(0, slash));
    }
    createDirectory(path);
}

std::string getCurrentDirectory() {
    // Given a null buffer and size 0, getcwd allocates one of the right length with malloc, hence
    // the std::free below.
    char* buffer = getcwd(nullptr, 0);
    if (buffer == nullptr) error("getCurrentDirectory: " + systemError());
    std::string directory = buffer;
    std::free(buffer);
    return directory;
}

void setCurrentDirectory(std::string path) {
    if (chdir(path.c_str()) != 0) error("setCurrentDirectory: " + systemError());
}

void renameFile(std::string oldname, std::string newname) {
    std::rename(expandPathname(oldname).c_str(), expandPathname(newname).c_str());
}

void deleteFile(std::string filename) { std::remove(expandPathname(filename).c_str()); }

void listDirectory(std::string path, Vector<std::string>& list) {
    // The names are gathered before list is cleared, so a folder that cannot be opened leaves list
    // as it was.
    std::vector<std::string> names = sortedNames(path);
    list.clear();
    for (const std::string& name : names) list.add(name);
}

void listDirectory(std::string path, std::vector<std::string>& list) { list = sortedNames(path); }

void readEntireFile(std::istream& is, Vector<std::string>& lines) {
    lines.clear();
    std::string line;
    while (std::getline(is, line)) lines.add(line);
}

void readEntireFile(std::istream& is, std::vector<std::string>& lines) {
    lines.clear();
    std::string line;
    while (std::getline(is, line)) lines.push_back(line);
}

bool openFile(std::ifstream& stream, std::string filename) {
    // Old failure or end-of-file flags would otherwise colour the result. The stream must be
    // closed beforehand, since opening one that is already open fails.
    stream.clear();
    openStream(stream, expandPathname(filename));
    return !stream.fail();
}

bool openFile(std::ofstream& stream, std::string filename) {
    stream.clear();
    openStream(stream, expandPathname(filename));
    return !stream.fail();
}

std::string openOnPath(std::ifstream& stream, std::string path, std::string filename) {
    return openOnSearchPath(stream, path, filename);
}

// Opening for writing can create the file, so the first folder that allows it wins, even if a
// later folder already holds a file of that name.
std::string openOnPath(std::ofstream& stream, std::string path, std::string filename) {
    return openOnSearchPath(stream, path, filename);
}

std::string findOnPath(std::string path, std::string filename) {
    std::ifstream stream;
    std::string name = openOnSearchPath(stream, path, filename);
    if (!name.empty()) stream.close();
    return name;
}

std::string promptUserForFile(std::ifstream& stream, std::string prompt) {
    return promptUntilOpen(stream, prompt, "Input file: ");
}

std::string promptUserForFile(std::ofstream& stream, std::string prompt) {
    return promptUntilOpen(stream, prompt, "Output file: ");
}

std::string openFileDialog(std::ifstream& stream) {
    return openFileDialog(stream, "Open File", "");
}

std::string openFileDialog(std::ifstream& stream, std::string title) {
    return openFileDialog(stream, title, "");
}

std::string openFileDialog(std::ifstream& stream, std::string title, std::string path) {
    return openChosenFile(stream, title, "load", path);
}

std::string openFileDialog(std::ofstream& stream) {
    return openFileDialog(stream, "Open File", "");
}

std::string openFileDialog(std::ofstream& stream, std::string title) {
    return openFileDialog(stream, title, "");
}

std::string openFileDialog(std::ofstream& stream, std::string title, std::string path) {
    return openChosenFile(stream, title, "save", path);
}
