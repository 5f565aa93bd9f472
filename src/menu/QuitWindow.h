#pragma once
// The dialog that asks whether to leave the game; its confirm ends the application.
#include "menu/Window.h"

namespace varnhold {

class QuitWindow : public Window {
public:
    void Open() override;
    // Back to the home window.
    void Close() override;
    // Saves the preferences and asks the application to end; the program's loop exits on it.
    void Quit();
};

}  // namespace varnhold
