#pragma once
// Asks for a press on one tower place, which opens the tower window for it.
#include "tutorial/BaseTutorialStep.h"

namespace varnhold {

class GameTutorialEngine;

class ClickOnTheFieldStep : public BaseTutorialStep {
public:
    int indexTowerPlace = 5;

    void InitializeStep(BaseTutorialEngine& tutorialEngine) override;
    void BeginStep() override;
    void EndStep() override;

private:
    void OnPlacePressed();
    bool waiting = false;
    GameTutorialEngine* gameEngine = nullptr;
};

}  // namespace varnhold
