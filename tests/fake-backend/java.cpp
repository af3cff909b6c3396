// A stand-in for the display back end, put first on PATH as "java" by the
// start-up tests. It records its arguments, the console mode it was told,
// the descriptors above 2 it was left, and every command line in the file
// FAKE_BACKEND_LOG, and follows the script in FAKE_BACKEND_SCRIPT.
//
// Script lines run in order. Actions before the first "on" run at start;
// "on PREFIX" holds the actions after it until a command beginning with
// PREFIX has arrived, and "at end" until the end of the input. Actions:
//   send TEXT      a reply line (\r, \n, \\ and \xHH escapes allowed)
//   close          close the reply pipe
//   sleep MS       wait MS milliseconds
//   exit N         end at once with status N
//   abort          end by a signal
// At the end of its input it records "eof", runs the actions held by
// "at end", closes the reply pipe and ends with status 0, as the real back
// end does once it has carried out the last command.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace {

std::FILE* record = nullptr;

void note(const std::string& line) {
    std::fprintf(record, "%s\n", line.c_str());
    std::fflush(record);
}

std::string unescape(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); i++) {
        if (text[i] != '\\' || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        char e = text[++i];
        if (e == 'r')
            out += '\r';
        else if (e == 'n')
            out += '\n';
        else if (e == 'x' && i + 2 < text.size()) {
            out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else
            out += e;
    }
    return out;
}

void writeAll(int fd, const std::string& data) {
    size_t done = 0;
    while (done < data.size()) {
        ssize_t n = write(fd, data.data() + done, data.size() - done);
        if (n <= 0) return;
        done += static_cast<size_t>(n);
    }
}

std::string readLine(int fd, bool& end) {
    std::string line;
    char c;
    end = false;
    for (;;) {
        ssize_t n = read(fd, &c, 1);
        if (n <= 0) {
            end = line.empty();
            return line;
        }
        if (c == '\n') return line;
        line += c;
    }
}

void act(const std::string& action) {
    std::string verb = action.substr(0, action.find(' '));
    std::string rest = action.size() > verb.size() ? action.substr(verb.size() + 1) : "";
    if (verb == "send") {
        writeAll(1, unescape(rest) + "\n");
    } else if (verb == "close") {
        close(1);
    } else if (verb == "sleep") {
        usleep(static_cast<useconds_t>(std::atoi(rest.c_str())) * 1000);
    } else if (verb == "abort") {
        note("abort");
        std::abort();
    } else if (verb == "exit") {
        note("exit " + rest);
        _exit(std::atoi(rest.c_str()));
    } else {
        note("bad script line: " + action);
    }
}

}  // namespace

int main(int argc, char** argv) {
    std::string inherited;
    for (int fd = 3; fd < 64; fd++) {
        if (fcntl(fd, F_GETFD) != -1) inherited += " " + std::to_string(fd);
    }
    const char* recordName = std::getenv("FAKE_BACKEND_LOG");
    record = std::fopen(recordName ? recordName : "/dev/null", "a");
    if (!record) return 2;
    for (int i = 1; i < argc; i++) note(std::string("arg: ") + argv[i]);
    const char* mode = std::getenv("QOBCONSOLE");
    note(std::string("console: ") + (mode ? mode : "(unset)"));
    note("descriptors:" + inherited);

    std::vector<std::string> script;
    if (const char* scriptName = std::getenv("FAKE_BACKEND_SCRIPT")) {
        std::ifstream in(scriptName);
        for (std::string line; std::getline(in, line);) script.push_back(line);
    }
    size_t next = 0;
    auto held = [&] { return script[next].rfind("on ", 0) == 0 || script[next] == "at end"; };
    auto runActions = [&] {
        while (next < script.size() && !held()) act(script[next++]);
    };
    runActions();
    for (;;) {
        bool end;
        std::string command = readLine(0, end);
        if (end) break;
        note("cmd: " + command);
        if (next < script.size() && script[next] != "at end" &&
            command.rfind(script[next].substr(3), 0) == 0) {
            next++;
            runActions();
        }
    }
    note("eof");
    if (next < script.size() && script[next] == "at end") {
        next++;
        runActions();
    }
    close(1);
    return 0;
}
