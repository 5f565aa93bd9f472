#pragma once
// Asks for a second tower on place 2; closing the window without building asks again.
#include "tutorial/BaseTutorialStep.h"

namespace varnhold {

class GameTutorialEngine;

class BuildOneMoreTowerStep : public BaseTutorialStep {
public:
    static constexpr int kPlace = 2;

    void InitializeStep(BaseTutorialEngine& tutorialEngine) override;
    void BeginStep() override;
    void EndStep() override;

private:
    void OnTowerSpawned();
    void OnPlacePressed();
    void OnPopupClosed();
    void StopWaiting();
    GameTutorialEngine* gameEngine = nullptr;
};

}  // namespace varnhold
