#include "tutorial/MenuTutorialEngine.h"

#include "platform/core/Engine.h"
#include "platform/ui/Button.h"

namespace varnhold {

// Without steps the menu keeps its buttons: holding them off for a tutorial that never runs would leave
// the player a menu that does nothing.
void MenuTutorialEngine::Initialize() {
    if (tutorialScriptable != nullptr) tutorialSteps = tutorialScriptable->GetTutorialSteps();
    if (!tutorialSteps.empty()) SetButtons(false);
    StartTutorial();
}

void MenuTutorialEngine::FirstBattleInitialize() {
    tutorialSteps = firstBattle;
    eventText = "tutorial_new_battle_step";
    StartTutorial();
}

void MenuTutorialEngine::EndTutorial() {
    if (stepPanel) GetEngine().Destroy(stepPanel.Get());
    stepPanel = nullptr;
    SetButtons(true);
}

// Off means the button takes no press, whatever its own interactable flag says.
void MenuTutorialEngine::SetButtons(bool on) const {
    for (const auto& button : buttons)
        if (button) button->SetEnabled(on);
}

}  // namespace varnhold
