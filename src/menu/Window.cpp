#include "menu/Window.h"

#include "menu/UIManager.h"
#include "platform/core/GameObject.h"

namespace varnhold {

void Window::Subscribe(Window& window) {
    if (!uiManager) return;
    uiManager->OnBackButtonPressed.Subscribe<&Window::Close>(&window);
}

void Window::Unsubscribe(Window& window) {
    if (!uiManager) return;
    uiManager->OnBackButtonPressed.Unsubscribe<&Window::Close>(&window);
}

void Window::Show() {
    active = true;
    gameObject().SetActive(true);
}

void Window::Hide() {
    active = false;
    gameObject().SetActive(false);
}

}  // namespace varnhold
