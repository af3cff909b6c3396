// A small program on the library for the start-up tests and the console
// benchmark. What Main does is chosen by the environment variable PROBE.
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <stdexcept>
#include <string>

#include "support/error.h"
#include "support/events.h"
#include "support/internal/startup.h"
#include "support/objects.h"
#include "support/window.h"

#ifdef PROBE_PLAIN_STDOUT
// The same Main straight on standard output, the benchmark's reference.
int main() { return Main(); }
#else
// The entry of support/main.h, with the start-up log where the test wants
// it, so that runs side by side do not share one.
int main(int argc, char** argv) {
    const char* log = std::getenv("PROBE_LOG");
    return qob::detail::startupMain(argc, argv, "", log ? log : qob::detail::STARTUP_LOG);
}
#endif

namespace {

// The default stands in only for an unset variable; one that is set but empty is returned as it
// is.
std::string setting(const char* name, const char* otherwise = "") {
    const char* value = std::getenv(name);
    return value ? value : otherwise;
}

// What start-up left behind, written to the file PROBE_REPORT.
void report() {
    std::ofstream out(setting("PROBE_REPORT"));
    char cwd[4096];
    out << "cwd: " << (getcwd(cwd, sizeof cwd) ? cwd : "?") << "\n";
    out << "name: " << qob::detail::programName() << "\n";
    std::ifstream log(setting("PROBE_LOG"));
    for (std::string line; std::getline(log, line);) out << "log: " << line << "\n";
}

}  // namespace

int Main() {
    const std::string mode = setting("PROBE", "hello");
    if (mode == "hello") {
        std::cout << "hello" << std::endl;
    } else if (mode == "verdicts") {
        for (int n = 2; n <= 200; n++)
            std::cout << "Tournament graph of size " << n << ": PASSED" << std::endl;
    } else if (mode == "lines") {
        const int count = std::atoi(setting("PROBE_COUNT", "100000").c_str());
        for (int i = 1; i <= count; i++)
            std::cout << "Line " << i << " of the console benchmark" << std::endl;
    } else if (mode == "echo") {
        for (std::string line; std::getline(std::cin, line);) std::cout << line << std::endl;
        std::cout << "end of input" << std::endl;
    } else if (mode == "sum") {
        int sum = 0;
        std::cout << "numbers? ";
        for (int x; std::cin >> x;) sum += x;
        std::cout << "sum = " << sum << std::endl;
        return 3;
    } else if (mode == "answer") {
        std::cout << "Answer: " << 42;
    } else if (mode == "lines-then-error") {
        for (int i = 1; i <= 3000; i++) std::cout << "line " << i << "\n";
        error("boom");
    } else if (mode == "partial-then-error") {
        std::cout << "partial";
        error("boom");
    } else if (mode == "std-exception") {
        std::cout << "before" << std::endl;
        throw std::out_of_range("index 7 is out of range");
    } else if (mode == "moves") {
        // PROBE_COUNT graphics commands: one square moved about its window.
        const int count = std::atoi(setting("PROBE_COUNT", "100000").c_str());
        GWindow window(400, 300);
        GRect square(20, 20);
        window.add(&square);
        for (int i = 0; i < count; i++) square.setLocation(i % 380, i % 280);
    } else if (mode == "screen") {
        std::cout << "width " << getScreenWidth() << std::endl;
    } else if (mode == "prompt") {
        std::string name;
        std::cout << "name? ";
        std::getline(std::cin, name);
        std::cout << "hi " << name << std::endl;
    } else if (mode == "flood") {
        for (;;) std::cout << "flood" << std::endl;
    } else if (mode == "draw-then-flood") {
        std::cout << "width " << getScreenWidth() << std::endl;
        for (;;) std::cout << "flood" << std::endl;
    } else if (mode == "interleaved") {
        // Commands with and without answers, console output and input, waits
        // and errors, one after another.
        GWindow window(300, 200);
        GRect square(10, 20);
        square.setFilled(true);
        window.add(&square, 5, 5);
        std::cout << "width " << getScreenWidth() << std::endl;
        square.move(1, 2);
        std::cout << "moved ";
        pause(5);
        square.setColor("RED");
        GEvent event;
        std::cout << (getNextEvent(event) ? "event" : "no event") << std::endl;
        try {
            GImage image("missing.png");
        } catch (const ErrorException& e) {
            std::cout << e.getMessage() << std::endl;
        }
        std::string name;
        std::cout << "name? ";
        std::getline(std::cin, name);
        square.setLocation(7, 8);
        std::cout << "hi " << name << std::endl;
        square.setVisible(false);
        error("boom");
    } else if (mode == "draw-then-compute") {
        // Draws, then computes without a word to the back end until the
        // file PROBE_RELEASE appears, or for 20 s.
        GWindow window(300, 200);
        GRect square(10, 20);
        window.add(&square);
        const std::string release = setting("PROBE_RELEASE");
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        bool released = false;
        while (!released && std::chrono::steady_clock::now() < end)
            released = access(release.c_str(), F_OK) == 0;
        std::cout << (released ? "released" : "never released") << std::endl;
    } else if (mode == "quiet") {
    } else if (mode == "unflushed") {
        std::cout << "shown" << std::endl << "last without newline";
    } else if (mode == "error") {
        std::cout << "before" << std::endl;
        error("boom");
    } else if (mode == "report") {
        report();
    } else if (mode == "status") {
        return 7;
    }
    return 0;
}
