// A program's own versions of every name the library used to export at
// global scope. Each records that it ran, so the program can tell its own
// from the library's.
#ifndef TESTS_NAME_CLASH_OWN_NAMES_H
#define TESTS_NAME_CLASH_OWN_NAMES_H

#include <string>
#include <vector>

class TokenScanner;

// The names of the program's functions that have run, in order.
std::vector<std::string>& ran();

// Defined in the class, as a student writes it: inline, so at -O0 the
// linker would take any other definition of the same member.
class Platform {
public:
    void pause(double duration) {
        ran().push_back("Platform::pause " + std::to_string(int(duration)));
    }
    void createGRect(double, double) { ran().push_back("Platform::createGRect"); }
    void waitForEvent() { ran().push_back("Platform::waitForEvent"); }
};
Platform* getPlatform();

template <typename T>
class Arena {
public:
    T* make() {
        ran().push_back("Arena::make");
        return &value;
    }
    T value{};
};

class ConsoleStreambuf {
public:
    int sync() {
        ran().push_back("ConsoleStreambuf::sync");
        return 0;
    }
};

class Sound {};

double scanDouble(TokenScanner& scanner);
std::string parseEvent(const std::string& text);
std::string scanRectangle(const std::string& text);
std::string scanDimension(const std::string& text);
std::vector<int>& timerTable();
std::vector<int>& windowTable();
std::vector<int>& sourceTable();

std::vector<int>& eventQueue();
void connectPipe(int in, int out, int backend);
void startPipeWhenNeeded(int how);
void openTraceLog(const std::string& filename, bool trace);
void putPipe(const std::string& command);
std::string getPipe();
std::string getResult();
bool getLineResult(std::string& line);
void getStatus();
void exitProgram(int status);
bool endPipe(int bound);
extern const int MAX_REPLY_LINE;
extern const char* const END_OF_INPUT;
extern const int END_OF_REPLIES_BOUND;

void setConsoleInWindow(bool window);
bool consoleInWindow();
void putConsole(const std::string& text);
void endLineConsole();
std::string getConsole();
void putConsoleError(const std::string& text);
void setConsoleSize(double width, double height);
void setConsoleFont(const std::string& font);

int startupMain(int argc, char** argv);
int mainWrapper();
bool chooseConsoleWindow(const char* setting, bool streamsOnTerminal, bool (*displayReachable)());
bool standardStreamsOnTerminal();
bool displayReachable();
std::string programName();
std::vector<std::string> backendCommand(const std::string& programName);
extern const char* installedBackendJar;
std::string findBackendJar(const std::string& installed);
int openStartupLog(const std::string& filename);
extern int mainFlags;

// Calls every one of them once.
void callOwnNames();

#endif
