/*
 * Asks before leaving the game: dismissing the dialog reopens the home window, quitting ends the
 * application.
 */
#include "menu/QuitWindow.h"

#include "menu/UIManager.h"
#include "platform/core/Engine.h"

namespace varnhold {

void QuitWindow::Open() {
    PlaySound(TypeSoundEvent::OpenModalWindow);
    Show();
    BecomeModal();
    Subscribe(*this);
}

void QuitWindow::Close() {
    ClearModal();
    Hide();
    if (uiManager)
        if (Window* home = uiManager->WarCanvas.Get()) home->Open();
    Unsubscribe(*this);
}

void QuitWindow::Quit() {
    platform::Engine& engine = GetEngine();
    // Saved before the quit request, so the preferences do not depend on anything running after
    // it.
    engine.Prefs().Save();
    engine.application().Quit();
}

}  // namespace varnhold
