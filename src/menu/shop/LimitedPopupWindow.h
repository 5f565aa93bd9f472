#pragma once
// The popup that advertises the limited offer when the menu starts, with the time the offer has left.
#include <memory>
#include <string>

#include "menu/ILimitedOfferPopup.h"
#include "menu/Window.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "util/ITimer.h"

namespace varnhold {

namespace platform {
class Button;
class Text;
}  // namespace platform

class LimitedPopupWindow : public Window, public ILimitedOfferPopup {
public:
    static constexpr const char* keyLimitedTime = "LimitedOffer_Time";
    static constexpr float defaultTimeForLimitedOffer = 21600.0f;

    // The purchase button, which pulses now and then.
    platform::Ref<platform::Button> button;
    platform::Ref<platform::Text> timerText;
    platform::Ref<UIManager> manager;
    std::unique_ptr<ITimer> timer;
    float timerSeconds = defaultTimeForLimitedOffer;

    void Open() override;
    void Close() override;
    // The popup's purchase button: closes it shortly after the store takes over.
    void Purchese();
    void Initialize() override { timerSeconds = defaultTimeForLimitedOffer; }
    void Initialize(float seconds) override { timerSeconds = seconds; }
    // The stored time left of the offer, stored at its default when missing.
    float LimitedTime();

private:
    platform::Routine ButtonAnimation();
    platform::Routine CloseSoon();
};

}  // namespace varnhold
