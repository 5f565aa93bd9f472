#pragma once
// The notice shown while the device has no internet connection; it goes once the connection is back.
#include "menu/Window.h"
#include "platform/core/Routine.h"

namespace varnhold {

class NetworkConnectionWindow : public Window {
public:
    // Shows the notice and starts watching for the connection to return.
    void Open() override;
    void Close() override;
    // Every frame: once the platform reports any reachability, the App takes the notice down.
    platform::Routine CheckConnection();
};

}  // namespace varnhold
