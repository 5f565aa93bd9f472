/*
 * Tracks a castle's HP on each peer and turns its fall into a win or a loss. A local hit is
 * reduced by defence, subtracted, raised to the listeners and sent on; the other peer's copy
 * subtracts the received amount as it stands. Both paths end in Death, which picks the result by
 * who owns the castle. SetView has to run before remote calls can reach it, and Initialize
 * supplies the HP, defence and controller that the damage path works with.
 */
#include "battle/Castle.h"

#include <string>

#include "battle/BattleController.h"
#include "battle/DamageAfterDefence.h"
#include "battle/HpMpBars.h"
#include "battle/ManaController.h"
#include "battle/RemoteCallNames.h"
#include "platform/core/Engine.h"
#include "platform/render/MeshRenderer.h"
#include "platform/room/NetworkView.h"
#include "platform/room/RoomClient.h"

namespace varnhold {

void Castle::GetDamage(int dmg) {
    // A side whose clock ran out has told the opponent that it deals nothing more.
    if (dead || (battleController && battleController->SideStopped())) return;
    // A hit of 10 against defence 25 leaves 7.5, floored to 7. The same 7 is sent below, because
    // the receiver subtracts it without applying its own defence again.
    int32_t taken = DamageAfterDefence(dmg, defence);
    hp -= taken;
    OnHPChanget.Raise(hp);
    if (platform::NetworkView* v = view()) v->Send(RemoteCallNames::RPCGetDamage, {taken});
    if (hp <= 0) Death();
}

void Castle::RPCGetDamage(int32_t dmg) {
    // Damage comes from the other peer: a negative amount would heal the castle, so it is refused.
    if (dmg < 0) {
        GetEngine().Log().Error("Castle: refused RPCGetDamage with negative damage " + std::to_string(dmg));
        return;
    }
    LoseHP(dmg);
}

void Castle::LoseHP(int32_t amount) {
    hp -= amount;
    OnHPChanget.Raise(hp);
    if (hp <= 0) Death();
}

// In a room, ownership follows the actor that created the view; outside one, the castle is
// compared with the controller's own. A missing view or controller counts as not the local
// player's.
bool Castle::IsLocalPlayersCastle() const {
    platform::RoomClient& room = GetEngine().Room();
    if (room.InRoom()) {
        platform::NetworkView* v = view();
        return v != nullptr && v->View().CreatorActorNumber() == room.LocalActorNumber();
    }
    return battleController && battleController->selfCastle.Get() == &gameObject();
}

void Castle::Death() {
    if (dead) return;
    // Set before the controller is told, so a later hit that finds HP at or below zero cannot
    // report a second result.
    dead = true;
    if (!battleController) return;
    if (IsLocalPlayersCastle())
        battleController->CastleDestrouLose();
    else
        battleController->CastleDestroyWin();
}

platform::NetworkView* Castle::view() const { return networkView.Get(); }

void Castle::SetView(platform::NetworkView* value) {
    networkView = value;
    if (value == nullptr) return;
    auto& methods = value->Methods();
    methods.Register(RemoteCallNames::RPCGetDamage, [this](int32_t dmg) { RPCGetDamage(dmg); });
    methods.Register(RemoteCallNames::RPCGetParameters, [this]() { RPCGetParameters(); });
    methods.Register(RemoteCallNames::RPCSetParameters,
                     [this](int32_t HP, int32_t MP, bool death) { RPCSetParameters(HP, MP, death); });
}

ManaController* Castle::manaController() const { return pool.Get(); }
void Castle::SetManaController(ManaController* value) { pool = value; }
HpMpBars* Castle::hpMpBars() const { return bars.Get(); }
void Castle::SetHpMpBars(HpMpBars* value) { bars = value; }

void Castle::Initialize(const PlayerCastleData& castleData, HpMpBars* hpMpBars,
                        BattleController* controller) {
    hp = maxHp = castleData.HP();
    defence = castleData.Defence();
    bars = hpMpBars;
    battleController = controller;
    if (hpMpBars != nullptr) hpMpBars->Initialize(hp, hp, castleData.MP, castleData.MP, this);
}

void Castle::RecolorEnemyFlags() {
    for (const auto& renderer : flag)
        if (renderer) renderer->material = enemtMaterial;
}

// The maximum changes along with the HP, so the bars are initialized anew instead of receiving a
// change event. Without a mana pool they get 0 of 0.
void Castle::SetHP(int HP) {
    hp = maxHp = HP;
    ManaController* mana = manaController();
    int32_t mp = mana ? mana->MP : 0;
    int32_t maxMp = mana ? mana->maxMP() : 0;
    if (HpMpBars* b = hpMpBars()) b->Initialize(hp, hp, mp, maxMp, this);
}

void Castle::RPCGetParameters() {
    platform::NetworkView* v = view();
    if (v == nullptr) return;
    ManaController* mana = manaController();
    v->Send(RemoteCallNames::RPCSetParameters, {hp, mana ? mana->MP : 0, dead});
}

void Castle::RPCSetParameters(int32_t HP, int32_t MP, bool death) {
    hp = HP;
    OnHPChanget.Raise(hp);
    if (ManaController* mana = manaController()) mana->MP = MP;
    OnManaChanget.Raise(MP);
    // A false flag does not revive a castle that has already died here.
    if (death) Death();
}

void Castle::OnPlayerEnteredRoom(const platform::RoomPlayer& player) {
    platform::NetworkView* v = view();
    if (v == nullptr || player.isLocal) return;
    if (player.actorNumber == GetEngine().Room().LocalActorNumber()) return;
    // Only the return of this castle's creator matters: the peer that stayed then sends out the
    // HP, MP and death its mirror holds.
    if (v->View().CreatorActorNumber() == player.actorNumber) RPCGetParameters();
}

void Castle::OnEnable() {
    if (listening) return;
    GetEngine().Room().AddCallbackTarget(this);
    listening = true;
}

void Castle::OnDisable() {
    if (!listening) return;
    GetEngine().Room().RemoveCallbackTarget(this);
    listening = false;
}

}  // namespace varnhold
