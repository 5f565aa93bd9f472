#pragma once
// The wheel's central button in its three states: free spin, spin for an advertisement, not ready.
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/ui/WidgetEvent.h"

namespace varnhold {

namespace platform {
class Button;
class Text;
}  // namespace platform
class Wheel;

class SpinButton : public platform::Behaviour {
public:
    // Raised with whether the spin is an advertisement spin.
    platform::WidgetEvent<bool> Spin;
    platform::Ref<Wheel> wheel;
    platform::Ref<platform::Text> centralButtonText;
    platform::Ref<platform::Button> centralButton;
    platform::Ref<platform::Button> notReady;
    platform::Ref<platform::Button> freeSpin;
    platform::Ref<platform::Button> spinAds;
    std::string spin = "NOT READY";
    std::string spinByAds = "BY ADS";
    std::string spinFree = "FREE SPIN";

    void Start() override;
    void OnDestroy() override;

    void FreeSpin();
    // The advertisement spin is outside the game.
    void AdsSpin() {}
    void SetupNotReady();
    void SetupAdsSpin();
    void SetupFreeSpin();
    void FinishSpin();

private:
    void SpinWheel(bool isAds);
    void SetInteractable(bool value);
    void ShowOnly(const platform::Ref<platform::Button>& shown);
    bool subscribed = false;
};

}  // namespace varnhold
