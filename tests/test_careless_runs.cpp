// Programs on the library run the careless ways they are run: with standard
// streams closed, event scripts that are not plain files, file names in any
// bytes and any locale, displays that do not answer, and pictures that
// cannot be written. Against the real back end, without a display.
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "tests/fake-x-server.h"
#include "tests/graphics-run.h"

using namespace graphics_run;
using testing::HasSubstr;
using testing::Not;

namespace {

std::string program(const std::string& name) { return std::string(HEADLESS_PROGRAMS) + "/" + name; }

struct Outcome {
    Finished finished;
    std::string errors;
    milliseconds took{0};
};

class CarelessRun : public testing::Test {
protected:
    void SetUp() override {
        if (!onPath("java")) GTEST_SKIP() << "no java on the path";
        ASSERT_FALSE(folder.path.empty());
    }

    // argv run in the test's folder, with the jar from the build and no
    // display, console setting or script but those in settings.
    Outcome run(const std::vector<std::string>& argv, std::vector<std::string> settings,
                const std::string& input = "") {
        std::vector<std::string> all = {"DISPLAY",
                                        "QOBTRACE",
                                        "CPPFONT",
                                        "QOBEVENTS",
                                        "QOBSNAPSHOTS",
                                        "QOBCONSOLE",
                                        "QOBJAR=" + std::string(BACKEND_FOLDER) + "/qob.jar"};
        all.insert(all.end(), settings.begin(), settings.end());
        writeFile(folder.path + "/input", input);
        Outcome run;
        const auto started = steady_clock::now();
        {
            Process process(argv, all, folder.path, folder.path + "/errors",
                            folder.path + "/input");
            run.finished = process.finish();
        }
        run.took = std::chrono::duration_cast<milliseconds>(steady_clock::now() - started);
        run.errors = fileText(folder.path + "/errors");
        return run;
    }

    bool exists(const std::string& name) {
        struct stat status;
        return stat((folder.path + "/" + name).c_str(), &status) == 0;
    }

    TempDir folder;
};

// Left closed, 0 and 1 would be the command pipe's ends, and the program's
// output would be read as commands.
TEST_F(CarelessRun, ClosedStandardStreamsNeverReachTheBackEnd) {
    const Outcome r = run({"/bin/sh", "-c", "exec \"$0\" <&- >&-", program("print-and-draw")},
                          {"QOBSNAPSHOTS=" + folder.path + "/shots"});
    EXPECT_TRUE(r.finished.exited);
    EXPECT_EQ(r.finished.status, 0) << r.errors;
    EXPECT_EQ(r.errors, "");
    EXPECT_THAT(filesIn(folder.path + "/shots"),
                testing::ElementsAre(HasSubstr("print-and-draw-1-kept.png")));
}

// No locale at all, as under cron or env -i: names are bytes all the same.
TEST_F(CarelessRun, FileNamesPassAsBytesWhateverTheLocale) {
    const std::vector<std::string> noLocale = {"LANG", "LC_ALL", "LC_CTYPE", "LANGUAGE",
                                               "QOBSNAPSHOTS=sn\xC3\xA4ps"};
    const Outcome r = run({program("save-names")}, noLocale,
                          "\"nl\\nname.png\"\n\"bild-\\303\\274.png\"\n\"x\\377.png\"\n");
    EXPECT_EQ(r.finished.status, 0) << r.errors;
    EXPECT_EQ(
        r.finished.output,
        "error: GWindow.saveImage: \"nl\\nname.png\" cannot be a file name: it holds a newline\n"
        "saved\n"
        "error: GWindow.saveImage: cannot write \"x\\xFF.png\": not UTF-8 text, as file names are "
        "here\n");
    EXPECT_FALSE(exists("nl name.png"));
    EXPECT_TRUE(exists("bild-\xC3\xBC.png"));
    EXPECT_TRUE(exists("sn\xC3\xA4ps/save-names-1-names.png")) << r.errors;

    // Decoded, the folder's name would become another one, with U+FFFD in it.
    const Outcome bad = run({program("save-names")}, {"QOBSNAPSHOTS=sn\xFFx"}, "\"a.png\"\n");
    EXPECT_EQ(bad.finished.status, 1);
    EXPECT_THAT(bad.errors,
                HasSubstr("Error: QOBSNAPSHOTS: \"sn\\xFFx\" cannot be a folder name here"));
    EXPECT_FALSE(exists("sn\xEF\xBF\xBDx"));
}

TEST_F(CarelessRun, APictureThatCannotBeWrittenFailsTheRunNamingTheFileAndTheReason) {
    writeFile(folder.path + "/a-file", "");
    Outcome r = run({program("save-names")}, {"QOBSNAPSHOTS=" + folder.path + "/a-file"});
    EXPECT_EQ(r.finished.status, 1);
    EXPECT_EQ(r.errors, "Error: cannot write " + folder.path + "/a-file/save-names-1-names.png: " +
                            folder.path + "/a-file is not a folder\n");

    // A full disk: a small file system of the run's own (root only).
    const std::string unshare = "/usr/bin/unshare";
    if (geteuid() != 0 || access(unshare.c_str(), X_OK) != 0)
        GTEST_SKIP() << "no file system of its own to fill";
    const std::string full = folder.path + "/full";
    ASSERT_EQ(mkdir(full.c_str(), 0700), 0);
    r = run({unshare, "-m", "/bin/sh", "-c",
             "mount -t tmpfs -o size=64k tmpfs \"$1\" && head -c 65536 /dev/zero >\"$1/fill\"; "
             "exec \"$0\"",
             program("save-names"), full},
            {"QOBSNAPSHOTS=" + full});
    EXPECT_EQ(r.finished.status, 1);
    EXPECT_EQ(r.errors,
              "Error: cannot write " + full + "/save-names-1-names.png: No space left on device\n");
}

// A script is read once, before Main, from whatever the program can open;
// the back end plays what the program read.
TEST_F(CarelessRun, EventScriptsFromAnyPathAreReadOnceAndCheckedBeforeMain) {
    const std::string fifo = folder.path + "/fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string played = "Main runs\nline: Ada\nclicked\n";
    struct Case {
        const char* what;
        std::string script;  // the text, or the path when text is empty
        std::string path;
        std::string output;
        std::string error;
    } cases[] = {
        {"old Mac line ends", "# a comment, then more\rconsole Ada\rclick 5 5\r", "", played, ""},
        {"an em space before console",
         "\xE2\x80\x83"
         "console Ada\nclick 5 5\n",
         "", played, ""},
        {"a bad line", "console Ada\nclick 5\n", "", "", "line 2: needs 2 whole numbers: click 5"},
        {"an endless device", "", "/dev/zero", "",
         "Error: The event script /dev/zero cannot be read: it is a device, not a file\n"},
        {"a FIFO nobody writes to", "", fifo, "",
         "Error: The event script " + fifo + " cannot be read: nothing came from it for 5000 ms"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string path = c.path;
        if (path.empty()) {
            path = folder.path + "/script.events";
            writeFile(path, c.script);
        }
        const Outcome r =
            run({program("script-first-line")}, {"QOBEVENTS=" + path, "QOBCONSOLE=terminal"},
                "the user's own input\n");
        EXPECT_EQ(r.finished.output, c.output);
        EXPECT_EQ(r.finished.status, c.error.empty() ? 0 : 1);
        if (c.error.empty())
            EXPECT_EQ(r.errors, "");
        else
            EXPECT_THAT(r.errors, HasSubstr(c.error));
    }

    // A process substitution, and a FIFO with a writer: each read by one side.
    const Outcome substituted =
        run({"/bin/bash", "-c", "QOBEVENTS=<(printf 'console Ada\\nclick 5 5\\n') exec \"$0\"",
             program("script-first-line")},
            {"QOBCONSOLE=terminal"});
    EXPECT_EQ(substituted.finished.output, played) << substituted.errors;
    std::thread writer([&] { writeFile(fifo, "console Ada\nclick 5 5\n"); });
    const Outcome fromFifo =
        run({program("script-first-line")}, {"QOBEVENTS=" + fifo, "QOBCONSOLE=terminal"});
    writer.join();
    EXPECT_EQ(fromFifo.finished.output, played) << fromFifo.errors;
}

// A display that does not take us is no display: the program keeps its
// streams at once, and the back end draws off-screen instead of hanging in
// the toolkit's start.
TEST_F(CarelessRun, ADisplayThatDoesNotAnswerIsNoDisplay) {
    for (FakeServer::Mode mode :
         {FakeServer::NEVER_ACCEPTS, FakeServer::NEVER_ANSWERS, FakeServer::REFUSES}) {
        SCOPED_TRACE(mode);
        FakeServer server(mode);
        ASSERT_FALSE(server.number.empty());
        const Outcome console =
            run({program("print-and-draw")}, {"DISPLAY=" + server.display(), "QOBCONSOLE=window",
                                              "QOBSNAPSHOTS=" + folder.path + "/shots"});
        EXPECT_EQ(console.finished.status, 0) << console.errors;
        EXPECT_THAT(console.finished.output,
                    testing::EndsWith("\", \"printed\")\nand half of one more\n"));
        EXPECT_THAT(console.errors, HasSubstr("no display can be reached"));
        EXPECT_THAT(console.errors, Not(HasSubstr("Lost")));
        EXPECT_LT(console.took, seconds(30));
    }
}

}  // namespace
