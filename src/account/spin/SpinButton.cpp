/*
 * Gives the wheel's central button its label, press handler and matching side button for each
 * state. A free spin disables the buttons and raises Spin with false; the wheel's FinishSpin
 * event, subscribed in Start and released in OnDestroy, enables them again.
 */
#include "account/spin/SpinButton.h"

#include "account/spin/Wheel.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace varnhold {

void SpinButton::Start() {
    if (wheel && !subscribed) {
        wheel->FinishSpin.AddListener<&SpinButton::FinishSpin>(this);
        subscribed = true;
    }
}

void SpinButton::OnDestroy() {
    if (wheel && subscribed) wheel->FinishSpin.RemoveListener<&SpinButton::FinishSpin>(this);
    subscribed = false;
}

void SpinButton::FreeSpin() { SpinWheel(false); }

void SpinButton::SpinWheel(bool isAds) {
    // Comes before the event because a listener may call a Setup method, whose choice of state
    // must not be overwritten afterwards.
    SetInteractable(false);
    Spin.Invoke(isAds);
}

void SpinButton::FinishSpin() { SetInteractable(true); }

void SpinButton::SetInteractable(bool value) {
    for (const auto& button : {centralButton, freeSpin, spinAds})
        if (button) button->interactable = value;
}

void SpinButton::ShowOnly(const platform::Ref<platform::Button>& shown) {
    for (const auto& button : {notReady, freeSpin, spinAds})
        if (button) button->gameObject().SetActive(button.Get() == shown.Get());
}

void SpinButton::SetupNotReady() {
    if (centralButton) centralButton->interactable = false;
    if (centralButtonText) centralButtonText->text = spin;
    ShowOnly(notReady);
}

void SpinButton::SetupAdsSpin() {
    if (centralButton) {
        centralButton->interactable = true;
        // Clears the handler of the previous state; otherwise one press would run both, and
        // repeated setups would stack the same handler.
        centralButton->onClick.RemoveAllListeners();
        centralButton->onClick.AddListener<&SpinButton::AdsSpin>(this);
    }
    if (centralButtonText) centralButtonText->text = spinByAds;
    ShowOnly(spinAds);
}

void SpinButton::SetupFreeSpin() {
    if (centralButton) {
        centralButton->onClick.RemoveAllListeners();
        centralButton->onClick.AddListener<&SpinButton::FreeSpin>(this);
        centralButton->interactable = true;
    }
    if (centralButtonText) centralButtonText->text = spinFree;
    ShowOnly(freeSpin);
}

}  // namespace varnhold
