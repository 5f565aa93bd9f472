#pragma once
// An action on a unit of the current base: its unit index and the button it sits on.
namespace varnhold {

class ConfirmButton;

class IConfirmUnit {
public:
    virtual ~IConfirmUnit() = default;
    virtual IConfirmUnit& SetupButton(int id, ConfirmButton& button) = 0;
};

}  // namespace varnhold
