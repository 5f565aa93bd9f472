/*
 * Drives a whole bot through BotScene: its difficulty, its set-up, the choice between tower, merge
 * and unit, and the unit spawning. A choice is started in two ways, by the timed move routine and
 * by a reaction to an event, and it shows in the count of enemy units, the mana pool and the
 * number of random draws. Tests that look at one way switch the other off or keep the battle from
 * beginning. Values must be scripted right before the step that draws them, after Initialize.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "BotScene.h"
#include "battle/Castle.h"
#include "battle/ManaController.h"
#include "platform/ui/Text.h"

namespace varnhold::testing {
namespace {

TEST(BotTest, ComplexityFallsWithTheRecentBattleCount) {
    // The value drops by 3 at each odd count and stops at 40: n = 3 gives 55 - 2 * 3 = 49 and n =
    // 9 gives 55 - 5 * 3 = 40. The check with 25 shows that the lower bound holds for longer
    // lists.
    const std::vector<float> expected{55, 52, 52, 49, 49, 46, 46, 43, 43, 40, 40};
    for (size_t n = 0; n < expected.size(); ++n) EXPECT_EQ(Bot::Complexity(n), expected[n]) << "n = " << n;
    EXPECT_EQ(Bot::Complexity(25), 40.0f);
}

TEST(BotTest, InitializeNamesTheBotRecordsTheBattleAndBuildsItsCastle) {
    BotScene scene;
    ASSERT_EQ(scene.Account().battleResults.size(), 1u);
    scene.Initialize();
    Bot& bot = *scene.bot;
    EXPECT_EQ(bot.botComplexity, 52.0f) << "one battle was already in the list";
    ASSERT_FALSE(bot.Name.empty());
    EXPECT_EQ(scene.botName->text, bot.Name);
    ASSERT_EQ(scene.Account().battleResults.size(), 2u);
    EXPECT_EQ(scene.Account().battleResults.back().enemyName, bot.Name);
    // The entry is added at the start of the battle, with the result false until something changes
    // it.
    EXPECT_FALSE(scene.Account().battleResults.back().battleResult);

    ASSERT_TRUE(bot.botCastle);
    ASSERT_TRUE(bot.botManaController);
    EXPECT_EQ(scene.controller->enemyCastle.Get(), &bot.botCastle->gameObject());
    // The bot must be in the controller's list of pausable objects, next to the castle it
    // registers there as the enemy's.
    const auto& paused = scene.controller->PausedObjects();
    EXPECT_NE(std::find(paused.begin(), paused.end(), &bot), paused.end());
    ASSERT_TRUE(bot.botBaseData);
    EXPECT_EQ(bot.botBaseData->baseLvl, BattleTestScene::kOwnBaseLvl);
    EXPECT_EQ(bot.botBaseData->chouenMobData, scene.Account().GetCurrentBase()->chouenMobData)
        << "the bot fields the player's own unit records";
}

TEST(BotTest, AheadOnlyWhileTheBotCastleIsWholeAndThePlayersIsNot) {
    struct Case {
        int playerDamage;
        int botDamage;
        bool ahead;
    };
    // The bot is ahead by the state of the castles, not by the amount of damage: 1 point on the
    // player's castle is enough, and 1 point on the bot's own cancels it.
    const std::vector<Case> cases{
        {0, 0, false}, {1, 0, true}, {700, 0, true}, {1, 1, false}, {0, 300, false}};
    for (const Case& c : cases) {
        // Damage stays on a castle, so each case needs a new scene. Initialize must come before
        // the damage because it builds the bot's castle.
        BotScene scene;
        scene.Initialize();
        if (c.playerDamage > 0) scene.playerCastle->RPCGetDamage(c.playerDamage);
        if (c.botDamage > 0) scene.bot->botCastle->RPCGetDamage(c.botDamage);
        EXPECT_EQ(scene.bot->IsAhead(), c.ahead) << c.playerDamage << " vs " << c.botDamage;
    }
}

TEST(BotTest, ChoiceTableNeverBuildsOnAFullSideAndNeverMergesOnAnEmptyOne) {
    for (bool ahead : {false, true}) {
        EXPECT_EQ(Bot::ChoiceTable(6, ahead).tower, 0);
        EXPECT_EQ(Bot::ChoiceTable(0, ahead).merge, 0);
        for (int occupied = 0; occupied <= 6; ++occupied) {
            const Bot::Chances chances = Bot::ChoiceTable(occupied, ahead);
            // The chances are percentages, and what tower and merge leave over is the unit's
            // share. A full side while ahead gives 0 for a tower, 50 for a merge and so 50 for a
            // unit; the unit's share must not drop below 10.
            EXPECT_GE(100 - chances.tower - chances.merge, 10) << occupied << (ahead ? " ahead" : "");
        }
    }
    EXPECT_EQ(Bot::ChoiceTable(6, true).merge, 50);
    EXPECT_EQ(Bot::ChoiceTable(2, false).tower, 20);
    EXPECT_EQ(Bot::ChoiceTable(3, true).merge, 60);
    EXPECT_EQ(Bot::ChoiceTable(0, true).tower, 90);
}

// The move routine: a unit spawned by a choice is how a choice shows. Reactions are off.
TEST(BotTest, MoveRoutineMakesItsFirstChoiceAfterEightSeconds) {
    BotScene scene;
    scene.controller->gameStage = GameStage::Game;
    scene.Initialize();
    // A reaction needs a draw no higher than the complexity, and draws start at 0, so -1 turns
    // reactions off.
    scene.bot->botComplexity = -1.0f;
    scene.Run(7.9);
    EXPECT_EQ(scene.EnemyUnitCount(), 0u);
    // With no place taken and the bot not ahead, a tower has 30 of 100 and a merge 0, so 99 falls
    // in the unit's share.
    scene.engine.random().Script({99, 0});  // a unit; the first ready one
    scene.Run(0.2);
    ASSERT_EQ(scene.EnemyUnitCount(), 1u);
    EXPECT_EQ(scene.BotPool().MP, scene.BotPool().maxMP() - 2) << "a militia costs 2";
}

TEST(BotTest, MoveRoutineEndsForGoodWhenTheBattleHasNotBegunAtEightSeconds) {
    BotScene scene;
    scene.Initialize();
    scene.bot->botComplexity = -1.0f;
    scene.Run(8.1);
    // The stage is looked at when the eight seconds are over. Setting it afterwards does not bring
    // the routine back, so 30 further seconds draw nothing.
    scene.controller->gameStage = GameStage::Game;
    const int64_t draws = scene.engine.random().Draws();
    scene.Run(30.0);
    EXPECT_EQ(scene.engine.random().Draws(), draws) << "no choice is ever made";
    EXPECT_EQ(scene.EnemyUnitCount(), 0u);
}

TEST(BotTest, ReactionAnswersWithinComplexityAfterADelayAndNotWhilePaused) {
    BotScene scene;
    scene.Initialize();
    Bot& bot = *scene.bot;
    bot.botComplexity = 55.0f;
    platform::Random& random = scene.engine.random();

    // The stage is not set to Game in this test, so the move routine makes no choice and every
    // unit comes from a reaction. Reactions do not wait for that stage.
    random.Script({56});
    scene.controller->SpawnEvent.Raise();
    scene.Run(3.0);
    EXPECT_EQ(scene.EnemyUnitCount(), 0u) << "56 lies above the complexity";

    // 55 equals the complexity and still counts as an answer. 99 and 0 are drawn later, once the
    // 2.5 s are over: a unit, then the first ready one.
    random.Script({55, 99, 0});
    random.ScriptFloats({2.5f});
    scene.controller->SpawnEvent.Raise();
    // Lowering the complexity here leaves the pending reaction alone, since its draw was compared
    // when the event was raised.
    bot.botComplexity = -1.0f;  // the bot's own spending asks again; those must not count here
    scene.Run(2.4);
    EXPECT_EQ(scene.EnemyUnitCount(), 0u);
    scene.Run(0.2);
    EXPECT_EQ(scene.EnemyUnitCount(), 1u);

    bot.botComplexity = 100.0f;
    random.Script({0});
    random.ScriptFloats({1.0f});
    scene.controller->SpawnEvent.Raise();
    bot.Pause();
    // The delay was 1 s, so 2 s would have been long enough for the reaction to show. It is
    // dropped, not postponed: after UnPause the count grows by the new reaction's unit alone.
    scene.Run(2.0);
    EXPECT_EQ(scene.EnemyUnitCount(), 1u) << "a pause stops the pending reaction";
    const int64_t draws = random.Draws();
    scene.controller->SpawnEvent.Raise();
    EXPECT_EQ(random.Draws(), draws) << "a paused bot lets every event pass";
    bot.UnPause();
    random.Script({0, 99, 0});
    random.ScriptFloats({1.0f});
    scene.controller->SpawnEvent.Raise();
    scene.Run(1.1);
    EXPECT_EQ(scene.EnemyUnitCount(), 2u) << "answering again once resumed";
}

TEST(BotTest, TheBotsPoolAsksForAReactionAndTheEndOfTheBattleStopsThePlayersEvents) {
    BotScene scene;
    scene.Initialize();
    platform::Random& random = scene.engine.random();
    int64_t draws = random.Draws();
    // 100 lies above the 52 the bot starts with, so the draw is made but no reaction follows.
    random.Script({100});  // let it pass
    scene.BotPool().SubtractMana(1);
    EXPECT_EQ(random.Draws(), draws + 1);

    scene.controller->OnBatleEndet.Raise();
    draws = random.Draws();
    scene.controller->SpawnEvent.Raise();
    EXPECT_EQ(random.Draws(), draws);
}

TEST(BotTest, UnitsWaitForTheirCooldownAndTheirManaCost) {
    BotScene scene;
    scene.Initialize();
    Bot& bot = *scene.bot;
    bot.botComplexity = -1.0f;
    ManaController& pool = scene.BotPool();
    const auto& records = scene.Account().GetCurrentBase()->chouenMobData;
    platform::Random& random = scene.engine.random();
    const platform::DateTime start = scene.engine.Now();

    // The value is an index into the units that are ready, not into all records. That is why 0
    // means the militia here and the archer in the next call.
    random.Script({0});
    bot.SpawnUnit();
    ASSERT_EQ(scene.EnemyUnitCount(), 1u);
    EXPECT_EQ(pool.MP, pool.maxMP() - 2);
    EXPECT_EQ(records[0]->botCooldown, start.AddSeconds(3.0)) << "written into the player's own record";

    random.Script({0});  // only the archer is ready now
    bot.SpawnUnit();
    ASSERT_EQ(scene.EnemyUnitCount(), 2u);
    EXPECT_EQ(pool.MP, pool.maxMP() - 5);
    EXPECT_EQ(records[1]->botCooldown, start.AddSeconds(4.0));

    bot.SpawnUnit();
    EXPECT_EQ(scene.EnemyUnitCount(), 2u) << "both on cooldown and no tower to fall back on";

    scene.Run(3.1);
    // 3.1 s is past the militia's 3 s but short of the archer's 4 s, so the militia is the one
    // candidate, and the pool alone decides.
    pool.MP = 1;
    random.Script({0});
    bot.SpawnUnit();
    EXPECT_EQ(scene.EnemyUnitCount(), 2u) << "1 MP buys no militia";
    EXPECT_EQ(pool.MP, 1);
    // A purchase refused for lack of mana must not restart the cooldown. Otherwise the next call,
    // with a pool of exactly 2, could not spawn the militia.
    EXPECT_EQ(records[0]->botCooldown, start.AddSeconds(3.0));
    pool.MP = 2;
    random.Script({0});
    bot.SpawnUnit();
    EXPECT_EQ(scene.EnemyUnitCount(), 3u);
    EXPECT_EQ(pool.MP, 0);
}

}  // namespace
}  // namespace varnhold::testing
