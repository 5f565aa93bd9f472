#pragma once
// Makes a step's panel from its template: a prompt box with its text, a pointing hand and the step itself;
// a menu step's panel also shades the menu below it.
#include <string_view>

#include "tutorial/TutorialScene.h"
#include "tutorial/TutorialStepData.h"

namespace varnhold {

namespace platform {
class Engine;
class GameObject;
class Transform;
}  // namespace platform

class TutorialStepFactory {
public:
    static constexpr float kHandSide = 150.0f;
    // What a panel's own button adds to its prompt's height.
    static constexpr float kButtonRow = 110.0f;

    // Whether `step` names a step of that scene.
    static bool Knows(std::string_view step, TutorialScene scene);
    // The panel is made hidden; `step` must be known.
    static platform::GameObject& Create(platform::Engine& engine, const TutorialStepData& step,
                                        platform::Transform* parent);
};

}  // namespace varnhold
