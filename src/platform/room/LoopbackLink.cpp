#include "platform/room/LoopbackLink.h"

namespace varnhold::platform {

namespace {
// Clocks add up float frame times; a due time met within this is met.
constexpr double kClockSlack = 1e-6;
}  // namespace

void LoopbackLink::SetFaults(const LinkFaults& value) {
    faults = value;
    lossSource.Seed(value.dropSeed);
    lossyCount = 0;
}

bool LoopbackLink::Loses() {
    ++lossyCount;
    if (faults.dropEveryNth > 0 && lossyCount % static_cast<uint64_t>(faults.dropEveryNth) == 0) return true;
    if (faults.dropChance <= 0.0f) return false;
    if (faults.dropChance >= 1.0f) return true;
    return lossSource.Value() < faults.dropChance;
}

bool LoopbackLink::Push(uint64_t sequence, std::vector<uint8_t> bytes, bool lossy, bool resendable,
                        double receiverClock, uint64_t receiverTicks) {
    double delay = faults.delaySeconds > 0.0 ? faults.delaySeconds : 0.0;
    if (lossy && Loses()) {
        if (!resendable || faults.resendSeconds <= 0.0) {
            ++lost;
            return false;
        }
        ++resent;
        delay += faults.resendSeconds;
    }
    const uint64_t ticks = faults.delayTicks > 0 ? static_cast<uint64_t>(faults.delayTicks) : 0;
    // Never within the tick that is running: the receiver sees it at its next tick at the earliest.
    queue.push_back({sequence, std::move(bytes), receiverClock + delay, receiverTicks + 1 + ticks});
    return true;
}

void LoopbackLink::PopDue(double clock, uint64_t ticks, std::vector<Frame>& out) {
    while (!queue.empty()) {
        const Frame& front = queue.front();
        if (front.dueTick > ticks || front.dueAt > clock + kClockSlack) return;
        out.push_back(std::move(queue.front()));
        queue.pop_front();
        ++delivered;
    }
}

}  // namespace varnhold::platform
