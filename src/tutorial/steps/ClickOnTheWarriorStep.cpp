/*
 * Runs a tutorial step that lasts until selfUnitSpawn fires. Initialising subscribes to that
 * event, beginning pauses the game and lifts the spawn button, and the event leads to EndStep,
 * which reverses both and moves the tutorial on.
 */
#include "tutorial/steps/ClickOnTheWarriorStep.h"

#include "battle/entities/UnitFactory.h"
#include "tutorial/GameTutorialEngine.h"

namespace varnhold {

void ClickOnTheWarriorStep::InitializeStep(BaseTutorialEngine& tutorialEngine) {
    gameEngine = dynamic_cast<GameTutorialEngine*>(&tutorialEngine);
    if (gameEngine == nullptr || gameEngine->unitFactory == nullptr) return;
    gameEngine->unitFactory->selfUnitSpawn.Subscribe<&ClickOnTheWarriorStep::OnUnitSpawned>(this);
    waiting = true;
}

void ClickOnTheWarriorStep::BeginStep() {
    if (gameEngine == nullptr) return;
    gameEngine->Pause();
    gameEngine->SetUnitSpawnButton(true);
    if (gameEngine->unitSpawnButtonObject) LiftControl(gameEngine->unitSpawnButtonObject->transform());
}

void ClickOnTheWarriorStep::OnUnitSpawned() { EndStep(); }

void ClickOnTheWarriorStep::EndStep() {
    // `waiting` is set only after subscribing, so a repeated call or one after a failed
    // initialisation stops here, before gameEngine is used.
    if (!waiting) return;
    waiting = false;
    gameEngine->UnPause();
    gameEngine->unitFactory->selfUnitSpawn.Unsubscribe<&ClickOnTheWarriorStep::OnUnitSpawned>(this);
    gameEngine->SetUnitSpawnButton(false);
    PutControlBack();
    gameEngine->NextStep();
}

}  // namespace varnhold
