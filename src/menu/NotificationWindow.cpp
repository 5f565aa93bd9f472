/*
 * Shows a timed notice that, in the menu scene, takes over the manager's current-window slot and
 * gives it back on closing. Open starts the wait that ends in Close; in other scenes the manager
 * is left alone.
 */
#include "menu/NotificationWindow.h"

#include "menu/App.h"
#include "menu/UIManager.h"
#include "platform/core/Awaitables.h"
#include "platform/core/Engine.h"

namespace varnhold {

void NotificationWindow::Open() {
    typeWindow = TypeWindow::NotificationWindow;
    Show();
    if (InMenuScene() && uiManager) {
        // Read before the next line overwrites it, or Close would have no window to go back to.
        previousWindow = uiManager->currentWindow;
        uiManager->currentWindow = this;
        uiManager->notificationWindow = this;
    }
    Subscribe(*this);
    clouseRoutine = StartCoroutine(AutoClose());
}

void NotificationWindow::Close() {
    // Hiding also ends the auto-close wait, so a notice closed early never closes twice.
    Hide();
    if (InMenuScene() && uiManager) {
        // closePreviousWindow works for one close: it skips the restore and is then reset.
        if (!closePreviousWindow) uiManager->currentWindow = previousWindow;
        closePreviousWindow = false;
        uiManager->notificationWindow = nullptr;
    }
    Unsubscribe(*this);
}

platform::Routine NotificationWindow::AutoClose() {
    co_await platform::WaitForSeconds(delayAutoCloused);
    Close();
}

bool NotificationWindow::InMenuScene() const {
    const App* app = App::Instance(GetEngine());
    return app && app->TypeScene == TypeScene::Menu;
}

}  // namespace varnhold
