#pragma once
// The notice that the base reached a new level and how much mana its castle now holds.
#include "menu/Window.h"
#include "platform/core/Ref.h"

namespace varnhold {

namespace platform {
class Text;
}

class NextLevelWindow : public Window {
public:
    platform::Ref<platform::Text> lvlText;
    platform::Ref<platform::Text> manaCountText;

    // Opens the notice for level `lvl` with `mana` as the new maximum, and marks the level-up pending.
    void Initialize(int lvl, int mana);
    void Open() override;
    void Close() override;
};

}  // namespace varnhold
