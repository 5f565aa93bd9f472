/*
 * Shows a modal prompt and brings back the window it covered. Open remembers the current window
 * before taking over, and Close hands the focus back to it. The toggle's state lives in
 * isToggleOn, which the check mark follows and the gateway receives inverted.
 */
#include "menu/SaveProgressWindow.h"

#include "account/FirestorManager.h"
#include "menu/App.h"
#include "menu/UIManager.h"
#include "platform/core/Engine.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/WidgetTweens.h"
#include "platform/ui/Image.h"

namespace varnhold {

void SaveProgressWindow::Open() {
    platform::TweenManager& tweens = GetEngine().Tweens();
    PlaySound(TypeSoundEvent::OpenModalWindow);
    Show();
    // Skipped when this window is already current, so a repeated Open doesn't record the prompt as
    // its own return target.
    if (uiManager && uiManager->currentWindow.Get() != this) openedFrom = uiManager->currentWindow;
    BecomeModal();
    Subscribe(*this);
    if (toggleMark) toggleMark->SetActive(isToggleOn);
    if (messagePanel)
        platform::TransformTweens::DOLocalMoveY(tweens, *messagePanel, kPanelShownY, kPanelSeconds);
    if (background) platform::WidgetTweens::DOColor(tweens, *background, backgroundColor, kPanelSeconds);
}

void SaveProgressWindow::Close() {
    ClearModal();
    PlaySound(TypeSoundEvent::ButtonClick);
    Hide();
    if (uiManager && uiManager->currentWindow.Get() == this) uiManager->currentWindow = openedFrom;
    Unsubscribe(*this);
}

void SaveProgressWindow::ToggleClick() {
    PlaySound(TypeSoundEvent::ButtonClick);
    isToggleOn = !isToggleOn;
    if (toggleMark) toggleMark->SetActive(isToggleOn);
    // Toggle on sends false, toggle off sends true.
    if (FirestorManager* target = Gateway()) target->SetShowSaveProgresWindow(!isToggleOn);
}

FirestorManager* SaveProgressWindow::Gateway() const {
    // An assigned gateway wins over the account's; without either the result is null and
    // ToggleClick changes only the mark.
    if (gateway) return gateway;
    App* app = App::Instance(GetEngine());
    return app && app->HasAccount() ? &app->PlayerAccount().Gateway() : nullptr;
}

}  // namespace varnhold
