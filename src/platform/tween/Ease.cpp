#include "platform/tween/Ease.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace varnhold::platform {
namespace {

constexpr float kHalfPi = std::numbers::pi_v<float> * 0.5f;

float InOutQuad(float t) {
    if (t < 0.5f) return 2.0f * t * t;
    float u = -2.0f * t + 2.0f;
    return 1.0f - u * u * 0.5f;
}

float InOutCubic(float t) {
    if (t < 0.5f) return 4.0f * t * t * t;
    float u = -2.0f * t + 2.0f;
    return 1.0f - u * u * u * 0.5f;
}

float OutBack(float t, float overshoot) {
    float u = t - 1.0f;
    return 1.0f + (overshoot + 1.0f) * u * u * u + overshoot * u * u;
}

// The piecewise linear flash wave described in the header.
float FlashWave(float t, float flashes, float period) {
    // The whole part counts, so the default overshoot (1.70158) gives one flash: a plain curve.
    if (!(flashes >= 2.0f)) return t;
    int n = static_cast<int>(std::floor(std::min(flashes, 1000.0f)));
    float decay = 1.0f - std::clamp(period, 0.0f, 1.0f);
    int halfWaves = 2 * n - 1;
    float s = t * static_cast<float>(halfWaves);
    int k = std::min(static_cast<int>(s), halfWaves - 1);
    float f = s - static_cast<float>(k);
    // Half-wave k runs from level `from` to level `to`; even ones rise to 1, odd ones fall to a trough.
    int trough = (k + 1) / 2;
    float troughLevel = 1.0f - std::pow(decay, static_cast<float>(trough));
    float from = (k % 2 == 0) ? (k == 0 ? 0.0f : troughLevel) : 1.0f;
    float to = (k % 2 == 0) ? 1.0f : troughLevel;
    return from + (to - from) * f;
}

float Curve(Ease ease, float t, float overshoot, float period) {
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::OutBack:
            return OutBack(t, overshoot);
        case Ease::OutCubic:
            return 1.0f - (1.0f - t) * (1.0f - t) * (1.0f - t);
        case Ease::Flash:
            return FlashWave(t, overshoot, period);
        case Ease::OutFlash:
            return FlashWave(1.0f - (1.0f - t) * (1.0f - t), overshoot, period);
        case Ease::InOutFlash:
            return FlashWave(InOutQuad(t), overshoot, period);
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1.0f - (1.0f - t) * (1.0f - t);
        case Ease::InOutQuad:
            return InOutQuad(t);
        case Ease::InCubic:
            return t * t * t;
        case Ease::InOutCubic:
            return InOutCubic(t);
        case Ease::InSine:
            return 1.0f - std::cos(t * kHalfPi);
        case Ease::OutSine:
            return std::sin(t * kHalfPi);
        case Ease::InOutSine:
            return -(std::cos(std::numbers::pi_v<float> * t) - 1.0f) * 0.5f;
    }
    return t;
}

}  // namespace

float Evaluate(Ease ease, float t, float overshoot, float period) {
    // The ends are fixed so that a tween lands exactly on its start and end values.
    if (!(t > 0.0f)) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    return Curve(ease, t, overshoot, period);
}

}  // namespace varnhold::platform
