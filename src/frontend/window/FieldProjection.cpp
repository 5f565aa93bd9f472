/*
 * Turns world points into window pixels from camera values copied once in the constructor. Project
 * rotates a point into camera space, divides by the half extents of the view at its depth and maps
 * the result to pixels; PixelsPerUnit uses the same half height for scale.
 */
#include "frontend/window/FieldProjection.h"

#include <cmath>

#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"
#include "platform/render/Camera.h"

namespace varnhold {

namespace {
constexpr float kMinDepth = 1e-6f;
}

FieldProjection::FieldProjection(const platform::Camera& camera)
    : eye(camera.transform().position()),
      look(camera.transform().forward()),
      toCamera(platform::Quaternion::Inverse(camera.transform().rotation())),
      orthographic(camera.orthographic),
      tanHalf(camera.TanHalfHeight()),
      orthoHalf(camera.orthographicSize),
      aspect(camera.aspect()),
      width(static_cast<float>(camera.pixelWidth())),
      height(static_cast<float>(camera.pixelHeight())) {}

ProjectedPoint FieldProjection::Project(platform::Vector3 world) const {
    const platform::Vector3 local = toCamera * (world - eye);
    float depth = local.z;
    // A point in the eye's plane would divide by zero, so depth keeps its sign but not its zero;
    // the returned depth stays unclamped.
    if (!orthographic && std::fabs(depth) < kMinDepth) depth = depth < 0 ? -kMinDepth : kMinDepth;
    const float halfHeight = orthographic ? orthoHalf : tanHalf * depth;
    const float ndcX = local.x / (halfHeight * aspect);
    const float ndcY = local.y / halfHeight;
    return {{(ndcX + 1.0f) * 0.5f * width, height - (ndcY + 1.0f) * 0.5f * height}, local.z};
}

float FieldProjection::PixelsPerUnit(float depth) const {
    const float halfHeight = orthographic ? orthoHalf : tanHalf * std::max(depth, kMinDepth);
    // Orthographic example: half height 5 in a 1000 pixel window gives 500 / 5 = 100 pixels per
    // unit.
    return height * 0.5f / halfHeight;
}

}  // namespace varnhold
