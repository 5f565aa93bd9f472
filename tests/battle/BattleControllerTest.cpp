/*
 * Runs a BattleController inside a freshly built BattleTestScene and checks what an ended battle
 * leaves behind. The ending tests either call an ending method directly or let BattleTimeIsGone
 * choose one from the two castles' HP, then read the effects through the scene's windows, wallet,
 * gateway, account and log. An ending is final for its controller and the wallet keeps what it was
 * paid, so the tests and table rows that end battles build a scene each. The other tests cover the
 * level-up window, the spawn event, the lists of units and towers, and the unit records kept per
 * side.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "BattleTestScene.h"
#include "account/owned/PlayerBaseData.h"
#include "battle/Castle.h"
#include "menu/PreferenceKeys.h"

namespace varnhold::testing {
namespace {

// One row of the table. The method pointer lets a single loop drive every ending, and coins and
// gems serve twice: as the win window's text and as the final wallet balance.
struct Ending {
    const char* name;
    void (BattleController::*run)();
    bool win;
    int coins;
    int gems;
};

// The three wins pay different amounts, so a win that pays another one's reward fails on the
// numbers alone.
const Ending kEndings[] = {
    {"TimeIsGoneWin", &BattleController::TimeIsGoneWin, true, 200, 2},
    {"TimeIsGoneLose", &BattleController::TimeIsGoneLose, false, 0, 0},
    {"CastleDestroyWin", &BattleController::CastleDestroyWin, true, 300, 3},
    {"CastleDestrouLose", &BattleController::CastleDestrouLose, false, 0, 0},
    {"WinDoeToLeave", &BattleController::WinDoeToLeave, true, 100, 1},
    {"LoseDueToLeave", &BattleController::LoseDueToLeave, false, 0, 0},
};

TEST(BattleEndingsTest, EachEndingShowsItsWindowPaysItsRewardAndRecordsTheResult) {
    for (const Ending& ending : kEndings) {
        SCOPED_TRACE(ending.name);
        // A new scene for each row starts the wallet at zero again, which is why the balance can
        // be compared with the bare reward further down.
        BattleTestScene scene;
        BattleController& controller = *scene.controller;
        (controller.*ending.run)();
        EXPECT_EQ(scene.winWindow->isActive(), ending.win);
        EXPECT_EQ(scene.loseWindow->isActive(), !ending.win);
        if (ending.win) {
            EXPECT_EQ(scene.winCoinText->text, std::to_string(ending.coins));
            EXPECT_EQ(scene.winGemsText->text, std::to_string(ending.gems));
        }
        EXPECT_EQ(scene.Coins(), ending.coins);
        EXPECT_EQ(scene.Gems(), ending.gems);
        EXPECT_EQ(controller.receivedCoins(), ending.coins);
        EXPECT_EQ(controller.receivedGems(), ending.gems);
        EXPECT_EQ(controller.isWinner(), ending.win);
        // Build already added a start result, so a size of one means the ending left no second
        // entry. ASSERT stops the test before back() could read an empty vector.
        ASSERT_EQ(scene.Account().battleResults.size(), 1u);
        EXPECT_EQ(scene.Account().battleResults.back().battleResult, ending.win);
        EXPECT_EQ(scene.gateway.experienceUpgrades, 1);
        EXPECT_EQ(controller.gameStage, GameStage::End);
        auto info = scene.InfoLines();
        bool saidTut = std::find(info.begin(), info.end(), "tut") != info.end();
        // The comparison with the method pointer makes "tut" expected for LoseDueToLeave and
        // forbidden for the other five.
        EXPECT_EQ(saidTut, ending.run == &BattleController::LoseDueToLeave);
    }
}

// The first ending locks the outcome. Later calls of the same kind, of a losing kind and of the
// leaving kind must change nothing: coins stay at 300 rather than 600, and experience is upgraded
// once.
TEST(BattleEndingsTest, ALateSecondEndingPaysNothingAndKeepsTheFirstResult) {
    BattleTestScene scene;
    scene.controller->CastleDestroyWin();
    // Taken after the first ending, so the later comparison catches entries added by the repeated
    // calls only.
    const size_t results = scene.Account().battleResults.size();
    scene.controller->CastleDestroyWin();
    scene.controller->TimeIsGoneLose();
    scene.controller->LoseDueToLeave();
    EXPECT_EQ(scene.Coins(), 300);
    EXPECT_EQ(scene.Gems(), 3);
    EXPECT_EQ(scene.gateway.experienceUpgrades, 1);
    EXPECT_EQ(scene.controller->receivedCoins(), 300);
    EXPECT_TRUE(scene.controller->isWinner());
    EXPECT_FALSE(scene.loseWindow->isActive());
    ASSERT_EQ(scene.Account().battleResults.size(), results);
    EXPECT_TRUE(scene.Account().battleResults.back().battleResult);
}

// Compares the fraction of HP left, not the HP itself, and a tie is a loss. With the own castle at
// 500/1000, an enemy that lost 401 of 800 keeps 399/800, just under one half, and the battle is
// won; after losing 399 it keeps 401/800 and the battle is lost.
TEST(BattleEndingsTest, OnTimeOnlyAStrictlySmallerEnemyFractionWins) {
    struct Case {
        int ownMax, ownLost, enemyMax, enemyLost;
        bool win;
    };
    const Case cases[] = {
        {1000, 500, 800, 400, false},  // both at one half
        {3, 2, 6, 4, false},           // 1/3 against 2/6: equal fractions, unequal HP
        {1000, 500, 800, 401, true},  {1000, 500, 800, 399, false}, {1000, 0, 800, 1, true},
        {100, 90, 1000, 950, true},  // less HP left, but a larger fraction of it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.ownLost << "/" << c.ownMax << " vs " << c.enemyLost << "/" << c.enemyMax);
        BattleTestScene scene;
        auto factory = scene.MakeFactory();
        Castle* own = factory->CreateSelf(scene.CastleAt(*scene.humans, 1))->GetComponent<Castle>();
        Castle* enemy = factory->CreateBot(scene.CastleAt(*scene.orcs, 1), 1)->GetComponent<Castle>();
        // The row's maximum replaces the catalogue's HP before damage is dealt, so the fractions
        // have the denominators the table names.
        own->SetHP(c.ownMax);
        enemy->SetHP(c.enemyMax);
        // The rows count damage in full. In the row with 2 of 3 lost, a cut for the Keep's defence
        // of 20 would leave the own castle fuller than the enemy's 2/6 and turn the expected loss
        // into a win.
        own->RPCGetDamage(c.ownLost);
        enemy->RPCGetDamage(c.enemyLost);
        scene.controller->BattleTimeIsGone();
        EXPECT_EQ(scene.controller->isWinner(), c.win);
        // 200 is the reward of TimeIsGoneWin, so the amount also shows which winning ending was
        // chosen.
        EXPECT_EQ(scene.Coins(), c.win ? 200 : 0);
    }
}

// Writes its name into a shared log; one of them leaves the list while the battle pauses.
struct PauseRecorder : IPause {
    std::string name;
    // Borrowed from the test, which must keep the log alive as long as the recorder is called.
    std::vector<std::string>* calls;
    // Null means the entry stays listed. When set, Pause removes this entry from the very list the
    // controller is working through.
    BattleController* leaveOnPause = nullptr;
    PauseRecorder(std::string n, std::vector<std::string>* c) : name(std::move(n)), calls(c) {}
    void Pause() override {
        calls->push_back("pause " + name);
        if (leaveOnPause) leaveOnPause->RemovePausedObject(this);
    }
    void UnPause() override { calls->push_back("resume " + name); }
};

TEST(BattleEndingsTest, EndBattleAnnouncesTheEndThenPausesEveryEntryInListOrder) {
    BattleTestScene scene;
    BattleController& controller = *scene.controller;
    std::vector<std::string> calls;
    PauseRecorder a("A", &calls), b("B", &calls), c("C", &calls);
    // B sits in the middle on purpose: if its removal shifted the list under a running loop, C
    // would be skipped.
    b.leaveOnPause = &controller;
    for (IPause* entry : {static_cast<IPause*>(&a), static_cast<IPause*>(&b), static_cast<IPause*>(&c)})
        controller.AddPausedObject(entry);
    // The handler reads the stage at the moment of the event, so "ended" proves that subscribers
    // run before gameStage becomes End.
    controller.OnBatleEndet.Subscribe(&calls, nullptr, [&] {
        calls.push_back(controller.gameStage == GameStage::End ? "ended late" : "ended");
    });

    controller.WinDoeToLeave();
    EXPECT_EQ(calls, (std::vector<std::string>{"ended", "pause A", "pause B", "pause C"}));
    // B received its pause although it left during the call, and only the list afterwards lacks
    // it.
    EXPECT_EQ(controller.PausedObjects(), (std::vector<IPause*>{&a, &c}));

    calls.clear();
    // Resuming goes through the current list, so B, no longer on it, gets no resume.
    controller.TutorialUnPause();
    EXPECT_EQ(calls, (std::vector<std::string>{"resume A", "resume C"}));
    EXPECT_EQ(scene.engine.Room().InRoom(), false);
}

// Builds the scene on a room stub that reports being in a room, and counts exactly one leave for
// one ending.
TEST(BattleEndingsTest, EndBattleLeavesTheRoomOfARoomBattle) {
    BattleTestScene scene(BattleTestScene::InRoom{2, true});
    scene.controller->TimeIsGoneLose();
    EXPECT_EQ(scene.Stub().leaves, 1);
}

TEST(BattleLevelUpTest, WithoutARecordedLevelUpNothingIsShown) {
    BattleTestScene scene;
    scene.controller->CheckLevelUp();
    scene.controller->CastleDestrouLose();  // the lose window checks too
    EXPECT_FALSE(scene.app->lvlUp);
    EXPECT_FALSE(scene.lvlUpWindow->isActive());
    // Looking for a level-up must not create the key as a side effect.
    EXPECT_FALSE(scene.engine.Prefs().HasKey(PreferenceKeys::LevelUp));
}

TEST(BattleLevelUpTest, ARecordedLevelUpShowsTheNextLevelAndItsMana) {
    BattleTestScene scene;
    scene.controller->SetLevelUp(scene.Account().bases[0], true);  // level 4 of "Keep"
    scene.controller->CheckLevelUp();
    EXPECT_TRUE(scene.app->lvlUp);
    EXPECT_TRUE(scene.lvlUpWindow->isActive());
    // The recorded base is at kOwnBaseLvl, which is 4, and the window names the level after it.
    EXPECT_EQ(scene.lvlUpText->text, "5");
    EXPECT_EQ(scene.lvlUpManaText->text, "Max Mana Increased to 115 points!");
}

// The counter is subscribed after the first call, so that call must pass without a handler and
// stay uncounted: two, not three.
TEST(BattleControllerTest, ObjectSpawnedRaisesSpawnEventEachTime) {
    BattleTestScene scene;
    scene.controller->ObjectSpawned();  // no subscriber: nothing to do
    int spawned = 0;
    scene.controller->SpawnEvent.Subscribe(&spawned, nullptr, [&] { ++spawned; });
    scene.controller->ObjectSpawned();
    scene.controller->ObjectSpawned();
    EXPECT_EQ(spawned, 2);
}

TEST(BattleControllerTest, ListsHoldEachObjectOnceAndRemovingNeverDestroys) {
    BattleTestScene scene;
    BattleController& controller = *scene.controller;
    platform::Ref<platform::GameObject> unit(&scene.engine.CreateGameObject("unit"));
    platform::Ref<platform::GameObject> tower(&scene.engine.CreateGameObject("tower"));
    controller.AddUnit(BattleSide::Self, unit);
    controller.AddUnit(BattleSide::Self, unit);
    // A null is ignored, as is the repeated unit above, so the list ends with one entry.
    controller.AddUnit(BattleSide::Self, nullptr);
    controller.AddTower(BattleSide::Enemy, tower);
    EXPECT_EQ(controller.Units(BattleSide::Self).size(), 1u);
    EXPECT_TRUE(controller.Units(BattleSide::Enemy).empty());
    EXPECT_EQ(controller.Towers(BattleSide::Enemy).size(), 1u);

    controller.RemoveUnit(BattleSide::Self, unit);
    controller.RemoveTower(BattleSide::Self, tower);  // not on that side: nothing changes
    // Lets the engine run, so that a destruction requested by a removal would have taken effect
    // before the references are tested.
    scene.engine.Advance(0.1);
    EXPECT_TRUE(controller.Units(BattleSide::Self).empty());
    EXPECT_EQ(controller.Towers(BattleSide::Enemy).size(), 1u);
    EXPECT_TRUE(unit && tower) << "taken off a list, an object lives on";
}

// A record is found by side and number together: 7 on the enemy side says nothing about 7 on the
// own side. Comparing the shared pointers checks that the same object comes back, not a copy.
TEST(BattleControllerTest, UnitRecordsAreKeptFoundAndDroppedPerSide) {
    BattleTestScene scene;
    BattleController& controller = *scene.controller;
    auto record = std::make_shared<UnitCash>();
    controller.KeepUnitCash(BattleSide::Enemy, 7, record);
    EXPECT_EQ(controller.FindUnitCash(BattleSide::Enemy, 7), record);
    EXPECT_EQ(controller.FindUnitCash(BattleSide::Self, 7), nullptr);
    controller.DropUnitCash(BattleSide::Enemy, 7);
    EXPECT_EQ(controller.FindUnitCash(BattleSide::Enemy, 7), nullptr);
}

}  // namespace
}  // namespace varnhold::testing
