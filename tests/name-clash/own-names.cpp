/*
 * Gives the program's own functions bodies that do little but append their names to one list,
 * which ran() holds and the members of the classes in the header also append to. callOwnNames
 * drives them in a fixed order, so the list afterwards shows which definitions the linker chose: a
 * call that reached some other definition would leave its name out. Return values are fixed,
 * echoed from the argument or references to one shared vector.
 */
#include "tests/name-clash/own-names.h"

#include "support/tokenscanner.h"

// The list is built on the first call, so it exists however early a caller runs. It is never
// cleared: entries add up, and repeated calls appear repeatedly.
std::vector<std::string>& ran() {
    static std::vector<std::string> names;
    return names;
}

namespace {

// One vector behind timerTable, windowTable, sourceTable and eventQueue: a change made through one
// would show through the others.
std::vector<int> table;

void note(const std::string& name) { ran().push_back(name); }

}  // namespace

// Returns the same object each time and records itself first, so getPlatform()->pause(250) leaves
// two entries: "getPlatform", then "Platform::pause 250".
Platform* getPlatform() {
    static Platform platform;
    note("getPlatform");
    return &platform;
}

// The result is the length of the next token, turned into a double. It takes the library's own
// TokenScanner, so own and library code meet in one call.
double scanDouble(TokenScanner& scanner) {
    note("scanDouble");
    return scanner.nextToken().size();
}
std::string parseEvent(const std::string& text) {
    note("parseEvent");
    return text;
}
std::string scanRectangle(const std::string& text) {
    note("scanRectangle");
    return text;
}
std::string scanDimension(const std::string& text) {
    note("scanDimension");
    return text;
}
std::vector<int>& timerTable() {
    note("timerTable");
    return table;
}
std::vector<int>& windowTable() {
    note("windowTable");
    return table;
}
std::vector<int>& sourceTable() {
    note("sourceTable");
    return table;
}

std::vector<int>& eventQueue() {
    note("eventQueue");
    return table;
}
void connectPipe(int, int, int) { note("connectPipe"); }
void startPipeWhenNeeded(int) { note("startPipeWhenNeeded"); }
void openTraceLog(const std::string&, bool) { note("openTraceLog"); }
void putPipe(const std::string&) { note("putPipe"); }
std::string getPipe() {
    note("getPipe");
    return "";
}
std::string getResult() {
    note("getResult");
    return "";
}
bool getLineResult(std::string&) {
    note("getLineResult");
    return false;
}
void getStatus() { note("getStatus"); }
void exitProgram(int) { note("exitProgram"); }
bool endPipe(int) {
    note("endPipe");
    return false;
}
// A const at namespace scope is private to its file unless declared extern first; the header's
// declarations let other files link to these three.
const int MAX_REPLY_LINE = 1;
const char* const END_OF_INPUT = "mine";
const int END_OF_REPLIES_BOUND = 2;

void setConsoleInWindow(bool) { note("setConsoleInWindow"); }
bool consoleInWindow() {
    note("consoleInWindow");
    return false;
}
void putConsole(const std::string&) { note("putConsole"); }
void endLineConsole() { note("endLineConsole"); }
std::string getConsole() {
    note("getConsole");
    return "";
}
void putConsoleError(const std::string&) { note("putConsoleError"); }
void setConsoleSize(double, double) { note("setConsoleSize"); }
void setConsoleFont(const std::string&) { note("setConsoleFont"); }

int startupMain(int, char**) {
    note("startupMain");
    return 0;
}
int mainWrapper() {
    note("mainWrapper");
    return 0;
}
bool chooseConsoleWindow(const char*, bool, bool (*)()) {
    note("chooseConsoleWindow");
    return false;
}
bool standardStreamsOnTerminal() {
    note("standardStreamsOnTerminal");
    return false;
}
bool displayReachable() {
    note("displayReachable");
    return false;
}
std::string programName() {
    note("programName");
    return "mine";
}
std::vector<std::string> backendCommand(const std::string&) {
    note("backendCommand");
    return {};
}
const char* installedBackendJar = "mine";
std::string findBackendJar(const std::string&) {
    note("findBackendJar");
    return "";
}
int openStartupLog(const std::string&) {
    note("openStartupLog");
    return -1;
}
int mainFlags = 7;

// The order of the calls is the order of the names in ran().
void callOwnNames() {
    getPlatform()->pause(250);
    getPlatform()->createGRect(1, 2);
    getPlatform()->waitForEvent();
    // The temporary dies at the end of the statement, and the pointer make() returns with it, so
    // the result is not kept.
    Arena<int>().make();
    ConsoleStreambuf().sync();
    TokenScanner scanner("word");
    scanDouble(scanner);
    parseEvent("");
    scanRectangle("");
    scanDimension("");
    timerTable();
    windowTable();
    sourceTable();
    eventQueue();
    connectPipe(0, 1, 2);
    startPipeWhenNeeded(0);
    openTraceLog("", false);
    putPipe("");
    getPipe();
    getResult();
    std::string line;
    getLineResult(line);
    getStatus();
    exitProgram(0);
    endPipe(0);
    setConsoleInWindow(false);
    consoleInWindow();
    putConsole("");
    endLineConsole();
    getConsole();
    putConsoleError("");
    setConsoleSize(1, 2);
    setConsoleFont("");
    char* noArguments[] = {nullptr};
    startupMain(0, noArguments);
    mainWrapper();
    // displayReachable is passed as a pointer and not called by chooseConsoleWindow, so this line
    // adds one name.
    chooseConsoleWindow("", false, displayReachable);
    standardStreamsOnTerminal();
    programName();
    backendCommand("");
    findBackendJar("");
    openStartupLog("");
}
