/*
 * Measures the rhythm of unit attacks against a dummy target: when a blow is decided, when a shell
 * appears and when damage arrives. A Watcher samples the unit's animator and the target's damage
 * list after every frame and collects the times in a Timeline, which ExpectGap compares with
 * nominal delays. The tests then disturb the rhythm with a pause, a target moved out of reach and
 * a target's death. Run lengths are chosen to end between two expected events, so a change of
 * timing can alter the counts too.
 */
#include <gtest/gtest.h>

#include <vector>

#include "UnitTestField.h"
#include "battle/entities/UnitAttackState.h"
#include "battle/entities/UnitMoveState.h"

namespace varnhold::testing {
namespace {

using platform::GameObject;
using platform::Ref;
using platform::Vector3;

constexpr float kFrame = 1.0f / 60.0f;
// Absorbs rounding in float times, so a gap that is exactly nominal does not fail.
constexpr float kEps = 1e-4f;

// Waits resume at the first frame after they are due: each adds less than a frame.
void ExpectGap(float from, float to, float nominal, int waits = 1) {
    EXPECT_GE(to - from, nominal - kEps);
    // With a nominal 1.5 and two waits, the gap may reach just under 1.5 + 2/60, about 1.533 s.
    EXPECT_LT(to - from, nominal + waits * kFrame + kEps);
}

// The damages are times, like the hits; the amounts stay in the target's taken list.
struct Timeline {
    // A negative value means the attack has not been seen yet.
    float attackStart = -1.0f;
    std::vector<float> hits;
    std::vector<float> damages;
};

// Samples, after every frame, when the unit began fighting, when "Hit" rose and when the target took damage.
class Watcher {
public:
    Watcher(UnitTestField& f, NewUnit& unit, DamageTargetStub& target) : f(f), unit(unit), target(target) {}

    // The samples carry over between calls, so a test can run in pieces and still get one
    // continuous timeline.
    void Run(double seconds) {
        f.Run(seconds, [this] { Sample(); });
    }
    Timeline t;

private:
    void Sample() {
        platform::Animator& anim = UnitTestField::Anim(unit);
        // Only the first frame with "Attack" set is noted, and it is read from the fixed clock,
        // unlike the other times.
        if (t.attackStart < 0 && anim.GetBool("Attack")) t.attackStart = f.engine.time().fixedTime();
        const bool hit = anim.GetBool("Hit");
        // Counts the rise only: "Hit" staying true over several frames is one blow.
        if (hit && !hitBefore) t.hits.push_back(f.Now());
        hitBefore = hit;
        // Several hits landing in one frame are all recorded, with the same time.
        while (seen < target.taken.size()) {
            t.damages.push_back(f.Now());
            ++seen;
        }
    }
    UnitTestField& f;
    NewUnit& unit;
    DamageTargetStub& target;
    bool hitBefore = false;
    size_t seen = 0;
};

// Tests think in seconds per attack, the stats in attacks per second: a period of 2 becomes 0.5.
UnitStats Fighter(TypeAttack type, float period, float range = 1.0f) {
    return {.type = type, .damage = 10, .attacksPerSecond = 1.0f / period, .range = range};
}

TEST(UnitAttackTypeTest, MeleeDecidesABlowEachPeriodAndDealsItHalfASecondLater) {
    UnitTestField f;
    NewUnit& unit = f.Own({0, 0, 0}, Fighter(TypeAttack::Melee, 1.5f));
    DamageTargetStub& target = f.EnemyDummy(unit.transform().position() + Vector3{0, 0.8f, 0});
    Watcher w(f, unit, target);
    // Blows are due about 0.5, 2.0 and 3.5 s into the attack and their damage half a second later,
    // so the third damage may fall close to the end and is not required.
    w.Run(4.2);

    ASSERT_GE(w.t.hits.size(), 3u);
    ASSERT_GE(w.t.damages.size(), 2u);
    ExpectGap(w.t.attackStart, w.t.hits[0], 0.5f);
    ExpectGap(w.t.hits[0], w.t.damages[0], 0.5f);
    // Two waits make up one period, so the gap may be late by up to two frames.
    ExpectGap(w.t.hits[0], w.t.hits[1], 1.5f, 2);
    ExpectGap(w.t.hits[1], w.t.damages[1], 0.5f);
    EXPECT_EQ(target.taken[0], 10);
    EXPECT_TRUE(f.shellTimes.empty());
}

TEST(UnitAttackTypeTest, RangedShootsEachPeriodAndOnlyTheShellDealsDamage) {
    UnitTestField f;
    NewUnit& unit = f.Own({0, 0, 0}, Fighter(TypeAttack::Range, 2.0f, 4.0f));
    DamageTargetStub& target = f.EnemyDummy(unit.transform().position() + Vector3{0, 3.0f, 0});
    Watcher w(f, unit, target);
    // Shots are decided about 1, 3 and 5 s into the attack. The run leaves the third shell time to
    // land and ends before a fourth.
    w.Run(5.7);

    ASSERT_EQ(w.t.hits.size(), 3u);
    ASSERT_EQ(f.shellTimes.size(), 3u);
    ASSERT_EQ(w.t.damages.size(), 3u);
    ExpectGap(w.t.attackStart, w.t.hits[0], 1.0f);
    ExpectGap(w.t.hits[0], w.t.hits[1], 2.0f, 2);
    ExpectGap(w.t.hits[1], w.t.hits[2], 2.0f, 2);
    for (size_t i = 0; i < 3; ++i) {
        ExpectGap(w.t.hits[i], f.shellTimes[i], UnitTestField::kReleaseDelay, 2);
        // The damage waits for the flight.
        EXPECT_GE(w.t.damages[i], f.shellTimes[i] + 1.0f / UnitTestField::kShellSpeed - kEps);
    }
    EXPECT_EQ(target.taken, (std::vector<int>{10, 10, 10}));
}

TEST(UnitAttackTypeTest, MixedStrikesUpToOneAndShootsBeyond) {
    struct Case {
        float distance;
        bool shoots;
    };
    // The limit itself still counts as melee: 1.0 strikes, 1.01 shoots.
    for (Case c : {Case{1.0f, false}, Case{1.01f, true}}) {
        SCOPED_TRACE(c.distance);
        UnitTestField f;
        NewUnit& unit = f.Own({0, 0, 0}, Fighter(TypeAttack::RangeMelee, 2.0f, 3.0f));
        const Vector3 at = unit.transform().position();
        DamageTargetStub& target = f.EnemyDummy({at.x, at.y + c.distance, at.z});
        // Checked exactly, because a rounding error just above 1 would turn the melee case into a
        // shot.
        ASSERT_EQ(f.Distance(unit.gameObject(), target.gameObject()), c.distance);
        Watcher w(f, unit, target);
        // Shorter than the 2 s period, so there is room for one blow only.
        w.Run(1.8);

        ASSERT_EQ(w.t.hits.size(), 1u);
        EXPECT_EQ(UnitTestField::Anim(unit).GetFloat("TypeAttack"), c.shoots ? 1.0f : 0.0f);
        EXPECT_EQ(f.shellTimes.size(), c.shoots ? 1u : 0u);
        ASSERT_EQ(w.t.damages.size(), 1u);
        if (c.shoots)
            EXPECT_GE(w.t.damages[0], f.shellTimes[0] + 1.0f / UnitTestField::kShellSpeed - kEps);
        else
            ExpectGap(w.t.hits[0], w.t.damages[0], 0.5f);
    }
}

TEST(UnitAttackTypeTest, ABlowDecidedBeforeAPauseStillLands) {
    UnitTestField f;
    NewUnit& unit = f.Own({0, 0, 0}, Fighter(TypeAttack::Melee, 1.5f));
    DamageTargetStub& target = f.EnemyDummy(unit.transform().position() + Vector3{0, 0.8f, 0});
    Watcher w(f, unit, target);
    while (w.t.hits.empty()) w.Run(kFrame);

    f.controller->PauseAll();
    // Read without running a frame: PauseAll itself must clear the flag.
    EXPECT_FALSE(UnitTestField::Anim(unit).GetBool("Hit"));
    // Longer than the half second between blow and damage, so the pending blow lands during the
    // pause.
    w.Run(0.6);
    EXPECT_EQ(target.taken.size(), 1u);
    // Two full periods pass, yet no further blow may be decided while paused.
    w.Run(3.0);
    EXPECT_EQ(target.taken.size(), 1u);
    EXPECT_EQ(w.t.hits.size(), 1u);

    const float resumed = f.Now();
    f.controller->UnPauseAll();
    w.Run(1.0);
    ASSERT_EQ(w.t.hits.size(), 2u);
    ExpectGap(resumed, w.t.hits[1], 0.5f);  // the routine starts from the beginning
}

TEST(UnitAttackTypeTest, ATargetOutOfReachIsLeftAtTheNextCheck) {
    UnitTestField f;
    NewUnit& unit = f.Own({0, 0, 0}, Fighter(TypeAttack::Melee, 1.5f));
    DamageTargetStub& target = f.EnemyDummy(unit.transform().position() + Vector3{0, 0.8f, 0});
    Watcher w(f, unit, target);
    while (w.t.hits.empty()) w.Run(kFrame);

    target.transform().SetPosition(unit.transform().position() + Vector3{0, 3.0f, 0});
    // The next check is due 1.5 s after the blow: 1.3 s falls short of it, and the further 0.3 s
    // passes it.
    w.Run(1.3);
    EXPECT_TRUE(UnitTestField::In<UnitAttackState>(unit)) << "the swing plays on until the next check";
    w.Run(0.3);
    EXPECT_TRUE(UnitTestField::In<UnitMoveState>(unit));
    EXPECT_EQ(w.t.hits.size(), 1u);
}

TEST(UnitAttackTypeTest, ANewTargetInReachStartsTheRhythmAfresh) {
    UnitTestField f;
    NewUnit& unit = f.Own({0, 0, 0}, Fighter(TypeAttack::Melee, 1.5f));
    const Vector3 at = unit.transform().position();
    DamageTargetStub& first = f.EnemyDummy(at + Vector3{0, 0.8f, 0}, 100000, "first");
    // Both dummies are within the reach of 1, but this one is farther away, 0.9 against 0.8, so
    // the unit starts on the first.
    DamageTargetStub& second = f.EnemyDummy(at + Vector3{0, -0.9f, 0}, 100000, "second");
    Watcher w(f, unit, second);
    while (w.t.hits.empty()) w.Run(kFrame);
    w.Run(1.1);  // past the swing, so the new routine's "Hit" rises afresh

    // Must precede Death, or the unit could pick the dying target again.
    f.controller->RemoveUnit(BattleSide::Enemy, Ref<GameObject>(&first.gameObject()));
    const float died = f.Now();
    first.Death();
    // The switch happens within Death, before another frame runs.
    ASSERT_TRUE(unit.target() == Ref<GameObject>(&second.gameObject()));
    w.Run(0.6);
    ASSERT_EQ(w.t.hits.size(), 2u);
    // The old rhythm would have struck about 0.4 s after the death, so a gap of at least 0.5 shows
    // a fresh start.
    ExpectGap(died, w.t.hits[1], 0.5f);
}

}  // namespace
}  // namespace varnhold::testing
