#pragma once
// Takes an owned tower off its place; always allowed.
#include "menu/confirm/ConfirmAction.h"
#include "menu/confirm/IConfirmInventory.h"

namespace varnhold {

class TowerData;

class UnEquipButton : public ConfirmAction, public IConfirmInventory {
public:
    platform::Ref<ConfirmButton> buyButton;
    const TowerData* towerData = nullptr;

    UnEquipButton& SetupButton(int id, ConfirmButton& button, int placePosition) override;
};

}  // namespace varnhold
