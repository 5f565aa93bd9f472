/*
 * Checks what a unit tells its mirror on the other peer by reading the calls a stubbed room has
 * recorded. The unit plays normally inside a room, and each call is picked out by the unit's view
 * ID and method name. Targets travel as view IDs and HP as the resulting value, so the receiver
 * need not repeat the damage calculation. A mirror built late can ask for the current values and
 * gets them in one answer.
 */
#include <gtest/gtest.h>

#include <vector>

#include "UnitTestField.h"
#include "battle/entities/UnitAttackState.h"
#include "platform/room/NetworkView.h"

namespace varnhold::testing {
namespace {

using platform::RemoteArg;
using platform::RemoteCall;

int32_t IdOf(const platform::Component& c) { return c.GetComponent<platform::NetworkView>()->ViewID(); }

// The calls sent through one view, with the given method.
std::vector<RemoteCall> SentBy(RoomStub& stub, int32_t viewId, const std::string& method) {
    // Results keep the order of sending, so back() is the latest call.
    std::vector<RemoteCall> found;
    for (const RemoteCall& call : stub.sent)
        if (call.viewId == viewId && call.method == method) found.push_back(call);
    return found;
}

TEST(NewUnitRemoteCallTest, TheMirrorLearnsTargetsHpAndShots) {
    UnitTestField f(BattleTestScene::InRoom{});
    NewUnit& unit = f.Own({0, 0, 0}, {.type = TypeAttack::Range,
                                      .damage = 10,
                                      .attacksPerSecond = 1.0f,
                                      .defence = 25,
                                      .hp = 60,
                                      .range = 4.0f});
    DamageTargetStub& target = f.EnemyDummy(unit.transform().position() + platform::Vector3{0, 3, 0});
    const int32_t id = IdOf(unit);
    f.Run(1.0);

    const auto chosen = SentBy(f.Stub(), id, "RPCFindTarget");
    ASSERT_FALSE(chosen.empty());
    EXPECT_EQ(chosen.back().args, std::vector<RemoteArg>{IdOf(target)});
    EXPECT_EQ(unit.unitCash()->targetID, IdOf(target));
    // One attack call for each shell fired. The check below that shells were fired at all keeps
    // two zeros from passing as equal.
    EXPECT_EQ(SentBy(f.Stub(), id, "RPCAttack").size(), f.shellTimes.size());
    EXPECT_FALSE(f.shellTimes.empty());

    unit.GetDamage(10);
    const auto hp = SentBy(f.Stub(), id, "RpcGetDamage");
    ASSERT_EQ(hp.size(), 1u);
    // 10 against defence 25 takes 7, so 60 becomes 53, and 53 is what is sent.
    EXPECT_EQ(hp[0].args, std::vector<RemoteArg>{53});
}

TEST(NewUnitRemoteCallTest, ARebuiltMirrorIsAnsweredWithHpDefenceAndTarget) {
    UnitTestField f(BattleTestScene::InRoom{});
    NewUnit& unit = f.Own({0, 0, 0}, {.defence = 12, .hp = 80});
    DamageTargetStub& target = f.EnemyDummy(unit.transform().position() + platform::Vector3{0, 0.5f, 0});
    // The unit needs a target before the request comes in, because the answer carries the target's
    // ID.
    f.Run(0.1);
    ASSERT_TRUE(UnitTestField::In<UnitAttackState>(unit));

    platform::NetworkView& view = *unit.GetComponent<platform::NetworkView>();
    ASSERT_TRUE(view.Methods().Dispatch({view.ViewID(), "GetInitializeData", {}, 2}, &f.engine.Log()));
    // No time passes between request and lookup: the handler answers at once.
    const auto answers = SentBy(f.Stub(), view.ViewID(), "SetInitializeData");
    ASSERT_EQ(answers.size(), 1u);
    // The order of arguments is part of the contract between the peers: HP, defence, target ID.
    EXPECT_EQ(answers[0].args, (std::vector<RemoteArg>{80, 12, IdOf(target)}));
}

}  // namespace
}  // namespace varnhold::testing
