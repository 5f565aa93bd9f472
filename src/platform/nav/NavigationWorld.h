#pragma once
// One engine's navigation: the navmesh, its path queries and the crowd that moves agents in the fixed step.
#include <array>
#include <memory>
#include <vector>

#include "platform/math/PointGrid.h"
#include "platform/math/Vector3.h"
#include "platform/nav/CrowdSettings.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshBuildSettings.h"
#include "platform/nav/NavMeshGeometry.h"
#include "platform/nav/NavMeshPath.h"
#include "platform/nav/NavMeshPoint.h"

class dtCrowd;
struct dtCrowdAgent;
struct dtCrowdAgentParams;
class dtNavMeshQuery;
class dtQueryFilter;

namespace varnhold::platform {

class Engine;
class NavMeshAgent;
class NavMeshObstacle;

// Made on first use and kept with its engine; it steps the crowd after every fixed step, so the same
// commands in the same fixed steps give the same positions bit for bit.
class NavigationWorld {
public:
    // The engine's world, made and hooked into the fixed step on first use.
    static NavigationWorld& Of(Engine& engine);
    // The engine's world, or null while none was made.
    static NavigationWorld* Find(const Engine& engine);
    ~NavigationWorld();
    NavigationWorld(const NavigationWorld&) = delete;
    NavigationWorld& operator=(const NavigationWorld&) = delete;

    // Replaces the navmesh and the crowd and places every enabled agent again. On failure the error is
    // logged, no mesh is kept and agents stay idle.
    bool Build(const NavMeshGeometry& geometry, const NavMeshBuildSettings& settings = {},
               const CrowdSettings& crowdSetup = {});
    void Clear();
    bool HasNavMesh() const { return mesh != nullptr; }
    // The crowd's settings as last built.
    const CrowdSettings& crowdSettings() const { return settingsOfCrowd; }
    const NavMesh* navMesh() const { return mesh.get(); }

    // The nearest point on the mesh within the build's snap extents.
    bool SamplePosition(Vector3 point, Vector3& onMesh) const;
    // False, with an invalid path, when either end is off the mesh.
    bool CalculatePath(Vector3 from, Vector3 to, NavMeshPath& path) const;
    // Whether CalculatePath would find a path, without laying it out.
    bool HasPath(Vector3 from, Vector3 to) const;
    // The same from where the agent stands.
    bool HasPath(const NavMeshAgent& agent, Vector3 to) const;

    // One crowd update; the engine runs it after every fixed step with the fixed step's duration.
    void Step(float seconds);

    // --- for NavMeshAgent and NavMeshObstacle
    void Register(NavMeshAgent& agent);
    void Unregister(NavMeshAgent& agent);
    void Register(NavMeshObstacle& obstacle);
    void Unregister(NavMeshObstacle& obstacle);
    bool SetDestination(NavMeshAgent& agent, Vector3 target);
    bool Warp(NavMeshAgent& agent, Vector3 position);
    Vector3 Velocity(const NavMeshAgent& agent) const;
    float RemainingDistance(const NavMeshAgent& agent) const;

private:
    struct QueryFree {
        void operator()(dtNavMeshQuery* query) const;
    };
    struct CrowdFree {
        void operator()(dtCrowd* crowd) const;
    };

    explicit NavigationWorld(Engine& engine);

    bool MakeCrowd(const CrowdSettings& settings);
    std::unique_ptr<dtCrowd, CrowdFree> NewCrowd(int capacity) const;
    // A crowd twice as big, or up to the settings' most, with every member at its index; false when at the
    // most already.
    bool GrowCrowd();
    // Adds to the crowd, growing it when full; -1 when it cannot hold more.
    int AddToCrowd(const float* position, const dtCrowdAgentParams& params);
    // The navmesh point nearest `point` within the build's snap extents; needs a mesh.
    bool SnapToMesh(Vector3 point, NavMeshPoint& out) const;
    // Whether SnapToMesh would find a point, without looking for the nearest.
    bool TouchesMesh(Vector3 point) const;
    bool Place(NavMeshAgent& agent, Vector3 position);
    void TakeOut(NavMeshAgent& agent);
    void Follow(NavMeshAgent& agent, const float* detourPosition);
    void PrepareAgent(NavMeshAgent& agent);
    float SpeedCap(NavMeshAgent& agent, float& left);
    bool NearWalkers(const dtCrowdAgent& agent) const;
    void FinishAgent(NavMeshAgent& agent, float seconds);
    void StopDead(const NavMeshAgent& agent);
    void SeparateBodies();
    void SortByX(std::vector<dtCrowdAgent*>& bodies);
    static bool IsPushable(const dtCrowdAgent& agent);
    void Separate(dtCrowdAgent& a, dtCrowdAgent& b);
    void MoveOnMesh(dtCrowdAgent& agent, const float* to);
    void GridObstacles();
    void PushOutOfObstacles(const NavMeshAgent& agent);
    void PushOutOfObstaclesFrom(const NavMeshAgent& agent, dtCrowdAgent& ag, size_t first);
    void PushOutOf(const NavMeshAgent& agent, dtCrowdAgent& ag, const NavMeshObstacle& obstacle);
    void Turn(NavMeshAgent& agent, float seconds);
    float PathLeft(const NavMeshAgent& agent) const;
    void SyncObstacle(NavMeshObstacle& obstacle);
    void TakeOut(NavMeshObstacle& obstacle);

    Engine& engine;
    // Declared in this order so the crowd and the query go before the mesh they point into.
    std::unique_ptr<NavMesh> mesh;
    std::unique_ptr<dtNavMeshQuery, QueryFree> query;
    std::unique_ptr<dtCrowd, CrowdFree> crowd;
    std::unique_ptr<dtQueryFilter> filter;
    CrowdSettings settingsOfCrowd;
    int crowdCapacity = 0;
    std::vector<NavMeshAgent*> agents;  // enabled ones, in enabling order
    std::vector<NavMeshObstacle*> obstacles;
    struct BodyKey {
        float x;
        size_t order;
        dtCrowdAgent* body;
    };
    // Kept to spare allocations every step.
    std::vector<dtCrowdAgent*> scratchBodies;
    std::vector<BodyKey> scratchKeys;
    // The obstacles in the crowd by their place, for the push-out at the end of a step.
    PointGrid obstacleGrid;
    float widestObstacle = 0;
    std::vector<uint32_t> scratchNear;
    // Recent snaps by their point, kept until the mesh changes: walkers that share a target snap its
    // position once a step, and a path query and the destination set right after it share theirs.
    struct KeptSnap {
        Vector3 input;
        NavMeshPoint output;
        bool found = false;
        bool kept = false;
    };
    static constexpr size_t kKeptSnaps = 64;
    mutable std::array<KeptSnap, kKeptSnaps> keptSnaps{};
    KeptSnap& KeptSnapOf(Vector3 point) const;
};

}  // namespace varnhold::platform
