/*
 * Keeps the latest frame rates in a ring buffer and recomputes their whole-number mean on each
 * update.
 */
#include "util/FpsCounter.h"

#include <cstdint>
#include <limits>

#include "platform/core/Engine.h"

namespace varnhold {

void FpsCounter::EnsureBuffer() {
    if (frameRange <= 0) frameRange = 1;
    if (fpsBuffer.size() == static_cast<size_t>(frameRange)) return;
    // The zeros count in the mean until overwritten: with a range of 60 and a steady rate of 60,
    // the first mean is 1 and the sixtieth is 60.
    fpsBuffer.assign(static_cast<size_t>(frameRange), 0);
    fpsBufferIndex = 0;
}

// A frame of no measurable length counts as the highest rate rather than dividing by zero.
int FpsCounter::FrameRate() const {
    const double duration = GetEngine().time().unscaledDeltaTime();
    const double rate = duration > 0 ? 1.0 / duration : std::numeric_limits<double>::infinity();
    if (rate >= std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    return static_cast<int>(rate);
}

void FpsCounter::Update() {
    EnsureBuffer();
    fpsBuffer[static_cast<size_t>(fpsBufferIndex)] = FrameRate();
    if (++fpsBufferIndex >= frameRange) fpsBufferIndex = 0;
    // Single rates can reach the int maximum, so the sum needs 64 bits.
    int64_t sum = 0;
    for (int rate : fpsBuffer) sum += rate;
    averageFPS = static_cast<int>(sum / frameRange);
}

}  // namespace varnhold
