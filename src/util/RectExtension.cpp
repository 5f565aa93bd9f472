/*
 * Converts between a rectangle's corners and its pivot, since the local position places the pivot.
 * The corner setters work out where the pivot must be from its fractional place in the rectangle
 * and the current size, and the size setters share the offset arithmetic in SetSize.
 */
#include "util/RectExtension.h"

#include "platform/core/Transform.h"
#include "platform/math/Vector3.h"

namespace varnhold::RectExtension {

using platform::RectTransform;
using platform::Vector2;
using platform::Vector3;

void SetDefaultScale(RectTransform& trans) { trans.transform().SetLocalScale(Vector3::one()); }

void SetPivotAndAnchors(RectTransform& trans, Vector2 v) {
    trans.SetPivot(v);
    trans.SetAnchorMin(v);
    trans.SetAnchorMax(v);
}

Vector2 GetSize(const RectTransform& trans) { return trans.rect().size(); }
float GetWidth(const RectTransform& trans) { return trans.rect().width; }
float GetHeight(const RectTransform& trans) { return trans.rect().height; }

void SetPositionOfPivot(RectTransform& trans, Vector2 p) {
    // Depth is read first because the whole vector is written back.
    const float z = trans.transform().localPosition().z;
    trans.transform().SetLocalPosition({p.x, p.y, z});
}

void SetLeftBottomPosition(RectTransform& trans, Vector2 p) {
    const Vector2 pivot = trans.pivot();
    const Vector2 size = GetSize(trans);
    // With pivot (0.5, 0.5), size 100 by 40 and p (10, 20), the pivot goes to (60, 40). The size
    // is taken without the transform's scale, here and in the other corner setters.
    trans.transform().SetLocalPosition({p.x + pivot.x * size.x, p.y + pivot.y * size.y, 0.0f});
}

void SetLeftTopPosition(RectTransform& trans, Vector2 p) {
    const Vector2 pivot = trans.pivot();
    const Vector2 size = GetSize(trans);
    // The pivot lies below the top edge by the rest of the height, so with the same numbers y
    // becomes 20 - 0.5 * 40 = 0.
    trans.transform().SetLocalPosition({p.x + pivot.x * size.x, p.y - (1.0f - pivot.y) * size.y, 0.0f});
}

void SetRightBottomPosition(RectTransform& trans, Vector2 p) {
    const Vector2 pivot = trans.pivot();
    const Vector2 size = GetSize(trans);
    trans.transform().SetLocalPosition({p.x - (1.0f - pivot.x) * size.x, p.y + pivot.y * size.y, 0.0f});
}

void SetRightTopPosition(RectTransform& trans, Vector2 p) {
    const Vector2 pivot = trans.pivot();
    const Vector2 size = GetSize(trans);
    trans.transform().SetLocalPosition(
        {p.x - (1.0f - pivot.x) * size.x, p.y - (1.0f - pivot.y) * size.y, 0.0f});
}

void SetSize(RectTransform& trans, Vector2 newSize) {
    const Vector2 pivot = trans.pivot();
    const Vector2 oldSize = GetSize(trans);
    const Vector2 d{newSize.x - oldSize.x, newSize.y - oldSize.y};
    const Vector2 offsetMin = trans.offsetMin();
    // The growth is split by the pivot: going from width 100 to 140 with pivot x 0.25 moves the
    // left edge by -10 and the right edge by +30.
    trans.SetOffsetMin({offsetMin.x - d.x * pivot.x, offsetMin.y - d.y * pivot.y});
    const Vector2 offsetMax = trans.offsetMax();
    trans.SetOffsetMax({offsetMax.x + d.x * (1.0f - pivot.x), offsetMax.y + d.y * (1.0f - pivot.y)});
}

void SetWidth(RectTransform& trans, float newSize) { SetSize(trans, {newSize, GetHeight(trans)}); }
void SetHeight(RectTransform& trans, float newSize) { SetSize(trans, {GetWidth(trans), newSize}); }

}  // namespace varnhold::RectExtension
