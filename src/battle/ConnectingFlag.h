#pragma once
// Keeps the device's "opponent's heartbeat is alive" flag on a hidden object that survives scene loads,
// so each engine (device) has its own flag and no global state is needed.
#include "platform/core/Behaviour.h"

namespace varnhold {

namespace platform {
class Engine;
}

class ConnectingFlag : public platform::Behaviour {
public:
    // The engine's flag holder; created on first use.
    static ConnectingFlag& Of(platform::Engine& engine);
    // The engine's holder when one exists.
    static const ConnectingFlag* Find(const platform::Engine& engine);

    bool value = false;

    void OnDestroy() override;
};

}  // namespace varnhold
