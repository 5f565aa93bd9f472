/*
 * Opens the SDL window and runs the game loop in it. Each pass of Run takes in events, matches the
 * engine's screen size to the drawable, steps the engine, then draws and presents. Interactive
 * runs follow the wall clock and accept input; counted runs, with a frame limit or a script, use a
 * fixed time step and ignore keys, pointer and focus. DrawFrame builds the world and widgets into
 * one DrawList, which the painter turns into SDL calls. Screenshots are read between drawing and
 * presenting.
 */
#include "frontend/window/GameWindow.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <ostream>
#include <vector>

#include "frontend/Autoplayer.h"
#include "frontend/GameDevice.h"
#include "frontend/window/FontLocator.h"
#include "frontend/window/PngWriter.h"
#include "frontend/window/SdlKeyboard.h"
#include "frontend/window/SdlPainter.h"
#include "frontend/window/TextCache.h"
#include "frontend/window/WindowScript.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"

namespace varnhold {

namespace {

using Clock = std::chrono::steady_clock;

// Engine time given to a counted frame, however long it really took, so that results do not depend
// on the machine's speed.
constexpr double kCountedFrameSeconds = 1.0 / 60.0;
constexpr double kLongestStep = 0.1;  // a stall (dragging the window, a breakpoint) is not replayed at once
constexpr double kFrameBudget = 1.0 / 60.0;
constexpr SDL_Color kBackground{28, 38, 30, 255};

double Since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// Reads SDL's last error, so call it before any other SDL call can replace that message.
std::string NoWindow(const char* what) {
    return std::string("cannot open a window: ") + what + " (" + SDL_GetError() +
           "); run with --headless to play without one";
}

WindowSize FirstWindowSize() {
    SDL_Rect usable{};
    // When the display's bounds cannot be read, a zero size is passed on and ScreenScale picks the
    // size.
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return ScreenScale::InitialWindowSize({});
    return ScreenScale::InitialWindowSize({usable.w, usable.h});
}

// vsync says whether it was asked for, which Run uses to know if there is something to switch off.
// The software renderer is the fallback when no accelerated one can be made.
SDL_Renderer* MakeRenderer(SDL_Window* window, bool& vsync) {
    vsync = true;
    if (SDL_Renderer* accelerated =
            SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC))
        return accelerated;
    vsync = false;
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

}  // namespace

// Returns null with error set on failure. Each resource is recorded in made as soon as it exists,
// so an early return lets the destructor release just what was started. An asked size counts only
// if both sides are positive.
std::unique_ptr<GameWindow> GameWindow::Open(WindowSize asked, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = NoWindow("no display");
        return nullptr;
    }
    std::unique_ptr<GameWindow> made(new GameWindow());
    made->videoStarted = true;
    const WindowSize size = asked.width > 0 && asked.height > 0 ? asked : FirstWindowSize();
    made->window = SDL_CreateWindow("Varnhold", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width,
                                    size.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!made->window) {
        error = NoWindow("the window cannot be made");
        return nullptr;
    }
    made->renderer = MakeRenderer(made->window, made->vsync);
    if (!made->renderer) {
        error = NoWindow("no renderer");
        return nullptr;
    }
    SDL_SetRenderDrawBlendMode(made->renderer, SDL_BLENDMODE_BLEND);
    // A failed font library does not stop the window from opening; the flag keeps TTF_Quit matched
    // to a successful TTF_Init.
    made->fontLibraryStarted = TTF_Init() == 0;
    return made;
}

GameWindow::~GameWindow() {
    // Reverse order of creation: the painter holds a pointer to texts, and texts was made with the
    // renderer and uses the font library, so both go before those are shut down.
    painter.reset();
    texts.reset();
    if (fontLibraryStarted) TTF_Quit();
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    if (videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

std::string GameWindow::rendererName() const {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name) return "unknown";
    return info.name;
}

void GameWindow::FindFont(std::ostream& err) {
    // A second Run on the same window keeps the font, cache and painter made by the first.
    if (fontSearched) return;
    fontSearched = true;
    std::vector<std::filesystem::path> files;
    // The chosen file goes first because Find takes the first regular file in the list; a path
    // that does not exist falls through to the standard places.
    if (const char* chosen = std::getenv("VARNHOLD_FONT"); chosen && *chosen) files.emplace_back(chosen);
    for (auto& file : FontLocator::StandardFiles()) files.push_back(std::move(file));
    std::string problem;
    texts = std::make_unique<TextCache>(renderer, FontLocator::Find(files, FontLocator::StandardFolders()),
                                        problem);
    if (!texts->hasFont()) err << "varnhold: " << problem << "\n";
    painter = std::make_unique<SdlPainter>(renderer, texts.get());
}

// Returns 0 on quit, at the script's end or after the last counted frame, and 1 when a screenshot
// fails.
int GameWindow::Run(GameDevice& device, const WindowOptions& options, std::ostream& err) {
    FindFont(err);
    platform::Engine& engine = device.engine();
    WindowScript* script = options.script;
    const bool counted = options.frames > 0 || script != nullptr;
    // StepEngine divides time by a step count taken from speed, so zero, negative and non-finite
    // values become 1 here.
    const double speed = std::isfinite(options.speed) && options.speed > 0 ? options.speed : 1.0;
    std::optional<Autoplayer> autoplayer;
    if (options.autoplay) autoplayer.emplace(engine, options.autoplaySeed);
    if (counted && vsync) SDL_RenderSetVSync(renderer, 0);  // counted frames run as fast as they draw
    RunState state;
    state.engine = &engine;
    state.pointerInput = !counted && !options.autoplay;  // the autoplayer owns the pointer
    state.keyInput = !counted;
    state.focusInput = !counted;
    // Needed before the first PumpEvents, which converts pointer positions using the stored
    // drawable size.
    SyncScreenSize(engine);
    SDL_StopTextInput();  // SDL starts it with the video; it waits for a focused field instead
    Clock::time_point last = Clock::now();
    for (int frame = 0;; ++frame) {
        const Clock::time_point start = Clock::now();
        if (!PumpEvents(state) || engine.application().QuitRequested()) return 0;
        // Acts out leaving and returning to the game: leaveAt 100 with leaveFor 30 pauses before
        // frame 100 is stepped and resumes before frame 130. Real focus events are ignored in
        // counted runs, so they cannot disturb this.
        if (counted && options.leaveAt > 0 && frame == options.leaveAt) SetApplicationPaused(state, true);
        if (counted && options.leaveAt > 0 && frame == options.leaveAt + options.leaveFor)
            SetApplicationPaused(state, false);
        // Again after the events, as one of them may have resized the window.
        SyncScreenSize(engine);
        const double wall =
            std::clamp(std::chrono::duration<double>(start - last).count(), 0.0, kLongestStep);
        last = start;
        if (script && !script->BeforeFrame(engine)) return 0;
        WatchCamera(engine);
        StepEngine(engine, counted ? kCountedFrameSeconds : wall, speed, autoplayer ? &*autoplayer : nullptr);
        // Comes after the step, since the game may have moved the focus during it; the returned
        // state is kept for the next frame's comparison.
        state.textInput = SdlKeyboard::SyncTextInput(
            state.keyInput && engine.input().focusedField() != nullptr, state.textInput);
        // A script's frames are drawn only for its pictures: nobody watches the others.
        const std::string shot = script ? script->ScreenshotAfterFrame() : "";
        if (!script || !shot.empty()) DrawFrame(engine);
        // Must come before Present, because SDL does not keep the back buffer's contents once it
        // is presented.
        if (!shot.empty() && WriteScreenshot(shot, err) != 0) return 1;
        // frame counts from 0, so with frames set to 300 the run ends after frame 299. It returns
        // before Present so that the picture can still be read.
        if (options.frames > 0 && frame + 1 >= options.frames)
            return options.screenshotFile.empty() ? 0 : WriteScreenshot(options.screenshotFile, err);
        if (!script) Present();
        const double left = kFrameBudget - Since(start);
        // Also with vsync asked for: a virtual display may not wait for it.
        if (!counted && left > 0.001) SDL_Delay(static_cast<Uint32>(left * 1000.0));
    }
}

// A scene loaded during the last frame brings its own camera.
void GameWindow::WatchCamera(platform::Engine& engine) {
    if (platform::Camera* camera = platform::Camera::main(engine)) camera->watched = true;
}

// Faster than real time is several engine frames per drawn one, so each engine frame stays short.
void GameWindow::StepEngine(platform::Engine& engine, double realSeconds, double speed,
                            Autoplayer* autoplayer) {
    const Clock::time_point start = Clock::now();
    // Speed 2.5 gives 3 steps, each 2.5/3 of the frame's time; speed 0.5 gives one step of half
    // the time. The small subtraction stops a rounding error just above a whole number from adding
    // a step.
    const int steps = std::max(1, static_cast<int>(std::ceil(speed - 1e-9)));
    const double each = realSeconds * speed / steps;
    for (int i = 0; i < steps; ++i) {
        // Once per engine frame, not per drawn one, so the autoplayer acts as often in game time
        // at high speed.
        if (autoplayer) autoplayer->BeforeFrame();
        engine.Step(each);
    }
    frameStats.stepSeconds += Since(start);
}

void GameWindow::DrawFrame(platform::Engine& engine) {
    const Clock::time_point start = Clock::now();
    list.Clear();
    // The list keeps drawing order, so the widgets built second cover the world.
    world.Build(engine, list);
    widgets.Build(engine, list);
    const double built = Since(start);
    SDL_SetRenderDrawColor(renderer, kBackground.r, kBackground.g, kBackground.b, kBackground.a);
    SDL_RenderClear(renderer);
    painter->Paint(list);
    texts->EndFrame();
    const double total = Since(start);
    frameStats.buildSeconds += built;
    // Covers clearing, painting and the cache's end of frame; the first measurement, taken before
    // them, is subtracted.
    frameStats.paintSeconds += total - built;
    frameStats.worstDrawSeconds = std::max(frameStats.worstDrawSeconds, total);
    frameStats.triangles = list.triangleCount();
    frameStats.texts = list.textCount();
    frameStats.batches = static_cast<size_t>(std::ranges::count_if(
        list.commands(), [](const DrawCommand& c) { return c.kind == DrawCommand::Kind::Triangles; }));
    ++frameStats.frames;
}

void GameWindow::Present() {
    const Clock::time_point start = Clock::now();
    SDL_RenderPresent(renderer);
    frameStats.presentSeconds += Since(start);
}

void GameWindow::SyncScreenSize(platform::Engine& engine) {
    int w = 0, h = 0;
    // A failed query or an empty drawable keeps the last good size, so the engine never receives a
    // zero width or height from here.
    if (SDL_GetRendererOutputSize(renderer, &w, &h) != 0 || w <= 0 || h <= 0) return;
    drawable = {w, h};
    platform::Input& input = engine.input();
    if (input.screenWidth() != w || input.screenHeight() != h) input.SetScreenSize(w, h);
}

bool GameWindow::PumpEvents(RunState& state) {
    SDL_Event event;
    // Empties the whole queue each frame; a quit returns at once and leaves the rest unread. Quit
    // works in counted runs too, as it does not depend on the input flags.
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
            case SDL_QUIT:
                return false;
            case SDL_WINDOWEVENT:
                HandleWindowEvent(event, state);
                break;
            case SDL_KEYDOWN:
            case SDL_TEXTINPUT:
                if (state.keyInput) SdlKeyboard::Handle(event, state.engine->input());
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
            case SDL_MOUSEMOTION:
                if (state.pointerInput) HandlePointer(event, state);
                break;
            default:
                break;
        }
    }
    // Motion is sent once per frame, at its last position.
    if (state.moved) state.engine->input().PointerMove(state.lastPointer);
    state.moved = false;
    return true;
}

void GameWindow::HandleWindowEvent(const SDL_Event& event, RunState& state) {
    if (!state.focusInput) return;
    switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED:
            SetApplicationPaused(state, true);
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED:
            SetApplicationPaused(state, false);
            break;
        default:
            break;
    }
}

void GameWindow::SetApplicationPaused(RunState& state, bool paused) {
    // Minimizing can bring both a focus loss and a minimize event; the engine hears of the change
    // once.
    if (state.applicationPaused == paused) return;
    state.applicationPaused = paused;
    state.engine->SendApplicationPause(paused);
}

void GameWindow::HandlePointer(const SDL_Event& event, RunState& state) {
    platform::Input& input = state.engine->input();
    if (event.type == SDL_MOUSEMOTION) {
        state.lastPointer = ToScreen(event.motion.x, event.motion.y);
        state.moved = true;
        return;
    }
    if (event.button.button != SDL_BUTTON_LEFT) return;
    if (state.moved) input.PointerMove(state.lastPointer);  // keep the order of motion and presses
    // The waiting motion has just been sent, so PumpEvents must not send it again after the press.
    state.moved = false;
    state.lastPointer = ToScreen(event.button.x, event.button.y);
    if (event.type == SDL_MOUSEBUTTONDOWN) {
        input.PointerDown(state.lastPointer);
        state.pointerHeld = true;
    } else if (state.pointerHeld) {
        // A release counts only after a press seen here, so the engine gets no PointerUp without
        // its PointerDown.
        input.PointerUp(state.lastPointer);
        state.pointerHeld = false;
    }
}

// Mouse events come in window units, which on a high-DPI display are larger than drawable pixels,
// so both sizes are needed. The window's size is asked for each time because it can be resized.
platform::Vector2 GameWindow::ToScreen(int x, int y) const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    return ScreenScale::WindowToScreen({static_cast<float>(x), static_cast<float>(y)}, {w, h}, drawable);
}

// Reads the renderer's current target, so DrawFrame must have run and Present must not have. Rows
// are packed at three bytes per pixel: 800 by 600 takes 1,440,000 bytes. Problems go to err and
// the result is an exit code that Run passes on.
int GameWindow::WriteScreenshot(const std::string& file, std::ostream& err) {
    const int w = drawable.width;
    const int h = drawable.height;
    std::vector<uint8_t> pixels(static_cast<size_t>(w) * static_cast<size_t>(h) * 3);
    if (w <= 0 || h <= 0 ||
        SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGB24, pixels.data(), w * 3) != 0) {
        err << "varnhold: cannot read the window's pixels for " << file << " (" << SDL_GetError() << ")\n";
        return 1;
    }
    std::string error;
    if (!PngWriter::WriteRgb(file, w, h, pixels.data(), w * 3, error)) {
        err << "varnhold: " << error << "\n";
        return 1;
    }
    return 0;
}

}  // namespace varnhold
