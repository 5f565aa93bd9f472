/*
 * Keeps a castle's mana as a clamped counter and tells the castle's OnManaChanget event about each
 * change. Regeneration, spending and received values all write MP and then go through Raise, so
 * listeners, the other peer and the bot hear of it from that one event. Initialize must come
 * before InitializeBot, because it finds the castle that carries the event.
 */
#include "battle/ManaController.h"

#include <algorithm>

#include "battle/Castle.h"
#include "battle/DisconnectPlayerTrigger.h"
#include "battle/RemoteCallNames.h"
#include "platform/core/Awaitables.h"
#include "platform/core/Engine.h"
#include "platform/room/NetworkView.h"

namespace varnhold {

// Starts the pool full. The castle must sit on the same object: without it the pool still counts,
// but Raise tells nobody.
void ManaController::Setup(const PlayerCastleData& castleData, platform::NetworkView* netView) {
    MP = maxMp = castleData.MP;
    step = castleData.MPStep;
    view = netView;
    castle = GetComponent<Castle>();
    if (netView != nullptr)
        netView->Methods().Register(RemoteCallNames::RPCManaChange,
                                    [this](int32_t mp) { RPCManaChange(mp); });
}

void ManaController::Initialize(const PlayerCastleData& castleData, IManaListener* popup,
                                IManaListener* buttons, platform::NetworkView* netView) {
    Setup(castleData, netView);
    popupWindow = popup;
    unitButtons = buttons;
    if (castle) {
        auto& changed = castle->OnManaChanget;
        if (unitButtons) changed.Subscribe<&IManaListener::CheckMana>(unitButtons.Get());
        if (popupWindow) changed.Subscribe<&IManaListener::CheckMana>(popupWindow.Get());
        // This subscription makes the pool send its changes. The other Initialize leaves it out,
        // so a value received by a mirror is raised locally and not echoed back.
        changed.Subscribe<&ManaController::ManaChange>(this);
        chUniMana = static_cast<bool>(unitButtons);
        chPopupMana = static_cast<bool>(popupWindow);
    }
    // A second routine would refill the pool twice a second.
    if (!regenerating) StartCoroutine(Regeneration());
}

void ManaController::Initialize(const PlayerCastleData& castleData, platform::NetworkView* netView) {
    Setup(castleData, netView);
    if (!regenerating) StartCoroutine(Regeneration());
}

void ManaController::InitializeBot(IBotReaction* reaction) {
    bot = reaction;
    if (castle && bot) castle->OnManaChanget.Subscribe<&ManaController::BotOnManaChanget>(this);
}

bool ManaController::MayRegenerate() const {
    // A castle without a view is a local one.
    if (!view || view->IsMine()) return true;
    // While the heartbeat is alive, the owner's RPCManaChange messages carry the refills; adding
    // the step here too would count them twice.
    return !DisconnectPlayerTrigger::connecting(GetEngine());
}

platform::Routine ManaController::Regeneration() {
    regenerating = true;
    co_await platform::WaitForSeconds(1.0);
    for (;;) {
        if (MayRegenerate() && MP < maxMp) {
            // The last step is cut at the maximum: with 95 of 100 and a step of 10, the pool goes
            // to 100. A full pool raises no event.
            MP = std::min(MP + step, maxMp);
            Raise();
        }
        // Checked after the refill, so a stop set during the wait still lets one last step
        // through.
        if (stopMana) break;
        co_await platform::WaitForSeconds(1.0);
    }
    regenerating = false;
}

void ManaController::Raise() {
    if (castle) castle->OnManaChanget.Raise(MP);
}

void ManaController::SubtractMana(int count) {
    MP -= count;
    Raise();
}

void ManaController::ManaChange(int32_t) {
    if (view) view->Send(RemoteCallNames::RPCManaChange, {MP});
}

void ManaController::RPCManaChange(int32_t mp) {
    MP = mp;
    Raise();
}

void ManaController::BotOnManaChanget(int32_t) {
    if (!bot) return;
    // Single-precision quotient, compared in double: at most full, it is at least 1, so the bot is asked
    // on every change, a drop to 0 included.
    float fullness = static_cast<float>(maxMp) / static_cast<float>(MP);
    if (static_cast<double>(fullness) > 0.9) bot->BotReaction();
}

void ManaController::OnDisable() {
    // Clearing the flag lets a later Initialize start the routine again.
    regenerating = false;  // the object's routines end with it
    if (!castle) return;
    auto& changed = castle->OnManaChanget;
    if (!view || view->IsMine()) {
        // A listener that is gone has no entry to remove: the event skips and drops it by itself.
        if (chUniMana && unitButtons) changed.Unsubscribe<&IManaListener::CheckMana>(unitButtons.Get());
        if (chPopupMana && popupWindow) changed.Unsubscribe<&IManaListener::CheckMana>(popupWindow.Get());
        chUniMana = chPopupMana = false;
    }
    changed.Unsubscribe<&ManaController::ManaChange>(this);
    changed.Unsubscribe<&ManaController::BotOnManaChanget>(this);
}

}  // namespace varnhold
