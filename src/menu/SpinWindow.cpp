/*
 * Shows the wheel window on top of the current one, remembering that window in previousWindow so
 * that Close can hand the UI manager back to it.
 */
#include "menu/SpinWindow.h"

#include "account/spin/SpinInfoPanel.h"
#include "account/spin/Wheel.h"
#include "menu/UIManager.h"

namespace varnhold {

void SpinWindow::Open() {
    // A second Open would store this window as its own previousWindow, and Close could no longer
    // return to the one beneath.
    if (isActive()) return;
    Show();
    if (uiManager) {
        previousWindow = uiManager->currentWindow;
        uiManager->currentWindow = this;
    }
    if (wheel) wheel->Initialize();
    if (spinInfoPanel) spinInfoPanel->Initialize();
}

void SpinWindow::Close() {
    if (uiManager) uiManager->currentWindow = previousWindow;
    Hide();
    if (spinInfoPanel) spinInfoPanel->ClouseWindow();
}

}  // namespace varnhold
