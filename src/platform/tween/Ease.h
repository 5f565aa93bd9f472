#pragma once
// Easing curves that shape a tween's progress; every curve maps 0 to 0 and 1 to 1 exactly.
#include <cstdint>

namespace varnhold::platform {

enum class Ease : uint8_t {
    Linear,
    OutBack,
    OutCubic,
    Flash,
    OutFlash,
    InOutFlash,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
};

inline constexpr Ease kDefaultEase = Ease::OutQuad;
// Overshoot of the back curve; the flash curves read its whole part as their number of flashes (at least 1).
inline constexpr float kDefaultOvershoot = 1.70158f;
// The flash curves read the period as how much each return swing decays: 0 swings back fully, 1 not at all.
inline constexpr float kDefaultPeriod = 0.0f;

// Eased progress for t in [0, 1]; t outside is clamped.
//
// Flash curves: n = max(1, floor(overshoot)) flashes split the time into 2n - 1 equal half-waves that
// alternate up (to 1) and down; the j-th trough (j = 1 .. n - 1) sits at 1 - d^j with d = 1 - clamp(period,
// 0, 1), and each half-wave is a straight line. Flash runs that wave on t, OutFlash on OutQuad(t) and
// InOutFlash on InOutQuad(t). With the default parameters (one flash) they equal Linear, OutQuad and
// InOutQuad.
float Evaluate(Ease ease, float t, float overshoot = kDefaultOvershoot, float period = kDefaultPeriod);

}  // namespace varnhold::platform
