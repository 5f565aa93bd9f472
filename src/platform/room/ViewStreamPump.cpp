#include "platform/room/ViewStreamPump.h"

#include <cmath>

namespace varnhold::platform {

bool ViewStreamPump::SetRate(int32_t sendsPerSecond) {
    if (sendsPerSecond <= 0) return false;
    rate = sendsPerSecond;
    return true;
}

bool ViewStreamPump::Advance(float deltaSeconds) {
    if (!std::isfinite(deltaSeconds) || deltaSeconds <= 0.0f) return false;
    elapsed += deltaSeconds;
    const double interval = 1.0 / rate;
    // The slack absorbs rounding, so 6 frames of 1/60 s make one send at 10 per second.
    if (elapsed + 1e-9 < interval) return false;
    elapsed -= interval;
    if (elapsed >= interval) elapsed = 0.0;  // after a hitch, start the beat afresh
    return true;
}

}  // namespace varnhold::platform
