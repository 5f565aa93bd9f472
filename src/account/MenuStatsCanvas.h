#pragma once
// The menu's display of the three balances: energy out of 30, coins and gems.
#include <memory>

#include "account/IMenuStatsCanvas.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"

namespace varnhold {

class EnergyController;
class Wallet;

class MenuStatsCanvas : public platform::Behaviour, public IMenuStatsCanvas {
public:
    platform::Ref<platform::Text> energy;
    platform::Ref<platform::Text> coin;
    platform::Ref<platform::Text> premCoin;
    // Weak, because the account replaces its wallet on every initialisation: an old one shows nothing
    // rather than a stale balance.
    std::weak_ptr<const Wallet> wallet;
    platform::Ref<EnergyController> energyController;

    // The account calls it while it initialises; the balances refresh through the Set calls.
    void Initialize() override {}
    // Shows `current`'s balances and the energy, and keeps them shown as they change, until another wallet
    // is followed or the canvas goes away.
    void Follow(const std::shared_ptr<Wallet>& current);
    void OnDestroy() override;
    // Each does nothing while the canvas is disabled or a reference is missing.
    void SetEnergy();
    void SetCoin();
    void SetPremCion();

private:
    void StopFollowing();

    std::weak_ptr<Wallet> followedWallet;
    platform::Ref<EnergyController> followedEnergy;
};

}  // namespace varnhold
