// Remote calls between network room clients over a real local message server: latency of one call, and many
// duels at once at a battle's pace. Needs nats-server; says so and runs nothing without it.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/room/NatsRoomClient.h"
#include "platform/room/NetworkView.h"
#include "support/NatsServerProcess.h"

using namespace varnhold::platform;
using Clock = std::chrono::steady_clock;

namespace {

// Runs pairs of room clients over one local message server and times each remote call from its
// sending to the handler that receives it. A duel owns both ends: it brings them into one room and
// registers a handler on each, then every send stores a time and passes that time's index, which
// the handler uses to look it up. This works because both ends live in one process and read one
// clock. The clients are driven by stepping their engines, so waiting for a connection, a room or
// a call means stepping. One benchmark drives a single pair on its own thread, the other gives
// each pair a thread.
constexpr double kFrame = 1.0 / 60.0;
constexpr const char* kUnit = "Mob/MobPref/Knight";

// Starts the server on the first call and hands the same one to both benchmarks. Null means no
// binary was found or the start failed; that outcome is kept too, so later calls do not try again.
varnhold::testing::NatsServerProcess* Server() {
    static std::unique_ptr<varnhold::testing::NatsServerProcess> server = [] {
        auto made = std::make_unique<varnhold::testing::NatsServerProcess>();
        std::string error;
        if (varnhold::testing::NatsServerProcess::FindBinary().empty() || !made->Start(error)) made.reset();
        return made;
    }();
    return server.get();
}

struct Peer {
    explicit Peer(const NatsRoomConfig& config) {
        auto owned = std::make_unique<NatsRoomClient>(config, &engine.Log());
        // Taken before the move below, which leaves `owned` empty; the engine holds the client
        // from then on.
        client = owned.get();
        engine.SetRoomClient(std::move(owned));
        engine.Log().SetKeep(false);
        engine.Room().SetGameVersion("1");
        engine.Resources().Register(kUnit, {"Knight", [](GameObject& o) { o.AddComponent<NetworkView>(); }});
    }
    Engine engine;
    NatsRoomClient* client = nullptr;
};

// Two clients in one room, a unit of A's mirrored on B, and a call that records its one-way latency.
struct Duel {
    Duel(const NatsRoomConfig& config, int32_t lvl) : a(config), b(config), lvl(lvl) {}

    // The order matters: A must be in its room before B looks for one, and B's mirror of the unit
    // must exist before a handler can be put on it. Each wait gives up after 20 s, and the first
    // to do so makes the whole meeting fail.
    bool Meet() {
        a.engine.Room().ConnectUsingSettings({});
        b.engine.Room().ConnectUsingSettings({});
        if (!Until([&] { return a.client->IsConnected() && b.client->IsConnected(); })) return false;
        RoomOptions options;
        options.maxPlayers = 2;
        // B joins a random room by this value, so duels running side by side need different ones
        // to find their own partner: the third concurrent duel uses 1002.
        options.customRoomProperties = {{"Lvl", lvl}};
        options.customRoomPropertiesForLobby = {"Lvl"};
        options.playerTtlMs = 30000;
        a.engine.Room().CreateRoom("", options);
        if (!Until([&] { return a.client->InRoom(); })) return false;
        b.engine.Room().JoinRandomRoom({{"Lvl", lvl}}, 2);
        if (!Until([&] { return b.client->InRoom() && a.client->RoomPlayerCount() == 2; })) return false;
        RoomView* unit = a.engine.Room().Instantiate(kUnit, {}, Quaternion::identity());
        viewId = unit->ViewId();
        if (!Until([&] { return b.engine.Room().FindView(viewId) != nullptr; })) return false;
        // The vectors are crossed: A's view receives what B sent, so it looks times up in B's
        // list, and the other way round.
        Listen(*unit, sentByB);
        Listen(*b.engine.Room().FindView(viewId), sentByA);
        // The heartbeat stream of a battle, ten values a second each way.
        unit->SetStreamHandlers(
            [this](ViewStream& s) { s.Write(static_cast<float>(a.engine.time().time())); }, {});
        return true;
    }
    // The handler keeps `this` and a reference to `sent`, so a duel must stay at one address once
    // it has met.
    void Listen(RoomView& view, std::vector<Clock::time_point>& sent) {
        view.Methods().Register("Hit", [this, &sent](int32_t n) {
            if (n >= 0 && static_cast<size_t>(n) < sent.size())
                latenciesUs.push_back(
                    std::chrono::duration<double, std::micro>(Clock::now() - sent[n]).count());
        });
    }
    // The time is stored before the call goes out, so the cost of sending counts as latency. The
    // first call carries index 0, the second 1.
    void Send(Peer& from, std::vector<Clock::time_point>& sent) {
        sent.push_back(Clock::now());
        from.engine.Room().SendRemoteCall(viewId, "Hit", {static_cast<int32_t>(sent.size() - 1)});
    }
    void Step() {
        a.engine.Step(kFrame);
        b.engine.Step(kFrame);
    }
    // Tests `done` before the clock, so a condition that already holds succeeds without a step.
    template <class F>
    bool Until(F done, double seconds = 20.0) {
        const auto deadline = Clock::now() + std::chrono::duration<double>(seconds);
        while (!done()) {
            if (Clock::now() > deadline) return false;
            Step();
            // Each pass moves game time by 1/60 s but sleeps only 0.5 ms, so waiting here can run
            // well ahead of real time.
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        return true;
    }

    Peer a, b;
    int32_t lvl;
    int32_t viewId = 0;
    std::vector<Clock::time_point> sentByA, sentByB;
    std::vector<double> latenciesUs;
};

// The process id and a counter make the names differ between runs and between calls. Needs a
// running server, so callers check Server() first.
NatsRoomConfig FreshConfig() {
    static std::atomic<int> run = 0;
    NatsRoomConfig config;
    config.url = Server()->Url();
    const std::string tag = "bench" + std::to_string(getpid()) + "_" + std::to_string(++run);
    config.roomsBucket = tag + "_rooms";
    config.lobbyBucket = tag + "_lobby";
    config.subjectPrefix = "bench." + tag;
    return config;
}

// Sorts its own copy, leaving the caller's order alone. With 3000 values and p = 0.99 it picks
// index 2970; the min keeps p = 1 inside the array.
double Percentile(std::vector<double> values, double p) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, static_cast<size_t>(p * static_cast<double>(values.size())))];
}

// One call at a time, the receiver ticking as fast as it can: what the transport adds.
void BM_RemoteCallLatency(benchmark::State& state) {
    if (!Server()) return state.SkipWithError("nats-server is not installed (Debian package nats-server)");
    Duel duel(FreshConfig(), 1);
    if (!duel.Meet()) return state.SkipWithError("the two clients did not meet");
    for (auto _ : state) {
        const size_t before = duel.latenciesUs.size();
        // Only B is stepped until the call arrives, so the call has to leave A within Send.
        duel.Send(duel.a, duel.sentByA);
        while (duel.latenciesUs.size() == before) duel.b.engine.Step(kFrame);
    }
    state.counters["p50_us"] = Percentile(duel.latenciesUs, 0.50);
    state.counters["p99_us"] = Percentile(duel.latenciesUs, 0.99);
}
BENCHMARK(BM_RemoteCallLatency)->Iterations(3000)->Unit(benchmark::kMicrosecond)->UseRealTime();

// Many duels at once, each on its own thread at 60 frames a second (as the game runs), each client sending
// `calls` remote calls a second besides the heartbeat stream and the room's pings.
void BM_ConcurrentDuels(benchmark::State& state) {
    if (!Server()) return state.SkipWithError("nats-server is not installed (Debian package nats-server)");
    const int pairs = static_cast<int>(state.range(0));
    const double callsPerSecond = static_cast<double>(state.range(1));
    constexpr double kSeconds = 5.0;
    const NatsRoomConfig config = FreshConfig();
    std::vector<std::unique_ptr<Duel>> duels;
    for (int i = 0; i < pairs; ++i) duels.push_back(std::make_unique<Duel>(config, 1000 + i));
    std::atomic<int> met = 0, ready = 0;
    std::atomic<bool> go = false;
    std::vector<std::thread> threads;
    for (auto& duel : duels)
        threads.emplace_back([&, d = duel.get()] {
            const bool meets = d->Meet();
            if (meets) ++met;
            // Counted even when the meeting failed, or the main thread would wait forever for the
            // full number.
            ++ready;
            while (!go) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            if (!meets) return;
            // The two programs' frames do not line up: B steps half a frame after A.
            const auto frame =
                std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(kFrame));
            double owed = 0;
            auto next = Clock::now();
            const auto end = next + std::chrono::duration<double>(kSeconds);
            while (Clock::now() < end) {
                // The fraction carries over between frames: 30 calls a second add 0.5 a frame, so
                // each side sends one call every second frame.
                for (owed += callsPerSecond * kFrame; owed >= 1.0; owed -= 1.0) {
                    d->Send(d->a, d->sentByA);
                    d->Send(d->b, d->sentByB);
                }
                d->a.engine.Step(kFrame);
                // Sleeping until points of a fixed schedule, not for a duration, keeps the time
                // spent in steps from stretching the frame.
                std::this_thread::sleep_until(next + frame / 2);
                d->b.engine.Step(kFrame);
                next += frame;
                std::this_thread::sleep_until(next);
            }
            // What is still on the way.
            d->Until([d] { return d->latenciesUs.size() == d->sentByA.size() + d->sentByB.size(); }, 2.0);
        });
    // Good for one iteration only, as the threads are joined here. Its time also includes any
    // meeting still going on and the final drain, so the counters carry the result.
    for (auto _ : state) {
        while (ready < pairs) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        go = true;
        for (auto& t : threads) t.join();
    }
    // The threads have ended, so the duels' lists can be read without a lock.
    std::vector<double> all;
    size_t sent = 0, published = 0;
    for (auto& duel : duels) {
        all.insert(all.end(), duel->latenciesUs.begin(), duel->latenciesUs.end());
        sent += duel->sentByA.size() + duel->sentByB.size();
        published += duel->a.client->PublishedMessageCount() + duel->b.client->PublishedMessageCount();
    }
    state.counters["pairs_met"] = met.load();
    // Calls received in both directions: 50 pairs at 30 a second per client should come near 3000.
    state.counters["calls_per_s"] = static_cast<double>(all.size()) / kSeconds;
    state.counters["msgs_per_s"] = static_cast<double>(published) / kSeconds;
    // Calls with no latency recorded by the end of the drain, which lasts up to 2 s.
    state.counters["lost"] = static_cast<double>(sent - all.size());
    state.counters["p50_ms"] = Percentile(all, 0.50) / 1000.0;
    state.counters["p99_ms"] = Percentile(all, 0.99) / 1000.0;
}
BENCHMARK(BM_ConcurrentDuels)
    ->Args({1, 30})
    ->Args({50, 30})
    ->Args({200, 30})
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
