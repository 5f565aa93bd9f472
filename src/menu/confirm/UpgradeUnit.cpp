/*
 * Sets up the button that raises a learned unit and carries the upgrade out when pressed. Price
 * and look are set before the checks, so a refused upgrade still shows what it costs.
 */
#include "menu/confirm/UpgradeUnit.h"

#include "account/PlayerAccount.h"
#include "menu/confirm/ConfirmButton.h"
#include "platform/ui/Button.h"

namespace varnhold {

UpgradeUnit& UpgradeUnit::SetupButton(int id, const ItemData&) {
    buyButton = Button();
    if (!buyButton) return *this;
    buyButton->SetAction("Upgrade", true);
    ShowGemPrice(upgradePrice);
    buyButton->SetLook(buyButton->greenButton, buyButton->green);
    if (buyButton->confirmButton) buyButton->confirmButton->interactable = true;
    const Wallet* wallet = Purse();
    const PlayerBaseData* base = Base();
    // The index must be checked before the unit's level is read from AllBaseMob.
    if (!wallet || !base || id < 0 || static_cast<size_t>(id) >= base->AllBaseMob.size()) return *this;
    const int level = base->AllBaseMob[static_cast<size_t>(id)]->Level;
    // Level 8 is the last that can be raised; the upgrade also takes enough gems and at least one
    // free point.
    if (wallet->gems() >= upgradePrice && base->unitAvailablePoint > 0 && level <= lastUpgradableLevel)
        Arm([this, id] { Upgrade(id); });
    return *this;
}

// Wallet and base are looked up again, and both must exist before any gems are taken.
void UpgradeUnit::Upgrade(int id) {
    Wallet* wallet = Purse();
    PlayerBaseData* base = Base();
    if (!wallet || !base) return;
    wallet->SubtractGems(upgradePrice);
    Play(TypeSoundEvent::UpgradedItem);
    base->UnitPowerUp(id);
    if (FirestorManager* gateway = Gateway()) gateway->UnitLearn_Upgrade();
}

}  // namespace varnhold
