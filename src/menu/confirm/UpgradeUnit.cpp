/*
 * Shows the upgrade with its price and arms the button only for a valid unit below the level
 * limit. The press then runs Upgrade, which takes the gems before it raises the unit.
 */
#include "menu/confirm/UpgradeUnit.h"

#include "account/PlayerAccount.h"
#include "menu/confirm/ConfirmButton.h"
#include "platform/ui/Button.h"

namespace varnhold {

UpgradeUnit& UpgradeUnit::SetupButton(int id, const ItemData&) {
    buyButton = Button();
    if (!buyButton) return *this;
    ShowPointAction(*buyButton, "Upgrade", upgradePrice);
    const PlayerBaseData* base = Base();
    // The sign is tested before the cast, because a negative id would turn into a huge index.
    if (!base || id < 0 || static_cast<size_t>(id) >= base->AllBaseMob.size()) return *this;
    const int level = base->AllBaseMob[static_cast<size_t>(id)]->Level;
    if (CanSpendPoint(upgradePrice) && level <= lastUpgradableLevel) Arm([this, id] { Upgrade(id); });
    return *this;
}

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
