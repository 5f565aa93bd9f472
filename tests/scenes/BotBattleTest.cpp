/*
 * Plays whole battles against the bot with fixed random seeds, one simulated second at a time, and
 * checks that they end and that the bot took part. Each second the bot's towers and units are
 * sampled, and every third second the player's unit buttons are clicked. After the end, the
 * recorded result and the change in the wallet must agree with what the controller reports. The
 * peaks are gathered during play because towers and units may be gone by the end.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "SceneDevice.h"
#include "account/PlayerAccount.h"
#include "account/Wallet.h"
#include "battle/BattleController.h"
#include "battle/bot/Bot.h"
#include "battle/entities/MobIconInGame.h"
#include "battle/entities/NewTower.h"
#include "battle/entities/UnitButtons.h"
#include "platform/input/PointerEventData.h"
#include "platform/ui/Button.h"

namespace varnhold::testing {
namespace {

// What the bot did over a battle, sampled once a second.
struct BotActivity {
    size_t mostTowers = 0;
    int highestTowerLvl = 0;
    size_t mostUnits = 0;
};

// Keeps maxima, so a later loss or merge does not lower what was seen. An empty tower entry still
// counts towards the list size but is skipped when levels are read.
void Sample(const Bot& bot, const BattleController& controller, BotActivity& seen) {
    seen.mostTowers = std::max(seen.mostTowers, bot.towerAttacks.size());
    for (const auto& tower : bot.towerAttacks)
        if (tower) seen.highestTowerLvl = std::max(seen.highestTowerLvl, tower->towerGameLvl());
    seen.mostUnits = std::max(seen.mostUnits, controller.Units(BattleSide::Enemy).size());
}

// The player taps every unit button now and then; the buttons themselves check mana and cooldown.
void TapUnitButtons(UnitButtons& buttons) {
    // Calls the click handler directly, so neither screen position nor anything lying over the
    // button matters here.
    for (const auto& icon : buttons.mobsIcons)
        if (icon && icon->spawnButton) icon->spawnButton->OnPointerClick(platform::PointerEventData{});
}

TEST(BotBattle, SeededPvEBattleOfTheRealSceneEndsWithTheBotBuildingMergingAndSpawning) {
    for (uint64_t seed : {11u, 29u}) {
        SCOPED_TRACE(seed);
        SceneDevice device;
        device.StartMenu();
        // Seeded after the menu has started and just before the battle, so random draws made by
        // the menu do not shift the battle's sequence.
        device.engine.random().Seed(seed);
        PlayerAccount& account = device.app()->PlayerAccount();
        Wallet& wallet = *account.wallet;
        // The balances before the battle turn the later checks into differences: going from 1000
        // to 1050 coins must match 50 received coins.
        const int coins = wallet.coin();
        const int gems = wallet.gems();
        device.StartBattle(BattleType::PvE);
        GameBootstrap& b = *device.bootstrap();
        BattleController& controller = *b.battleController;
        auto* bot = dynamic_cast<Bot*>(b.bot());
        ASSERT_NE(bot, nullptr) << "the scene attaches the bot";
        ASSERT_TRUE(bot->botCastle);

        BotActivity seen;
        double battleSeconds = 0;
        const auto start = std::chrono::steady_clock::now();
        // The limit of 240 simulated seconds makes a battle that never ends fail at the stage
        // check below instead of hanging the run.
        while (controller.gameStage != GameStage::End && battleSeconds < 240.0) {
            device.engine.Advance(1.0);
            battleSeconds += 1.0;
            Sample(*bot, controller, seen);
            // The counter grows in whole seconds, so the cast loses nothing and the taps fall on
            // seconds 3, 6, 9 and so on.
            if (static_cast<int>(battleSeconds) % 3 == 0) TapUnitButtons(*b.unitButtons);
        }
        // Wall time is only printed; no check depends on the speed of the machine.
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::printf(
            "seed %llu: %.0f s of battle in %.3f s of wall time; %s; bot towers %zu, level %d, units %zu\n",
            static_cast<unsigned long long>(seed), battleSeconds, wall,
            controller.isWinner() ? "won" : "lost", seen.mostTowers, seen.highestTowerLvl, seen.mostUnits);

        EXPECT_EQ(controller.gameStage, GameStage::End);
        EXPECT_GT(seen.mostTowers, 0u) << "the bot built towers";
        EXPECT_GE(seen.highestTowerLvl, 2) << "and merged two of them";
        EXPECT_GT(seen.mostUnits, 0u) << "and spawned units";
        ASSERT_FALSE(account.battleResults.empty());
        EXPECT_EQ(account.battleResults.back().enemyName, bot->Name);
        EXPECT_EQ(account.battleResults.back().battleResult, controller.isWinner());
        EXPECT_EQ(wallet.coin() - coins, controller.receivedCoins());
        EXPECT_EQ(wallet.gems() - gems, controller.receivedGems());
        // Ties the two together in both directions: a win must pay coins, and a loss must pay
        // none.
        EXPECT_EQ(controller.isWinner(), controller.receivedCoins() > 0);
    }
}

}  // namespace
}  // namespace varnhold::testing
