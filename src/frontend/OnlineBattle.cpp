/*
 * Run takes one battle through three stages, and a failure in one ends the run: Connect starts the
 * menu and waits for the lobby's connection, FindOpponent searches until a battle scene has
 * loaded, and PlayToEnd steps that battle to its end. The stages advance the game through
 * FramesUntil and Frame, while the room and battle callbacks leave their news in flags and
 * optionals that the waiting conditions poll. Fill then turns the gathered values into the report.
 * The device owns the room client; this object keeps a plain pointer to it for the room name and
 * the simulated network cut.
 */
#include "frontend/OnlineBattle.h"

#include <fmt/format.h>

#include <algorithm>
#include <ostream>

#include "account/EnergyController.h"
#include "battle/BattleController.h"
#include "battle/setup/GameBootstrap.h"
#include "frontend/HeadlessBattle.h"
#include "menu/App.h"
#include "menu/Bootstrap.h"
#include "menu/LobbyManager.h"
#include "platform/room/NatsRoomClient.h"

namespace varnhold {

namespace {
const platform::DateTime kClockStart(2024, 1, 1, 12);
// Wall seconds a connection may take before the server counts as unreachable.
constexpr double kConnectWallSeconds = 15.0;
// Virtual seconds beyond the room's time-out for the ladder's requests and the scene load.
constexpr double kSearchMarginSeconds = 30.0;
// Virtual seconds from the battle scene to the end of its countdown: the handshake with the opponent.
constexpr double kLongestHandshake = 60.0;
// Wall time the program keeps running after its battle ended, so its last messages reach the opponent.
constexpr auto kFarewell = std::chrono::milliseconds(500);
}  // namespace

// The seed for the device is read from the member `options`, so `options` has to stay declared
// before `device`: members are initialised in declaration order.
OnlineBattle::OnlineBattle(std::shared_ptr<const SceneAssets> assets, const platform::NatsRoomConfig& config,
                           OnlineOptions runOptions, std::ostream& statusOut)
    : options(runOptions),
      status(statusOut),
      server(config.Describe()),
      wallStart(Clock::now()),
      device(std::move(assets), platform::EngineOptions{.seed = options.seed, .clockStart = kClockStart}),
      pacer(options.speed) {
    device.engine().Log().SetEcho(options.verbose);
    auto nats = std::make_unique<platform::NatsRoomClient>(config, &device.engine().Log());
    // Taken before the move, which leaves `nats` empty.
    client = nats.get();
    device.UseRoomService(std::move(nats));
    device.engine().Room().AddCallbackTarget(this);
    // The pacer counts from zero, so Frame subtracts this start value from the engine's clock.
    firstFrame = device.engine().time().RealSeconds();
}

// The device is still alive here, as members are destroyed after this body. Both subscriptions go
// by owner, so the one call per event removes whatever FindOpponent added; without a battle there
// is nothing to remove.
OnlineBattle::~OnlineBattle() {
    device.engine().Room().RemoveCallbackTarget(this);
    if (!battle) return;
    battle->OnBatleEndet.UnsubscribeAll(this);
    battle->OnUnitsRebuilt.UnsubscribeAll(this);
}

void OnlineBattle::Frame() {
    const bool playing = battle && battle->gameStage != GameStage::End;
    // The autoplayer acts before the device steps, so its input belongs to this frame; once the
    // battle is at its end stage it gets no more turns.
    if (playing && player) player->BeforeFrame();
    device.Frame();
    pacer.AfterFrame(device.engine().time().RealSeconds() - firstFrame);
}

// The condition is tested before the limit, so one that comes true in the very last frame still
// counts as success. It runs before every frame, which lets callers put per-frame work such as
// ReportWaiting or ApplyDrop into it.
bool OnlineBattle::FramesUntil(const std::function<bool()>& done, double seconds) {
    const platform::Time& clock = device.engine().time();
    const double until = clock.RealSeconds() + seconds;
    while (!done()) {
        if (clock.RealSeconds() > until) return false;
        Frame();
    }
    return true;
}

std::string OnlineBattle::LastLogError() {
    const auto& lines = device.engine().Log().Lines();
    // Searches from the newest line backwards, so an earlier, unrelated error does not hide the
    // latest one.
    const auto found = std::find_if(lines.rbegin(), lines.rend(),
                                    [](const auto& line) { return line.level == platform::LogLevel::Error; });
    return found == lines.rend() ? "no reason given" : found->text;
}

void OnlineBattle::OnDisconnected(platform::DisconnectCause) {
    // In the battle its own reconnect and rejoin take over; before it nothing would.
    if (!battle) connectFailed = true;
}

// fightStart is empty until the battle has begun, so the join made by the matchmaking is not
// counted; a join after that is a return to the room.
void OnlineBattle::OnJoinedRoom() {
    if (fightStart) ++rejoins;
}

bool OnlineBattle::Connect(std::string& error) {
    if (!device.StartMenu(error)) return false;
    // A later game: the account from the later games' layout, as `battle` plays it.
    device.engine().Prefs().SetInt(LobbyManager::kFirstGameKey, 1);
    if (!device.FillAccount(error)) return false;
    lobby = device.engine().FindObjectOfType<LobbyManager>();
    if (!lobby) {
        error = "the menu scene has no lobby manager";
        return false;
    }
    // The limit is virtual time, which runs `speed` times as fast as the wall clock: at speed 2
    // the wait lasts 30 virtual seconds, which are 15 real ones.
    const bool answered = FramesUntil(
        [this] {
            return connectFailed || (lobby->connectedToMaster && device.engine().Room().IsConnected());
        },
        kConnectWallSeconds * options.speed);
    // The wait also ends on a failed connection, so `answered` alone does not mean success.
    if (answered && !connectFailed) {
        status << "varnhold: connected to " << server << "\n" << std::flush;
        return true;
    }
    // The log's line names the address and the library's reason.
    error =
        answered ? LastLogError() : fmt::format("no answer from {} within {} s", server, kConnectWallSeconds);
    return false;
}

// Has to run before JoinRoom, so that the starting value is read before the search can spend
// anything. Without a menu or controller both values stay 0 and the report shows no energy spent.
void OnlineBattle::WatchEnergy() {
    Bootstrap* menu = device.engine().FindObjectOfType<Bootstrap>();
    EnergyController* energy = menu ? menu->energyController.Get() : nullptr;
    if (!energy) return;
    energyAtStart = energyLeft = energy->energy();
    // Spent in the frame that loads the battle, while the menu's controller still exists.
    energy->ChangeEnergy.Subscribe(this, this, [this, energy] { energyLeft = energy->energy(); });
}

void OnlineBattle::ReportWaiting() {
    platform::RoomClient& room = device.engine().Room();
    // Tested before every frame of the search but printed once, and only while this player is
    // alone in the room; if the opponent is already there on joining, the line never appears.
    if (waitingShown || !room.InRoom() || room.RoomPlayerCount() != 1) return;
    waitingShown = true;
    status << fmt::format("varnhold: waiting for an opponent in room {} (up to {} s)\n", client->RoomName(),
                          lobby->timeOutFindEnemy)
           << std::flush;
}

bool OnlineBattle::FindOpponent(std::string& error) {
    WatchEnergy();
    lobby->JoinRoom();
    // A controller alone is not enough: the tally below is built from the scene's bootstrap, so
    // the wait goes on until that has its unit factory too.
    const bool loaded = FramesUntil(
        [this] {
            ReportWaiting();
            const GameBootstrap* scene = device.bootstrap();
            return connectFailed || (scene && scene->unitFactory() && device.battleController());
        },
        lobby ? lobby->timeOutFindEnemy + kSearchMarginSeconds : 0.0);
    // A lost connection counts as failure even if a battle scene has loaded in the meantime.
    if (!loaded || connectFailed) {
        error = connectFailed
                    ? "lost the connection to " + server + " while looking for an opponent: " + LastLogError()
                    : "no battle started while looking for an opponent: " + LastLogError();
        return false;
    }
    const App* app = device.app();
    // The search can also end in a battle against the bot, so both the battle type and the room
    // are asked. The result decides the peer number and type in the report.
    roomBattle = app && app->battleType() == BattleType::PvP && device.engine().Room().InRoom();
    battle = device.battleController();
    tally.emplace(*device.bootstrap());
    if (options.autoplay) player.emplace(device.engine(), HeadlessBattle::AutoplayerSeed(options.seed));
    battle->OnBatleEndet.Subscribe(this, this, [this] { OnEnd(); });
    battle->OnUnitsRebuilt.Subscribe(this, this, [this](int count) { mirrorsRebuilt = count; });
    if (roomBattle) {
        roomName = client->RoomName();
        peerNumber = device.engine().Room().LocalActorNumber();
        status << fmt::format("varnhold: room battle in room {} as player {}\n", roomName, peerNumber);
    } else {
        status << "varnhold: nobody came in time: a battle against the bot\n";
    }
    status << std::flush;
    return true;
}

// Keeps the first end only, so a repeated event cannot move the time or change the ending. Setting
// fightEnd is what stops the wait in PlayToEnd.
void OnlineBattle::OnEnd() {
    if (fightEnd) return;
    fightEnd = device.engine().time().GameSeconds();
    ending = BattleReport::EndingName(battle->ending());
}

// The two flags make the cut and the return happen once each. With `at` 20 and `seconds` 5, the
// network goes in the first frame at or after 20 s of the fight and returns in the first at or
// after 25 s, however late the cut itself came.
void OnlineBattle::ApplyDrop(double battleSeconds) {
    if (!options.drop) return;
    if (!dropStarted && battleSeconds >= options.drop->at) {
        dropStarted = true;
        status << fmt::format("varnhold: cutting the connection for {} s\n", options.drop->seconds)
               << std::flush;
        client->CutNetwork(true);
    }
    if (dropStarted && !dropEnded && battleSeconds >= options.drop->at + options.drop->seconds) {
        dropEnded = true;
        status << "varnhold: the connection may come back\n" << std::flush;
        client->CutNetwork(false);
    }
}

bool OnlineBattle::PlayToEnd(std::string& error) {
    const platform::Time& clock = device.engine().time();
    // The wait also stops when the battle object is gone, hence the second test of `battle` after
    // it.
    if (!FramesUntil([this] { return !battle || battle->gameStage != GameStage::Start; },
                     kLongestHandshake) ||
        !battle) {
        error = battle ? fmt::format("the battle had not begun after {} s: the opponent never answered",
                                     kLongestHandshake)
                       : "the battle scene went away before the battle began";
        return false;
    }
    fightStart = clock.GameSeconds();
    status << "varnhold: the battle began\n" << std::flush;
    const bool ended = FramesUntil(
        [&] {
            // Ends the wait when the scene has gone; the check after the loop tells this apart
            // from a real end.
            if (!battle) return true;
            ApplyDrop(clock.GameSeconds() - *fightStart);
            return fightEnd.has_value();
        },
        options.maxBattleSeconds);
    // The fight may end or be given up in the middle of a drop, before ApplyDrop restores the
    // network; the farewell frames below need it back.
    client->CutNetwork(false);
    if (!battle || !ended) {
        error = battle ? fmt::format("the battle had not ended after {} s of battle time; given up",
                                     options.maxBattleSeconds)
                       : "the battle scene went away before the battle ended";
        return false;
    }
    // Measured on the wall clock, unlike the waits above, because the messages travel in real time
    // whatever the speed.
    const Clock::time_point farewell = Clock::now() + kFarewell;
    while (Clock::now() < farewell) Frame();
    return true;
}

// Needs a successful PlayToEnd before it: fightStart, fightEnd, tally and battle are all read as
// set.
void OnlineBattle::Fill(BattleReport& report) const {
    report = BattleReport{};
    report.seed = options.seed;
    report.peer = roomBattle ? peerNumber : 0;
    report.type = HeadlessBattle::TypeName(roomBattle ? BattleType::PvP : BattleType::PvE);
    report.result = battle->isWinner() ? "win" : "lose";
    report.ending = ending;
    report.coins = battle->receivedCoins();
    report.gems = battle->receivedGems();
    report.battleSeconds = *fightEnd - *fightStart;
    report.self = BattleReport::SideOf(tally->self(), battle->selfCastle);
    // The opponent's own counts stay on its program; here only its castle is known.
    report.enemy = BattleReport::SideOf(tally->enemy(), battle->enemyCastle);
    // Energy spent is a difference: 10 at the start of the search and 7 at the last change seen
    // give 3.
    report.online = BattleReport::Online{.room = roomName,
                                         .energySpent = energyAtStart - energyLeft,
                                         .energyLeft = energyLeft,
                                         .rejoins = rejoins,
                                         .mirrorsRebuilt = mirrorsRebuilt};
    // Counts from construction, so connecting, searching and the farewell are included, while
    // battleSeconds covers the fight alone.
    report.wallSeconds = std::chrono::duration<double>(Clock::now() - wallStart).count();
}

bool OnlineBattle::Run(BattleReport& report, std::string& error) {
    if (ran) {
        error = "an online battle runs once";
        return false;
    }
    // Set before the first stage, so a failed attempt uses the object up as well.
    ran = true;
    // The stages build on each other and stop at the first failure, whose message stays in
    // `error`; the report is then left untouched.
    if (!Connect(error) || !FindOpponent(error) || !PlayToEnd(error)) return false;
    Fill(report);
    return true;
}

}  // namespace varnhold
