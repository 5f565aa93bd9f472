/*
 * Checks the battle set-up in two parts. The GameBootstrapStart tests build a scene, run one frame
 * and compare what the fakes, the castles and the log hold for different battle types, missing
 * parts and inventories. The handshake tests put a first player in a stubbed room, deliver remote
 * calls straight into the bootstrap's view, and read the replies from the stub's list of sent
 * calls. No second peer runs; the test plays its part by choosing what to deliver.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>
#include <vector>

#include "BootstrapTestScene.h"
#include "account/GameConstant.h"
#include "battle/Castle.h"
#include "battle/ManaController.h"
#include "battle/RemoteCallNames.h"
#include "platform/room/NetworkView.h"
#include "platform/room/OfflineRoomClient.h"

namespace varnhold::testing {
namespace {

using Names = RemoteCallNames;

// A scene without a room runs on the offline client and one with a room on the stub, and each
// keeps its own record of sent calls. The cast tells them apart, so one test can cover both.
size_t SentCount(BootstrapTestScene& t, const std::string& method) {
    if (auto* offline = dynamic_cast<platform::OfflineRoomClient*>(&t.engine().Room()))
        return offline->SentRemoteCallCount(method);
    return t.scene.Stub().Sent(method);
}

// Counts matching lines, not matches within a line. The lines are held in a local so that both
// ends of the search belong to the same list.
size_t ErrorsContaining(BattleTestScene& scene, const std::string& text) {
    const auto errors = scene.Errors();
    return static_cast<size_t>(std::ranges::count_if(
        errors, [&](const std::string& line) { return line.find(text) != std::string::npos; }));
}

struct SideCase {
    const char* name;
    BattleType type;
    std::optional<BattleTestScene::InRoom> room;
    bool firstSide;
    // Serves twice: as the last word expected in the call list and as the switch between the bot
    // checks and the tutorial checks.
    const char* opponent;
    const char* logged;
};

// Runs the same checks for all four configurations. The last is the only one where the local
// player has the second side, so it is the one that shows whether castle, places and camera follow
// the side instead of being fixed.
TEST(GameBootstrapStart, OrderSidesAndOpponentForEachBattleType) {
    const SideCase cases[] = {
        {"PvE", BattleType::PvE, std::nullopt, true, "bot", "PvE"},
        {"tutorial", BattleType::Tutorial, std::nullopt, true, "tutorial", "Tutorial"},
        {"PvP outside a room", BattleType::PvP, std::nullopt, true, "bot", "PvP"},
        {"PvP as second player", BattleType::PvP, BattleTestScene::InRoom{2, true}, false, "bot", "PvP"},
    };
    for (const SideCase& c : cases) {
        SCOPED_TRACE(c.name);
        BootstrapTestScene t(c.type, c.room);
        t.ProvideBotAndPlaceButtons();
        t.Start();
        GameBootstrap& b = *t.bootstrap;

        // The popup comes before the places because each place button is handed the popup, and the
        // opponent comes last, when the player's own side is set up.
        const CallOrder expected{"popup",  "pooling", "place0", "place1",  "place2",
                                 "place3", "place4",  "place5", c.opponent};
        EXPECT_EQ(t.order, expected);
        EXPECT_EQ(b.IsFirstSide(), c.firstSide);
        // The battle type has to be the last info line, so a new info message later in the set-up
        // would break this check.
        EXPECT_EQ(t.scene.InfoLines().back(), c.logged);
        EXPECT_EQ(t.scene.app->TypeScene, TypeScene::Game);

        // The own castle and places are the local player's side; the opponent's are the other.
        ASSERT_TRUE(b.castle());
        platform::Transform* ownParent = c.firstSide ? t.scene.selfParent : t.scene.enemyParent;
        EXPECT_EQ(b.castle()->transform().parent(), ownParent);
        const TowerPlaces& own = c.firstSide ? b.firstPlayerTowerPos : b.secondPlayerTowerPos;
        const TowerPlaces& other = c.firstSide ? b.secondPlayerTowerPos : b.firstPlayerTowerPos;
        EXPECT_EQ(t.pooling->self, own);
        EXPECT_EQ(t.pooling->enemy, other);
        ASSERT_EQ(t.placeButtons.size(), kTowerPlaceCount);
        for (size_t i = 0; i < kTowerPlaceCount; ++i) {
            // Comparing transforms shows that the button was attached to the place object itself,
            // and to the one with the same index.
            EXPECT_EQ(&t.placeButtons[i]->transform(), own[i].Get());
            EXPECT_EQ(t.placeButtons[i]->popup, t.popup);
        }
        EXPECT_EQ(t.popup->mana, b.manaController());
        EXPECT_EQ(t.popup->particle, t.marker);

        // Only the second player of a room turns the camera round.
        const platform::Vector3 cameraAt = t.camera->transform().position();
        EXPECT_EQ(cameraAt, c.firstSide ? platform::Vector3(0, -10.6f, -10) : b.enemyCameraPos);

        if (std::string(c.opponent) == "bot") {
            ASSERT_NE(t.bot, nullptr);
            EXPECT_EQ(t.bot->places, b.secondPlayerTowerPos);  // the bot always plays the second side
            EXPECT_EQ(t.bot->playerCastle, b.castle()->GetComponent<Castle>());
            EXPECT_EQ(t.bot->botName, t.enemyName);
            EXPECT_EQ(t.bot->castleFactory, b.castleFactory());
            EXPECT_EQ(t.scene.controller->gameStage, GameStage::Start);  // the countdown runs first
        } else {
            EXPECT_EQ(t.tutorial->pooling, t.pooling);
        }
        // No battle of this configuration starts the handshake.
        EXPECT_EQ(SentCount(t, Names::EnemyConnect), 0u);
        EXPECT_FALSE(b.isEnemyConnect());
    }
}

// Two collaborators are cleared before Start, and the bot and place button hooks are never
// provided, which makes four gaps. Each must give exactly one error line, and the set-up must
// still carry on past it.
TEST(GameBootstrapStart, AbsentCollaboratorsSkipTheirStepsWithOneLineEach) {
    BootstrapTestScene t(BattleType::PvE);
    t.bootstrap->popupWindow = nullptr;
    t.bootstrap->poolingTowers = nullptr;
    t.Start();
    for (const char* missing : {"no bot", "no tower popup", "no tower pooling", "no tower place buttons"}) {
        SCOPED_TRACE(missing);
        EXPECT_EQ(ErrorsContaining(t.scene, missing), 1u);
    }
    // The tutorial fake is present but not called, since this is a PvE battle, so the list has no
    // entry at all.
    EXPECT_TRUE(t.order.empty());
    // What exists still plays: the own castle stands and the countdown hands over to the clock.
    ASSERT_TRUE(t.bootstrap->castle());
    EXPECT_EQ(t.scene.controller->selfCastle, t.bootstrap->castle());
    // Four seconds are enough for the countdown to finish and the stage to change from Start to
    // Game.
    t.engine().Advance(4.0);
    EXPECT_EQ(t.scene.controller->gameStage, GameStage::Game);
}

// Towers of other bases are skipped without leaving a gap. For {0, 1, 0} the tower with id 1 is on
// another base, so ids 0 and 2 take the first two slots and four stay empty. With seven towers on
// the base, ids 0 to 5 fill the six slots and id 6 is left out with one error line.
TEST(GameBootstrapStart, PopupGetsTheBaseTowersInInventoryOrderWithEmptyTrailingSlots) {
    struct Case {
        const char* name;
        std::vector<int> baseIndices;  // of the inventory's towers; the current base is 0
        std::vector<int> expectedIds;  // the popup's slots, -1 for empty
        size_t overflowErrors;
    };
    const Case cases[] = {
        {"two of three on the base", {0, 1, 0}, {0, 2, -1, -1, -1, -1}, 0},
        {"none", {}, {-1, -1, -1, -1, -1, -1}, 0},
        {"a damaged account with seven", {0, 0, 0, 0, 0, 0, 0}, {0, 1, 2, 3, 4, 5}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BootstrapTestScene t(BattleType::PvE);
        t.AddInventoryTowers(c.baseIndices);
        t.Start();
        std::vector<int> ids;
        // An empty slot is a null pointer and is turned into -1, which cannot clash with the ids,
        // as these start at 0.
        for (const auto& tower : t.popup->towers) ids.push_back(tower ? tower->assetID : -1);
        EXPECT_EQ(ids, c.expectedIds);
        EXPECT_EQ(ErrorsContaining(t.scene, "more than six towers"), c.overflowErrors);
    }
}

// Place buttons are not provided here, so the call list has no place entries between pooling and
// tutorial.
TEST(GameBootstrapStart, TutorialOpponentHas2000HpAndANumberedBotName) {
    BootstrapTestScene t(BattleType::Tutorial);
    t.Start();
    const auto& enemy = t.scene.controller->enemyCastle;
    ASSERT_TRUE(enemy);
    const Castle* castle = enemy->GetComponent<Castle>();
    EXPECT_EQ(castle->HP(), 2000);  // the catalogue castle has 1000
    EXPECT_EQ(castle->maxHP(), 2000);
    EXPECT_EQ(enemy->transform().parent(), t.scene.enemyParent);
    EXPECT_EQ(t.scene.enemyLvlText->text, "1");  // level 0 shows as 1

    // The match results point into the searched string, so the text is copied to a local that
    // outlives them.
    const std::string name = t.enemyName->text;
    std::smatch parts;
    // The number may differ from run to run, so only its form is checked: letters followed by one
    // to three digits. The letters alone must then be one of the known bot names. The assertion
    // stops the test on a mismatch, because parts[1] would be empty.
    ASSERT_TRUE(std::regex_match(name, parts, std::regex("^([A-Za-z]+)([0-9]{1,3})$"))) << name;
    EXPECT_NE(std::ranges::find(GameConstant::BotNames, parts[1].str()), GameConstant::BotNames.end());
    // No countdown: the clock runs at once.
    EXPECT_EQ(t.scene.controller->gameStage, GameStage::Game);
    EXPECT_EQ(t.order, (CallOrder{"popup", "pooling", "tutorial"}));
}

// --- handshake, driven by delivering the calls into the bootstrap's view as the room service does

class GameBootstrapHandshake : public ::testing::Test {
protected:
    // Joins as the first player and runs the set-up before each test. The trigger resource and the
    // nickname are put in place first, so that they are there when the handshake creates the
    // heartbeat object and sends the name.
    GameBootstrapHandshake() : t(BattleType::PvP, BattleTestScene::InRoom{1, true}) {
        t.engine().Resources().Register(GameBootstrap::kDisconnectTriggerPath,
                                        {"DisconnectTrigger", [](platform::GameObject& o) {
                                             // No id is registered here, unlike for the scene's
                                             // own views: this template is instantiated during the
                                             // handshake, and the test finds the view through the
                                             // id that the bootstrap reports.
                                             o.AddComponent<platform::NetworkView>();
                                             o.AddComponent<TriggerFake>();
                                         }});
        t.scene.Account().NickName = "Hero";
        t.Start();
    }
    // A true result means that the call reached a receiver, not that the receiver accepted it: ids
    // that are refused with an error line still return true.
    bool Deliver(const std::string& method, std::vector<platform::RemoteArg> args = {},
                 int32_t viewId = BootstrapTestScene::kBootstrapViewID) {
        return t.scene.Stub().Views().Deliver({viewId, method, std::move(args), 2});
    }
    std::vector<std::string> SentNames() const {
        std::vector<std::string> names;
        for (const auto& call : t.scene.Stub().sent) names.push_back(call.method);
        return names;
    }

    BootstrapTestScene t;
};

// Both sides send EnemyConnect and answer the first one they get, so an answer to every call would
// go back and forth without end. The test delivers the call twice and expects one event and one
// answer.
TEST_F(GameBootstrapHandshake, FirstEnemyConnectRaisesOnceAndAnswersOnce) {
    GameBootstrap& b = *t.bootstrap;
    int raised = 0;
    b.OnEnemyConnect.Subscribe(this, nullptr, [&raised] { ++raised; });
    // Drops whatever the set-up sent, so the indices used below count from the handshake's first
    // call.
    t.scene.Stub().sent.clear();

    b.OnlineInitialize();
    EXPECT_EQ(SentNames(), std::vector<std::string>{Names::EnemyConnect});

    ASSERT_TRUE(Deliver(Names::EnemyConnect));
    ASSERT_TRUE(Deliver(Names::EnemyConnect));  // the other side's answer: no second answer
    EXPECT_EQ(raised, 1);
    EXPECT_TRUE(b.isEnemyConnect());
    // OnEnemyConnect ran the castle announcement, then the heartbeat, then the name; the answer last.
    const std::vector<std::string> expected{Names::EnemyConnect, Names::SpawnEnemyCastle,
                                            Names::InitEnemyDisconnectRrigger, Names::SetEnemyName,
                                            Names::EnemyConnect};
    EXPECT_EQ(SentNames(), expected);

    const auto& sent = t.scene.Stub().sent;
    // In the list above, entry 0 is the opening call, 1 the castle, 2 the heartbeat id, 3 the name
    // and 4 the answer.
    EXPECT_EQ(std::get<int32_t>(sent[2].args.at(0)), b.selfDisconnectTriggerID());
    EXPECT_EQ(std::get<std::string>(sent[3].args.at(0)), "Hero");
    platform::RoomView* own = t.scene.Stub().FindView(b.selfDisconnectTriggerID());
    ASSERT_NE(own, nullptr);
    // Goes from the announced id to the view, its object and the fake on it, which proves that the
    // id sent to the opponent belongs to the heartbeat object started here. One initialisation
    // means that the second EnemyConnect did not start it again.
    EXPECT_EQ(t.engine().ObjectFromHandle(own->ObjectHandle())->GetComponent<TriggerFake>()->initializations,
              1);
}

// Covers the receiving half of the handshake without running the sending half: each call is
// delivered on its own, with the arguments the opponent would send.
TEST_F(GameBootstrapHandshake, ReceiversShowTheNameAndStartTheOpponentsHeartbeat) {
    GameBootstrap& b = *t.bootstrap;
    ASSERT_TRUE(Deliver(Names::SetEnemyName, {std::string("Rival")}));
    EXPECT_EQ(t.enemyName->text, "Rival");
    // The name goes to the panel and also into the newest battle result, whose outcome is still
    // false at this point.
    ASSERT_FALSE(t.scene.Account().battleResults.empty());
    EXPECT_EQ(t.scene.Account().battleResults.back().enemyName, "Rival");
    EXPECT_FALSE(t.scene.Account().battleResults.back().battleResult);

    // The opponent's heartbeat object, as its networked instantiation leaves it here.
    platform::GameObject& mirror = t.engine().CreateGameObject("Enemy trigger");
    // The receiver looks the object up by this id, so the view has to be registered before the
    // call is delivered.
    mirror.AddComponent<platform::NetworkView>().RegisterAs(2001);
    auto& trigger = mirror.AddComponent<TriggerFake>();
    ASSERT_TRUE(Deliver(Names::InitEnemyDisconnectRrigger, {int32_t{2001}}));
    EXPECT_EQ(b.enemyDisconnectTriggerID(), 2001);
    EXPECT_EQ(trigger.initializations, 1);

    // Unknown ids and this side's own objects are refused with a line each.
    const size_t errors = t.scene.Errors().size();
    ASSERT_TRUE(Deliver(Names::InitEnemyDisconnectRrigger, {int32_t{2999}}));
    // The castle's id does exist but belongs to this side, so it tests a different refusal from
    // the unknown 2999. Neither call may replace the stored 2001.
    ASSERT_TRUE(Deliver(Names::InitEnemyDisconnectRrigger,
                        {b.castle()->GetComponent<platform::NetworkView>()->ViewID()}));
    EXPECT_EQ(t.scene.Errors().size(), errors + 2);
    EXPECT_EQ(b.enemyDisconnectTriggerID(), 2001);
}

}  // namespace
}  // namespace varnhold::testing
