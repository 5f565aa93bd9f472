#pragma once
// Chooses a learned unit for battle while fewer than six are chosen.
#include "menu/confirm/ConfirmAction.h"
#include "menu/confirm/IConfirmUnit.h"

namespace varnhold {

class EquipUnit : public ConfirmAction, public IConfirmUnit {
public:
    platform::Ref<ConfirmButton> buyButton;
    platform::Ref<ConfirmButton> confirmButtonData;

    EquipUnit& SetupButton(int id, ConfirmButton& button) override;
};

}  // namespace varnhold
