/*
 * Takes a BattleTimer through countdown, running clock and end in simulated time, and checks the
 * texts, the controller's stage and the messages to a peer. A test first sets
 * startBattleTimerCount or battleTime, then calls Initialize for the countdown or
 * TutorialInitialize to go straight to the clock, and then advances the engine. From a count of 3,
 * "Fight" appears after 3 seconds, the stage becomes Game at 3.5 and the clock first ticks at 4.5.
 * Outgoing calls are read from the offline room's record, while incoming ones are dispatched
 * directly into the view's methods.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/BattleController.h"
#include "battle/BattleTimer.h"
#include "battle/SoundEventsForTests.h"
#include "menu/App.h"
#include "platform/core/Engine.h"
#include "platform/room/NetworkView.h"
#include "platform/room/OfflineRoomClient.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"

namespace varnhold {
namespace {

using platform::Engine;
using platform::GameObject;

// A battle scene with just the timer, its widgets, a controller and the device's App.
struct BattleTimerTest : ::testing::Test {
    Engine engine;
    // Declared after the engine so that it ends before the engine is destroyed.
    Engine::Scope scope{engine};
    App* app = nullptr;
    BattleController* controller = nullptr;
    BattleTimer* timer = nullptr;
    platform::NetworkView* view = nullptr;
    platform::Text* clockText = nullptr;
    platform::Text* countText = nullptr;
    platform::Canvas* canvas = nullptr;

    // The battle type is a parameter because it decides whether counts are sent to a peer. It is
    // stored in the App before the timer exists, so the timer meets the final value whenever it
    // reads it.
    explicit BattleTimerTest(BattleType type = BattleType::PvE) {
        // Recording has to be on before a timer starts, or the first count sent would be missing
        // from the record.
        Room().RecordSentCalls();
        app = &engine.CreateGameObject("App").AddComponent<App>();
        app->_battleType = type;
        testing::AddSoundEvents(engine, {TypeSoundEvent::StartFight});
        controller = &engine.CreateGameObject("BattleController").AddComponent<BattleController>();
        GameObject& canvasObject = engine.CreateGameObject("StartCanvas");
        canvas = &canvasObject.AddComponent<platform::Canvas>();
        GameObject& countObject = engine.CreateGameObject("StartBattleText", &canvasObject.transform());
        // Placed off centre so that the reset of x to 0 shows, while y must keep its 40.
        countObject.transform().SetLocalPosition({250.0f, 40.0f, 0.0f});
        countText = &countObject.AddComponent<platform::Text>();
        clockText = &engine.CreateGameObject("BattleTimerText").AddComponent<platform::Text>();

        engine.BeginConstruction();
        GameObject& timerObject = engine.CreateGameObject("BattleTimer");
        view = &timerObject.AddComponent<platform::NetworkView>();
        timer = &timerObject.AddComponent<BattleTimer>();
        engine.EndConstruction();
        // The tests address their incoming calls to this id and expect it in the outgoing ones.
        view->RegisterAs(7);
        timer->battleTimerText = clockText;
        timer->startBattleText = countText;
        timer->startCanvas = canvas;
        timer->battleController = controller;
    }

    // The downcast holds because the fixture never replaces the engine's own client.
    platform::OfflineRoomClient& Room() { return static_cast<platform::OfflineRoomClient&>(engine.Room()); }

    // Steps in small frames so that waits end within a frame of their due time.
    void Run(double seconds) { engine.Advance(seconds, 0.01); }

    // The countdown text now and then once a second, `count` readings in all.
    std::vector<std::string> CountdownTexts(int count) {
        // The first reading is taken without waiting, so four readings cover three seconds: at 0,
        // 1, 2 and 3.
        std::vector<std::string> shown{countText->text};
        for (int i = 1; i < count; ++i) {
            Run(1.0);
            shown.push_back(countText->text);
        }
        return shown;
    }
};

// The same scene with the battle type switched to PvP, for the tests in which a peer takes part.
struct PvPBattleTimerTest : BattleTimerTest {
    PvPBattleTimerTest() : BattleTimerTest(BattleType::PvP) {}
};

TEST_F(BattleTimerTest, CountsThreeTwoOneFightAndStartsTheClockThreeAndAHalfSecondsLater) {
    timer->battleTime = 185;
    timer->Initialize();
    EXPECT_FLOAT_EQ(countText->transform().localPosition().x, 0.0f);
    EXPECT_FLOAT_EQ(countText->transform().localPosition().y, 40.0f);
    EXPECT_FLOAT_EQ(countText->transform().localScale().x, 1.5f);
    EXPECT_EQ(testing::EffectsPlayed(engine), (std::vector<std::string>{"StartFight"}));

    // Initialize shows "3" at once, so after these readings 3.0 seconds have passed and "Fight"
    // has just appeared.
    EXPECT_EQ(CountdownTexts(4), (std::vector<std::string>{"3", "2", "1", "Fight"}));
    EXPECT_EQ(timer->startBattleTimerCount, 0);
    // 3.0 s: "Fight" is up, the stage has not changed yet.
    EXPECT_EQ(controller->gameStage, GameStage::Start);
    EXPECT_TRUE(canvas->enabled());
    // 3.45 s in all, just short of the change at 3.5. Checking 0.05 s to either side keeps the
    // test clear of frame rounding.
    Run(0.45);
    EXPECT_EQ(controller->gameStage, GameStage::Start);
    Run(0.1);  // 3.55 s after Initialize
    EXPECT_EQ(controller->gameStage, GameStage::Game);
    EXPECT_FALSE(canvas->enabled());
    // Starting the clock writes nothing; its text first changes when a whole second is over.
    EXPECT_EQ(clockText->text, "");

    // The clock's first second ends 4.5 s after Initialize.
    Run(0.9);
    // 4.45 s in all, so the first tick is still due.
    EXPECT_EQ(timer->battleTime, 185);
    // At 4.55 s one tick has passed: 184 seconds are 3 minutes and 4 seconds.
    Run(0.1);
    EXPECT_EQ(timer->battleTime, 184);
    EXPECT_EQ(clockText->text, "3:04");
}

TEST_F(BattleTimerTest, EachCountPopsAtOneAndAHalfAndShrinksToOneInSixTenths) {
    timer->Initialize();
    platform::Transform& shown = countText->transform();
    EXPECT_FLOAT_EQ(shown.localScale().y, 1.5f);
    // Halfway through the shrink, so the scale has to lie strictly between its two ends.
    Run(0.3);
    EXPECT_LT(shown.localScale().y, 1.5f);
    EXPECT_GT(shown.localScale().y, 1.0f);
    // 0.65 s in all, past the end of the shrink at 0.6.
    Run(0.35);
    EXPECT_FLOAT_EQ(shown.localScale().z, 1.0f);
    // 1.05 s in all: the second count appeared at 1.0 and is only 0.05 s into its own shrink, so
    // it is still above 1.4.
    Run(0.4);  // the next count starts big again
    EXPECT_EQ(countText->text, "2");
    EXPECT_GT(shown.localScale().x, 1.4f);
}

// With nothing to count, only the half second of "Fight" remains before the stage changes.
TEST_F(BattleTimerTest, ZeroCountShowsFightAtOnceAndStartsTheClockHalfASecondLater) {
    timer->startBattleTimerCount = 0;
    timer->Initialize();
    EXPECT_EQ(countText->text, "Fight");
    Run(0.45);
    EXPECT_EQ(controller->gameStage, GameStage::Start);
    Run(0.1);
    EXPECT_EQ(controller->gameStage, GameStage::Game);
}

TEST_F(BattleTimerTest, ClockDisplayShowsMinutesAndTwoDigitSecondsWithoutSign) {
    struct Case {
        int32_t seconds;
        const char* shown;
    };
    // Minutes are not split into hours, so 3725 becomes 62 minutes and 5 seconds. A negative value
    // shows its magnitude: -61 reads like 61.
    const Case cases[] = {{185, "3:05"},  {59, "0:59"},  {0, "0:00"},    {-1, "0:01"},
                          {600, "10:00"}, {-61, "1:01"}, {3725, "62:05"}};
    for (const Case& c : cases) {
        timer->SetTime(c.seconds);
        EXPECT_EQ(clockText->text, c.shown) << c.seconds;
    }
    // The magnitude, 2147483648, does not fit into int32_t, so negating in that type would
    // overflow. Divided by 60 it gives 35791394 minutes and 8 seconds.
    EXPECT_EQ(BattleTimer::FormatTime(INT32_MIN), "35791394:08");
}

// Zero is still playing time. The battle ends on the tick that takes the clock below zero, so a
// battleTime of 1 lasts two ticks.
TEST_F(BattleTimerTest, BattleEndsOneSecondAfterTheClockShowsZero) {
    timer->startBattleTimerCount = 0;
    timer->battleTime = 1;
    timer->Initialize();
    Run(0.55 + 1.0);  // clock started at 0.5 s, first second over at 1.5 s
    EXPECT_EQ(clockText->text, "0:00");
    EXPECT_EQ(controller->gameStage, GameStage::Game);
    // 2.55 s in all: the second tick, at 2.5, moves the clock from 0 to -1 and ends the battle.
    // The display drops the sign and shows "0:01".
    Run(1.0);
    EXPECT_EQ(timer->battleTime, -1);
    EXPECT_EQ(clockText->text, "0:01");
    EXPECT_EQ(controller->gameStage, GameStage::End);
    Run(3.0);  // the clock has stopped for good
    EXPECT_EQ(timer->battleTime, -1);
}

// The sign is checked when the clock starts, before any tick, so the battle ends without the clock
// text ever being written.
TEST_F(BattleTimerTest, NegativeTimeAtTheClocksStartEndsTheBattleAtOnce) {
    timer->battleTime = -1;
    timer->TutorialInitialize();
    EXPECT_EQ(controller->gameStage, GameStage::End);
    EXPECT_EQ(clockText->text, "");
}

TEST_F(BattleTimerTest, PauseHoldsTheClockButNotTheCountdown) {
    timer->battleTime = 100;
    timer->Initialize();
    // Paused right after the start, yet the counts keep their pace and the stage still reaches
    // Game; only the clock honours the pause.
    timer->Pause();
    EXPECT_EQ(CountdownTexts(4), (std::vector<std::string>{"3", "2", "1", "Fight"}));
    Run(0.55);
    EXPECT_EQ(controller->gameStage, GameStage::Game);
    Run(5.0);
    EXPECT_EQ(timer->battleTime, 100);
    timer->UnPause();
    // The seconds spent paused are not caught up: one second after the resume the clock has lost
    // one, from 100 to 99.
    Run(1.0);
    EXPECT_EQ(timer->battleTime, 99);
    EXPECT_EQ(clockText->text, "1:39");
}

TEST_F(BattleTimerTest, EndingThroughThePausedObjectsStopsTheClock) {
    timer->startBattleTimerCount = 0;
    timer->battleTime = 50;
    timer->Initialize();
    // Initialize puts the timer on the controller's list, which is how PauseAll reaches it further
    // down.
    ASSERT_EQ(controller->PausedObjects(), (std::vector<IPause*>{timer}));
    // The clock starts at 0.5 s and ticks at 1.5 and 2.5, so 50 becomes 48.
    Run(2.55);
    EXPECT_EQ(timer->battleTime, 48);
    controller->PauseAll();
    Run(3.0);
    EXPECT_EQ(timer->battleTime, 48);
}

TEST_F(BattleTimerTest, TutorialSkipsTheCountdown) {
    timer->battleTime = 10;
    timer->TutorialInitialize();
    EXPECT_FALSE(canvas->enabled());
    EXPECT_EQ(controller->gameStage, GameStage::Game);
    EXPECT_EQ(controller->PausedObjects(), (std::vector<IPause*>{timer}));
    // There is no countdown and no half second of "Fight", so the first tick is due at 1.0 s; the
    // extra frame carries the test past it.
    Run(1.01);
    EXPECT_EQ(clockText->text, "0:09");
    EXPECT_EQ(countText->text, "");
}

// A peer can only move the countdown forward. The count is 2 after the first text, so a received 3
// is ignored and a received 1 is taken; the next text is then "1" instead of "2", and "Fight"
// comes a second earlier.
TEST_F(BattleTimerTest, SmallerStartCountFromThePeerIsTakenLargerIgnored) {
    timer->Initialize();  // shows 3, count now 2
    auto receive = [&](int32_t sec) {
        return view->Methods().Dispatch({7, "StartTimerSynchron", {platform::RemoteArg{sec}}, 2},
                                        &engine.Log());
    };
    // True although the value is ignored: the result says that a method took the call, not that
    // the count changed.
    EXPECT_TRUE(receive(3));
    EXPECT_EQ(timer->startBattleTimerCount, 2);
    EXPECT_TRUE(receive(1));
    EXPECT_EQ(timer->startBattleTimerCount, 1);
    Run(1.0);
    EXPECT_EQ(countText->text, "1");
    Run(1.0);
    EXPECT_EQ(countText->text, "Fight");
}

TEST_F(BattleTimerTest, ABotBattleSendsNoCountdownToAPeer) {
    timer->Initialize();
    // Long enough for the whole countdown, so no later count can have been sent either.
    Run(4.0);
    EXPECT_EQ(Room().SentRemoteCallCount("StartTimerSynchron"), 0u);
}

TEST_F(PvPBattleTimerTest, RoomBattleSendsEachCountToThePeer) {
    timer->Initialize();
    // Stops here if nothing was sent, since the next lines dereference the result.
    ASSERT_TRUE(Room().LastSentRemoteCall());
    EXPECT_EQ(Room().LastSentRemoteCall()->viewId, 7);
    // The value sent is the count on display, 3, not the 2 that remains afterwards.
    EXPECT_EQ(Room().LastSentRemoteCall()->args, (std::vector<platform::RemoteArg>{int32_t{3}}));
    // Counts go out at 0, 1 and 2 seconds, which makes three calls, the last with 1. The next step
    // is due at 3.0 and is not reached.
    Run(2.5);
    EXPECT_EQ(Room().SentRemoteCallCount("StartTimerSynchron"), 3u);
    EXPECT_EQ(Room().LastSentRemoteCall()->args, (std::vector<platform::RemoteArg>{int32_t{1}}));
}

TEST_F(PvPBattleTimerTest, AskingPeerAdoptsTheOthersClock) {
    timer->battleTime = 120;
    // Asking only sends a request without arguments; the clock itself changes when an answer
    // arrives as "SetTime".
    timer->TimeSynchron();
    ASSERT_TRUE(Room().LastSentRemoteCall());
    EXPECT_EQ(Room().LastSentRemoteCall()->method, "GetTime");
    EXPECT_TRUE(Room().LastSentRemoteCall()->args.empty());

    // This peer answers a "GetTime" with its own clock...
    EXPECT_TRUE(view->Methods().Dispatch({7, "GetTime", {}, 2}, &engine.Log()));
    EXPECT_EQ(Room().LastSentRemoteCall()->method, "SetTime");
    EXPECT_EQ(Room().LastSentRemoteCall()->args, (std::vector<platform::RemoteArg>{int32_t{120}}));

    // ...and takes the clock a "SetTime" brings.
    EXPECT_TRUE(
        view->Methods().Dispatch({7, "SetTime", {platform::RemoteArg{int32_t{95}}}, 2}, &engine.Log()));
    // A received time replaces the running value as well as the text, so later ticks go on from
    // 95.
    EXPECT_EQ(timer->battleTime, 95);
    EXPECT_EQ(clockText->text, "1:35");
}

TEST_F(PvPBattleTimerTest, SecondConnectionEventStartsNoSecondCountdown) {
    platform::EventHandler onEnemyConnect;
    onEnemyConnect.Subscribe<&BattleTimer::Initialize>(timer);
    // Gives the timer the event it is subscribed to, so that it can take itself off on the first
    // connection. The second Raise then finds no handler.
    timer->onEnemyConnect = &onEnemyConnect;
    onEnemyConnect.Raise();
    onEnemyConnect.Raise();
    EXPECT_EQ(onEnemyConnect.Count(), 0u);
    EXPECT_EQ(controller->PausedObjects().size(), 1u);
    // One start leaves 2. A second start would have taken another count, and two countdowns side
    // by side would lower the number twice a second.
    EXPECT_EQ(timer->startBattleTimerCount, 2);
    Run(1.0);
    EXPECT_EQ(timer->startBattleTimerCount, 1);
}

TEST_F(BattleTimerTest, GoingToTheBackgroundPausesOnlyARunningBattle) {
    // The timer's own rule only: the controller, which pauses everything itself, stays out of it.
    controller->SetEnabled(false);
    timer->startBattleTimerCount = 0;
    timer->Initialize();
    engine.application().SetPaused(true);
    EXPECT_FALSE(timer->pause);  // still in the countdown
    engine.application().SetPaused(false);

    // Passes the 0.5 s mark, after which the stage is Game and going to the background counts as a
    // pause.
    Run(0.55);
    ASSERT_EQ(controller->gameStage, GameStage::Game);
    engine.application().SetPaused(true);
    EXPECT_TRUE(timer->pause);
    engine.application().SetPaused(false);
    EXPECT_TRUE(timer->pause);  // only the battle's resume clears it
}

// Covers both places that could still reach a destroyed timer: the controller's list of paused
// objects and the view's table of methods.
TEST_F(BattleTimerTest, DestroyedTimerLeavesThePausedObjectsAndItsView) {
    timer->Initialize();
    engine.Destroy(timer);
    // Gives the engine two frames to carry out the destruction before its traces are looked for.
    Run(0.02);
    EXPECT_TRUE(controller->PausedObjects().empty());
    EXPECT_FALSE(view->Methods().Has("GetTime"));
    // False means that no method took the call, so a late message from a peer ends here.
    EXPECT_FALSE(
        view->Methods().Dispatch({7, "SetTime", {platform::RemoteArg{int32_t{5}}}, 2}, &engine.Log()));
}

}  // namespace
}  // namespace varnhold
