#pragma once
// The first-run dialog in which the player types a name; confirming leads on to the terms dialog (until the
// terms were accepted) or back to the window the player came from.
#include <cstddef>
#include <string>

#include "menu/NameFilter.h"
#include "menu/Window.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"

namespace varnhold {

namespace platform {
class Button;
class Image;
class InputField;
class Transform;
}  // namespace platform
class TermsServiceWindow;

class NameWriteLineWindow : public Window {
public:
    static constexpr float kPanelSeconds = 0.5f;
    static constexpr float kPanelShownY = 250.0f;
    static constexpr float kPanelHiddenY = -1500.0f;

    platform::Ref<TermsServiceWindow> termsServiceWindow;
    platform::Ref<Window> warWindow;
    platform::Ref<Window> inventoryWindow;
    platform::Ref<platform::Transform> namePanel;
    platform::Ref<platform::InputField> nameInputField;
    platform::Ref<platform::Image> background;
    platform::Ref<platform::Button> confirmButton;
    platform::Color gray = platform::Color::gray();
    platform::Color backgroundColor{0.0f, 0.0f, 0.0f, 0.6f};
    // The longest name kept, in characters; the input field gets the same limit.
    size_t nameCharacterLimit = NameFilter::kDefaultCharacters;

    // Listens to the input field's edits.
    void Start() override;
    void Open() override;
    void Close() override;
    // The input field's change and end-of-edit: the confirm button is blocked while no usable name is typed.
    void ChangedName(const std::string& name);
    void EndWriteName(const std::string& name);
    // Keeps the cleaned name: the home and inventory windows show it, the account takes it and the
    // preferences store keeps it for the next start.
    void ConfirmName();

private:
    void ShowPanel(float seconds);
    void HidePanel(float seconds);
    void Lock(bool blocked);
    std::string CleanedInput() const;
};

}  // namespace varnhold
