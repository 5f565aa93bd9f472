/*
 * Offers a unit for learning and, on the press, takes the gems, teaches the unit and then reports
 * the change through the gateway.
 */
#include "menu/confirm/LearnButton.h"

#include "account/PlayerAccount.h"
#include "menu/confirm/ConfirmButton.h"
#include "platform/ui/Button.h"

namespace varnhold {

LearnButton& LearnButton::SetupButton(int id, const ItemData& item) {
    data = &item;
    buyButton = Button();
    if (!buyButton) return *this;
    ShowPointAction(*buyButton, "Learn", learnPrice);
    // The button looks the same either way; without enough gems or a point no action is attached.
    if (CanSpendPoint(learnPrice)) Arm([this, id] { Learn(id); });
    return *this;
}

void LearnButton::Learn(int id) {
    Wallet* wallet = Purse();
    PlayerBaseData* base = Base();
    if (!wallet || !base) return;
    wallet->SubtractGems(learnPrice);
    base->LearnUnit(id);
    FirestorManager* gateway = Gateway();
    if (!gateway) return;
    // The chosen list is counted after LearnUnit has run.
    if (base->chouenMobData.size() > static_cast<size_t>(PlayerBaseData::maxChosenUnits - 1))
        gateway->UnitLearn_Upgrade();
    else
        gateway->UnitLearnAndEquip();
}

}  // namespace varnhold
