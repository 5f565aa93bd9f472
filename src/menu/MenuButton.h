#pragma once
// One bottom-menu button: the section it opens and the label the menu lights while that section is main.
#include "menu/TypeWindow.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace varnhold {

namespace platform {
class Button;
class Image;
class Text;
}  // namespace platform
class UIManager;

class MenuButton : public platform::Behaviour {
public:
    platform::Ref<UIManager> uIManager;
    platform::Ref<platform::Image> icon;
    platform::Ref<platform::Text> name;
    varnhold::TypeWindow typeWindow = varnhold::TypeWindow::WarWindow;
    // The button widget on the same object, looked up when the object starts.
    platform::Ref<platform::Button> button;

    void Start() override;
    // Every label white, then this one lit.
    void SetColorText();
    void SetLabelColor(bool lit);
};

}  // namespace varnhold
