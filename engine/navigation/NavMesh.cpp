/*
 * Forwards the static mesh queries to the shared NavigationWorld, which holds the mesh and the
 * area costs, and implements the small list operations of a path. Handling done here is limited to
 * range checks on areas, the fixed area names and copying corners.
 */
#include "engine/navigation/NavMesh.h"

#include <algorithm>

#include "engine/navigation/NavigationWorld.h"

namespace engine {

using detail::NavigationWorld;

int NavMeshPath::GetCornersNonAlloc(std::vector<Vector3>& results) const {
    // Bounded by the size of results, which is not grown: 5 corners into a vector of size 3 copies
    // 3, and an empty one gets 0. Entries past the returned count keep their old values.
    const std::size_t n = std::min(results.size(), corners_.size());
    std::copy_n(corners_.begin(), n, results.begin());
    return static_cast<int>(n);
}

void NavMeshPath::ClearCorners() {
    corners_.clear();
    polygons_.clear();
    status_ = NavMeshPathStatus::PathInvalid;
}

bool NavMesh::SamplePosition(Vector3 sourcePosition, NavMeshHit& hit, float maxDistance, int areaMask) {
    return NavigationWorld::get().samplePosition(sourcePosition, hit, maxDistance, areaMask);
}

bool NavMesh::CalculatePath(Vector3 sourcePosition, Vector3 targetPosition, int areaMask, NavMeshPath& path) {
    return NavigationWorld::get().calculatePath(sourcePosition, targetPosition, areaMask, path);
}

bool NavMesh::Raycast(Vector3 sourcePosition, Vector3 targetPosition, NavMeshHit& hit, int areaMask) {
    return NavigationWorld::get().raycast(sourcePosition, targetPosition, hit, areaMask);
}

bool NavMesh::FindClosestEdge(Vector3 sourcePosition, NavMeshHit& hit, int areaMask) {
    return NavigationWorld::get().findClosestEdge(sourcePosition, hit, areaMask);
}

NavMeshTriangulation NavMesh::CalculateTriangulation() { return NavigationWorld::get().triangulation(); }

int NavMesh::GetAreaFromName(std::string_view areaName) {
    if (areaName == "Walkable") return 0;
    if (areaName == "Not Walkable") return 1;
    if (areaName == "Jump") return 2;
    return -1;
}

float NavMesh::GetAreaCost(int areaIndex) {
    if (areaIndex < 0 || areaIndex > 31) return 1.0f;
    return NavigationWorld::get().areaCosts[areaIndex];
}

void NavMesh::SetAreaCost(int areaIndex, float cost) {
    // Written as !(cost >= 1) so that NaN is refused too; a refused call leaves the old cost in
    // place.
    if (areaIndex < 0 || areaIndex > 31 || !(cost >= 1.0f)) return;
    NavigationWorld::get().areaCosts[areaIndex] = cost;
}

void NavMesh::RemoveAllNavMeshData() { NavigationWorld::get().removeAll(); }

bool NavMesh::hasData() { return NavigationWorld::get().hasMesh(); }

}  // namespace engine
