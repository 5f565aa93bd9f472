#pragma once
// The main camera's projection taken once per frame, so that thousands of points project without
// walking the camera's transform each time; matches Camera::WorldToScreenPoint, with y flipped down.
#include "platform/math/Quaternion.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace varnhold {

namespace platform {
class Camera;
}

struct ProjectedPoint {
    platform::Vector2 position;  // drawable pixels, origin top-left, y down
    float depth = 0;             // along the camera's forward axis; not positive behind the camera
};

class FieldProjection {
public:
    FieldProjection() = default;
    explicit FieldProjection(const platform::Camera& camera);

    ProjectedPoint Project(platform::Vector3 world) const;
    // Pixels per world unit at a depth (the scale of a sphere's outline or an overlay there).
    float PixelsPerUnit(float depth) const;
    platform::Vector3 cameraPosition() const { return eye; }
    platform::Vector3 forward() const { return look; }
    bool isOrthographic() const { return orthographic; }

private:
    platform::Vector3 eye;
    platform::Vector3 look{0, 0, 1};
    platform::Quaternion toCamera;
    bool orthographic = false;
    float tanHalf = 1;
    float orthoHalf = 5;
    float aspect = 1;
    float width = 1;
    float height = 1;
};

}  // namespace varnhold
