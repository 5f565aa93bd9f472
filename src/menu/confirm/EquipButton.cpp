/*
 * Sets up the button that places an owned tower on the selected place. The look is prepared first,
 * then MayEquip decides whether the button is deactivated or armed with the tower index and place.
 */
#include "menu/confirm/EquipButton.h"

#include "account/PlayerAccount.h"
#include "menu/confirm/ConfirmButton.h"

namespace varnhold {

EquipButton& EquipButton::SetupButton(int id, ConfirmButton& button, int placePosition) {
    buyButton = &button;
    confirmButtonData = &button;
    button.SetAction("Equip", false);
    button.HidePrice();
    button.DefaultButton(button.goldButton, button.gold);
    if (!MayEquip(id, placePosition)) {
        button.Deactivate();
        return *this;
    }
    // The account is fetched again at the press instead of keeping a pointer from set-up.
    Arm([this, id, placePosition] {
        if (PlayerAccount* account = Account()) account->SetTowerPlaceOnBase(id, placePosition, 0);
    });
    return *this;
}

// Refuses a missing account or base, a place outside 0 to placeCount - 1 and an unknown tower
// index. baseLvl counts from 0, so a base at 2 meets a NeedLevel of 3.
bool EquipButton::MayEquip(int id, int placePosition) const {
    const PlayerAccount* account = Account();
    const PlayerBaseData* base = Base();
    if (!account || !base || placePosition < 0 || placePosition >= PlayerBaseData::placeCount) return false;
    if (id < 0 || static_cast<size_t>(id) >= account->Inventory.size()) return false;
    const PlayerTowerData& tower = *account->Inventory[static_cast<size_t>(id)];
    return base->baseLvl + 1 >= tower.TowerData().Rarity().NeedLevel;
}

}  // namespace varnhold
