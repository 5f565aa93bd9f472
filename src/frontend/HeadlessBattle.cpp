/*
 * Steps a device frame by frame from the menu through one battle and turns what it saw into a
 * report. Set-up subscribes the tally and the end handler, the play loop notes when the fight
 * starts and samples its state, and the report is filled only after the loop succeeds. Two clocks
 * are in use: game seconds time the fight and its samples, real seconds drive the pacing and the
 * limits.
 */
#include "frontend/HeadlessBattle.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <optional>

#include "battle/BattleController.h"
#include "battle/BattleTimer.h"
#include "battle/Castle.h"
#include "battle/setup/GameBootstrap.h"
#include "frontend/Autoplayer.h"
#include "frontend/BattleStateHash.h"
#include "frontend/BattleTally.h"
#include "frontend/GameDevice.h"
#include "frontend/Pacer.h"

namespace varnhold {

namespace {
using Clock = std::chrono::steady_clock;

// A fixed calendar start: cooldowns only compare times, but nothing should differ between two runs.
const platform::DateTime kClockStart(2024, 1, 1, 12);
// The countdown takes seconds; a battle that has not begun after this is stuck.
constexpr double kLongestCountdown = 60.0;
// The autoplayer draws from its own stream, which must not repeat the engine's sequence for the same seed.
constexpr uint64_t kAutoplayerStream = 0xD1B54A32D192ED03ull;

double Seconds(Clock::duration span) { return std::chrono::duration<double>(span).count(); }

}  // namespace

// The device is built from the options member, so that member must stay declared ahead of it; the
// wall clock is read first, so the time to build the device is counted too.
HeadlessBattle::HeadlessBattle(std::shared_ptr<const SceneAssets> assets, HeadlessOptions runOptions)
    : wallStart(Clock::now()),
      options(runOptions),
      device(std::move(assets), platform::EngineOptions{.seed = options.seed, .clockStart = kClockStart}) {
    device.engine().Log().SetEcho(options.verbose);
}

HeadlessBattle::~HeadlessBattle() {
    // The handler captures this object, and the device that raises the event is destroyed later
    // than the fight record, so the link is cut here.
    if (battle) battle->OnBatleEndet.UnsubscribeAll(&fight);
}

bool HeadlessBattle::SetUp(std::string& error) {
    if (!device.StartMenu(error) || !device.StartBattle(options.type, error)) return false;
    battle = device.battleController();
    // The bootstrap belongs to the battle scene, so the tally can be made only after StartBattle
    // has succeeded.
    tally.emplace(*device.bootstrap());
    if (options.autoplay)
        player.emplace(device.engine(), AutoplayerSeed(options.seed), options.autoplayTowers);
    battle->OnBatleEndet.Subscribe(&fight, &fight, [this] { OnEnd(); });
    return true;
}

// Only the first ending is recorded. A second call raises the count to 2 and leaves the name and
// time alone; PlayToEnd then logs it.
void HeadlessBattle::OnEnd() {
    // Read at once: by the next frame the reason may no longer show.
    if (fight.endings++ > 0) return;
    fight.ending = BattleReport::EndingName(battle->ending());
    fight.end = device.engine().time().GameSeconds();
}

bool HeadlessBattle::WithinLimits(double realNow, std::string& error) const {
    // Virtual real time, which runs on even while the game's clock is paused or scaled.
    if (!fight.startReal) {
        if (realNow <= kLongestCountdown) return true;
        error = fmt::format("the battle had not started after {} s", kLongestCountdown);
        return false;
    }
    // The limit runs from the start of the fight, not from the first frame: with a start at 4 s
    // and a limit of 1800 s, the run is given up once realNow passes 1804 s.
    if (realNow - *fight.startReal <= options.maxBattleSeconds) return true;
    error = fmt::format("the battle had not ended after {} s of battle time (seed {}); given up",
                        options.maxBattleSeconds, options.seed);
    return false;
}

bool HeadlessBattle::PlayToEnd(std::string& error) {
    const platform::Time& clock = device.engine().time();
    const Pacer pacer(options.speed);
    // The set-up frames have already moved this clock on, so the countdown limit and the pacing
    // measure from here.
    const double firstFrame = clock.RealSeconds();
    double sampled = 0;
    while (battle && battle->gameStage != GameStage::End) {
        if (player) player->BeforeFrame();
        device.Frame();
        const double realNow = clock.RealSeconds() - firstFrame;
        pacer.AfterFrame(realNow);
        if (!battle) break;
        if (!fight.start && battle->gameStage != GameStage::Start) {
            fight.start = clock.GameSeconds();
            fight.startReal = realNow;
        }
        if (!WithinLimits(realNow, error)) return false;
        // Once a second of battle, and once more at the end.
        if (fight.start && clock.GameSeconds() - *fight.start >= sampled + 1.0) {
            // The mark moves by exactly one second rather than to the current time, so a late
            // frame does not shift later samples: one taken at 1.01 s is still followed by one due
            // at 2 s.
            hash.Sample(*battle);
            sampled += 1.0;
        }
    }
    // Reaching the End stage is not enough: Fill dereferences both times, so the start must have
    // been seen and the end event raised.
    if (!battle || !fight.start || !fight.end) {
        error = "the battle scene went away before the battle ended";
        return false;
    }
    hash.Sample(*battle);
    if (fight.endings > 1)
        device.engine().Log().Error(fmt::format("the battle ended {} times", fight.endings));
    return true;
}

void HeadlessBattle::Fill(BattleReport& report) const {
    report = BattleReport{};
    report.seed = options.seed;
    report.type = TypeName(options.type);
    report.result = battle->isWinner() ? "win" : "lose";
    report.ending = fight.ending;
    report.coins = battle->receivedCoins();
    report.gems = battle->receivedGems();
    // In game seconds, so this can differ from the span that the time limit measured.
    report.battleSeconds = *fight.end - *fight.start;
    report.self = BattleReport::SideOf(tally->self(), battle->selfCastle);
    report.enemy = BattleReport::SideOf(tally->enemy(), battle->enemyCastle);
    report.stateHash = hash.value();
}
// XOR with a nonzero constant never returns the seed itself, and different battle seeds keep
// different autoplayer seeds.
uint64_t HeadlessBattle::AutoplayerSeed(uint64_t seed) { return seed ^ kAutoplayerStream; }

const char* HeadlessBattle::TypeName(BattleType type) {
    switch (type) {
        case BattleType::PvP:
            return "pvp";
        case BattleType::PvE:
            return "pve";
        case BattleType::Tutorial:
            return "tutorial";
    }
    return "unknown";
}

bool HeadlessBattle::Run(BattleReport& report, std::string& error) {
    if (ran) {
        error = "a headless battle runs once";
        return false;
    }
    // Set before the set-up, so a failed run uses the object up as well.
    ran = true;
    if (!SetUp(error) || !PlayToEnd(error)) return false;
    Fill(report);
    report.wallSeconds = Seconds(Clock::now() - wallStart);
    return true;
}

}  // namespace varnhold
