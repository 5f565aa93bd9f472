#pragma once
// The faults one loopback link injects: delay on the receiver's clock or in its ticks, and lost messages.
#include <cstdint>

namespace varnhold::platform {

// Loss only touches what a real service could lose without noticing: remote calls and view streams.
// Room events, instantiations and destructions are reliable and only wait. With a resend time, a lost
// remote call is sent again that much later instead, and the messages behind it wait for it, as on a
// reliable channel; view streams are lost all the same.
struct LinkFaults {
    double delaySeconds = 0.0;  // of the receiving client's clock
    int32_t delayTicks = 0;     // extra ticks of the receiving client before delivery
    int32_t dropEveryNth = 0;   // 0: none; else the n-th, 2n-th, ... lossy message is lost
    float dropChance = 0.0f;    // each lossy message, drawn from a source seeded with dropSeed
    uint64_t dropSeed = 0;
    double resendSeconds = 0.0;  // 0: lost remote calls stay lost
};

}  // namespace varnhold::platform
