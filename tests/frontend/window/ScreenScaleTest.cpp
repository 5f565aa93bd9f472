#include <gtest/gtest.h>

#include "frontend/window/ScreenScale.h"
#include "platform/core/Engine.h"
#include "platform/ui/Canvas.h"

namespace varnhold {
namespace {

TEST(ScreenScale, TheFirstWindowIsTheReferenceCanvasShrunkToFitTheDisplay) {
    struct Case {
        WindowSize usable;
        WindowSize expected;
    };
    const Case cases[] = {
        {{3840, 2160}, {1080, 1920}},  // never grown past the reference
        {{1920, 1040}, {585, 1040}},   // a landscape desktop: the height decides
        {{540, 2000}, {540, 960}},     // a narrow one: the width decides
        {{0, 0}, {1080, 1920}},        // unknown display
        {{-5, 800}, {1080, 1920}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.usable.width << "x" << c.usable.height);
        EXPECT_EQ(ScreenScale::InitialWindowSize(c.usable), c.expected);
    }
}

TEST(ScreenScale, OverlaysScaleAsTheEnginesRootCanvasesDo) {
    platform::Engine engine;
    auto& object = engine.CreateGameObject("Canvas");
    auto& canvas = object.AddComponent<platform::Canvas>();
    for (WindowSize screen :
         {WindowSize{1080, 1920}, WindowSize{540, 960}, WindowSize{1920, 1080}, WindowSize{720, 1920}}) {
        canvas.SetScreenSize(screen.width, screen.height);
        EXPECT_NEAR(ScreenScale::ReferenceScale(screen), canvas.scaleFactor(), 1e-5f);
    }
    EXPECT_FLOAT_EQ(ScreenScale::ReferenceScale({540, 960}), 0.5f);
}

// The engine's pointer has its origin bottom-left; a high-density drawable has more pixels than points.
TEST(ScreenScale, WindowPointsBecomeScreenPixelsWithYUp) {
    using platform::Vector2;
    EXPECT_EQ(ScreenScale::WindowToScreen({0, 0}, {540, 960}, {540, 960}), (Vector2{0, 960}));
    EXPECT_EQ(ScreenScale::WindowToScreen({100, 960}, {540, 960}, {540, 960}), (Vector2{100, 0}));
    EXPECT_EQ(ScreenScale::WindowToScreen({100, 200}, {540, 960}, {1080, 1920}), (Vector2{200, 1520}));
    EXPECT_EQ(ScreenScale::ScreenToDrawable({200, 1520}, 1920), (Vector2{200, 400}));
}

}  // namespace
}  // namespace varnhold
