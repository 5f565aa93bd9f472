#include "tutorial/steps/ItsYourArmyStep.h"

#include "platform/ui/Button.h"
#include "tutorial/MenuTutorialEngine.h"

namespace varnhold {

// The panel, and so its button, shows only after the start delay.
void ItsYourArmyStep::InitializeStep(BaseTutorialEngine& tutorialEngine) {
    menuEngine = dynamic_cast<MenuTutorialEngine*>(&tutorialEngine);
    if (continueButton) continueButton->onClick.AddListener<&ItsYourArmyStep::EndStep>(this);
}

void ItsYourArmyStep::BeginStep() {}

void ItsYourArmyStep::EndStep() {
    if (ended) return;
    ended = true;
    if (continueButton) continueButton->onClick.RemoveListener<&ItsYourArmyStep::EndStep>(this);
    if (menuEngine != nullptr) menuEngine->NextStep();
}

}  // namespace varnhold
