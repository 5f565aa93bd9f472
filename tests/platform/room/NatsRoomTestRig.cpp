/*
 * Runs room tests against one real nats-server process shared by the suite, with the devices
 * stepped by hand. Suite setup either starts the server or leaves a skip reason, which SetUp
 * checks before each test. Devices are built from config, so AddDevice belongs after SetUp has
 * filled it in. Connect, Pump and MeetInRoom all wait through Until, the one loop that steps the
 * engines.
 */
#include "platform/room/NatsRoomTestRig.h"

#include <fmt/format.h>
#include <unistd.h>

#include <atomic>

namespace varnhold::platform {

std::unique_ptr<testing::NatsServerProcess> NatsRoomTest::server;
std::string NatsRoomTest::skipReason;

void NatsRoomTest::SetUpTestSuite() {
    if (testing::NatsServerProcess::FindBinary().empty()) {
        skipReason = "nats-server is not installed (Debian package nats-server; scripts/install-deps.sh)";
        return;
    }
    server = std::make_unique<testing::NatsServerProcess>();
    std::string error;
    if (!server->Start(error)) skipReason = "nats-server did not start: " + error;
}

void NatsRoomTest::SetUp() {
    // GTEST_SKIP returns from SetUp, so Url() is not reached through the null server pointer when
    // the binary was not found.
    if (!skipReason.empty()) GTEST_SKIP() << skipReason;
    static std::atomic<int> serial = 0;
    // The process id separates parallel runs and the counter separates tests within one: process
    // 4321 yields t4321_1, then t4321_2.
    const std::string tag = fmt::format("t{}_{}", getpid(), ++serial);
    config.url = server->Url();
    config.roomsBucket = tag + "_rooms";
    config.lobbyBucket = tag + "_lobby";
    config.subjectPrefix = "test." + tag;
}

NatsDevice& NatsRoomTest::AddDevice() {
    devices.push_back(std::make_unique<NatsDevice>(config));
    return *devices.back();
}

bool NatsRoomTest::Until(const std::function<bool()>& done, double seconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    // The condition is tested before the clock, so one that already holds succeeds without a step.
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        for (auto& device : devices) device->engine.Step(kNatsFrame);
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return true;
}

void NatsRoomTest::Pump(double seconds) {
    // A condition that never holds turns the wait into stepping for a fixed time.
    Until([] { return false; }, seconds);
}

void NatsRoomTest::Connect(NatsDevice& device) {
    ASSERT_TRUE(device.Room().ConnectUsingSettings({}));
    ASSERT_TRUE(Until([&] { return device.Room().IsConnected(); }))
        << "no connection to " << config.url << ": "
        << (device.engine.Log().Lines().empty() ? "" : device.engine.Log().Lines().back().text);
}

void NatsRoomTest::MeetInRoom(NatsDevice& a, NatsDevice& b, RoomOptions options) {
    Connect(a);
    Connect(b);
    ASSERT_TRUE(a.Room().CreateRoom("", options));
    ASSERT_TRUE(Until([&] { return a.Room().InRoom(); }));
    ASSERT_TRUE(b.Room().JoinRandomRoom({{"Lvl", int32_t{3}}}, 2));
    ASSERT_TRUE(Until([&] { return b.Room().InRoom() && a.Room().RoomPlayerCount() == 2; }));
}

}  // namespace varnhold::platform
