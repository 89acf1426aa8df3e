// When the event gate lets a host event be handled, what resumes the waiting events, and how a
// failing handler is kept from stopping the events after it.
#include "host/eventgate.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <vector>

using namespace vantrel::host;

namespace {

// One row of the allows table: how many holds, host calls and loop turns are open when allows() is
// asked, and which level the followed loop reports.
struct AllowsCase {
    const char* name;
    bool running;        // asked from inside a handler
    int holds;
    int calls;           // host calls under way
    bool followsLoop;
    int turns;           // loop turns under way
    int loopLevel;       // how deep the running loops are
    int dispatchLevel;
    bool allows;
};

// Taken together, the rows allow an event only when no handler runs, nothing is held and no host
// call waits. Either no loop is followed, or a loop turn is open at a level equal to the dispatch
// level.
const AllowsCase kAllowsCases[] = {
    {"nothing holds it back, no event loop followed", false, 0, 0, false, 0, 1, 1, true},
    {"a handler runs", true, 0, 0, false, 0, 1, 1, false},
    {"the converter holds events back", false, 1, 0, false, 0, 1, 1, false},
    {"two holds", false, 2, 0, false, 0, 1, 1, false},
    {"a host call waits for its answer", false, 0, 1, false, 0, 1, 1, false},
    {"an event loop followed, outside its turns", false, 0, 0, true, 0, 1, 1, false},
    {"a turn of the main loop", false, 0, 0, true, 1, 1, 1, true},
    {"a turn of a nested loop", false, 0, 0, true, 1, 2, 1, false},
    {"a turn of a nested loop at the dispatch level", false, 0, 0, true, 1, 2, 2, true},
    {"a handler runs, in a turn of the main loop", true, 0, 0, true, 1, 1, 1, false},
    {"held, in a turn of the main loop", false, 1, 0, true, 1, 1, 1, false},
    {"a host call waits, in a turn of the main loop", false, 0, 1, true, 1, 1, 1, false},
};

TEST(EventGate, AllowsAnEventOnlyWhenNothingHoldsItBack) {
    for (const AllowsCase& c : kAllowsCases) {
        SCOPED_TRACE(c.name);
        EventGate gate;
        if (c.followsLoop) gate.followEventLoop([&c] { return c.loopLevel; });
        gate.setDispatchLoopLevel(c.dispatchLevel);
        // Each scope stays open until the vector is destroyed at the end of the pass.
        std::vector<EventGate::Scope> scopes;
        for (int i = 0; i < c.holds; ++i) scopes.push_back(gate.hold());
        for (int i = 0; i < c.calls; ++i) scopes.push_back(gate.hostCall());
        for (int i = 0; i < c.turns; ++i) scopes.push_back(gate.loopTurn());
        // Stays empty if the handler never ran, so that case would fail the comparison.
        std::optional<bool> allowed;
        if (c.running) gate.handle([&] { allowed = gate.allows(); });
        else allowed = gate.allows();
        EXPECT_EQ(allowed, c.allows);
    }
}

TEST(EventGate, ResumesTheWaitingEventsWhenTheLastReasonOfAKindEnds) {
    const struct {
        const char* name;
        int resumes;
        void (*run)(EventGate&);
    } cases[] = {
        {"the last of two holds released", 1, [](EventGate& g) {
             auto first = g.hold();
             auto second = g.hold();
             first.release();
             second.release();
         }},
        {"a moved hold, released by its new owner", 1, [](EventGate& g) {
             auto first = g.hold();
             auto moved = std::move(first);
             first.release();
             moved.release();
         }},
        {"the last host call returned", 1, [](EventGate& g) {
             auto outer = g.hostCall();
             g.hostCall().release();
         }},
        {"a handler returned", 1, [](EventGate& g) { g.handle([] {}); }},
        {"a handler that holds events back returned", 2, [](EventGate& g) { g.handle([&g] { g.hold().release(); }); }},
        {"a loop turn ended", 0, [](EventGate& g) { g.loopTurn().release(); }},
    };
    // Two holds resume once, at the second release, and releasing a moved-from hold does nothing.
    // The inner host call returns while the outer one is still under way. A hold inside a handler
    // resumes on its release and again when the handler returns. A loop turn alone resumes
    // nothing.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EventGate gate;
        int resumed = 0;
        gate.onResume([&] { ++resumed; });
        c.run(gate);
        EXPECT_EQ(resumed, c.resumes);
    }
}

TEST(EventGate, AnEventHeldBackByANestedLoopIsResumedOnceTheLoopIsBackAtTheDispatchLevel) {
    EventGate gate;
    int level = 2;
    int resumed = 0;
    gate.followEventLoop([&] { return level; });
    gate.onResume([&] { ++resumed; });

    gate.loopTurned();  // nothing was held back
    EXPECT_EQ(resumed, 0);
    {
        // The turn is open while the loop reports level 2, which is nested, so allows() refuses
        // the event.
        const auto turn = gate.loopTurn();
        EXPECT_FALSE(gate.allows());
    }
    gate.loopTurned();  // still nested
    EXPECT_EQ(resumed, 0);
    level = 1;
    gate.loopTurned();
    // Two loopTurned calls back at level 1 give a single resume: the event held back is resumed
    // once, not once per call.
    gate.loopTurned();
    EXPECT_EQ(resumed, 1);
}

TEST(EventGate, AFailingHandlerIsReportedAndKeptAndTheNextEventIsAllowed) {
    const struct {
        const char* name;
        void (*handler)();
        const char* line;
        const char* kept;
    } cases[] = {
        {"an error", [] { throw std::runtime_error("no such member"); },
         "host client: an event handler failed: no such member", "no such member"},
        {"anything else thrown", [] { throw 42; }, "host client: an event handler failed", "unknown failure"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EventGate gate;
        std::vector<std::string> lines;
        // Each failure is reported as one line that starts with the given name, and the exception
        // does not leave handle.
        gate.reportFailures("host client", [&](const std::string& line) { lines.push_back(line); });
        EXPECT_NO_THROW(gate.handle(c.handler));
        EXPECT_EQ(lines, std::vector<std::string>{c.line});
        // lastFailure keeps the what() text, or "unknown failure" for the thrown int.
        EXPECT_EQ(gate.lastFailure(), c.kept);
        // The failed handler still counts as returned, so the gate allows the next event.
        EXPECT_TRUE(gate.allows());
    }
}

}  // namespace
