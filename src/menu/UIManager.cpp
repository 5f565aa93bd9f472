/*
 * Moves the menu between its section windows and answers the back key. Init belongs before the
 * first window opens, because it hands each listed window the manager through which that window
 * records itself as current and joins the back list. A switch retires the current window first and
 * then opens the target, whose Open updates the shared window references that the menu lighting
 * and the back action read.
 */
#include "menu/UIManager.h"

#include "menu/IShopWindow.h"
#include "menu/MenuButton.h"
#include "menu/QuitWindow.h"
#include "menu/Window.h"
#include "platform/core/Engine.h"
#include "platform/ui/Button.h"

namespace varnhold {

void UIManager::Init() {
    for (const platform::Ref<Window>& window : windows) {
        if (!window) continue;
        window->uiManager = this;
        if (!IsHome(window.Get())) window->Hide();
    }
    WireShortcut(coinsButton, ShopAnchor::CoinsWindow);
    WireShortcut(gemsButton, ShopAnchor::GemsWindow);
    // The chest shortcut scrolls to the special offer, where the chests are sold.
    WireShortcut(chestButton, ShopAnchor::SpecialOffer);
}

void UIManager::WireShortcut(const platform::Ref<platform::Button>& button, ShopAnchor anchor) {
    if (!button) return;
    const bool hasShop = dynamic_cast<IShopWindow*>(shopWindow.Get()) != nullptr;
    button->interactable = hasShop;
    // Each call adds one more listener, so running Init twice would make a single tap run OpenShop
    // twice.
    if (hasShop) button->onClick.AddListener([this, anchor] { OpenShop(anchor); });
}

void UIManager::OpenShop(ShopAnchor anchor) {
    Window* shop = shopWindow.Get();
    if (!shop) return;
    OpenTargetWindow(*shop);
    // This also runs when the shop was already current and OpenTargetWindow returned early, so a
    // shortcut tapped inside the shop still scrolls it.
    if (auto* target = dynamic_cast<IShopWindow*>(shop)) target->MovedToTargetContent(anchor);
}

void UIManager::OpenTargetWindow(Window& targetWindow) {
    Window* current = currentWindow.Get();
    if (current == &targetWindow) return;
    if (current) {
        // The home window stays visible underneath; only its close action, which would ask to quit, leaves
        // the back list.
        if (current->typeWindow == TypeWindow::WarWindow)
            current->Unsubscribe(*current);
        else
            current->Close();
    }
    targetWindow.Open();
    // Must follow Open: a section window makes itself mainWindow there, and lighting the labels
    // earlier would mark the section just left.
    ChangeColorCurrentPressedButton();
}

void UIManager::ChangeColorCurrentPressedButton() {
    const Window* main = mainWindow.Get();
    for (const platform::Ref<MenuButton>& button : menuButtons)
        if (button) button->SetLabelColor(main && button->typeWindow == main->typeWindow);
}

void UIManager::SetColorMenuText() {
    for (const platform::Ref<MenuButton>& button : menuButtons)
        if (button) button->SetLabelColor(false);
}

void UIManager::Update() {
    if (GetEngine().input().GetKeyDown(platform::KeyCode::Escape)) BackButtonPressed();
}

void UIManager::BackButtonPressed() {
    if (Window* top = currentWindow.Get(); top && top->ClosesAloneOnBack()) return top->Close();
    // Tested before home opens, because opening home replaces currentWindow.
    if (!IsHomeOrQuit(currentWindow.Get()))
        if (Window* home = WarCanvas.Get()) home->Open();
    OnBackButtonPressed.Raise();
}

bool UIManager::IsHome(const Window* window) const {
    // The home window is known by its type as well, so that a second home window counts too.
    return window && (window == WarCanvas.Get() || window->typeWindow == TypeWindow::WarWindow);
}

bool UIManager::IsHomeOrQuit(const Window* window) const {
    return IsHome(window) || dynamic_cast<const QuitWindow*>(window) != nullptr;
}

}  // namespace varnhold
