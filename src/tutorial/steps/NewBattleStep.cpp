/*
 * Lifts the play button, hangs the hand on it and notes which window is the main one when the step
 * begins. A press first closes that window if it is still active and is not the war window, then
 * ends the step. Ending undoes the lift and moves the engine on.
 */
#include "tutorial/steps/NewBattleStep.h"

#include "menu/App.h"
#include "menu/UIManager.h"
#include "menu/Window.h"
#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "tutorial/MenuTutorialEngine.h"

namespace varnhold {

void NewBattleStep::InitializeStep(BaseTutorialEngine& tutorialEngine) {
    menuEngine = dynamic_cast<MenuTutorialEngine*>(&tutorialEngine);
    if (menuEngine != nullptr) playButton = menuEngine->playButton;
}

void NewBattleStep::CloseSectionShownUnder() {
    Window* section = shownUnder.Get();
    // Cleared before Close, so a second call finds no section to close.
    shownUnder = nullptr;
    if (section != nullptr && section->isActive() && section->typeWindow != TypeWindow::WarWindow)
        section->Close();
}

// The prompt and hand follow the button as a lifted control's do; the hand then rides on the button (its
// pulse) and the prompt lies flat on the canvas.
void NewBattleStep::BeginStep() {
    if (!playButton) return;
    LiftControl(playButton->transform());
    if (prompt) {
        const platform::Vector3 at = prompt->transform().localPosition();
        prompt->transform().SetLocalPosition({at.x, at.y, 0.0f});
    }
    if (hand) hand->transform().SetParent(&playButton->transform(), true);
    playButton->onClick.AddListener<&NewBattleStep::OnPlayClicked>(this);
    // Without an app or a UI manager shownUnder is left as it was, null at first, and the press
    // then closes nothing.
    if (App* app = App::Instance(GetEngine()); app != nullptr && app->uiManager)
        shownUnder = app->uiManager->mainWindow;
    waiting = true;
}

void NewBattleStep::OnPlayClicked() {
    CloseSectionShownUnder();
    EndStep();
}

void NewBattleStep::EndStep() {
    if (!waiting) return;
    waiting = false;
    // The hand is a child of the button until here; it comes back to the step before the button is
    // put back.
    if (hand) hand->transform().SetParent(&transform(), true);
    PutControlBack();
    if (playButton) playButton->onClick.RemoveListener<&NewBattleStep::OnPlayClicked>(this);
    menuEngine->NextStep();
}

}  // namespace varnhold
