/*
 * Runs the real game in a GameWindow on SDL's dummy driver and checks exit codes, frame counts,
 * saved pictures and the state left in the engine. The fixture selects the driver and makes a
 * folder for pictures. Its tests start the menu, open the window and call Run, which drives the
 * game until the frame count, the script or a quit request ends it. Run blocks, so the checks read
 * the window's stats, the error stream and the scene afterwards. If no window opens, these tests
 * skip. The last test does without the fixture and names a driver that does not exist.
 */
#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "battle/BattleController.h"
#include "battle/BattleTimer.h"
#include "battle/WaitReconnectWindow.h"
#include "frontend/ScreenWalk.h"
#include "frontend/window/GameWindow.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "scenes/SceneDevice.h"

namespace varnhold::testing {
namespace {

namespace fs = std::filesystem;

// SDL's display-less video driver: a real window and software renderer without a screen.
class DummyVideo {
public:
    // A later setenv may invalidate the pointer getenv returned, so the old value is copied into a
    // string first.
    DummyVideo() {
        if (const char* was = std::getenv("SDL_VIDEODRIVER")) previous = was;
        setenv("SDL_VIDEODRIVER", "dummy", 1);
    }
    // A variable that was unset is removed again and not left as dummy, so later tests in the same
    // process see the environment as it was.
    ~DummyVideo() {
        if (previous)
            setenv("SDL_VIDEODRIVER", previous->c_str(), 1);
        else
            unsetenv("SDL_VIDEODRIVER");
    }

private:
    std::optional<std::string> previous;
};

class GameWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // One folder per test: ctest runs the tests of this file side by side in separate processes.
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        folder = fs::temp_directory_path() /
                 (std::string("varnhold_window_test_") + test->name() + "_" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    // As a fixture member this takes effect before the test body opens its window, and is undone
    // after the body's window is gone.
    DummyVideo video;
    fs::path folder;
};

TEST_F(GameWindowTest, CountedFramesOfAnAutoplayedBattleEndInAScreenshotOfTheWindow) {
    SceneDevice device;
    device.StartMenu();
    device.StartBattle(BattleType::PvE);
    std::string error;
    auto window = GameWindow::Open({}, error);
    if (!window) GTEST_SKIP() << "no dummy video driver in this SDL: " << error;
    WindowOptions options;
    options.frames = 3;
    options.autoplay = true;
    options.screenshotFile = (folder / "shot.png").string();
    std::ostringstream err;
    const double before = device.engine.time().GameSeconds();
    EXPECT_EQ(window->Run(device.game, options, err), 0) << err.str();
    EXPECT_EQ(window->stats().frames, 3);
    EXPECT_NEAR(device.engine.time().GameSeconds() - before, 3.0 / 60.0, 1e-6)
        << "each counted frame steps 1/60 s";
    EXPECT_GT(window->stats().triangles, 100u) << "the field and the widgets were drawn";
    // The dummy display is landscape: the portrait window fits its height, and the engine's screen follows.
    EXPECT_LT(device.engine.input().screenWidth(), ScreenScale::kReferenceWidth);
    EXPECT_LT(device.engine.input().screenWidth(), device.engine.input().screenHeight());

    png_image image;
    // libpng's simplified reader needs a zeroed struct with its version set before the first call.
    // Only the header is read here and the read is never finished, so png_image_free has to
    // release the reader's memory.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    ASSERT_NE(png_image_begin_read_from_file(&image, options.screenshotFile.c_str()), 0) << image.message;
    EXPECT_EQ(static_cast<int>(image.width), device.engine.input().screenWidth());
    EXPECT_EQ(static_cast<int>(image.height), device.engine.input().screenHeight());
    png_image_free(&image);
}

// The window's autoplayer follows the tutorial's steps as a player would, one log line each, to the battle's end.
TEST_F(GameWindowTest, TheAutoplayedTutorialBattleWalksEveryStepToItsEnd) {
    SceneDevice device;
    device.StartMenu();
    device.StartBattle(BattleType::Tutorial);
    std::string error;
    auto window = GameWindow::Open({}, error);
    if (!window) GTEST_SKIP() << "no dummy video driver in this SDL: " << error;
    WindowOptions options;
    options.frames = 900;  // at 8 battle frames a drawn one: two minutes of battle, far past its end
    options.speed = 8.0;
    options.autoplay = true;
    std::ostringstream err;
    EXPECT_EQ(window->Run(device.game, options, err), 0) << err.str();
    std::vector<std::string> steps;
    // Other log lines are filtered out; comparing the whole vector then checks the order, and that
    // no step is logged twice or left out.
    for (const platform::LogLine& line : device.engine.Log().Lines())
        if (line.text.starts_with("tutorial_battle_step")) steps.push_back(line.text);
    EXPECT_EQ(steps, (std::vector<std::string>{"tutorial_battle_step1", "tutorial_battle_step2",
                                               "tutorial_battle_step3", "tutorial_battle_step4",
                                               "tutorial_battle_step5", "tutorial_battle_step6"}));
    const auto* controller = device.engine.FindObjectOfType<BattleController>();
    ASSERT_NE(controller, nullptr);
    EXPECT_NE(controller->ending(), BattleEnding::None) << "the battle ended";
}

// Leaving the window is the application's pause: the battle stops, and the way back decides its fate.
TEST_F(GameWindowTest, LeavingTheWindowPausesTheBattleAndComingBackCountsDownOrLosesAfterTwentySeconds) {
    struct Case {
        int awayFrames;
        bool lost;
    };
    // At 60 frames a second, 600 frames away are 10 seconds and 1290 are 21.5, one on each side of
    // the twenty-second limit.
    for (const Case& away : {Case{600, false}, Case{1290, true}}) {
        SCOPED_TRACE(away.awayFrames);
        SceneDevice device;
        device.StartMenu();
        device.StartBattle(BattleType::PvE);
        std::string error;
        auto window = GameWindow::Open({}, error);
        if (!window) GTEST_SKIP() << "no dummy video driver in this SDL: " << error;
        BattleController& battle = *device.bootstrap()->battleController;
        WindowOptions options;
        options.autoplay = true;
        options.leaveAt = 400;
        options.leaveFor = away.awayFrames;
        // The frames spent away count towards the total, and 60 more, one second, follow the
        // return: 400 + 600 + 60 = 1060 in the first case.
        options.frames = options.leaveAt + away.awayFrames + 60;
        std::ostringstream err;
        EXPECT_EQ(window->Run(device.game, options, err), 0) << err.str();
        EXPECT_EQ(battle.gameStage == GameStage::End, away.lost);
        if (away.lost) {
            EXPECT_EQ(battle.ending(), BattleEnding::LoseDueToLeave);
            // A lost battle has no countdown to show, so the checks below apply to the short
            // absence only.
            continue;
        }
        WaitReconnectWindow& wait = *battle.waitReconnectWindow;
        EXPECT_TRUE(wait.isActive());
        EXPECT_EQ(wait.description->text, "Return to battle after:");
        // Had the clock run through the absence, about ten more seconds would be gone than these
        // three.
        EXPECT_EQ(battle.battleTimer->battleTime, 180 - 3) << "the clock stood while away";
    }
}

TEST_F(GameWindowTest, AScreenshotThatCannotBeWrittenEndsWithExitCodeOne) {
    SceneDevice device;
    device.StartMenu();
    std::string error;
    auto window = GameWindow::Open({}, error);
    if (!window) GTEST_SKIP() << "no dummy video driver in this SDL: " << error;
    WindowOptions options;
    options.frames = 1;
    // The folder in this path is never created, so the file cannot be opened for writing.
    options.screenshotFile = (folder / "missing folder" / "shot.png").string();
    std::ostringstream err;
    EXPECT_EQ(window->Run(device.game, options, err), 1);
    // The exit code alone does not tell what failed, so the message must name the file.
    EXPECT_NE(err.str().find("shot.png"), std::string::npos) << err.str();
}

TEST_F(GameWindowTest, AGameThatAsksToQuitEndsTheWindowWithExitCodeZero) {
    SceneDevice device;
    device.StartMenu();
    std::string error;
    auto window = GameWindow::Open({}, error);
    if (!window) GTEST_SKIP() << "no dummy video driver in this SDL: " << error;
    int frames = 0;
    // Run blocks until the window ends, so the test acts from a hook inside the engine's frame.
    // The equality check makes the request once, in the fifth frame.
    device.engine.AddFrameHook(platform::FramePhase::AfterUpdate, [&] {
        if (++frames == 5) device.engine.application().Quit();
        // An uncounted run only ends by closing or quitting: a loop that missed the request would never end.
        if (frames > 600) std::_Exit(3);
    });
    std::ostringstream err;
    EXPECT_EQ(window->Run(device.game, WindowOptions{}, err), 0) << err.str();
    // The run ends with the frame that asked to quit; a sixth update would show up here.
    EXPECT_EQ(frames, 5);
}

TEST_F(GameWindowTest, AWindowOpenedAtAGivenSizeHasThatScreen) {
    SceneDevice device;
    device.StartMenu();
    std::string error;
    auto window = GameWindow::Open({540, 1170}, error);
    if (!window) GTEST_SKIP() << "no dummy video driver in this SDL: " << error;
    WindowOptions options;
    options.frames = 1;
    std::ostringstream err;
    EXPECT_EQ(window->Run(device.game, options, err), 0) << err.str();
    // Unlike an empty size, which is fitted to the display, a given size must reach the engine's
    // screen unchanged.
    EXPECT_EQ(device.engine.input().screenWidth(), 540);
    EXPECT_EQ(device.engine.input().screenHeight(), 1170);
}

// The screens walk in the window: pictures where the steps name them, input to the real menu's widgets.
TEST_F(GameWindowTest, AScriptedRunTypesIntoTheMenuAndSavesThePicturesItNames) {
    SceneDevice device;
    device.StartMenu();
    std::string error;
    auto window = GameWindow::Open({270, 480}, error);
    if (!window) GTEST_SKIP() << "no dummy video driver in this SDL: " << error;
    // A press fails the walk if its window is not shown yet, so 7 seconds of waiting come before
    // it. No frame count is set below; the end of the script ends the run.
    ScreenWalk walk({WalkStep::Wait(0.5), WalkStep::Snapshot("logo"), WalkStep::Wait(6.5),
                     WalkStep::Press("NameWriteLineWindow/nameInputField"), WalkStep::Type("Zoë"),
                     WalkStep::Snapshot("name")},
                    folder);
    WindowOptions options;
    options.script = &walk;
    const double before = device.engine.time().RealSeconds();
    std::ostringstream err;
    EXPECT_EQ(window->Run(device.game, options, err), 0) << err.str();
    EXPECT_FALSE(walk.failed()) << walk.error();
    ASSERT_EQ(walk.pictures().size(), 2u);
    for (const fs::path& picture : walk.pictures()) EXPECT_GT(fs::file_size(picture), 1000u) << picture;
    EXPECT_EQ(window->stats().frames, 2) << "only the pictures' frames are drawn";
    // Half a second of waiting is 30 frames and 6.5 seconds are 390. Each picture takes one more,
    // and the press and the typing share the second picture's frame. That makes 422 simulated
    // frames, though only two were drawn.
    EXPECT_NEAR(device.engine.time().RealSeconds() - before, (30 + 1 + 390 + 1) / 60.0, 1e-6);
    auto* field = device.engine.FindObjectOfType<platform::InputField>();
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->text(), "Zoë");
}

TEST(GameWindowOpen, WithoutAnyVideoDriverTheErrorNamesHeadless) {
    const char* was = std::getenv("SDL_VIDEODRIVER");
    // Copied before setenv replaces the value; the optional keeps an unset variable distinct from
    // one set to an empty string.
    const std::optional<std::string> previous = was ? std::optional<std::string>(was) : std::nullopt;
    // SDL cannot start video with a driver name it does not know, so Open has to return null and
    // explain itself through the error text.
    setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
    std::string error;
    EXPECT_EQ(GameWindow::Open({}, error), nullptr);
    EXPECT_NE(error.find("--headless"), std::string::npos) << error;
    if (previous)
        setenv("SDL_VIDEODRIVER", previous->c_str(), 1);
    else
        unsetenv("SDL_VIDEODRIVER");
}

}  // namespace
}  // namespace varnhold::testing
