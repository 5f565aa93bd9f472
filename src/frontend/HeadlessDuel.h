#pragma once
// Two devices in one process play one room battle against each other over the loopback room service,
// each side autoplayed, with the faults a test or the command line asks for: one peer frozen for a while
// (no frames, nothing sent or heard), one peer's connection dropped and rejoined, a delay on every message
// and lost messages.
#include <array>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "frontend/Autoplayer.h"
#include "frontend/BattleReport.h"
#include "frontend/BattleStateHash.h"
#include "frontend/BattleTally.h"
#include "frontend/GameDevice.h"
#include "platform/core/Ref.h"
#include "platform/room/LoopbackRoomServer.h"

namespace varnhold {

namespace platform {
class LoopbackRoomClient;
}
struct SceneAssets;

struct DuelOptions {
    struct Stall {
        int peer = 1;
        double at = 0;       // seconds after the start of the duel's battle
        double seconds = 0;  // how long the peer stays frozen
    };
    struct Rejoin {
        int peer = 1;
        double at = 0;
    };
    uint64_t seed = 0;
    bool autoplay = false;
    std::optional<Stall> stall;
    std::optional<Rejoin> rejoin;
    double delayMs = 0;  // on every message between the peers
    double loss = 0;     // chance that a message is lost on the way; remote calls are then resent
    bool verbose = false;
    double maxBattleSeconds = 30 * 60;
};

class HeadlessDuel {
public:
    static constexpr int kPeers = 2;
    // How long the service waits for a lost remote call's acknowledgement before it sends it again.
    static constexpr double kResendSeconds = 0.2;

    HeadlessDuel(std::shared_ptr<const SceneAssets> assets, DuelOptions options);
    ~HeadlessDuel();
    HeadlessDuel(const HeadlessDuel&) = delete;
    HeadlessDuel& operator=(const HeadlessDuel&) = delete;

    // Plays the duel to both ends; once per object. False, with `error` set, when it could not be set up
    // or a peer did not end within the limit.
    bool Run(std::array<BattleReport, kPeers>& reports, std::string& error);

    // --- step by step, for tests: SetUp once, then frames of 1/60 s.
    bool SetUp(std::string& error);
    void Frame();
    // Seconds since the battles were loaded, on the duel's own clock (which a frozen peer misses).
    double Seconds() const;
    bool BothEnded() const;
    GameDevice& Device(int peer) { return *peers[Index(peer)].device; }
    BattleController* Battle(int peer) const { return peers[Index(peer)].battle.Get(); }
    platform::LoopbackRoomServer& Server() { return server; }
    platform::LoopbackPeerId PeerId(int peer) const;
    bool Frozen(int peer) const;

private:
    struct Peer {
        int number = 0;
        std::unique_ptr<GameDevice> device;
        platform::LoopbackRoomClient* client = nullptr;
        platform::Ref<BattleController> battle;
        std::optional<BattleTally> tally;
        std::optional<Autoplayer> player;
        BattleStateHash hash;
        std::optional<double> start;
        std::optional<double> end;
        double sampled = 0;
        std::string ending;
    };

    static size_t Index(int peer) { return static_cast<size_t>(peer - 1); }
    bool MeetInRoom(std::string& error);
    bool StartBattles(std::string& error);
    void SetFaults();
    void Step(Peer& peer);
    void Observe(Peer& peer);
    void Fill(const Peer& peer, BattleReport& report) const;
    bool WithinLimits(std::string& error) const;

    DuelOptions options;
    std::chrono::steady_clock::time_point wallStart;
    platform::LoopbackRoomServer server;
    std::array<Peer, kPeers> peers;
    int64_t frames = 0;
    bool rejoined = false;
    bool ran = false;
};

}  // namespace varnhold
