/*
 * Runs the lobby's matchmaking between simulated devices that share one in-process room server.
 * Each device opens the menu, gets an account at a chosen level and connects; then a test creates
 * or seeks a room and steps frames until the scene changes or time runs out. The outcome is read
 * from the scene name, the battle type, the room state and the recorded energy changes. When two
 * devices play together, both must be stepped, as each has its own engine.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "SceneDevice.h"
#include "account/EnergyController.h"
#include "battle/setup/GameBootstrap.h"
#include "menu/Bootstrap.h"
#include "menu/LobbyManager.h"
#include "platform/room/LoopbackRoomClient.h"
#include "platform/room/LoopbackRoomServer.h"
#include "scenes/GameScenes.h"

namespace varnhold::testing {
namespace {

// One device in the menu with its lobby and energy, on the loopback room service.
struct LobbyDevice {
    // The client factory keeps a reference to the server, so the server must outlive the device.
    // Owners therefore declare the server first, which makes it the last to be destroyed.
    explicit LobbyDevice(platform::LoopbackRoomServer& server)
        : device([&server](platform::LogSink& log) {
              return std::make_unique<platform::LoopbackRoomClient>(server, &log);
          }) {}

    // The menu scene with its own lobby, over an account whose base has fought `battleCount` battles.
    void Start(int battleCount) {
        // Order matters: the account is filled before the energy subscription, so energySeen
        // records only what happens afterwards. The ASSERTs leave only this method, not the test
        // that called it.
        device.StartMenu();
        lobby = device.engine.FindObjectOfType<LobbyManager>();
        Bootstrap* bootstrap = device.engine.FindObjectOfType<Bootstrap>();
        ASSERT_TRUE(lobby);
        ASSERT_NE(bootstrap, nullptr);
        ASSERT_TRUE(bootstrap->energyController);
        energy = bootstrap->energyController.Get();
        ASSERT_TRUE(bootstrap->PlayerAccountInit(device.app()->PlayerAccount()._NewPlayer(), false));
        PlayerAccount& account = device.app()->PlayerAccount();
        account.GetCurrentBase()->AddExperience(battleCount);
        energy->ChangeEnergy.Subscribe(this, nullptr, [this] { energySeen.push_back(energy->energy()); });
        device.Frame();  // the lobby starts and connects
        device.Frame();
        ASSERT_TRUE(device.engine.Room().IsConnected());
        ASSERT_TRUE(lobby->connectedToMaster);
    }
    platform::LoopbackRoomClient& Room() {
        // The cast holds because the constructor's factory makes no other kind of client.
        return static_cast<platform::LoopbackRoomClient&>(device.engine.Room());
    }
    std::string Scene() { return device.engine.Scenes().GetActiveScene().name; }

    SceneDevice device;
    platform::Ref<LobbyManager> lobby;  // goes with the menu scene
    EnergyController* energy = nullptr;
    std::vector<int> energySeen;  // the energy after each change
};

// Level indexes 3 to 7 begin at 4, 7, 10, 15 and 20 battles.
constexpr int kBattlesForLevel[] = {0, 1, 2, 4, 7, 10, 15, 20};

struct Matchmaking : ::testing::Test {
    platform::LoopbackRoomServer server;
    LobbyDevice seeker{server};
    LobbyDevice host{server};

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            seeker.device.Frame();
            host.device.Frame();
        }
    }
};

// joinStage counts the failed joins. For a seeker at level 5 the levels tried are 5, 6, 4, 7 and
// 3, so a host at level 7 is found after three failures, at stage 3.
TEST_F(Matchmaking, TheLadderTriesOneLevelUpDownThenTwoAndASecondPlayerStartsARoomBattleOnBoth) {
    struct Case {
        int hostLevel;
        int joinStage;  // after the join that found the room
    };
    // The seeker stands at level index 5 and asks for its own level first.
    const Case cases[] = {{5, 0}, {6, 1}, {4, 2}, {7, 3}, {3, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hostLevel);
        // These locals hide the fixture's members of the same names, so each case starts on an
        // empty server with no room left from the case before.
        platform::LoopbackRoomServer server;
        LobbyDevice seeker{server};
        LobbyDevice host{server};
        seeker.Start(kBattlesForLevel[5]);
        host.Start(kBattlesForLevel[c.hostLevel]);
        // The host must already be in its room when the search starts, or the seeker would run
        // through the ladder without finding it.
        host.lobby->CreateRoom();
        host.device.Frame();
        ASSERT_TRUE(host.Room().InRoom());

        seeker.lobby->JoinRoomFromLvl(0);
        // The lobby goes with the menu scene: its stage is the last one seen while it was there.
        int stageWhenJoined = -1;
        // The limit of 20 frames keeps a failed search from looping forever. The stage is sampled
        // before each step, because the step may unload the menu and the lobby with it.
        for (int i = 0; i < 20 && seeker.Scene() != GameScenes::kBattleName; ++i) {
            if (seeker.lobby) stageWhenJoined = seeker.lobby->joinStage;
            seeker.device.Frame();
            host.device.Frame();
        }
        EXPECT_EQ(stageWhenJoined, c.joinStage);
        for (LobbyDevice* device : {&seeker, &host}) {
            EXPECT_EQ(device->Scene(), GameScenes::kBattleName);
            ASSERT_NE(device->device.app(), nullptr);
            EXPECT_EQ(device->device.app()->battleType(), BattleType::PvP);
            // A single entry means that the energy changed exactly once on each device, to 29.
            EXPECT_EQ(device->energySeen, std::vector<int>{29});
        }
        EXPECT_EQ(host.Room().RoomName(), seeker.Room().RoomName());
        // Once the battle has started the room is no longer visible.
        EXPECT_FALSE(host.Room().RoomVisible());
        host.device.Frame();
        seeker.device.Frame();
        ASSERT_NE(host.device.bootstrap(), nullptr);
        ASSERT_NE(seeker.device.bootstrap(), nullptr);
        // The player who created the room takes the first side and the one who joined takes the
        // other.
        EXPECT_TRUE(host.device.bootstrap()->IsFirstSide());
        EXPECT_FALSE(seeker.device.bootstrap()->IsFirstSide());
    }
}

// Nobody hosts here, so all five levels of the ladder fail, joinStage reaches 5 and the seeker
// opens a room itself, marked with its own level index 5.
TEST_F(Matchmaking, WithNoRoomAroundTheSeekerCreatesOneAndFallsBackToABattleAgainstTheBot) {
    seeker.Start(kBattlesForLevel[5]);
    seeker.lobby->timeOutFindEnemy = 4;
    seeker.lobby->JoinRoomFromLvl(0);
    for (int i = 0; i < 10 && !seeker.Room().InRoom(); ++i) seeker.device.Frame();
    ASSERT_TRUE(seeker.Room().InRoom());
    EXPECT_EQ(seeker.lobby->joinStage, 5);
    const platform::LoopbackRoom* room = server.FindRoom(seeker.Room().RoomName());
    ASSERT_NE(room, nullptr);
    const platform::RoomOptions& options = room->Options();
    EXPECT_EQ(options.maxPlayers, 2);
    EXPECT_EQ(options.playerTtlMs, 30000);
    EXPECT_FALSE(options.cleanupCacheOnLeave);
    EXPECT_EQ(options.customRoomPropertiesForLobby, std::vector<std::string>{"Lvl"});
    ASSERT_EQ(options.customRoomProperties.size(), 1u);
    EXPECT_EQ(options.customRoomProperties.at("Lvl"), platform::RemoteArg(int32_t{5}));

    // Later failures of the same search change nothing; failures of other kinds are ignored.
    seeker.lobby->OnJoinRandomFailed(platform::RoomErrorCode::NoMatchFound, "No match found");
    seeker.lobby->OnJoinRandomFailed(platform::RoomErrorCode::RoomFull, "Room full");
    EXPECT_TRUE(seeker.Room().InRoom());
    // Only one of the two reported failures was counted, taking the stage from 5 to 6, and the
    // seeker kept its room.
    EXPECT_EQ(seeker.lobby->joinStage, 6);

    // The waiting time is set to 4 seconds: at 3.9 the seeker is still in the menu with its energy
    // untouched, and at 4.1 it has left the room and begun the bot battle. Energy is spent only at
    // that point.
    seeker.device.engine.Advance(3.9);
    EXPECT_EQ(seeker.Scene(), GameScenes::kMenuName);
    EXPECT_TRUE(seeker.energySeen.empty());
    seeker.device.engine.Advance(0.2);
    EXPECT_EQ(seeker.Scene(), GameScenes::kBattleName);
    EXPECT_FALSE(seeker.Room().InRoom());
    EXPECT_EQ(seeker.device.app()->battleType(), BattleType::PvE);
    EXPECT_EQ(seeker.energySeen, std::vector<int>{29});
}

// The wait of 5 seconds is well past the 2-second timeout, so a fallback battle that survived
// StopSearch would have started by then and shown up in both the scene and the energy.
TEST_F(Matchmaking, StoppingTheSearchLeavesTheRoomAndStartsNothing) {
    seeker.Start(0);
    seeker.lobby->timeOutFindEnemy = 2;
    seeker.lobby->CreateRoom();
    seeker.device.Frame();
    ASSERT_TRUE(seeker.Room().InRoom());
    seeker.lobby->StopSearch();
    seeker.device.engine.Advance(5.0);
    EXPECT_FALSE(seeker.Room().InRoom());
    EXPECT_EQ(seeker.Scene(), GameScenes::kMenuName);
    EXPECT_TRUE(seeker.energySeen.empty());
}

}  // namespace
}  // namespace varnhold::testing
