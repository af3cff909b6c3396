// Running graphics programs against the real back end from a test: a process
// in a group of its own with its output read and its errors kept, and the
// PNG pictures it leaves decoded into pixels.
#ifndef TESTS_GRAPHICS_RUN_H
#define TESTS_GRAPHICS_RUN_H

#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace graphics_run {

using std::chrono::milliseconds;
using std::chrono::seconds;
using std::chrono::steady_clock;

// Each run and each decoding ends in a failure after this long rather than hanging.
const seconds TIME_LIMIT(60);

inline bool onPath(const std::string& command) {
    std::istringstream path(getenv("PATH") ? getenv("PATH") : "");
    for (std::string dir; std::getline(path, dir, ':');) {
        if (access((dir + "/" + command).c_str(), X_OK) == 0) return true;
    }
    return false;
}

inline std::string commandOutput(const std::string& command, int* status = nullptr) {
    std::string text;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return text;
    char chunk[65536];
    size_t n;
    while ((n = fread(chunk, 1, sizeof chunk, pipe)) > 0) text.append(chunk, n);
    int result = pclose(pipe);
    if (status) *status = WIFEXITED(result) ? WEXITSTATUS(result) : -1;
    return text;
}

inline std::string fileText(const std::string& name) {
    std::ifstream in(name);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline void writeFile(const std::string& name, const std::string& text) {
    std::ofstream(name) << text;
}

class TempDir {
public:
    TempDir() {
        std::string pattern = testing::TempDir() + "graphics-XXXXXX";
        if (mkdtemp(&pattern[0])) path = pattern;
    }
    ~TempDir() {
        if (!path.empty()) std::system(("rm -rf '" + path + "'").c_str());
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    std::string path;
};

struct Finished {
    bool exited = false;
    int status = -1;  // the exit status, or the signal that ended it
    std::string output;
};

// A process in a group of its own, its standard input from a file, its
// standard output on a pipe the test reads and its standard error in a
// file. Whatever is left of the group (the back end too) is killed at the end.
class Process {
public:
    // Each setting is "NAME=value", or "NAME" to remove the variable.
    Process(const std::vector<std::string>& argv, const std::vector<std::string>& settings,
            const std::string& folder, const std::string& errorFile,
            const std::string& inputFile = "/dev/null") {
        std::vector<std::string> environment;
        for (char** entry = environ; *entry; entry++) {
            const std::string variable = *entry;
            bool replaced = false;
            for (const std::string& setting : settings) {
                const std::string name = setting.substr(0, setting.find('='));
                replaced = replaced || variable.compare(0, name.size() + 1, name + "=") == 0;
            }
            if (!replaced) environment.push_back(variable);
        }
        for (const std::string& setting : settings) {
            if (setting.find('=') != std::string::npos) environment.push_back(setting);
        }
        std::vector<char*> args, envp;
        for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
        for (const std::string& variable : environment)
            envp.push_back(const_cast<char*>(variable.c_str()));
        args.push_back(nullptr);
        envp.push_back(nullptr);

        int pipeEnds[2];
        if (pipe2(pipeEnds, O_CLOEXEC) != 0) {
            ADD_FAILURE() << "pipe: " << std::strerror(errno);
            return;
        }
        pid = fork();
        if (pid == 0) {
            setpgid(0, 0);
            int error = open(errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            int input = open(inputFile.c_str(), O_RDONLY);
            if (error < 0 || input < 0 || chdir(folder.c_str()) != 0) _exit(126);
            dup2(input, 0);
            dup2(pipeEnds[1], 1);
            dup2(error, 2);
            execve(args[0], args.data(), envp.data());
            _exit(127);
        }
        close(pipeEnds[1]);
        output = pipeEnds[0];
        if (pid < 0)
            ADD_FAILURE() << "fork: " << std::strerror(errno);
        else
            setpgid(pid, pid);
    }

    // Politely first: an X server left to die by force leaves its lock behind.
    ~Process() {
        if (pid > 0) {
            kill(-pid, SIGTERM);
            const auto deadline = steady_clock::now() + seconds(5);
            while (kill(-pid, 0) == 0 && steady_clock::now() < deadline) {
                if (!reaped && waitpid(pid, nullptr, WNOHANG) == pid) reaped = true;
                std::this_thread::sleep_for(milliseconds(10));
            }
            kill(-pid, SIGKILL);
            if (!reaped) waitpid(pid, nullptr, 0);
        }
        if (output >= 0) close(output);
    }
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    pid_t id() const { return pid; }

    // The next line of standard output; false at its end or when none comes in time.
    bool nextLine(std::string& line, seconds timeout = TIME_LIMIT) {
        const auto deadline = steady_clock::now() + timeout;
        size_t end;
        while ((end = unread.find('\n')) == std::string::npos) {
            if (!readSome(deadline)) return false;
        }
        line = unread.substr(0, end);
        unread.erase(0, end + 1);
        seen += line + "\n";
        return true;
    }

    // Waits for the process to end and for the rest of its output.
    Finished finish(seconds timeout = TIME_LIMIT) {
        Finished result;
        const auto deadline = steady_clock::now() + timeout;
        while (!reaped && pid > 0) {
            if (reap()) break;
            if (steady_clock::now() > deadline) {
                ADD_FAILURE() << "the program did not end in time; output so far:\n"
                              << seen << unread;
                return result;
            }
            readSome(steady_clock::now() + milliseconds(20));
        }
        while (readSome(deadline)) {
        }
        result.exited = reaped && WIFEXITED(status);
        result.status = !reaped ? -1 : WIFEXITED(status) ? WEXITSTATUS(status) : WTERMSIG(status);
        result.output = seen + unread;
        return result;
    }

    bool running() { return pid > 0 && !reap(); }

    // Whether the process ends within the time.
    bool endsWithin(milliseconds timeout) {
        const auto deadline = steady_clock::now() + timeout;
        while (running()) {
            if (steady_clock::now() > deadline) return false;
            std::this_thread::sleep_for(milliseconds(10));
        }
        return true;
    }

private:
    bool reap() {
        if (!reaped && waitpid(pid, &status, WNOHANG) == pid) reaped = true;
        return reaped;
    }

    bool readSome(steady_clock::time_point deadline) {
        if (output < 0) return false;
        const auto left = std::chrono::duration_cast<milliseconds>(deadline - steady_clock::now());
        if (left.count() <= 0) return false;
        pollfd p = {output, POLLIN, 0};
        if (poll(&p, 1, static_cast<int>(left.count())) <= 0) return false;
        char chunk[4096];
        ssize_t n = read(output, chunk, sizeof chunk);
        if (n <= 0) return false;
        unread.append(chunk, static_cast<size_t>(n));
        return true;
    }

    pid_t pid = -1;
    bool reaped = false;
    int status = 0;
    int output = -1;
    std::string unread;
    std::string seen;
};

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;  // 0xRRGGBB, row by row

    uint32_t at(int x, int y) const {
        if (x < 0 || y < 0 || x >= width || y >= height) return 0xFFFFFF;
        return pixels[static_cast<size_t>(y) * width + x];
    }
};

// PNG files decoded by the Java runtime, which the tests need anyway; an
// empty picture for each file that cannot be decoded.
inline std::vector<Picture> decode(const std::vector<std::string>& files) {
    std::vector<Picture> pictures(files.size());
    if (files.empty()) return pictures;
    std::string names;
    for (const std::string& file : files) names += " '" + file + "'";
    int status = -1;
    std::istringstream text(commandOutput("timeout " + std::to_string(TIME_LIMIT.count()) +
                                              " java -Djava.awt.headless=true '" PNG_PIXELS "'" +
                                              names + " 2>/dev/null",
                                          &status));
    EXPECT_EQ(status, 0) << "decoding" << names;
    for (Picture& picture : pictures) {
        text >> picture.width >> picture.height;
        for (int row = 0; row < picture.height; row++) {
            std::string line;
            text >> line;
            for (size_t i = 0; i + 6 <= line.size(); i += 6) {
                picture.pixels.push_back(
                    static_cast<uint32_t>(std::stoul(line.substr(i, 6), nullptr, 16)));
            }
        }
        if (picture.pixels.size() != static_cast<size_t>(picture.width) * picture.height) {
            picture = Picture();
        }
    }
    return pictures;
}

// The names of the files in the folder, sorted.
inline std::vector<std::string> filesIn(const std::string& folder) {
    std::vector<std::string> names;
    DIR* dir = opendir(folder.c_str());
    if (!dir) return names;
    for (dirent* entry; (entry = readdir(dir));) {
        if (entry->d_name[0] != '.') names.push_back(entry->d_name);
    }
    closedir(dir);
    std::sort(names.begin(), names.end());
    return names;
}

inline std::string hex(uint32_t rgb) {
    char text[8];
    std::snprintf(text, sizeof text, "#%06X", rgb);
    return text;
}

}  // namespace graphics_run

#endif
