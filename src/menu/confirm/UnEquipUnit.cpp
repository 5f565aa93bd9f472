/*
 * Sets up the button that removes a unit from the chosen ones, arming it without any condition.
 */
#include "menu/confirm/UnEquipUnit.h"

#include "account/PlayerAccount.h"
#include "menu/confirm/ConfirmButton.h"

namespace varnhold {

UnEquipUnit& UnEquipUnit::SetupButton(int id, ConfirmButton& button) {
    buyButton = &button;
    confirmButtonData = &button;
    button.SetAction("Unequip", false);
    button.HidePrice();
    button.DefaultButton(button.goldButton, button.gold);
    Arm([this, id] {
        // The base is fetched at the press; without one neither the removal nor the gateway call
        // takes place.
        PlayerBaseData* base = Base();
        if (!base) return;
        base->RemoveUnit(id);
        if (FirestorManager* gateway = Gateway()) gateway->Equip_UnequipUnit();
    });
    return *this;
}

}  // namespace varnhold
