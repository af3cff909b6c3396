/*
 * Checks how programs wait and poll for events, and how timers talk to the back end. Each test
 * puts event lines in the queue or prepares replies, makes the call, then compares the event
 * delivered, the events left and the requests sent. Reading the requests or the remaining events
 * also clears them, so the order of checks within a test matters. What the back end last said
 * about possible events outlives a single wait, which is why some steps send a command or poll
 * just to reset it.
 */
#include <algorithm>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/error.h"
#include "support/events.h"
#include "support/internal/events-parser.h"
#include "support/internal/platform.h"
#include "tests/pipe-fixture.h"
#include "tests/queued-events.h"

using namespace qob::detail;

namespace {

// The waits of each event class, as a program calls them.
template <typename Event>
std::string waitedFor() {
    // The static type of the variable picks the class waited for. Returning text lets waits for
    // different classes share one table.
    Event e;
    waitForEvent(e);
    return e.toString();
}

template <typename Event>
void waitFor() {
    Event e;
    waitForEvent(e);
}

template <typename Event>
void waitForClickOf() {
    Event e;
    waitForClick(e);
}

template <typename Event>
bool polled() {
    Event e;
    return getNextEvent(e);
}

// These are lines as the back end sends them. Tests compare them by pointer as well as by parsed
// text, so refer to the constants instead of repeating the literals.
const char* const KEY = "keyTyped(\"0x9000\", 1, 97, 65)";
const char* const PRESS = "mousePressed(\"0x9000\", 2, 1, 1)";
const char* const RELEASE = "mouseReleased(\"0x9000\", 3, 1, 1)";
const char* const CLICK = "mouseClicked(\"0x9000\", 4, 5, 6)";
const char* const ACTION = "actionPerformed(\"0x8b30\", \"OK\", 5)";
const char* const TICK = "timerTicked(\"0xb0b0\", 6)";
const char* const RESIZE = "windowResized(\"0x9000\", 7)";
const char* const UNKNOWN = "focusGained(\"0x9000\", 8)";

class WaitTest : public PipeFixture {
protected:
    void queue(const std::vector<const char*>& lines) {
        for (const char* line : lines) eventLines().enqueue(line);
    }

    std::vector<std::string> remaining() { return takeQueuedEvents(); }

    // Expected texts come from parsing the same line, so most checks do not depend on how an event
    // is printed.
    static std::string text(const char* line) { return parsed(line).toString(); }
};

TEST_F(WaitTest, TypedWaitsDiscardEveryOtherClassOnTheWay) {
    // The unknown event comes first, so the wait for the general class must return it at once and
    // leave the other six.
    const std::vector<const char*> mix = {UNKNOWN, KEY, PRESS, ACTION, TICK, RESIZE, CLICK};
    const struct {
        std::function<std::string()> wait;
        const char* expected;
    } cases[] = {
        {waitedFor<GKeyEvent>, KEY},       {waitedFor<GMouseEvent>, PRESS},
        {waitedFor<GActionEvent>, ACTION}, {waitedFor<GTimerEvent>, TICK},
        {waitedFor<GWindowEvent>, RESIZE}, {waitedFor<GEvent>, UNKNOWN},
    };
    for (const auto& c : cases) {
        queue(mix);
        EXPECT_EQ(c.wait(), text(c.expected));
        std::vector<std::string> after;
        bool past = false;
        // Works out what should be left: all lines after the delivered one. For TICK, the four
        // lines before it are discarded, and RESIZE and CLICK remain.
        for (const char* line : mix) {
            if (past) after.push_back(text(line));
            // Compares pointers, which works because both tables hold the same constants. Updating
            // the flag after the push keeps the delivered line out of the remainder.
            past = past || line == c.expected;
        }
        EXPECT_EQ(remaining(), after) << c.expected;
    }
    // Every wait was served from the queue, so nothing may have been requested.
    EXPECT_EQ(sent(), "");
}

TEST_F(WaitTest, TypedWaitAsksTheBackEndUntilItsClassArrives) {
    queue({KEY, PRESS, TICK});
    GMouseEvent mouse;
    waitForEvent(mouse);
    EXPECT_EQ(mouse.toString(), "GMouseEvent:MOUSE_PRESSED(1, 1)");
    EXPECT_EQ(remaining(), std::vector<std::string>{text(TICK)});

    // Three answers, each closed by a result line: nothing, a key event, then two ticks. The wait
    // asks again after the empty answer and after discarding the key, takes the first tick and
    // leaves the second queued.
    reply("result:\nevent:" + std::string(KEY) + "\nresult:\nevent:" + TICK + "\nevent:" + TICK +
          "\nresult:\n");
    GTimerEvent tick;
    waitForEvent(tick);
    EXPECT_EQ(tick.getEventTime(), 6);
    EXPECT_EQ(sent(), "GEvent.waitForEvent()\nGEvent.waitForEvent()\nGEvent.waitForEvent()\n");
    EXPECT_EQ(remaining(), std::vector<std::string>{text(TICK)});
}

TEST_F(WaitTest, PollingStopsAtTheFirstEmptyAnswer) {
    // Only mouse events: all consumed, then one poll finds nothing.
    queue({PRESS, CLICK, RELEASE});
    // The 'z' is a marker: a poll that finds nothing must leave the caller's event as it was.
    GKeyEvent key(KEY_PRESSED, nullptr, 'z', 90);
    reply("result:\n");
    EXPECT_FALSE(getNextEvent(key));
    EXPECT_EQ(sent(), "GEvent.getNextEvent()\n");
    EXPECT_TRUE(eventLines().isEmpty());
    EXPECT_EQ(key.getKeyChar(), 'z');

    // The queue already holds a key event, so this poll must succeed without a request. The press
    // before it is lost, the release after it stays.
    queue({PRESS, KEY, RELEASE});
    EXPECT_TRUE(getNextEvent(key));
    EXPECT_EQ(key.toString(), text(KEY));
    EXPECT_EQ(remaining(), std::vector<std::string>{text(RELEASE)});
    EXPECT_EQ(sent(), "");

    // An answer that brings events is searched as well.
    reply("event:" + std::string(PRESS) + "\nevent:" + ACTION + "\nresult:\n");
    GActionEvent action;
    EXPECT_TRUE(getNextEvent(action));
    EXPECT_EQ(action.getActionCommand(), "OK");
    EXPECT_EQ(sent(), "GEvent.getNextEvent()\n");

    GEvent plain = parsed(TICK);
    reply("result:\n");
    EXPECT_FALSE(getNextEvent(plain));
    EXPECT_EQ(plain.toString(), text(TICK));
    for (auto poll : {polled<GWindowEvent>, polled<GTimerEvent>, polled<GMouseEvent>}) {
        reply("result:\n");
        EXPECT_FALSE(poll());
    }
    // One request from the poll for the general class and one from each of the three in the loop:
    // an empty answer ends a poll at once.
    EXPECT_EQ(sent(),
              "GEvent.getNextEvent()\nGEvent.getNextEvent()\n"
              "GEvent.getNextEvent()\nGEvent.getNextEvent()\n");
}

TEST_F(WaitTest, ClickWaitsSkipWhatIsNotAsked) {
    queue({ACTION, PRESS, RELEASE, KEY, CLICK, TICK});
    GMouseEvent click;
    waitForClick(click);
    EXPECT_EQ(click.toString(), text(CLICK));
    EXPECT_EQ(remaining(), std::vector<std::string>{text(TICK)});

    // A wait for an action event passes over clicks too; those before the action are lost and only
    // the last click stays queued.
    queue({CLICK, PRESS, CLICK, RELEASE, CLICK, ACTION, CLICK});
    GActionEvent action;
    waitForClick(action);
    EXPECT_EQ(action.toString(), text(ACTION));
    EXPECT_EQ(remaining(), std::vector<std::string>{text(CLICK)});
    reply("event:" + std::string(CLICK) + "\nresult:\nevent:" + ACTION + "\nresult:\n");
    waitForClick(action);
    EXPECT_EQ(sent(), "GEvent.waitForClick()\nGEvent.waitForClick()\n");

    // With a general event, whichever of action or click comes first ends the wait. Here it is the
    // action, which leaves the click for the next call.
    queue({PRESS, ACTION, CLICK});
    GEvent any;
    waitForClick(any);
    EXPECT_EQ(any.toString(), text(ACTION));
    waitForClick();
    EXPECT_TRUE(eventLines().isEmpty());
    EXPECT_EQ(sent(), "");

    // The no-argument form waits through an action for a click.
    reply("event:" + std::string(ACTION) + "\nresult:\nresult:\nevent:" + CLICK + "\nevent:" + KEY +
          "\nresult:\n");
    waitForClick();
    EXPECT_EQ(sent(), "GEvent.waitForClick()\nGEvent.waitForClick()\nGEvent.waitForClick()\n");
    EXPECT_EQ(remaining(), std::vector<std::string>{text(KEY)});
}

// The back end answers a wait with "no input" once only timer ticks can
// come, and "no events" once nothing can.
TEST_F(WaitTest, AWaitForWhatCanNoLongerComeRaisesInsteadOfAskingAgain) {
    const std::string tick = "event:" + std::string(TICK) + "\n";
    // Each message is compared as a prefix, and the request count shows whether the wait gave up
    // after the first answer or asked again.
    const struct {
        std::function<void()> wait;
        std::string replies;
        const char* message;
        int requests;
    } cases[] = {
        {static_cast<void (*)()>(waitForClick), tick + "result:no input\n",
         "waitForClick: no click can ever come: no window can get input without a display or an "
         "event script (QOBEVENTS)",
         1},
        {waitForClickOf<GActionEvent>, "result:no events\n",
         "waitForClick: no action event can ever come: no window can get input", 1},
        {waitFor<GMouseEvent>, tick + "result:no input\n",
         "waitForEvent: no mouse event can ever come: no window can get input", 1},
        {waitFor<GTimerEvent>, "result:no events\n",
         "waitForEvent: no timer event can ever come: no timer is running", 1},
        {waitFor<GEvent>, "result:no events\n",
         "waitForEvent: no event can ever come: no timer is running, and no window can get input",
         1},
        // Ticks can still come.
        {waitFor<GTimerEvent>, "result:no input\n" + tick + "result:no input\n", "no error", 2},
        // What came before the news is still delivered.
        {waitFor<GMouseEvent>, tick + "event:" + CLICK + "\nresult:no events\n", "no error", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.replies);
        // Any command leaves the news of the case before out of date.
        getPlatform()->repaint(nullptr);
        // Discards the record of the repaint, so that only requests made by the wait are counted
        // below.
        sent();
        reply(c.replies);
        std::string message = "no error";
        try {
            c.wait();
        } catch (const ErrorException& e) {
            message = e.getMessage();
        }
        EXPECT_EQ(message.substr(0, std::string(c.message).size()), c.message);
        std::string requests = sent();
        // Each request ends in a newline, so counting newlines counts requests.
        EXPECT_EQ(std::count(requests.begin(), requests.end(), '\n'), c.requests) << requests;
        // Leftover events would otherwise serve the next case without a request.
        remaining();
    }

    // The news holds only until the program sends something: that may start a source.
    reply("result:no events\n");
    GEvent e;
    // A poll does not raise on this answer; it just reports that there is no event.
    EXPECT_FALSE(getNextEvent(e));
    GTimer timer(10);
    // Starting the timer sends a command, which makes "no events" out of date. Without that, the
    // wait below would raise, as a timer wait does when no timer is running.
    timer.start();
    reply(tick + "result:no input\n");
    GTimerEvent ticked;
    waitForEvent(ticked);
    EXPECT_EQ(ticked.getEventTime(), 6);
    sent();
    // Leaves the news as "anything can come" for the tests after this one.
    reply("result:\n");
    EXPECT_FALSE(getNextEvent(e));
}

class TimerTest : public PipeFixture {};

// The printed address is the key under which a timer is registered and named in commands and tick
// events.
std::string idOf(const void* object) {
    std::ostringstream id;
    id << object;
    return id.str();
}

TEST_F(TimerTest, LifeOfATimerAndItsTicks) {
    // Allocated on the heap so that the test decides when the destructor runs. The id is kept as
    // text because it is still needed after the deletion.
    auto* timer = new GTimer(250.5);
    const std::string id = idOf(timer);
    EXPECT_EQ(timerTable().get(id), timer);
    timer->start();
    timer->stop();
    EXPECT_EQ(sent(), "GTimer.create(\"" + id +
                          "\", 250.5)\n"
                          "GTimer.startTimer(\"" +
                          id +
                          "\")\n"
                          "GTimer.stopTimer(\"" +
                          id + "\")\n");

    eventLines().enqueue("timerTicked(\"" + id + "\", 1000)");
    GTimerEvent tick;
    ASSERT_TRUE(getNextEvent(tick));
    EXPECT_EQ(tick.getGTimer(), timer);

    // A tick queued before the end stays queued, naming no live timer.
    eventLines().enqueue("timerTicked(\"" + id + "\", 1001)");
    getPlatform()->deleteTimer(timer);
    delete timer;
    // Two identical commands are expected: one from the explicit call, one from the destructor.
    EXPECT_EQ(sent(), "GTimer.deleteTimer(\"" + id + "\")\nGTimer.deleteTimer(\"" + id + "\")\n");
    EXPECT_EQ(timerTable().get(id), nullptr);
    EXPECT_EQ(eventLines().size(), 1);
    // A tick with the id of a deleted timer still parses, but its timer is null, so code handling
    // ticks has to allow for that.
    EXPECT_EQ(GTimerEvent(parsed("timerTicked(\"" + id + "\", 1002)")).getGTimer(), nullptr);
}

}  // namespace
