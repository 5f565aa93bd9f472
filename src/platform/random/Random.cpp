#include "platform/random/Random.h"

namespace varnhold::platform {

namespace {

uint64_t SplitMix64(uint64_t& state) {
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

constexpr uint32_t Rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

}  // namespace

Random::Random(uint64_t seed) { Seed(seed); }

void Random::Seed(uint64_t seed) {
    uint64_t sm = seed;
    const uint64_t first = SplitMix64(sm);
    const uint64_t second = SplitMix64(sm);
    state_[0] = static_cast<uint32_t>(first);
    state_[1] = static_cast<uint32_t>(first >> 32);
    state_[2] = static_cast<uint32_t>(second);
    state_[3] = static_cast<uint32_t>(second >> 32);
    // xoshiro must never run from the all-zero state.
    if ((state_[0] | state_[1] | state_[2] | state_[3]) == 0) state_[0] = 1;
}

// xoshiro128**
uint32_t Random::NextUInt() {
    const uint32_t result = Rotl(state_[1] * 5, 7) * 9;
    const uint32_t t = state_[1] << 9;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = Rotl(state_[3], 11);
    return result;
}

// 24 bits fit a float exactly; dividing by 2^24 - 1 puts both 0 and 1 in reach.
float Random::NextUnit() { return static_cast<float>(NextUInt() >> 8) / 16777215.0f; }

int32_t Random::Range(int32_t a, int32_t b) {
    if (!scriptedInts_.empty()) {
        const int32_t value = scriptedInts_.front();
        scriptedInts_.pop_front();
        ++draws_;
        return value;
    }
    if (b <= a) return a;
    ++draws_;
    const uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(b) - a);
    // Values below 2^32 mod span would favour the low results, so they are drawn again.
    const uint32_t threshold = (0u - span) % span;
    uint32_t r = NextUInt();
    while (r < threshold) r = NextUInt();
    return static_cast<int32_t>(static_cast<int64_t>(a) + r % span);
}

float Random::Range(float a, float b) {
    if (auto scripted = TakeScriptedFloat()) return *scripted;
    ++draws_;
    const float t = NextUnit();
    // The two-sided form returns a at 0 and b at 1 exactly, which a + (b - a) * t does not.
    const float v = a * (1.0f - t) + b * t;
    const float lo = a < b ? a : b;
    const float hi = a < b ? b : a;
    if (v < lo) return lo;
    if (v > hi) return hi;
    return v;
}

float Random::Value() {
    if (auto scripted = TakeScriptedFloat()) return *scripted;
    ++draws_;
    return NextUnit();
}

std::optional<float> Random::TakeScriptedFloat() {
    if (scriptedFloats_.empty()) return std::nullopt;
    const float value = scriptedFloats_.front();
    scriptedFloats_.pop_front();
    ++draws_;
    return value;
}

void Random::Script(std::vector<int32_t> ints) {
    scriptedInts_.insert(scriptedInts_.end(), ints.begin(), ints.end());
}

void Random::ScriptFloats(std::vector<float> floats) {
    scriptedFloats_.insert(scriptedFloats_.end(), floats.begin(), floats.end());
}

}  // namespace varnhold::platform
