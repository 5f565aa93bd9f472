/*
 * Limits what an image's fill can become.
 */
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>

namespace varnhold::platform {

void Image::SetFillAmount(float value) {
    // NaN would pass through std::clamp, because its comparisons are all false.
    if (std::isnan(value)) return;
    fill = std::clamp(value, 0.0f, 1.0f);
}

}  // namespace varnhold::platform
