#pragma once
// The window over the frozen field after a loss, with the way back to the menu.
#include "menu/Window.h"
#include "platform/core/Ref.h"

namespace varnhold {

class BattleController;

class LoseWindow : public Window {
public:
    platform::Ref<BattleController> battleController;

    void Open() override;
    void Close() override;
    // Bound to the window's button: loads the menu scene at once.
    void LoadMenu();
};

}  // namespace varnhold
