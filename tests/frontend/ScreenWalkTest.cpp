/*
 * Runs ScreenWalk scripts against a small two-window scene and checks the frames they take, the
 * pictures they name and the errors that stop them. WalkScene builds the widgets from JSON text
 * and records button clicks. Its Run loop lets the walk act, steps the engine once, then asks for
 * a picture, and repeats until the walk has nothing left or has failed. The tests then read the
 * walk's error and the scene's widgets.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/ScreenWalk.h"
#include "platform/input/EngineWithInput.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "scenes/MenuSceneLoader.h"
#include "scenes/MenuSceneText.h"
#include "scenes/WidgetLookup.h"
#include "scenes/WidgetTreeBuilder.h"

namespace varnhold::testing {
namespace {

using platform::GameObject;

// Two windows: a dialog with a name field, an OK button and a button hidden under a cover, and a second
// window that starts hidden.
const std::string kScene = MenuSceneText(R"(
    {"name": "Dialog", "rect": {"fill": true}, "canvas": {}, "children": [
      {"name": "field", "rect": {"position": [0, 300], "size": [600, 100]}, "image": {},
       "inputField": {"textComponent": "Text"},
       "children": [{"name": "Text", "rect": {"fill": true}, "text": {"text": "", "fontSize": 40}}]},
      {"name": "ok", "rect": {"position": [0, 0], "size": [300, 100]}, "image": {}, "button": {}},
      {"name": "covered", "rect": {"position": [0, -300], "size": [300, 100]}, "image": {}, "button": {}},
      {"name": "cover", "rect": {"position": [0, -300], "size": [400, 200]}, "image": {}}
    ]},
    {"name": "Second", "rect": {"fill": true}, "canvas": {"sortingOrder": 1}, "active": false}
)");

struct WalkScene : platform::testing::EngineWithInput {
    GameObject& root = engine.CreateGameObject("Menu");
    GameObject* dialog = nullptr;
    GameObject* second = nullptr;
    std::vector<std::string> clicks;

    // The windows are built by index, so 0 and 1 follow their order in kScene. The covered button
    // has a listener too, which lets a test prove that a refused press never reaches it.
    WalkScene() {
        auto loaded = MenuSceneLoader::LoadText(kScene, "walk.json");
        EXPECT_TRUE(loaded) << loaded.error;
        dialog = &WidgetTreeBuilder::Build(engine, loaded.layout->windows[0], root.transform());
        second = &WidgetTreeBuilder::Build(engine, loaded.layout->windows[1], root.transform());
        WidgetLookup::Get<platform::Button>(*dialog, "ok")->onClick.AddListener([this] {
            clicks.push_back("ok");
            second->SetActive(true);
        });
        WidgetLookup::Get<platform::Button>(*dialog, "covered")->onClick.AddListener([this] {
            clicks.push_back("covered");
        });
    }

    // What the window does with a script: its frames, and the pictures it saves (here only named).
    std::vector<std::string> Run(ScreenWalk& walk, int& frames) {
        std::vector<std::string> pictures;
        frames = 0;
        while (walk.BeforeFrame(engine)) {
            engine.Step(ScreenWalk::kFrameSeconds);
            ++frames;
            // An empty path means no picture is due after this frame. Others are kept as file name
            // and frame count, such as first.png@1.
            if (std::string shot = walk.ScreenshotAfterFrame(); !shot.empty())
                pictures.push_back(std::filesystem::path(shot).filename().string() + "@" +
                                   std::to_string(frames));
        }
        return pictures;
    }
};

TEST(ScreenWalk, PressesTypesWaitsAndNamesThePicturesInOrder) {
    WalkScene scene;
    ScreenWalk walk({WalkStep::Snapshot("first"), WalkStep::Press("Dialog/field"), WalkStep::Type("Zoë"),
                     WalkStep::Type("x"), WalkStep::Backspace(), WalkStep::Submit(), WalkStep::Wait(0.5),
                     WalkStep::Press("Dialog/ok"), WalkStep::Snapshot("after ok"), WalkStep::Wait(1.0),
                     WalkStep::Snapshot("later")},
                    "/tmp/pictures");
    int frames = 0;
    const auto pictures = scene.Run(walk, frames);
    EXPECT_FALSE(walk.failed()) << walk.error();
    // A wait's frames start with the frame it is reached in; the step after it runs in the next one.
    EXPECT_EQ(pictures, (std::vector<std::string>{"first.png@1", "after ok.png@32", "later.png@93"}));
    EXPECT_EQ(frames, 93);
    // Backspace took away the x typed after the name.
    EXPECT_EQ(WidgetLookup::Get<platform::InputField>(*scene.dialog, "field")->text(), "Zoë");
    EXPECT_EQ(scene.clicks, std::vector<std::string>{"ok"});
    EXPECT_TRUE(scene.second->activeSelf());
    EXPECT_EQ(walk.pictures().front(), std::filesystem::path("/tmp/pictures/first.png"));
}

TEST(ScreenWalk, StopsAtAPressThePlayerCouldNotMake) {
    struct Case {
        const char* path;
        std::string error;
    };
    // Steps count from 1 and the wait is the first, so each failing press is step 2. The cover
    // comes after the button among the children, and its 400 by 200 box encloses the 300 by 100
    // button. For the hidden window the error names the window itself, although it has no child
    // called anything either.
    const Case cases[] = {
        {"Dialog/covered", "step 2: cannot press Dialog/covered: cover lies over it"},
        {"Second/anything", "step 2: cannot press Second/anything: Second is not shown"},
        {"Dialog/missing", "step 2: cannot press Dialog/missing: Dialog has no single node missing"},
    };
    for (const Case& c : cases) {
        // A fresh scene for each case keeps clicks from carrying over.
        WalkScene scene;
        ScreenWalk walk({WalkStep::Wait(0.1), WalkStep::Press(c.path), WalkStep::Snapshot("never")}, "/tmp");
        int frames = 0;
        EXPECT_TRUE(scene.Run(walk, frames).empty()) << c.path;
        EXPECT_TRUE(walk.failed()) << c.path;
        EXPECT_EQ(walk.error(), c.error);
        EXPECT_TRUE(scene.clicks.empty()) << c.path;
    }
}

TEST(ScreenWalk, ALevelUpWithoutABattleStopsTheWalk) {
    WalkScene scene;
    // This scene has no BattleController, so the level step has nothing to act on and the snapshot
    // after it must not run.
    ScreenWalk walk({WalkStep::LevelUp(), WalkStep::Snapshot("never")}, "/tmp");
    int frames = 0;
    EXPECT_TRUE(scene.Run(walk, frames).empty());
    EXPECT_EQ(walk.error(), "step 1: cannot raise the level: no battle is running");
}

}  // namespace
}  // namespace varnhold::testing
