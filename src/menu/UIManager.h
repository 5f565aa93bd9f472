#pragma once
// The menu's window bookkeeping; for now only the back-action list that windows subscribe their Close to.
#include "platform/core/Behaviour.h"
#include "platform/events/Event.h"

namespace varnhold {

class UIManager : public platform::Behaviour {
public:
    // Each entry is one window's Close; removing takes that window's last entry, raising runs the entries
    // present when it starts, first added first.
    platform::EventHandler OnBackButtonPressed;
};

}  // namespace varnhold
