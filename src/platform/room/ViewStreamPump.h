#pragma once
// Paces the serialized view stream: says when, at a fixed number of sends per second, the next send is due.
#include <cstdint>

namespace varnhold::platform {

class ViewStreamPump {
public:
    static constexpr int32_t kDefaultRate = 10;

    // False, keeping the old rate, for a rate of 0 or less.
    bool SetRate(int32_t sendsPerSecond);
    int32_t Rate() const { return rate; }

    // Adds a frame's time; true when a send is due. A long frame (a hitch) sends once, not a burst.
    bool Advance(float deltaSeconds);

private:
    int32_t rate = kDefaultRate;
    double elapsed = 0.0;  // double: sixty frames of 1/60 s must add up to whole sends
};

}  // namespace varnhold::platform
