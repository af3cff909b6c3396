// Commands through a real pipe to a back end that only drains them: the
// command set beside the same lines formatted by a string stream and
// written directly.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <sstream>
#include <thread>
#include <vector>

#include "support/internal/pipe.h"
#include "support/internal/platform.h"

using namespace qob::detail;

namespace {

// Times create, move and delete commands for 100000 objects, sent once through the platform object
// and once as lines built in string streams and passed to write. Each benchmark sets up its own
// pipe and draining thread before its timed loop, so only the sending is measured. The thread must
// keep reading while commands are sent, because a full pipe blocks the writer.
const int OBJECTS = 100000;

// Plays the back end: reads and drops every command line.
class DrainedPipe {
public:
    DrainedPipe() {
        if (pipe(commands) != 0 || pipe(replies) != 0) std::abort();
        // The platform calls below take no descriptor, so the pipe has to be connected before the
        // first of them.
        connectPipe(replies[0], commands[1], 0);
        drainer = std::thread([this] {
            char chunk[1 << 16];
            // The loop ends when read returns 0, which happens once the write end is closed, or a
            // negative value on an error.
            while (read(commands[0], chunk, sizeof chunk) > 0) {
            }
        });
    }
    ~DrainedPipe() {
        // Closing the write end comes first: it ends the thread's loop, and without it join would
        // wait forever.
        close(commands[1]);
        drainer.join();
        close(commands[0]);
        close(replies[0]);
        close(replies[1]);
    }
    int out() const { return commands[1]; }

private:
    int commands[2];
    int replies[2];
    std::thread drainer;
};

// Stand-ins with distinct addresses, never dereferenced.
GObject* objectAt(std::vector<double>& storage, int i) {
    return reinterpret_cast<GObject*>(&storage[static_cast<size_t>(i)]);
}

void BM_PlatformCreateMoveDelete(benchmark::State& state) {
    DrainedPipe backend;
    std::vector<double> storage(OBJECTS);
    Platform* platform = getPlatform();
    for (auto _ : state) {
        for (int i = 0; i < OBJECTS; i++) {
            GObject* gobj = objectAt(storage, i);
            platform->createGRect(gobj, 40, 12.5);
            // x stays within 0 to 639 while y keeps growing: object 1000 goes to (360, 250).
            platform->setLocation(gobj, i % 640, i * 0.25);
            platform->deleteGObject(gobj);
        }
    }
    state.SetItemsProcessed(state.iterations() * OBJECTS * 3);
}

void writeLine(int fd, std::ostringstream& line) {
    line << '\n';
    std::string text = line.str();
    // A short write would leave a broken line and a false count, so it ends the run.
    if (write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size())) std::abort();
}

void BM_StreamReferenceCreateMoveDelete(benchmark::State& state) {
    DrainedPipe backend;
    std::vector<double> storage(OBJECTS);
    for (auto _ : state) {
        for (int i = 0; i < OBJECTS; i++) {
            const void* gobj = objectAt(storage, i);
            std::ostringstream create, move, remove;
            create << "GRect.create(\"" << gobj << "\", " << 40.0 << ", " << 12.5 << ")";
            writeLine(backend.out(), create);
            move << "GObject.setLocation(\"" << gobj << "\", " << double(i % 640) << ", "
                 << i * 0.25 << ")";
            writeLine(backend.out(), move);
            remove << "GObject.delete(\"" << gobj << "\")";
            writeLine(backend.out(), remove);
        }
    }
    state.SetItemsProcessed(state.iterations() * OBJECTS * 3);
}

}  // namespace

BENCHMARK(BM_PlatformCreateMoveDelete)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StreamReferenceCreateMoveDelete)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
