// The engine's seedable gameplay random source; identical sequences on every machine and standard library.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

namespace varnhold::platform {

class Random {
public:
    explicit Random(uint64_t seed = 0);

    // Restarts the sequence; queued scripted values and the draw count are kept.
    void Seed(uint64_t seed);

    // Uniform in [a, b). An empty range (b <= a) returns a without drawing.
    int32_t Range(int32_t a, int32_t b);
    // Uniform in the closed range between a and b; both ends can come up.
    float Range(float a, float b);
    // Uniform in [0, 1].
    float Value();

    // Queues values that the next Range(int) calls return as they are, with no range check,
    // ahead of the empty-range rule; drawing resumes once the queue is empty.
    void Script(std::vector<int32_t> ints);
    // The same for Range(float) and Value().
    void ScriptFloats(std::vector<float> floats);

    // Calls that consumed randomness or a scripted value.
    int64_t Draws() const { return draws_; }

private:
    uint32_t NextUInt();
    float NextUnit();
    std::optional<float> TakeScriptedFloat();

    uint32_t state_[4] = {};
    std::deque<int32_t> scriptedInts_;
    std::deque<float> scriptedFloats_;
    int64_t draws_ = 0;
};

}  // namespace varnhold::platform
