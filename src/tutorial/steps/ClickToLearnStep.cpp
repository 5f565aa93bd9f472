/*
 * Enables and lifts the dialog's learn button when the step begins, then lets its click end the
 * step and move the engine on.
 */
#include "tutorial/steps/ClickToLearnStep.h"

#include "platform/ui/Button.h"
#include "tutorial/MenuTutorialEngine.h"

namespace varnhold {

void ClickToLearnStep::InitializeStep(BaseTutorialEngine& tutorialEngine) {
    menuEngine = dynamic_cast<MenuTutorialEngine*>(&tutorialEngine);
    if (menuEngine == nullptr || !menuEngine->learnButton) return;
    learnButton = menuEngine->learnButton;
    button = learnButton->GetComponent<platform::Button>();
}

// Added after the dialog's own learn action, so that action runs first.
void ClickToLearnStep::BeginStep() {
    if (!learnButton || !button) return;
    button->SetEnabled(true);
    button->onClick.AddListener<&ClickToLearnStep::OnLearnClicked>(this);
    LiftControl(learnButton->transform());
    waiting = true;
}

void ClickToLearnStep::OnLearnClicked() { EndStep(); }

void ClickToLearnStep::EndStep() {
    // waiting is set only after the button was found through menuEngine, so menuEngine is not null
    // past this check; a repeated call does nothing.
    if (!waiting) return;
    waiting = false;
    PutControlBack();
    if (button) button->onClick.RemoveAllListeners();
    menuEngine->NextStep();
}

}  // namespace varnhold
