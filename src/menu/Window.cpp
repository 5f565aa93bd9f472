/*
 * Gives the concrete windows their shared link to the manager and their visibility switch. A
 * window's Open and Close combine these helpers, and the manager's references and back list are
 * the state they all change.
 */
#include "menu/Window.h"

#include "menu/UIManager.h"
#include "menu/audio/AudioEngine.h"
#include "platform/core/GameObject.h"

namespace varnhold {

void Window::Subscribe(Window& window) {
    if (!uiManager) return;
    // Close is virtual, so the entry runs the concrete window's override. Subscribing twice leaves
    // two entries, and each needs its own Unsubscribe.
    uiManager->OnBackButtonPressed.Subscribe<&Window::Close>(&window);
}

void Window::Unsubscribe(Window& window) {
    if (!uiManager) return;
    uiManager->OnBackButtonPressed.Unsubscribe<&Window::Close>(&window);
}

bool Window::IsSubscribed(const Window& window) const {
    return uiManager && uiManager->OnBackButtonPressed.IsSubscribed<&Window::Close>(&window);
}

void Window::PlaySound(TypeSoundEvent sound) const {
    if (AudioEngine* audio = AudioEngine::Instance(GetEngine())) audio->Play(sound);
}

void Window::BecomeMain() {
    if (!uiManager) return;
    uiManager->currentWindow = this;
    uiManager->mainWindow = this;
}

void Window::BecomeModal() {
    // mainWindow stays as it was, so the bottom menu keeps the section underneath lit.
    if (!uiManager) return;
    uiManager->currentWindow = this;
    uiManager->popupWindow = this;
}

// Only its own entry: a dialog that opens the next one on closing leaves that one registered.
void Window::ClearModal() {
    if (uiManager && uiManager->popupWindow.Get() == this) uiManager->popupWindow = nullptr;
}

void Window::Show() {
    // Set before the object is switched, so code that SetActive triggers already reads the new
    // state.
    active = true;
    gameObject().SetActive(true);
}

void Window::Hide() {
    active = false;
    gameObject().SetActive(false);
}

}  // namespace varnhold
