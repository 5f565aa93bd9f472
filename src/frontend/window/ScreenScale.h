#pragma once
// The window's sizes against the 1080x1920 reference canvas: the first window size, the scale that
// overlays share with the canvases, and window points to the engine's screen pixels.
#include "platform/math/Vector2.h"

namespace varnhold {

struct WindowSize {
    int width = 0;
    int height = 0;
    bool operator==(const WindowSize&) const = default;
};

class ScreenScale {
public:
    static constexpr int kReferenceWidth = 1080;
    static constexpr int kReferenceHeight = 1920;

    // The reference canvas, shrunk by one factor until it fits the display's usable area (never grown);
    // the reference size itself when the display's size is unknown (0 or less).
    static WindowSize InitialWindowSize(WindowSize usable);
    // As root canvases scale their layout: the width and height ratios blended half and half in log space.
    static float ReferenceScale(WindowSize screen);
    // A pointer position in window points (origin top-left, y down) in screen pixels (origin bottom-left,
    // y up); the drawable may have more pixels than the window has points (high-density displays).
    static platform::Vector2 WindowToScreen(platform::Vector2 point, WindowSize window, WindowSize drawable);
    // A screen pixel position (y up) where the painter draws it (y down).
    static platform::Vector2 ScreenToDrawable(platform::Vector2 screen, int drawableHeight) {
        return {screen.x, static_cast<float>(drawableHeight) - screen.y};
    }
};

}  // namespace varnhold
