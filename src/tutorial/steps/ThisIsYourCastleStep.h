#pragma once
// Shows the castle with the battle paused; its panel's button goes on.
#include "platform/core/Ref.h"
#include "tutorial/BaseTutorialStep.h"
namespace varnhold::platform {
class Button;
}
namespace varnhold {

class GameTutorialEngine;

class ThisIsYourCastleStep : public BaseTutorialStep {
public:
    platform::Ref<platform::Button> continueButton;

    void InitializeStep(BaseTutorialEngine& tutorialEngine) override;
    void BeginStep() override;
    void EndStep() override;

private:
    bool ended = false;
    GameTutorialEngine* gameEngine = nullptr;
};

}  // namespace varnhold
