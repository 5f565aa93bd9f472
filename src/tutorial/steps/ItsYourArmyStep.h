#pragma once
// Shows the player's army on the unit window; its panel's button goes on.
#include "platform/core/Ref.h"
#include "tutorial/BaseTutorialStep.h"
namespace varnhold::platform {
class Button;
}
namespace varnhold {

class MenuTutorialEngine;

class ItsYourArmyStep : public BaseTutorialStep {
public:
    platform::Ref<platform::Button> continueButton;

    void InitializeStep(BaseTutorialEngine& tutorialEngine) override;
    void BeginStep() override;
    void EndStep() override;

private:
    bool ended = false;
    MenuTutorialEngine* menuEngine = nullptr;
};

}  // namespace varnhold
