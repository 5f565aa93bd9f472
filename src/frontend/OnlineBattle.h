#pragma once
// Plays one room battle of this program against another program through a NATS server, without a window:
// the menu's matchmaking finds the opponent (or, after its time-out, starts a battle against the bot), the
// battle runs paced to a multiple of real time that both programs share, and the result is reported.
#include <chrono>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>

#include "frontend/Autoplayer.h"
#include "frontend/BattleReport.h"
#include "frontend/BattleTally.h"
#include "frontend/GameDevice.h"
#include "frontend/Pacer.h"
#include "platform/core/Ref.h"
#include "platform/room/IRoomCallbacks.h"
#include "platform/room/NatsRoomConfig.h"

namespace varnhold {

namespace platform {
class NatsRoomClient;
}
class LobbyManager;
struct SceneAssets;

struct OnlineOptions {
    // The connection is cut `at` seconds into the fight for `seconds` (battle time), as a failing network
    // would cut it; the program then reconnects and rejoins by itself.
    struct Drop {
        double at = 0;
        double seconds = 0;
    };
    uint64_t seed = 0;
    bool autoplay = false;
    // Times real time, for the menu's search and the battle alike. Both programs of a room battle must use
    // the same: the heartbeat and the waiting window count battle time.
    double speed = 1.0;
    bool verbose = false;
    std::optional<Drop> drop;
    double maxBattleSeconds = 30 * 60;
};

class OnlineBattle : private platform::IRoomCallbacks {
public:
    // `status` receives a line at each stage (connected, waiting in a room, the battle began).
    OnlineBattle(std::shared_ptr<const SceneAssets> assets, const platform::NatsRoomConfig& config,
                 OnlineOptions options, std::ostream& status);
    ~OnlineBattle() override;
    OnlineBattle(const OnlineBattle&) = delete;
    OnlineBattle& operator=(const OnlineBattle&) = delete;

    // Connects, finds an opponent, plays the battle to its end; once per object. False, with `error` set,
    // when the server cannot be reached, no battle starts, or it does not end within the limits.
    bool Run(BattleReport& report, std::string& error);

private:
    using Clock = std::chrono::steady_clock;

    bool Connect(std::string& error);
    bool FindOpponent(std::string& error);
    bool PlayToEnd(std::string& error);
    void Fill(BattleReport& report) const;
    // Steps paced frames until `done` holds; false once `seconds` of virtual time have passed.
    bool FramesUntil(const std::function<bool()>& done, double seconds);
    void Frame();
    void WatchEnergy();
    void ReportWaiting();
    void ApplyDrop(double battleSeconds);
    void OnEnd();
    std::string LastLogError();

    void OnDisconnected(platform::DisconnectCause cause) override;
    void OnJoinedRoom() override;

    OnlineOptions options;
    std::ostream& status;
    std::string server;
    Clock::time_point wallStart;
    GameDevice device;
    platform::NatsRoomClient* client = nullptr;
    Pacer pacer;
    double firstFrame = 0;
    platform::Ref<LobbyManager> lobby;
    platform::Ref<BattleController> battle;
    std::optional<BattleTally> tally;
    std::optional<Autoplayer> player;
    std::string roomName;
    bool roomBattle = false;
    int32_t peerNumber = 0;
    bool waitingShown = false;
    bool connectFailed = false;
    int energyAtStart = 0;
    int energyLeft = 0;
    int rejoins = 0;
    // The opponent's units that the last rejoin's rebuild listed again.
    int mirrorsRebuilt = 0;
    std::optional<double> fightStart;  // game seconds
    std::optional<double> fightEnd;
    std::string ending;
    bool dropStarted = false;
    bool dropEnded = false;
    bool ran = false;
};

}  // namespace varnhold
