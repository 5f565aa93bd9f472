/*
 * Holds the game paused from initialisation until the continue button is clicked; EndStep is
 * itself the click listener, so a click and a direct call end the step the same way.
 */
#include "tutorial/steps/ThisIsYourCastleStep.h"

#include "platform/ui/Button.h"
#include "tutorial/GameTutorialEngine.h"

namespace varnhold {

// Paused at once, so the battle waits through the start delay too.
void ThisIsYourCastleStep::InitializeStep(BaseTutorialEngine& tutorialEngine) {
    gameEngine = dynamic_cast<GameTutorialEngine*>(&tutorialEngine);
    if (gameEngine != nullptr) gameEngine->Pause();
    if (continueButton) continueButton->onClick.AddListener<&ThisIsYourCastleStep::EndStep>(this);
}

void ThisIsYourCastleStep::BeginStep() {}

void ThisIsYourCastleStep::EndStep() {
    if (ended) return;
    // Set before NextStep, so a repeated call cannot advance the tutorial twice.
    ended = true;
    if (continueButton) continueButton->onClick.RemoveListener<&ThisIsYourCastleStep::EndStep>(this);
    if (gameEngine == nullptr) return;
    gameEngine->UnPause();
    gameEngine->NextStep();
}

}  // namespace varnhold
