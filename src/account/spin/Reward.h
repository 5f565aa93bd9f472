#pragma once
// One field of the wheel: how it appears on the wheel and what it pays when the wheel stops on it.
#include "account/spin/SpinRewardType.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace varnhold {

namespace platform {
class Image;
class Text;
}  // namespace platform

class Reward : public platform::Behaviour {
public:
    SpinRewardType spinRewardType = SpinRewardType::None;
    platform::Ref<platform::Image> item;
    platform::Ref<platform::Text> count;  // may be absent
    float duration = 0.3f;

    // Fades the field's picture and amount to white.
    virtual void ShowInWheel();
    virtual void GetReward() = 0;
};

}  // namespace varnhold
