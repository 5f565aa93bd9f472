/*
 * Runs the game device for the scene tests: it loads the data, starts the menu or a battle, and
 * turns a widget into a pointer press. Problems are reported as gtest failures inside these
 * helpers. A fatal assertion leaves only the helper it stands in, so the calling test keeps
 * running after a failed step.
 */
#include "SceneDevice.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/ui/RectTransform.h"
#include "scenes/GameScenes.h"

namespace varnhold::testing {

std::shared_ptr<const SceneAssets> SceneDevice::ShippedAssets() {
    SceneAssets::Result loaded = SceneAssets::Load(VARNHOLD_SOURCE_DATA_DIR);
    // ASSERT cannot be used in a function that returns a value, so a failed load is recorded and
    // its result still handed on.
    EXPECT_TRUE(loaded.assets) << loaded.error;
    return loaded.assets;
}

SceneDevice::SceneDevice(const RoomMaker& makeRoom) : game(ShippedAssets(), {}), engine(game.engine()) {
    if (makeRoom) engine.SetRoomClient(makeRoom(engine.Log()));
}

SceneDevice::SceneDevice(WithAssets data) : game(std::move(data.assets), {}), engine(game.engine()) {}

void SceneDevice::StartMenu() {
    std::string error;
    ASSERT_TRUE(game.StartMenu(error)) << error;
    ASSERT_TRUE(game.FillAccount(error)) << error;
}

void SceneDevice::StartBattle(BattleType type, bool byName) {
    if (!byName) {
        std::string error;
        ASSERT_TRUE(game.StartBattle(type, error)) << error;
        return;
    }
    ASSERT_NE(app(), nullptr);
    // The type travels on the App here, so it is set before the frames below build the scene.
    app()->_battleType = type;
    ASSERT_TRUE(engine.Scenes().LoadScene(std::string(GameScenes::kBattleName)));
    Frame();  // the scene is built at the end of this frame
    Frame();  // and set up at the start of the next
}

size_t SceneDevice::ErrorCount() {
    return static_cast<size_t>(std::ranges::count_if(engine.Log().Lines(), [](const platform::LogLine& line) {
        return line.level == platform::LogLevel::Error;
    }));
}

void SceneDevice::Tap(platform::GameObject* widget) {
    ASSERT_NE(widget, nullptr);
    const auto corners = widget->GetComponent<platform::RectTransform>()->GetWorldCorners();
    const platform::Vector2 middle{(corners[0].x + corners[2].x) * 0.5f,
                                   (corners[0].y + corners[2].y) * 0.5f};
    engine.input().PointerDown(middle);
    engine.input().PointerUp(middle);
    Frame();
}

}  // namespace varnhold::testing
