/*
 * Sets up the button that learns the base's skill, with its price and look prepared before the
 * wallet and base are checked.
 */
#include "menu/confirm/LearnSkill.h"

#include "account/PlayerAccount.h"
#include "menu/confirm/ConfirmButton.h"
#include "platform/ui/Button.h"

namespace varnhold {

LearnSkill& LearnSkill::SetupButton() {
    buyButton = Button();
    if (!buyButton) return *this;
    buyButton->SetAction("Learn", true);
    ShowGemPrice(learnPrice);
    buyButton->SetLook(buyButton->greenButton, buyButton->green);
    if (buyButton->confirmButton) buyButton->confirmButton->interactable = true;
    const Wallet* wallet = Purse();
    const PlayerBaseData* base = Base();
    // Gems equal to the price are enough, but at least one free point is needed too; otherwise the
    // button keeps its look and gets no action.
    if (!wallet || !base || wallet->gems() < learnPrice || base->unitAvailablePoint <= 0) return *this;
    Arm([this] {
        Wallet* purse = Purse();
        PlayerBaseData* current = Base();
        if (!purse || !current) return;
        purse->SubtractGems(learnPrice);
        current->LearnSkill();
        // Passes 1 where UpgradeSkill passes the skill's level.
        if (FirestorManager* gateway = Gateway()) gateway->SkillUpgrade(1);
    });
    return *this;
}

}  // namespace varnhold
