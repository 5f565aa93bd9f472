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
#include "platform/room/RoomTestDevice.h"
#include "support/NatsServerProcess.h"

namespace varnhold::platform {

inline constexpr double kNatsFrame = 1.0 / 60.0;
inline constexpr const char* kNatsKnight = RoomTestDevice::kKnight;

// One device: an engine with a network client, a unit template and a battle scene.
struct NatsDevice : RoomTestDevice {
    explicit NatsDevice(const NatsRoomConfig& config) {
        auto owned = std::make_unique<NatsRoomClient>(config, &engine.Log());
        client = owned.get();
        Install(std::move(owned));
    }
    NatsRoomClient* client = nullptr;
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
