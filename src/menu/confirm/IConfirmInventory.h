#pragma once
// An action on an owned tower: its index in the inventory, the button it sits on and the selected place
// (negative when none).
namespace varnhold {

class ConfirmButton;

class IConfirmInventory {
public:
    virtual ~IConfirmInventory() = default;
    virtual IConfirmInventory& SetupButton(int id, ConfirmButton& button, int placePosition) = 0;
};

}  // namespace varnhold
