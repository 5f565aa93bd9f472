/*
 * Checks how a sequence lays tweens, intervals and callbacks on one timeline and replays it
 * through loops, pauses and kills. The tests add the entries first and then drive the manager by
 * hand, because a sequence takes no more entries once it has begun. Value supplies the getter and
 * setter a tween works on, while Trace keeps a clock beside the manager and stamps callbacks with
 * it. Many steps are binary fractions such as 0.125 or 0.25, so their times add up without
 * rounding.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/tween/Sequence.h"
#include "platform/tween/TweenManager.h"

namespace varnhold::platform {
namespace {

struct Value {
    float v = 0.0f;
    // The closure keeps a pointer to this Value, which must stay where it is for as long as a
    // tween uses it.
    std::function<float()> Get() {
        return [this] { return v; };
    }
    std::function<void(float)> Set() {
        return [this](float x) { v = x; };
    }
};

// Records what happened at which time of the test's clock.
struct Trace {
    float now = 0.0f;
    std::vector<std::pair<std::string, float>> events;
    std::function<void()> Mark(std::string name) {
        return [this, name] { events.emplace_back(name, now); };
    }
    void Step(TweenManager& tweens, float dt) {
        // The clock moves before the update, so a callback is stamped with the end of the frame it
        // runs in: one due at time 0 reads 0.125 after a first step of 0.125.
        now += dt;
        tweens.Update(dt, dt);
    }
};

using Events = std::vector<std::pair<std::string, float>>;

TEST(SequenceTest, AppendJoinInsertIntervalsAndCallbacksRunInTimelineOrder) {
    TweenManager tweens;
    Trace trace;
    Value x, y;
    Sequence s = tweens.CreateSequence();
    s.AppendCallback(trace.Mark("start"));
    s.Append(tweens.To(x.Get(), x.Set(), 1.0f, 1.0f).OnComplete(trace.Mark("A done")));
    // Join starts B together with A at 0, so B's 0.5 s lie inside A's 1 s and add nothing to the
    // length: 1 + 0.5 + 1 = 2.5.
    s.Join(tweens.To(y.Get(), y.Set(), 1.0f, 0.5f).OnComplete(trace.Mark("B done")));
    s.AppendInterval(0.5f);
    s.AppendCallback(trace.Mark("after interval"));
    s.Append(tweens.To(x.Get(), x.Set(), 3.0f, 1.0f).SetEase(Ease::Linear).OnComplete(trace.Mark("C done")));
    s.InsertCallback(0.25f, trace.Mark("inserted"));
    s.OnComplete(trace.Mark("sequence done"));
    EXPECT_FLOAT_EQ(s.Duration(), 2.5f);
    float xAtTwo = -1.0f;
    while (trace.now < 3.0f) {
        trace.Step(tweens, 0.125f);
        // Sixteen steps of 0.125 make exactly 2, which is why comparing floats with == works.
        if (trace.now == 2.0f) xAtTwo = x.v;
    }
    EXPECT_EQ(trace.events, (Events{{"start", 0.125f},
                                    {"inserted", 0.25f},
                                    {"B done", 0.5f},
                                    {"A done", 1.0f},
                                    {"after interval", 1.5f},
                                    {"C done", 2.5f},
                                    {"sequence done", 2.5f}}));
    // The third tween began where the first ended (x = 1), halfway to 3 after 0.5 s.
    EXPECT_FLOAT_EQ(xAtTwo, 2.0f);
    EXPECT_EQ(x.v, 3.0f);
    EXPECT_EQ(y.v, 1.0f);
    EXPECT_FALSE(s.IsActive());
}

TEST(SequenceTest, ATweenOfASequenceIsPlayedOnlyByIt) {
    TweenManager tweens;
    Value x;
    Tween inner = tweens.To(x.Get(), x.Set(), 1.0f, 1.0f).SetEase(Ease::Linear);
    Sequence s = tweens.CreateSequence();
    s.SetDelay(1.0f);
    s.Append(inner);
    // The sequence alone counts as playing; the tween it holds is not counted beside it.
    EXPECT_EQ(tweens.TotalPlaying(), 1);
    tweens.Update(0.5f, 0.5f);
    EXPECT_EQ(x.v, 0.0f);
    s.Pause();
    tweens.Update(1.0f, 1.0f);
    EXPECT_EQ(x.v, 0.0f);
    s.Play();
    // 0.5 + 0.75 = 1.25 s of running time, the paused second left out; less the 1 s delay, that is
    // 0.25 s into the tween.
    tweens.Update(0.75f, 0.75f);
    EXPECT_FLOAT_EQ(x.v, 0.25f);
}

TEST(SequenceTest, RestartLoopsReplayTweensAndCallbacks) {
    TweenManager tweens;
    Value x, y;
    int ticks = 0, done = 0;
    Sequence s = tweens.CreateSequence();
    s.Append(tweens.To(x.Get(), x.Set(), 1.0f, 1.0f).SetEase(Ease::Linear));
    s.AppendCallback([&] { ++ticks; });
    s.Append(tweens.To(y.Get(), y.Set(), 2.0f, 1.0f).SetEase(Ease::Linear));
    s.SetLoops(3);
    s.OnComplete([&] { ++done; });
    std::vector<float> ys;
    // Three loops of 2 s take 24 updates; the four extra ones show that nothing runs again after
    // completion. Entry i holds y at (i + 1) * 0.25 s, so ys[5] is 1.5 s, halfway through the
    // second tween, and ys[8] is 2.25 s.
    for (int i = 0; i < 28; ++i) {
        tweens.Update(0.25f, 0.25f);
        ys.push_back(y.v);
    }
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(x.v, 1.0f);
    EXPECT_EQ(y.v, 2.0f);
    // Early in the second loop the second tween is back at its start while the first replays.
    EXPECT_EQ(ys[8], 0.0f);
    EXPECT_FLOAT_EQ(ys[5], 1.0f);
}

TEST(SequenceTest, YoyoLoopsPlayBackwardsAndAnEvenCountEndsAtTheStart) {
    TweenManager tweens;
    Value x, y;
    int ticks = 0;
    Sequence s = tweens.CreateSequence();
    s.Append(tweens.To(x.Get(), x.Set(), 1.0f, 1.0f).SetEase(Ease::Linear));
    s.AppendCallback([&] { ++ticks; });
    s.Append(tweens.To(y.Get(), y.Set(), 2.0f, 1.0f).SetEase(Ease::Linear));
    s.SetLoops(2, LoopType::Yoyo);
    for (int i = 0; i < 10; ++i) tweens.Update(0.25f, 0.25f);
    // 2.5 s: half a second into the way back, so the second tween is halfway down.
    EXPECT_FLOAT_EQ(y.v, 1.0f);
    EXPECT_EQ(x.v, 1.0f);
    for (int i = 0; i < 10; ++i) tweens.Update(0.25f, 0.25f);
    EXPECT_EQ(x.v, 0.0f);
    EXPECT_EQ(y.v, 0.0f);
    EXPECT_EQ(ticks, 1);  // callbacks run going forward only
    EXPECT_FALSE(s.IsActive());
}

TEST(SequenceTest, EndlessYoyoSequenceKeepsPulsing) {
    TweenManager tweens;
    Value scale{1.0f};
    Sequence s = tweens.CreateSequence();
    s.Append(tweens.To(scale.Get(), scale.Set(), 1.2f, 0.5f).SetEase(Ease::Linear));
    s.SetLoops(-1, LoopType::Yoyo);
    // Two updates of 0.25 s fill one 0.5 s loop, so a cycle ends right on a turning point: 1.2
    // after odd ones, 1 after even ones.
    for (int cycle = 1; cycle <= 2000; ++cycle) {
        tweens.Update(0.25f, 0.25f);
        ASSERT_GE(scale.v, 1.0f);
        ASSERT_LE(scale.v, 1.2f);
        tweens.Update(0.25f, 0.25f);
        ASSERT_EQ(scale.v, cycle % 2 == 1 ? 1.2f : 1.0f);
    }
    EXPECT_TRUE(s.IsPlaying());
}

TEST(SequenceTest, RefusesEntriesOnceBegunAndTweensThatRunOnTheirOwn) {
    TweenManager tweens;
    LogSink log;
    tweens.SetLog(&log);
    Value x, y, z;
    Tween running = tweens.To(y.Get(), y.Set(), 1.0f, 1.0f);
    Sequence s = tweens.CreateSequence();
    s.Append(tweens.To(x.Get(), x.Set(), 1.0f, 1.0f));
    // Begins both the sequence and the standalone tween. From here on the sequence is closed to
    // new entries and the tween cannot join another one.
    tweens.Update(0.1f, 0.1f);
    float before = s.Duration();
    s.Append(tweens.To(z.Get(), z.Set(), 1.0f, 1.0f));
    s.AppendInterval(5.0f);
    EXPECT_EQ(s.Duration(), before);
    EXPECT_TRUE(log.Contains("has begun"));
    Sequence other = tweens.CreateSequence();
    other.Append(running);  // already running on its own
    other.Append(other);    // itself
    EXPECT_EQ(other.Duration(), 0.0f);
    EXPECT_TRUE(log.Contains("only a tween that has not begun"));
    // The refused tween keeps running by itself.
    tweens.Update(0.5f, 0.5f);
    EXPECT_GT(z.v, 0.0f);
}

TEST(SequenceTest, KillingASequenceKillsItsTweensAndKillingATweenLeavesTheRest) {
    TweenManager tweens;
    int owner = 0;
    Value x, y;
    int childKilled = 0;
    Sequence s = tweens.CreateSequence();
    s.Append(tweens.To(x.Get(), x.Set(), 1.0f, 1.0f).SetTarget(&owner).OnKill([&] { ++childKilled; }));
    s.Join(tweens.To(y.Get(), y.Set(), 1.0f, 1.0f).SetEase(Ease::Linear));
    tweens.Update(0.25f, 0.25f);
    // Kill by target reaches inside the sequence and finds the tween; the sequence itself was
    // given no target and plays on.
    EXPECT_EQ(tweens.Kill(&owner), 1);
    float xNow = x.v;
    tweens.Update(0.25f, 0.25f);
    EXPECT_EQ(x.v, xNow);
    EXPECT_FLOAT_EQ(y.v, 0.5f);
    s.Kill();
    // The tween was killed before its sequence, so OnKill must not run a second time.
    EXPECT_EQ(childKilled, 1);
    tweens.Update(0.25f, 0.25f);
    EXPECT_FLOAT_EQ(y.v, 0.5f);
}

TEST(SequenceTest, ALinkedTweenWhoseObjectWentAwayIsDroppedFromItsSequence) {
    TweenManager tweens;
    Value x, y;
    bool objectAlive = true;
    int killed = 0;
    Sequence s = tweens.CreateSequence();
    s.Append(tweens.To(x.Get(), x.Set(), 1.0f, 1.0f).SetLink([&] { return objectAlive; }).OnKill([&] {
        ++killed;
    }));
    s.Join(tweens.To(y.Get(), y.Set(), 1.0f, 1.0f));
    tweens.Update(0.5f, 0.5f);
    objectAlive = false;
    float xThen = x.v;
    // The link now answers false, so this update kills the tween and leaves its value as it was,
    // while the joined one runs on past its 1 s and ends.
    tweens.Update(0.6f, 0.6f);
    EXPECT_EQ(killed, 1);
    EXPECT_EQ(x.v, xThen);
    EXPECT_EQ(y.v, 1.0f);
}

TEST(SequenceTest, CompleteRunsTheRemainingCallbacksAndEndsEveryTween) {
    TweenManager tweens;
    int owner = 0;
    Value x, y;
    std::vector<std::string> trace;
    Sequence s = tweens.CreateSequence();
    s.SetTarget(&owner);
    s.Append(tweens.To(x.Get(), x.Set(), 1.0f, 1.0f));
    s.AppendCallback([&] { trace.push_back("middle"); });
    s.Append(tweens.To(y.Get(), y.Set(), 2.0f, 1.0f));
    s.AppendCallback([&] { trace.push_back("end"); });
    s.OnComplete([&] { trace.push_back("complete"); });
    tweens.Update(0.5f, 0.5f);
    // At 0.5 s the second tween has not begun; completing still takes it to 2 and runs the
    // callbacks in timeline order, OnComplete last.
    tweens.Kill(&owner, true);
    EXPECT_EQ(trace, (std::vector<std::string>{"middle", "end", "complete"}));
    EXPECT_EQ(x.v, 1.0f);
    EXPECT_EQ(y.v, 2.0f);
}

TEST(SequenceTest, PrependIntervalDelaysEverything) {
    TweenManager tweens;
    Trace trace;
    Sequence s = tweens.CreateSequence();
    s.AppendCallback(trace.Mark("first"));
    s.AppendInterval(0.5f);
    s.AppendCallback(trace.Mark("second"));
    // Shifts the entries already added: 0 becomes 1 and 0.5 becomes 1.5.
    s.PrependInterval(1.0f);
    for (int i = 0; i < 8; ++i) trace.Step(tweens, 0.25f);
    EXPECT_EQ(trace.events, (Events{{"first", 1.0f}, {"second", 1.5f}}));
}

TEST(SequenceTest, ACallbackKillingItsSequenceStopsTheRest) {
    TweenManager tweens;
    std::vector<int> calls;
    Sequence s = tweens.CreateSequence();
    s.AppendCallback([&] {
        calls.push_back(1);
        // Both callbacks sit at time 0 and fall due in the same update, so the kill has to take
        // effect while the sequence is going through its entries.
        s.Kill();
    });
    s.AppendCallback([&] { calls.push_back(2); });
    s.OnComplete([&] { calls.push_back(3); });
    tweens.Update(0.1f, 0.1f);
    tweens.Update(0.1f, 0.1f);
    EXPECT_EQ(calls, std::vector<int>{1});
}

TEST(SequenceTest, DelayedCallInsideASequenceRunsAtItsTime) {
    TweenManager tweens;
    Trace trace;
    Sequence s = tweens.CreateSequence();
    s.AppendInterval(0.5f);
    // The call's delay counts from its place in the sequence: 0.5 + 0.25 = 0.75.
    s.Append(tweens.DelayedCall(0.25f, trace.Mark("call")));
    for (int i = 0; i < 8; ++i) trace.Step(tweens, 0.25f);
    EXPECT_EQ(trace.events, (Events{{"call", 0.75f}}));
}

}  // namespace
}  // namespace varnhold::platform
