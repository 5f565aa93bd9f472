#pragma once
// Takes a unit out of the chosen ones; always allowed.
#include "menu/confirm/ConfirmAction.h"
#include "menu/confirm/IConfirmUnit.h"

namespace varnhold {

class UnEquipUnit : public ConfirmAction, public IConfirmUnit {
public:
    platform::Ref<ConfirmButton> buyButton;
    platform::Ref<ConfirmButton> confirmButtonData;

    UnEquipUnit& SetupButton(int id, ConfirmButton& button) override;
};

}  // namespace varnhold
