#pragma once
// One engine's clocks: frame and fixed-step durations, game time (scaled) and real time.
#include <cstdint>

namespace varnhold::platform {

class Time {
public:
    // Inside a fixed step the frame duration reads as the fixed step, as game code expects.
    float deltaTime() const { return static_cast<float>(inFixedStep ? fixedDelta : delta); }
    float unscaledDeltaTime() const { return static_cast<float>(unscaledDelta); }
    float fixedDeltaTime() const { return static_cast<float>(fixedDelta); }
    float time() const { return static_cast<float>(inFixedStep ? fixedTimeNow : gameTime); }
    float fixedTime() const { return static_cast<float>(fixedTimeNow); }
    float unscaledTime() const { return static_cast<float>(realTime); }
    float realtimeSinceStartup() const { return static_cast<float>(realTime); }
    float timeScale() const { return scale; }
    int64_t frameCount() const { return frames; }
    int64_t fixedStepCount() const { return fixedSteps; }

    void SetTimeScale(float value) { scale = value < 0 ? 0 : value; }
    void SetFixedDeltaTime(double value) { fixedDelta = value > 0 ? value : fixedDelta; }

    // Exact clocks for the scheduler (no float rounding of long runs).
    double GameSeconds() const { return inFixedStep ? fixedTimeNow : gameTime; }
    double RealSeconds() const { return realTime; }

private:
    friend class Engine;
    double delta = 0;
    double unscaledDelta = 0;
    double fixedDelta = 0.02;
    double gameTime = 0;
    double fixedTimeNow = 0;
    double realTime = 0;
    float scale = 1;
    int64_t frames = 0;
    int64_t fixedSteps = 0;
    bool inFixedStep = false;
};

}  // namespace varnhold::platform
