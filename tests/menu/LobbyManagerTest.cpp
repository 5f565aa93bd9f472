/*
 * Drives the play path from the war window through the search window and the lobby to a scene
 * load, on a simulated clock. StartSearchRoom() opens the search and, when the lobby is connected
 * to the master, starts a delay of about three seconds that ends in loading "Game 1". The function
 * registered for that scene appends the App's battle type to `battles`, so the tests read that
 * vector, the prefs, the log and the account to tell what was started and what was kept. The
 * fixture wires the objects by hand and steps two frames before it opens the war window, so the
 * lobby is already connected when a test body begins.
 */
#include <gtest/gtest.h>

#include <string>

#include "account/AccountTestCatalogue.h"
#include "account/EnergyController.h"
#include "menu/App.h"
#include "menu/Bootstrap.h"
#include "menu/LobbyManager.h"
#include "menu/SearchWindow.h"
#include "menu/Tip.h"
#include "menu/TipsEngine.h"
#include "menu/UIManager.h"
#include "menu/WarWindow.h"
#include "platform/core/Engine.h"
#include "platform/ui/Text.h"

namespace varnhold {
namespace {

using platform::Engine;

// The play road inside the menu: war window, search window with its tips, and the lobby, made in code; the
// battle scene is a stand-in that records the battle type it was loaded for.
struct LobbyManagerTest : ::testing::Test {
    // Must stay the first member: the initialisers below call it in declaration order, and it is
    // destroyed last, after the references to its objects have gone out of use.
    Engine engine;
    Engine::Scope scope{engine};
    App& app = engine.CreateGameObject("App").AddComponent<App>(testing::AccountTestCatalogue::Load());
    UIManager& manager = engine.CreateGameObject("UIManager").AddComponent<UIManager>();
    WarWindow& war = engine.CreateGameObject("WarWindow").AddComponent<WarWindow>();
    SearchWindow& search = engine.CreateGameObject("SearchWindow").AddComponent<SearchWindow>();
    LobbyManager& lobby = engine.CreateGameObject("LobbyManager").AddComponent<LobbyManager>();
    Bootstrap& bootstrap = engine.CreateGameObject("Bootstrap").AddComponent<Bootstrap>();
    // One entry per load of "Game 1", so an empty vector means that no battle was started.
    std::vector<BattleType> battles;

    LobbyManagerTest() {
        engine.Scenes().Register(0, "menu", [](Engine&) {});
        // The battle type is read when the scene loads, not when play is pressed, so an entry
        // shows what the battle itself would find.
        engine.Scenes().Register(1, "Game 1", [this](Engine&) { battles.push_back(app.battleType()); });
        war.uiManager = &manager;
        search.uiManager = &manager;
        manager.WarCanvas = &war;
        bootstrap.warWindow = &war;
        bootstrap.energyController = &bootstrap.gameObject().AddComponent<EnergyController>();
        lobby.bootstrap = &bootstrap;
        war.searchWindow = &search;
        war.lobbyManager = &lobby;
        search.lobbyManager = &lobby;
        lobby.warWindow = &war;
        TipsEngine& tips = search.gameObject().AddComponent<TipsEngine>();
        tips.tipSettings.Tips = {"merge towers", "mind the mana"};
        for (const char* name : {"tip0", "tip1"}) {
            platform::GameObject& line = engine.CreateGameObject(name, &search.transform());
            Tip& tip = line.AddComponent<Tip>();
            tip.tipText =
                &engine.CreateGameObject("tipText", &line.transform()).AddComponent<platform::Text>();
            tips.tips.push_back(&tip);
        }
        search.tipsEngine = &tips;
        // Hidden before the first frame, so a later isActive() of true comes from the play path.
        search.gameObject().SetActive(false);
        engine.Step(1.0 / 60.0);  // the lobby connects to the (offline) service
        engine.Step(1.0 / 60.0);
        war.Open();
    }
    size_t Towers() { return app.PlayerAccount().Inventory.size(); }
};

TEST_F(LobbyManagerTest, PlayOpensTheSearchAndStartsABattleThreeSecondsLaterTheFirstOnceOnly) {
    ASSERT_TRUE(lobby.connectedToMaster);
    // Set beforehand so that the check after StartSearchRoom() shows the flag being cleared rather
    // than never set.
    app.lvlUp = true;
    war.StartSearchRoom();
    EXPECT_FALSE(app.lvlUp);
    EXPECT_TRUE(search.isActive());
    EXPECT_TRUE(search.tipsEngine->isInitialized);
    EXPECT_EQ(manager.OnBackButtonPressed.Count(), 1u);  // only the search window's close
    EXPECT_TRUE(engine.Log().Contains("is first time "));
    EXPECT_EQ(engine.Prefs().GetInt(LobbyManager::kFirstGameKey, 0), 1);
    EXPECT_EQ(Towers(), 1u);  // the first game's layout

    // The two advances bracket the delay: nothing is loaded at 2.9 s, and the battle is there at
    // 3.1 s. The one-element vector also shows that it was loaded just once.
    engine.Advance(2.9);
    EXPECT_TRUE(battles.empty());
    engine.Advance(0.2);
    EXPECT_EQ(battles, std::vector<BattleType>{BattleType::Tutorial});
    EXPECT_EQ(engine.Scenes().GetActiveScene().name, "Game 1");
}

// What the player bought or learned in the menu is what the next battle gets.
TEST_F(LobbyManagerTest, LaterPlaysKeepTheAccountAsTheMenuLeftIt) {
    // IsFirstGame() is more than a query: the first call returns true and uses up the first game,
    // the second returns false. The play below is therefore a later one and loads PvE instead of
    // Tutorial.
    EXPECT_TRUE(lobby.IsFirstGame());
    EXPECT_FALSE(lobby.IsFirstGame());
    ASSERT_TRUE(app.PlayerAccount().isInitialize);
    app.PlayerAccount().NickName = "changed";
    const size_t towers = Towers();
    war.StartSearchRoom();
    EXPECT_TRUE(engine.Log().Contains("!is first time "));
    EXPECT_EQ(Towers(), towers);
    EXPECT_EQ(app.PlayerAccount().NickName, "changed");
    engine.Advance(3.1);
    EXPECT_EQ(battles, std::vector<BattleType>{BattleType::PvE});
}

TEST_F(LobbyManagerTest, ClosingTheSearchBeforeTheStartCancelsTheBattleAndReturnsToTheWarWindow) {
    war.StartSearchRoom();
    engine.Advance(1.0);
    search.Close();
    EXPECT_FALSE(search.isActive());
    EXPECT_FALSE(search.tipsEngine->isInitialized);
    EXPECT_TRUE(war.isActive());
    EXPECT_EQ(manager.OnBackButtonPressed.Count(), 1u);  // the war window's close again
    // Four seconds past the moment the battle was due, so an empty `battles` means cancelled and
    // not merely still waiting.
    engine.Advance(5.0);
    EXPECT_TRUE(battles.empty());
}

// The menu fills the account at start; what the player does with it before the first battle is kept too.
TEST_F(LobbyManagerTest, TheFirstPlayKeepsTheAccountTheMenuFilled) {
    ASSERT_TRUE(app.PlayerAccount().isInitialize);
    app.PlayerAccount().NickName = "changed";
    const size_t towers = Towers();
    war.StartSearchRoom();
    EXPECT_TRUE(engine.Log().Contains("is first time "));
    EXPECT_EQ(Towers(), towers);
    EXPECT_EQ(app.PlayerAccount().NickName, "changed");
    // Read while the search is still counting down, before the battle loads.
    EXPECT_EQ(bootstrap.energyController->energy(), 30);
    engine.Advance(3.1);
    EXPECT_EQ(battles, std::vector<BattleType>{BattleType::Tutorial});
}

TEST_F(LobbyManagerTest, AnAskedSearchStartsOnceTheServiceConnectsAndGoingToTheBackgroundDisconnects) {
    // The flag is a search request that waits for the connection. The callback is called by hand
    // because the fixture's frames have already connected the lobby; it opens the search and
    // clears the request.
    lobby.searchEnemy = true;
    lobby.OnConnectedToMaster();
    EXPECT_TRUE(search.isActive());
    EXPECT_FALSE(lobby.searchEnemy);
    // Without this the check after the pause could pass with no connection to drop.
    ASSERT_TRUE(engine.Room().IsConnected());
    engine.SendApplicationPause(true);
    EXPECT_FALSE(engine.Room().IsConnected());
}

TEST_F(LobbyManagerTest, WithoutTheMasterServerPlayOnlyOpensTheSearch) {
    // Undoes the connection made in the fixture. The first-game key stays unwritten, so a play
    // that cannot lead to a battle does not use up the first game.
    lobby.connectedToMaster = false;
    war.StartSearchRoom();
    EXPECT_TRUE(search.isActive());
    EXPECT_FALSE(engine.Prefs().HasKey(LobbyManager::kFirstGameKey));
    engine.Advance(5.0);
    EXPECT_TRUE(battles.empty());
}

}  // namespace
}  // namespace varnhold
