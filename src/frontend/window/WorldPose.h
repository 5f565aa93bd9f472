#pragma once
// An object's frame in the world as an affine map (rotation and scale in three columns, then the
// position), composed parent by parent while the scene is walked instead of re-walking each parent chain.
#include "platform/math/Vector3.h"

namespace varnhold {

namespace platform {
class Transform;
}

class WorldPose {
public:
    WorldPose() = default;
    // The transform's own frame in its parent's: translation, rotation, scale.
    static WorldPose Local(const platform::Transform& transform);
    // This frame followed by a frame inside it.
    WorldPose Then(const WorldPose& inner) const;

    platform::Vector3 Apply(platform::Vector3 point) const {
        return axes[0] * point.x + axes[1] * point.y + axes[2] * point.z + origin;
    }
    // A local axis in world units (its length is the scale along it).
    platform::Vector3 axis(int i) const { return axes[i]; }
    platform::Vector3 position() const { return origin; }

private:
    platform::Vector3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    platform::Vector3 origin;
};

}  // namespace varnhold
