#pragma once
// One direction between two loopback endpoints: an ordered queue of encoded messages with injected faults.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

#include "platform/random/Random.h"
#include "platform/room/LinkFaults.h"

namespace varnhold::platform {

class LoopbackLink {
public:
    struct Frame {
        uint64_t sequence = 0;  // server-wide, so frames of several links merge in sending order
        std::vector<uint8_t> bytes;
        double dueAt = 0.0;  // receiver's clock
        uint64_t dueTick = 0;
    };

    // Restarts the loss count and reseeds the loss source, so a test replays exactly.
    void SetFaults(const LinkFaults& value);
    const LinkFaults& Faults() const { return faults; }

    // Decides loss, then queues; a lost message that may be resent is queued for the resend. False when
    // the message was lost.
    bool Push(uint64_t sequence, std::vector<uint8_t> bytes, bool lossy, bool resendable,
              double receiverClock, uint64_t receiverTicks);
    // Moves the frames due by now to `out`, oldest first; stops at the first that is not due, so a
    // shortened delay never lets a later message overtake an earlier one.
    void PopDue(double clock, uint64_t ticks, std::vector<Frame>& out);
    void Clear() { queue.clear(); }

    size_t Pending() const { return queue.size(); }
    uint64_t Lost() const { return lost; }
    uint64_t Resent() const { return resent; }
    uint64_t Delivered() const { return delivered; }

private:
    bool Loses();

    LinkFaults faults;
    Random lossSource{0};
    std::deque<Frame> queue;
    uint64_t lossyCount = 0;
    uint64_t lost = 0;
    uint64_t resent = 0;
    uint64_t delivered = 0;
};

}  // namespace varnhold::platform
