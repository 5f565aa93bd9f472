// The battle's fixed step of "Game 1" with N units of both sides, three in four walking and one in four
// fighting, and 12 towers searching for targets. Up to `per_lane` units (200 or 50) share the shipped 10 x 18
// field; beyond that the field widens by one such lane for every `per_lane` units. At 200 the shipped field
// fills up to 200 units and the crowd grows denser on the way there; at 50 the crowd is as dense at every N,
// so a step's cost shows how it grows with N alone. Measures the whole step and the crowd update alone for N from 50 to 800 at
// the scene's avoidance quality and for each quality at 200 units, the navmesh build, and counts heap
// allocations per step in the steady state.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "account/owned/PlayerMobData.h"
#include "battle/BattleController.h"
#include "battle/CastleFactory.h"
#include "battle/entities/TowerFactory.h"
#include "battle/entities/UnitFactory.h"
#include "battle/setup/GameBootstrap.h"
#include "menu/App.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavigationWorld.h"
#include "scenes/GameScenes.h"
#include "scenes/SceneAssets.h"

// A counter of heap allocations for the whole program; the benchmark runs on one thread.
namespace {
std::atomic<long long> allocations{0};

void* Allocate(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}

void* AllocateAligned(std::size_t size, std::align_val_t align) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    const auto a = static_cast<std::size_t>(align);
    const std::size_t rounded = (size + a - 1) / a * a;
    if (void* p = std::aligned_alloc(a, rounded == 0 ? a : rounded)) return p;
    throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size == 0 ? 1 : size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size == 0 ? 1 : size);
}
void* operator new(std::size_t size, std::align_val_t align) { return AllocateAligned(size, align); }
void* operator new[](std::size_t size, std::align_val_t align) { return AllocateAligned(size, align); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }

using namespace varnhold;
using namespace varnhold::platform;

namespace {

constexpr double kFixedStep = 0.02;
// A lane is the shipped field's width and holds at most this many units, a quarter of them fighting.
constexpr int kUnitsPerLane = 200;
// The same crowd's density at every N: as many units per lane as the smallest N.
constexpr int kSparseUnitsPerLane = 50;
constexpr float kLaneWidth = 10.0f;
constexpr float kFieldHalfLength = 9.0f;
// The avoidance quality of the scene's crowd.
constexpr int kSceneAvoidance = 0;
// Steps after spawning before measuring: paths are set and the front lines have started swinging.
constexpr int kWarmUpSteps = 10;
// Steps measured on one battle before a fresh one is laid out: the walkers reach the fight after about
// 1.5 s of game time, so 25 steps (0.5 s) keep the mix at 150 walking and 50 fighting.
constexpr int kMeasuredSteps = 25;
// Units that neither die nor kill within a window, so the mix holds.
constexpr int kUnkillableHP = 10'000'000;
// Towers whose reach ends short of the nearest opposing unit search for a target every frame, the most
// searching a tower ever does.
constexpr float kLongestSearchingRange = 5.0f;

std::shared_ptr<const SceneAssets> ShippedAssets() {
    static const std::shared_ptr<const SceneAssets> assets =
        SceneAssets::Load(VARNHOLD_SOURCE_DATA_DIR).assets;
    return assets;
}

int LanesFor(int units, int perLane) { return std::max(1, (units + perLane - 1) / perLane); }

// The shipped scene with the avoidance quality under test, laid out with the unit mix.
class Battle {
public:
    Battle(int unitCount, int avoidanceQuality, int unitsPerLane)
        : unitCount(unitCount), lanes(LanesFor(unitCount, unitsPerLane)) {
        const std::shared_ptr<const SceneAssets> assets = ShippedAssets();
        if (!assets) return;
        // Hooks of a phase run in the order added: this one before the crowd's, which the scene adds.
        engine.AddFrameHook(FramePhase::AfterFixedStep, [this] { crowdStart = Clock::now(); });
        GameScenes::Register(engine, assets);
        engine.Scenes().LoadScene(GameScenes::kMenuIndex);
        engine.Step(1.0 / 60);
        if (App::Instance(engine) == nullptr) return;
        PlayerAccount& account = App::Instance(engine)->PlayerAccount();
        ready = account.Initialize(account._NewPlayer(), nullptr, nullptr, nullptr, nullptr, false);
        App::Instance(engine)->_battleType = BattleType::PvE;
        engine.Scenes().LoadScene(GameScenes::kBattleIndex);
        engine.Step(1.0 / 60);  // the scene is built at the end of this frame
        bootstrap = engine.FindObjectOfType<GameBootstrap>();
        if (bootstrap == nullptr) return;
        // The bot would add units and towers of its own and change the mix: its castle is put up here.
        bootstrap->addBot = nullptr;
        engine.Step(1.0 / 60);  // and set up at the start of this one
        engine.Advance(4.0);    // past the countdown: the battle runs
        ready = ready && bootstrap->unitFactory() != nullptr && bootstrap->castleFactory() != nullptr;
        if (!ready) return;
        const BaseData& botBase = *App::Instance(engine)->BaseAssets().at(1);
        bootstrap->castleFactory()->CreateBot(PlayerCastleData(0, *botBase.castle), 0);
        Rebuild(avoidanceQuality);
        engine.AddFrameHook(FramePhase::AfterFixedStep, [this] { crowdTime += Clock::now() - crowdStart; });
        Spawn();
        towers = BuildTowers();
        ready = towers == 2 * static_cast<int>(kTowerPlaceCount);
        for (int i = 0; i < kWarmUpSteps; ++i) engine.Step(kFixedStep);
        // Every unit stands in the crowd, walking or as an obstacle.
        ready = ready && !engine.Log().Contains("crowd is full");
    }

    using Clock = std::chrono::steady_clock;

    const int unitCount;
    const int lanes;
    Engine engine;
    // Time spent in the crowd update inside the engine's steps.
    Clock::duration crowdTime{};
    GameBootstrap* bootstrap = nullptr;
    int towers = 0;
    bool ready = false;

private:
    Clock::time_point crowdStart;

    void Rebuild(int avoidanceQuality) {
        // The scene's crowd but for the avoidance quality under test.
        CrowdSettings crowd = NavigationWorld::Of(engine).crowdSettings();
        crowd.avoidanceQuality = avoidanceQuality;
        // The scene's field, a 10 x 18 plane at z = 0, one lane wide for every 200 units.
        const float halfWidth = kLaneWidth * 0.5f * static_cast<float>(lanes);
        NavigationWorld::Of(engine).Build(
            NavMeshGeometry::Rectangle({-halfWidth, -kFieldHalfLength}, {halfWidth, kFieldHalfLength}, 0.0f),
            {}, crowd);
    }

    std::shared_ptr<PlayerMobData> Unkillable(const std::shared_ptr<MobData>& mob) {
        auto data = std::make_shared<PlayerMobData>(mob, 1, 0);
        data->HP = kUnkillableHP;
        kept.push_back(data);
        return data;
    }

    void Place(const Ref<GameObject>& unit, Vector3 at) {
        if (!unit) return;
        unit->transform().SetPosition(at);
        if (auto* agent = unit->GetComponent<NavMeshAgent>(); agent != nullptr && agent->isOnNavMesh())
            agent->Warp(at);
    }

    // Per lane: fighters in two facing lines across the middle, walkers in blocks in front of each castle.
    void Spawn() {
        for (int lane = 0; lane < lanes; ++lane) {
            const int units = unitCount * (lane + 1) / lanes - unitCount * lane / lanes;
            const float offset =
                kLaneWidth * (static_cast<float>(lane) - 0.5f * static_cast<float>(lanes - 1));
            SpawnLane(units / 8, units / 2 - units / 8, offset);
        }
    }

    void SpawnLane(int fightersPerSide, int walkersPerSide, float offset) {
        UnitFactory& factory = *bootstrap->unitFactory();
        const auto& mobs = App::Instance(engine)->BaseAssets().front()->mobAssets;
        const std::shared_ptr<MobData>& melee = mobs.front();
        for (int i = 0; i < fightersPerSide; ++i) {
            const float x = offset - 4.2f + 0.7f * static_cast<float>(i % 13);
            const float row = i < 13 ? 0.35f : 0.95f;
            Place(factory.CreateSelf(Unkillable(melee)), {x, -row, 0});
            Place(factory.CreateBot(Unkillable(melee)), {x + 0.35f, row, 0});
        }
        for (int i = 0; i < walkersPerSide; ++i) {
            const float x = offset - 4.34f + 0.62f * static_cast<float>(i % 15);
            const float row = 3.0f + 0.6f * static_cast<float>(i / 15);
            const std::shared_ptr<MobData>& mob = mobs[static_cast<size_t>(i) % mobs.size()];
            Place(factory.CreateSelf(Unkillable(mob)), {x, -row, 0});
            Place(factory.CreateBot(Unkillable(mob)), {x, row, 0});
        }
    }

    // Kinds of the catalogue, cycled over the places of both sides, that never reach a unit here.
    std::vector<int> SearchingTowerKinds(const TowerFactory& factory) const {
        std::vector<int> kinds;
        const auto& towers = factory.towerDatas();
        for (size_t id = 0; id < towers.size(); ++id)
            if (towers[id] && towers[id]->towerMainSettings.rangeAttack <= kLongestSearchingRange)
                kinds.push_back(static_cast<int>(id));
        return kinds;
    }

    // Six towers in front of each castle; returns how many were built.
    int BuildTowers() {
        TowerFactory* factory = bootstrap->towerFactory();
        if (factory == nullptr) return 0;
        const std::vector<int> kinds = SearchingTowerKinds(*factory);
        if (kinds.empty()) return 0;
        int built = 0;
        for (size_t place = 0; place < kTowerPlaceCount; ++place) {
            factory->spawnIndexPos = static_cast<int32_t>(place);
            const int own = kinds[place % kinds.size()];
            const int bots = kinds[(place + kTowerPlaceCount) % kinds.size()];
            if (factory->CreateSelf(own, 1, 10, 1.0f)) ++built;
            if (factory->CreateBot(factory->enemySpawnTowerPositions()[place].Get(), bots, 1, 10, 1.0f))
                ++built;
        }
        return built;
    }

    std::vector<std::shared_ptr<PlayerMobData>> kept;
};

// Runs `step` once per iteration on a battle that is laid out anew every kMeasuredSteps steps.
template <class Step>
void MeasureSteps(benchmark::State& state, Step step) {
    const int unitCount = static_cast<int>(state.range(0));
    const int quality = static_cast<int>(state.range(1));
    const int perLane = static_cast<int>(state.range(2));
    std::unique_ptr<Battle> battle;
    int left = 0;
    long long counted = 0;
    long long steps = 0;
    Battle::Clock::duration stepTime{};
    Battle::Clock::duration crowdTime{};
    for (auto _ : state) {
        if (left == 0) {
            state.PauseTiming();
            battle.reset();
            battle = std::make_unique<Battle>(unitCount, quality, perLane);
            if (!battle->ready) {
                state.SkipWithError("the battle scene, its units or its towers did not load");
                break;
            }
            left = kMeasuredSteps;
            state.ResumeTiming();
        }
        const long long before = allocations.load(std::memory_order_relaxed);
        const Battle::Clock::duration crowdBefore = battle->crowdTime;
        const Battle::Clock::time_point start = Battle::Clock::now();
        step(*battle);
        stepTime += Battle::Clock::now() - start;
        crowdTime += battle->crowdTime - crowdBefore;
        counted += allocations.load(std::memory_order_relaxed) - before;
        ++steps;
        --left;
    }
    if (steps > 0) {
        const auto perStep = [steps](Battle::Clock::duration total) {
            return std::chrono::duration<double, std::micro>(total).count() / static_cast<double>(steps);
        };
        state.counters["allocs/step"] = static_cast<double>(counted) / static_cast<double>(steps);
        // Measured inside the same whole steps: the crowd's share and everything else, the game logic.
        if (crowdTime.count() > 0) {
            state.counters["crowd_us"] = perStep(crowdTime);
            state.counters["logic_us"] = perStep(stepTime - crowdTime);
        }
    }
    if (battle && battle->ready) {
        const BattleController& controller = *battle->bootstrap->battleController;
        state.counters["units"] = static_cast<double>(controller.Units(BattleSide::Self).size() +
                                                      controller.Units(BattleSide::Enemy).size());
        state.counters["towers"] = static_cast<double>(battle->towers);
    }
}

// (a) One frame that runs exactly one fixed step: game logic, then the crowd.
void BM_BattleFixedStep(benchmark::State& state) {
    MeasureSteps(state, [](Battle& battle) { battle.engine.Step(kFixedStep); });
}

// (b) The crowd update alone, on the same battle with the destinations the game logic last set.
void BM_BattleCrowdUpdate(benchmark::State& state) {
    MeasureSteps(state, [](Battle& battle) { NavigationWorld::Of(battle.engine).Step(kFixedStep); });
}

// (c) The shipped field's navmesh and crowd.
void BM_BattleNavMeshBuild(benchmark::State& state) {
    Engine engine;
    NavigationWorld& world = NavigationWorld::Of(engine);
    const NavMeshGeometry field = NavMeshGeometry::Rectangle({-5.0f, -9.0f}, {5.0f, 9.0f}, 0.0f);
    for (auto _ : state) benchmark::DoNotOptimize(world.Build(field));
}

// N from 50 to 800 at the scene's avoidance, 200 and 50 units a lane; then each avoidance quality at 200 units.
void UnitsAndAvoidance(benchmark::internal::Benchmark* bench) {
    bench->ArgNames({"units", "avoidance", "per_lane"});
    for (const int perLane : {kUnitsPerLane, kSparseUnitsPerLane})
        for (int units = 50; units <= 800; units *= 2) bench->Args({units, kSceneAvoidance, perLane});
    for (int quality = 0; quality <= 3; ++quality)
        if (quality != kSceneAvoidance) bench->Args({kUnitsPerLane, quality, kUnitsPerLane});
}

BENCHMARK(BM_BattleFixedStep)->Apply(UnitsAndAvoidance)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BattleCrowdUpdate)->Apply(UnitsAndAvoidance)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BattleNavMeshBuild)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
