/*
 * These functions change a transform in place: each takes it by mutable reference and returns
 * nothing, so the caller's own object carries the result. Position comes in a world form and a
 * local form, which differ once the transform sits under a moved, turned or scaled parent. Scale
 * can be set but has no adding counterpart here.
 */
#pragma once
// Setting or adding to one coordinate of a transform's world position, local position or scale.
#include "platform/core/Transform.h"

namespace varnhold::TransformExtension {

void SetPositionX(platform::Transform& transform, float x);
void SetPositionY(platform::Transform& transform, float y);
void SetPositionZ(platform::Transform& transform, float z);
void SetLocalPositionX(platform::Transform& transform, float x);
void SetLocalPositionY(platform::Transform& transform, float y);
void SetLocalPositionZ(platform::Transform& transform, float z);
void SetScaleX(platform::Transform& transform, float x);
void SetScaleY(platform::Transform& transform, float y);
void SetScaleZ(platform::Transform& transform, float z);

void AddPositionX(platform::Transform& transform, float x);
void AddPositionY(platform::Transform& transform, float y);
void AddPositionZ(platform::Transform& transform, float z);
void AddLocalPositionX(platform::Transform& transform, float x);
void AddLocalPositionY(platform::Transform& transform, float y);
void AddLocalPositionZ(platform::Transform& transform, float z);

}  // namespace varnhold::TransformExtension
