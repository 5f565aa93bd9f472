#pragma once
// Devices on the network room client against a real message server the tests start themselves.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/room/NatsRoomClient.h"
#include "platform/room/NetworkView.h"
#include "support/NatsServerProcess.h"

namespace varnhold::platform {

inline constexpr double kNatsFrame = 1.0 / 60.0;
inline constexpr const char* kNatsKnight = "Mob/MobPref/Knight";

// Records the callbacks it hears, in order.
struct NatsListener : IRoomCallbacks {
    void OnConnectedToMaster() override { heard.push_back("master"); }
    void OnCreatedRoom() override { heard.push_back("created"); }
    void OnJoinedRoom() override { heard.push_back("joined"); }
    void OnLeftRoom() override { heard.push_back("left room"); }
    void OnJoinRoomFailed(RoomErrorCode, const std::string& message) override {
        heard.push_back("join failed: " + message);
    }
    void OnCreateRoomFailed(RoomErrorCode, const std::string& message) override {
        heard.push_back("create failed: " + message);
    }
    void OnJoinRandomFailed(RoomErrorCode, const std::string& message) override {
        heard.push_back("random failed: " + message);
    }
    void OnDisconnected(DisconnectCause cause) override {
        heard.push_back("disconnected " + std::string(DisconnectCauseName(cause)));
    }
    void OnPlayerEnteredRoom(const RoomPlayer& player) override {
        heard.push_back("entered " + std::to_string(player.actorNumber));
    }
    void OnPlayerLeftRoom(const RoomPlayer& player) override {
        heard.push_back("left " + std::to_string(player.actorNumber));
    }
    bool Heard(const std::string& line) const { return std::ranges::find(heard, line) != heard.end(); }
    std::vector<std::string> heard;
};

// One device: an engine with a network client, a unit template and a battle scene.
struct NatsDevice {
    explicit NatsDevice(const NatsRoomConfig& config) {
        auto owned = std::make_unique<NatsRoomClient>(config, &engine.Log());
        client = owned.get();
        engine.SetRoomClient(std::move(owned));
        engine.Room().AddCallbackTarget(&listener);
        engine.Room().SetGameVersion("1");
        engine.Room().SetAutomaticallySyncScene(true);
        engine.Resources().Register(kNatsKnight,
                                    {"Knight", [](GameObject& o) { o.AddComponent<NetworkView>(); }});
        engine.Scenes().Register(1, "Game 1", [this](Engine& e) {
            ++battleLoads;
            e.CreateGameObject("Battle");
        });
    }
    RoomClient& Room() { return engine.Room(); }
    size_t Errors() {
        return static_cast<size_t>(std::ranges::count_if(
            engine.Log().Lines(), [](const LogLine& line) { return line.level == LogLevel::Error; }));
    }
    Engine engine;
    NatsRoomClient* client = nullptr;
    NatsListener listener;
    int battleLoads = 0;
};

inline RoomOptions NatsBattleRoom(int32_t lvl, int32_t ttlMs = 30000) {
    RoomOptions options;
    options.maxPlayers = 2;
    options.customRoomProperties = {{"Lvl", lvl}};
    options.customRoomPropertiesForLobby = {"Lvl"};
    options.cleanupCacheOnLeave = false;
    options.playerTtlMs = ttlMs;
    return options;
}

// One server for the whole suite; each test gets buckets and subjects of its own.
class NatsRoomTest : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite() { server.reset(); }
    void SetUp() override;

    NatsDevice& AddDevice();
    // Ticks every device, real time passing, until `done` holds; false after `seconds`.
    bool Until(const std::function<bool()>& done, double seconds = 5.0);
    void Pump(double seconds);
    void Connect(NatsDevice& device);
    // A creates a level-3 room, B finds it by its "Lvl".
    void MeetInRoom(NatsDevice& a, NatsDevice& b, RoomOptions options = NatsBattleRoom(3));

    static std::unique_ptr<testing::NatsServerProcess> server;
    static std::string skipReason;
    NatsRoomConfig config;
    std::vector<std::unique_ptr<NatsDevice>> devices;
};

}  // namespace varnhold::platform
