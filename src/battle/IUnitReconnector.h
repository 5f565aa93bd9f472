#pragma once
// What the battle controller asks of the unit factory when a rejoin rebuilds the units.
#include <cstdint>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace varnhold {

class IUnitReconnector {
public:
    virtual ~IUnitReconnector() = default;
    // The own unit of `id` from its record; null when it cannot be rebuilt.
    virtual platform::Ref<platform::GameObject> ReconnectSelf(int32_t id) = 0;
    // The opponent's unit of `id` from this peer's record of it.
    virtual platform::Ref<platform::GameObject> ReconnectEnemy(int32_t id) = 0;
    // The opponent's unit of `id`, of which this peer has no record: its owner is asked for the data.
    virtual platform::Ref<platform::GameObject> ExeptionReconnectEnemy(int32_t id) = 0;
};

}  // namespace varnhold
