/*
 * Takes the manager's current-window slot while open and hands it back on closing.
 */
#include "menu/GoogleAuthorizationWindow.h"

#include "menu/UIManager.h"

namespace varnhold {

void GoogleAuthorizationWindow::Open() {
    Show();
    if (uiManager) {
        // Opening twice must not record this window as its own predecessor.
        if (uiManager->currentWindow.Get() != this) openedFrom = uiManager->currentWindow;
        uiManager->currentWindow = this;
    }
    Subscribe(*this);
}

void GoogleAuthorizationWindow::Close() {
    Hide();
    if (uiManager && uiManager->currentWindow.Get() == this) uiManager->currentWindow = openedFrom;
    Unsubscribe(*this);
}

}  // namespace varnhold
