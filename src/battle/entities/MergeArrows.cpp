/*
 * Fades a row of arrows in and out as a wave, giving each one the same brightness curve shifted by
 * its index.
 */
#include "battle/entities/MergeArrows.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/ui/Image.h"

namespace varnhold {

float MergeArrows::Alpha(float time, int i, int n) {
    const float s = time + static_cast<float>(n - i) * kArrowLag;
    // Wraps the time into a two-second cycle: 0.5 gives alpha 0.5, 1 gives 1, and 3.25 wraps to
    // 1.25 and gives 0.75.
    const float r = s - 2.0f * std::floor(s / 2.0f);
    return 1.0f - std::fabs(r - 1.0f);
}

void MergeArrows::Update() {
    const int n = static_cast<int>(arrows.size());
    const float now = GetEngine().time().time();
    for (int i = 0; i < n; ++i)
        if (platform::Image* arrow = arrows[static_cast<size_t>(i)].Get())
            arrow->color = platform::Color(1.0f, 1.0f, 1.0f, Alpha(now, i, n));
}

}  // namespace varnhold
