/*
 * Drives coroutines on one Host component through an Engine stepped in frames of 0.1 s. A test
 * starts routines, steps frames, then checks what the routines wrote through the pointers they
 * were given: timestamps in vectors, words in a trace string, or plain counters. What they write
 * to are locals of the test body, while the engine belongs to the fixture, so no frame may be
 * stepped once those locals are gone. Expected counts follow from frame length, time scale and the
 * pass of the frame in which a wait ends.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Awaitables.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"

using namespace varnhold::platform;

namespace {

class Host : public Behaviour {};

// Loops until it is stopped or its owner goes, so the number of entries equals the number of
// completed waits. The arguments are copied into the coroutine frame, but the pointees must
// outlive the last resume.
Routine TickEvery(double seconds, std::vector<float>* when, const Time* time) {
    for (;;) {
        co_await WaitForSeconds(seconds);
        when->push_back(time->time());
    }
}

Routine TickRealtime(double seconds, std::vector<float>* when, const Time* time) {
    for (;;) {
        co_await WaitForSecondsRealtime(seconds);
        when->push_back(time->realtimeSinceStartup());
    }
}

Routine Child(std::string* trace) {
    *trace += "child-in ";
    co_await NextFrame();
    *trace += "child-out ";
}

Routine Parent(std::string* trace) {
    *trace += "parent-in ";
    // The parent stays suspended until the child has finished, and then goes on in the same frame
    // as the child's last resume.
    co_await Child(trace);
    *trace += "parent-out ";
}

struct Routines : ::testing::Test {
    Engine engine;
    // Must stay below engine: members are initialised in declaration order and this initialiser
    // already uses it.
    Host& host = engine.CreateGameObject("host").AddComponent<Host>();
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Step(0.1);
    }
};

}  // namespace

TEST_F(Routines, WaitForSecondsFollowsTimeScaleRealtimeDoesNot) {
    std::vector<float> game, real;
    host.StartCoroutine(TickEvery(1.0, &game, &engine.time()));
    host.StartCoroutine(TickRealtime(1.0, &real, &engine.time()));
    // Set before the first frame, so all 20 frames count 0.05 s of game time each. The game wait
    // of 1 s comes due once, at frame 20, the realtime wait at frames 10 and 20.
    engine.time().SetTimeScale(0.5f);
    Frames(20);  // 2 s real, 1 s game
    // ASSERT rather than EXPECT, because the index reads below would run past the end of a shorter
    // vector.
    ASSERT_EQ(real.size(), 2u);
    ASSERT_EQ(game.size(), 1u);
    EXPECT_NEAR(game[0], 1.0f, 1e-4);
    EXPECT_NEAR(real[1], 2.0f, 1e-4);
}

TEST_F(Routines, RoutineRunsAtOnceUpToItsFirstWait) {
    std::string trace;
    host.StartCoroutine(Parent(&trace));
    // Starting runs the body inside the call, through the nested child too, up to the child's
    // NextFrame.
    EXPECT_EQ(trace, "parent-in child-in ");
    Frames(1);
    EXPECT_EQ(trace, "parent-in child-in child-out parent-out ");
}

TEST_F(Routines, StopByHandleAndStopAll) {
    std::vector<float> a, b;
    // Wait and frame are both 0.1 s, so each routine ticks once a frame: two entries each before
    // the stop, then only b grows, to four.
    RoutineHandle first = host.StartCoroutine(TickEvery(0.1, &a, &engine.time()));
    host.StartCoroutine(TickEvery(0.1, &b, &engine.time()));
    Frames(2);
    host.StopCoroutine(first);
    host.StopCoroutine(first);  // again: harmless
    Frames(2);
    EXPECT_EQ(a.size(), 2u);
    EXPECT_EQ(b.size(), 4u);
    host.StopAllCoroutines();
    Frames(2);
    EXPECT_EQ(b.size(), 4u);
    // Stopped routines must also leave the engine's list, not just fall silent.
    EXPECT_EQ(engine.Routines().Count(), 0u);
}

TEST_F(Routines, RoutineEndsWithItsOwnerAndNeverResumesOnADeadObject) {
    std::vector<float> ticks;
    host.StartCoroutine(TickEvery(0.1, &ticks, &engine.time()));
    Frames(1);
    host.gameObject().SetActive(false);
    Frames(2);
    // Reactivating must not revive the routine: the count stays at the one tick made before
    // deactivation.
    host.gameObject().SetActive(true);
    Frames(2);
    EXPECT_EQ(ticks.size(), 1u);  // deactivation ended it for good

    // Appends to the same vector, so the count goes on from 1.
    host.StartCoroutine(TickEvery(0.1, &ticks, &engine.time()));
    // Destruction is deferred: the routine still gets its tick in the next frame, which brings the
    // count to 2.
    engine.Destroy(&host.gameObject());
    Frames(3);
    EXPECT_EQ(ticks.size(), 2u);  // the destroy frame still ticks; nothing after
    EXPECT_EQ(engine.Routines().Count(), 0u);
}

TEST_F(Routines, InactiveObjectCannotStartARoutine) {
    std::vector<float> ticks;
    host.gameObject().SetActive(false);
    // The refusal shows twice, as a handle that tests false and as a line in the log.
    EXPECT_FALSE(host.StartCoroutine(TickEvery(0.1, &ticks, &engine.time())));
    EXPECT_TRUE(engine.Log().Contains("inactive"));
}

TEST_F(Routines, FrameAndFixedWaitsAndWaitUntil) {
    std::string trace;
    bool gate = false;
    // State comes in as parameters because these are copied into the coroutine frame. Captures
    // would stay in the lambda object, which would then have to outlive the routine.
    auto routine = [](std::string* trace, bool* gate) -> Routine {
        co_await NextFrame();
        *trace += "frame ";
        co_await WaitForFixedUpdate();
        *trace += "fixed ";
        co_await WaitForEndOfFrame();
        *trace += "end ";
        co_await WaitUntil([gate] { return *gate; });
        *trace += "gate ";
    };
    host.StartCoroutine(routine(&trace, &gate));
    EXPECT_EQ(trace, "");
    // NextFrame resumes after this frame's fixed steps have run, so the fixed wait that follows
    // has to sit until the next frame.
    Frames(1);
    EXPECT_EQ(trace, "frame ");
    Frames(1);  // the fixed step of the next frame, then its end
    EXPECT_EQ(trace, "frame fixed end ");
    Frames(3);
    EXPECT_EQ(trace, "frame fixed end ");
    gate = true;
    Frames(1);
    EXPECT_EQ(trace, "frame fixed end gate ");
}

TEST_F(Routines, ARoutineMayStopItself) {
    int steps = 0;
    RoutineHandle self;
    auto routine = [](int* steps, Host* host, RoutineHandle* self) -> Routine {
        for (;;) {
            ++*steps;
            // The first pass runs inside StartCoroutine, before self is assigned, so the handle is
            // read only on the second. The stop does not cut the body short: it runs on to the
            // co_await and is not resumed from there.
            if (*steps == 2) host->StopCoroutine(*self);
            co_await NextFrame();
        }
    };
    self = host.StartCoroutine(routine(&steps, &host, &self));
    Frames(4);
    EXPECT_EQ(steps, 2);
}

TEST_F(Routines, ZeroSecondWaitResumesNextFrame) {
    int resumed = 0;
    auto routine = [](int* resumed) -> Routine {
        // Even a wait of zero suspends, so the counter is still 0 when StartCoroutine returns.
        co_await WaitForSeconds(0);
        ++*resumed;
    };
    host.StartCoroutine(routine(&resumed));
    EXPECT_EQ(resumed, 0);
    Frames(1);
    EXPECT_EQ(resumed, 1);
}

TEST_F(Routines, StopAllEndsEveryRoutineOfTheOwner) {
    std::vector<float> a, b, c;
    host.StartCoroutine(TickEvery(0.1, &a, &engine.time()));
    host.StartCoroutine(TickEvery(0.1, &b, &engine.time()));
    host.StartCoroutine(TickEvery(0.1, &c, &engine.time()));
    host.StopAllCoroutines();  // outside any pass: each kill may compact the list
    Frames(2);
    EXPECT_TRUE(a.empty());
    EXPECT_TRUE(b.empty());
    EXPECT_TRUE(c.empty());
    EXPECT_EQ(engine.Routines().Count(), 0u);
}

// A wait begun outside the frame's own pass (at the end of a frame, in a fixed step) comes due on time
// while the other routines wait far longer.
TEST_F(Routines, WaitsBegunInAnyPassComeDueOnTime) {
    std::vector<float> late, soon;
    // Ten frames make only 1 s, so this wait stays pending throughout.
    host.StartCoroutine(TickEvery(5.0, &late, &engine.time()));
    auto routine = [](std::vector<float>* when, const Time* time) -> Routine {
        co_await WaitForEndOfFrame();
        co_await WaitForSeconds(0.25);  // from the end of the first frame, 0.1 s
        when->push_back(time->time());
        co_await WaitForFixedUpdate();
        co_await WaitForSeconds(0.25);  // from that fixed step's time, 0.42 s
        when->push_back(time->time());
    };
    host.StartCoroutine(routine(&soon, &engine.time()));
    Frames(10);
    ASSERT_EQ(soon.size(), 2u);
    // Due at 0.1 + 0.25 = 0.35, so the frame at 0.4 is the first to reach it. The second wait is
    // due at 0.42 + 0.25 = 0.67 and resumes at 0.7; counted from that frame's own time, 0.5, it
    // would have resumed only at 0.8.
    EXPECT_NEAR(soon[0], 0.4f, 1e-4);
    EXPECT_NEAR(soon[1], 0.7f, 1e-4);
    EXPECT_TRUE(late.empty());
}
