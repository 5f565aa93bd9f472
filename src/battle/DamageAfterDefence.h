#pragma once
// The one rule for damage through defence, shared by castles, units and unit mirrors.
#include <cmath>
#include <cstdint>

namespace varnhold {

// Defence is a percentage; the product is formed in single precision, then floored. It has no bound:
// 100 makes a hit harmless and more turns it into healing.
inline int32_t DamageAfterDefence(int32_t dmg, int32_t defence) {
    const float hit = static_cast<float>(dmg);
    const float taken = hit + (static_cast<float>(defence) * -0.01f) * hit;
    return static_cast<int32_t>(std::floor(taken));
}

}  // namespace varnhold
