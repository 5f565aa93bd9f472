#pragma once
// The sign-in window of the cloud save, opened from the settings. Cloud save is not part of this version,
// so it explains that and lets the player go on with the progress kept on this device.
#include "menu/Window.h"
#include "platform/core/Ref.h"

namespace varnhold {

class GoogleAuthorizationWindow : public Window {
public:
    platform::Ref<Window> nameWindow;

    // Shows the window and gives it the focus; the back action closes it.
    void Open() override;
    // Hides it and gives the focus back to the window it was opened over.
    void Close() override;

private:
    platform::Ref<Window> openedFrom;
};

}  // namespace varnhold
