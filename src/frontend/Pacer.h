#pragma once
// Holds a run of frames to a number of times real time, or lets it run as fast as the machine allows.
#include <chrono>

namespace varnhold {

class Pacer {
public:
    // `speed` times real time; 0 or less does not pace.
    explicit Pacer(double speed);

    // Sleeps until `virtualSeconds` of the run are due on the wall clock; behind, it returns at once, so a
    // run that fell behind catches up.
    void AfterFrame(double virtualSeconds) const;
    double speed() const { return timesRealTime; }

private:
    using Clock = std::chrono::steady_clock;
    double timesRealTime;
    Clock::time_point start;
};

}  // namespace varnhold
