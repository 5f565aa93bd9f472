/*
 * Runs two devices in lockstep against one in-process room server. They first meet in a room, then
 * each loads a PvP battle, and only then are the link faults switched on, so connecting and
 * loading are not disturbed. From there a shared frame counter serves as the duel's clock: it
 * times the stall, the rejoin and the overall limit, while each peer measures its own fight in its
 * device's game seconds. The duel is over when both peers have recorded an end, and each report
 * combines what the two sides counted.
 */
#include "frontend/HeadlessDuel.h"

#include <fmt/format.h>

#include "account/PlayerAccount.h"
#include "battle/BattleController.h"
#include "battle/setup/GameBootstrap.h"
#include "frontend/HeadlessBattle.h"
#include "menu/App.h"
#include "platform/room/LoopbackRoomClient.h"

namespace varnhold {

namespace {
using Clock = std::chrono::steady_clock;

const platform::DateTime kClockStart(2024, 1, 1, 12);
constexpr double kFrame = GameDevice::kFrameSeconds;
// Frames for the connection, the room and the handshake; beyond them the room is not coming.
constexpr int kMostSetUpFrames = 120;
constexpr double kLongestCountdown = 60.0;
// Each peer draws from its own stream of the duel's seed.
constexpr uint64_t kPeerStream = 0x9E3779B97F4A7C15ull;

// Peer 1 gets the duel's seed unchanged and peer 2 the seed plus the constant; unsigned arithmetic
// wraps, so a large seed is no special case.
uint64_t PeerSeed(uint64_t seed, int peer) { return seed + kPeerStream * static_cast<uint64_t>(peer - 1); }

}  // namespace

HeadlessDuel::HeadlessDuel(std::shared_ptr<const SceneAssets> assets, DuelOptions runOptions)
    : options(runOptions), wallStart(Clock::now()) {
    for (int number = 1; number <= kPeers; ++number) {
        Peer& peer = peers[Index(number)];
        peer.number = number;
        platform::EngineOptions engine{.seed = PeerSeed(options.seed, number), .clockStart = kClockStart};
        peer.device = std::make_unique<GameDevice>(assets, engine);
        platform::Engine& device = peer.device->engine();
        device.Log().SetEcho(options.verbose);
        auto client = std::make_unique<platform::LoopbackRoomClient>(server, &device.Log());
        // The engine takes ownership of the client two lines down; this plain pointer is kept to
        // ask for the peer's id and is valid only while the engine holds that client.
        peer.client = client.get();
        device.SetRoomClient(std::move(client));
        // The device is not told of a room service, so its room matchmaking stays off; this flag
        // alone makes the battle meet the other peer.
        peer.device->PlayRoomBattlesOnline(true);
    }
}

HeadlessDuel::~HeadlessDuel() {
    // Each handler captures its peer by reference, so it must be gone before the peers are
    // destroyed.
    for (Peer& peer : peers)
        if (peer.battle) peer.battle->OnBatleEndet.UnsubscribeAll(&peer);
}

platform::LoopbackPeerId HeadlessDuel::PeerId(int peer) const { return peers[Index(peer)].client->PeerId(); }

bool HeadlessDuel::SetUp(std::string& error) {
    if (!MeetInRoom(error) || !StartBattles(error)) return false;
    SetFaults();
    return true;
}

bool HeadlessDuel::MeetInRoom(std::string& error) {
    for (Peer& peer : peers) {
        peer.device->engine().Room().SetGameVersion("1");
        peer.device->engine().Room().ConnectUsingSettings({});
    }
    platform::RoomOptions room;
    room.maxPlayers = kPeers;
    room.cleanupCacheOnLeave = false;
    room.playerTtlMs = 30000;
    bool created = false;
    bool joining = false;
    // Allows 120 frames, or 2 s of virtual time. These frames go straight to the devices and do
    // not advance the duel's clock.
    for (int frame = 0; frame < kMostSetUpFrames; ++frame) {
        for (Peer& peer : peers) peer.device->Frame();
        platform::RoomClient& first = peers[0].device->engine().Room();
        platform::RoomClient& second = peers[1].device->engine().Room();
        // Each request is repeated every frame until it is accepted, then not made again. The
        // second peer waits until the first is in its room, so that there is a room to join.
        if (!created && first.IsConnected()) created = first.CreateRoom("", room);
        if (!joining && first.InRoom() && second.IsConnected()) joining = second.JoinRandomRoom({}, kPeers);
        if (first.InRoom() && second.InRoom()) return true;
    }
    error = "the two peers did not meet in a room of the loopback service";
    return false;
}

bool HeadlessDuel::StartBattles(std::string& error) {
    for (Peer& peer : peers) {
        if (!peer.device->StartMenu(error)) return false;
        peer.device->app()->PlayerAccount().NickName = fmt::format("Peer {}", peer.number);
    }
    // A second loop, so both menus and accounts' names are in place before either battle loads.
    for (Peer& peer : peers) {
        if (!peer.device->StartBattle(BattleType::PvP, error)) return false;
        peer.battle = peer.device->battleController();
        peer.tally.emplace(*peer.device->bootstrap());
        if (options.autoplay)
            peer.player.emplace(peer.device->engine(),
                                HeadlessBattle::AutoplayerSeed(PeerSeed(options.seed, peer.number)));
        // The final sample is taken inside the event, because this device may go on running while
        // the other peer finishes. The first ending wins; later ones return at once.
        peer.battle->OnBatleEndet.Subscribe(&peer, &peer, [this, &peer] {
            if (peer.end) return;
            peer.end = peer.device->engine().time().GameSeconds();
            peer.ending = BattleReport::EndingName(peer.battle->ending());
            peer.hash.Sample(*peer.battle);
        });
    }
    return true;
}

void HeadlessDuel::SetFaults() {
    platform::LinkFaults faults;
    // Milliseconds to seconds: a delay of 250 becomes 0.25.
    faults.delaySeconds = options.delayMs / 1000.0;
    faults.dropChance = static_cast<float>(options.loss);
    faults.resendSeconds = kResendSeconds;
    for (int from = 1; from <= kPeers; ++from) {
        // Each direction draws its losses from its own seed, so a duel with the same options uses
        // the same drop seeds again.
        faults.dropSeed = PeerSeed(options.seed, from) ^ 0x5EEDull;
        // The receiver is the other peer: 1 % 2 + 1 is 2, and 2 % 2 + 1 is 1.
        server.SetLinkFaults(PeerId(from), PeerId(from % kPeers + 1), faults);
    }
}

double HeadlessDuel::Seconds() const { return static_cast<double>(frames) * kFrame; }

bool HeadlessDuel::Frozen(int peer) const {
    if (!options.stall || options.stall->peer != peer) return false;
    const double t = Seconds();
    // The end is exclusive: a stall at 10 s lasting 5 s freezes the peer from 10 s up to, but not
    // including, 15 s.
    return t >= options.stall->at && t < options.stall->at + options.stall->seconds;
}

void HeadlessDuel::Frame() {
    if (options.rejoin && !rejoined && Seconds() >= options.rejoin->at) {
        // The connection is dropped once; without this mark the peer would be kicked again on
        // every later frame.
        rejoined = true;
        server.Kick(PeerId(options.rejoin->peer));  // a lost connection: the peer rejoins by itself
    }
    for (Peer& peer : peers)
        if (!Frozen(peer.number)) Step(peer);
    // Advances even when a peer was skipped, which is what lets a stall run out, and only after
    // both peers were handled, so both are judged at the same time.
    ++frames;
}

void HeadlessDuel::Step(Peer& peer) {
    // Read before the frame, so the frame in which the battle ends is still observed. Afterwards
    // the device keeps running, but without autoplay or further samples.
    const bool playing = peer.battle && peer.battle->gameStage != GameStage::End;
    if (playing && peer.player) peer.player->BeforeFrame();
    peer.device->Frame();
    if (playing) Observe(peer);
}

void HeadlessDuel::Observe(Peer& peer) {
    // The frame just run may have taken the battle scene away.
    if (!peer.battle) return;
    const double now = peer.device->engine().time().GameSeconds();
    if (!peer.start && peer.battle->gameStage != GameStage::Start) peer.start = now;
    // Once a second of battle, and once more at the end (when it is raised).
    if (peer.start && now - *peer.start >= peer.sampled + 1.0) {
        peer.hash.Sample(*peer.battle);
        peer.sampled += 1.0;
    }
}

bool HeadlessDuel::BothEnded() const {
    for (const Peer& peer : peers)
        if (!peer.end) return false;
    return true;
}

bool HeadlessDuel::WithinLimits(std::string& error) const {
    // One limit covers countdown and fight together, measured from the duel's first frame: with
    // the default it is 60 + 1800 = 1860 s.
    if (Seconds() <= kLongestCountdown + options.maxBattleSeconds) return true;
    for (const Peer& peer : peers)
        if (!peer.end)
            error += fmt::format("peer {} had not ended after {} s (seed {}); ", peer.number, Seconds(),
                                 options.seed);
    error += "given up";
    return false;
}

// Needs both peers' tallies, and this peer's battle still loaded and its end recorded.
void HeadlessDuel::Fill(const Peer& peer, BattleReport& report) const {
    const BattleController& battle = *peer.battle;
    report = BattleReport{};
    report.seed = options.seed;
    report.peer = peer.number;
    report.type = HeadlessBattle::TypeName(BattleType::PvP);
    report.result = battle.isWinner() ? "win" : "lose";
    report.ending = peer.ending;
    report.coins = battle.receivedCoins();
    report.gems = battle.receivedGems();
    // A battle that ended before its start was observed reports a length of 0.
    report.battleSeconds = *peer.end - peer.start.value_or(*peer.end);
    report.self = BattleReport::SideOf(peer.tally->self(), battle.selfCastle);
    // What the opponent made is counted on its own device; its castle as this side saw it.
    const Peer& other = peers[Index(peer.number % kPeers + 1)];
    report.enemy = BattleReport::SideOf(other.tally->self(), battle.enemyCastle);
    report.stateHash = peer.hash.value();
}

bool HeadlessDuel::Run(std::array<BattleReport, kPeers>& reports, std::string& error) {
    if (ran) {
        error = "a duel runs once";
        return false;
    }
    ran = true;
    if (!SetUp(error)) return false;
    while (!BothEnded()) {
        Frame();
        // Checked for both peers, including one that has already ended, because Fill still reads
        // its battle.
        for (const Peer& peer : peers)
            if (!peer.battle) {
                error = fmt::format("the battle scene of peer {} went away", peer.number);
                return false;
            }
        if (!WithinLimits(error)) return false;
    }
    // Taken once, so both reports carry the same wall time, counted from the duel's construction.
    const double wall = std::chrono::duration<double>(Clock::now() - wallStart).count();
    for (const Peer& peer : peers) {
        Fill(peer, reports[Index(peer.number)]);
        reports[Index(peer.number)].wallSeconds = wall;
    }
    return true;
}

}  // namespace varnhold
