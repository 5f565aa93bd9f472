#pragma once
// The game in a desktop window: runs a game device frame by frame, draws the field and the widgets,
// feeds the mouse, the keys and typed text to the engine and can stop after a number of frames with a
// screenshot.
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>

#include "frontend/window/DrawList.h"
#include "frontend/window/ScreenScale.h"
#include "frontend/window/WidgetDrawListBuilder.h"
#include "frontend/window/WorldDrawListBuilder.h"

struct SDL_Window;
struct SDL_Renderer;
union SDL_Event;

namespace varnhold {

namespace platform {
class Engine;
}
class GameDevice;
class TextCache;
class SdlPainter;
class Autoplayer;
class WindowScript;

struct WindowOptions {
    std::string screenshotFile;
    int frames = 0;
    WindowScript* script = nullptr;  // drives the run in counted frames until it ends
    // With counted frames: the window is left at frame `leaveAt` (0: never) and come back to `leaveFor`
    // frames later, as losing and regaining focus would.
    int leaveAt = 0;
    int leaveFor = 0;
    double speed = 1.0;
    bool autoplay = false;
    uint64_t autoplaySeed = 0;
};

// Seconds spent per part of the frames run so far.
struct WindowFrameStats {
    int frames = 0;
    double stepSeconds = 0;
    double buildSeconds = 0;  // the draw lists
    double paintSeconds = 0;  // handing them to the renderer
    double presentSeconds = 0;
    double worstDrawSeconds = 0;  // build and paint of the slowest frame
    size_t triangles = 0;         // of the last frame
    size_t texts = 0;
    size_t batches = 0;  // renderer calls for shapes
};

class GameWindow {
public:
    // Null with `error` set when there is no display or SDL cannot start; the message names `--headless`.
    // A size of 0 fits the reference canvas to the display.
    static std::unique_ptr<GameWindow> Open(WindowSize size, std::string& error);
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    // Runs the device frame by frame until the window is closed or the game asks to quit, until `frames`
    // frames and then writes the PNG `screenshotFile`, or until the script ends (saving the frames it
    // names). Returns the exit code (0; 1 when a screenshot could not be written). Counted and scripted
    // frames step exactly 1/60 s each and take no pointer, key or focus input, so that a screenshot is the
    // same every run; a script's frames are drawn only for its pictures.
    int Run(GameDevice& device, const WindowOptions& options, std::ostream& err);

    const WindowFrameStats& stats() const { return frameStats; }
    // The SDL renderer in use (an accelerated one, else \"software\").
    std::string rendererName() const;

private:
    GameWindow() = default;

    struct RunState {
        platform::Engine* engine = nullptr;
        bool pointerInput = true;
        bool keyInput = true;
        bool focusInput = true;
        bool applicationPaused = false;
        bool pointerHeld = false;
        bool moved = false;
        bool textInput = false;
        platform::Vector2 lastPointer;
    };

    void FindFont(std::ostream& err);
    // False once the window is closed.
    bool PumpEvents(RunState& state);
    void HandleWindowEvent(const SDL_Event& event, RunState& state);
    void HandlePointer(const SDL_Event& event, RunState& state);
    void SetApplicationPaused(RunState& state, bool paused);
    platform::Vector2 ToScreen(int x, int y) const;
    void SyncScreenSize(platform::Engine& engine);
    static void WatchCamera(platform::Engine& engine);
    void StepEngine(platform::Engine& engine, double gameSeconds, double speed, Autoplayer* autoplayer);
    void DrawFrame(platform::Engine& engine);
    void Present();
    int WriteScreenshot(const std::string& file, std::ostream& err);

    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    bool videoStarted = false;
    bool fontLibraryStarted = false;
    bool vsync = false;
    bool fontSearched = false;
    std::unique_ptr<TextCache> texts;
    std::unique_ptr<SdlPainter> painter;
    WindowSize drawable;
    WorldDrawListBuilder world;
    WidgetDrawListBuilder widgets;
    DrawList list;
    WindowFrameStats frameStats;
};

}  // namespace varnhold
