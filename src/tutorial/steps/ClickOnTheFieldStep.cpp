/*
 * Frees one tower place while the battle is paused and ends when that place is pressed. BeginStep
 * sets `waiting` once it has subscribed, and EndStep clears it, so one press leads to one
 * NextStep.
 */
#include "tutorial/steps/ClickOnTheFieldStep.h"

#include "battle/entities/OpenPopupWindowButton.h"
#include "tutorial/GameTutorialEngine.h"

namespace varnhold {

void ClickOnTheFieldStep::InitializeStep(BaseTutorialEngine& tutorialEngine) {
    gameEngine = dynamic_cast<GameTutorialEngine*>(&tutorialEngine);
    if (gameEngine != nullptr) gameEngine->SpawnBotUnit();
}

void ClickOnTheFieldStep::BeginStep() {
    if (gameEngine == nullptr) return;
    gameEngine->Pause();
    if (OpenPopupWindowButton* place = gameEngine->PlaceButton(indexTowerPlace)) {
        place->enable = true;
        place->OnButtonPress.Subscribe<&ClickOnTheFieldStep::OnPlacePressed>(this);
        waiting = true;
    }
    HandToFront();
}

void ClickOnTheFieldStep::OnPlacePressed() { EndStep(); }

void ClickOnTheFieldStep::EndStep() {
    // Also stands in for a null check: `waiting` is set only after BeginStep has found gameEngine.
    if (!waiting) return;
    waiting = false;
    gameEngine->UnPause();
    if (OpenPopupWindowButton* place = gameEngine->PlaceButton(indexTowerPlace)) {
        place->OnButtonPress.Unsubscribe<&ClickOnTheFieldStep::OnPlacePressed>(this);
        // Locks the place again, as InitializeTutorial left it.
        place->enable = false;
    }
    gameEngine->NextStep();
}

}  // namespace varnhold
