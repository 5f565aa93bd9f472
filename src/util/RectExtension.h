#pragma once
// Placing and sizing UI rectangles by their corners and around their pivot.
#include "platform/math/Vector2.h"
#include "platform/ui/RectTransform.h"

namespace varnhold::RectExtension {

void SetDefaultScale(platform::RectTransform& trans);
// Pivot and both anchors at one point.
void SetPivotAndAnchors(platform::RectTransform& trans, platform::Vector2 v);

platform::Vector2 GetSize(const platform::RectTransform& trans);
float GetWidth(const platform::RectTransform& trans);
float GetHeight(const platform::RectTransform& trans);

// Moves the pivot to p, keeping the depth.
void SetPositionOfPivot(platform::RectTransform& trans, platform::Vector2 p);
// Moves the rectangle so that the named corner lands on p (depth 0).
void SetLeftBottomPosition(platform::RectTransform& trans, platform::Vector2 p);
void SetLeftTopPosition(platform::RectTransform& trans, platform::Vector2 p);
void SetRightBottomPosition(platform::RectTransform& trans, platform::Vector2 p);
void SetRightTopPosition(platform::RectTransform& trans, platform::Vector2 p);

// Grows or shrinks the rectangle around its pivot by moving its edge offsets.
void SetSize(platform::RectTransform& trans, platform::Vector2 newSize);
void SetWidth(platform::RectTransform& trans, float newSize);
void SetHeight(platform::RectTransform& trans, float newSize);

}  // namespace varnhold::RectExtension
