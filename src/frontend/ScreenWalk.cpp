/*
 * Feeds a list of steps into the engine's input, a frame's share at a time. BeforeFrame takes
 * steps from the list and hands them to Run until a wait or a picture ends the share;
 * ScreenshotAfterFrame then gives the path for a picture that was asked for before that frame. The
 * first failing step stores its message through Fail, and from then on BeforeFrame does nothing
 * but return false.
 */
#include "frontend/ScreenWalk.h"

#include <fmt/format.h>

#include <cmath>

#include "frontend/BattleLevelUp.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/input/WidgetRaycaster.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "scenes/WidgetLookup.h"

namespace varnhold {

using platform::GameObject;

ScreenWalk::ScreenWalk(std::vector<WalkStep> steps, std::filesystem::path folder)
    : steps(std::move(steps)), folder(std::move(folder)) {}

bool ScreenWalk::BeforeFrame(platform::Engine& engine) {
    if (failed()) return false;
    if (framesToWait > 0) {
        --framesToWait;
        return true;
    }
    // Input steps go out together; a wait or a picture ends this frame's share.
    while (next < steps.size()) {
        // `next` moves on before the step runs, so during the step it equals the step's number
        // counted from 1, which Fail prints.
        const WalkStep& step = steps[next++];
        if (!Run(engine, step)) return false;
        // Returning here gives every picture a frame of its own; a second snapshot in the same
        // share would overwrite `pending`.
        if (step.kind == WalkStep::Kind::Snapshot) return true;
        if (step.kind == WalkStep::Kind::Wait && framesToWait > 0) {
            --framesToWait;  // this frame is the first one waited
            return true;
        }
    }
    // Also reached right after the last input steps went out, so false does not mean that nothing
    // was sent for this frame.
    return false;
}

bool ScreenWalk::Run(platform::Engine& engine, const WalkStep& step) {
    platform::Input& input = engine.input();
    switch (step.kind) {
        case WalkStep::Kind::Press:
            return Press(engine, step.text);
        case WalkStep::Kind::Type:
            input.TypeText(step.text);
            return true;
        case WalkStep::Kind::Back:
            input.BackKey();
            return true;
        case WalkStep::Kind::Backspace:
            input.Backspace();
            return true;
        case WalkStep::Kind::Submit:
            input.SubmitText();
            return true;
        case WalkStep::Kind::Wait:
            // Half a second gives 30 frames: BeforeFrame uses one at once and 29 remain. A wait
            // under half a frame rounds to 0, and the walk goes straight on to the next step.
            framesToWait = std::lround(step.seconds / kFrameSeconds);
            return true;
        case WalkStep::Kind::Snapshot:
            pending = step.text;
            return true;
        case WalkStep::Kind::Leave:
        case WalkStep::Kind::Return:
            engine.SendApplicationPause(step.kind == WalkStep::Kind::Leave);
            return true;
        case WalkStep::Kind::LevelUp:
            return LevelUp(engine);
    }
    return true;
}

// A press the player could make: the widget is shown and nothing else lies over its centre.
bool ScreenWalk::Press(platform::Engine& engine, const std::string& path) {
    std::string why;
    GameObject* target = Resolve(engine, path, why);
    if (target == nullptr) return Fail(fmt::format("cannot press {}: {}", path, why));
    const platform::Vector2 at = CentreOf(*target);
    platform::Graphic* hit = platform::WidgetRaycaster::Raycast(engine.input().Canvases(), at);
    // The hit may be a part of the target, such as a label on a button, so it is compared by
    // descent and not by identity.
    if (hit == nullptr || !hit->transform().IsChildOf(target->transform()))
        return Fail(
            fmt::format("cannot press {}: {} lies over it", path, hit ? hit->gameObject().name : "nothing"));
    engine.input().PointerDown(at);
    engine.input().PointerUp(at);
    return true;
}

bool ScreenWalk::LevelUp(platform::Engine& engine) {
    std::string why;
    return BattleLevelUp::Grant(engine, why) || Fail(fmt::format("cannot raise the level: {}", why));
}

GameObject* ScreenWalk::Resolve(platform::Engine& engine, const std::string& path, std::string& why) {
    // Only the first slash splits: "WarWindow/playButton" gives the window and the node, and later
    // slashes stay in the node's name. Without a slash the window itself is the target.
    const size_t slash = path.find('/');
    const std::string windowName = path.substr(0, slash);
    GameObject* window = engine.Find(windowName);
    if (window == nullptr) {
        why = fmt::format("{} is not shown", windowName);
        return nullptr;
    }
    if (slash == std::string::npos) return window;
    const std::string nodeName = path.substr(slash + 1);
    GameObject* node = WidgetLookup::Find(*window, nodeName);
    if (node == nullptr) {
        why = fmt::format("{} has no single node {}", windowName, nodeName);
        return nullptr;
    }
    // CentreOf reads the RectTransform without a test, so a node lacking one is refused here.
    if (!node->activeInHierarchy() || node->GetComponent<platform::RectTransform>() == nullptr) {
        why = fmt::format("{} is not shown", nodeName);
        return nullptr;
    }
    return node;
}

platform::Vector2 ScreenWalk::CentreOf(const GameObject& object) {
    // Corners 0 and 2 lie diagonally opposite, so their mean is the centre: (100, 50) and (300,
    // 90) give (200, 70).
    const auto corners = object.GetComponent<platform::RectTransform>()->GetWorldCorners();
    return {(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
}

// Clearing `pending` makes each request yield one picture; in other frames the result is empty.
std::string ScreenWalk::ScreenshotAfterFrame() {
    if (pending.empty()) return {};
    saved.push_back(folder / (pending + ".png"));
    pending.clear();
    return saved.back().string();
}

// Always returns false, so that a step can report and fail in one return statement.
bool ScreenWalk::Fail(const std::string& why) {
    problem = fmt::format("step {}: {}", next, why);
    return false;
}

}  // namespace varnhold
