#pragma once
// The settings: music and sound volumes, the push switch, the cloud sign-in buttons and the terms and
// privacy links.
#include <string>

#include "menu/Window.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace varnhold {

namespace platform {
class Button;
class Slider;
class Text;
}  // namespace platform
class AudioSoundBar;

class SettingsWindow : public Window {
public:
    static constexpr const char* kConnectingText = "\xD0\xA1onnect to our account...";  // a Cyrillic Es first
    static constexpr const char* kFailedText = "Failed login";
    static constexpr float kFailedSeconds = 0.8f;

    platform::Ref<platform::Slider> puchSlider;
    platform::Ref<platform::Text> pushStatusTest;
    platform::Ref<AudioSoundBar> audioSoundBar;
    platform::Ref<platform::Text> statusSignInText;
    platform::Ref<platform::Button> loginButton;
    platform::Ref<platform::Button> logoutButton;
    // The sign-in window that the login button opens.
    platform::Ref<Window> googleAuthorization;
    // Settings of the scene; opened only when they are http(s) addresses.
    std::string termsOfUseAddress;
    std::string privacyPolicyAddress;

    void Open() override;
    void Close() override;
    // The login button: cloud sign-in is not part of this version, so the sign-in window explains it.
    void OpenSignIn();
    // The connecting state of a cloud sign-in and the reactions to its end; without a cloud nothing leads
    // to them, and the logout button stays hidden.
    void GoogleLogin();
    void FinishSignIn();
    void FailedSignIn();
    void Logout();
    void PushAlarmChanged() {}
    void InitializeAuthButton() {}
    void OpenTermOfUse();
    void OpenPrivacyPolicy();

private:
    static void SetShown(const platform::Ref<platform::Button>& button, bool shown);
    void SetStatusShown(bool shown);
    platform::Routine ShowLoginAgain();
};

}  // namespace varnhold
