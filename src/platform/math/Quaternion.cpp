/*
 * Builds unit quaternions from angles, axes and direction vectors, reads Euler angles back out,
 * and blends between rotations. Euler multiplies three AngleAxis turns, and eulerAngles undoes
 * that through a double-precision matrix; LookRotation goes from a basis matrix to a quaternion.
 * Since q and -q stand for the same rotation, Angle and the blends look at the sign of the dot
 * product or drop it. Degenerate input such as a zero axis or a zero quaternion falls back to
 * identity.
 */
#include "platform/math/Quaternion.h"

#include <cmath>

namespace varnhold::platform {

namespace {

constexpr double kDeg2Rad = 3.14159265358979323846 / 180.0;
constexpr double kRad2Deg = 180.0 / 3.14159265358979323846;

// Rotation matrix of a unit quaternion, row-major, in double for the Euler extraction.
struct Matrix3 {
    // Indexed m[row][column]; column c is where the rotation sends basis axis c, which is how
    // LookRotation fills it.
    double m[3][3];
};

// These formulas hold for unit length only, so eulerAngles normalises before calling.
Matrix3 ToMatrix(Quaternion q) {
    const double x = q.x, y = q.y, z = q.z, w = q.w;
    return {{{1 - 2 * (y * y + z * z), 2 * (x * y - w * z), 2 * (x * z + w * y)},
             {2 * (x * y + w * z), 1 - 2 * (x * x + z * z), 2 * (y * z - w * x)},
             {2 * (x * z - w * y), 2 * (y * z + w * x), 1 - 2 * (x * x + y * y)}}};
}

// Quaternion of an orthonormal basis given as matrix columns (Shepperd's method).
Quaternion FromMatrix(const Matrix3& r) {
    // The trace equals 4w² - 1, so a positive one means |w| exceeds one half and is fit to divide
    // by. Otherwise the largest diagonal entry picks the largest of x, y and z. A half turn about
    // +y has diagonal (-1, 1, -1): the trace is -1, the third branch gets s = 4, and y = 1 with w
    // = 0.
    const double trace = r.m[0][0] + r.m[1][1] + r.m[2][2];
    double x, y, z, w;
    if (trace > 0) {
        const double s = std::sqrt(trace + 1.0) * 2;
        w = 0.25 * s;
        x = (r.m[2][1] - r.m[1][2]) / s;
        y = (r.m[0][2] - r.m[2][0]) / s;
        z = (r.m[1][0] - r.m[0][1]) / s;
    } else if (r.m[0][0] > r.m[1][1] && r.m[0][0] > r.m[2][2]) {
        const double s = std::sqrt(1.0 + r.m[0][0] - r.m[1][1] - r.m[2][2]) * 2;
        w = (r.m[2][1] - r.m[1][2]) / s;
        x = 0.25 * s;
        y = (r.m[0][1] + r.m[1][0]) / s;
        z = (r.m[0][2] + r.m[2][0]) / s;
    } else if (r.m[1][1] > r.m[2][2]) {
        const double s = std::sqrt(1.0 + r.m[1][1] - r.m[0][0] - r.m[2][2]) * 2;
        w = (r.m[0][2] - r.m[2][0]) / s;
        x = (r.m[0][1] + r.m[1][0]) / s;
        y = 0.25 * s;
        z = (r.m[1][2] + r.m[2][1]) / s;
    } else {
        const double s = std::sqrt(1.0 + r.m[2][2] - r.m[0][0] - r.m[1][1]) * 2;
        w = (r.m[1][0] - r.m[0][1]) / s;
        x = (r.m[0][2] + r.m[2][0]) / s;
        y = (r.m[1][2] + r.m[2][1]) / s;
        z = 0.25 * s;
    }
    return Quaternion::Normalize(Quaternion(static_cast<float>(x), static_cast<float>(y),
                                            static_cast<float>(z), static_cast<float>(w)));
}

// Wraps degrees into [0, 360); float rounding must not yield 360 itself.
float Wrap360(double degrees) {
    // fmod keeps the sign, so -90 stays -90 and the shift makes it 270. A tiny negative such as
    // -1e-9 becomes just under 360 in double but rounds to 360 as a float, so the last check must
    // follow the cast.
    double v = std::fmod(degrees, 360.0);
    if (v < 0) v += 360.0;
    float f = static_cast<float>(v);
    if (f >= 360.0f) f = 0.0f;
    return f;
}

// Smallest rotation taking +z to the unit vector f.
Quaternion FromForward(Vector3 f) {
    const Vector3 axis = Vector3::Cross(Vector3::forward(), f);
    if (axis.magnitude() > 1e-6f) return Quaternion::AngleAxis(Vector3::Angle(Vector3::forward(), f), axis);
    if (f.z > 0.0f) return Quaternion::identity();
    return Quaternion(0.0f, 1.0f, 0.0f, 0.0f);  // half turn about +y
}

}  // namespace

// Conjugate over squared length, so it undoes q even when q is not of unit length: (0, 0, 0, 2)
// gives w = 2 / 4 = 0.5.
Quaternion Quaternion::Inverse(Quaternion q) {
    const float sqr = Dot(q, q);
    if (sqr < 1e-20f) return identity();
    return {-q.x / sqr, -q.y / sqr, -q.z / sqr, q.w / sqr};
}

Quaternion Quaternion::Normalize(Quaternion q) {
    const float mag = std::sqrt(Dot(q, q));
    if (mag < 1e-10f) return identity();
    return {q.x / mag, q.y / mag, q.z / mag, q.w / mag};
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    // The absolute value picks the shorter way round, keeping the result within [0, 180]; the cap
    // keeps rounding from pushing acos out of its domain.
    const float dot = std::fmin(std::fabs(Dot(a, b)), 1.0f);
    // Rotations closer than about 0.16 degrees count as equal, and RotateTowards relies on this
    // exact zero.
    if (dot > 1.0f - 1e-6f) return 0.0f;
    return static_cast<float>(std::acos(static_cast<double>(dot)) * 2.0 * kRad2Deg);
}

Quaternion Quaternion::AngleAxis(float angle, Vector3 axis) {
    const Vector3 n = axis.normalized();
    if (n == Vector3::zero()) return identity();
    // A quaternion holds half the angle: 90 degrees about +y gives (0, 0.7071, 0, 0.7071).
    const double half = static_cast<double>(angle) * kDeg2Rad * 0.5;
    const float s = static_cast<float>(std::sin(half));
    return {n.x * s, n.y * s, n.z * s, static_cast<float>(std::cos(half))};
}

Quaternion Quaternion::Euler(float x, float y, float z) {
    const Quaternion qx = AngleAxis(x, Vector3::right());
    const Quaternion qy = AngleAxis(y, Vector3::up());
    const Quaternion qz = AngleAxis(z, Vector3::forward());
    return qy * qx * qz;
}

Quaternion Quaternion::Euler(Vector3 euler) { return Euler(euler.x, euler.y, euler.z); }

Vector3 Quaternion::eulerAngles() const {
    const Matrix3 r = ToMatrix(Normalize(*this));
    // R = Ry * Rx * Rz: row 1 is (cx sz, cx cz, -sx), column 2 is (sy cx, -sx, cy cx).
    const double cx = std::hypot(r.m[1][0], r.m[1][1]);
    // cx is never negative, so x comes out within 90 degrees of zero before wrapping. Euler(100,
    // 0, 0) therefore reads back as about (80, 180, 180), the same rotation in other angles.
    const double ex = std::atan2(-r.m[1][2], cx);
    double ey, ez;
    if (cx > 1e-6) {
        ey = std::atan2(r.m[0][2], r.m[2][2]);
        ez = std::atan2(r.m[1][0], r.m[1][1]);
    } else {
        // Gimbal lock: y and z turn about the same axis, so z is folded into y.
        ey = std::atan2(-r.m[2][0], r.m[0][0]);
        ez = 0.0;
    }
    return {Wrap360(ex * kRad2Deg), Wrap360(ey * kRad2Deg), Wrap360(ez * kRad2Deg)};
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    const Vector3 f = forward.normalized();
    if (f == Vector3::zero()) return identity();
    const Vector3 right = Vector3::Cross(up, f).normalized();
    if (right == Vector3::zero()) return FromForward(f);  // up parallel to forward: any roll will do
    // f and right are perpendicular unit vectors, so u needs no normalising.
    const Vector3 u = Vector3::Cross(f, right);
    const Matrix3 basis{{{right.x, u.x, f.x}, {right.y, u.y, f.y}, {right.z, u.z, f.z}}};
    return FromMatrix(basis);
}

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
    double dot = Dot(a, b);
    double sign = 1.0;
    if (dot < 0) {  // take the shorter way round
        dot = -dot;
        sign = -1.0;
    }
    // Linear weights stay in use for rotations within about 1.6 degrees, where sin(theta) nears
    // zero and the division would lose precision; the final Normalize restores the length.
    double wa = 1.0 - t;
    double wb = t;
    if (dot < 0.9999) {
        const double theta = std::acos(dot);
        const double s = std::sin(theta);
        wa = std::sin((1.0 - t) * theta) / s;
        wb = std::sin(t * theta) / s;
    }
    wb *= sign;
    const Quaternion q(static_cast<float>(wa * a.x + wb * b.x), static_cast<float>(wa * a.y + wb * b.y),
                       static_cast<float>(wa * a.z + wb * b.z), static_cast<float>(wa * a.w + wb * b.w));
    return Normalize(q);
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

// Follows the same arc as Slerp without trigonometry, but its turning speed varies along the way.
Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) {
    t = Mathf::Clamp01(t);
    const float wb = Dot(a, b) < 0.0f ? -t : t;
    const float wa = 1.0f - t;
    return Normalize({wa * a.x + wb * b.x, wa * a.y + wb * b.y, wa * a.z + wb * b.z, wa * a.w + wb * b.w});
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta) {
    const float angle = Angle(from, to);
    // Avoids dividing by zero below and lands exactly on the target.
    if (angle == 0.0f) return to;
    return SlerpUnclamped(from, to, std::fmin(1.0f, maxDegreesDelta / angle));
}

// Needs a unit q. For a quarter turn about +y and v = (0, 0, 1), t is (1.414, 0, 0), v + t w is
// (1, 0, 1), and u x t takes away the z, leaving (1, 0, 0).
Vector3 operator*(Quaternion q, Vector3 v) {
    // v' = v + w t + u x t with t = 2 (u x v), u the vector part.
    const Vector3 u{q.x, q.y, q.z};
    const Vector3 t = Vector3::Cross(u, v) * 2.0f;
    return v + t * q.w + Vector3::Cross(u, t);
}

}  // namespace varnhold::platform
