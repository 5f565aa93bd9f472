/*
 * Freezes and resumes units, both through the controller and directly, and slows them down.
 * Pausing switches a unit into UnitPauseState, which remembers the state it came from, and
 * resuming goes back to that state. The tests check that repeated, stray and early calls leave
 * this memory intact. Slowing changes the current values, while the defaults stay as the base to
 * compute from.
 */
#include <gtest/gtest.h>

#include "UnitTestField.h"
#include "battle/entities/UnitAttackState.h"
#include "battle/entities/UnitMoveState.h"
#include "battle/entities/UnitPauseState.h"
#include "platform/nav/NavMeshAgent.h"

namespace varnhold::testing {
namespace {

TEST(NewUnitPauseTest, APausedWalkerStandsStillAndWalksOnWhenResumed) {
    UnitTestField f;
    NewUnit& unit = f.Own({0, -8, 0});
    f.Run(0.5);
    ASSERT_TRUE(UnitTestField::In<UnitMoveState>(unit));

    f.controller->PauseAll();
    EXPECT_TRUE(UnitTestField::In<UnitPauseState>(unit));
    EXPECT_FALSE(unit.GetComponent<platform::NavMeshAgent>()->enabled());
    EXPECT_FALSE(UnitTestField::Anim(unit).GetBool("Move"));
    // Taken after the pause, so the exact comparison a second later shows any drift at all.
    const platform::Vector3 stoppedAt = unit.transform().position();
    f.Run(1.0);
    EXPECT_EQ(unit.transform().position(), stoppedAt);

    f.controller->UnPauseAll();
    EXPECT_TRUE(UnitTestField::In<UnitMoveState>(unit));
    f.Run(0.5);
    // Own units advance towards larger y, so resumed walking shows up as growth in y.
    EXPECT_GT(unit.transform().position().y, stoppedAt.y + 0.5f);
}

// A repeated pause keeps the state to go back to; a resume without a pause changes nothing.
TEST(NewUnitPauseTest, RepeatedPausesAndStrayResumesAreHarmless) {
    UnitTestField f;
    NewUnit& unit = f.Own({0, 0, 0});
    // A target 0.8 away is close enough for the unit to be attacking within 0.1 s.
    f.EnemyDummy(unit.transform().position() + platform::Vector3{0, 0.8f, 0});
    f.Run(0.1);
    ASSERT_TRUE(UnitTestField::In<UnitAttackState>(unit));

    unit.UnPause();
    EXPECT_TRUE(UnitTestField::In<UnitAttackState>(unit));
    unit.Pause();
    // The second pause must not store the pause state as its own predecessor, or the resume below
    // would have no fighting state to return to.
    unit.Pause();
    EXPECT_EQ(unit.GetState<UnitPauseState>()->GetPreviousState(), unit.GetState<UnitAttackState>());
    unit.UnPause();
    EXPECT_TRUE(UnitTestField::In<UnitAttackState>(unit));
    EXPECT_TRUE(UnitTestField::Anim(unit).GetBool("Attack"));
    unit.UnPause();
    EXPECT_TRUE(UnitTestField::In<UnitAttackState>(unit));
}

TEST(NewUnitPauseTest, APauseBeforeInitialisationOnlyClearsTheAnimation) {
    UnitTestField f;
    platform::GameObject& object = f.UnitObject({0, -5, 0}, "early", TypeAttack::Melee);
    NewUnit& unit = object.AddComponent<NewUnit>();
    // The flags are raised by hand because a unit without a state would not set them; otherwise
    // the checks below would pass without Pause doing anything.
    UnitTestField::Anim(unit).SetBool("Attack", true);
    UnitTestField::Anim(unit).SetBool("Move", true);
    unit.Pause();
    EXPECT_FALSE(UnitTestField::Anim(unit).GetBool("Attack"));
    EXPECT_FALSE(UnitTestField::Anim(unit).GetBool("Move"));
    EXPECT_EQ(unit.CurrentState(), nullptr);
    unit.UnPause();
    EXPECT_EQ(unit.CurrentState(), nullptr);
}

TEST(NewUnitPauseTest, SlowingReachesTheAgentAndTheAnimation) {
    UnitTestField f;
    NewUnit& unit = f.Own({0, -8, 0}, {.attacksPerSecond = 1.0f, .speed = 3.0f});
    auto* agent = unit.GetComponent<platform::NavMeshAgent>();
    EXPECT_FLOAT_EQ(agent->speed, 3.0f);
    EXPECT_FLOAT_EQ(UnitTestField::Anim(unit).GetFloat("AttackSpeed"), 1.0f);

    unit.SetSpeed(unit.defaultSpeed() * 0.7f);
    // Attack speed is a period in seconds, so 0.8 s gives an animation rate of 1 / 0.8 = 1.25.
    // Movement is plain scaling: 3.0 * 0.7 = 2.1.
    unit.SetAttackSpeed(unit.defaultAttackSpeed() * 0.8f);
    EXPECT_FLOAT_EQ(agent->speed, 2.1f);
    EXPECT_FLOAT_EQ(unit.attackSpeed(), 0.8f);
    EXPECT_FLOAT_EQ(UnitTestField::Anim(unit).GetFloat("AttackSpeed"), 1.25f);
    f.Run(2.0);
    EXPECT_LE(agent->velocity().magnitude(), 2.1f + 1e-3f);
    // The default survives the slowing, so the full speed can be worked out again from it.
    EXPECT_FLOAT_EQ(unit.defaultSpeed(), 3.0f);
}

}  // namespace
}  // namespace varnhold::testing
