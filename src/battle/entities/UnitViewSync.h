#pragma once
// Keeps a unit's mirror in step with its owner through the room's view stream: pose and animation state.
#include "platform/core/Behaviour.h"

namespace varnhold {

namespace platform {
class ViewStream;
}

class UnitViewSync : public platform::Behaviour {
public:
    // Animation values that a mirror shows as the owner's unit plays them.
    static constexpr const char* kSyncedBools[] = {"Move", "Attack", "Hit", "Death"};
    static constexpr const char* kSyncedFloats[] = {"VelocityX", "TypeAttack"};

    void Awake() override;

    // The owner's side: world position, world rotation, then the animation values.
    void Write(platform::ViewStream& stream) const;
    // The mirror's side; a stream of another layout stops the reading where it no longer fits.
    void Read(platform::ViewStream& stream);
};

}  // namespace varnhold
