/*
 * Converts a transform's local rotation, scale and position into three scaled axis columns and an
 * origin, then chains such frames so that outer.Then(inner) maps a point of the inner frame
 * straight into the space around the outer one.
 */
#include "frontend/window/WorldPose.h"

#include "platform/core/Transform.h"

namespace varnhold {

using platform::Vector3;

// The rotation's matrix columns straight from the quaternion: cheaper than rotating three axes.
WorldPose WorldPose::Local(const platform::Transform& transform) {
    WorldPose pose;
    const platform::Quaternion q = transform.localRotation();
    const Vector3 s = transform.localScale();
    // These formulas hold for a unit quaternion: (0, 0, 0.7071, 0.7071) gives zz = wz = 0.5, so
    // the first axis becomes (0, 1, 0), a quarter turn about z.
    const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    pose.axes[0] = Vector3{1 - 2 * (yy + zz), 2 * (xy + wz), 2 * (xz - wy)} * s.x;
    pose.axes[1] = Vector3{2 * (xy - wz), 1 - 2 * (xx + zz), 2 * (yz + wx)} * s.y;
    pose.axes[2] = Vector3{2 * (xz + wy), 2 * (yz - wx), 1 - 2 * (xx + yy)} * s.z;
    pose.origin = transform.localPosition();
    return pose;
}

WorldPose WorldPose::Then(const WorldPose& inner) const {
    WorldPose pose;
    for (int i = 0; i < 3; ++i) {
        const Vector3 a = inner.axes[i];
        pose.axes[i] = axes[0] * a.x + axes[1] * a.y + axes[2] * a.z;
    }
    // Unlike the axes, a position also needs this frame's origin added, which Apply does.
    pose.origin = Apply(inner.origin);
    return pose;
}

}  // namespace varnhold
