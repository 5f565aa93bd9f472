/*
 * Sets up the button that adds a learned unit to the chosen ones, and deactivates it when no base
 * exists or the chosen list is full.
 */
#include "menu/confirm/EquipUnit.h"

#include "account/PlayerAccount.h"
#include "menu/confirm/ConfirmButton.h"

namespace varnhold {

EquipUnit& EquipUnit::SetupButton(int id, ConfirmButton& button) {
    buyButton = &button;
    confirmButtonData = &button;
    button.SetAction("Equip", false);
    button.HidePrice();
    button.DefaultButton(button.goldButton, button.gold);
    const PlayerBaseData* base = Base();
    if (!base || base->chouenMobData.size() >= static_cast<size_t>(PlayerBaseData::maxChosenUnits)) {
        button.Deactivate();
        return *this;
    }
    // The base is looked up again at the press; the choice is made on it before the gateway is
    // told.
    Arm([this, id] {
        PlayerBaseData* current = Base();
        if (!current) return;
        current->ChoseUnit(id);
        if (FirestorManager* gateway = Gateway()) gateway->Equip_UnequipUnit();
    });
    return *this;
}

}  // namespace varnhold
