/*
 * Projects points between world space, screen pixels and viewport fractions from the object's
 * pose, and keeps enabled cameras listed with the engine's Input, where main looks them up.
 * ScreenToWorldPoint and WorldToScreenPoint hold the two directions of the projection; the
 * viewport and ray methods are built on them. The pixel size they divide by comes from Input
 * through SyncScreen, which OnEnable runs before it lists the camera.
 */
#include "platform/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/math/Mathf.h"

namespace varnhold::platform {

namespace {
constexpr float kMinDepth = 1e-6f;  // keeps points on the camera plane off a division by zero
}

Camera* Camera::main(const Engine& engine) {
    Input* input = Input::Of(engine);
    if (!input) return nullptr;
    for (Camera* camera : input->Cameras().Items())
        if (camera->gameObject().tag == "MainCamera") return camera;
    return nullptr;
}

void Camera::SetPixelSize(int pixelWidth, int pixelHeight) {
    width = std::max(1, pixelWidth);
    height = std::max(1, pixelHeight);
}

float Camera::aspect() const {
    if (aspectOverride > 0) return aspectOverride;
    return static_cast<float>(width) / static_cast<float>(height);
}

void Camera::SetAspect(float value) {
    // Zero, negative, NaN and infinite values are ignored and leave the aspect as it was.
    if (value > 0 && std::isfinite(value)) aspectOverride = value;
}

float Camera::TanHalfHeight() const {
    const float tanHalf = std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
    const float shape = aspect();
    // With fitWidthAspect 0.5625 and a shape of 0.45 the tangent grows by 1.25, so tangent times
    // aspect, the half width, stays at tanHalf * 0.5625.
    return fitWidthAspect > 0.0f && shape > 0.0f && shape < fitWidthAspect ? tanHalf * fitWidthAspect / shape
                                                                           : tanHalf;
}

float Camera::HalfHeightAt(float depth) const {
    if (orthographic) return orthographicSize;
    return TanHalfHeight() * depth;
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    // At a width of 1080, x 0 gives -1, 540 gives 0 and 1080 gives 1.
    float ndcX = 2.0f * screen.x / static_cast<float>(width) - 1.0f;
    float ndcY = 2.0f * screen.y / static_cast<float>(height) - 1.0f;
    float halfHeight = HalfHeightAt(screen.z);
    Vector3 local{ndcX * halfHeight * aspect(), ndcY * halfHeight, screen.z};
    return transform().position() + transform().rotation() * local;
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    Vector3 local = Quaternion::Inverse(transform().rotation()) * (world - transform().position());
    float depth = local.z;
    // The perspective half height is proportional to depth and is divided by below. The sign is
    // kept so a point just behind the camera stays behind, and the returned z is still the
    // unclamped distance.
    if (!orthographic && std::fabs(depth) < kMinDepth) depth = depth < 0 ? -kMinDepth : kMinDepth;
    float halfHeight = HalfHeightAt(depth);
    float ndcX = local.x / (halfHeight * aspect());
    float ndcY = local.y / halfHeight;
    return {(ndcX + 1.0f) * 0.5f * static_cast<float>(width),
            (ndcY + 1.0f) * 0.5f * static_cast<float>(height), local.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
    return ScreenToWorldPoint(
        {viewport.x * static_cast<float>(width), viewport.y * static_cast<float>(height), viewport.z});
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    Vector3 screen = WorldToScreenPoint(world);
    return {screen.x / static_cast<float>(width), screen.y / static_cast<float>(height), screen.z};
}

Ray Camera::ScreenPointToRay(Vector3 screen) const {
    Vector3 start = ScreenToWorldPoint({screen.x, screen.y, nearClipPlane});
    if (orthographic) return Ray(start, transform().forward());
    // Through the point at depth 1 rather than the near point, which is the eye itself at near 0.
    Vector3 throughUnitDepth = ScreenToWorldPoint({screen.x, screen.y, 1.0f});
    return Ray(start, throughUnitDepth - transform().position());
}

void Camera::SyncScreen(const Input& input) {
    // A size set by hand through SetPixelSize stays until the screen version next changes.
    if (screenVersionSeen == input.ScreenVersion()) return;
    screenVersionSeen = input.ScreenVersion();
    SetPixelSize(input.screenWidth(), input.screenHeight());
}

void Camera::OnEnable() {
    Input* input = Input::Of(GetEngine());
    if (!input) return;
    // Drawn once, with 0 meaning not yet drawn, so a camera switched off and on again is added
    // under its first number.
    if (order == 0) order = input->NextOrder();
    SyncScreen(*input);  // the screen may have changed size while this camera was off
    input->Cameras().Add(this, order);
}

void Camera::OnDisable() {
    if (Input* input = Input::Of(GetEngine())) input->Cameras().Remove(this);
}

}  // namespace varnhold::platform
