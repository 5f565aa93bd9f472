/*
 * Lifts towerSpawnButton above the panel and ends on selfTowerSpawned. The subscription is made in
 * InitializeStep, so a tower built during the start delay counts too.
 */
#include "tutorial/steps/ChooseWhichTowerToBuildStep.h"

#include "battle/entities/TowerFactory.h"
#include "tutorial/GameTutorialEngine.h"

namespace varnhold {

void ChooseWhichTowerToBuildStep::InitializeStep(BaseTutorialEngine& tutorialEngine) {
    gameEngine = dynamic_cast<GameTutorialEngine*>(&tutorialEngine);
    if (gameEngine != nullptr && gameEngine->towerFactory != nullptr)
        gameEngine->towerFactory->selfTowerSpawned.Subscribe<&ChooseWhichTowerToBuildStep::OnTowerSpawned>(
            this);
}

void ChooseWhichTowerToBuildStep::BeginStep() {
    if (gameEngine != nullptr && gameEngine->towerSpawnButton)
        LiftControl(gameEngine->towerSpawnButton->transform());
}

void ChooseWhichTowerToBuildStep::OnTowerSpawned() { EndStep(); }

void ChooseWhichTowerToBuildStep::EndStep() {
    if (gameEngine == nullptr || gameEngine->towerFactory == nullptr) return;
    gameEngine->towerFactory->selfTowerSpawned.Unsubscribe<&ChooseWhichTowerToBuildStep::OnTowerSpawned>(
        this);
    // Must come before NextStep, which may destroy the panel and, with it, a control still
    // parented there. If the step ended before BeginStep, nothing is lifted and this does nothing.
    PutControlBack();
    gameEngine->firstTower = gameEngine->TowerOn(kPlace);
    // Holds the tower in place until EndTutorial allows dragging again, unless a step does so
    // earlier.
    gameEngine->EnableTowerDrag(gameEngine->firstTower.Get(), false);
    gameEngine->NextStep();
}

}  // namespace varnhold
