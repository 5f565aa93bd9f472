#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "UnitTestField.h"
#include "battle/entities/UnitAttackState.h"
#include "platform/nav/NavMeshObstacle.h"

namespace varnhold::testing {
namespace {

// Each unit's agent and obstacle have radius 0.5: bodies that keep apart stay about 1.0 between centres.
constexpr float kApart = 0.85f;

// Opponents that meet head-on with almost no reach push against each other and never walk through.
TEST(UnitNavigationTest, OpponentsMeetingHeadOnDoNotPassThroughEachOther) {
    UnitTestField f;
    NewUnit& own = f.Own({0, -6, 0}, {.speed = 3.0f, .range = 0.1f});
    NewUnit& bot = f.Bot({0, 6, 0}, {.speed = 3.0f, .range = 0.1f});
    float closest = std::numeric_limits<float>::infinity();
    f.Run(6.0, [&] { closest = std::min(closest, f.Distance(own.gameObject(), bot.gameObject())); });
    EXPECT_GT(closest, kApart);
    EXPECT_LT(closest, 1.5f) << "they did meet";
}

// A fighting unit stands as an obstacle; a walker on the far side goes round it to the same enemy.
TEST(UnitNavigationTest, AWalkerSteersAroundAFightingUnit) {
    UnitTestField f;
    NewUnit& fighter = f.Own({0, 0, 0}, {.range = 1.2f}, "fighter");
    const platform::Vector3 at = fighter.transform().position();
    DamageTargetStub& enemy = f.EnemyDummy(at + platform::Vector3{0, 1.0f, 0});
    f.Run(0.1);
    ASSERT_TRUE(UnitTestField::In<UnitAttackState>(fighter));
    ASSERT_TRUE(fighter.GetComponent<platform::NavMeshObstacle>()->inCrowd());

    NewUnit& walker = f.Own(at + platform::Vector3{0, -6, 0}, {.range = 1.5f}, "walker");
    float closest = std::numeric_limits<float>::infinity();
    const float start = f.Now();
    float fightingAfter = -1;
    // About 6 to walk at speed 3 plus the way round: a soldier is at it within a few seconds.
    f.Run(4.5, [&] {
        closest = std::min(closest, f.Distance(walker.gameObject(), fighter.gameObject()));
        if (fightingAfter < 0 && UnitTestField::In<UnitAttackState>(walker)) fightingAfter = f.Now() - start;
    });
    EXPECT_GT(closest, kApart);
    EXPECT_TRUE(UnitTestField::In<UnitAttackState>(walker)) << "it reached the enemy";
    EXPECT_GE(fightingAfter, 0);
    EXPECT_LE(fightingAfter, 3.0f) << "it stood at the enemy without fighting";
    EXPECT_LE(f.Distance(walker.gameObject(), enemy.gameObject()), 1.5f + 1e-4f);
    EXPECT_EQ(fighter.transform().position(), at) << "the obstacle was not pushed";
}

}  // namespace
}  // namespace varnhold::testing
