/*
 * Handles one menu button's label; SetColorText calls the manager first, so that its recolouring
 * of the menu cannot undo the lit label.
 */
#include "menu/MenuButton.h"

#include "menu/UIManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace varnhold {

void MenuButton::Start() { button = GetComponent<platform::Button>(); }

void MenuButton::SetColorText() {
    if (uIManager) uIManager->SetColorMenuText();
    SetLabelColor(true);
}

void MenuButton::SetLabelColor(bool lit) {
    if (name) name->color = lit ? UIManager::kLitLabel : UIManager::kUnlitLabel;
}

}  // namespace varnhold
