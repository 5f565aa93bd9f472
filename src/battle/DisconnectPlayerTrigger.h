#pragma once
// The heartbeat with which each peer of a room battle watches the other. For now it carries only the
// device-wide `connecting` flag that the mana pools and the message gate read.
#include "platform/core/Behaviour.h"

namespace varnhold {

namespace platform {
class Engine;
}

class DisconnectPlayerTrigger : public platform::Behaviour {
public:
    // True while the opponent's heartbeat is alive; false until a trigger first sets it. One flag per
    // device: the current engine's, or the given engine's.
    static bool connecting();
    static bool connecting(const platform::Engine& engine);
    static void SetConnecting(bool value);
    static void SetConnecting(platform::Engine& engine, bool value);
};

}  // namespace varnhold
