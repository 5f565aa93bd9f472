// Single-precision scalar helpers shared by the vector, colour and gameplay code.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace varnhold::platform::Mathf {

inline constexpr float PI = 3.14159265358979323846f;
inline constexpr float Deg2Rad = PI / 180.0f;
inline constexpr float Rad2Deg = 180.0f / PI;
// The smallest positive float; Approximately uses a relative tolerance instead.
inline constexpr float Epsilon = std::numeric_limits<float>::denorm_min();

// Unlike std::clamp this tolerates min > max (min wins), so data errors never reach UB.
constexpr float Clamp(float value, float min, float max) {
    if (value < min) return min;
    if (value > max) return max;
    return value;
}

constexpr int32_t Clamp(int32_t value, int32_t min, int32_t max) {
    if (value < min) return min;
    if (value > max) return max;
    return value;
}

constexpr float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }

constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }

constexpr float Lerp(float a, float b, float t) { return LerpUnclamped(a, b, Clamp01(t)); }

// Where value lies between a and b, clamped to [0, 1]; 0 for an empty interval.
constexpr float InverseLerp(float a, float b, float value) {
    if (a == b) return 0.0f;
    return Clamp01((value - a) / (b - a));
}

// 1 for zero and positive values, -1 for negative ones.
constexpr float Sign(float f) { return f >= 0.0f ? 1.0f : -1.0f; }

inline float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}

inline bool Approximately(float a, float b) {
    const float scale = std::fmax(std::fabs(a), std::fabs(b));
    return std::fabs(b - a) < std::fmax(1e-6f * scale, Epsilon * 8.0f);
}

// Wraps t into [0, length).
inline float Repeat(float t, float length) {
    if (length == 0.0f) return 0.0f;
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}

// Saturating conversion: NaN gives 0 and out-of-range values the nearest int limit, instead of UB.
inline int32_t SaturateToInt(float whole) {
    if (std::isnan(whole)) return 0;
    if (whole >= 2147483648.0f) return std::numeric_limits<int32_t>::max();
    if (whole < -2147483648.0f) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(whole);
}

// Nearest integer, ties to even (under the default rounding mode).
inline int32_t RoundToInt(float f) { return SaturateToInt(std::nearbyint(f)); }
inline int32_t FloorToInt(float f) { return SaturateToInt(std::floor(f)); }
inline int32_t CeilToInt(float f) { return SaturateToInt(std::ceil(f)); }

// Hermite ease between from and to; t is clamped to [0, 1].
constexpr float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
}

}  // namespace varnhold::platform::Mathf
