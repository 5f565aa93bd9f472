#pragma once
// One step of a tutorial, on its panel: prepared when created, begun after its start delay, ended when the
// player has done what it asks. It may lift the control the player must use above its panel.
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace varnhold {

class BaseTutorialEngine;

class BaseTutorialStep : public platform::Behaviour {
public:
    float stepsStartTimer = 0.0f;
    platform::Ref<platform::GameObject> prompt;
    platform::Ref<platform::GameObject> hand;

    virtual void InitializeStep(BaseTutorialEngine& tutorialEngine) = 0;
    virtual void BeginStep() = 0;
    virtual void EndStep() = 0;

    // The control currently drawn above the panel, if any.
    platform::Transform* liftedControl() const { return lifted.Get(); }

protected:
    // Moves the control under the panel at the same place on screen; prompt and hand follow it.
    void LiftControl(platform::Transform& control);
    // The lifted control goes back under the parent it came from.
    void PutControlBack();
    void HandToFront();

private:
    platform::Ref<platform::Transform> lifted;
    platform::Ref<platform::Transform> liftedParent;
    int liftedSibling = 0;
};

}  // namespace varnhold
