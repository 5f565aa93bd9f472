/*
 * Checks that the battle and menu scenes load properly wired and that a battle against the bot
 * runs its whole course. Each test builds its own SceneDevice, opens the menu first and then
 * starts a battle from it, because the battle reads the account and base that the app holds. The
 * tests inspect the live objects through the battle's GameBootstrap, which exists only while the
 * battle scene is loaded. Time moves only when a test steps frames or advances the engine, so the
 * expected countdown and clock texts are exact.
 */
#include <gtest/gtest.h>

#include <string>

#include "SceneDevice.h"
#include "account/Wallet.h"
#include "battle/BattleController.h"
#include "battle/BattleTimer.h"
#include "battle/Castle.h"
#include "battle/CastleFactory.h"
#include "battle/LoseWindow.h"
#include "battle/RoomMessageIntercepter.h"
#include "battle/WinWindow.h"
#include "battle/bot/Bot.h"
#include "battle/entities/MobIconInGame.h"
#include "battle/entities/UnitButtons.h"
#include "menu/audio/AudioEngine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "scenes/GameScenes.h"

namespace varnhold::testing {
namespace {

// Both ways of loading must give the same scene, so the whole check runs twice, each time on a new
// device. A failing ASSERT leaves the test at once, so a failure by index also skips the pass by
// name.
TEST(GameScenes, BattleSceneLoadsByIndexAndByNameFullyWired) {
    for (bool byName : {false, true}) {
        SCOPED_TRACE(byName ? "by name" : "by index");
        SceneDevice device;
        device.StartMenu();
        device.StartBattle(BattleType::PvE, byName);
        const auto& active = device.engine.Scenes().GetActiveScene();
        EXPECT_EQ(active.index, 1);
        EXPECT_EQ(active.name, "Game 1");

        GameBootstrap* b = device.bootstrap();
        ASSERT_NE(b, nullptr);
        ASSERT_TRUE(b->battleController && b->battleTimer && b->roomMessageIntercepter && b->unitButtons);
        EXPECT_TRUE(b->poolingTowers && b->popupWindow) << "towers can be chosen, dragged and merged";
        EXPECT_TRUE(b->selfHpMpBars && b->enemyHpMpBars && b->enemyName && b->enemyLvl && b->enemySkillImage);
        EXPECT_EQ(b->humanBase, device.app()->BaseAssets().front());
        for (const TowerPlaces* row : {&b->firstPlayerTowerPos, &b->secondPlayerTowerPos})
            for (const auto& place : *row) {
                // The ASSERT guards the dereference below it. The collider is checked on each
                // place of both rows, since a single bare place would otherwise go unnoticed.
                ASSERT_TRUE(place);
                EXPECT_NE(place->gameObject().GetComponent<platform::BoxCollider>(), nullptr);
            }
        const auto assets = SceneDevice::ShippedAssets();  // kept: the layout lives in it
        const BattleSceneLayout& layout = assets->battleScene;
        EXPECT_EQ(b->enemyCameraRot, layout.enemyCameraRot);
        EXPECT_EQ(b->enemyCameraPos, layout.enemyCameraPos);
        EXPECT_EQ(b->battleTimer->battleTime, 180);
        EXPECT_EQ(b->battleTimer->startBattleText->text, "3");  // the countdown has begun
        EXPECT_NE(b->battleController->winWindow.Get(), nullptr);
        EXPECT_NE(b->battleController->loseWindow.Get(), nullptr);
        EXPECT_NE(b->battleController->lvlUpWindow.Get(), nullptr);
        EXPECT_NE(platform::Camera::main(device.engine), nullptr);

        // The own castle came from the catalogue's castle template, under the first side's anchor.
        ASSERT_TRUE(b->castle());
        // The parent's name shows which side the castle was placed on, and its full health must
        // equal the HP of the catalogue's first base.
        EXPECT_EQ(b->castle()->transform().parent()->gameObject().name, "First Castle");
        EXPECT_EQ(b->castle()->GetComponent<Castle>()->maxHP(),
                  device.app()->BaseAssets().front()->castle->HP);
        for (const auto& base : device.app()->BaseAssets())
            EXPECT_TRUE(device.engine.Resources().Contains(
                CastleFactory::TemplatePath(*base->castle->CastleTemplate)));
        // This pair pins the form of the path: the "Castle/" prefix appears exactly once, so a
        // template registered with a doubled prefix fails here even if the loop above passes.
        EXPECT_TRUE(device.engine.Resources().Contains("Castle/StoneKeep"));
        EXPECT_FALSE(device.engine.Resources().Contains("Castle/Castle/StoneKeep"));

        // The unit buttons show the account's chosen units.
        const auto& chosen = device.app()->PlayerAccount().GetCurrentBase()->chouenMobData;
        const auto& icons = b->unitButtons->mobsIcons;
        // Size and emptiness are asserted first because the next check reads index 0 of both
        // lists. The six icons are there whatever the number of chosen units.
        ASSERT_EQ(icons.size(), 6u);
        ASSERT_FALSE(chosen.empty());
        EXPECT_EQ(icons[0]->nameUnit, chosen[0]->UnitData().Name());
    }
}

// The app and the audio engine must outlive scene changes. Their addresses are taken in the first
// menu and compared after going to the battle and back, so a second copy made by the reloaded menu
// would show as a different pointer.
TEST(GameScenes, MenuKeepsTheDevicesOneAppAndAudioEngineAcrossLoads) {
    SceneDevice device;
    device.StartMenu();
    App* app = device.app();
    AudioEngine* audio = AudioEngine::Instance(device.engine);
    ASSERT_NE(audio, nullptr);
    device.StartBattle(BattleType::PvE);
    device.engine.Scenes().LoadScene(GameScenes::kMenuIndex);
    device.Frame();
    device.Frame();
    EXPECT_EQ(device.app(), app);
    EXPECT_EQ(AudioEngine::Instance(device.engine), audio);
    EXPECT_EQ(device.engine.Scenes().GetActiveScene().name, "menu");
    EXPECT_EQ(device.bootstrap(), nullptr);  // the battle's objects went with their scene
}

// One way for the clock to run out. The damage is dealt to the bot's castle before the countdown
// ends, and coins and gems are the expected change of the wallet, not its balance.
struct EndingCase {
    const char* name;
    int damageToEnemy;
    bool won;
    int coins;
    int gems;
};

// The stages are checked at 1.5, 4, 182 and 186 seconds. With 180 seconds of battle time, "0:02"
// at 182 means that the clock began about four seconds in, after the countdown, so it runs out
// between the last two checks.
TEST(GameScenes, PvEBattleRunsCountdownAndClockAndEndsOnTime) {
    const EndingCase cases[] = {
        {"enemy castle damaged: win on time", 500, true, 200, 2},
        {"equal castles: lose on time", 0, false, 0, 0},
    };
    for (const EndingCase& c : cases) {
        SCOPED_TRACE(c.name);
        SceneDevice device;
        device.StartMenu();
        device.StartBattle(BattleType::PvE);
        GameBootstrap& b = *device.bootstrap();
        BattleController& controller = *b.battleController;
        BattleTimer& timer = *b.battleTimer;
        // The bot stands still, so that only the clock decides.
        auto* bot = dynamic_cast<Bot*>(b.bot());
        ASSERT_NE(bot, nullptr);
        bot->Pause();
        ASSERT_TRUE(bot->botCastle);
        // With zero damage the castle isn't touched at all, which leaves both sides equal, and
        // equal castles count as a loss for the player.
        if (c.damageToEnemy > 0) bot->botCastle->GetDamage(c.damageToEnemy);
        Wallet& wallet = *device.app()->PlayerAccount().wallet;
        // Balances are read before the battle ends, so the checks below measure only the reward:
        // 200 coins and 2 gems for the win, nothing for the loss.
        const int coins = wallet.coin();
        const int gems = wallet.gems();

        EXPECT_EQ(controller.gameStage, GameStage::Start);
        device.engine.Advance(1.5);
        EXPECT_EQ(timer.startBattleText->text, "2");
        device.engine.Advance(2.5);
        EXPECT_EQ(controller.gameStage, GameStage::Game);
        EXPECT_FALSE(timer.startCanvas->enabled());
        device.engine.Advance(178.0);  // 182 s in: the clock is near its end
        // Still in the Game stage here, which proves that the damage dealt earlier didn't end the
        // battle before its time.
        EXPECT_EQ(controller.gameStage, GameStage::Game);
        EXPECT_EQ(timer.battleTimerText->text, "0:02");
        device.engine.Advance(4.0);

        EXPECT_EQ(controller.gameStage, GameStage::End);
        EXPECT_EQ(controller.isWinner(), c.won);
        // The two window checks are opposites, so exactly one result window may be open.
        EXPECT_EQ(controller.winWindow->isActive(), c.won);
        EXPECT_EQ(controller.loseWindow->isActive(), !c.won);
        EXPECT_EQ(wallet.coin() - coins, c.coins);
        EXPECT_EQ(wallet.gems() - gems, c.gems);
    }
}

}  // namespace
}  // namespace varnhold::testing
