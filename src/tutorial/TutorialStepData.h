#pragma once
// One step template of a tutorial list: which step it is, its start delay and how its panel reads.
#include <string>

#include "platform/math/Vector2.h"

namespace varnhold {

struct TutorialStepData {
    std::string step;  // the step's class name
    float stepsStartTimer = 0.0f;
    std::string prompt;
    // Canvas positions; for a step that lifts a control, offsets from that control.
    platform::Vector2 promptPosition;
    platform::Vector2 handPosition;
    // The prompt box; a panel with its own button is that much taller.
    platform::Vector2 promptSize{900.0f, 300.0f};
    // The place the field step opens.
    int indexTowerPlace = 5;
};

}  // namespace varnhold
