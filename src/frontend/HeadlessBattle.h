#pragma once
// Plays one battle of the shipped scenes without a window, in virtual time, and reports how it went.
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "account/BattleType.h"
#include "frontend/Autoplayer.h"
#include "frontend/BattleReport.h"
#include "frontend/BattleStateHash.h"
#include "frontend/BattleTally.h"
#include "frontend/GameDevice.h"
#include "platform/core/Ref.h"

namespace varnhold {

struct SceneAssets;

struct HeadlessOptions {
    BattleType type = BattleType::PvE;
    uint64_t seed = 0;           // the engine's gameplay draws and the autoplayer's policy
    bool autoplay = false;       // else the player's side stays idle
    bool autoplayTowers = true;  // false: the autoplayer only sends units
    double speed = 0;            // times real time; 0 runs as fast as the machine allows
    bool verbose = false;        // echo the engine's log to stderr
    // Seconds after the fight began (virtual time) after which a battle that has not ended is given up.
    double maxBattleSeconds = 30 * 60;
};

class HeadlessBattle {
public:
    // Makes the device; the battle starts with Run.
    HeadlessBattle(std::shared_ptr<const SceneAssets> assets, HeadlessOptions options);
    ~HeadlessBattle();
    HeadlessBattle(const HeadlessBattle&) = delete;
    HeadlessBattle& operator=(const HeadlessBattle&) = delete;

    // Plays the battle to its end; once per object. False, with `error` set, when it could not be set up or
    // did not end within the limit.
    bool Run(BattleReport& report, std::string& error);

    static const char* TypeName(BattleType type);
    // The autoplayer's seed for a battle seed: its own stream, not a copy of the engine's draws.
    static uint64_t AutoplayerSeed(uint64_t seed);

private:
    // The fight as the run saw it: when it started and ended on the virtual clock, and how it ended.
    struct Fight {
        std::optional<double> start;  // game seconds
        std::optional<double> startReal;
        std::optional<double> end;
        std::string ending;
        int endings = 0;
    };

    bool SetUp(std::string& error);
    bool PlayToEnd(std::string& error);
    void Fill(BattleReport& report) const;
    void OnEnd();
    // False once the fight has not begun in time or has gone on past the limit.
    bool WithinLimits(double realNow, std::string& error) const;

    std::chrono::steady_clock::time_point wallStart;
    HeadlessOptions options;
    GameDevice device;
    platform::Ref<BattleController> battle;
    std::optional<BattleTally> tally;
    std::optional<Autoplayer> player;
    Fight fight;
    BattleStateHash hash;
    bool ran = false;
};

}  // namespace varnhold
