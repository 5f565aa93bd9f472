#include <gtest/gtest.h>

#include "SceneDevice.h"
#include "battle/BattleController.h"
#include "battle/setup/GameBootstrap.h"
#include "menu/Bootstrap.h"
#include "menu/LobbyManager.h"
#include "menu/SearchWindow.h"
#include "menu/WarWindow.h"
#include "platform/room/NatsRoomClient.h"
#include "platform/room/NatsRoomTestRig.h"
#include "scenes/GameScenes.h"

namespace varnhold::testing {
namespace {

// Two programs' menus on the network room client, matched by the play button over a real message server.
class NatsMatchmaking : public platform::NatsRoomTest {
protected:
    struct Menu {
        explicit Menu(const platform::NatsRoomConfig& config) : device(nullptr) {
            device.game.UseRoomService(
                std::make_unique<platform::NatsRoomClient>(config, &device.engine.Log()));
        }
        SceneDevice device;
        LobbyManager* lobby = nullptr;
        std::string Scene() { return device.engine.Scenes().GetActiveScene().name; }
    };

    // Real time passes while both menus step frame by frame.
    bool Frames(const std::function<bool()>& done, double seconds = 10.0) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            for (Menu* m : {host.get(), seeker.get()}) m->device.Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    void Open(Menu& menu) {
        menu.device.StartMenu();
        menu.lobby = menu.device.engine.FindObjectOfType<LobbyManager>();
        ASSERT_NE(menu.lobby, nullptr);
        EXPECT_TRUE(menu.lobby->roomMatchmaking);  // the device's room service asked for it
        ASSERT_TRUE(
            Frames([&] { return menu.device.engine.Room().IsConnected() && menu.lobby->connectedToMaster; }));
    }

    // Made once the suite's server and this test's buckets are known.
    void SetUp() override {
        NatsRoomTest::SetUp();
        if (IsSkipped()) return;
        host = std::make_unique<Menu>(config);
        seeker = std::make_unique<Menu>(config);
    }

    std::unique_ptr<Menu> host, seeker;
};

TEST_F(NatsMatchmaking, PlayOnTwoProgramsFindsTheOtherThroughTheLadderAndStartsOneRoomBattle) {
    Open(*host);
    Open(*seeker);
    // The first to press play finds nobody on any rung and opens a room of its level.
    host->lobby->JoinRoom();
    ASSERT_TRUE(Frames([&] { return host->device.engine.Room().InRoom(); }));
    EXPECT_EQ(host->lobby->joinStage, 5);
    seeker->lobby->JoinRoom();
    ASSERT_TRUE(Frames([&] {
        return host->Scene() == GameScenes::kBattleName && seeker->Scene() == GameScenes::kBattleName;
    }));
    for (Menu* m : {host.get(), seeker.get()}) EXPECT_EQ(m->device.app()->battleType(), BattleType::PvP);

    // The battle's handshake runs over the network: each side mirrors the other's castle.
    ASSERT_TRUE(Frames([&] {
        GameBootstrap* a = host->device.bootstrap();
        GameBootstrap* b = seeker->device.bootstrap();
        return a && b && a->isEnemyConnect() && b->isEnemyConnect() && a->battleController->enemyCastle &&
               b->battleController->enemyCastle;
    }));
    GameBootstrap& a = *host->device.bootstrap();
    GameBootstrap& b = *seeker->device.bootstrap();
    EXPECT_TRUE(a.IsFirstSide());
    EXPECT_FALSE(b.IsFirstSide());
    const auto idOf = [](const platform::Ref<platform::GameObject>& castle) {
        return castle ? castle->GetComponent<platform::NetworkView>()->ViewID() : 0;
    };
    EXPECT_EQ(idOf(a.battleController->enemyCastle), idOf(b.castle()));
    EXPECT_EQ(idOf(b.battleController->enemyCastle), idOf(a.castle()));
}

// `battle --type pvp` in the window: the menu presses play by itself once the war window shows.
TEST_F(NatsMatchmaking, RoomBattlesFromTheMenuPressPlayOnceTheWarWindowShows) {
    for (Menu* m : {host.get(), seeker.get()}) {
        m->device.game.SearchRoomBattlesFromMenu();
        m->device.engine.Prefs().SetString("Name", "Ann");  // past the first start's dialogs
        m->device.engine.Prefs().SetString("Terms", "true");
    }
    host->device.StartMenu();
    ASSERT_TRUE(Frames([&] { return host->device.engine.Room().InRoom(); }, 20.0));
    const WarWindow* war = host->device.engine.FindObjectOfType<WarWindow>();
    ASSERT_NE(war, nullptr);
    EXPECT_TRUE(war->searchWindow->isActive());  // as if the player had pressed play
    seeker->device.StartMenu();
    ASSERT_TRUE(Frames(
        [&] {
            return host->Scene() == GameScenes::kBattleName && seeker->Scene() == GameScenes::kBattleName;
        },
        20.0));
    for (Menu* m : {host.get(), seeker.get()}) EXPECT_EQ(m->device.app()->battleType(), BattleType::PvP);
}

}  // namespace
}  // namespace varnhold::testing
