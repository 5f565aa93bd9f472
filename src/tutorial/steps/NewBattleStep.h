#pragma once
// Points at the play button, lifted above the panel with the hand riding on it; its press starts the next
// battle.
#include "platform/core/Ref.h"
#include "tutorial/BaseTutorialStep.h"

namespace varnhold {

namespace platform {
class Button;
}
class MenuTutorialEngine;
class Window;

class NewBattleStep : public BaseTutorialStep {
public:
    void InitializeStep(BaseTutorialEngine& tutorialEngine) override;
    void BeginStep() override;
    void EndStep() override;

private:
    void OnPlayClicked();
    // The play button belongs to the home window: pressed over another section, that section closes as a
    // switch of sections would close it, or cancelling the search would show the home window under it.
    void CloseSectionShownUnder();

    bool waiting = false;
    MenuTutorialEngine* menuEngine = nullptr;
    platform::Ref<platform::Button> playButton;
    platform::Ref<Window> shownUnder;
};

}  // namespace varnhold
