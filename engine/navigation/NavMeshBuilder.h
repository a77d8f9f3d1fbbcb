#pragma once
// Builds the scene's navigation mesh with Recast from build sources: walkable colliders, meshes,
// terrains or raw triangle lists. The mesh replaces any earlier one; agents are put back on it.
// OffMeshLink components of the scene are added to it, and kept in step when they change.

#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Bounds.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"

namespace engine {

class Object;

struct NavMeshBuildSettings {
    float agentRadius = 0.5f;
    float agentHeight = 2.0f;
    float agentClimb = 0.4f;
    // Degrees.
    float agentSlope = 45.0f;
    // Horizontal voxel size; 0 picks a third of the agent radius.
    float voxelSize = 0.0f;
    // Regions smaller than this (square units) are dropped.
    float minRegionArea = 2.0f;
};

enum class NavMeshBuildSourceShape { Mesh = 0, Terrain = 1, Box = 2, Sphere = 3, Capsule = 4, Triangles = 100 };
enum class NavMeshCollectGeometry { RenderMeshes = 0, PhysicsColliders = 1 };

struct NavMeshBuildSource {
    NavMeshBuildSourceShape shape = NavMeshBuildSourceShape::Mesh;
    // Local to world; a box, sphere or capsule is centred at its origin.
    Matrix4x4 transform = Matrix4x4::identity;
    // Box: its size; sphere: the diameter in x; capsule: diameter in x, height in y (along local y).
    Vector3 size = Vector3::one;
    // A Mesh for Mesh, a TerrainData for Terrain.
    Ref<Object> sourceObject;
    // Triangles: vertices (through transform) and three indices per triangle, clockwise seen
    // from the walkable side.
    std::vector<Vector3> vertices;
    std::vector<int> indices;
    int area = 0;
};

class NavMeshBuilder {
public:
    // PhysicsColliders: the enabled, non-trigger colliders of the layers in the mask that do not
    // move with a dynamic body (controllers left out). RenderMeshes: the meshes of the mesh
    // filters and the terrains on those layers.
    static std::vector<NavMeshBuildSource> CollectSources(
        int includedLayerMask, NavMeshCollectGeometry geometry = NavMeshCollectGeometry::PhysicsColliders,
        int defaultArea = 0);
    // Builds from the sources, within `bounds` when its size is not zero. Errors (no geometry,
    // nothing walkable, a failing build step) are logged and answer false; the old mesh stays.
    static bool BuildNavMesh(const NavMeshBuildSettings& settings, const std::vector<NavMeshBuildSource>& sources,
                             Bounds bounds = Bounds());
    // CollectSources then BuildNavMesh.
    static bool BuildNavMeshFromScene(const NavMeshBuildSettings& settings = NavMeshBuildSettings(),
                                      int includedLayerMask = -1);
};

}  // namespace engine
