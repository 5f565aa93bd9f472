/*
 * Walks indexStep through tutorialSteps. StartTutorial launches RunStep for the current index; the
 * step created there calls NextStep when it ends, which destroys its panel and launches RunStep
 * for the next index. RunStep is a coroutine, so a start delay does not block the caller.
 */
#include "tutorial/BaseTutorialEngine.h"

#include <fmt/format.h>

#include "platform/core/Awaitables.h"
#include "platform/core/Engine.h"
#include "tutorial/BaseTutorialStep.h"
#include "tutorial/TutorialStepFactory.h"

namespace varnhold {

void BaseTutorialEngine::StartTutorial() {
    tutorialEnded = false;
    if (tutorialSteps.empty()) {
        GetEngine().Log().Error("Tutorial steps not set");
        return;
    }
    running = StartCoroutine(RunStep());
}

void BaseTutorialEngine::NextStep() {
    ++indexStep;
    GetEngine().Log().Info(fmt::format("{}{}", eventText, indexStep));
    // With six steps, indexStep going from 5 to 6 equals the size and ends the tutorial. The last
    // panel is not destroyed on this path; EndTutorial finds it in stepPanel.
    if (indexStep >= static_cast<int>(tutorialSteps.size())) {
        tutorialEnded = true;
        EndTutorial();
        return;
    }
    if (stepPanel) GetEngine().Destroy(stepPanel.Get());
    stepPanel = nullptr;
    StopCoroutine(running);
    running = StartCoroutine(RunStep());
}

BaseTutorialStep* BaseTutorialEngine::currentStep() const {
    return stepPanel ? stepPanel->GetComponent<BaseTutorialStep>() : nullptr;
}

// The new step exists and is prepared during its start delay; it is shown and begun after it.
platform::Routine BaseTutorialEngine::RunStep() {
    const TutorialStepData& data = tutorialSteps[static_cast<size_t>(indexStep)];
    platform::GameObject& panel = TutorialStepFactory::Create(GetEngine(), data, instantiateCanvas.Get());
    stepPanel = &panel;
    BaseTutorialStep* step = panel.GetComponent<BaseTutorialStep>();
    step->InitializeStep(*this);
    co_await platform::WaitForSeconds(step->stepsStartTimer);
    // A panel that was replaced during the delay must be neither shown nor begun.
    if (stepPanel.Get() != &panel) co_return;
    panel.SetActive(true);
    step->BeginStep();
}

}  // namespace varnhold
