#pragma once
// Runs a tutorial: creates its steps one at a time over the canvas, each after its start delay, and ends the
// tutorial after the last one.
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "tutorial/TutorialScriptable.h"

namespace varnhold {

class BaseTutorialStep;

class BaseTutorialEngine : public platform::Behaviour {
public:
    const TutorialScriptable* tutorialScriptable = nullptr;
    platform::Ref<platform::Transform> instantiateCanvas;
    std::string eventText = "tutorial_battle_step";
    int indexStep = 0;
    std::vector<TutorialStepData> tutorialSteps;
    platform::Ref<platform::GameObject> stepPanel;

    // Called by each step when it ends.
    void NextStep();
    virtual void EndTutorial() = 0;

    BaseTutorialStep* currentStep() const;
    // Whether the steps have all run.
    bool ended() const { return tutorialEnded; }

protected:
    // Runs the list from `indexStep`.
    void StartTutorial();

private:
    platform::Routine RunStep();

    platform::RoutineHandle running;
    bool tutorialEnded = false;
};

}  // namespace varnhold
