#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>

#include "frontend/window/GameWindow.h"
#include "scenes/SceneDevice.h"

namespace varnhold::testing {
namespace {

namespace fs = std::filesystem;

// SDL's display-less video driver: a real window and software renderer without a screen.
class DummyVideo {
public:
    DummyVideo() {
        if (const char* was = std::getenv("SDL_VIDEODRIVER")) previous = was;
        setenv("SDL_VIDEODRIVER", "dummy", 1);
    }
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
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    ASSERT_NE(png_image_begin_read_from_file(&image, options.screenshotFile.c_str()), 0) << image.message;
    EXPECT_EQ(static_cast<int>(image.width), device.engine.input().screenWidth());
    EXPECT_EQ(static_cast<int>(image.height), device.engine.input().screenHeight());
    png_image_free(&image);
}

TEST_F(GameWindowTest, AScreenshotThatCannotBeWrittenEndsWithExitCodeOne) {
    SceneDevice device;
    device.StartMenu();
    std::string error;
    auto window = GameWindow::Open({}, error);
    if (!window) GTEST_SKIP() << "no dummy video driver in this SDL: " << error;
    WindowOptions options;
    options.frames = 1;
    options.screenshotFile = (folder / "missing folder" / "shot.png").string();
    std::ostringstream err;
    EXPECT_EQ(window->Run(device.game, options, err), 1);
    EXPECT_NE(err.str().find("shot.png"), std::string::npos) << err.str();
}

TEST_F(GameWindowTest, AGameThatAsksToQuitEndsTheWindowWithExitCodeZero) {
    SceneDevice device;
    device.StartMenu();
    std::string error;
    auto window = GameWindow::Open({}, error);
    if (!window) GTEST_SKIP() << "no dummy video driver in this SDL: " << error;
    int frames = 0;
    device.engine.AddFrameHook(platform::FramePhase::AfterUpdate, [&] {
        if (++frames == 5) device.engine.application().Quit();
        // An uncounted run only ends by closing or quitting: a loop that missed the request would never end.
        if (frames > 600) std::_Exit(3);
    });
    std::ostringstream err;
    EXPECT_EQ(window->Run(device.game, WindowOptions{}, err), 0) << err.str();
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
    EXPECT_EQ(device.engine.input().screenWidth(), 540);
    EXPECT_EQ(device.engine.input().screenHeight(), 1170);
}

TEST(GameWindowOpen, WithoutAnyVideoDriverTheErrorNamesHeadless) {
    const char* was = std::getenv("SDL_VIDEODRIVER");
    const std::optional<std::string> previous = was ? std::optional<std::string>(was) : std::nullopt;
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
