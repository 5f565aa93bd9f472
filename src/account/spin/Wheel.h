#pragma once
// The turning wheel of reward fields: on a spin it turns five times and stops on a field drawn at random,
// then pays it out.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/ui/WidgetEvent.h"

namespace varnhold {

namespace platform {
class Text;
}
class Reward;
class SpinButton;

class Wheel : public platform::Behaviour {
public:
    platform::WidgetEvent<> FinishSpin;
    static constexpr int FullTurnover = 360;
    platform::Ref<SpinButton> spinButton;
    int currentFullTurnover = 5;
    float duration = 3.0f;
    std::vector<platform::Ref<Reward>> rewards;
    platform::Ref<Reward> targetReward;
    float adsDelay = 1.0f;
    // Shows every field's chance, which is the draw's: one in the number of fields.
    platform::Ref<platform::Text> oddsText;
    // Played as the wheel starts turning and as it pays out; either may be empty.
    std::function<void()> spinSound;
    std::function<void()> winSound;

    void Start() override;
    void OnDestroy() override;
    // Replays the reveal of the fields.
    void Initialize();
    void Spin(bool isAdsSpin);
    // The chance of landing on any one field.
    float FieldChance() const;
    std::string OddsLine() const;

private:
    platform::Routine Reveal();
    platform::Routine Payout();
    platform::Routine PayoutAfter(float seconds);
    bool subscribed = false;
};

}  // namespace varnhold
