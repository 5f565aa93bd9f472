/*
 * Draws the confirm button grey with its price, then arms it only when the point, the gems and the
 * level allow the upgrade. The armed action looks the purse and base up again before it takes
 * anything.
 */
#include "menu/confirm/UpgradeSkill.h"

#include "account/PlayerAccount.h"
#include "menu/confirm/ConfirmButton.h"

namespace varnhold {

UpgradeSkill& UpgradeSkill::SetupButton() {
    upgradeButton = Button();
    confirmButtonData = upgradeButton;
    if (!upgradeButton) return *this;
    upgradeButton->SetAction("Upgrade", true);
    ShowGemPrice(upgradePrice);
    upgradeButton->DefaultButton(upgradeButton->grayButton, upgradeButton->gray);
    const PlayerBaseData* base = Base();
    // Level 8 still passes and becomes 9; at 9 the button stays grey.
    if (!base || !CanSpendPoint(upgradePrice) || base->skillLvl > lastUpgradableLevel) return *this;
    Arm([this] {
        Wallet* purse = Purse();
        PlayerBaseData* current = Base();
        if (!purse || !current) return;
        Play(TypeSoundEvent::UpgradedItem);
        purse->SubtractGems(upgradePrice);
        current->SkillLvlUp();
        // Sent after SkillLvlUp, so it carries the raised level.
        if (FirestorManager* gateway = Gateway()) gateway->SkillUpgrade(current->skillLvl);
    });
    return *this;
}

}  // namespace varnhold
