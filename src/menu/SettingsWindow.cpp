/*
 * Runs the settings screen and moves its sign-in widgets between login button, status text and
 * logout button. GoogleLogin replaces the login button with the connecting text. From there
 * FinishSignIn shows the logout button, while FailedSignIn shows the failure text and a coroutine
 * later restores the login button. Close stores the volumes and hands over to the home window.
 */
#include "menu/SettingsWindow.h"

#include "menu/AuthManager.h"
#include "menu/UIManager.h"
#include "menu/audio/AudioSoundBar.h"
#include "platform/core/Awaitables.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace varnhold {

void SettingsWindow::Open() {
    Show();
    PlaySound(TypeSoundEvent::ButtonClick);
    BecomeMain();
    Subscribe(*this);
    typeWindow = TypeWindow::SettingsWindow;
}

void SettingsWindow::Close() {
    PlaySound(TypeSoundEvent::ButtonClick);
    if (audioSoundBar) audioSoundBar->SaveSettingsVolume();
    Hide();
    // Opened after this window is hidden; with no manager or no WarCanvas the settings just
    // disappear.
    if (Window* home = uiManager ? uiManager->WarCanvas.Get() : nullptr) home->Open();
    Unsubscribe(*this);
    // Removes this window's handlers, so a login that ends after closing no longer changes the
    // buttons through these events.
    if (AuthManager* auth = AuthManager::authManager(GetEngine())) {
        auth->OnGoogleLogin.Unsubscribe<&SettingsWindow::InitializeAuthButton>(this);
        auth->OnGoogleLogin.Unsubscribe<&SettingsWindow::FinishSignIn>(this);
        auth->OnGoogleLoginFailed.Unsubscribe<&SettingsWindow::FailedSignIn>(this);
    }
}

void SettingsWindow::SetShown(const platform::Ref<platform::Button>& button, bool shown) {
    if (button) button->gameObject().SetActive(shown);
}

void SettingsWindow::SetStatusShown(bool shown) {
    if (statusSignInText) statusSignInText->gameObject().SetActive(shown);
}

void SettingsWindow::GoogleLogin() {
    PlaySound(TypeSoundEvent::ButtonClick);
    SetShown(loginButton, false);
    if (statusSignInText) statusSignInText->text = kConnectingText;
    SetStatusShown(true);
}

void SettingsWindow::OpenSignIn() {
    PlaySound(TypeSoundEvent::ButtonClick);
    if (googleAuthorization) googleAuthorization->Open();
}

void SettingsWindow::FinishSignIn() {
    SetStatusShown(false);
    SetShown(logoutButton, true);
}

void SettingsWindow::FailedSignIn() {
    if (statusSignInText) statusSignInText->text = kFailedText;
    // The failure text stays up until the routine has waited kFailedSeconds (0.8 s); only then
    // does the login button return in its place.
    StartCoroutine(ShowLoginAgain());
}

platform::Routine SettingsWindow::ShowLoginAgain() {
    co_await platform::WaitForSeconds(kFailedSeconds);
    SetShown(loginButton, true);
    SetStatusShown(false);
}

void SettingsWindow::Logout() {
    SetShown(loginButton, true);
    SetShown(logoutButton, false);
    // Going through Close means logging out also saves the volumes and leads back to the home
    // window.
    Close();
}

void SettingsWindow::OpenTermOfUse() { GetEngine().application().OpenURL(termsOfUseAddress); }

void SettingsWindow::OpenPrivacyPolicy() { GetEngine().application().OpenURL(privacyPolicyAddress); }

}  // namespace varnhold
