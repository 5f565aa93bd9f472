#pragma once
// The first-run dialog asking to accept the terms of use; it can open them in the browser.
#include <string>

#include "menu/Window.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"

namespace varnhold {

namespace platform {
class Image;
class PlayerPrefs;
class Transform;
}  // namespace platform

class TermsServiceWindow : public Window {
public:
    static constexpr float kPanelSeconds = 0.5f;
    static constexpr float kPanelShownY = 250.0f;
    static constexpr float kPanelHiddenY = -1400.0f;

    // Accepted unless "Terms" is missing or "false".
    static bool TermsAccepted(const platform::PlayerPrefs& prefs);

    platform::Ref<Window> warWindow;
    platform::Ref<platform::Transform> termsPanel;
    platform::Ref<platform::Image> backGround;
    platform::Color backGroundColor{0.0f, 0.0f, 0.0f, 0.6f};
    // A setting of the scene; opened only when it is an http(s) address.
    std::string termsOfUseAddress;

    void Open() override;
    void Close() override;
    void ConfirmTerms();
    void OpenTerms();
};

}  // namespace varnhold
