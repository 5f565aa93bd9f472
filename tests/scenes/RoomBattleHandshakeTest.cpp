#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "SceneDevice.h"
#include "battle/BattleController.h"
#include "battle/RemoteCallNames.h"
#include "platform/render/Camera.h"
#include "platform/room/LoopbackRoomClient.h"
#include "platform/room/LoopbackRoomServer.h"
#include "platform/room/NetworkView.h"
#include "platform/ui/Text.h"
#include "scenes/BattleScene.h"

namespace varnhold::testing {
namespace {

using Names = RemoteCallNames;

// Two devices in one room of the loopback service, each in its own "Game 1" of a room battle.
class RoomBattle : public ::testing::Test {
protected:
    RoomBattle() : first(Client()), second(Client()) {}

    SceneDevice::RoomMaker Client() {
        return [this](platform::LogSink& log) {
            return std::make_unique<platform::LoopbackRoomClient>(server, &log);
        };
    }

    void SetUp() override {
        for (SceneDevice* device : {&first, &second}) {
            device->engine.Room().SetGameVersion("1");
            ASSERT_TRUE(device->engine.Room().ConnectUsingSettings({}));
            device->Frame();
        }
        platform::RoomOptions options;
        options.maxPlayers = 2;
        ASSERT_TRUE(first.engine.Room().CreateRoom("", options));
        Frames(1);
        ASSERT_TRUE(second.engine.Room().JoinRandomRoom({}, 2));
        Frames(2);
        ASSERT_TRUE(first.engine.Room().InRoom() && second.engine.Room().InRoom());
        first.StartMenu();
        second.StartMenu();
        first.app()->PlayerAccount().NickName = "Ada";
        second.app()->PlayerAccount().NickName = "Bo";
        first.StartBattle(BattleType::PvP);
        second.StartBattle(BattleType::PvP);
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            first.Frame();
            second.Frame();
        }
    }

    platform::LoopbackRoomServer server;
    SceneDevice first;
    SceneDevice second;
};

TEST_F(RoomBattle, HandshakeIntroducesThePeersOnceAndStartsBothHeartbeats) {
    GameBootstrap& a = *first.bootstrap();
    GameBootstrap& b = *second.bootstrap();
    EXPECT_TRUE(a.IsFirstSide());
    EXPECT_FALSE(b.IsFirstSide());
    EXPECT_EQ(platform::Camera::main(second.engine)->transform().position(), b.enemyCameraPos);
    int raisedA = 0;
    int raisedB = 0;
    a.OnEnemyConnect.Subscribe(this, &raisedA, [&raisedA] { ++raisedA; });
    b.OnEnemyConnect.Subscribe(this, &raisedB, [&raisedB] { ++raisedB; });

    a.OnlineInitialize();
    b.OnlineInitialize();
    Frames(10);

    EXPECT_TRUE(a.isEnemyConnect() && b.isEnemyConnect());
    EXPECT_EQ(raisedA, 1);
    EXPECT_EQ(raisedB, 1);
    // Each heartbeat object exists on both peers under one id, and each side knows the other's.
    ASSERT_NE(a.selfDisconnectTriggerID(), 0);
    ASSERT_NE(b.selfDisconnectTriggerID(), 0);
    EXPECT_EQ(a.enemyDisconnectTriggerID(), b.selfDisconnectTriggerID());
    EXPECT_EQ(b.enemyDisconnectTriggerID(), a.selfDisconnectTriggerID());
    EXPECT_NE(first.engine.Room().FindView(b.selfDisconnectTriggerID()), nullptr);
    EXPECT_NE(second.engine.Room().FindView(a.selfDisconnectTriggerID()), nullptr);
    // Names went across and count as lost battles until one ends.
    EXPECT_EQ(a.enemyName->text, "Bo");
    EXPECT_EQ(b.enemyName->text, "Ada");
    EXPECT_EQ(first.app()->PlayerAccount().battleResults.back().enemyName, "Bo");
    // The castles were announced on connection: each side mirrors the other's under its view id.
    const auto idOf = [](const platform::Ref<platform::GameObject>& castle) {
        return castle ? castle->GetComponent<platform::NetworkView>()->ViewID() : 0;
    };
    EXPECT_EQ(idOf(a.battleController->enemyCastle), idOf(b.castle()));
    EXPECT_EQ(idOf(b.battleController->enemyCastle), idOf(a.castle()));
    EXPECT_EQ(b.castle()->transform().parent()->gameObject().name, "Second Castle");
}

TEST_F(RoomBattle, MalformedCallsAreDroppedWithOneLineEach) {
    GameBootstrap& b = *second.bootstrap();
    Frames(2);
    const size_t errors = second.ErrorCount();
    // This configuration's bot already holds the opponent's castle and name; the calls change neither.
    const platform::Ref<platform::GameObject> enemyCastle = b.battleController->enemyCastle;
    const std::string enemyName = b.enemyName->text;
    platform::RoomClient& room = first.engine.Room();
    // Unknown view, then a known receiver with the wrong argument types, then one with too few.
    ASSERT_TRUE(room.SendRemoteCall(777, Names::SpawnEnemyCastle, {int32_t{1}}));
    ASSERT_TRUE(room.SendRemoteCall(BattleScene::kIntercepterViewID, Names::SpawnEnemyCastle,
                                    {std::string("1001"), std::string("Stone Keep")}));
    ASSERT_TRUE(room.SendRemoteCall(BattleScene::kBootstrapViewID, Names::SetEnemyName, {}));
    // The end of the clock with an argument, then without one in a battle that met no other player.
    ASSERT_TRUE(room.SendRemoteCall(BattleScene::kControllerViewID, Names::RPCEnemyTimeIsGone, {int32_t{0}}));
    ASSERT_TRUE(room.SendRemoteCall(BattleScene::kControllerViewID, Names::RPCEnemyTimeIsGone, {}));
    Frames(2);
    EXPECT_EQ(second.ErrorCount(), errors + 5);
    EXPECT_EQ(b.battleController->enemyCastle.Get(), enemyCastle.Get());
    EXPECT_EQ(b.enemyName->text, enemyName);
    EXPECT_FALSE(b.isEnemyConnect());
    EXPECT_FALSE(b.battleController->SideStopped());
    EXPECT_NE(b.battleController->gameStage, GameStage::End);
}

}  // namespace
}  // namespace varnhold::testing
