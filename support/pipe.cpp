#include "support/internal/pipe.h"

#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <cerrno>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iostream>
#include <mutex>
#include <new>
#include <thread>
#include <utility>

#include "support/error.h"
#include "support/strings.h"

namespace qob::detail {

// Defined by the entry in support/main.h; weak, so that a program without
// that entry links too, and is told what it lacks.
extern const bool programHasEntry __attribute__((weak));

namespace {

int pin = -1;
int pout = -1;
pid_t backendPid = 0;
// A back end in a process group of its own (see runBackend) is not sent the
// terminal's Ctrl-C or hang-up: the program passes an ending signal on.
bool backendInOwnGroup = false;
bool tracePipe = false;
// Set once the process is on its way out: a back end that has gone by then
// no longer matters.
bool ending = false;
bool lost = false;
void (*starter)() = nullptr;
bool lastWindowClosedQueued = false;
bool lastWindowClosedRead = false;
bool lastWindowClosedKept = false;
bool everConnected = false;

// Reply bytes read and not yet taken: [readPos, readEnd) of readBuffer.
char readBuffer[1 << 16];
size_t readPos = 0;
size_t readEnd = 0;

// The next reply byte without waiting; false when none has arrived yet.
bool nextReadyByte(char& c) {
    if (readPos == readEnd) {
        pollfd ready = {pin, POLLIN, 0};
        if (poll(&ready, 1, 0) <= 0) return false;
        ssize_t got = read(pin, readBuffer, sizeof readBuffer);
        if (got <= 0) return false;
        readPos = 0;
        readEnd = static_cast<size_t>(got);
    }
    c = readBuffer[readPos++];
    return true;
}

std::ofstream& traceLog() {
    static std::ofstream log;
    return log;
}

// Commands are traced by whichever thread sends them.
std::mutex& traceLock() {
    static std::mutex lock;
    return lock;
}

void trace(const char* direction, const char* line, size_t size) {
    if (!tracePipe) return;
    std::lock_guard<std::mutex> hold(traceLock());
    traceLog() << direction;
    traceLog().write(line, static_cast<std::streamsize>(size));
    traceLog() << std::endl;
}

void trace(const char* direction, const std::string& line) {
    if (tracePipe) trace(direction, line.data(), line.size());
}

// The back end may have closed the console window and left while the
// program was busy: its last words are then still in the reply pipe.
bool leftLastWindowClosed() {
    std::string line;
    char c;
    while (nextReadyByte(c)) {
        if (c != '\n') {
            line += c;
            continue;
        }
        if (startsWith(line, "event:") && isLastWindowClosed(line.substr(6))) return true;
        line.clear();
    }
    return false;
}

// Reaps the back end once it has ended; false while it runs. A back end that
// has just let go of a pipe may be on its way out, so it is looked at up to
// tries times, 5 ms apart.
bool backendEnded(int tries, int& status) {
    if (backendPid <= 0) return false;
    pid_t ended = 0;
    for (; tries > 0 && ended == 0; tries--) {
        ended = waitpid(backendPid, &status, WNOHANG);
        if (ended == 0 && tries > 1) usleep(5000);
    }
    if (ended != backendPid) return false;
    backendPid = 0;
    return true;
}

// Lost in mid-run: how it ended says more than which pipe broke, and it is
// mostly dying, so it is worth a longer look.
const int TRIES_WHEN_LOST = 40;
// At the end of a run its output has ended because it is done, and with its
// console in a window it stays; only one that died as it closed its output
// is caught here, and that takes a moment at most.
const int TRIES_AT_END = 10;

// What the back end could not do after the program stopped waiting for it
// (a snapshot that could not be written): reported at the end of the run,
// which then fails. Made on first use, as every object of the library is.
std::string& failures() {
    static std::string text;
    return text;
}

// Set when the back end has said that its work is done.
bool backendDone = false;

// True for a line that shows the back end's work moving on at the end.
bool noteReply(const std::string& line) {
    if (line == DONE) backendDone = true;
    if (startsWith(line, FAILURE_PREFIX)) {
        failures() += "Error: " + line.substr(std::strlen(FAILURE_PREFIX)) + "\n";
        return true;
    }
    return line == BUSY;
}

// Reads the replies to their end. The bound is for standing still, not for
// the whole: a back end still at work (large pictures on a loaded machine)
// says it is busy now and then, and is waited for; events alone are not
// work. False when it has not said so for the bound.
bool readToEndOfReplies(std::chrono::milliseconds bound) {
    using Clock = std::chrono::steady_clock;
    Clock::time_point deadline = Clock::now() + bound;
    std::string line;
    char rest[4096];
    auto take = [&](const char* bytes, size_t size) {
        for (size_t i = 0; i < size; i++) {
            if (bytes[i] != '\n') {
                if (line.size() < MAX_REPLY_LINE) line += bytes[i];
                continue;
            }
            if (noteReply(line)) deadline = Clock::now() + bound;
            line.clear();
        }
    };
    take(readBuffer + readPos, readEnd - readPos);
    readPos = readEnd = 0;
    for (;;) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) return false;
        pollfd ready = {pin, POLLIN, 0};
        int events = poll(&ready, 1, static_cast<int>(left.count()));
        if (events == 0 || (events < 0 && errno == EINTR)) continue;
        if (events < 0) return false;
        ssize_t got = read(pin, rest, sizeof rest);
        if (got == 0) return true;
        if (got < 0 && errno != EINTR) return false;
        if (got > 0) take(rest, static_cast<size_t>(got));
    }
}

std::string describeEnd(int status) {
    if (WIFSIGNALED(status)) {
        return "it was killed by signal " + integerToString(WTERMSIG(status)) + " (" +
               strsignal(WTERMSIG(status)) + ")";
    }
    return "it ended with exit status " + integerToString(WEXITSTATUS(status));
}

void reportLost(const std::string& why) {
    std::cerr << "Error: Lost the display back end (java -jar qob.jar): " << why << std::endl;
}

// The back end ends with status 2 before it plays anything when the event
// script has bad lines, which it has listed above.
const int BAD_SCRIPT_STATUS = 2;

void reportEnd(int status) {
    const char* script = std::getenv("QOBEVENTS");
    if (script && *script && WIFEXITED(status) && WEXITSTATUS(status) == BAD_SCRIPT_STATUS) {
        std::cerr << "Error: The event script " << script << " cannot be played" << std::endl;
        return;
    }
    reportLost(describeEnd(status));
}

[[noreturn]] void lostBackend(const std::string& what) {
    // Standard error flushes standard output first, which would come back here.
    ending = true;
    lost = true;
    if (leftLastWindowClosed()) exitProgram(0);
    // Even status 0 is a loss while the program still runs.
    int status;
    if (backendEnded(TRIES_WHEN_LOST, status)) {
        reportEnd(status);
    } else {
        reportLost(what);
    }
    exitProgram(1);
}

// A back end that has gone shows as a failed write, not as SIGPIPE. Any
// other write keeps the signal as it was: a program that draws and is piped
// into "head" still ends as a plain one does. A flag, not a signal mask per
// write, which cost a third of the command rate.
// Per thread: SIGPIPE goes to the thread whose write failed.
thread_local volatile sig_atomic_t writingCommand = 0;
struct sigaction pipeSignalBefore;

void onPipeSignal(int signal) {
    if (writingCommand) return;
    if (pipeSignalBefore.sa_handler == SIG_IGN) return;
    if (pipeSignalBefore.sa_flags & SA_SIGINFO) {
        siginfo_t info = {};
        info.si_signo = signal;
        pipeSignalBefore.sa_sigaction(signal, &info, nullptr);
        return;
    }
    if (pipeSignalBefore.sa_handler != SIG_DFL) {
        pipeSignalBefore.sa_handler(signal);
        return;
    }
    // Delivered as the handler returns, and then fatal as it would have been.
    ::signal(SIGPIPE, SIG_DFL);
    raise(SIGPIPE);
}

void catchPipeSignal() {
    static bool caught = false;
    if (caught) return;
    caught = true;
    struct sigaction action = {};
    action.sa_handler = onPipeSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGPIPE, &action, &pipeSignalBefore);
}

ssize_t writeCommand(const char* bytes, size_t size) {
    writingCommand = 1;
    ssize_t written = write(pout, bytes, size);
    writingCommand = 0;
    return written;
}

// Commands wait in a batch and go in one write, instead of one write each:
// an animation sends a hundred thousand a frame. The batch is sent before
// any answer is awaited, when it is full, at the end, and by a flushing
// thread once its first command has waited FLUSH_AFTER, so that what the
// program drew shows while it computes. The batch holds whole lines only.
const size_t BATCH_BYTES = size_t(1) << 16;
const std::chrono::milliseconds FLUSH_AFTER{10};

struct Batch {
    std::mutex lock;
    std::condition_variable filled;
    // Atomic, since the end-signal handler reads them: bytes[written, size)
    // are whole command lines not yet written.
    std::atomic<size_t> size{0};
    std::atomic<size_t> written{0};
    // Set while a thread writes part of the batch.
    std::atomic<bool> writing{false};
    std::chrono::steady_clock::time_point firstAt;
    bool flusherRunning = false;
    // A write of the flusher that failed, reported by the program's own
    // thread when it next sends.
    int failure = 0;
    char bytes[BATCH_BYTES];
};

// Made by connectPipe, never freed: the flushing thread may outlive every
// static object. A plain pointer, so that the signal handler may read it.
Batch* batch = nullptr;

// Writes bytes[written, size) and empties the batch; the error number of a
// failed write, or 0. The caller holds the batch's lock.
int writeBatch(Batch& b) {
    int failure = 0;
    const size_t size = b.size.load();
    b.writing = true;
    while (b.written < size) {
        ssize_t n = writeCommand(b.bytes + b.written, size - b.written);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            failure = errno;
            break;
        }
        b.written += static_cast<size_t>(n);
    }
    b.writing = false;
    if (tracePipe && failure == 0) {
        for (const char *line = b.bytes, *end = b.bytes + size; line < end;) {
            const char* newline =
                static_cast<const char*>(std::memchr(line, '\n', static_cast<size_t>(end - line)));
            trace("-> ", line, static_cast<size_t>(newline - line));
            line = newline + 1;
        }
    }
    // Emptied in this order, so that a handler in between writes nothing twice.
    b.size = 0;
    b.written = 0;
    return failure;
}

void flusher() {
    Batch& b = *batch;
    std::unique_lock<std::mutex> hold(b.lock);
    for (;;) {
        if (b.size == 0) {
            b.filled.wait(hold);
            continue;
        }
        const auto due = b.firstAt + FLUSH_AFTER;
        if (std::chrono::steady_clock::now() < due) {
            b.filled.wait_until(hold, due);
            continue;
        }
        const int failure = writeBatch(b);
        if (failure != 0 && b.failure == 0) b.failure = failure;
    }
}

// A child of a fork has no flusher, and the lock may have been taken by it:
// the child starts afresh with what the batch held.
void prepareFork() { batch->lock.lock(); }

void afterForkInParent() { batch->lock.unlock(); }

void afterForkInChild() {
    new (&batch->lock) std::mutex;
    new (&batch->filled) std::condition_variable;
    batch->flusherRunning = false;
}

// Ending signals go to the program's threads, not to the flusher, and a
// write of its own to a lost back end shows as a failed write.
void startFlusher(Batch& b) {
    static bool forkHandled = false;
    if (!forkHandled) {
        pthread_atfork(prepareFork, afterForkInParent, afterForkInChild);
        forkHandled = true;
    }
    sigset_t blocked;
    sigset_t before;
    sigemptyset(&blocked);
    for (int signal : {SIGTERM, SIGINT, SIGHUP, SIGPIPE}) sigaddset(&blocked, signal);
    pthread_sigmask(SIG_BLOCK, &blocked, &before);
    std::thread(flusher).detach();
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
    b.flusherRunning = true;
}

void reportWriteFailure(int failure) {
    if (ending) return;
    lostBackend(std::string("it no longer reads commands (") + std::strerror(failure) + ")");
}

// From the end-signal handler: what waits in the batch goes first, unless
// a write of it is under way, which is given a moment to end.
void sendBatchFromSignal() {
    Batch* b = batch;
    if (b == nullptr || pout < 0) return;
    for (int waited = 0; b->writing && waited < 100; waited++) {
        timespec millisecond = {0, 1000000};
        nanosleep(&millisecond, nullptr);
    }
    if (b->writing) return;
    size_t from = b->written;
    const size_t size = b->size;
    while (from < size) {
        const ssize_t n = write(pout, b->bytes + from, size - from);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        from += static_cast<size_t>(n);
    }
}
void letBackendFinish();

// Ended by a signal (Ctrl-C, a kill, a time-out), the program first lets
// the back end finish what it was sent, its pictures above all, as a normal
// end would; then it ends by the signal as it would have. Only what is safe
// in a handler is done here, and the wait is bounded.
void onEndSignal(int signal) {
    letBackendFinish();
    if (backendInOwnGroup && backendPid > 0) kill(backendPid, signal);
    ::signal(signal, SIG_DFL);
    raise(signal);
}

void letBackendFinish() {
    sendBatchFromSignal();
    if (pout >= 0) close(pout);
    pout = -1;
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    const long long deadline =
        now.tv_sec * 1000LL + now.tv_nsec / 1000000 + END_OF_REPLIES_BOUND.count();
    char rest[4096];
    for (;;) {
        clock_gettime(CLOCK_MONOTONIC, &now);
        const long long left = deadline - (now.tv_sec * 1000LL + now.tv_nsec / 1000000);
        if (left <= 0) break;
        pollfd ready = {pin, POLLIN, 0};
        const int events = poll(&ready, 1, static_cast<int>(left));
        if (events < 0 && errno == EINTR) continue;
        if (events <= 0) break;
        const ssize_t got = read(pin, rest, sizeof rest);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
    }
}

// The program's last word to the back end when a fatal signal ends it, so
// that its windows say it crashed, with the line a shell shows for it. Each
// is written whole from the handler, which may not build one.
struct Crash {
    int signal;
    const char* line;
};
const Crash CRASHES[] = {
    {SIGSEGV, "QOBConsole.ended(\"SIGSEGV Segmentation fault\")\n"},
    {SIGABRT, "QOBConsole.ended(\"SIGABRT Aborted\")\n"},
    {SIGFPE, "QOBConsole.ended(\"SIGFPE Floating point exception\")\n"},
    {SIGBUS, "QOBConsole.ended(\"SIGBUS Bus error\")\n"},
    {SIGILL, "QOBConsole.ended(\"SIGILL Illegal instruction\")\n"},
};

void onCrashSignal(int signal) {
    for (const Crash& crash : CRASHES) {
        if (crash.signal != signal || pout < 0) continue;
        writingCommand = 1;
        ssize_t ignored = write(pout, crash.line, std::strlen(crash.line));
        (void)ignored;
        writingCommand = 0;
    }
    letBackendFinish();
    // A fault comes back as the handler returns, and is fatal then; a raised signal is delivered.
    ::signal(signal, SIG_DFL);
    raise(signal);
}

// Only where the program has left the signal as it was; on a stack of its
// own, since the commonest crash of a first program is a recursion that has
// used up its stack.
void catchCrashSignals() {
    static bool caught = false;
    if (caught) return;
    caught = true;
    // A stack the program (or a sanitizer) set up already is left as it is.
    static char alternateStack[64 * 1024];
    stack_t current = {};
    bool stackReady = sigaltstack(nullptr, &current) == 0 && !(current.ss_flags & SS_DISABLE);
    for (const Crash& crash : CRASHES) {
        struct sigaction before;
        if (sigaction(crash.signal, nullptr, &before) != 0 || before.sa_handler != SIG_DFL ||
            (before.sa_flags & SA_SIGINFO)) {
            continue;
        }
        if (!stackReady) {
            stack_t stack = {};
            stack.ss_sp = alternateStack;
            stack.ss_size = sizeof alternateStack;
            stackReady = sigaltstack(&stack, nullptr) == 0;
        }
        struct sigaction action = {};
        action.sa_handler = onCrashSignal;
        action.sa_flags = stackReady ? SA_ONSTACK : 0;
        sigemptyset(&action.sa_mask);
        sigaction(crash.signal, &action, nullptr);
    }
}

// Only where the program has left the signal as it was.
void catchEndSignals() {
    static bool caught = false;
    if (caught) return;
    caught = true;
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
        struct sigaction before;
        if (sigaction(signal, nullptr, &before) != 0 || before.sa_handler != SIG_DFL ||
            (before.sa_flags & SA_SIGINFO)) {
            continue;
        }
        struct sigaction action = {};
        action.sa_handler = onEndSignal;
        sigemptyset(&action.sa_mask);
        sigaction(signal, &action, nullptr);
    }
}

}  // namespace

bool isLastWindowClosed(const std::string& text) {
    static const std::string NAME = "lastWindowClosed";
    size_t start = 0;
    while (start < text.size() && std::isspace(static_cast<unsigned char>(text[start]))) start++;
    if (text.compare(start, NAME.size(), NAME) != 0) return false;
    const size_t after = start + NAME.size();
    return after == text.size() ||
           !(std::isalnum(static_cast<unsigned char>(text[after])) || text[after] == '_');
}

void queueLastWindowClosed() { lastWindowClosedQueued = true; }

bool lastWindowClosedHasCome() { return lastWindowClosedRead; }

void keepLastWindowClosed(bool keep) { lastWindowClosedKept = keep; }

bool lastWindowClosedUnheard() { return lastWindowClosedRead && !lastWindowClosedQueued; }

Queue<std::string>& eventLines() {
    static Queue<std::string> lines;
    return lines;
}

void connectPipe(int in, int out, pid_t backend) {
    catchPipeSignal();
    if (batch == nullptr) {
        batch = new Batch;
        // A program that calls exit itself still sends what it drew.
        std::atexit([] {
            ending = true;
            flushCommands();
        });
    }
    {
        // Commands of an earlier connection have nowhere to go; the flushing
        // thread writes to pout under the same lock.
        std::lock_guard<std::mutex> hold(batch->lock);
        batch->size = 0;
        batch->written = 0;
        batch->failure = 0;
        pout = out;
    }
    if (backend > 0) {
        catchEndSignals();
        catchCrashSignals();
    }
    pin = in;
    backendPid = backend;
    backendInOwnGroup = backend > 0 && getpgid(backend) == backend;
    everConnected = true;
    backendDone = false;
    readPos = readEnd = 0;
    starter = nullptr;
}

void startPipeWhenNeeded(void (*start)()) { starter = start; }

void openTraceLog(const std::string& filename, bool trace) {
    std::ofstream& log = traceLog();
    log.close();
    log.clear();
    log.open(filename, std::ios::out | std::ios::trunc);
    tracePipe = trace;
}

void putPipe(const std::string& command) {
    if (starter && !ending) starter();
    if (!everConnected) {
        // Nothing ever connected: start-up has not run, either because the
        // program has a main of its own or because Main has not begun. In
        // the middle of static initialisation the standard streams may not
        // be made yet; this makes sure they are.
        const std::ios_base::Init streams;
        if (&programHasEntry == nullptr) {
            std::cerr
                << "Error: The display back end was never started: a program that draws includes "
                   "\"support/main.h\" in the source that defines Main, and has no main of its own"
                << std::endl;
        } else {
            std::cerr << "Error: A graphics object, window or timer was made before Main began (at "
                         "namespace scope "
                         "or as a static member): the display back end starts with Main, so make "
                         "it in Main "
                         "or in a function that Main calls"
                      << std::endl;
        }
        std::exit(1);
    }
    Batch& b = *batch;
    const size_t size = command.size() + 1;
    int failure;
    {
        std::lock_guard<std::mutex> hold(b.lock);
        failure = b.failure;
        b.failure = 0;
        if (failure == 0 && b.size + size > BATCH_BYTES) failure = writeBatch(b);
        if (failure == 0 && size > BATCH_BYTES) {
            // Longer than a batch: on its own, in one write as far as the pipe allows.
            std::string line = command;
            for (char& c : line) {
                if (c == '\n') c = ' ';
            }
            line += '\n';
            for (size_t done = 0; done < line.size() && failure == 0;) {
                ssize_t n = writeCommand(line.data() + done, line.size() - done);
                if (n < 0 && errno != EINTR) failure = errno;
                if (n > 0) done += static_cast<size_t>(n);
            }
            if (failure == 0) trace("-> ", line.data(), line.size() - 1);
        } else if (failure == 0) {
            // A newline in caller text would end the command early.
            char* to = b.bytes + b.size;
            for (char c : command) *to++ = c == '\n' ? ' ' : c;
            *to = '\n';
            if (b.size == 0) {
                b.firstAt = std::chrono::steady_clock::now();
                if (!b.flusherRunning) startFlusher(b);
                b.filled.notify_one();
            }
            b.size += size;
        }
    }
    if (failure != 0) reportWriteFailure(failure);
}

void flushCommands() {
    if (batch == nullptr) return;
    int failure;
    {
        std::lock_guard<std::mutex> hold(batch->lock);
        failure = batch->failure;
        batch->failure = 0;
        if (failure == 0 && batch->size > 0) failure = writeBatch(*batch);
    }
    if (failure != 0) reportWriteFailure(failure);
}

std::string getPipe() {
    std::string line;
    for (;;) {
        if (readPos == readEnd) {
            ssize_t got = read(pin, readBuffer, sizeof readBuffer);
            if (got == 0) lostBackend("it closed its output");
            if (got < 0) {
                if (errno == EINTR) continue;
                lostBackend(std::string("its output cannot be read (") + std::strerror(errno) +
                            ")");
            }
            readPos = 0;
            readEnd = static_cast<size_t>(got);
        }
        const char* start = readBuffer + readPos;
        const char* newline = static_cast<const char*>(std::memchr(start, '\n', readEnd - readPos));
        const size_t taken = newline ? static_cast<size_t>(newline - start) : readEnd - readPos;
        if (line.size() + taken > MAX_REPLY_LINE) {
            ending = true;
            std::cerr << "Error: A line from the display back end is longer than "
                      << (MAX_REPLY_LINE >> 20) << " MiB, the longest console line that can be read"
                      << std::endl;
            exitProgram(1);
        }
        line.append(start, taken);
        readPos += taken;
        if (newline) {
            readPos++;
            break;
        }
    }
    trace("<- ", line);
    return line;
}

namespace {

// Reads up to the answer; an end-of-input line answers only a line request.
bool getAnswer(std::string& result, bool lineRequest) {
    flushCommands();
    for (;;) {
        std::string line = getPipe();
        if (startsWith(line, "result:")) {
            result = line.substr(7);
            return true;
        }
        if (startsWith(line, "event:")) {
            std::string text = line.substr(6);
            if (isLastWindowClosed(text)) {
                if (!lastWindowClosedQueued && !lastWindowClosedKept) exitProgram(0);
                lastWindowClosedRead = true;
            }
            eventLines().enqueue(std::move(text));
        }
        if (lineRequest && line == END_OF_INPUT) return false;
        noteReply(line);
    }
}

}  // namespace

std::string getResult() {
    std::string result;
    getAnswer(result, false);
    return result;
}

bool getLineResult(std::string& line) { return getAnswer(line, true); }

void getStatus() {
    std::string result = getResult();
    if (result != "ok") error(result);
}

void tellEnding(int status) {
    // Said only of a failure: a run that ends well sends nothing at its end.
    if (status == 0 || !everConnected || lost || pout < 0) return;
    putPipe("QOBConsole.ended(\"" + integerToString(status) + "\")");
}

void exitProgram(int status) {
    ending = true;
    std::cout.flush();
    tellEnding(status);
    if (endPipe() && status == 0) status = 1;
    std::exit(status);
}

bool endPipe(std::chrono::milliseconds bound) {
    if (!lost) flushCommands();
    // Pipes without a back end of ours are someone else's to end.
    if (backendPid <= 0) return false;
    int tries = 1;
    if (!lost && pout >= 0) {
        {
            std::lock_guard<std::mutex> hold(batch->lock);
            close(pout);
            pout = -1;
        }
        if (!readToEndOfReplies(bound)) {
            // Still running, or it would have closed its output: whatever it
            // has not yet carried out is lost with the program's end.
            reportLost("it did not finish the program's commands within " +
                       integerToString(static_cast<int>(bound.count())) + " ms");
            return true;
        }
        // Done, it has nothing left to fail: its own end, tens of milliseconds
        // for a JVM, is not waited for, nor looked at.
        tries = backendDone ? 0 : TRIES_AT_END;
    }
    int status;
    const bool failed =
        backendEnded(tries, status) && !(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    if (failed) reportEnd(status);
    if (failures().empty()) return failed;
    std::cerr << failures() << std::flush;
    failures().clear();
    return true;
}

}  // namespace qob::detail
