#pragma once
// What can be damaged in battle: castles, units and unit mirrors.
#include "platform/events/Event.h"

namespace varnhold {

class IDamageSystem {
public:
    virtual ~IDamageSystem() = default;

    // True once the object has died.
    virtual bool death() const = 0;
    virtual void SetDeath(bool value) = 0;
    // Raised by units when they die or are destroyed; attackers subscribe to drop their target.
    virtual platform::EventHandler& OnObjectDestroy() = 0;
    // A hit of raw damage, before the object's own defence.
    virtual void GetDamage(int dmg) = 0;
    virtual void Death() = 0;
};

}  // namespace varnhold
