#include <gtest/gtest.h>

#include <algorithm>

#include "UnitTestField.h"
#include "battle/entities/UnitAttackState.h"
#include "battle/entities/UnitMoveState.h"
#include "battle/entities/UnitTemplateData.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/room/NetworkView.h"

namespace varnhold::testing {
namespace {

using platform::GameObject;
using platform::Ref;

// Takes a stand-in unit off the field the way a dying unit does: out of its list, then its death event.
void Kill(UnitTestField& f, DamageTargetStub& stub) {
    // The list comes first because the unit chooses anew inside the death event. A stub still
    // listed at that moment could be picked again.
    f.controller->RemoveUnit(BattleSide::Enemy, Ref<GameObject>(&stub.gameObject()));
    stub.Death();
}

TEST(NewUnitTargetTest, WithoutOpposingUnitsEachSideGoesForTheOpposingCastle) {
    for (bool bot : {false, true}) {
        SCOPED_TRACE(bot ? "bot unit" : "own unit");
        UnitTestField f;
        NewUnit& unit = bot ? f.Bot({0, 0, 0}, {.range = 1.0f}) : f.Own({0, 0, 0}, {.range = 1.0f});
        DamageTargetStub& castle = bot ? *f.selfCastle : *f.enemyCastle;
        f.NextFixedStep();

        EXPECT_TRUE(unit.target() == Ref<GameObject>(&castle.gameObject()));
        // Against a castle both distances are larger than the unit's own range of 1.0: it stops at
        // 1.6 and may strike from 2.2, while the default range stays as given. Stopping inside the
        // strike distance ensures that a unit which has halted can attack.
        EXPECT_FLOAT_EQ(unit.GetComponent<platform::NavMeshAgent>()->stoppingDistance, 1.6f);
        EXPECT_FLOAT_EQ(unit.attackDistance(), 2.2f);
        EXPECT_FLOAT_EQ(unit.defaultAttackDistance(), 1.0f);

        // A negative value means no attack yet, so the callback records just the first moment in
        // the attack state.
        float distanceAtAttack = -1;
        f.Run(6, [&] {
            if (distanceAtAttack < 0 && UnitTestField::In<UnitAttackState>(unit))
                distanceAtAttack = f.Distance(unit.gameObject(), castle.gameObject());
        });
        ASSERT_GT(distanceAtAttack, 0) << "never reached the castle";
        EXPECT_LE(distanceAtAttack, 2.2f);
        // The lower bound has 0.1 of slack, since the agent may come to rest slightly inside its
        // stopping distance.
        EXPECT_GT(distanceAtAttack, 1.6f - 0.1f);
        EXPECT_FALSE(castle.taken.empty());
    }
}

TEST(NewUnitTargetTest, OfEquallyNearUnitsTheEarlierInTheListIsChosen) {
    for (bool leftFirst : {true, false}) {
        UnitTestField f;
        NewUnit& unit = f.Own({0, -5, 0}, {.range = 0.5f});
        const platform::Vector3 at = unit.transform().position();
        // The unit must stand exactly on x = 0, or the places at -2 and 2 would not be equally far
        // and the list order would not decide.
        ASSERT_EQ(at.x, 0.0f);
        // Both sides are tried for the first stub, so a preference for left or right cannot pass
        // as list order.
        DamageTargetStub& first = f.EnemyDummy({leftFirst ? -2.0f : 2.0f, 0, at.z}, 100, "first");
        DamageTargetStub& second = f.EnemyDummy({leftFirst ? 2.0f : -2.0f, 0, at.z}, 100, "second");
        ASSERT_EQ(f.Distance(unit.gameObject(), first.gameObject()),
                  f.Distance(unit.gameObject(), second.gameObject()));
        f.NextFixedStep();
        EXPECT_TRUE(unit.target() == Ref<GameObject>(&first.gameObject())) << leftFirst;
        // Against a unit the strike distance is the plain range, without the extra that a castle
        // gets.
        EXPECT_FLOAT_EQ(unit.attackDistance(), 0.5f);
    }
}

TEST(NewUnitTargetTest, AWalkingUnitTakesANearerNewcomerAtTheNextFixedStep) {
    UnitTestField f;
    NewUnit& unit = f.Own({0, -8, 0});
    DamageTargetStub& far = f.EnemyDummy({0, 8, 0}, 100, "far");
    f.Run(0.2);
    ASSERT_TRUE(UnitTestField::In<UnitMoveState>(unit));
    ASSERT_TRUE(unit.target() == Ref<GameObject>(&far.gameObject()));

    // About 3.6 from the unit's starting point, against 16 for the far one, so it is clearly
    // nearer even after the short walk.
    DamageTargetStub& nearer = f.EnemyDummy({3, -6, 0}, 100, "nearer");
    f.NextFixedStep();
    EXPECT_TRUE(unit.target() == Ref<GameObject>(&nearer.gameObject()));
    // The record names the target by view id and has to follow each change along with the unit.
    EXPECT_EQ(unit.unitCash()->targetID, nearer.GetComponent<platform::NetworkView>()->ViewID());
}

// While fighting the target stays; its death makes the unit choose again, and fight on or walk.
TEST(NewUnitTargetTest, AFightingUnitKeepsItsTargetUntilItDies) {
    struct Case {
        float newcomerDistance;
        bool fightsOn;
    };
    // With a range of 1.0, a newcomer at 0.3 is within reach and the fight goes on, while one at
    // 4.0 has to be walked to.
    for (Case c : {Case{0.3f, true}, Case{4.0f, false}}) {
        SCOPED_TRACE(c.newcomerDistance);
        UnitTestField f;
        NewUnit& unit = f.Own({0, 0, 0}, {.range = 1.0f});
        const platform::Vector3 at = unit.transform().position();
        // At 0.8 the stub is within the range of 1.0, and its large HP keeps it alive through the
        // whole second of fighting.
        DamageTargetStub& first = f.EnemyDummy(at + platform::Vector3{0, 0.8f, 0}, 100000, "first");
        f.Run(0.1);
        ASSERT_TRUE(UnitTestField::In<UnitAttackState>(unit));

        DamageTargetStub& newcomer =
            f.EnemyDummy(at + platform::Vector3{0, -c.newcomerDistance, 0}, 100000, "newcomer");
        f.Run(1.0);
        // In the first case the newcomer is nearer, 0.3 against 0.8, and is still passed over
        // while the fight lasts.
        EXPECT_TRUE(unit.target() == Ref<GameObject>(&first.gameObject()));
        EXPECT_TRUE(UnitTestField::In<UnitAttackState>(unit));

        Kill(f, first);
        // No step runs after the kill, so the new target and state must be set within the death
        // event itself.
        EXPECT_TRUE(unit.target() == Ref<GameObject>(&newcomer.gameObject()));
        EXPECT_EQ(UnitTestField::In<UnitAttackState>(unit), c.fightsOn);
        EXPECT_EQ(UnitTestField::In<UnitMoveState>(unit), !c.fightsOn);
        EXPECT_EQ(first.OnObjectDestroy().Count(), 0u) << "the unit let go of the dead target";
    }
}

TEST(NewUnitTargetTest, ATargetThatVanishesIsReplacedAtTheNextFixedStep) {
    UnitTestField f;
    NewUnit& unit = f.Own({0, 0, 0}, {.range = 1.0f});
    DamageTargetStub& first = f.EnemyDummy(unit.transform().position() + platform::Vector3{0, 0.8f, 0});
    DamageTargetStub& other = f.EnemyDummy({5, 0, 0}, 100, "other");
    f.Run(0.1);
    ASSERT_TRUE(UnitTestField::In<UnitAttackState>(unit));
    // Taken off the list by hand, because without a death event the unit gets no notice and has to
    // find the empty target itself.
    f.controller->RemoveUnit(BattleSide::Enemy, Ref<GameObject>(&first.gameObject()));
    f.engine.Destroy(&first.gameObject());  // gone without a death event
    f.engine.Step(1.0 / 60.0);
    f.NextFixedStep();
    EXPECT_TRUE(unit.target() == Ref<GameObject>(&other.gameObject()));
    // The replacement happens before the state changes: the unit already aims at the stub 5 away
    // and stays in the attack state until reach is checked again.
    f.Run(1.5);  // the next reach check finds it far away
    EXPECT_TRUE(UnitTestField::In<UnitMoveState>(unit));
}

TEST(NewUnitTargetTest, ATargetOffTheFieldIsStillWalkedTowardsWithALogLine) {
    UnitTestField f;
    NewUnit& unit = f.Own({0, 0, 0});
    DamageTargetStub& away = f.EnemyDummy({60, 0, 0});
    f.NextFixedStep();
    EXPECT_TRUE(unit.target() == platform::Ref<platform::GameObject>(&away.gameObject()));
    const auto lines = f.InfoLines();
    // The odd text is matched literally, so changing the log line means changing it here too.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "nonono"), lines.end());
}

TEST(NewUnitTargetTest, BotUnitsWearTheEnemyLookAndFightFromTheEnemyList) {
    UnitTestField f;
    NewUnit& bot = f.Bot({0, 5, 0});
    NewUnit& own = f.Own({0, -5, 0});
    EXPECT_TRUE(bot.isBot());
    EXPECT_FALSE(own.isBot());
    // Comparing addresses shows that each unit works on the controller's live list for its side.
    EXPECT_EQ(bot.myUnitList(), &f.controller->Units(BattleSide::Enemy));
    EXPECT_EQ(own.myUnitList(), &f.controller->Units(BattleSide::Self));
    EXPECT_EQ(bot.GetComponent<UnitTemplateData>()->mesh.front()->material.name, "enemy");
    EXPECT_NE(own.GetComponent<UnitTemplateData>()->mesh.front()->material.name, "enemy");
    EXPECT_EQ(f.controller->PausedObjects().size(), 2u);
    f.NextFixedStep();
    EXPECT_TRUE(bot.target() == platform::Ref<platform::GameObject>(&own.gameObject()));
    EXPECT_TRUE(own.target() == platform::Ref<platform::GameObject>(&bot.gameObject()));
}

}  // namespace
}  // namespace varnhold::testing
