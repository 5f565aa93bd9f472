#pragma once
// Drives a window run instead of the player: it sends input before each frame and names the frames to be
// saved as pictures. A scripted run steps exactly 1/60 s per frame and takes no real pointer or keys.
#include <string>

namespace varnhold {

namespace platform {
class Engine;
}

class WindowScript {
public:
    virtual ~WindowScript() = default;
    // Before the frame's step; false ends the run.
    virtual bool BeforeFrame(platform::Engine& engine) = 0;
    // After the frame was drawn: the PNG file to save it to, or empty for none.
    virtual std::string ScreenshotAfterFrame() = 0;
};

}  // namespace varnhold
