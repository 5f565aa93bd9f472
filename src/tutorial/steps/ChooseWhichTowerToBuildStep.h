#pragma once
// Asks for a tower from the open tower window; the tower built is the first tower.
#include "tutorial/BaseTutorialStep.h"

namespace varnhold {

class GameTutorialEngine;

class ChooseWhichTowerToBuildStep : public BaseTutorialStep {
public:
    static constexpr int kPlace = 5;

    void InitializeStep(BaseTutorialEngine& tutorialEngine) override;
    void BeginStep() override;
    void EndStep() override;

private:
    void OnTowerSpawned();
    GameTutorialEngine* gameEngine = nullptr;
};

}  // namespace varnhold
