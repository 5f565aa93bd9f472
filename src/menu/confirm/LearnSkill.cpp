/*
 * Offers the base's skill for learning and, on the press, takes the gems, learns it and reports
 * level 1 through the gateway.
 */
#include "menu/confirm/LearnSkill.h"

#include "account/PlayerAccount.h"
#include "menu/confirm/ConfirmButton.h"
#include "platform/ui/Button.h"

namespace varnhold {

LearnSkill& LearnSkill::SetupButton() {
    buyButton = Button();
    if (!buyButton) return *this;
    ShowPointAction(*buyButton, "Learn", learnPrice);
    if (!CanSpendPoint(learnPrice)) return *this;
    Arm([this] {
        // Wallet and base are fetched again at the press, so nothing is charged if either is gone.
        Wallet* purse = Purse();
        PlayerBaseData* current = Base();
        if (!purse || !current) return;
        purse->SubtractGems(learnPrice);
        current->LearnSkill();
        if (FirestorManager* gateway = Gateway()) gateway->SkillUpgrade(1);
    });
    return *this;
}

}  // namespace varnhold
