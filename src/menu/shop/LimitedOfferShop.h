#pragma once
// The limited-offer section of the shop: the countdown to the offer's end and its purchase button.
#include <memory>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "util/ITimer.h"

namespace varnhold {

namespace platform {
class Button;
class Text;
}  // namespace platform
class Window;

class LimitedOfferShop : public platform::Behaviour {
public:
    std::unique_ptr<ITimer> timer;
    platform::Ref<Window> shopWindow;
    platform::Ref<platform::Text> timerText;
    platform::Ref<platform::Button> purcheseButton;
    std::string purcheseText = "Product purchased";

    // Counts down to the offer's end; at the end the purchase button is blocked.
    void StartTimer();
    void StopTimer();
    // The offer was bought: blocked button, stopped countdown, the bought text.
    void Purchese();

private:
    void TimerEnded();
};

}  // namespace varnhold
