#pragma once
// Projects between the world and the screen (pixels, origin bottom-left, y up) from the object's pose.
#include <cstdint>

#include "platform/core/Behaviour.h"
#include "platform/math/Vector3.h"
#include "platform/render/Ray.h"

namespace varnhold::platform {

class Engine;
class Input;

class Camera : public Behaviour {
public:
    // The first enabled camera on an active object tagged "MainCamera", in creation order; null when none.
    static Camera* main(const Engine& engine);

    bool orthographic = false;
    float fieldOfView = 60.0f;  // vertical, degrees
    // On a screen narrower than this aspect the vertical view widens, so the view is as wide as it is at
    // this aspect (a tall phone sees more above and below, never less at the sides). 0: fixed vertical view.
    float fitWidthAspect = 0.0f;
    float orthographicSize = 5.0f;  // half the view's height in world units
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    // Set by a window that draws this camera's picture; what only shows on screen may skip its work until then.
    bool watched = false;

    int pixelWidth() const { return width; }
    int pixelHeight() const { return height; }
    // Sizes below one pixel are taken as one.
    void SetPixelSize(int pixelWidth, int pixelHeight);
    // Width over height, unless set explicitly.
    float aspect() const;
    void SetAspect(float value);
    void ResetAspect() { aspectOverride = 0; }

    // The tangent of half the vertical view, after fitWidthAspect.
    float TanHalfHeight() const;

    // `screen.z` is the distance in front of the camera, along its forward axis.
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    // The result's z is the point's distance in front of the camera (negative behind it).
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 WorldToViewportPoint(Vector3 world) const;
    // From the near plane through the screen point, away from the camera.
    Ray ScreenPointToRay(Vector3 screen) const;

    // Takes the engine's screen size if it changed since this camera last looked.
    void SyncScreen(const Input& input);

    void OnEnable() override;
    void OnDisable() override;

private:
    // Half extents of the view at a depth, in the camera's own axes.
    float HalfHeightAt(float depth) const;

    int width = 1080;
    int height = 1920;
    float aspectOverride = 0;
    uint64_t order = 0;
    uint64_t screenVersionSeen = 0;
};

}  // namespace varnhold::platform
