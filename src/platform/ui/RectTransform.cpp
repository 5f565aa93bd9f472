/*
 * Derives a widget's rectangle from its anchors, pivot and size delta, measured against the
 * parent's rectangle. Nothing derived is cached: rect asks ParentRect, which asks the parent's
 * rect, and so on up to a root canvas or a fallback size. Position lives solely in the Transform,
 * so anchored positions and offsets are converted from and to its local position through
 * AnchorReference.
 */
#include "platform/ui/RectTransform.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/Canvas.h"

namespace varnhold::platform {

namespace {
Vector2 Multiply(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
Vector2 LerpEach(Vector2 a, Vector2 b, Vector2 t) {
    return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y};
}

Rect CenteredRect(Vector2 size) { return {-size.x * 0.5f, -size.y * 0.5f, size.x, size.y}; }
}  // namespace

Rect RectTransform::ParentRect() const {
    Transform* parent = transform().parent();
    // Without a parent or a canvas to measure by, the default reference layout stands in, so a
    // detached widget still has a defined rectangle.
    if (!parent) return CenteredRect(Canvas::DefaultReferenceResolution());
    if (auto* parentRect = parent->gameObject().GetComponent<RectTransform>()) return parentRect->rect();
    // A plain transform between widgets: the canvas around it sets the size.
    if (auto* canvas = parent->gameObject().GetComponentInParent<Canvas>())
        return CenteredRect(canvas->size());
    return CenteredRect(Canvas::DefaultReferenceResolution());
}

Rect RectTransform::rect() const {
    if (auto* canvas = gameObject().GetComponent<Canvas>(); canvas && canvas->isRootCanvas())
        return CenteredRect(canvas->size());
    return RectIn(ParentRect());
}

// The anchors' span of the parent plus sizeDelta gives the size. In a parent 1080 wide, anchors 0
// to 1 with sizeDelta -100 give 980, and pivot 0.5 puts the left edge at -490.
Rect RectTransform::RectIn(Rect parent) const {
    Vector2 size{parent.width * (anchorMaxValue.x - anchorMinValue.x) + sizeDeltaValue.x,
                 parent.height * (anchorMaxValue.y - anchorMinValue.y) + sizeDeltaValue.y};
    return {-pivotValue.x * size.x, -pivotValue.y * size.y, size.x, size.y};
}

void RectTransform::FollowParentRect(const Transform& parent, Rect before, Rect after) {
    if (before == after) return;
    for (Transform* child : parent.Children()) {
        auto* widget = child->gameObject().GetComponent<RectTransform>();
        if (!widget) {
            FollowParentRect(*child, before, after);  // a plain transform measures by the same rectangle
            continue;
        }
        const Vector2 anchor = LerpEach(widget->anchorMinValue, widget->anchorMaxValue, widget->pivotValue);
        // For a centred parent growing from 1080 to 1200 wide, x goes from -540 to -600. A widget
        // anchored at 1 moves by -60 + 120 = 60 and keeps its distance to the right edge; one
        // anchored at 0.5 stays put.
        const Vector2 moved{(after.x - before.x) + (after.width - before.width) * anchor.x,
                            (after.y - before.y) + (after.height - before.height) * anchor.y};
        const Vector3 local = child->localPosition();
        child->SetLocalPosition({local.x + moved.x, local.y + moved.y, local.z});
        // RectIn is given both parent rectangles because ParentRect would know just the current
        // one. A widget with equal anchors keeps its size, so the recursion below it stops at the
        // equality test.
        FollowParentRect(*child, widget->RectIn(before), widget->RectIn(after));
    }
}

// With stretched anchors the reference point lies between them at the pivot's fraction: anchors
// 0.2 and 0.6 with pivot 0.5 give 0.4 of the parent.
Vector2 RectTransform::AnchorReference() const {
    Rect parent = ParentRect();
    Vector2 anchor = LerpEach(anchorMinValue, anchorMaxValue, pivotValue);
    return {parent.x + parent.width * anchor.x, parent.y + parent.height * anchor.y};
}

Vector2 RectTransform::anchoredPosition() const {
    return transform().localPosition().xy() - AnchorReference();
}

void RectTransform::SetAnchoredPosition(Vector2 value) {
    Vector3 local = transform().localPosition();
    Vector2 at = AnchorReference() + value;
    transform().SetLocalPosition({at.x, at.y, local.z});
}

Vector2 RectTransform::offsetMin() const { return anchoredPosition() - Multiply(sizeDeltaValue, pivotValue); }

Vector2 RectTransform::offsetMax() const {
    return anchoredPosition() + Multiply(sizeDeltaValue, Vector2::one() - pivotValue);
}

// Moves the lower-left corner and leaves the upper-right one in place. For a change of 10 at pivot
// 0.5, the size shrinks by 10 and the pivot moves by 5, so offsetMax gains 5 and loses 5.
void RectTransform::SetOffsetMin(Vector2 value) {
    // Measured before sizeDelta changes, because offsetMin is computed from it.
    Vector2 change = value - offsetMin();
    sizeDeltaValue -= change;
    SetAnchoredPosition(anchoredPosition() + Multiply(change, Vector2::one() - pivotValue));
}

void RectTransform::SetOffsetMax(Vector2 value) {
    Vector2 change = value - offsetMax();
    sizeDeltaValue += change;
    // The pivot takes its share of the growth, which keeps offsetMin unchanged.
    SetAnchoredPosition(anchoredPosition() + Multiply(change, pivotValue));
}

// Subtracts the part the anchors already supply: for size 300 in a parent 1080 wide with anchors 0
// to 0.5, sizeDelta.x becomes 300 - 540 = -240. An axis other than 0 is taken as y.
void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    Rect parent = ParentRect();
    if (axis == 0)
        sizeDeltaValue.x = size - parent.width * (anchorMaxValue.x - anchorMinValue.x);
    else
        sizeDeltaValue.y = size - parent.height * (anchorMaxValue.y - anchorMinValue.y);
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    Rect r = rect();
    const Transform& t = transform();
    return {t.TransformPoint({r.xMin(), r.yMin(), 0}), t.TransformPoint({r.xMin(), r.yMax(), 0}),
            t.TransformPoint({r.xMax(), r.yMax(), 0}), t.TransformPoint({r.xMax(), r.yMin(), 0})};
}

bool RectTransform::ContainsWorldPoint(Vector3 world) const {
    const Transform& t = transform();
    Vector3 scale = t.lossyScale();
    if (scale.x == 0 || scale.y == 0)
        return false;  // collapsed widgets (scaled to 0 by a tween) take nothing
    // Going to local space takes rotation and scale out of the test; it needs a scale that can be
    // inverted, hence the check above.
    Vector3 local = t.InverseTransformPoint(world);
    return rect().Contains(local.xy());
}

}  // namespace varnhold::platform
