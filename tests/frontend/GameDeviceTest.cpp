/*
 * Loses a battle, takes the result window's way back to the menu and checks that the device then
 * starts a fresh battle by itself. The restart is requested while the first battle still runs, and
 * the scene changes happen as frames are run afterwards.
 */
#include "frontend/GameDevice.h"

#include <gtest/gtest.h>

#include "battle/BattleController.h"
#include "battle/LoseWindow.h"
#include "menu/App.h"
#include "scenes/GameScenes.h"
#include "scenes/SceneAssets.h"

namespace varnhold {
namespace {

TEST(GameDevice, AResultWindowsWayBackToTheMenuStartsTheNextBattleWhenAsked) {
    SceneAssets::Result assets = SceneAssets::Load(VARNHOLD_SOURCE_DATA_DIR);
    ASSERT_TRUE(assets.assets) << assets.error;
    GameDevice device(assets.assets, {.seed = 3});
    std::string error;
    ASSERT_TRUE(device.StartMenu(error)) << error;
    ASSERT_TRUE(device.StartBattle(BattleType::PvE, error)) << error;
    device.RestartBattlesAfterMenu(BattleType::PvE);

    BattleController* first = device.battleController();
    first->CastleDestrouLose();
    ASSERT_EQ(first->gameStage, GameStage::End);
    first->loseWindow->LoadMenu();
    for (int i = 0; i < 4; ++i) device.Frame();

    EXPECT_EQ(device.engine().Scenes().GetActiveScene().index, GameScenes::kBattleIndex);
    // A new controller may get the old one's address, so the stage tells the two battles apart,
    // not the pointers.
    BattleController* next = device.battleController();
    ASSERT_NE(next, nullptr);
    EXPECT_NE(next->gameStage, GameStage::End);
    EXPECT_EQ(device.app()->battleType(), BattleType::PvE);
}

}  // namespace
}  // namespace varnhold
