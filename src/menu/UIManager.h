#pragma once
// The menu's window bookkeeping: the current, main, popup and notification windows, the back-action list,
// the bottom-menu lighting and the header's shortcuts to the shop.
#include <vector>

#include "menu/ShopAnchor.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/events/Event.h"
#include "platform/math/Color.h"

namespace varnhold {

namespace platform {
class Button;
}
class MenuButton;
class Window;

class UIManager : public platform::Behaviour {
public:
    // The lit bottom-menu label and every other one.
    static constexpr platform::Color kLitLabel{1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f};
    static constexpr platform::Color kUnlitLabel{1.0f, 1.0f, 1.0f, 1.0f};

    platform::Ref<Window> currentWindow;
    platform::Ref<Window> mainWindow;
    platform::Ref<Window> popupWindow;
    platform::Ref<Window> notificationWindow;
    // The home window; the back action falls back to it.
    platform::Ref<Window> WarCanvas;
    // Each entry is one window's Close; removing takes that window's last entry, raising runs the entries
    // present when it starts, first added first.
    platform::EventHandler OnBackButtonPressed;
    std::vector<platform::Ref<Window>> windows;
    platform::Ref<platform::Button> coinsButton;
    platform::Ref<platform::Button> gemsButton;
    platform::Ref<platform::Button> chestButton;
    // A window that also implements IShopWindow; the header shortcuts stay inert until there is one.
    platform::Ref<Window> shopWindow;
    std::vector<platform::Ref<MenuButton>> menuButtons;

    // Gives every listed window this manager, hides all but the home window and wires the header.
    void Init();
    // Switches sections: closes (or, for the home window, only unsubscribes) the current window.
    void OpenTargetWindow(Window& targetWindow);
    // Lights the label of the bottom-menu button of the main window's type.
    void ChangeColorCurrentPressedButton();
    void SetColorMenuText();

    // The back action: the Escape key that went down this frame. A window that closes alone on it (the
    // wheel, a confirm dialog) only closes; otherwise home opens first, then the back list runs.
    void Update() override;
    void BackButtonPressed();

private:
    bool IsHome(const Window* window) const;
    bool IsHomeOrQuit(const Window* window) const;
    void WireShortcut(const platform::Ref<platform::Button>& button, ShopAnchor anchor);
    void OpenShop(ShopAnchor anchor);
};

}  // namespace varnhold
