/*
 * Fits a canvas to the screen: a new reference, match or screen size ends in ApplyScreenLayout,
 * which places and scales a root canvas and lets the widgets below follow its new size. While
 * enabled, the canvas is registered with the engine's Input, from which SyncScreen takes the
 * screen size. Nested canvases store these values but skip the layout.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/RectTransform.h"

namespace varnhold::platform {

void Canvas::SetReferenceResolution(Vector2 value) {
    // Written so that NaN fails too; scaleFactor divides by both sides and takes logarithms, so
    // they must be positive.
    if (!(value.x > 0 && value.y > 0)) return;
    reference = value;
    ApplyScreenLayout();
}

void Canvas::SetMatchWidthOrHeight(float value) {
    match = std::clamp(value, 0.0f, 1.0f);
    ApplyScreenLayout();
}

void Canvas::SetScreenSize(int width, int height) {
    screenW = std::max(1, width);
    screenH = std::max(1, height);
    ApplyScreenLayout();
}

// With a 1080x1920 reference, a 2160x1920 screen and match 0.5, the logs are 1 and 0, their blend
// is 0.5 and the scale is 2^0.5, about 1.41.
float Canvas::scaleFactor() const {
    float logWidth = std::log2(static_cast<float>(screenW) / reference.x);
    float logHeight = std::log2(static_cast<float>(screenH) / reference.y);
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

Vector2 Canvas::size() const {
    float scale = scaleFactor();
    return {static_cast<float>(screenW) / scale, static_cast<float>(screenH) / scale};
}

bool Canvas::isRootCanvas() const {
    Transform* parent = transform().parent();
    return !parent || parent->gameObject().GetComponentInParent<Canvas>() == nullptr;
}

Canvas* Canvas::rootCanvas() {
    Canvas* root = this;
    for (Transform* t = transform().parent(); t; t = t->parent())
        if (auto* canvas = t->gameObject().GetComponent<Canvas>()) root = canvas;
    return root;
}

// Climbs to the first canvas that overrides sorting or is a root. A plain nested canvas inside an
// overriding one of order 5 thus gets 5, whatever the root's order is.
int Canvas::EffectiveSortingOrder() const {
    for (const Transform* t = &transform(); t; t = t->parent()) {
        auto* canvas = t->gameObject().GetComponent<Canvas>();
        if (!canvas) continue;
        if (canvas->overrideSorting || canvas->isRootCanvas()) return canvas->sortingOrder;
    }
    return sortingOrder;
}

void Canvas::ApplyScreenLayout() {
    if (!isRootCanvas()) return;
    float scale = scaleFactor();
    transform().SetPosition({static_cast<float>(screenW) * 0.5f, static_cast<float>(screenH) * 0.5f, 0.0f});
    transform().SetLocalScale({scale, scale, scale});
    // The widgets were placed in the canvas's former size; their anchors keep them to its edges.
    const Vector2 now = size();
    // laidOut must keep the old size until the widgets have moved, since their shift is the
    // difference between the two rectangles.
    if (now != laidOut) {
        RectTransform::FollowParentRect(transform(),
                                        {-laidOut.x * 0.5f, -laidOut.y * 0.5f, laidOut.x, laidOut.y},
                                        {-now.x * 0.5f, -now.y * 0.5f, now.x, now.y});
        laidOut = now;
    }
}

void Canvas::SyncScreen(const Input& input) {
    if (screenVersionSeen == input.ScreenVersion()) return;
    screenVersionSeen = input.ScreenVersion();
    SetScreenSize(input.screenWidth(), input.screenHeight());
}

void Canvas::Awake() { ApplyScreenLayout(); }

void Canvas::OnEnable() {
    Input* input = Input::Of(GetEngine());
    if (!input) return;
    // 0 stands for no order yet, so a canvas switched off and on again keeps its first one.
    if (order == 0) order = input->NextOrder();
    SyncScreen(*input);  // the screen may have changed size while this canvas was off
    input->Canvases().Add(this, order);
}

void Canvas::OnDisable() {
    if (Input* input = Input::Of(GetEngine())) input->Canvases().Remove(this);
}

}  // namespace varnhold::platform
