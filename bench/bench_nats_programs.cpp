// Remote calls between separate programs over one real local message server: each peer of each duel is a
// process of its own (this program started again as a peer), stepping at 60 frames a second as the game
// does and sending remote calls stamped with the send time; the receiver takes the latency against the same
// machine-wide monotonic clock. Prints p50 and p99 for one duel stepping without pause (the transport alone),
// then for 1, 50 and 200 duels at the game's pace (or `--pairs N`). Needs nats-server; says so and measures
// nothing without it.
#include <fmt/format.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/room/NatsRoomClient.h"
#include "platform/room/NetworkView.h"
#include "support/ChildProgram.h"
#include "support/NatsServerProcess.h"

using namespace varnhold::platform;
using varnhold::testing::ChildProgram;
using Clock = std::chrono::steady_clock;

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr const char* kUnit = "Mob/MobPref/Knight";
constexpr double kCallsPerSecond = 30;
constexpr double kSeconds = 5;

struct PeerArgs {
    bool host = false;
    bool paced = true;
    int pair = 0;
    std::string url;
    std::string tag;
};

int64_t NowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count();
}

// One peer of one duel, in its own process.
class Peer {
public:
    explicit Peer(const PeerArgs& args) : args(args) {
        NatsRoomConfig config;
        config.url = args.url;
        config.roomsBucket = args.tag + "_rooms";
        config.lobbyBucket = args.tag + "_lobby";
        config.subjectPrefix = "bench." + args.tag;
        auto owned = std::make_unique<NatsRoomClient>(config, &engine.Log());
        client = owned.get();
        engine.SetRoomClient(std::move(owned));
        engine.Log().SetKeep(false);
        engine.Room().SetGameVersion("1");
        engine.Resources().Register(kUnit, {"Knight", [](GameObject& o) { o.AddComponent<NetworkView>(); }});
    }

    bool Meet() {
        engine.Room().ConnectUsingSettings({});
        if (!Until([&] { return client->IsConnected(); })) return false;
        const int32_t lvl = 1000 + args.pair;
        if (args.host) {
            RoomOptions options;
            options.maxPlayers = 2;
            options.customRoomProperties = {{"Lvl", lvl}};
            options.customRoomPropertiesForLobby = {"Lvl"};
            options.playerTtlMs = 30000;
            engine.Room().CreateRoom("", options);
            if (!Until([&] { return client->RoomPlayerCount() == 2; })) return false;
            viewId = engine.Room().Instantiate(kUnit, {}, Quaternion::identity())->ViewId();
        } else {
            // The host may not have made its room yet: ask again until it is there.
            if (!Until([&] {
                    if (!client->InRoom() && client->Idle()) engine.Room().JoinRandomRoom({{"Lvl", lvl}}, 2);
                    return client->InRoom() && engine.Room().FindView(1001) != nullptr;
                }))
                return false;
            viewId = 1001;
        }
        engine.Room().FindView(viewId)->Methods().Register("Hit", [this](std::string sent) {
            latenciesUs.push_back(static_cast<double>(NowNs() - std::stoll(sent)) / 1000.0);
        });
        return true;
    }

    // The guest starts sending; the host once it has heard the guest, so no call goes to a view not yet
    // built. Paced, each program steps 60 frames a second; unpaced it steps without pause (what the transport
    // adds).
    void Play() {
        const auto frame = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(kFrame));
        const auto start = Clock::now();
        const auto end = start + std::chrono::duration<double>(kSeconds);
        auto next = start;
        std::optional<Clock::time_point> since;  // when this side began to send
        while (Clock::now() < end) {
            if (!since && (!args.host || !latenciesUs.empty())) since = Clock::now();
            const double due =
                since ? std::chrono::duration<double>(Clock::now() - *since).count() * kCallsPerSecond : 0;
            for (; static_cast<double>(sent) < due; ++sent)
                engine.Room().SendRemoteCall(viewId, "Hit", {std::to_string(NowNs())});
            engine.Step(kFrame);
            next += args.paced ? frame : std::chrono::microseconds(100);
            std::this_thread::sleep_until(next);
        }
        const auto drain = Clock::now() + std::chrono::seconds(1);  // what is still on the way
        while (Clock::now() < drain) engine.Step(kFrame);
    }

    void Print() const {
        std::cout << "sent " << sent << " published " << client->PublishedMessageCount() << "\nlatencies_us";
        for (double us : latenciesUs) std::cout << ' ' << us;
        std::cout << std::endl;
    }

private:
    template <class F>
    bool Until(F done, double seconds = 60.0) {
        const auto deadline = Clock::now() + std::chrono::duration<double>(seconds);
        while (!done()) {
            if (Clock::now() > deadline) return false;
            engine.Step(kFrame);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }

    PeerArgs args;
    Engine engine;
    NatsRoomClient* client = nullptr;
    int32_t viewId = 0;
    size_t sent = 0;
    std::vector<double> latenciesUs;
};

double Percentile(std::vector<double> values, double p) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, static_cast<size_t>(p * static_cast<double>(values.size())))];
}

struct Tally {
    int met = 0;
    size_t sent = 0;
    size_t published = 0;
    std::vector<double> latenciesUs;

    void Add(const std::string& output) {
        std::istringstream in(output);
        std::string word;
        size_t s = 0, p = 0;
        if (!(in >> word >> s >> word >> p >> word) || word != "latencies_us") return;
        ++met;
        sent += s;
        published += p;
        for (double us; in >> us;) latenciesUs.push_back(us);
    }
};

// `pairs` duels, two processes each, all at once.
bool Measure(const std::string& self, const std::string& url, int pairs, bool paced) {
    const std::string tag = fmt::format("programs{}_{}{}", getpid(), pairs, paced ? "" : "u");
    std::vector<std::unique_ptr<ChildProgram>> peers;
    for (int pair = 0; pair < pairs; ++pair)
        for (std::string role : {"host", "guest"}) {
            if (!paced) role += "-unpaced";
            peers.push_back(std::make_unique<ChildProgram>(
                std::vector<std::string>{self, "--peer", role, std::to_string(pair), url, tag},
                std::vector<std::string>{}));
            std::string error;
            if (!peers.back()->Start(error)) {
                std::cerr << error << "\n";
                return false;
            }
        }
    Tally tally;
    int stuck = 0;
    const auto deadline = Clock::now() + std::chrono::seconds(static_cast<int>(kSeconds) + 90);
    for (auto& peer : peers) {
        const auto left = std::max<Clock::duration>(deadline - Clock::now(), std::chrono::seconds(2));
        if (!peer->WaitForExit(left)) ++stuck;  // killed: it did not end in time
        tally.Add(peer->Out());
    }
    const double received = static_cast<double>(tally.latenciesUs.size());
    std::cout << fmt::format(
        "{:>5} duels{} ({:>3} processes): {:>3} peers met, {:>6.0f} calls/s, {:>6.0f} msgs/s, lost {}, "
        "p50 {:.2f} ms, p99 {:.2f} ms; {} did not end in time\n",
        pairs, paced ? "" : " unpaced", 2 * pairs, tally.met, received / kSeconds,
        static_cast<double>(tally.published) / kSeconds, tally.sent - tally.latenciesUs.size(),
        Percentile(tally.latenciesUs, 0.5) / 1000.0, Percentile(tally.latenciesUs, 0.99) / 1000.0, stuck);
    return tally.met == 2 * pairs;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 5 && args[0] == "--peer") {
        Peer peer(PeerArgs{args[1].starts_with("host"), !args[1].ends_with("-unpaced"), std::stoi(args[2]),
                           args[3], args[4]});
        if (!peer.Meet()) return 1;
        peer.Play();
        peer.Print();
        return 0;
    }
    if (varnhold::testing::NatsServerProcess::FindBinary().empty()) {
        std::cout
            << "bench_nats_programs: nats-server is not installed (Debian package nats-server); nothing "
               "measured\n";
        return 0;
    }
    varnhold::testing::NatsServerProcess server;
    std::string error;
    if (!server.Start(error)) {
        std::cerr << "bench_nats_programs: " << error << "\n";
        return 1;
    }
    std::vector<int> sizes = {1, 50, 200};
    if (args.size() == 2 && args[0] == "--pairs") sizes = {std::atoi(args[1].c_str())};
    std::cout << fmt::format(
        "each peer its own process, 60 frames a second, {} calls a second each way, {} s\n", kCallsPerSecond,
        kSeconds);
    bool all = Measure(argv[0], server.Url(), 1, false);
    for (int pairs : sizes) all = Measure(argv[0], server.Url(), std::max(pairs, 1), true) && all;
    return all ? 0 : 1;
}
