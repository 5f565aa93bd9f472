#include <gtest/gtest.h>

#include "platform/input/EngineWithInput.h"
#include "platform/ui/Scrollbar.h"
#include "scenes/MenuSceneLoader.h"
#include "scenes/MenuSceneText.h"
#include "scenes/WidgetLookup.h"
#include "scenes/WidgetTreeBuilder.h"

namespace varnhold::testing {
namespace {

// A 1000 px bar across the middle of the screen (x 40 to 1040) with a handle a fifth of its length.
const std::string kBar = MenuSceneText(R"(
    {"name": "Bars", "rect": {"fill": true}, "canvas": {"sortingOrder": 1}, "children": [
      {"name": "bar", "rect": {"size": [1000, 40]}, "image": {},
       "scrollbar": {"size": 0.2, "interactable": true}},
      {"name": "shown", "rect": {"position": [0, 200], "size": [1000, 40]}, "image": {},
       "scrollbar": {"size": 0.5, "value": 0.25}}]}
)");

TEST(ScrollbarDrag, ThePointerCarriesTheHandleWhereItHoldsItAndAPressOffTheHandleCentresItThere) {
    platform::testing::EngineWithInput device;
    auto loaded = MenuSceneLoader::LoadText(kBar, "menu_scene.json");
    ASSERT_TRUE(loaded.layout.has_value()) << loaded.error;
    platform::GameObject& window = WidgetTreeBuilder::Build(
        device.engine, loaded.layout->windows[0], device.engine.CreateGameObject("Menu").transform());
    auto* bar = WidgetLookup::Get<platform::Scrollbar>(window, "bar");
    ASSERT_NE(bar, nullptr);

    // The handle spans x 40..240; held 50 px into it and dragged 400 px right, it spans 440..640.
    device.input.PointerDown({140, 960});
    device.Frame();
    EXPECT_FLOAT_EQ(bar->value(), 0.0f);
    device.input.PointerMove({340, 960});
    device.Frame();
    device.input.PointerMove({540, 960});
    device.Frame();
    EXPECT_NEAR(bar->value(), 0.5f, 1e-5f);
    device.input.PointerMove({2000, 960});  // far past the end: the handle stops there
    device.Frame();
    EXPECT_FLOAT_EQ(bar->value(), 1.0f);
    device.input.PointerUp({2000, 960});
    device.Frame();

    device.input.PointerDown({240, 960});  // off the handle, at 0.2 of the bar
    device.input.PointerUp({240, 960});
    device.Frame();
    EXPECT_NEAR(bar->value(), 0.125f, 1e-5f);

    // A bar the data leaves not interactable only shows its value.
    auto* shown = WidgetLookup::Get<platform::Scrollbar>(window, "shown");
    device.input.PointerDown({900, 1160});
    device.input.PointerUp({900, 1160});
    device.Frame();
    EXPECT_FLOAT_EQ(shown->value(), 0.25f);
    EXPECT_FLOAT_EQ(shown->size(), 0.5f);
}

}  // namespace
}  // namespace varnhold::testing
