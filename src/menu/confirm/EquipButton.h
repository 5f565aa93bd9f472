#pragma once
// Puts an owned tower on the selected place of the current base, once the base level allows its rarity.
#include "menu/confirm/ConfirmAction.h"
#include "menu/confirm/IConfirmInventory.h"

namespace varnhold {

class EquipButton : public ConfirmAction, public IConfirmInventory {
public:
    platform::Ref<ConfirmButton> buyButton;
    platform::Ref<ConfirmButton> confirmButtonData;

    EquipButton& SetupButton(int id, ConfirmButton& button, int placePosition) override;

private:
    bool MayEquip(int id, int placePosition) const;
};

}  // namespace varnhold
