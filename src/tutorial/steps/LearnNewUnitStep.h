#pragma once
// Points at the unit cell to learn, lifted above the panel; its tap opens the unit's learn dialog.
#include "platform/core/Ref.h"
#include "tutorial/BaseTutorialStep.h"

namespace varnhold {

namespace platform {
class Button;
}
class MenuTutorialEngine;
class UnitItem;

class LearnNewUnitStep : public BaseTutorialStep {
public:
    void InitializeStep(BaseTutorialEngine& tutorialEngine) override;
    void BeginStep() override;
    void EndStep() override;

private:
    void OnWizardClicked();
    // The cell's own tap would open the dialog a second time, with a second learn action on its button;
    // it is held back while the step waits and given back when it ends.
    void HoldCellTap();
    void GiveCellTapBack();

    bool waiting = false;
    size_t heldTaps = 0;
    MenuTutorialEngine* menuEngine = nullptr;
    platform::Ref<UnitItem> wizardItem;
    platform::Ref<platform::Button> wizardButton;
};

}  // namespace varnhold
