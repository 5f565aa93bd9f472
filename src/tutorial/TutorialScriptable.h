#pragma once
// A tutorial's ordered step templates, as a data file gives them.
#include <vector>

#include "tutorial/TutorialStepData.h"

namespace varnhold {

struct TutorialScriptable {
    std::vector<TutorialStepData> tutorialSteps;

    const std::vector<TutorialStepData>& GetTutorialSteps() const { return tutorialSteps; }
};

}  // namespace varnhold
