#pragma once
// Internal to the stand-in: the Recast-built mesh, the Detour mesh and query, and the Detour crowd
// that moves the agents. Game code uses NavMesh, NavMeshBuilder, NavMeshAgent and OffMeshLink.
//
// One mesh tile covers the scene. The Recast polygon meshes are kept, so that the Detour mesh can
// be made again with the off-mesh links as they are now whenever a link changes.

#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Bounds.h"
#include "engine/math/Vector3.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshBuilder.h"
#include "engine/navigation/OffMeshLink.h"

namespace engine::detail {

struct AgentState {
    int index = -1;  // slot in the crowd; -1 while off the mesh
    bool registered = false;
    bool hasTarget = false;
    Vector3 target;        // where it was sent, on the mesh
    bool holding = false;  // waiting on a link for CompleteOffMeshLink
    bool onLink = false;   // crossing a link (held or moved by the crowd)
    OffMeshLinkData link;
    Vector3 heldPosition;
    Vector3 before;   // position before the crowd's update
    Vector3 written;  // what the agent last wrote to its transform
    bool hasWritten = false;
};

class NavigationWorld {
public:
    static NavigationWorld& get();
    static NavigationWorld* instance() noexcept;
    static void Reset();

    NavigationWorld() = default;
    ~NavigationWorld();
    NavigationWorld(const NavigationWorld&) = delete;
    NavigationWorld& operator=(const NavigationWorld&) = delete;

    bool build(const NavMeshBuildSettings& settings, const std::vector<NavMeshBuildSource>& sources, Bounds bounds);
    void removeAll();
    bool hasMesh() noexcept;

    bool samplePosition(Vector3 source, NavMeshHit& hit, float maxDistance, int areaMask);
    bool calculatePath(Vector3 source, Vector3 target, int areaMask, NavMeshPath& path);
    bool raycast(Vector3 source, Vector3 target, NavMeshHit& hit, int areaMask);
    bool findClosestEdge(Vector3 source, NavMeshHit& hit, int areaMask);
    NavMeshTriangulation triangulation();
    std::array<float, 32> areaCosts{};

    void add(NavMeshAgent* agent);
    void remove(NavMeshAgent* agent);
    void agentChanged(NavMeshAgent* agent);
    void add(OffMeshLink* link);
    void remove(OffMeshLink* link);
    void linkChanged() noexcept { linksDirty_ = true; }

    // Agent operations.
    bool setDestination(NavMeshAgent* agent, Vector3 target);
    void resetPath(NavMeshAgent* agent);
    bool warp(NavMeshAgent* agent, Vector3 position);
    void moveAgent(NavMeshAgent* agent, Vector3 offset);
    void setNextPosition(NavMeshAgent* agent, Vector3 position);
    bool setPath(NavMeshAgent* agent, const NavMeshPath& path);
    void completeLink(NavMeshAgent* agent);
    const dtCrowdAgent* crowdAgent(const NavMeshAgent* agent);
    dtCrowdAgent* editableAgent(const NavMeshAgent* agent);
    float remainingDistance(const NavMeshAgent* agent);
    NavMeshPath agentPath(const NavMeshAgent* agent);
    OffMeshLinkData nextLink(const NavMeshAgent* agent);

    void update(float dt);
    std::uint64_t version() const noexcept { return version_; }

private:
    bool makeDetour(bool withLinks);
    // Makes the Detour mesh again when links changed (or, when asked, moved).
    void ensureCurrent(bool checkMovedLinks = false);
    void placeAgent(NavMeshAgent* agent, Vector3 position);
    void unplaceAgent(NavMeshAgent* agent);
    void replaceAll();
    dtCrowdAgentParams paramsFor(const NavMeshAgent* agent);
    int filterFor(int areaMask);
    dtQueryFilter makeFilter(int areaMask) const;
    bool nearest(Vector3 point, Vector3 extents, const dtQueryFilter& filter, dtPolyRef& ref, Vector3& onMesh) const;
    OffMeshLinkData linkNear(Vector3 position, float radius) const;
    void requestTarget(NavMeshAgent* agent);

    struct RecastDeleter {
        void operator()(rcPolyMesh* m) const { rcFreePolyMesh(m); }
        void operator()(rcPolyMeshDetail* m) const { rcFreePolyMeshDetail(m); }
    };
    struct DetourDeleter {
        void operator()(dtNavMesh* m) const { dtFreeNavMesh(m); }
        void operator()(dtNavMeshQuery* q) const { dtFreeNavMeshQuery(q); }
        void operator()(dtCrowd* c) const { dtFreeCrowd(c); }
    };

    NavMeshBuildSettings settings_;
    std::unique_ptr<rcPolyMesh, RecastDeleter> polyMesh_;
    std::unique_ptr<rcPolyMeshDetail, RecastDeleter> detailMesh_;
    std::unique_ptr<dtNavMesh, DetourDeleter> baseMesh_;  // without links: for placing them
    std::unique_ptr<dtNavMeshQuery, DetourDeleter> baseQuery_;
    std::unique_ptr<dtNavMesh, DetourDeleter> mesh_;
    std::unique_ptr<dtNavMeshQuery, DetourDeleter> query_;
    std::unique_ptr<dtCrowd, DetourDeleter> crowd_;
    int crowdCapacity_ = 0;
    float crowdRadius_ = 0.0f;
    std::vector<int> filterMasks_;
    std::vector<NavMeshAgent*> agents_;
    std::vector<OffMeshLink*> links_;
    std::vector<Ref<OffMeshLink>> linkTable_;  // by off-mesh connection user id
    struct LinkPose {
        Vector3 start, end;
    };
    std::vector<LinkPose> linkPoses_;
    std::uint64_t version_ = 1;
    bool linksDirty_ = false;
};

}  // namespace engine::detail
