#include "SceneDevice.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "scenes/GameScenes.h"

namespace varnhold::testing {

std::shared_ptr<const SceneAssets> SceneDevice::ShippedAssets() {
    SceneAssets::Result loaded = SceneAssets::Load(VARNHOLD_SOURCE_DATA_DIR);
    EXPECT_TRUE(loaded.assets) << loaded.error;
    return loaded.assets;
}

SceneDevice::SceneDevice(const RoomMaker& makeRoom) {
    if (makeRoom) engine.SetRoomClient(makeRoom(engine.Log()));
    GameScenes::Register(engine, ShippedAssets());
}

void SceneDevice::StartMenu() {
    engine.Scenes().LoadScene(GameScenes::kMenuIndex);
    Frame();
    App* made = app();
    ASSERT_NE(made, nullptr);
    PlayerAccount& account = made->PlayerAccount();
    ASSERT_TRUE(account.Initialize(account._NewPlayer(), nullptr, nullptr, nullptr, nullptr, false));
}

void SceneDevice::StartBattle(BattleType type, bool byName) {
    ASSERT_NE(app(), nullptr);
    app()->_battleType = type;
    const bool queued = byName ? engine.Scenes().LoadScene(std::string(GameScenes::kBattleName))
                               : engine.Scenes().LoadScene(GameScenes::kBattleIndex);
    ASSERT_TRUE(queued);
    Frame();  // the scene is built at the end of this frame
    Frame();  // and set up at the start of the next
}

size_t SceneDevice::ErrorCount() {
    return static_cast<size_t>(std::ranges::count_if(engine.Log().Lines(), [](const platform::LogLine& line) {
        return line.level == platform::LogLevel::Error;
    }));
}

}  // namespace varnhold::testing
