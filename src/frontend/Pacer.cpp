/*
 * Turns virtual time into wall-clock deadlines counted from the pacer's construction, so the
 * lateness of single frames does not add up.
 */
#include "frontend/Pacer.h"

#include <thread>

namespace varnhold {

Pacer::Pacer(double speed) : timesRealTime(speed), start(Clock::now()) {}

void Pacer::AfterFrame(double virtualSeconds) const {
    if (timesRealTime <= 0) return;
    // At speed 2, 10 virtual seconds are due 5 s after the start.
    std::this_thread::sleep_until(start + std::chrono::duration_cast<Clock::duration>(
                                              std::chrono::duration<double>(virtualSeconds / timesRealTime)));
}

}  // namespace varnhold
