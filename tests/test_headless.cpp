// Graphics programs without a display: driven by event scripts, checked
// through the pictures the back end writes, and never left waiting for
// input that cannot come.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#include "tests/graphics-run.h"

using namespace graphics_run;
using testing::HasSubstr;
using testing::Not;

namespace {

std::string program(const std::string& name) { return std::string(HEADLESS_PROGRAMS) + "/" + name; }

// A headless run with the console on the terminal; each setting as Process takes them.
struct HeadlessRun {
    // When exited is false, status holds the number of the signal that ended the program, as the
    // signal test below relies on.
    Finished finished;
    std::string errors;
};

// Plays one program to its end and gathers what it left. The settings named here come first and
// the caller's are appended, so QOBEVENTS can stand bare in this list and still get its value from
// runScript.
HeadlessRun runHeadless(const std::string& name, const TempDir& folder,
                        const std::vector<std::string>& settings, const std::string& input = "") {
    std::vector<std::string> all = {"DISPLAY",   "QOBTRACE",     "CPPFONT",
                                    "QOBEVENTS", "QOBSNAPSHOTS", "QOBCONSOLE=terminal"};
    all.insert(all.end(), settings.begin(), settings.end());
    // Written even when there is no input, so the path given to Process names a file and a second
    // run in the same folder does not read the first run's input.
    writeFile(folder.path + "/input", input);
    HeadlessRun run;
    {
        // The inner block destroys the Process before the errors file is read below.
        Process process({program(name)}, all, BACKEND_FOLDER, folder.path + "/errors",
                        folder.path + "/input");
        run.finished = process.finish();
    }
    run.errors = fileText(folder.path + "/errors");
    return run;
}

// Each call writes the same script.events, so a test may loop over scripts in one folder:
// runHeadless has finished with the program by the time it returns.
HeadlessRun runScript(const std::string& name, const TempDir& folder, const std::string& script,
                      const std::vector<std::string>& settings = {}) {
    writeFile(folder.path + "/script.events", script);
    std::vector<std::string> all = {"QOBEVENTS=" + folder.path + "/script.events"};
    all.insert(all.end(), settings.begin(), settings.end());
    return runHeadless(name, folder, all);
}

// Every test gets a new fixture and so a new folder, but the runs within one test share it and
// overwrite each other's script, input and errors.
class Headless : public testing::Test {
protected:
    void SetUp() override {
        if (!onPath("java")) GTEST_SKIP() << "no java on the path";
    }
    TempDir folder;
};

// Busy processes on every processor while it lives.
class Load {
public:
    // Two processes for each processor, so 16 on a machine with 8. hardware_concurrency may return
    // 0 when it cannot tell, and then the minimum of 2 applies.
    Load() {
        const unsigned n = std::max(2u, 2 * std::thread::hardware_concurrency());
        for (unsigned i = 0; i < n; i++) {
            pid_t child = fork();
            if (child == 0) {
                // The child must never leave this loop, or it would go on to run the tests a
                // second time. The volatile counter keeps the compiler from treating the loop as
                // empty.
                for (volatile unsigned long spin = 0;; spin = spin + 1) {
                }
            }
            // A failed fork returns -1, which must stay out of the list: the destructor would pass
            // it to kill, where -1 means every process this user may signal.
            if (child > 0) children.push_back(child);
        }
    }
    // All are killed before the first is waited for, so none keeps spinning during the waits. The
    // waitpid calls then collect the dead children, which would otherwise stay as zombies.
    ~Load() {
        for (pid_t child : children) kill(child, SIGKILL);
        for (pid_t child : children) waitpid(child, nullptr, 0);
    }
    // A copy would signal and wait for the same process ids again when it is destroyed.
    Load(const Load&) = delete;
    Load& operator=(const Load&) = delete;

private:
    std::vector<pid_t> children;
};

// The lines are played in order and give exactly the text of EVERY_EVENT, so a change to one needs
// the matching change to the other. The final Escape is followed by no close, yet the first window
// is still expected to report one when the script has run out.
const char* const EVERY_ACTION = R"(# Every kind of action, on the script's clock.
clock scripted
console Ada
window first
press 10 20
release 11 21
click 30 40
move 50 60
drag 10 10 30 10
key a
key Left
key Enter
type Hi!
button OK
console second line
# A click on the button is the button's.
click 210 160
console third
wait 250
window second
resize 320 240
click 5 5
close
window first
key Escape
)";

// One action can give several events. A press first moves the mouse there, and the release at 11
// 21 drags it from 10 20. The drag over 20 pixels takes three steps of 6.67, rounded to 17, 23 and
// 30. Left makes no character, so it has no KEY_TYPED, while H and ! are wrapped in a press and
// release of the shift key, '\20'. The wait of 250 spans the ticks at 100 and 200 but not one at
// 300.
const char* const EVERY_EVENT = R"(line: Ada
first: GMouseEvent:MOUSE_MOVED(10, 20)
first: GMouseEvent:MOUSE_PRESSED(10, 20)
first: GMouseEvent:MOUSE_DRAGGED(11, 21)
first: GMouseEvent:MOUSE_RELEASED(11, 21)
first: GMouseEvent:MOUSE_MOVED(30, 40)
first: GMouseEvent:MOUSE_PRESSED(30, 40)
first: GMouseEvent:MOUSE_RELEASED(30, 40)
first: GMouseEvent:MOUSE_CLICKED(30, 40)
first: GMouseEvent:MOUSE_MOVED(50, 60)
first: GMouseEvent:MOUSE_MOVED(10, 10)
first: GMouseEvent:MOUSE_PRESSED(10, 10)
first: GMouseEvent:MOUSE_DRAGGED(17, 10)
first: GMouseEvent:MOUSE_DRAGGED(23, 10)
first: GMouseEvent:MOUSE_DRAGGED(30, 10)
first: GMouseEvent:MOUSE_RELEASED(30, 10)
first: GKeyEvent:KEY_PRESSED('A')
first: GKeyEvent:KEY_TYPED('a')
first: GKeyEvent:KEY_RELEASED('A')
first: GKeyEvent:KEY_PRESSED('%')
first: GKeyEvent:KEY_RELEASED('%')
first: GKeyEvent:KEY_PRESSED('\12')
first: GKeyEvent:KEY_TYPED('\12')
first: GKeyEvent:KEY_RELEASED('\12')
first: GKeyEvent:KEY_PRESSED('\20')
first: GKeyEvent:KEY_PRESSED('H')
first: GKeyEvent:KEY_TYPED('H')
first: GKeyEvent:KEY_RELEASED('H')
first: GKeyEvent:KEY_RELEASED('\20')
first: GKeyEvent:KEY_PRESSED('I')
first: GKeyEvent:KEY_TYPED('i')
first: GKeyEvent:KEY_RELEASED('I')
first: GKeyEvent:KEY_PRESSED('\20')
first: GKeyEvent:KEY_PRESSED('1')
first: GKeyEvent:KEY_TYPED('!')
first: GKeyEvent:KEY_RELEASED('1')
first: GKeyEvent:KEY_RELEASED('\20')
first: GMouseEvent:MOUSE_MOVED(221, 163)
GActionEvent:ACTION_PERFORMED(OK) from OK
line: second line
first: GMouseEvent:MOUSE_MOVED(210, 160)
GActionEvent:ACTION_PERFORMED(OK) from OK
line: third
tick at 100
tick at 200
second: GWindowEvent:WINDOW_RESIZED()
second: GMouseEvent:MOUSE_MOVED(5, 5)
second: GMouseEvent:MOUSE_PRESSED(5, 5)
second: GMouseEvent:MOUSE_RELEASED(5, 5)
second: GMouseEvent:MOUSE_CLICKED(5, 5)
second: GWindowEvent:WINDOW_CLOSED()
first: GKeyEvent:KEY_PRESSED('\33')
first: GKeyEvent:KEY_TYPED('\33')
first: GKeyEvent:KEY_RELEASED('\33')
first: GWindowEvent:WINDOW_CLOSED()
done
)";

}  // namespace

// The same script runs three times and must give the same text to the letter. The loaded run would
// show up any event whose place depends on how fast the machine is, since the script's own clock
// decides when the ticks fall.
TEST_F(Headless, EveryKindOfActionGivesExactlyTheScriptedEventsOnEveryRunEvenUnderLoad) {
    for (const char* when : {"first run", "second run", "loaded"}) {
        SCOPED_TRACE(when);
        std::unique_ptr<Load> load;
        // Declared outside the if, so the busy processes live until the end of this pass and cover
        // the whole run.
        if (std::string(when) == "loaded") load = std::make_unique<Load>();
        HeadlessRun run = runScript("print-events", folder, EVERY_ACTION);
        EXPECT_EQ(run.finished.output, EVERY_EVENT) << run.errors;
        EXPECT_TRUE(run.finished.exited && run.finished.status == 0) << run.errors;
        EXPECT_EQ(run.errors, "");
    }
}

TEST_F(Headless, ABadLineIsReportedWithItsNumberBeforeAnyActionIsPlayed) {
    HeadlessRun run =
        runScript("print-events", folder,
                  "console Ada\n# fine so far\nclik 1 2\nwait soon\nkey NoSuchKey\nclick 1 2\n");
    EXPECT_THAT(run.errors, HasSubstr("line 3: no such action \"clik\""));
    EXPECT_THAT(run.errors, HasSubstr("line 4: \"soon\" is not a whole number"));
    EXPECT_THAT(run.errors, HasSubstr("line 5: no key \"NoSuchKey\""));
    EXPECT_THAT(run.errors, Not(HasSubstr("line 6")));
    EXPECT_THAT(run.errors, HasSubstr("Error: The event script "));
    EXPECT_THAT(run.errors, Not(HasSubstr("Lost the display back end")));
    // The first line would have printed "line: Ada" had it been played.
    EXPECT_EQ(run.finished.output, "");
    EXPECT_NE(run.finished.status, 0);
}

TEST_F(Headless, AScriptThatCannotBePlayedAsWrittenFailsTheRunNamingItsLine) {
    const struct {
        const char* script;
        const char* message;
    } cases[] = {
        {"window Score\nclick 5 5\n",
         "line 2: no window \"Score\" is open; the open windows are \"nothing\""},
        {"button Stop\n", "line 1: no button \"Stop\" in the window \"nothing\", which has none"},
        {"click 5 5\nclick 6 6\nwait 10\n",
         "line 2: the program ended before this action was played (and 1 more"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        HeadlessRun run = runScript("wait-without-source", folder, c.script, {"WAIT=click"});
        EXPECT_THAT(run.errors, HasSubstr(c.message));
        EXPECT_THAT(run.errors, HasSubstr("cannot be played"));
        EXPECT_NE(run.finished.status, 0);
    }
    // Unless what is left may be left.
    for (const char* script : {"click 5 5\noptional click 6 6\n", "click 5 5\nclick 6 6\nstay\n"}) {
        // The word optional excuses its own line, and stay lets the second click remain unplayed.
        SCOPED_TRACE(script);
        HeadlessRun run = runScript("wait-without-source", folder, script, {"WAIT=click"});
        EXPECT_TRUE(run.finished.exited && run.finished.status == 0) << run.errors;
    }
}

// Two mistakes have the same effect, no back end when drawing starts, and need different advice.
// Each case therefore also checks that the other's explanation is absent.
TEST_F(Headless, AProgramThatDrawsTooEarlyIsToldWhatItDidWrong) {
    const struct {
        const char* program;
        const char* message;
        const char* notMeant;
    } cases[] = {
        {"own-main",
         "Error: The display back end was never started: a program that draws includes "
         "\"support/main.h\"",
         "before Main"},
        {"made-before-main", "Error: A graphics object, window or timer was made before Main began",
         "main of its own"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.program);
        HeadlessRun run = runHeadless(c.program, folder, {});
        EXPECT_EQ(run.finished.status, 1);
        EXPECT_THAT(run.errors, HasSubstr(c.message));
        EXPECT_THAT(run.errors, Not(HasSubstr(c.notMeant)));
    }
}

// The program is told through WAIT which call to make, and gets no script, so no input exists. The
// message depends on both the kind of event awaited and the sources that are left.
TEST_F(Headless, AWaitThatNothingCanAnswerIsAnErrorInsteadOfAHang) {
    const struct {
        const char* wait;
        const char* message;
    } cases[] = {
        {"click", "Error: waitForClick: no click can ever come: no window can get input"},
        {"event",
         "Error: waitForEvent: no event can ever come: no timer is running, and no window"},
        {"timer", "Error: waitForEvent: no timer event can ever come: no timer is running"},
        // The ticks that do come are no mouse events.
        {"mouse-with-timer", "Error: waitForEvent: no mouse event can ever come: no window"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.wait);
        HeadlessRun run =
            runHeadless("wait-without-source", folder, {std::string("WAIT=") + c.wait});
        EXPECT_THAT(run.errors, HasSubstr(c.message));
        // The status alone would not do: a program killed by signal 1 would also show 1, so it
        // must have exited by itself.
        EXPECT_TRUE(run.finished.exited && run.finished.status == 1) << run.finished.output;
    }
}

// The counterpart of the test above: the same waits succeed once a script can feed them.
TEST_F(Headless, AScriptIsASourceOfInputForTheWaitsThatWouldOtherwiseFail) {
    HeadlessRun click = runScript("wait-without-source", folder, "click 5 5\n", {"WAIT=click"});
    EXPECT_EQ(click.finished.output, "clicked\n") << click.errors;
    EXPECT_EQ(click.finished.status, 0);

    // The wait of 30 gives the program's timer time to run first, and the mouse wait must still
    // return the move.
    HeadlessRun mouse =
        runScript("wait-without-source", folder, "wait 30\nmove 7 8\n", {"WAIT=mouse-with-timer"});
    EXPECT_EQ(mouse.finished.output, "GMouseEvent:MOUSE_MOVED(7, 8)\n") << mouse.errors;
    EXPECT_EQ(mouse.finished.status, 0);

    // Until it has nothing left, and says so.
    HeadlessRun spent = runScript("wait-without-source", folder, "stay\n", {"WAIT=click"});
    // A script of nothing but stay has no action to play, so the wait fails like one without a
    // script, with its own reason.
    EXPECT_THAT(
        spent.errors,
        HasSubstr(
            "Error: waitForClick: no click can ever come: the event script has no action left"));
    EXPECT_EQ(spent.finished.status, 1);
}

// Events nobody takes must neither hold up the script nor fail the run, with the real clock as
// with the scripted one.
TEST_F(Headless, AProgramThatNeverTakesItsEventsStillEndsWithTheScript) {
    for (const char* script : {"click 5 5\nwait 100\n", "clock scripted\nclick 5 5\nwait 100\n"}) {
        SCOPED_TRACE(script);
        HeadlessRun run = runScript("pause-forever", folder, script);
        EXPECT_TRUE(run.finished.exited && run.finished.status == 0) << run.errors;
    }
}

TEST_F(Headless, SnapshotsShowObjectsThatAreLocalsOfMain) {
    const std::string shots = folder.path + "/shots";
    HeadlessRun run = runHeadless("locals-picture", folder, {"QOBSNAPSHOTS=" + shots});
    // This and the next check stop the test, because decoding a picture that was not written would
    // only hide the real cause.
    ASSERT_EQ(run.finished.status, 0) << run.errors;
    // Named by the title, and the same on every run without one.
    ASSERT_EQ(filesIn(shots), (std::vector<std::string>{"locals-picture-1-window.png",
                                                        "locals-picture-2-locals.png"}));
    Picture picture = decode({shots + "/locals-picture-2-locals.png"})[0];
    EXPECT_EQ(hex(picture.at(30, 25)), "#FF0000") << "the rectangle, destroyed before the window";
    EXPECT_EQ(hex(picture.at(130, 40)), "#0000FF") << "the oval, drawn";
    EXPECT_EQ(hex(picture.at(80, 80)), "#FFFFFF");
}

namespace {

// The back end the program started: its one child.
pid_t backEndOf(pid_t program) {
    // Linux lists here the children started by the program's main thread, as numbers parted by
    // spaces, and stoi reads the first. With no child the result is -1, which the caller must
    // refuse before it calls kill.
    const std::string children = fileText("/proc/" + std::to_string(program) + "/task/" +
                                          std::to_string(program) + "/children");
    return children.empty() ? -1 : std::stoi(children);
}

// The back end is the program's child and not this process's, so waitpid cannot wait for it. The
// file is looked for every 20 ms until the time limit instead.
bool waitForFile(const std::string& file) {
    const auto deadline = steady_clock::now() + TIME_LIMIT;
    while (access(file.c_str(), R_OK) != 0) {
        if (steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(milliseconds(20));
    }
    return true;
}

}  // namespace

// A signal to the back end alone, to the program alone (a time-out) or to
// both (Ctrl-C) still gives the pictures; the program ends by the signal only
// once they are written, so a check right after it finds them.
TEST_F(Headless, ASignalStillWritesThePicturesAndTheProgramEndsAfterThem) {
    // The values index names below, so both must keep the same order.
    enum Target { BACK_END, PROGRAM, GROUP };
    const char* names[] = {"the back end", "the program", "the group"};
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
        for (Target target : {BACK_END, PROGRAM, GROUP}) {
            SCOPED_TRACE(std::string(strsignal(signal)) + " to " + names[target]);
            // Each of the nine combinations has its own folder, so a picture from an earlier one
            // cannot satisfy the checks.
            const std::string shots =
                folder.path + "/shots-" + std::to_string(signal) + "-" + std::to_string(target);
            const std::string picture = shots + "/draw-and-wait-1-waiting.png";
            Process process(
                {program("draw-and-wait")},
                {"DISPLAY", "QOBEVENTS", "QOBCONSOLE=terminal", "QOBSNAPSHOTS=" + shots},
                BACKEND_FOLDER, folder.path + "/errors");
            std::string line;
            // The signal is held back until the program says ready, so it cannot strike during
            // start-up.
            ASSERT_TRUE(process.nextLine(line)) << fileText(folder.path + "/errors");
            ASSERT_EQ(line, "ready");
            if (target == BACK_END) {
                const pid_t backEnd = backEndOf(process.id());
                ASSERT_GT(backEnd, 0);
                kill(backEnd, signal);
                // Only the picture is checked here, since the signal did not go to the program. It
                // is decoded after finish has returned.
                ASSERT_TRUE(waitForFile(picture)) << fileText(folder.path + "/errors");
                process.finish();
            } else {
                // A negative number makes kill signal the whole process group of that id, so the
                // program must lead its own group.
                kill(target == GROUP ? -process.id() : process.id(), signal);
                Finished finished = process.finish();
                EXPECT_FALSE(finished.exited);
                EXPECT_EQ(finished.status, signal);
                // Looked at once, without waiting: finding the picture here is what shows that it
                // was written before the program ended.
                ASSERT_EQ(access(picture.c_str(), R_OK), 0) << fileText(folder.path + "/errors");
            }
            EXPECT_EQ(hex(decode({picture})[0].at(40, 40)), "#FF0000");
        }
    }
}

// The program reads the file name from its input. Its two later saves must fail with an error it
// can catch and print, and it still exits with 0.
TEST_F(Headless, SaveImageWritesTheWindowAsItIsNowAndRaisesTheReasonItCannot) {
    const std::string file = folder.path + "/saved.png";
    HeadlessRun run = runHeadless("save-image", folder, {}, file + "\n");
    ASSERT_EQ(run.finished.status, 0) << run.errors;
    EXPECT_THAT(run.finished.output, HasSubstr("saved\nerror: GWindow.saveImage: cannot write "
                                               "no-such-folder/picture.png: no folder "));
    // The folder exists, but Linux lets nobody create a file in /proc, not even root, so this
    // fails on any account.
    EXPECT_THAT(run.finished.output,
                HasSubstr("error: GWindow.saveImage: cannot write /proc/picture.png: "
                          "no file can be made in /proc\n"));
    Picture picture = decode({file})[0];
    ASSERT_EQ(picture.width, 100);
    ASSERT_EQ(picture.height, 80);
    EXPECT_EQ(hex(picture.at(25, 20)), "#FF0000") << "added, and changed only after the save";
    EXPECT_EQ(hex(picture.at(70, 50)), "#0000FF") << "drawn";
    EXPECT_EQ(hex(picture.at(50, 5)), "#FFFFFF");
    // The whole folder is compared, so a temporary file left beside the picture would fail this.
    EXPECT_EQ(filesIn(folder.path), (std::vector<std::string>{"errors", "input", "saved.png"}))
        << "no part-written file is left";
}
