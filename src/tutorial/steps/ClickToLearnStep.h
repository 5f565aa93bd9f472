#pragma once
// Points at the learn button of the unit's dialog, lifted above the panel; the learn action runs first.
#include "platform/core/Ref.h"
#include "tutorial/BaseTutorialStep.h"

namespace varnhold {

namespace platform {
class Button;
}
class MenuTutorialEngine;

class ClickToLearnStep : public BaseTutorialStep {
public:
    void InitializeStep(BaseTutorialEngine& tutorialEngine) override;
    void BeginStep() override;
    void EndStep() override;

private:
    void OnLearnClicked();

    bool waiting = false;
    MenuTutorialEngine* menuEngine = nullptr;
    platform::Ref<platform::GameObject> learnButton;
    platform::Ref<platform::Button> button;
};

}  // namespace varnhold
