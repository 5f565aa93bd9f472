/*
 * Drives Timer through a real Engine, stepping frames by hand and watching the label, the
 * remaining time and the count of time-outs. The fixture supplies the engine, an owner for the
 * timer's routine and a label. Start runs the routine up to its first wait and takes off the
 * latest frame's length, so whether a frame ran before Start decides the first value seen.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/ui/Text.h"
#include "util/Timer.h"

using namespace varnhold::platform;
using varnhold::FormatType;
using varnhold::Timer;

namespace {

constexpr double kFrame = 1.0 / 60.0;

class Host : public Behaviour {};

struct TimerTest : ::testing::Test {
    // Declared first because the host and label references below are initialised from it.
    Engine engine;
    Host& host = engine.CreateGameObject("popup").AddComponent<Host>();
    Text& label = engine.CreateGameObject("label").AddComponent<Text>();
    int timeOuts = 0;

    TimerTest() { label.text = "untouched"; }

    // The callback counts into the fixture, so the timer must not outlive it; tests keep it in a
    // local.
    std::unique_ptr<Timer> Make(FormatType format, float seconds) {
        auto timer = std::make_unique<Timer>(host, label, format, seconds);
        timer->SetTimeOut([this] { ++timeOuts; });
        return timer;
    }
    void Frames(int n, double seconds = kFrame) {
        for (int i = 0; i < n; ++i) engine.Step(seconds);
    }
};

}  // namespace

// With nothing to count down, the callback comes from inside Start and the label is never written.
TEST_F(TimerTest, ZeroSecondsTimesOutOnTheFirstStepWithoutText) {
    auto timer = Make(FormatType::Seconds, 0.0f);
    Frames(1);
    EXPECT_EQ(timeOuts, 0);  // nothing before Start
    timer->Start();
    EXPECT_EQ(timeOuts, 1);
    Frames(3);
    EXPECT_EQ(timeOuts, 1);
    EXPECT_EQ(label.text, "untouched");
}

TEST_F(TimerTest, FirstFrameShowsStartLessOneFrameInEachTemplate) {
    struct Case {
        FormatType format;
        float seconds;
        const char* shown;
    };
    // 11107.5 is 3 h 5 min 7.5 s; less one frame, about 7.48 s remain past the minute and show as
    // 7. The half second keeps results clear of a whole-second boundary.
    const Case cases[] = {
        {FormatType::Hours, 11107.5f, "3:5:7"},
        {FormatType::Minutes, 11107.5f, "5:7"},
        {FormatType::Seconds, 11107.5f, "7"},
        {FormatType::HoursTitle, 11107.5f, "3h:5m:7s"},
        {FormatType::MinutesTitle, 11107.5f, "5m:7s"},
        {FormatType::SecondsTitle, 11107.5f, "7s"},
        {FormatType::HoursSpaceTitle, 11107.5f, "3h 5m 7s"},
        {FormatType::HoursAndFullSecondsTitle, 11107.5f, "3h 5m 7 seconds"},
        {FormatType::HoursSpaceTitle, 90061.5f, "1h 1m 1s"},  // the whole day is dropped
        {FormatType::Minutes, 3725.5f, "2:5"},                // hours are not carried into minutes
    };
    Frames(1);  // started inside a running game, as the menu does
    for (const Case& c : cases) {
        auto timer = Make(c.format, c.seconds);
        timer->Start();
        EXPECT_EQ(label.text, c.shown) << c.seconds;
        EXPECT_FLOAT_EQ(timer->RemainingTime(), c.seconds - static_cast<float>(kFrame));
    }
}

// 59.9996 rounds to 60.000 and carries into the minute; 59.9994 rounds to 59.999 and its fraction
// is dropped.
TEST_F(TimerTest, DisplayRoundsToTheNearestMillisecond) {
    auto timer = Make(FormatType::Minutes, 0.0f);
    EXPECT_EQ(timer->FormatTime(59.9996f), "1:0");
    EXPECT_EQ(timer->FormatTime(59.9994f), "0:59");
    EXPECT_EQ(timer->FormatTime(-0.01f), "0:0");  // the last value may fall just below zero
}

TEST_F(TimerTest, CountsScaledTimeAndTimesOutOnceAfterReachingZero) {
    auto timer = Make(FormatType::SecondsTitle, 1.0f);
    timer->Start();  // before any frame: the first step takes nothing off
    EXPECT_EQ(label.text, "1s");
    engine.time().SetTimeScale(0.0f);
    Frames(10, 0.25);
    EXPECT_FLOAT_EQ(timer->RemainingTime(), 1.0f);  // stands still while the game is paused
    engine.time().SetTimeScale(1.0f);
    // Quarter seconds are exact in binary, so four of them bring 1.0 to zero without a remainder.
    Frames(4, 0.25);
    EXPECT_FLOAT_EQ(timer->RemainingTime(), 0.0f);
    EXPECT_EQ(label.text, "0s");
    EXPECT_EQ(timeOuts, 0);  // zero is seen on the next step
    Frames(1, 0.25);
    EXPECT_EQ(timeOuts, 1);
    Frames(5, 0.25);
    EXPECT_EQ(timeOuts, 1);
    EXPECT_EQ(engine.Routines().Count(), 0u);
}

TEST_F(TimerTest, ForceStopBeforeStartDoesNothingAndWhileRunningPreventsTimeOut) {
    auto timer = Make(FormatType::Seconds, 0.5f);
    timer->ForceStop();
    timer->Start();
    Frames(3, 0.1);
    timer->ForceStop();
    const float left = timer->RemainingTime();
    const std::string shown = label.text;
    // Two seconds of frames, far past the 0.2 left, would expose a routine that still ran.
    Frames(20, 0.1);
    EXPECT_EQ(timeOuts, 0);
    EXPECT_FLOAT_EQ(timer->RemainingTime(), left);
    EXPECT_EQ(label.text, shown);
    timer->ForceStop();  // again: harmless

    timer->Start();  // a stopped timer starts over from the full time
    // Start takes off the last step at once: 0.5 - 0.1.
    EXPECT_FLOAT_EQ(timer->RemainingTime(), 0.4f);
    Frames(10, 0.1);
    EXPECT_EQ(timeOuts, 1);
}

TEST_F(TimerTest, RoutineEndsWithItsOwnerWithoutTimeOut) {
    // Deactivation goes first because it can be undone; after destruction no further pass could
    // use the host.
    for (bool destroy : {false, true}) {
        SCOPED_TRACE(destroy ? "destroyed" : "deactivated");
        auto timer = Make(FormatType::Seconds, 0.3f);
        timer->Start();
        Frames(1, 0.1);
        if (destroy)
            engine.Destroy(&host.gameObject());
        else
            host.gameObject().SetActive(false);
        Frames(10, 0.1);
        EXPECT_EQ(timeOuts, 0);
        timer->ForceStop();  // the owner may be gone: nothing to stop, nothing breaks
        if (!destroy) host.gameObject().SetActive(true);
    }
}

TEST_F(TimerTest, DestroyingARunningTimerStopsItsRoutine) {
    auto timer = Make(FormatType::Seconds, 0.3f);
    timer->Start();
    timer.reset();
    // Checked before any step, so the routine must end with the destructor and not on a later
    // frame.
    EXPECT_EQ(engine.Routines().Count(), 0u);
    Frames(10, 0.1);
    EXPECT_EQ(timeOuts, 0);
}

TEST_F(TimerTest, UnknownFormatIsReportedAndShowsTheFullClock) {
    // Building the timer is enough: the template is chosen and the log entry written without
    // Start.
    auto timer = Make(static_cast<FormatType>(42), 0.0f);
    EXPECT_TRUE(engine.Log().Contains("unknown format type 42"));
    EXPECT_EQ(timer->Format(), "{hours}:{minutes}:{seconds}");
}
