/*
 * Drives the real menu and battle scenes frame by frame, with the autoplayer as the player, and
 * checks how the battles go. PlayBattle seeds the engine and the autoplayer alike, counts tower
 * events through TowerWatch, polls units and tower levels after each frame, and returns an Outcome
 * that can be compared as a whole. In each loop the autoplayer acts before the device's frame, so
 * its input is in place when that frame runs. One test changes scenes by hand to cover the time
 * before a fight, a drag cut short and a second battle.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <tuple>
#include <vector>

#include "../scenes/SceneDevice.h"
#include "battle/BattleController.h"
#include "battle/Castle.h"
#include "battle/ManaController.h"
#include "battle/bot/Bot.h"
#include "battle/entities/NewTower.h"
#include "battle/entities/PoolingTowers.h"
#include "battle/entities/PopupWindow.h"
#include "battle/entities/TowerFactory.h"
#include "frontend/Autoplayer.h"
#include "platform/input/Input.h"
#include "scenes/GameScenes.h"

namespace varnhold::testing {
namespace {

// What the autoplayer got done in one battle, and how the battle ended.
struct Outcome {
    bool won = false;
    int64_t frames = 0;
    int32_t ownCastleHP = 0;
    int32_t botCastleHP = 0;
    int towersMade = 0;  // builds and merge results
    int merges = 0;
    int unitsSeen = 0;  // rises of the own unit count
    int highestTowerLvl = 0;
    std::vector<std::tuple<int, int32_t, int32_t>> finalTowers;  // place, kind, level

    // A merge also announces its resulting tower, so it is taken off again: 9 towers made with 3
    // merges are 6 builds.
    int builds() const { return towersMade - merges; }
    // Compares every field exactly, the final tower list included, so wall time must stay out of
    // this struct or equal seeds would differ.
    bool operator==(const Outcome&) const = default;
};

// Counts the own side's towers and merges through the battle's own events.
struct TowerWatch {
    int made = 0;
    int merges = 0;
    void Made() { ++made; }
    void Merged() { ++merges; }
};

// Plays one seeded PvE battle of the real scene, the autoplayer against the bot, frame by frame.
Outcome PlayBattle(uint64_t seed, double* wallSeconds = nullptr) {
    SceneDevice device;
    device.StartMenu();
    // Seeding comes before the battle scene starts, so that random draws made while it starts
    // already follow the seed.
    device.engine.random().Seed(seed);
    device.StartBattle(BattleType::PvE);
    GameBootstrap& b = *device.bootstrap();
    BattleController& controller = *b.battleController;
    auto* pooling = dynamic_cast<PoolingTowers*>(b.poolingTowers.Get());
    EXPECT_NE(pooling, nullptr);
    // ASSERT_NE cannot be used in a function that returns a value, so the failed check is followed
    // by an early return of a default Outcome.
    if (pooling == nullptr) return {};
    TowerWatch watch;
    b.towerFactory()->selfTowerSpawned.Subscribe<&TowerWatch::Made>(&watch);
    pooling->onTowersMerger.Subscribe<&TowerWatch::Merged>(&watch);

    Autoplayer player(device.engine, seed);
    Outcome seen;
    size_t units = 0;
    const auto start = std::chrono::steady_clock::now();
    // The cap is 14400 frames, four minutes at 60 frames a second; without it a battle that never
    // ended would hang the test.
    while (controller.gameStage != GameStage::End && seen.frames < 240 * 60) {
        player.BeforeFrame();
        device.Frame();
        ++seen.frames;
        // Sizes are unsigned, so the difference is taken only on a rise. Going 3, 5, 4, 5 adds 2,
        // 0 and 1; a spawn in the same frame as a loss does not show.
        if (controller.Units(BattleSide::Self).size() > units)
            seen.unitsSeen += static_cast<int>(controller.Units(BattleSide::Self).size() - units);
        units = controller.Units(BattleSide::Self).size();
        for (const auto& tower : controller.Towers(BattleSide::Self))
            if (const NewTower* t = tower ? tower->GetComponent<NewTower>() : nullptr)
                seen.highestTowerLvl = std::max(seen.highestTowerLvl, t->towerGameLvl());
    }
    if (wallSeconds != nullptr)
        *wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    seen.won = controller.isWinner();
    seen.ownCastleHP = b.castle()->GetComponent<Castle>()->HP();
    seen.botCastleHP = dynamic_cast<Bot*>(b.bot())->botCastle->HP();
    seen.towersMade = watch.made;
    seen.merges = watch.merges;
    for (int i = 0; i < static_cast<int>(kTowerPlaceCount); ++i)
        if (const NewTower* t = NewTower::StandingOn(b.firstPlayerTowerPos[static_cast<size_t>(i)].Get()))
            seen.finalTowers.emplace_back(i, t->assetID(), t->towerGameLvl());
    // Tells a finished battle from one that ran into the frame cap.
    EXPECT_EQ(controller.gameStage, GameStage::End);
    // Once the battle is over the player's hands stay off the screen.
    player.BeforeFrame();
    // One frame passes before the pointer position is noted, which leaves room for a last release;
    // the next 120 frames must not move it.
    device.Frame();
    const platform::Vector3 rest = device.engine.input().mousePosition();
    for (int i = 0; i < 120; ++i) {
        player.BeforeFrame();
        device.Frame();
    }
    EXPECT_EQ(device.engine.input().mousePosition(), rest);
    EXPECT_FALSE(device.engine.input().GetMouseButton(0));
    return seen;
}

TEST(Autoplayer, SeededBattleAgainstTheBotEndsWithThePlayerHavingBuiltMergedAndSpawned) {
    for (uint64_t seed : {7u, 23u}) {
        SCOPED_TRACE(seed);
        double wall = 0;
        const Outcome seen = PlayBattle(seed, &wall);
        std::printf(
            "seed %llu: %.1f s of battle in %.3f s of wall time; %s; castles %d/%d; builds %d, merges %d, "
            "highest level %d, units %d\n",
            static_cast<unsigned long long>(seed), static_cast<double>(seen.frames) / 60.0, wall,
            seen.won ? "won" : "lost", seen.ownCastleHP, seen.botCastleHP, seen.builds(), seen.merges,
            seen.highestTowerLvl, seen.unitsSeen);
        EXPECT_GT(seen.builds(), 1);
        EXPECT_GT(seen.merges, 0);
        EXPECT_GE(seen.highestTowerLvl, 2);
        EXPECT_GT(seen.unitsSeen, 0);
    }
}

TEST(Autoplayer, WaitsForTheFightAndLetsGoWhenTheBattleVanishesMidDrag) {
    SceneDevice device;
    device.StartMenu();
    Autoplayer player(device.engine, 5);
    auto frames = [&](int count) {
        for (int i = 0; i < count; ++i) {
            player.BeforeFrame();
            device.Frame();
        }
    };
    const platform::Vector3 untouched = device.engine.input().mousePosition();
    frames(30);  // the menu: no battle to play
    device.StartBattle(BattleType::PvE);
    BattleController* controller = device.bootstrap()->battleController.Get();
    while (controller->gameStage == GameStage::Start) frames(1);
    EXPECT_EQ(device.engine.input().mousePosition(), untouched) << "no touch before the fight";

    auto* pooling = dynamic_cast<PoolingTowers*>(device.bootstrap()->poolingTowers.Get());
    // Waits up to 9000 frames, 150 seconds, for a merge drag; the scene change below has to land
    // while the pointer is held.
    for (int i = 0; i < 150 * 60 && !pooling->isPress; ++i) frames(1);
    ASSERT_TRUE(pooling->isPress) << "a merge drag is under way";
    ASSERT_TRUE(device.engine.input().GetMouseButton(0));
    device.engine.Scenes().LoadScene(GameScenes::kMenuIndex);
    frames(60);
    EXPECT_FALSE(device.engine.input().GetMouseButton(0)) << "the held pointer was let go";
    EXPECT_EQ(device.bootstrap(), nullptr);

    // The next battle is found and played.
    device.StartBattle(BattleType::PvE);
    // The earlier controller belonged to the battle scene that was left, so the pointer is fetched
    // again from the new bootstrap.
    controller = device.bootstrap()->battleController.Get();
    frames(25 * 60);
    EXPECT_EQ(controller->gameStage, GameStage::Game);
    EXPECT_FALSE(controller->Towers(BattleSide::Self).empty());
}

TEST(Autoplayer, TheSameSeedPlaysTheSameBattle) {
    const Outcome first = PlayBattle(41);
    const Outcome second = PlayBattle(41);
    EXPECT_EQ(first, second);
    // Two default Outcomes would also compare equal, so the match counts only if towers were made.
    EXPECT_GT(first.towersMade, 0);
}

}  // namespace
}  // namespace varnhold::testing
