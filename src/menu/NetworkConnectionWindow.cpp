/*
 * Shows the connection notice and polls the platform's reachability from a coroutine. The poll
 * does not close the window itself but reports to the App.
 */
#include "menu/NetworkConnectionWindow.h"

#include "menu/App.h"
#include "menu/UIManager.h"
#include "platform/core/Awaitables.h"
#include "platform/core/Engine.h"

namespace varnhold {

void NetworkConnectionWindow::Open() {
    Show();
    if (uiManager) uiManager->notificationWindow = this;
    PlaySound(TypeSoundEvent::OpenModalWindow);
    StartCoroutine(CheckConnection());
}

void NetworkConnectionWindow::Close() {
    // Cleared only while the slot still points here, so another notice that has since taken it
    // stays registered.
    if (uiManager && uiManager->notificationWindow.Get() == this) uiManager->notificationWindow = nullptr;
    Hide();
}

platform::Routine NetworkConnectionWindow::CheckConnection() {
    platform::Engine& engine = GetEngine();
    // Testing before waiting means a connection that is already back is reported without losing a
    // frame.
    while (engine.application().internetReachability() == platform::NetworkReachability::NotReachable)
        co_await platform::NextFrame();
    if (App* app = App::Instance(engine)) app->ReturnNetworkConnection();
}

}  // namespace varnhold
