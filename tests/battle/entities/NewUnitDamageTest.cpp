/*
 * Follows a unit's HP from the damage formula to the unit's removal. A hit passes through
 * DamageAfterDefence, and the result must show up alike in the unit, its record, the change event
 * and the bar. Death has two routes: one decided on this device by GetDamage, and one learnt from
 * the other peer through RpcGetDamage, which also enters the death state and drops the record. The
 * remaining tests cover the human skill, rebuilding from a record and refused initialisation.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "UnitTestField.h"
#include "battle/DamageAfterDefence.h"
#include "battle/entities/UnitDeathState.h"
#include "battle/entities/UnitMoveState.h"
#include "platform/room/NetworkView.h"

namespace varnhold::testing {
namespace {

using platform::GameObject;
using platform::Ref;

// The controller stores handles to game objects, so the unit is looked up through its object and
// not through the component's address.
bool Listed(const BattleController::ObjectList& list, const NewUnit& unit) {
    return std::find(list.begin(), list.end(), Ref<GameObject>(&unit.gameObject())) != list.end();
}

// The pause list holds IPause pointers. The cast picks that base part of the unit, whose address
// may differ from the unit's own.
bool Pausable(const BattleController& controller, const NewUnit& unit) {
    const auto& paused = controller.PausedObjects();
    return std::find(paused.begin(), paused.end(), static_cast<const IPause*>(&unit)) != paused.end();
}

TEST(NewUnitDamageTest, DefenceIsAPercentageOfTheHit) {
    struct Case {
        int dmg;
        int defence;
        int taken;
    };
    // The fraction is dropped: 10 against 25 gives 7.5 and takes 7, 3 against 50 gives 1.5 and
    // takes 1. A defence above 100 turns the hit into healing: 10 against 150 takes -5, so 100 HP
    // becomes 105.
    const Case cases[] = {{10, 25, 7}, {10, 0, 10}, {3, 50, 1}, {10, 100, 0}, {10, 150, -5}};
    UnitTestField f;
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.dmg << " against " << c.defence);
        EXPECT_EQ(DamageAfterDefence(c.dmg, c.defence), c.taken);
        NewUnit& unit = f.Own({0, -5, 0}, {.defence = c.defence, .hp = 100});
        std::vector<int32_t> raised;
        unit.OnHpChanget.Subscribe(&raised, nullptr, [&raised](int32_t hp) { raised.push_back(hp); });
        unit.GetDamage(c.dmg);
        EXPECT_EQ(unit.HP(), 100 - c.taken);
        EXPECT_EQ(unit.unitCash()->HP, 100 - c.taken);
        // One event is raised for each hit, carrying the new HP, even when a defence of 100 leaves
        // the HP unchanged.
        EXPECT_EQ(raised, std::vector<int32_t>{100 - c.taken});
        // The bar stops at its maximum: at 105 HP it shows 100, although the unit and its record
        // keep 105.
        EXPECT_FLOAT_EQ(UnitTestField::Bar(unit).value(), static_cast<float>(std::min(100, 100 - c.taken)));
    }
}

TEST(NewUnitDamageTest, HumanSkillLengthensThePeriodAndRoundsTheDamageToEven) {
    struct Case {
        int lvl;
        int damage;
        float period;
        int damageAfter;
        float periodAfter;
    };
    // Level 3 adds 5 percent and level 0 adds 2 percent. Damage 40 becomes exactly 42; 10 becomes
    // 10.5, which lies halfway and goes to the even 10; 50 becomes 51. The period grows by the
    // same share but stays unrounded.
    const Case cases[] = {{3, 40, 1.0f, 42, 1.05f}, {3, 10, 1.0f, 10, 1.05f}, {0, 50, 2.0f, 51, 2.04f}};
    UnitTestField f;
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "level " << c.lvl << ", damage " << c.damage);
        NewUnit& unit = f.Own({0, -5, 0}, {.damage = c.damage,
                                           .attacksPerSecond = 1.0f / c.period,
                                           .defence = 5,
                                           .hp = 70,
                                           .speed = 2.0f,
                                           .range = 1.5f});
        // Read before the skill is applied, because the animator's speed has to stay as it was
        // although the attack period changes.
        const float animationPeriod = UnitTestField::Anim(unit).GetFloat("AttackSpeed");
        unit.HumanSkill(c.lvl);
        EXPECT_EQ(unit.damage(), c.damageAfter);
        EXPECT_EQ(unit.defaultDamage(), c.damageAfter);
        EXPECT_FLOAT_EQ(unit.attackSpeed(), c.periodAfter);
        EXPECT_FLOAT_EQ(unit.defaultAttackSpeed(), c.periodAfter);
        EXPECT_EQ(unit.HP(), 70);
        EXPECT_EQ(unit.defense(), 5);
        EXPECT_FLOAT_EQ(unit.speed(), 2.0f);
        EXPECT_FLOAT_EQ(unit.defaultAttackDistance(), 1.5f);
        EXPECT_EQ(UnitTestField::Anim(unit).GetFloat("AttackSpeed"), animationPeriod);
    }
}

// A death this device decides: out of the list at once, one death event, destroyed locally 1.5 s later.
TEST(NewUnitDamageTest, ALocalDeathLeavesTheListAtOnceAndTheFieldLater) {
    UnitTestField f;
    NewUnit& unit = f.Bot({0, 5, 0}, {.hp = 20});
    Ref<GameObject> object(&unit.gameObject());
    int deaths = 0;
    unit.OnObjectDestroy().Subscribe(&deaths, nullptr, [&deaths] { ++deaths; });
    f.NextFixedStep();

    unit.GetDamage(25);
    EXPECT_TRUE(unit.death());
    // HP is not held at zero: 20 less 25 stays at -5.
    EXPECT_EQ(unit.HP(), -5);
    EXPECT_FALSE(Listed(f.controller->Units(BattleSide::Enemy), unit));
    EXPECT_EQ(deaths, 1);
    unit.GetDamage(25);
    // Either call could report the death again, so both are made; the counter must stay at one.
    unit.EnemyDeath();
    EXPECT_EQ(unit.HP(), -5) << "a dead unit ignores hits";
    EXPECT_EQ(deaths, 1);

    // The two runs enclose the delay of 1.5 s: the object is still there at 1.4 s and gone at 1.6
    // s.
    f.Run(1.4);
    ASSERT_TRUE(object);
    EXPECT_TRUE(UnitTestField::In<UnitMoveState>(unit)) << "no death state on this path";
    EXPECT_FALSE(UnitTestField::Anim(unit).GetBool("Death"));
    // The dead unit has left the unit list but stays pausable until its object is destroyed.
    EXPECT_TRUE(Pausable(*f.controller, unit));
    f.Run(0.2);
    EXPECT_FALSE(object);
    EXPECT_EQ(f.controller->PausedObjects().size(), 0u);
}

// The owner learns its unit's HP from the other peer: death state, record dropped, removed on both peers.
TEST(NewUnitDamageTest, ARemoteDeathPlaysTheDeathStateAndDropsTheRecord) {
    UnitTestField f;
    NewUnit& unit = f.Own({0, -5, 0}, {.hp = 50});
    Ref<GameObject> object(&unit.gameObject());
    platform::NetworkView& view = *unit.GetComponent<platform::NetworkView>();
    int deaths = 0;
    unit.OnObjectDestroy().Subscribe(&deaths, nullptr, [&deaths] { ++deaths; });
    f.NextFixedStep();
    // Sends the call through the view's own method table as actor 2. The value is the HP that
    // remains, not the damage, so it replaces the unit's HP.
    auto receive = [&](int32_t hp) {
        return view.Methods().Dispatch({view.ViewID(), "RpcGetDamage", {hp}, 2}, &f.engine.Log());
    };

    ASSERT_TRUE(receive(12));
    EXPECT_EQ(unit.HP(), 12);
    EXPECT_EQ(unit.unitCash()->HP, 12);
    EXPECT_FLOAT_EQ(UnitTestField::Bar(unit).value(), 12.0f);
    EXPECT_FALSE(unit.death());

    // Zero already counts as dead.
    ASSERT_TRUE(receive(0));
    EXPECT_TRUE(unit.death());
    EXPECT_TRUE(UnitTestField::In<UnitDeathState>(unit));
    EXPECT_TRUE(UnitTestField::Anim(unit).GetBool("Death"));
    EXPECT_FALSE(Listed(f.controller->Units(BattleSide::Self), unit));
    // A record left behind would let a later rebuild bring the fallen unit back into
    // consideration.
    EXPECT_FALSE(f.controller->UnitCashOf(BattleSide::Self).contains(view.ViewID()));
    // The late call is still accepted by the dispatcher, yet neither it nor the direct Death call
    // raises a second death event.
    ASSERT_TRUE(receive(-4));
    unit.Death();
    EXPECT_EQ(deaths, 1);
    unit.Pause();
    EXPECT_TRUE(UnitTestField::In<UnitDeathState>(unit)) << "a dead unit ignores a pause";

    f.Run(1.4);
    EXPECT_TRUE(object);
    f.Run(0.2);
    EXPECT_FALSE(object);
}

TEST(NewUnitDamageTest, RebuildingFromARecordTakesItsHpOrRemovesAFallenUnit) {
    UnitTestField f;
    PlayerMobData data = f.Data({.hp = 100});
    // The two values are the two outcomes: 30 HP gives a living unit again, 0 HP has the object
    // removed.
    for (int recorded : {30, 0}) {
        SCOPED_TRACE(recorded);
        GameObject& object = f.UnitObject({0, -5, 0}, "rebuilt", TypeAttack::Melee);
        Ref<GameObject> handle(&object);
        auto record = std::make_shared<UnitCash>();
        record->unitData = std::make_shared<PlayerMobData>(data);
        record->HP = recorded;
        NewUnit& unit = object.AddComponent<NewUnit>();
        // The maximum comes from the unit data in the record and the current value from its HP, so
        // the bar stands at 30 of 100.
        unit.SelfReInitialize(f.controller, record);
        // The step lets the removal take effect. After it the unit reference must not be used in
        // the zero case, which is why the handle is tested first.
        f.engine.Step(1.0 / 60.0);
        if (recorded <= 0) {
            EXPECT_FALSE(handle);
            continue;
        }
        ASSERT_TRUE(handle);
        EXPECT_TRUE(unit.isInitialize());
        EXPECT_EQ(unit.HP(), 30);
        EXPECT_FLOAT_EQ(UnitTestField::Bar(unit).maxValue(), 100.0f);
        EXPECT_FLOAT_EQ(UnitTestField::Bar(unit).value(), 30.0f);
        EXPECT_TRUE(UnitTestField::In<UnitMoveState>(unit));
    }
}

TEST(NewUnitDamageTest, InitialisingWithoutABattleIsRefusedWithAMessage) {
    UnitTestField f;
    GameObject& object = f.UnitObject({0, -5, 0}, "orphan", TypeAttack::Melee);
    NewUnit& unit = object.AddComponent<NewUnit>();
    unit.SelfInitialize(f.Data({}), nullptr, std::make_shared<UnitCash>());
    unit.SelfReInitialize(f.controller, nullptr);
    EXPECT_FALSE(unit.isInitialize());
    // One message for the missing controller and one for the missing record; neither call may
    // leave a half-initialised unit.
    EXPECT_EQ(f.Errors().size(), 2u);
    f.Run(0.1);  // an uninitialised unit does nothing
    EXPECT_EQ(unit.CurrentState(), nullptr);
}

}  // namespace
}  // namespace varnhold::testing
