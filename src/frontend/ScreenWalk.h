#pragma once
// A walk through the windows by input: steps that press a widget by its path ("WarWindow/playButton"),
// type text, press a key, leave the game and come back, wait and save a picture, run one after another
// between the window's frames.
#include <filesystem>
#include <string>
#include <vector>

#include "frontend/window/WindowScript.h"
#include "platform/math/Vector2.h"

namespace varnhold {

namespace platform {
class GameObject;
}

struct WalkStep {
    enum class Kind { Press, Type, Back, Backspace, Submit, Wait, Snapshot, Leave, Return, LevelUp };
    Kind kind = Kind::Wait;
    std::string text;  // the path to press, the text to type or the picture's name
    double seconds = 0;

    static WalkStep Press(std::string path) { return {Kind::Press, std::move(path), 0}; }
    static WalkStep Type(std::string text) { return {Kind::Type, std::move(text), 0}; }
    static WalkStep Back() { return {Kind::Back, {}, 0}; }
    static WalkStep Backspace() { return {Kind::Backspace, {}, 0}; }
    static WalkStep Submit() { return {Kind::Submit, {}, 0}; }
    static WalkStep Wait(double seconds) { return {Kind::Wait, {}, seconds}; }
    static WalkStep Snapshot(std::string name) { return {Kind::Snapshot, std::move(name), 0}; }
    // The game loses and regains focus, as going to the background and back does.
    static WalkStep Leave() { return {Kind::Leave, {}, 0}; }
    static WalkStep Return() { return {Kind::Return, {}, 0}; }
    // The running battle raises the base a level (see BattleLevelUp): the way to the menu tutorial.
    static WalkStep LevelUp() { return {Kind::LevelUp, {}, 0}; }
};

class ScreenWalk : public WindowScript {
public:
    static constexpr double kFrameSeconds = 1.0 / 60.0;

    // Pictures go to `folder`/NAME.png.
    ScreenWalk(std::vector<WalkStep> steps, std::filesystem::path folder);

    // Sends the input of the steps due before this frame; false once every step ran or one failed.
    bool BeforeFrame(platform::Engine& engine) override;
    std::string ScreenshotAfterFrame() override;

    bool failed() const { return !problem.empty(); }
    // What stopped the walk: the step and why.
    const std::string& error() const { return problem; }
    // The pictures asked for so far, in order.
    const std::vector<std::filesystem::path>& pictures() const { return saved; }

    // The widget at `path` (a window's object, then the name of a node in it), shown on the screen; null
    // with `why` set otherwise.
    static platform::GameObject* Resolve(platform::Engine& engine, const std::string& path, std::string& why);
    // Where a press of `object` lands: the centre of its rectangle, in screen pixels.
    static platform::Vector2 CentreOf(const platform::GameObject& object);

private:
    // Runs one step; false when it failed.
    bool Run(platform::Engine& engine, const WalkStep& step);
    bool Press(platform::Engine& engine, const std::string& path);
    bool LevelUp(platform::Engine& engine);
    bool Fail(const std::string& why);

    std::vector<WalkStep> steps;
    std::filesystem::path folder;
    size_t next = 0;
    long framesToWait = 0;
    std::string pending;  // the picture this frame is to be saved as
    std::vector<std::filesystem::path> saved;
    std::string problem;
};

}  // namespace varnhold
