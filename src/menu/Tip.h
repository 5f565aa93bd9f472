#pragma once
// One line of tip text that slides in from the right, stays, and slides out to the left.
#include <string>

#include "menu/StateTip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"

namespace varnhold {

namespace platform {
class Text;
}

class Tip : public platform::Behaviour {
public:
    static constexpr float deactivatePosX = -1100.0f;
    static constexpr float currentPosX = 0.0f;
    static constexpr float duration = 0.5f;

    platform::Ref<platform::Text> tipText;
    varnhold::StateTip StateTip = varnhold::StateTip::Deactivate;
    platform::Vector3 nextPos{1100.0f, 0.0f, 0.0f};

    void SetTextTip(const std::string& text);
    // Loads `text` and waits off-screen on the right.
    void Ready(const std::string& text);
    // Slides to the middle while the text fades in.
    void Display();
    // Slides out to the left while the text fades out.
    void Deactivate();

private:
    void StopTweens();
};

}  // namespace varnhold
