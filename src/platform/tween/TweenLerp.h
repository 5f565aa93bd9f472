#pragma once
// Unclamped interpolation for tweened values that returns the exact start at 0 and the exact end at 1.
#include "platform/math/Color.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace varnhold::platform::tween_lerp {

// a * (1 - t) + b * t rather than a + (b - a) * t: the latter can miss b by a rounding step at t = 1.
inline float Mix(float a, float b, float t) { return a * (1.0f - t) + b * t; }

inline float Lerp(float a, float b, float t) { return Mix(a, b, t); }
inline Vector2 Lerp(Vector2 a, Vector2 b, float t) { return Vector2(Mix(a.x, b.x, t), Mix(a.y, b.y, t)); }
inline Vector3 Lerp(Vector3 a, Vector3 b, float t) {
    return Vector3(Mix(a.x, b.x, t), Mix(a.y, b.y, t), Mix(a.z, b.z, t));
}
inline Color Lerp(Color a, Color b, float t) {
    return Color(Mix(a.r, b.r, t), Mix(a.g, b.g, t), Mix(a.b, b.b, t), Mix(a.a, b.a, t));
}
inline Quaternion Lerp(Quaternion a, Quaternion b, float t) {
    if (t == 0.0f) return a;
    if (t == 1.0f) return b;
    return Quaternion::SlerpUnclamped(a, b, t);
}

// Relative tweens add their end to the start; rotations compose instead.
inline float Offset(float start, float by) { return start + by; }
inline Vector2 Offset(Vector2 start, Vector2 by) { return start + by; }
inline Vector3 Offset(Vector3 start, Vector3 by) { return start + by; }
inline Color Offset(Color start, Color by) {
    return Color(start.r + by.r, start.g + by.g, start.b + by.b, start.a + by.a);
}
inline Quaternion Offset(Quaternion start, Quaternion by) { return start * by; }

}  // namespace varnhold::platform::tween_lerp
