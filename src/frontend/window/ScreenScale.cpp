/*
 * Converts between window, screen and reference sizes with pure functions that keep no state.
 */
#include "frontend/window/ScreenScale.h"

#include <algorithm>
#include <cmath>

namespace varnhold {

WindowSize ScreenScale::InitialWindowSize(WindowSize usable) {
    if (usable.width <= 0 || usable.height <= 0) return {kReferenceWidth, kReferenceHeight};
    // The tightest ratio wins: a usable area of 1440 by 900 gives 900 / 1920 = 0.469 and a window
    // of 506 by 900.
    const double fit = std::min({1.0, static_cast<double>(usable.width) / kReferenceWidth,
                                 static_cast<double>(usable.height) / kReferenceHeight});
    const int width = std::max(1, static_cast<int>(std::floor(kReferenceWidth * fit)));
    const int height = std::max(1, static_cast<int>(std::floor(kReferenceHeight * fit)));
    return {width, height};
}

float ScreenScale::ReferenceScale(WindowSize screen) {
    const float w = static_cast<float>(std::max(1, screen.width)) / kReferenceWidth;
    const float h = static_cast<float>(std::max(1, screen.height)) / kReferenceHeight;
    // The mean of the logarithms is the geometric mean: ratios 2 and 1 give about 1.41, not 1.5.
    return std::exp2((std::log2(w) + std::log2(h)) * 0.5f);
}

platform::Vector2 ScreenScale::WindowToScreen(platform::Vector2 point, WindowSize window,
                                              WindowSize drawable) {
    const float sx = window.width > 0 ? static_cast<float>(drawable.width) / window.width : 1.0f;
    const float sy = window.height > 0 ? static_cast<float>(drawable.height) / window.height : 1.0f;
    // Scaling comes before the flip, because the height subtracted from is in drawable pixels.
    return {point.x * sx, static_cast<float>(drawable.height) - point.y * sy};
}

}  // namespace varnhold
