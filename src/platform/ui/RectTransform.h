#pragma once
// The rectangle of a widget: anchors in its parent's rectangle, a pivot, a size and edge offsets.
#include <array>

#include "platform/core/Component.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/ui/Rect.h"

namespace varnhold::platform {
class Transform;
}

namespace varnhold::platform {

// The object's Transform local position stays the position of the pivot, so tweens of it move the widget;
// anchoredPosition and the offsets are read from and written to it.
class RectTransform : public Component {
public:
    Vector2 anchorMin() const { return anchorMinValue; }
    Vector2 anchorMax() const { return anchorMaxValue; }
    Vector2 pivot() const { return pivotValue; }
    Vector2 sizeDelta() const { return sizeDeltaValue; }
    void SetAnchorMin(Vector2 value) { anchorMinValue = value; }
    void SetAnchorMax(Vector2 value) { anchorMaxValue = value; }
    void SetPivot(Vector2 value) { pivotValue = value; }
    void SetSizeDelta(Vector2 value) { sizeDeltaValue = value; }

    // The pivot's position relative to the anchors' reference point in the parent.
    Vector2 anchoredPosition() const;
    void SetAnchoredPosition(Vector2 value);
    // Lower-left and upper-right corners relative to the lower-left and upper-right anchors.
    Vector2 offsetMin() const;
    Vector2 offsetMax() const;
    void SetOffsetMin(Vector2 value);
    void SetOffsetMax(Vector2 value);

    // In local space around the pivot; a root canvas's rectangle is the canvas itself.
    Rect rect() const;
    // Sets the size along one axis (0: x, 1: y) by changing sizeDelta under the current anchors.
    void SetSizeWithCurrentAnchors(int axis, float size);
    // Lower-left, upper-left, upper-right, lower-right, in world space.
    std::array<Vector3, 4> GetWorldCorners() const;
    // Whether a world point, seen along the widget's normal, falls on the rectangle.
    bool ContainsWorldPoint(Vector3 world) const;

    // Keeps the widgets below `parent` where their anchors hold them after the parent's rectangle went from
    // `before` to `after` (a canvas fitting a new screen): each moves by the change of its anchors'
    // reference point, and their own children follow their rectangles.
    static void FollowParentRect(const Transform& parent, Rect before, Rect after);

private:
    Rect RectIn(Rect parent) const;
    Rect ParentRect() const;
    Vector2 AnchorReference() const;

    Vector2 anchorMinValue{0.5f, 0.5f};
    Vector2 anchorMaxValue{0.5f, 0.5f};
    Vector2 pivotValue{0.5f, 0.5f};
    Vector2 sizeDeltaValue{100.0f, 100.0f};
};

}  // namespace varnhold::platform
