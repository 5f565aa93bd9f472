#pragma once
// A short notice that closes itself after a delay and gives the focus back to the window before it.
#include "menu/Window.h"
#include "platform/core/Routine.h"

namespace varnhold {

class NotificationWindow : public Window {
public:
    platform::Ref<Window> previousWindow;
    float delayAutoCloused = 2.0f;
    platform::RoutineHandle clouseRoutine;

    void Open() override;
    void Close() override;

private:
    platform::Routine AutoClose();
    bool InMenuScene() const;
};

}  // namespace varnhold
