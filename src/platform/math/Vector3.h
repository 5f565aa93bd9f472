// Three-component single-precision vector for world positions and directions (left-handed, +y up, +z
// forward).
#pragma once

#include <cmath>

#include "platform/math/Mathf.h"
#include "platform/math/Vector2.h"

namespace varnhold::platform {

// Holds three plain floats; the default is the origin, and the static constants fix which axis
// counts as up, forward and right.
struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    // Explicit, so a Vector2 never turns into a Vector3 with z = 0 unnoticed.
    constexpr explicit Vector3(Vector2 v) : x(v.x), y(v.y), z(0.0f) {}

    constexpr Vector2 xy() const { return {x, y}; }

    static constexpr Vector3 zero() { return {0.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 one() { return {1.0f, 1.0f, 1.0f}; }
    static constexpr Vector3 up() { return {0.0f, 1.0f, 0.0f}; }
    static constexpr Vector3 down() { return {0.0f, -1.0f, 0.0f}; }
    static constexpr Vector3 forward() { return {0.0f, 0.0f, 1.0f}; }
    static constexpr Vector3 back() { return {0.0f, 0.0f, -1.0f}; }
    static constexpr Vector3 right() { return {1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 left() { return {-1.0f, 0.0f, 0.0f}; }

    constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }

    // Vectors too short to have a reliable direction normalise to zero.
    Vector3 normalized() const {
        // The fallback is an exact zero vector, which lets callers such as
        // Quaternion::LookRotation detect a missing direction with == zero().
        const float mag = magnitude();
        if (mag > 1e-5f) return {x / mag, y / mag, z / mag};
        return zero();
    }

    static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // The order matters, as swapping the operands negates the result: up x forward is right,
    // forward x up is left. Parallel vectors give zero.
    static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    // Multiplies component by component and returns a vector, unlike Dot.
    static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static float Distance(Vector3 a, Vector3 b) {
        const Vector3 d{a.x - b.x, a.y - b.y, a.z - b.z};
        return d.magnitude();
    }
    static constexpr Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    }
    static constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t) {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }

    // Steps from current towards target by at most maxDelta, landing exactly on target.
    static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDelta) {
        const Vector3 d{target.x - current.x, target.y - current.y, target.z - current.z};
        const float dist = d.magnitude();
        // The zero test matters when maxDelta is negative, since the first test then fails even at
        // distance 0 and the division below would yield NaN.
        if (dist <= maxDelta || dist == 0.0f) return target;
        // Fraction of the way to cover: a distance of 10 with maxDelta 4 gives k = 0.4.
        const float k = maxDelta / dist;
        return {current.x + d.x * k, current.y + d.y * k, current.z + d.z * k};
    }

    // Unsigned angle in degrees; 0 when either vector is (nearly) zero.
    static float Angle(Vector3 a, Vector3 b) {
        // Dividing by both lengths means the inputs need not be unit vectors, and taking the root
        // of the product costs one square root instead of two.
        const float denom = std::sqrt(a.sqrMagnitude() * b.sqrMagnitude());
        if (denom < 1e-15f) return 0.0f;
        // Rounding can push the cosine of parallel vectors slightly past 1, where acos would
        // return NaN.
        const float c = Mathf::Clamp(Dot(a, b) / denom, -1.0f, 1.0f);
        return std::acos(c) * Mathf::Rad2Deg;
    }

    // Removes the part of v along planeNormal; a zero normal leaves v as it is.
    static constexpr Vector3 ProjectOnPlane(Vector3 v, Vector3 planeNormal) {
        const float sqr = planeNormal.sqrMagnitude();
        if (sqr < 1e-15f) return v;
        // Dividing by the squared length lets the normal have any usable length. For v = (1, 2, 3)
        // and normal (0, 2, 0), k = 4 / 4 = 1 and the result is (1, 0, 3).
        const float k = Dot(v, planeNormal) / sqr;
        return {v.x - planeNormal.x * k, v.y - planeNormal.y * k, v.z - planeNormal.z * k};
    }

    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3& operator+=(Vector3 o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    constexpr Vector3& operator-=(Vector3 o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    constexpr Vector3& operator*=(float s) {
        x *= s;
        y *= s;
        z *= s;
        return *this;
    }
    constexpr Vector3& operator/=(float s) {
        x /= s;
        y /= s;
        z /= s;
        return *this;
    }

    friend constexpr Vector3 operator+(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend constexpr Vector3 operator-(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend constexpr Vector3 operator*(Vector3 v, float s) { return {v.x * s, v.y * s, v.z * s}; }
    friend constexpr Vector3 operator*(float s, Vector3 v) { return {v.x * s, v.y * s, v.z * s}; }
    friend constexpr Vector3 operator/(Vector3 v, float s) { return {v.x / s, v.y / s, v.z / s}; }
    // Exact comparison, suited to testing for the zero that normalized() returns but not for
    // computed positions that may differ by rounding.
    friend constexpr bool operator==(Vector3 a, Vector3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
    friend constexpr bool operator!=(Vector3 a, Vector3 b) { return !(a == b); }
};

}  // namespace varnhold::platform
