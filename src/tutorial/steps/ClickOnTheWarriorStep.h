#pragma once
// Asks for a unit from the unit button, lifted above the panel.
#include "tutorial/BaseTutorialStep.h"

namespace varnhold {

class GameTutorialEngine;

class ClickOnTheWarriorStep : public BaseTutorialStep {
public:
    void InitializeStep(BaseTutorialEngine& tutorialEngine) override;
    void BeginStep() override;
    void EndStep() override;

private:
    void OnUnitSpawned();
    bool waiting = false;
    GameTutorialEngine* gameEngine = nullptr;
};

}  // namespace varnhold
