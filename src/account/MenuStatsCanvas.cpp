/*
 * Writes energy, coins and gems into three text fields and rewrites a field when its source raises
 * a change event. Follow moves the subscriptions to a new wallet and the current energy
 * controller, then draws once; OnDestroy ends them.
 */
#include "account/MenuStatsCanvas.h"

#include <fmt/format.h>

#include "account/EnergyController.h"
#include "account/Wallet.h"

namespace varnhold {

void MenuStatsCanvas::SetEnergy() {
    if (!isActiveAndEnabled() || !energy || !energyController) return;
    energy->text = fmt::format("{0} / {1}", energyController->energy(), EnergyController::maxEnergy);
}

void MenuStatsCanvas::SetCoin() {
    auto current = wallet.lock();
    if (!isActiveAndEnabled() || !coin || !current) return;
    coin->text = fmt::format("{0}", current->coin());
}

void MenuStatsCanvas::SetPremCion() {
    auto current = wallet.lock();
    if (!isActiveAndEnabled() || !premCoin || !current) return;
    premCoin->text = fmt::format("{0}", current->gems());
}

// Unsubscribing comes first, so following the same wallet again does not leave two subscriptions.
void MenuStatsCanvas::Follow(const std::shared_ptr<Wallet>& current) {
    StopFollowing();
    wallet = current;
    followedWallet = current;
    if (current) {
        current->ChangeCoin.Subscribe<&MenuStatsCanvas::SetCoin>(this);
        current->ChangeGems.Subscribe<&MenuStatsCanvas::SetPremCion>(this);
    }
    if (energyController) energyController->ChangeEnergy.Subscribe<&MenuStatsCanvas::SetEnergy>(this);
    // Remembers the controller really subscribed to, since the public energyController may be
    // reassigned before StopFollowing runs.
    followedEnergy = energyController;
    // The events announce only later changes, so the present balances are drawn here.
    SetCoin();
    SetPremCion();
    SetEnergy();
}

// The wallet and the energy controller outlive the menu scene, so they must not keep calling a canvas
// that is gone.
void MenuStatsCanvas::OnDestroy() { StopFollowing(); }

void MenuStatsCanvas::StopFollowing() {
    // A wallet that has expired took its events with it, so nothing is left to unsubscribe.
    if (auto old = followedWallet.lock()) {
        old->ChangeCoin.Unsubscribe<&MenuStatsCanvas::SetCoin>(this);
        old->ChangeGems.Unsubscribe<&MenuStatsCanvas::SetPremCion>(this);
    }
    followedWallet.reset();
    if (followedEnergy) followedEnergy->ChangeEnergy.Unsubscribe<&MenuStatsCanvas::SetEnergy>(this);
    followedEnergy = nullptr;
}

}  // namespace varnhold
