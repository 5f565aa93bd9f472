#include "platform/nav/NavigationWorld.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/math/Quaternion.h"
#include "platform/nav/NavCoordinates.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshBuilder.h"
#include "platform/nav/NavMeshObstacle.h"

namespace varnhold::platform {
namespace {

// Bit for bit, so that a skipped call is exactly the one that would have changed nothing.
bool SamePoint(const float* a, const float* b) { return std::memcmp(a, b, 3 * sizeof(float)) == 0; }

constexpr int kMaxPathPolys = 256;
constexpr int kMaxCorners = 64;
// Arrived, even with no stopping distance: avoidance jitters at a crawl.
constexpr float kArrivalEpsilon = 0.05f;
// This close to its stopping distance an agent settles: neighbours stop pushing it, else a body beside
// the goal holds it off at a crawl for seconds.
constexpr float kSettleTolerance = 0.25f;
// Braking aims this far inside the stopping distance, so the agent gets there at a walk.
constexpr float kBrakeMargin = 0.05f;
constexpr float kTurnSpeed = 0.01f;  // wanting to go slower than this, the agent keeps its facing
constexpr int kSeparationPasses = 2;
// With fewer obstacles each walker looks at all of them.
constexpr size_t kObstacleGridFrom = 16;
constexpr float kInfinity = std::numeric_limits<float>::infinity();

using MeshPoint = NavMeshPoint;

bool IsArrival(float pathLeft, float stoppingDistance) {
    return pathLeft <= stoppingDistance || pathLeft <= kArrivalEpsilon;
}

float Clean(float value, float fallback, float least) {
    if (!std::isfinite(value)) return fallback;
    return std::max(value, least);
}

float Horizontal(const float* a, const float* b) {
    const float dx = a[0] - b[0];
    const float dz = a[2] - b[2];
    return std::sqrt(dx * dx + dz * dz);
}

float PolylineLength(const float* from, const float* points, int count) {
    float length = 0;
    const float* previous = from;
    for (int i = 0; i < count; ++i) {
        length += dtVdist(previous, points + 3 * i);
        previous = points + 3 * i;
    }
    return length;
}

bool Snap(const dtNavMeshQuery& query, const dtQueryFilter& filter, const NavMeshBuildSettings& settings,
          Vector3 field, MeshPoint& out) {
    if (!NavCoordinates::IsFinite(field)) return false;
    float point[3];
    float extents[3];
    NavCoordinates::ToDetour(field, point);
    NavCoordinates::ToDetourExtents(settings.snapHorizontal, settings.snapVertical, extents);
    const dtStatus status = query.findNearestPoly(point, extents, &filter, &out.ref, out.pos);
    return dtStatusSucceed(status) && out.ref != 0;
}

// Notes whether the query box meets any polygon: all a snap needs to succeed.
class AnyPolygon : public dtPolyQuery {
public:
    void process(const dtMeshTile* /*tile*/, dtPoly** /*polys*/, dtPolyRef* /*refs*/, int count) override {
        if (count > 0) found = true;
    }
    bool found = false;
};

// Corner points from start towards goal; `partial` when they stop short of the goal's polygon.
int StraightPath(const dtNavMeshQuery& query, const dtQueryFilter& filter, const MeshPoint& start,
                 const MeshPoint& goal, float* corners, bool& partial) {
    dtPolyRef polys[kMaxPathPolys];
    int polyCount = 0;
    dtStatus status =
        query.findPath(start.ref, goal.ref, start.pos, goal.pos, &filter, polys, &polyCount, kMaxPathPolys);
    if (dtStatusFailed(status) || polyCount == 0) return 0;
    float end[3];
    dtVcopy(end, goal.pos);
    partial = polys[polyCount - 1] != goal.ref;
    if (partial) query.closestPointOnPoly(polys[polyCount - 1], goal.pos, end, nullptr);
    int count = 0;
    status = query.findStraightPath(start.pos, end, polys, polyCount, corners, nullptr, nullptr, &count,
                                    kMaxCorners);
    if (dtStatusFailed(status)) return 0;
    if (dtStatusDetail(status, DT_BUFFER_TOO_SMALL)) partial = true;
    return count;
}

// Avoidance samples a coarse set of velocities; with nobody near it only adds wobble, so a lone agent
// follows its path exactly.
dtCrowdAgentParams AgentParams(NavMeshAgent& agent, float maxSpeed, bool avoid, bool separate,
                               const CrowdSettings& settings) {
    dtCrowdAgentParams p{};
    p.radius = Clean(agent.radius, 0.5f, 0.01f);
    p.height = Clean(agent.height, 2.0f, 0.01f);
    p.maxAcceleration = Clean(agent.acceleration, 8.0f, 0.0f);
    p.maxSpeed = maxSpeed;
    // Small enough that the crowd's capped grid answers still hold the nearest neighbours in a throng.
    p.collisionQueryRange = p.radius * 4.0f;
    p.pathOptimizationRange = p.radius * 30.0f;
    p.separationWeight = settings.separationWeight;
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
    if (separate) p.updateFlags |= DT_CROWD_SEPARATION;
    p.userData = &agent;  // obstacles have none
    if (avoid) p.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
    p.obstacleAvoidanceType = static_cast<unsigned char>(std::clamp(settings.avoidanceQuality, 0, 3));
    return p;
}

dtCrowdAgentParams ObstacleParams(const NavMeshObstacle& obstacle) {
    dtCrowdAgentParams p{};
    p.radius = Clean(obstacle.radius, 0.5f, 0.01f);
    p.height = Clean(obstacle.height, 2.0f, 0.01f);
    p.collisionQueryRange = p.radius;
    p.pathOptimizationRange = p.radius;
    return p;
}

// Four levels of avoidance, from few sampled velocities to many.
void SetAvoidanceLevels(dtCrowd& crowd) {
    const unsigned char divs[4] = {5, 5, 7, 7};
    const unsigned char rings[4] = {2, 2, 2, 3};
    const unsigned char depth[4] = {1, 2, 3, 3};
    for (int i = 0; i < 4; ++i) {
        dtObstacleAvoidanceParams params = *crowd.getObstacleAvoidanceParams(0);
        params.velBias = 0.5f;
        params.adaptiveDivs = divs[i];
        params.adaptiveRings = rings[i];
        params.adaptiveDepth = depth[i];
        crowd.setObstacleAvoidanceParams(i, &params);
    }
}

// A member moved into a bigger crowd: its path, motion and request as they were. Its local boundary is found
// again, and a path it was waiting for is asked for again.
void CarryOver(const dtCrowdAgent& was, dtCrowdAgent& now) {
    now.state = was.state;
    now.partial = was.partial;
    now.corridor.reset(was.corridor.getFirstPoly(), was.corridor.getPos());
    if (was.corridor.getPathCount() > 0)
        now.corridor.setCorridor(was.corridor.getTarget(), was.corridor.getPath(),
                                 was.corridor.getPathCount());
    now.topologyOptTime = was.topologyOptTime;
    std::copy(std::begin(was.neis), std::end(was.neis), std::begin(now.neis));
    now.nneis = was.nneis;
    now.desiredSpeed = was.desiredSpeed;
    dtVcopy(now.npos, was.npos);
    dtVcopy(now.disp, was.disp);
    dtVcopy(now.dvel, was.dvel);
    dtVcopy(now.nvel, was.nvel);
    dtVcopy(now.vel, was.vel);
    now.params = was.params;
    std::copy(std::begin(was.cornerVerts), std::end(was.cornerVerts), std::begin(now.cornerVerts));
    std::copy(std::begin(was.cornerFlags), std::end(was.cornerFlags), std::begin(now.cornerFlags));
    std::copy(std::begin(was.cornerPolys), std::end(was.cornerPolys), std::begin(now.cornerPolys));
    now.ncorners = was.ncorners;
    now.targetState = was.targetState;
    if (was.targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
        was.targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH)
        now.targetState = DT_CROWDAGENT_TARGET_REQUESTING;
    now.targetRef = was.targetRef;
    dtVcopy(now.targetPos, was.targetPos);
    now.targetPathqRef = DT_PATHQ_INVALID;
    now.targetReplan = was.targetReplan;
    now.targetReplanTime = was.targetReplanTime;
}

void ZeroMotion(dtCrowdAgent& ag) {
    dtVset(ag.vel, 0, 0, 0);
    dtVset(ag.nvel, 0, 0, 0);
    dtVset(ag.dvel, 0, 0, 0);
}

}  // namespace

void NavigationWorld::QueryFree::operator()(dtNavMeshQuery* q) const { dtFreeNavMeshQuery(q); }
void NavigationWorld::CrowdFree::operator()(dtCrowd* c) const { dtFreeCrowd(c); }

NavigationWorld::NavigationWorld(Engine& engine)
    : engine(engine), filter(std::make_unique<dtQueryFilter>()) {}

NavigationWorld::~NavigationWorld() {
    for (NavMeshAgent* agent : agents) agent->world = nullptr;
}

NavigationWorld& NavigationWorld::Of(Engine& engine) {
    if (NavigationWorld* found = Find(engine)) return *found;
    // The hook owns the world, so it lives exactly as long as the engine's hooks.
    std::shared_ptr<NavigationWorld> world(new NavigationWorld(engine));
    engine.SetInstance<NavigationWorld>(world.get());
    engine.AddFrameHook(FramePhase::AfterFixedStep,
                        [world] { world->Step(world->engine.time().fixedDeltaTime()); });
    return *world;
}

NavigationWorld* NavigationWorld::Find(const Engine& engine) { return engine.GetInstance<NavigationWorld>(); }

bool NavigationWorld::Build(const NavMeshGeometry& geometry, const NavMeshBuildSettings& settings,
                            const CrowdSettings& crowdSetup) {
    Clear();
    std::string error;
    mesh = NavMeshBuilder::Build(geometry, settings, error);
    if (!mesh) {
        engine.Log().Error(error);
        return false;
    }
    if (!MakeCrowd(crowdSetup)) {
        Clear();
        engine.Log().Error("Navmesh build failed: the path query or the crowd could not be set up");
        return false;
    }
    const std::vector<NavMeshAgent*> enabled = agents;
    for (NavMeshAgent* agent : enabled) Place(*agent, agent->transform().position());
    return true;
}

bool NavigationWorld::MakeCrowd(const CrowdSettings& settings) {
    settingsOfCrowd = settings;
    query.reset(dtAllocNavMeshQuery());
    if (!query || dtStatusFailed(query->init(&mesh->detour(), std::max(settings.maxSearchNodes, 64))))
        return false;
    crowdCapacity = std::clamp(settings.initialAgents, 1, std::max(settings.maxAgents, 1));
    crowd = NewCrowd(crowdCapacity);
    return crowd != nullptr;
}

std::unique_ptr<dtCrowd, NavigationWorld::CrowdFree> NavigationWorld::NewCrowd(int capacity) const {
    std::unique_ptr<dtCrowd, CrowdFree> made(dtAllocCrowd());
    const float maxRadius = Clean(settingsOfCrowd.maxAgentRadius, 1.0f, 0.1f);
    if (!made || !made->init(capacity, maxRadius, &mesh->detour())) return nullptr;
    SetAvoidanceLevels(*made);
    return made;
}

int NavigationWorld::AddToCrowd(const float* position, const dtCrowdAgentParams& params) {
    const int index = crowd->addAgent(position, &params);
    if (index >= 0 || !GrowCrowd()) return index;
    return crowd->addAgent(position, &params);
}

bool NavigationWorld::GrowCrowd() {
    const int most = std::max(settingsOfCrowd.maxAgents, 1);
    if (crowdCapacity >= most) return false;
    const int bigger = crowdCapacity > most / 2 ? most : crowdCapacity * 2;
    std::unique_ptr<dtCrowd, CrowdFree> next = NewCrowd(bigger);
    if (!next) return false;
    // Filled in index order, so that every member keeps its index; free places are held, then let go.
    std::vector<int> free;
    dtCrowdAgentParams placeholder{};
    placeholder.radius = placeholder.height = 0.5f;
    const float* somewhere = mesh->detour().getParams()->orig;
    for (int i = 0; i < crowdCapacity; ++i) {
        const dtCrowdAgent& was = *crowd->getAgent(i);
        if (next->addAgent(was.active ? was.npos : somewhere, was.active ? &was.params : &placeholder) != i)
            return false;
        if (was.active)
            CarryOver(was, *next->getEditableAgent(i));
        else
            free.push_back(i);
    }
    for (const int i : free) next->removeAgent(i);
    crowd = std::move(next);
    crowdCapacity = bigger;
    return true;
}

NavigationWorld::KeptSnap& NavigationWorld::KeptSnapOf(Vector3 point) const {
    uint32_t bits[3];
    std::memcpy(bits, &point, sizeof bits);
    const uint32_t hash = (bits[0] * 0x9E3779B1u) ^ (bits[1] * 0x85EBCA77u) ^ (bits[2] * 0xC2B2AE3Du);
    return keptSnaps[(hash >> 16) % kKeptSnaps];
}

// Compared bit for bit: the same point always snaps the same way.
bool NavigationWorld::SnapToMesh(Vector3 point, MeshPoint& out) const {
    KeptSnap& entry = KeptSnapOf(point);
    if (entry.kept && std::memcmp(&entry.input, &point, sizeof point) == 0) {
        out = entry.output;
        return entry.found;
    }
    entry.found = Snap(*query, *filter, mesh->settings(), point, out);
    entry.input = point;
    entry.output = out;
    entry.kept = true;
    return entry.found;
}

bool NavigationWorld::TouchesMesh(Vector3 point) const {
    if (const KeptSnap& entry = KeptSnapOf(point);
        entry.kept && std::memcmp(&entry.input, &point, sizeof point) == 0)
        return entry.found;
    if (!NavCoordinates::IsFinite(point)) return false;
    float at[3];
    float extents[3];
    NavCoordinates::ToDetour(point, at);
    NavCoordinates::ToDetourExtents(mesh->settings().snapHorizontal, mesh->settings().snapVertical, extents);
    AnyPolygon any;
    return dtStatusSucceed(query->queryPolygons(at, extents, filter.get(), &any)) && any.found;
}

void NavigationWorld::Clear() {
    for (KeptSnap& entry : keptSnaps) entry.kept = false;
    for (NavMeshAgent* agent : agents) {
        agent->crowdIndex = -1;
        agent->hasDestination = false;
        agent->settled = false;
    }
    for (NavMeshObstacle* obstacle : obstacles) obstacle->crowdIndex = -1;
    crowd.reset();
    query.reset();
    mesh.reset();
}

bool NavigationWorld::SamplePosition(Vector3 point, Vector3& onMesh) const {
    MeshPoint snapped;
    if (!crowd || !SnapToMesh(point, snapped)) return false;
    onMesh = NavCoordinates::FromDetour(snapped.pos);
    return true;
}

bool NavigationWorld::CalculatePath(Vector3 from, Vector3 to, NavMeshPath& path) const {
    path.ClearCorners();
    MeshPoint start;
    MeshPoint goal;
    if (!crowd || !SnapToMesh(from, start) || !SnapToMesh(to, goal)) return false;
    float corners[kMaxCorners * 3];
    bool partial = false;
    const int count = StraightPath(*query, *filter, start, goal, corners, partial);
    if (count == 0) return false;
    for (int i = 0; i < count; ++i) path.corners.push_back(NavCoordinates::FromDetour(corners + 3 * i));
    // A goal snapped from off the mesh is not the point asked for.
    float asked[3];
    NavCoordinates::ToDetour(to, asked);
    if (Horizontal(goal.pos, asked) > mesh->settings().cellSize) partial = true;
    path.status = partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
    return true;
}

// Both ends snap to the mesh, so a path (maybe partial) is found: on a mesh a search from one polygon
// always returns at least that polygon. The goal is snapped in full, as the destination set next will be.
bool NavigationWorld::HasPath(Vector3 from, Vector3 to) const {
    MeshPoint goal;
    return crowd && TouchesMesh(from) && SnapToMesh(to, goal);
}

// Where the crowd left an agent it stands on the mesh; one moved since by anyone else is looked up.
bool NavigationWorld::HasPath(const NavMeshAgent& agent, Vector3 to) const {
    const Vector3 from = agent.transform().position();
    if (agent.crowdIndex < 0 || !agent.syncedOnce || from != agent.synced) return HasPath(from, to);
    MeshPoint goal;
    return crowd && SnapToMesh(to, goal);
}

// --- agents

void NavigationWorld::Register(NavMeshAgent& agent) {
    if (std::find(agents.begin(), agents.end(), &agent) == agents.end()) agents.push_back(&agent);
    agent.world = this;
    if (crowd) Place(agent, agent.transform().position());
}

void NavigationWorld::Unregister(NavMeshAgent& agent) {
    TakeOut(agent);
    std::erase(agents, &agent);
    agent.world = nullptr;
}

bool NavigationWorld::Place(NavMeshAgent& agent, Vector3 position) {
    TakeOut(agent);
    agent.synced = position;
    agent.syncedOnce = true;
    MeshPoint at;
    if (!SnapToMesh(position, at)) {
        engine.Log().Error(fmt::format(
            "NavMeshAgent on \"{0}\" is not close enough to the navmesh at ({1}, {2}, {3}); it stays idle",
            agent.gameObject().name, position.x, position.y, position.z));
        return false;
    }
    const dtCrowdAgentParams params =
        AgentParams(agent, Clean(agent.speed, 0.0f, 0.0f), true, true, settingsOfCrowd);
    const int index = AddToCrowd(at.pos, params);
    if (index < 0) {
        engine.Log().Error(
            fmt::format("NavMeshAgent on \"{0}\": the crowd is full ({1} members); it stays idle",
                        agent.gameObject().name, settingsOfCrowd.maxAgents));
        return false;
    }
    agent.crowdIndex = index;
    Follow(agent, at.pos);
    return true;
}

void NavigationWorld::TakeOut(NavMeshAgent& agent) {
    if (agent.crowdIndex >= 0 && crowd) crowd->removeAgent(agent.crowdIndex);
    agent.crowdIndex = -1;
    agent.hasDestination = false;
    agent.settled = false;
}

void NavigationWorld::Follow(NavMeshAgent& agent, const float* detourPosition) {
    Transform& transform = agent.transform();
    transform.SetPosition(NavCoordinates::FromDetour(detourPosition));
    // Read back, so that a change by anyone else shows as a difference next step.
    agent.synced = transform.position();
}

bool NavigationWorld::Warp(NavMeshAgent& agent, Vector3 position) {
    if (!crowd || std::find(agents.begin(), agents.end(), &agent) == agents.end()) return false;
    if (!NavCoordinates::IsFinite(position)) return false;
    return Place(agent, position);
}

bool NavigationWorld::SetDestination(NavMeshAgent& agent, Vector3 target) {
    MeshPoint goal;
    if (agent.crowdIndex < 0 || !SnapToMesh(target, goal)) return false;
    dtCrowdAgent& ag = *crowd->getEditableAgent(agent.crowdIndex);
    agent.hasDestination = true;
    agent.target = target;
    // Game code sets the same or a nearby goal every step: slide the path's end instead of planning anew.
    if (ag.targetState == DT_CROWDAGENT_TARGET_VALID && ag.targetRef == goal.ref &&
        ag.corridor.getPathCount() > 0) {
        // A path that already ends exactly there stays as it is: sliding it onto its own end is a no-op.
        if (!SamePoint(ag.corridor.getTarget(), goal.pos))
            ag.corridor.moveTargetPosition(goal.pos, query.get(), filter.get());
        dtVcopy(ag.targetPos, goal.pos);
        return true;
    }
    return crowd->requestMoveTarget(agent.crowdIndex, goal.ref, goal.pos);
}

Vector3 NavigationWorld::Velocity(const NavMeshAgent& agent) const {
    if (agent.crowdIndex < 0) return Vector3::zero();
    return NavCoordinates::FromDetour(crowd->getEditableAgent(agent.crowdIndex)->vel);
}

float NavigationWorld::RemainingDistance(const NavMeshAgent& agent) const {
    if (agent.crowdIndex < 0) return kInfinity;
    return agent.hasDestination ? PathLeft(agent) : 0.0f;
}

float NavigationWorld::PathLeft(const NavMeshAgent& agent) const {
    const dtCrowdAgent& ag = *crowd->getEditableAgent(agent.crowdIndex);
    if (ag.state != DT_CROWDAGENT_STATE_WALKING) return kInfinity;
    float corners[kMaxCorners * 3];
    int count = 0;
    if (ag.targetState == DT_CROWDAGENT_TARGET_NONE || ag.targetState == DT_CROWDAGENT_TARGET_VELOCITY)
        return 0;
    if (ag.targetState == DT_CROWDAGENT_TARGET_FAILED) return kInfinity;
    if (ag.targetState == DT_CROWDAGENT_TARGET_VALID) {
        const dtPathCorridor& c = ag.corridor;
        query->findStraightPath(c.getPos(), c.getTarget(), c.getPath(), c.getPathCount(), corners, nullptr,
                                nullptr, &count, kMaxCorners);
    } else {
        // The crowd plans this request in its next update; plan it here to know the length now.
        MeshPoint start;
        MeshPoint goal;
        start.ref = ag.corridor.getFirstPoly();
        dtVcopy(start.pos, ag.npos);
        goal.ref = ag.targetRef;
        dtVcopy(goal.pos, ag.targetPos);
        bool partial = false;
        count = StraightPath(*query, *filter, start, goal, corners, partial);
    }
    return count > 0 ? PolylineLength(ag.npos, corners, count) : kInfinity;
}

// --- the step

void NavigationWorld::Step(float seconds) {
    if (!crowd || !(seconds > 0)) return;
    for (NavMeshObstacle* obstacle : obstacles) SyncObstacle(*obstacle);
    for (NavMeshAgent* agent : agents) PrepareAgent(*agent);
    crowd->update(seconds, nullptr);
    SeparateBodies();
    GridObstacles();
    for (NavMeshAgent* agent : agents) FinishAgent(*agent, seconds);
}

// The crowd's own collision pass leaves walkers overlapping in a throng (it sees only a capped number of
// neighbours, found through a grid whose answers it also caps). Take every overlap off, half on either side,
// finding pairs with a sweep along x so that nobody is missed.
void NavigationWorld::SeparateBodies() {
    std::vector<dtCrowdAgent*>& walkers = scratchBodies;
    walkers.clear();
    float widest = 0;
    for (const NavMeshAgent* agent : agents) {
        if (agent->crowdIndex < 0) continue;
        dtCrowdAgent* ag = crowd->getEditableAgent(agent->crowdIndex);
        if (ag->state != DT_CROWDAGENT_STATE_WALKING) continue;
        walkers.push_back(ag);
        widest = std::max(widest, ag->params.radius);
    }
    // Obstacles take part without moving, so a walker squeezed against one is pushed the other way.
    for (const NavMeshObstacle* obstacle : obstacles) {
        if (obstacle->crowdIndex < 0) continue;
        walkers.push_back(crowd->getEditableAgent(obstacle->crowdIndex));
        widest = std::max(widest, walkers.back()->params.radius);
    }
    for (int pass = 0; pass < kSeparationPasses; ++pass) {
        SortByX(walkers);
        for (size_t i = 0; i < walkers.size(); ++i)
            for (size_t j = i + 1; j < walkers.size(); ++j) {
                if (walkers[j]->npos[0] - walkers[i]->npos[0] >= walkers[i]->params.radius + widest) break;
                Separate(*walkers[i], *walkers[j]);
            }
    }
}

// Ties keep their order, so the result does not depend on the sort; keyed by the order, a plain sort gives
// what a stable one would without the buffer a stable sort allocates.
void NavigationWorld::SortByX(std::vector<dtCrowdAgent*>& bodies) {
    std::vector<BodyKey>& keys = scratchKeys;
    keys.clear();
    for (size_t i = 0; i < bodies.size(); ++i) keys.push_back({bodies[i]->npos[0], i, bodies[i]});
    std::sort(keys.begin(), keys.end(), [](const BodyKey& a, const BodyKey& b) {
        if (a.x < b.x) return true;
        if (b.x < a.x) return false;
        return a.order < b.order;
    });
    for (size_t i = 0; i < keys.size(); ++i) bodies[i] = keys[i].body;
}

// A settled agent holds its ground like an obstacle, so a neighbour cannot shove it back out of reach.
bool NavigationWorld::IsPushable(const dtCrowdAgent& ag) {
    const auto* agent = static_cast<const NavMeshAgent*>(ag.params.userData);
    return ag.state == DT_CROWDAGENT_STATE_WALKING && agent != nullptr && !agent->settled;
}

void NavigationWorld::Separate(dtCrowdAgent& a, dtCrowdAgent& b) {
    if (std::fabs(a.npos[1] - b.npos[1]) >= (a.params.height + b.params.height) / 2) return;
    const float need = a.params.radius + b.params.radius;
    const float dx = a.npos[0] - b.npos[0];
    const float dz = a.npos[2] - b.npos[2];
    const float d = std::sqrt(dx * dx + dz * dz);
    if (d >= need || d < 1e-4f) return;  // right on top of each other: the crowd's pass picks directions
    const bool moveA = IsPushable(a);
    const bool moveB = IsPushable(b);
    if (!moveA && !moveB) return;
    const float share = (need - d) / (moveA && moveB ? 2 * d : d);
    if (moveA) {
        const float to[3] = {a.npos[0] + dx * share, a.npos[1], a.npos[2] + dz * share};
        MoveOnMesh(a, to);
    }
    if (moveB) {
        const float to[3] = {b.npos[0] - dx * share, b.npos[1], b.npos[2] - dz * share};
        MoveOnMesh(b, to);
    }
}

void NavigationWorld::MoveOnMesh(dtCrowdAgent& ag, const float* to) {
    ag.corridor.movePosition(to, query.get(), filter.get());
    dtVcopy(ag.npos, ag.corridor.getPos());
}

void NavigationWorld::PrepareAgent(NavMeshAgent& agent) {
    const Vector3 now = agent.transform().position();
    if (agent.crowdIndex < 0) {
        // Idle off the mesh until someone moves the object.
        if (!agent.syncedOnce || now != agent.synced) Place(agent, now);
        if (agent.crowdIndex < 0) return;
    } else if (now != agent.synced) {
        const bool resume = agent.hasDestination;
        const Vector3 goal = agent.target;
        if (Place(agent, now) && resume) SetDestination(agent, goal);
        if (agent.crowdIndex < 0) return;
    }
    // Neighbours as found by the last update: one arriving now is avoided from the next step on.
    const dtCrowdAgent& ag = *crowd->getAgent(agent.crowdIndex);
    const bool crowded = ag.nneis > 0;
    float left = kInfinity;
    const float cap = SpeedCap(agent, left);
    agent.settled = left <= Clean(agent.stoppingDistance, 0.0f, 0.0f) + kSettleTolerance;
    // Separation spreads walkers; standing bodies are met by avoidance and the push-out alone, else they
    // slow a walker going round them.
    const bool separate = !agent.settled && NearWalkers(ag);
    const dtCrowdAgentParams params = AgentParams(agent, cap, crowded, separate, settingsOfCrowd);
    crowd->updateAgentParameters(agent.crowdIndex, &params);
}

bool NavigationWorld::NearWalkers(const dtCrowdAgent& ag) const {
    for (int i = 0; i < ag.nneis; ++i)
        if (crowd->getAgent(ag.neis[i].idx)->state == DT_CROWDAGENT_STATE_WALKING) return true;
    return false;
}

// The agent's speed, lowered so that it can brake to a halt at the stopping distance. `left` gets the path
// left when the goal is near enough to need it, else stays as it was.
float NavigationWorld::SpeedCap(NavMeshAgent& agent, float& left) {
    const float speed = Clean(agent.speed, 0.0f, 0.0f);
    if (agent.isStopped) return 0;
    if (!agent.hasDestination) return speed;
    const float accel = Clean(agent.acceleration, 8.0f, 0.0f);
    const float stop = Clean(agent.stoppingDistance, 0.0f, 0.0f);
    const dtCrowdAgent& ag = *crowd->getAgent(agent.crowdIndex);
    // The path is never shorter than the straight line: far goals need no path length.
    const float brakeRoom = speed * speed / (2 * std::max(accel, 1e-3f));
    if (ag.targetState == DT_CROWDAGENT_TARGET_VALID &&
        Horizontal(ag.npos, ag.corridor.getTarget()) > stop + brakeRoom + kSettleTolerance)
        return speed;
    left = PathLeft(agent);
    if (IsArrival(left, stop)) {
        StopDead(agent);
        return 0;
    }
    // Braking for a point just inside the stopping distance reaches it at a walk, not a crawl.
    return std::min(speed, std::sqrt(2 * accel * (left - stop + kBrakeMargin)));
}

void NavigationWorld::StopDead(const NavMeshAgent& agent) {
    ZeroMotion(*crowd->getEditableAgent(agent.crowdIndex));
}

void NavigationWorld::FinishAgent(NavMeshAgent& agent, float seconds) {
    if (agent.crowdIndex < 0) return;
    PushOutOfObstacles(agent);
    const dtCrowdAgent& ag = *crowd->getAgent(agent.crowdIndex);
    const float stop = Clean(agent.stoppingDistance, 0.0f, 0.0f);
    const bool near = ag.targetState != DT_CROWDAGENT_TARGET_VALID ||
                      Horizontal(ag.npos, ag.corridor.getTarget()) <= stop + kArrivalEpsilon;
    if (agent.hasDestination && near && IsArrival(PathLeft(agent), stop)) StopDead(agent);
    Follow(agent, ag.npos);
    Turn(agent, seconds);
}

// Obstacles stand still from here to the end of the step: a grid of them spares each walker a look at all.
void NavigationWorld::GridObstacles() {
    obstacleGrid.Clear();
    widestObstacle = 0;
    if (obstacles.size() < kObstacleGridFrom) return;
    for (size_t i = 0; i < obstacles.size(); ++i) {
        if (obstacles[i]->crowdIndex < 0) continue;
        const dtCrowdAgent& ob = *crowd->getAgent(obstacles[i]->crowdIndex);
        if (!std::isfinite(ob.npos[0]) || !std::isfinite(ob.npos[2])) return obstacleGrid.Clear();
        obstacleGrid.Add({ob.npos[0], ob.npos[2]}, static_cast<uint32_t>(i));
        widestObstacle = std::max(widestObstacle, ob.params.radius);
    }
    obstacleGrid.Build();
}

// Avoidance steers walkers around obstacles; this makes sure none ends a step inside one. Obstacles are
// met in the order they were added, each from where the pushes before it left the walker.
void NavigationWorld::PushOutOfObstacles(const NavMeshAgent& agent) {
    dtCrowdAgent& ag = *crowd->getEditableAgent(agent.crowdIndex);
    if (ag.state != DT_CROWDAGENT_STATE_WALKING) return;
    if (obstacleGrid.empty()) return PushOutOfObstaclesFrom(agent, ag, 0);
    // Only obstacles near the start can be met while the walker stays within `drift` of it.
    const float reach = ag.params.radius + widestObstacle;
    const float box = 2 * reach;
    const float drift = box - reach - 1e-3f * (1 + box);
    const float start[2] = {ag.npos[0], ag.npos[2]};
    std::vector<uint32_t>& near = scratchNear;
    near.clear();
    obstacleGrid.ForEachNear({start[0] - box, start[1] - box}, {start[0] + box, start[1] + box},
                             [&near](uint32_t i) { near.push_back(i); });
    std::sort(near.begin(), near.end());
    const auto drifted = [&] {
        return !(std::fabs(ag.npos[0] - start[0]) <= drift && std::fabs(ag.npos[2] - start[1]) <= drift);
    };
    size_t next = 0;
    for (const uint32_t i : near) {
        if (drifted()) return PushOutOfObstaclesFrom(agent, ag, next);
        PushOutOf(agent, ag, *obstacles[i]);
        next = i + 1;
    }
    if (drifted()) PushOutOfObstaclesFrom(agent, ag, next);
}

void NavigationWorld::PushOutOfObstaclesFrom(const NavMeshAgent& agent, dtCrowdAgent& ag, size_t first) {
    for (size_t i = first; i < obstacles.size(); ++i) PushOutOf(agent, ag, *obstacles[i]);
}

void NavigationWorld::PushOutOf(const NavMeshAgent& agent, dtCrowdAgent& ag,
                                const NavMeshObstacle& obstacle) {
    if (obstacle.crowdIndex < 0 || &obstacle.gameObject() == &agent.gameObject()) return;
    const dtCrowdAgent& ob = *crowd->getAgent(obstacle.crowdIndex);
    if (std::fabs(ag.npos[1] - ob.npos[1]) >= (ag.params.height + ob.params.height) / 2) return;
    const float need = ag.params.radius + ob.params.radius;
    float dx = ag.npos[0] - ob.npos[0];
    float dz = ag.npos[2] - ob.npos[2];
    float d = std::sqrt(dx * dx + dz * dz);
    if (d >= need) return;
    if (d < 1e-4f) {  // dead centre: leave sideways from the way it was going
        dx = -ag.vel[2];
        dz = ag.vel[0];
        d = std::sqrt(dx * dx + dz * dz);
        if (d < 1e-6f) dx = 1, dz = 0, d = 1;
    }
    const float nx = dx / d;
    const float nz = dz / d;
    const float out[3] = {ob.npos[0] + nx * need, ag.npos[1], ob.npos[2] + nz * need};
    MoveOnMesh(ag, out);
    const float into = ag.vel[0] * nx + ag.vel[2] * nz;
    if (into < 0) ag.vel[0] -= into * nx, ag.vel[2] -= into * nz;
}

// Towards where the agent means to go, so that avoidance's swerves and a neighbour's nudges do not twist it.
void NavigationWorld::Turn(NavMeshAgent& agent, float seconds) {
    Vector3 heading = NavCoordinates::FromDetour(crowd->getAgent(agent.crowdIndex)->dvel);
    heading.z = 0;  // turn about the field's up axis only
    if (heading.sqrMagnitude() < kTurnSpeed * kTurnSpeed) return;
    Transform& transform = agent.transform();
    const Quaternion facing = Quaternion::LookRotation(heading, Vector3(0, 0, -1));
    const float step = Clean(agent.angularSpeed, 0.0f, 0.0f) * seconds;
    transform.SetRotation(Quaternion::RotateTowards(transform.rotation(), facing, step));
}

// --- obstacles

void NavigationWorld::Register(NavMeshObstacle& obstacle) {
    if (std::find(obstacles.begin(), obstacles.end(), &obstacle) == obstacles.end())
        obstacles.push_back(&obstacle);
    if (crowd) SyncObstacle(obstacle);
}

void NavigationWorld::Unregister(NavMeshObstacle& obstacle) {
    TakeOut(obstacle);
    std::erase(obstacles, &obstacle);
}

void NavigationWorld::TakeOut(NavMeshObstacle& obstacle) {
    if (obstacle.crowdIndex >= 0 && crowd) crowd->removeAgent(obstacle.crowdIndex);
    obstacle.crowdIndex = -1;
}

void NavigationWorld::SyncObstacle(NavMeshObstacle& obstacle) {
    const NavMeshAgent* own = obstacle.gameObject().GetComponent<NavMeshAgent>();
    const Vector3 at = obstacle.transform().position();
    if (!crowd || (own && own->isActiveAndEnabled()) || !NavCoordinates::IsFinite(at))
        return TakeOut(obstacle);
    const dtCrowdAgentParams params = ObstacleParams(obstacle);
    const bool added = obstacle.crowdIndex < 0;
    if (added) {
        float position[3];
        NavCoordinates::ToDetour(at, position);
        obstacle.crowdIndex = AddToCrowd(position, params);
        if (obstacle.crowdIndex < 0) {
            engine.Log().Error(fmt::format("NavMeshObstacle on \"{0}\": the crowd is full; nobody avoids it",
                                           obstacle.gameObject().name));
            return;
        }
    }
    crowd->updateAgentParameters(obstacle.crowdIndex, &params);
    dtCrowdAgent& ag = *crowd->getEditableAgent(obstacle.crowdIndex);
    // Not walking, so the crowd never moves it, yet walkers meet it as a neighbour.
    ag.state = DT_CROWDAGENT_STATE_INVALID;
    ZeroMotion(ag);
    if (added || at != obstacle.synced) {
        MeshPoint ground;
        NavCoordinates::ToDetour(at, ag.npos);
        if (SnapToMesh(at, ground)) ag.npos[1] = ground.pos[1];
        obstacle.synced = at;
    }
}

}  // namespace varnhold::platform
