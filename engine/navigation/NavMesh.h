#pragma once
// Queries of the scene's navigation mesh (built with NavMeshBuilder). Area masks select the
// navigation areas (0 "Walkable", 1 "Not Walkable", 2 "Jump", others by index) a query may cross.

#include <string_view>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/navigation/NavMeshPath.h"

namespace engine {

struct NavMeshHit {
    Vector3 position;
    Vector3 normal;
    float distance = 0.0f;
    int mask = 0;
    bool hit = false;
};

// The navigation mesh as triangles: vertices, three indices per triangle and each one's area.
struct NavMeshTriangulation {
    std::vector<Vector3> vertices;
    std::vector<int> indices;
    std::vector<int> areas;
};

class NavMesh {
public:
    static constexpr int AllAreas = -1;

    // The nearest point of the mesh within maxDistance of sourcePosition.
    static bool SamplePosition(Vector3 sourcePosition, NavMeshHit& hit, float maxDistance, int areaMask);
    // A path between two points near the mesh; true when a complete or partial path was found.
    static bool CalculatePath(Vector3 sourcePosition, Vector3 targetPosition, int areaMask, NavMeshPath& path);
    // Walks the mesh surface from source toward target; true when an edge stops it before the
    // target (hit.position is then where it stopped).
    static bool Raycast(Vector3 sourcePosition, Vector3 targetPosition, NavMeshHit& hit, int areaMask);
    // The nearest boundary edge of the mesh from the position.
    static bool FindClosestEdge(Vector3 sourcePosition, NavMeshHit& hit, int areaMask);
    static NavMeshTriangulation CalculateTriangulation();

    // Area names and traversal costs (1 by default).
    static int GetAreaFromName(std::string_view areaName);
    static float GetAreaCost(int areaIndex);
    static void SetAreaCost(int areaIndex, float cost);

    // Removes the built mesh; agents are taken off it.
    static void RemoveAllNavMeshData();
    // True while a mesh is built.
    static bool hasData();
};

}  // namespace engine
