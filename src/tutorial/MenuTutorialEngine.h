#pragma once
// The menu's tutorial, run on the unit window after the tutorial battle: it holds the menu's buttons off
// while its steps point at a unit cell, the learn button of the unit's dialog and the play button.
#include <vector>

#include "menu/IMenuTutorial.h"
#include "tutorial/BaseTutorialEngine.h"

namespace varnhold {

namespace platform {
class Button;
}
class UnitItem;

class MenuTutorialEngine : public BaseTutorialEngine, public IMenuTutorial {
public:
    std::vector<platform::Ref<platform::Button>> buttons;
    platform::Ref<UnitItem> wizardItem;
    platform::Ref<platform::Button> wizardButton;
    // The confirm dialog's button that carries the learn action.
    platform::Ref<platform::GameObject> learnButton;
    platform::Ref<platform::Button> playButton;
    std::vector<TutorialStepData> firstBattle;

    void Initialize() override;
    void FirstBattleInitialize();
    void EndTutorial() override;

    // Switches every button of `buttons` on or off.
    void SetButtons(bool on) const;
};

}  // namespace varnhold
