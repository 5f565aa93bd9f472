/*
 * Lifts the wizard cell and takes over its button while the step waits; the click then undoes
 * this, selects the cell and moves the engine on.
 */
#include "tutorial/steps/LearnNewUnitStep.h"

#include "menu/units/UnitItem.h"
#include "platform/ui/Button.h"
#include "tutorial/MenuTutorialEngine.h"

namespace varnhold {

void LearnNewUnitStep::InitializeStep(BaseTutorialEngine& tutorialEngine) {
    menuEngine = dynamic_cast<MenuTutorialEngine*>(&tutorialEngine);
    if (menuEngine == nullptr) return;
    wizardItem = menuEngine->wizardItem;
    wizardButton = menuEngine->wizardButton;
}

void LearnNewUnitStep::BeginStep() {
    if (!wizardItem || !wizardButton) return;
    wizardButton->SetEnabled(true);
    LiftControl(wizardItem->transform());
    HoldCellTap();
    wizardButton->onClick.AddListener<&LearnNewUnitStep::OnWizardClicked>(this);
    waiting = true;
}

void LearnNewUnitStep::OnWizardClicked() { EndStep(); }

void LearnNewUnitStep::EndStep() {
    if (!waiting) return;
    waiting = false;
    PutControlBack();
    if (wizardButton) {
        wizardButton->SetEnabled(false);
        wizardButton->onClick.RemoveListener<&LearnNewUnitStep::OnWizardClicked>(this);
    }
    GiveCellTapBack();
    // The cell's own tap was held back while the step waited, so the selection is made here, ahead
    // of NextStep.
    if (wizardItem) wizardItem->SelectItem();
    menuEngine->NextStep();
}

void LearnNewUnitStep::HoldCellTap() {
    const size_t before = wizardButton->onClick.GetListenerCount();
    wizardButton->onClick.RemoveListener<&UnitItem::SelectItem>(wizardItem.Get());
    // The drop in listener count tells how many registrations were taken off: 3 before and 2 after
    // gives 1, and GiveCellTapBack adds that many again. With 0, nothing is added.
    heldTaps = before - wizardButton->onClick.GetListenerCount();
}

void LearnNewUnitStep::GiveCellTapBack() {
    if (!wizardButton || !wizardItem) return;
    for (; heldTaps > 0; --heldTaps)
        wizardButton->onClick.AddListener<&UnitItem::SelectItem>(wizardItem.Get());
}

}  // namespace varnhold
