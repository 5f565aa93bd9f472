/*
 * Sets up a tower's upgrade button. It starts with the default grey look, and the stored
 * priceUpgrade is both the price shown and the amount charged when Upgrade runs.
 */
#include "menu/confirm/UpgradeButton.h"

#include "account/PlayerAccount.h"
#include "menu/confirm/ConfirmButton.h"

namespace varnhold {

UpgradeButton& UpgradeButton::SetupButton(int id, ConfirmButton& button, int) {
    upgradeButton = &button;
    confirmButtonData = &button;
    button.SetAction("Upgrade", true);
    button.DefaultButton(button.grayButton, button.gray);
    PlayerAccount* account = Account();
    if (!account || id < 0 || static_cast<size_t>(id) >= account->Inventory.size()) return *this;
    const PlayerTowerData& tower = *account->Inventory[static_cast<size_t>(id)];
    priceUpgrade = tower.TowerData().PriceUpgrade();
    button.ShowPrice(priceUpgrade, button.gems);
    const Wallet* wallet = Purse();
    // A tower at level 8 can still be raised to 9, while one at 9 gets no action. Gems equal to
    // the price are enough.
    if (wallet && wallet->gems() >= priceUpgrade && tower.Level <= lastUpgradableLevel)
        Arm([this, id] { Upgrade(id); });
    return *this;
}

void UpgradeButton::Upgrade(int id) {
    PlayerAccount* account = Account();
    if (!account || !account->wallet) return;
    Play(TypeSoundEvent::UpgradedItem);
    account->wallet->SubtractGems(priceUpgrade);
    account->UpgradeTowerInInventory(id);
}

}  // namespace varnhold
