#pragma once
// Asks to drag the second tower onto the identical first one.
#include "platform/core/Routine.h"
#include "tutorial/BaseTutorialStep.h"
namespace varnhold {

class GameTutorialEngine;

class MergeTwoIdenticalTowersStep : public BaseTutorialStep {
public:
    static constexpr int kFirstPlace = 5;

    void InitializeStep(BaseTutorialEngine& tutorialEngine) override;
    void BeginStep() override;
    void EndStep() override;

private:
    void OnTowersMerged();
    platform::Routine EndAfterFixedStep();
    bool merged = false;
    GameTutorialEngine* gameEngine = nullptr;
};

}  // namespace varnhold
