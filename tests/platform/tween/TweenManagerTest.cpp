/*
 * Drives a TweenManager directly, one Update per frame, to pin down how tweens behave from start
 * to end: value types, easing, delay, loops, jumps, pausing and killing. A test starts tweens on
 * the getter and setter of a Box, steps time, then reads the boxes, callback counts and handles.
 * Update takes scaled and unscaled time, which are equal in most calls. Several tests kill or
 * create tweens from inside callbacks, while the manager is in the middle of an update or a kill.
 */
#include <gtest/gtest.h>

#include "platform/tween/TweenManager.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <string>
#include <vector>

namespace varnhold::platform {
namespace {

// A value of any tweened type with the getter and setter a tween needs.
template <class T>
struct Box {
    // Value-initialised, so a Box<float> without an initialiser starts at 0. Get and Set capture
    // the box's address, so it must not move while a tween uses it.
    T value{};
    std::function<T()> Get() {
        return [this] { return value; };
    }
    std::function<void(T)> Set() {
        return [this](T v) { value = v; };
    }
};

// Steps the manager in frames of `frame` seconds (scaled and unscaled alike).
void Play(TweenManager& tweens, float seconds, float frame = 1.0f / 60.0f) {
    // The small slack stops rounding in t from adding a frame. Time is rounded up to whole frames:
    // 0.35 s at 0.0333 takes 11 updates and really runs 0.3663 s.
    for (float t = 0.0f; t < seconds - 1e-6f; t += frame) tweens.Update(frame, frame);
}

TEST(TweenManagerTest, EveryValueTypeEndsExactlyOnItsEndValue) {
    TweenManager tweens;
    Box<float> f{0.1f};
    Box<Vector2> v2{Vector2(0.1f, -3.3f)};
    Box<Vector3> v3{Vector3(0.7f, 1.3f, -2.9f)};
    Box<Quaternion> q{Quaternion::identity()};
    Box<Color> c{Color(0.1f, 0.2f, 0.3f, 0.4f)};
    const Quaternion endRotation = Quaternion::Euler(10.0f, 73.0f, -20.0f);
    // Ends that a + (b - a) * t would miss by a rounding step, and a curve that overshoots.
    tweens.To(f.Get(), f.Set(), 0.3f, 0.7f).SetEase(Ease::OutBack);
    tweens.To(v2.Get(), v2.Set(), Vector2(0.3f, 7.1f), 0.7f).SetEase(Ease::InOutSine);
    tweens.To(v3.Get(), v3.Set(), Vector3(0.3f, 1.1f, 1e6f), 0.7f);
    tweens.To(q.Get(), q.Set(), endRotation, 0.7f).SetEase(Ease::OutCubic);
    tweens.To(c.Get(), c.Set(), Color(0.9f, 0.7f, 0.3f, 0.0f), 0.7f).SetEase(Ease::OutFlash);
    EXPECT_EQ(tweens.TotalPlaying(), 5);
    Play(tweens, 0.35f, 0.0333f);
    EXPECT_NE(f.value, 0.3f);
    Play(tweens, 1.0f, 0.0333f);
    // The ends are compared exactly, so the last step has to leave the end value itself and not an
    // interpolated one close to it.
    EXPECT_EQ(f.value, 0.3f);
    EXPECT_EQ(v2.value, Vector2(0.3f, 7.1f));
    EXPECT_EQ(v3.value, Vector3(0.3f, 1.1f, 1e6f));
    EXPECT_EQ(q.value, endRotation);
    EXPECT_EQ(c.value, Color(0.9f, 0.7f, 0.3f, 0.0f));
    EXPECT_EQ(tweens.TotalPlaying(), 0);
}

TEST(TweenManagerTest, ProgressFollowsTheEase) {
    TweenManager tweens;
    Box<float> linear, quad;
    tweens.To(linear.Get(), linear.Set(), 10.0f, 1.0f).SetEase(Ease::Linear);
    tweens.To(quad.Get(), quad.Set(), 10.0f, 1.0f);  // default ease
    tweens.Update(0.5f, 0.5f);
    EXPECT_FLOAT_EQ(linear.value, 5.0f);
    // The default ease matches 1 - (1 - t)^2: at t = 0.5 that is 0.75, and 0.75 * 10 = 7.5.
    EXPECT_FLOAT_EQ(quad.value, 7.5f);
}

TEST(TweenManagerTest, DelayLeavesTheValueAloneAndStartsFromTheValueThen) {
    TweenManager tweens;
    Box<float> x{1.0f};
    bool done = false;
    tweens.To(x.Get(), x.Set(), 3.0f, 1.0f).SetDelay(0.5f).SetEase(Ease::Linear).OnComplete([&] {
        done = true;
    });
    tweens.Update(0.25f, 0.25f);
    EXPECT_EQ(x.value, 1.0f);
    x.value = 2.0f;             // changed during the delay: the tween starts from here
    tweens.Update(0.5f, 0.5f);  // 0.25 s into the tween
    EXPECT_FLOAT_EQ(x.value, 2.25f);
    // Brings the tween to 0.99 s of its 1 s, so completion is left to the next step.
    tweens.Update(0.74f, 0.74f);
    EXPECT_FALSE(done);
    tweens.Update(0.01f, 0.01f);
    EXPECT_TRUE(done);
    EXPECT_EQ(x.value, 3.0f);
}

struct LoopCase {
    LoopType type;
    int loops;
    // A yoyo with an even number of loops comes back to its start (0), with an odd number it stops
    // at the target (8); a restart ends at the target whatever the count.
    float expectedEnd;
};

class TweenLoopTest : public ::testing::TestWithParam<LoopCase> {};

TEST_P(TweenLoopTest, FiniteLoopsEndOnTheLastLoopsEnd) {
    const LoopCase& c = GetParam();
    TweenManager tweens;
    Box<float> x{0.0f};
    int completed = 0;
    std::vector<float> atQuarters;
    tweens.To(x.Get(), x.Set(), 8.0f, 1.0f).SetEase(Ease::Linear).SetLoops(c.loops, c.type).OnComplete([&] {
        ++completed;
    });
    // Four updates make one loop, and the four after the last loop would reveal a second
    // completion. atQuarters[4] is the fifth update, at 1.25 s.
    for (int i = 0; i < 4 * c.loops + 4; ++i) {
        tweens.Update(0.25f, 0.25f);
        atQuarters.push_back(x.value);
    }
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(x.value, c.expectedEnd);
    // Second loop, a quarter in: a restart is near the start again, a yoyo on its way back.
    EXPECT_FLOAT_EQ(atQuarters[4], c.type == LoopType::Restart ? 2.0f : 6.0f);
}

INSTANTIATE_TEST_SUITE_P(Loops, TweenLoopTest,
                         ::testing::Values(LoopCase{LoopType::Restart, 3, 8.0f},
                                           LoopCase{LoopType::Yoyo, 2, 0.0f},
                                           LoopCase{LoopType::Yoyo, 3, 8.0f}));

TEST(TweenManagerTest, EndlessYoyoGoesBackAndForthForever) {
    TweenManager tweens;
    Box<float> x{2.0f};
    Tween pulse = tweens.To(x.Get(), x.Set(), 5.0f, 1.0f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
    const int frames = 8;  // per cycle of one second; exact in binary
    for (int cycle = 0; cycle < 5000; ++cycle) {
        for (int f = 1; f <= frames; ++f) {
            tweens.Update(1.0f / frames, 1.0f / frames);
            ASSERT_GE(x.value, 2.0f);
            ASSERT_LE(x.value, 5.0f);
        }
        // Whole seconds: odd ones at the end value, even ones back at the start.
        ASSERT_EQ(x.value, cycle % 2 == 0 ? 5.0f : 2.0f) << "cycle " << cycle;
    }
    EXPECT_TRUE(pulse.IsPlaying());
    // 5000 whole cycles end at the start value, about to go up again, so half a second more gives
    // 2 + 0.5 * 3 = 3.5.
    tweens.Update(0.5f, 0.5f);
    EXPECT_FLOAT_EQ(x.value, 3.5f);
}

TEST(TweenManagerTest, KillByTargetLeavesOtherTargetsRunning) {
    TweenManager tweens;
    int a = 0, b = 0;
    Box<float> x, y, z;
    tweens.To(x.Get(), x.Set(), 1.0f, 1.0f).SetTarget(&a);
    tweens.To(y.Get(), y.Set(), 1.0f, 1.0f).SetTarget(&a);
    Tween other = tweens.To(z.Get(), z.Set(), 1.0f, 1.0f).SetTarget(&b);
    tweens.Update(0.5f, 0.5f);
    float xHalf = x.value;
    EXPECT_EQ(tweens.Kill(&a), 2);
    EXPECT_EQ(tweens.Kill(&a), 0);
    tweens.Update(0.6f, 0.6f);
    EXPECT_EQ(x.value, xHalf);
    EXPECT_EQ(z.value, 1.0f);
    EXPECT_FALSE(other.IsActive());
    EXPECT_EQ(tweens.Kill(nullptr), 0);
}

TEST(TweenManagerTest, KillWithCompleteJumpsToTheEndAndRunsCallbacksInOrder) {
    TweenManager tweens;
    int owner = 0;
    Box<float> x;
    std::vector<std::string> trace;
    tweens.To(x.Get(), x.Set(), 4.0f, 2.0f)
        .SetTarget(&owner)
        .SetLoops(3, LoopType::Yoyo)
        .OnComplete([&] { trace.push_back("complete " + std::to_string(x.value)); })
        .OnKill([&] { trace.push_back("kill"); });
    tweens.Update(0.1f, 0.1f);
    tweens.Kill(&owner, true);
    // Three yoyo loops end at 4, and that end is set though just 0.1 s of 6 s had run. OnComplete
    // already sees it, as to_string prints x as 4.000000.
    EXPECT_EQ(x.value, 4.0f);
    EXPECT_EQ(trace, (std::vector<std::string>{"complete 4.000000", "kill"}));
    tweens.Update(1.0f, 1.0f);
    EXPECT_EQ(trace.size(), 2u);
}

TEST(TweenManagerTest, KillWithoutCompleteRunsOnlyOnKill) {
    TweenManager tweens;
    Box<float> x;
    int completed = 0, killed = 0;
    Tween t =
        tweens.To(x.Get(), x.Set(), 1.0f, 1.0f).OnComplete([&] { ++completed; }).OnKill([&] { ++killed; });
    t.Kill();
    // The handle is dead after the first kill, so another Kill and a Complete do nothing: OnKill
    // has run once and OnComplete not at all.
    t.Kill();
    t.Complete();
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(killed, 1);
    EXPECT_FALSE(t.IsActive());
    EXPECT_FALSE(t.IsPlaying());
}

TEST(TweenManagerTest, KillAllStopsEverything) {
    TweenManager tweens;
    Box<float> x, y;
    tweens.To(x.Get(), x.Set(), 1.0f, 1.0f);
    tweens.CreateSequence().Append(tweens.To(y.Get(), y.Set(), 1.0f, 1.0f));
    tweens.DelayedCall(0.1f, [] { FAIL() << "killed call ran"; });
    // The free tween, the sequence and the delayed call make 3; the tween inside the sequence is
    // not counted, yet KillAll stops it too.
    EXPECT_EQ(tweens.TotalPlaying(), 3);
    EXPECT_EQ(tweens.KillAll(), 3);
    EXPECT_EQ(tweens.TotalPlaying(), 0);
    tweens.Update(1.0f, 1.0f);
    EXPECT_EQ(x.value, 0.0f);
    EXPECT_EQ(y.value, 0.0f);
}

TEST(TweenManagerTest, CallbacksMayKillAndCreateTweensDuringUpdate) {
    TweenManager tweens;
    Box<float> x, y, z;
    // Declared ahead because the callback captures both by reference; victim gets its handle after
    // the callback is made but before the first update runs it.
    Tween victim, created;
    // Created first, so it updates before the victim in the same frame.
    tweens.To(x.Get(), x.Set(), 1.0f, 0.25f).OnComplete([&] {
        victim.Kill();
        created = tweens.To(z.Get(), z.Set(), 1.0f, 1.0f).SetEase(Ease::Linear);
    });
    victim = tweens.To(y.Get(), y.Set(), 1.0f, 1.0f).SetEase(Ease::Linear);
    tweens.Update(0.25f, 0.25f);
    EXPECT_EQ(y.value, 0.0f);  // killed before its turn in this frame
    EXPECT_EQ(z.value, 0.0f);  // begins with the next update
    EXPECT_TRUE(created.IsActive());
    tweens.Update(0.25f, 0.25f);
    EXPECT_FLOAT_EQ(z.value, 0.25f);
    EXPECT_EQ(y.value, 0.0f);
}

TEST(TweenManagerTest, ATweenStartedWhileItsTargetIsKilledSurvivesThatKill) {
    TweenManager tweens;
    int text = 0;
    Box<float> scale;
    Tween replacement;
    // Stopping a text's tween and starting the next one on it at once, as a countdown does.
    tweens.To(scale.Get(), scale.Set(), 1.0f, 0.6f).SetTarget(&text).OnKill([&] {
        replacement = tweens.To(scale.Get(), scale.Set(), 2.0f, 0.6f).SetTarget(&text);
    });
    // OnKill runs inside this call and starts a tween with the same target. The kill must cover
    // just the tweens that existed when it began, or the replacement would go too.
    EXPECT_EQ(tweens.Kill(&text), 1);
    EXPECT_TRUE(replacement.IsActive());
    Play(tweens, 1.0f);
    EXPECT_EQ(scale.value, 2.0f);
}

TEST(TweenManagerTest, ATweenMayKillItselfFromItsOwnUpdate) {
    TweenManager tweens;
    Box<float> x;
    int updates = 0;
    // The callback needs the tween's own handle, which is assigned after the chain returns, so it
    // captures this variable by reference.
    Tween self;
    self = tweens.To(x.Get(), x.Set(), 1.0f, 1.0f).OnUpdate([&] {
        ++updates;
        self.Kill();
    });
    tweens.Update(0.1f, 0.1f);
    tweens.Update(0.1f, 0.1f);
    EXPECT_EQ(updates, 1);
    EXPECT_FALSE(self.IsActive());
}

TEST(TweenManagerTest, AStaleHandleDoesNotReachTheTweenThatReusedItsSlot) {
    TweenManager tweens;
    Box<float> x, y;
    Tween old = tweens.To(x.Get(), x.Set(), 1.0f, 0.1f);
    tweens.Update(0.2f, 0.2f);  // completes and frees its slot
    Tween fresh = tweens.To(y.Get(), y.Set(), 1.0f, 1.0f);
    // The first tween has ended, so calls through its handle must leave the newer tween untouched,
    // even if that one occupies the same slot.
    old.Kill();
    old.Pause();
    EXPECT_FALSE(old.IsActive());
    EXPECT_TRUE(fresh.IsPlaying());
    EXPECT_FALSE(old == fresh);
    Tween none;
    none.Kill();
    EXPECT_FALSE(none.IsActive());
}

TEST(TweenManagerTest, PausePlayAndUnscaledTime) {
    TweenManager tweens;
    Box<float> scaled, unscaled;
    Tween a = tweens.To(scaled.Get(), scaled.Set(), 1.0f, 1.0f).SetEase(Ease::Linear);
    tweens.To(unscaled.Get(), unscaled.Set(), 1.0f, 1.0f).SetEase(Ease::Linear).SetUpdate(true);
    // Scaled time stands still while unscaled time moves 0.5 s; SetUpdate(true) put the second
    // tween on the unscaled clock.
    tweens.Update(0.0f, 0.5f);  // the game is paused (time scale 0)
    EXPECT_EQ(scaled.value, 0.0f);
    EXPECT_FLOAT_EQ(unscaled.value, 0.5f);
    a.Pause();
    EXPECT_EQ(tweens.TotalPlaying(), 1);
    tweens.Update(0.5f, 0.5f);
    EXPECT_EQ(scaled.value, 0.0f);
    a.Play();
    tweens.Update(0.25f, 0.25f);
    EXPECT_FLOAT_EQ(scaled.value, 0.25f);
}

TEST(TweenManagerTest, RelativeEndIsAnOffsetFromTheStart) {
    TweenManager tweens;
    Box<Vector3> p{Vector3(1.0f, 2.0f, 3.0f)};
    // The offset is added per component: (1, 2, 3) + (0, 10, 0) = (1, 12, 3).
    tweens.To(p.Get(), p.Set(), Vector3(0.0f, 10.0f, 0.0f), 0.5f).SetRelative();
    Play(tweens, 1.0f);
    EXPECT_EQ(p.value, Vector3(1.0f, 12.0f, 3.0f));
}

TEST(TweenManagerTest, JumpHopsTheGivenArcsAndLandsExactly) {
    TweenManager tweens;
    Box<Vector3> p{Vector3(0.0f, 0.0f, 0.0f)};
    const Vector3 end(0.3f, -400.0f, 0.7f);
    float peak = -1e9f;
    std::vector<float> heights;
    tweens.Jump(p.Get(), p.Set(), end, 100.0f, 2, 1.0f).SetEase(Ease::Linear).OnUpdate([&] {
        // Height above the straight line from start to end.
        float t = std::min(1.0f, p.value.x / 0.3f);
        // With a linear ease x gives the progress, as it runs from 0 to 0.3. At t = 0.25 the line
        // is at -100, so a y of 0 there means a height of 100.
        heights.push_back(p.value.y - (-400.0f * t));
        peak = std::max(peak, heights.back());
    });
    for (int i = 0; i < 100; ++i) tweens.Update(0.01f, 0.01f);
    // A hundred float steps of 0.01 may add up to slightly less than 1; one more makes certain the
    // jump has landed.
    tweens.Update(0.01f, 0.01f);
    EXPECT_EQ(p.value, end);
    EXPECT_NEAR(peak, 100.0f, 0.5f);
    // Two arcs: near the ground again halfway.
    EXPECT_NEAR(heights[49], 0.0f, 5.0f);
    // Index 24 is t = 0.25 and index 74 is t = 0.75, the tops of the two arcs.
    EXPECT_NEAR(heights[24], 100.0f, 1.0f);
    EXPECT_NEAR(heights[74], 100.0f, 1.0f);
}

TEST(TweenManagerTest, DelayedCallRunsOnceAfterItsDelay) {
    TweenManager tweens;
    int calls = 0;
    tweens.DelayedCall(1.0f, [&] { ++calls; });
    Tween cancelled = tweens.DelayedCall(1.0f, [&] { calls += 100; });
    cancelled.Kill();
    // 59 frames of 1/60 s, about 0.983 s; the next 6 bring it to 1.083 s, past the delay.
    Play(tweens, 0.98f);
    EXPECT_EQ(calls, 0);
    Play(tweens, 0.1f);
    EXPECT_EQ(calls, 1);
    Play(tweens, 2.0f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(tweens.TotalPlaying(), 0);
}

TEST(TweenManagerTest, ZeroDurationSetsTheEndAtOnce) {
    TweenManager tweens;
    Box<float> x;
    // Endless loops of no length could not finish by running; the first update sets 7 and ends the
    // tween despite the loop count of -1.
    tweens.To(x.Get(), x.Set(), 7.0f, 0.0f).SetLoops(-1, LoopType::Yoyo);
    tweens.Update(0.016f, 0.016f);
    EXPECT_EQ(x.value, 7.0f);
    EXPECT_EQ(tweens.TotalPlaying(), 0);
}

#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__)
// Looping tweens and sequences must not pile up bookkeeping frame after frame.
TEST(TweenManagerTest, RunningTweensDoNotGrowTheHeap) {
    TweenManager tweens;
    // Sized in advance: the getters and setters point into the vector, so it must not reallocate.
    std::vector<Box<float>> values(50);
    int updates = 0, ticks = 0;
    for (auto& box : values)
        tweens.To(box.Get(), box.Set(), 1.0f, 0.3f).SetLoops(-1, LoopType::Yoyo).OnUpdate([&] { ++updates; });
    Sequence s = tweens.CreateSequence();
    s.Append(tweens.To(values[0].Get(), values[0].Set(), 2.0f, 0.2f));
    s.AppendCallback([&] { ++ticks; });
    s.SetLoops(-1);
    // A warm-up second lets containers reach their working size before the heap is measured.
    Play(tweens, 1.0f);
    // uordblks is glibc's count of allocated bytes in use, so it rises if frames leave allocations
    // behind.
    size_t before = mallinfo2().uordblks;
    Play(tweens, 5.0f);
    EXPECT_EQ(mallinfo2().uordblks, before);
    // 6 s at 60 frames per second hold about 30 runs of the 0.2 s sequence, and 360 updates for
    // each of the 50 tweens, 18000 against a floor of 15000.
    EXPECT_GT(ticks, 20);
    EXPECT_GT(updates, 50 * 300);
}
#endif

}  // namespace
}  // namespace varnhold::platform
