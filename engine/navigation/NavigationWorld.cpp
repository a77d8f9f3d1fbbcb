/*
 * Turns build sources into triangles, runs them through Recast, and keeps the resulting polygon
 * mesh so that Detour meshes can be made from it again whenever off-mesh links change. Two Detour
 * meshes exist side by side: a base one without links, used to snap link ends, and the live one
 * with links, which queries and the crowd use. Public operations first call ensureCurrent, which
 * remakes the live mesh if links are marked dirty and then puts the agents into a new crowd.
 * Agents keep their lasting state (target, link, held position) in their AgentState, while the
 * crowd index in it is good for one crowd only. Once a frame, update copies agent settings and
 * moved transforms into the crowd, steps it, handles links being entered and left, and writes
 * positions and rotations back.
 */
#include "engine/navigation/NavigationWorld.h"

#include <DetourCommon.h>
#include <DetourNavMeshBuilder.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "engine/physics/TerrainData.h"
#include "engine/render/Mesh.h"
#include "engine/runtime/FrameHooks.h"
#include "engine/runtime/Time.h"

namespace engine::detail {
namespace {

// The one world, created by get and deleted by Reset; null before the first and after the second,
// so each user of the pointer has to test it.
NavigationWorld* gNavigation = nullptr;

// Caps both the polygons and the corners of one path, and sizes the stack arrays that receive
// them. A route that crosses more polygons comes back cut short and is reported as partial.
constexpr int kMaxPath = 512;
// Size of the search node pool of each query; a search that uses it up ends with the best route
// found so far.
constexpr int kMaxNodes = 4096;
// The radius Detour gets for each link's ends. Lookups by position use multiples of it: 1.2 in
// nextLink and 2.4 in update.
constexpr float kLinkRadius = 0.6f;
// Closer than this to its target, a walking agent has arrived (see the update).
constexpr float kArrivalRadius = 0.1f;
// Below this speed an agent counts as at rest; update tests it together with the arrival radius,
// so an agent passing its target at speed is not stopped there.
constexpr float kRestSpeed = 0.05f;
// Recast needs a bounded grid: a build whose grid would be larger uses coarser voxels.
constexpr double kMaxCells = 4.0e6;

// The hook stays registered while the world may already be gone after a Reset, hence the test.
void UpdateHook() {
    if (gNavigation) gNavigation->update(Time::deltaTime());
}

void ResetHook() { NavigationWorld::Reset(); }

// Triangle soup in the flat layout Recast reads. Whoever adds a triangle must push three indices
// and exactly one area, because build finds the triangle count from the areas. An area of -1 marks
// a triangle that blocks but cannot be walked on.
struct Geometry {
    std::vector<float> vertices;
    std::vector<int> triangles;
    std::vector<int> areas;  // engine area per triangle

    void vertex(Vector3 v) { vertices.insert(vertices.end(), {v.x, v.y, v.z}); }
    int count() const { return static_cast<int>(vertices.size() / 3); }
    Vector3 at(int i) const { return Vector3(vertices[i * 3], vertices[i * 3 + 1], vertices[i * 3 + 2]); }
    // A triangle turned so that its normal (Recast's cross product) points along `outward`.
    void triangle(int a, int b, int c, int area, Vector3 outward) {
        // Recast judges walkability by the upward part of this normal, so the winding matters. For
        // a=(0,0,0), b=(1,0,0), c=(0,0,1) the normal is (0,-1,0); with outward up the dot product
        // is -1, b and c swap, and the triangle faces up.
        const Vector3 n = Vector3::Cross(at(b) - at(a), at(c) - at(a));
        if (Vector3::Dot(n, outward) < 0.0f) std::swap(b, c);
        triangles.insert(triangles.end(), {a, b, c});
        areas.push_back(area);
    }
};

// A closed convex shape around `centre` (local space), given as unit-sphere points scaled.
void AddEllipsoid(Geometry& g, const Matrix4x4& m, Vector3 radii, float stretch, int area) {
    // Gives 7 rings of 12 points, 84 vertices in all, and 6 * 12 * 2 = 144 triangles. The end
    // rings collapse onto the poles.
    constexpr int rings = 6, segments = 12;
    const int base = g.count();
    std::vector<Vector3> local;
    for (int r = 0; r <= rings; ++r) {
        const float phi = 3.14159265f * static_cast<float>(r) / rings;
        for (int s = 0; s < segments; ++s) {
            const float theta = 2.0f * 3.14159265f * static_cast<float>(s) / segments;
            Vector3 p(std::sin(phi) * std::cos(theta), std::cos(phi), std::sin(phi) * std::sin(theta));
            Vector3 q(p.x * radii.x, p.y * radii.y, p.z * radii.z);
            // Pulling the two halves apart along local y turns the sphere into a capsule; with a
            // stretch of 0 it stays a sphere.
            q.y += p.y > 0 ? stretch : (p.y < 0 ? -stretch : 0.0f);
            local.push_back(q);
            g.vertex(m.MultiplyPoint3x4(q));
        }
    }
    // The shape is convex around this point, so the direction from here to a surface point is good
    // enough as the outward side for the winding.
    const Vector3 centre = m.MultiplyPoint3x4(Vector3::zero);
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            // The modulo closes the ring: for s = 11 the neighbour is column 0 of the same ring.
            const int a = base + r * segments + s, b = base + r * segments + (s + 1) % segments;
            const int c = a + segments, d = b + segments;
            g.triangle(a, b, d, area, g.at(a) - centre);
            g.triangle(a, d, c, area, g.at(a) - centre);
        }
}

// Eight shared corners and twelve triangles. The bits of a corner's index pick its signs: corner 5
// (binary 101) lies at +x, -y, +z.
void AddBox(Geometry& g, const Matrix4x4& m, Vector3 size, int area) {
    const Vector3 h = size * 0.5f;
    const int base = g.count();
    for (int i = 0; i < 8; ++i)
        g.vertex(m.MultiplyPoint3x4(Vector3(i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z)));
    const Vector3 centre = m.MultiplyPoint3x4(Vector3::zero);
    // Faces as corner indices (bit 0 x, bit 1 y, bit 2 z).
    const int faces[6][4] = {{0, 2, 6, 4}, {1, 3, 7, 5}, {0, 1, 5, 4}, {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 5, 7, 6}};
    for (const auto& f : faces) {
        // Corners 0 and 2 of a face are diagonal to each other, so their midpoint is the centre of
        // the face, and its direction from the box's centre is the outward side.
        const Vector3 mid = (g.at(base + f[0]) + g.at(base + f[2])) * 0.5f;
        g.triangle(base + f[0], base + f[1], base + f[2], area, mid - centre);
        g.triangle(base + f[0], base + f[2], base + f[3], area, mid - centre);
    }
}

// Unlike the other shapes, a mesh keeps the winding it came with, since an open surface has no
// inside to turn its triangles away from. A floor wound the other way faces down and does not
// become walkable.
void AddMesh(Geometry& g, const Matrix4x4& m, const std::vector<Vector3>& vertices, const std::vector<int>& indices,
             int area) {
    const int base = g.count();
    for (const Vector3& v : vertices) g.vertex(m.MultiplyPoint3x4(v));
    const int vertexCount = static_cast<int>(vertices.size());
    // Indices left over after the last full triple are ignored: 7 indices give 2 triangles.
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        const int a = indices[i], b = indices[i + 1], c = indices[i + 2];
        // The indices come from the caller, and one out of range would make Recast read past the
        // vertex array; such a triangle is dropped and the rest are kept.
        if (a < 0 || b < 0 || c < 0 || a >= vertexCount || b >= vertexCount || c >= vertexCount) continue;
        g.triangles.insert(g.triangles.end(), {base + a, base + b, base + c});
        g.areas.push_back(area);
    }
}

// Adds one vertex per height sample and two triangles per cell. Sample x lies at size.x * x / (res
// - 1), so with 5 samples over 100 units they are 25 apart and the last one falls on the far edge.
void AddTerrain(Geometry& g, const Matrix4x4& m, const TerrainData& data, int area) {
    const int res = data.heightmapResolution();
    const Vector3 size = data.size();
    // Only the transform's origin is used; rotation and scale have no effect on a terrain.
    const Vector3 corner = m.MultiplyPoint3x4(Vector3::zero);
    const int base = g.count();
    for (int y = 0; y < res; ++y)
        for (int x = 0; x < res; ++x)
            g.vertex(corner + Vector3(size.x * x / (res - 1), data.GetHeight(x, y), size.z * y / (res - 1)));
    for (int y = 0; y + 1 < res; ++y)
        for (int x = 0; x + 1 < res; ++x) {
            // a and b are neighbours in one row, c and d the same columns in the next; the cell is
            // cut along a to d.
            const int a = base + y * res + x, b = a + 1, c = a + res, d = c + 1;
            g.triangle(a, c, d, area, Vector3::up);
            g.triangle(a, d, b, area, Vector3::up);
        }
}

Vector3 FromFloats(const float* p) { return Vector3(p[0], p[1], p[2]); }
void ToFloats(Vector3 v, float* out) {
    out[0] = v.x;
    out[1] = v.y;
    out[2] = v.z;
}

// Detour filters on 16 flag bits while there are 32 areas, so areas 0 to 14 get a bit each and 15
// to 31 share the top one: area 3 gives 8, area 20 gives 0x8000. makeFilter folds its mask the
// same way, and the two must change together.
unsigned short FlagsOf(int area) { return static_cast<unsigned short>(1u << std::clamp(area, 0, 15)); }

}  // namespace

// ---------------------------------------------------------------------------------------------

NavigationWorld& NavigationWorld::get() {
    // The first call creates the world, sets its default area costs and registers the frame and
    // reset hooks. Code that must not create a world as a side effect uses instance instead.
    if (!gNavigation) {
        gNavigation = new NavigationWorld();
        gNavigation->areaCosts.fill(1.0f);
        gNavigation->areaCosts[2] = 2.0f;  // "Jump"
        FrameHooks::Add(FramePhase::AfterUpdate, &UpdateHook, 50);
        FrameHooks::AddReset(&ResetHook);
    }
    return *gNavigation;
}

// Null when there is no world; never creates one.
NavigationWorld* NavigationWorld::instance() noexcept { return gNavigation; }

// The global is cleared before the delete, so code that runs during the destruction and asks for
// the instance finds none rather than one half destroyed.
void NavigationWorld::Reset() {
    NavigationWorld* world = gNavigation;
    gNavigation = nullptr;
    delete world;
}

NavigationWorld::~NavigationWorld() {
    // The agents outlive the world, so their state is told that it no longer belongs to one; a
    // later remove then returns at once. This writes into each agent, so an agent must be removed
    // from the world before it dies.
    for (NavMeshAgent* agent : agents_) {
        agent->state_->registered = false;
        agent->state_->index = -1;
    }
    crowd_.reset();
}

// Not a plain getter: with dirty links it first remakes the mesh and the crowd.
bool NavigationWorld::hasMesh() noexcept {
    ensureCurrent();
    return mesh_ != nullptr;
}

void NavigationWorld::removeAll() {
    // The agents leave the crowd while it still exists, but stay in agents_, so the next build
    // places them again.
    for (NavMeshAgent* agent : agents_) unplaceAgent(agent);
    // The crowd and the query point into the mesh, so they go before it. Without polyMesh_,
    // ensureCurrent does nothing, and the world stays empty until a new build.
    crowd_.reset();
    query_.reset();
    mesh_.reset();
    baseQuery_.reset();
    baseMesh_.reset();
    polyMesh_.reset();
    detailMesh_.reset();
    // Makes paths computed on the old mesh stale; setPath refuses them by this number.
    ++version_;
}

// ---------------------------------------------------------------------------------------------
// Building

bool NavigationWorld::build(const NavMeshBuildSettings& settings, const std::vector<NavMeshBuildSource>& sources,
                            Bounds bounds) {
    // Collects the triangles, runs the Recast steps on local objects, and takes the results over
    // only when there is at least one polygon. Each return before the agents are unplaced leaves
    // the members, and so the earlier mesh, as they were.
    Geometry g;
    for (const NavMeshBuildSource& source : sources) {
        // Unwalkable sources become -1 instead of being skipped: they are still rasterised, so
        // they cover the ground below them and take up headroom.
        const int area = source.area == 1 ? -1 : std::clamp(source.area, 0, 31);  // 1: "Not Walkable"
        switch (source.shape) {
            case NavMeshBuildSourceShape::Box:
                AddBox(g, source.transform, source.size, area);
                break;
            case NavMeshBuildSourceShape::Sphere: {
                const float r = std::abs(source.size.x) * 0.5f;
                AddEllipsoid(g, source.transform, Vector3(r, r, r), 0.0f, area);
                break;
            }
            case NavMeshBuildSourceShape::Capsule: {
                const float r = std::abs(source.size.x) * 0.5f;
                // The size holds the full height with both caps, so the stretch is what half of it
                // leaves beyond the radius. Size x = 1, y = 2 gives r = 0.5 and stretch 0.5, with
                // the top at 1. A height below the diameter gives 0, a sphere.
                const float stretch = std::max(std::abs(source.size.y) * 0.5f - r, 0.0f);
                AddEllipsoid(g, source.transform, Vector3(r, r, r), stretch, area);
                break;
            }
            case NavMeshBuildSourceShape::Mesh: {
                // A source object that is null or of another type falls back on the source's own
                // vertices; if those are empty too, the source adds nothing.
                if (const auto* mesh = dynamic_cast<const Mesh*>(source.sourceObject.get()))
                    AddMesh(g, source.transform, mesh->vertices(), mesh->triangles(), area);
                else if (!source.vertices.empty())
                    AddMesh(g, source.transform, source.vertices, source.indices, area);
                break;
            }
            case NavMeshBuildSourceShape::Triangles:
                AddMesh(g, source.transform, source.vertices, source.indices, area);
                break;
            case NavMeshBuildSourceShape::Terrain:
                if (const auto* data = dynamic_cast<const TerrainData*>(source.sourceObject.get()))
                    AddTerrain(g, source.transform, *data, area);
                break;
        }
    }
    // The bounds below are read from the first vertex on, so an empty set must not get that far.
    if (g.triangles.empty()) {
        Debug::LogError("NavMeshBuilder: the sources hold no triangles; the navigation mesh is not built.");
        return false;
    }

    float bmin[3], bmax[3];
    rcCalcBounds(g.vertices.data(), g.count(), bmin, bmax);
    // The given bounds can only shrink the box of the geometry, never widen it: geometry from x =
    // -50 to 50 with bounds from -10 to 20 gives a grid from -10 to 20.
    if (bounds.size() != Vector3::zero) {
        const Vector3 lo = bounds.min(), hi = bounds.max();
        bmin[0] = std::max(bmin[0], lo.x), bmin[1] = std::max(bmin[1], lo.y), bmin[2] = std::max(bmin[2], lo.z);
        bmax[0] = std::min(bmax[0], hi.x), bmax[1] = std::min(bmax[1], hi.y), bmax[2] = std::min(bmax[2], hi.z);
    }

    rcConfig cfg{};
    // The default radius of 0.5 gives voxels of about 0.167; the lower limit keeps a zero radius
    // from giving voxels of no size.
    cfg.cs = settings.voxelSize > 0.0f ? settings.voxelSize : std::max(settings.agentRadius / 3.0f, 0.01f);
    const double area2d = static_cast<double>(bmax[0] - bmin[0]) * (bmax[2] - bmin[2]);
    // This also overrides a voxel size that was asked for. A field of 1000 by 1000 at 0.167 would
    // need about 36 million cells, so the voxel grows to sqrt(1000000 / 4000000) = 0.5. The values
    // below are in voxels and must therefore be derived after this step.
    if (area2d / (static_cast<double>(cfg.cs) * cfg.cs) > kMaxCells)
        cfg.cs = static_cast<float>(std::sqrt(area2d / kMaxCells));
    cfg.ch = std::max(cfg.cs * 0.5f, 0.01f);
    cfg.walkableSlopeAngle = std::clamp(settings.agentSlope, 0.0f, 89.0f);
    // Height and radius are rounded up and climb down, so the grid does not grant the agent more
    // than it can do. With the default settings, cs is about 0.167 and ch 0.083, which gives 24
    // cells of height, 4 of climb and 3 of radius.
    cfg.walkableHeight = static_cast<int>(std::ceil(settings.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(settings.agentClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(settings.agentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    // From square units to cells: 2 square units at a voxel size of 0.5 are 8 cells.
    cfg.minRegionArea = static_cast<int>(settings.minRegionArea / (cfg.cs * cfg.cs));
    // Already in cells, so its size in the world follows the voxel size: 100 square units at 0.5.
    cfg.mergeRegionArea = 400;
    // The most vertices a Detour polygon can have; with more, dtCreateNavMeshData would refuse the
    // mesh.
    cfg.maxVertsPerPoly = 6;
    cfg.detailSampleDist = cfg.cs * 6.0f;
    cfg.detailSampleMaxError = cfg.ch;
    rcVcopy(cfg.bmin, bmin);
    rcVcopy(cfg.bmax, bmax);
    // Derives the grid's width and height from the bounds and cs, so it has to come after both are
    // final.
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);

    rcContext ctx(false);
    // Logs the step and answers false, so each failing step can leave with a single return.
    auto fail = [](const char* step) {
        Debug::LogError(std::string("NavMeshBuilder: building the navigation mesh failed at ") + step + ".");
        return false;
    };
    // Frees the height field on each way out, the early returns included; Compact and Contours do
    // the same for their objects.
    struct Heightfield {
        rcHeightfield* p = rcAllocHeightfield();
        ~Heightfield() { rcFreeHeightField(p); }
    } hf;
    if (!hf.p || !rcCreateHeightfield(&ctx, *hf.p, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
        return fail("the height field");

    // Walkable triangles carry their area + 1 (0 is Recast's "not walkable").
    const int triangleCount = static_cast<int>(g.areas.size());
    // Recast marks just the triangles whose slope the agent can walk and leaves the others at 0.
    // The marks say walkable or not but know nothing of the engine's areas, which is why a second
    // array is filled from them.
    std::vector<unsigned char> marks(triangleCount, 0);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, g.vertices.data(), g.count(), g.triangles.data(),
                            triangleCount, marks.data());
    std::vector<unsigned char> areas(triangleCount, RC_NULL_AREA);
    // Area 0 becomes 1 and area 2 becomes 3, while a steep triangle or one of area -1 stays 0.
    // Without the shift, the engine's area 0 would read as not walkable.
    for (int i = 0; i < triangleCount; ++i)
        if (marks[i] != RC_NULL_AREA && g.areas[i] >= 0) areas[i] = static_cast<unsigned char>(g.areas[i] + 1);
    if (!rcRasterizeTriangles(&ctx, g.vertices.data(), g.count(), g.triangles.data(), areas.data(), triangleCount,
                              *hf.p, cfg.walkableClimb))
        return fail("rasterising the triangles");
    // The order of the filters matters. This one makes low obstacles, such as kerbs, walkable
    // again when they can be stepped onto; run after the ledge filter, it could undo that filter's
    // work. The last one drops spans without room for the agent's height.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *hf.p);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf.p);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *hf.p);

    struct Compact {
        rcCompactHeightfield* p = rcAllocCompactHeightfield();
        ~Compact() { rcFreeCompactHeightfield(p); }
    } chf;
    if (!chf.p || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf.p, *chf.p))
        return fail("the compact height field");
    // Pulls the walkable area back from walls and edges by the agent's radius, so the mesh shows
    // where the agent's centre may be and path queries need no radius. It has to happen before the
    // regions are formed.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf.p)) return fail("eroding by the agent radius");
    // The region step grows its regions from this field and needs it built first.
    if (!rcBuildDistanceField(&ctx, *chf.p)) return fail("the distance field");
    if (!rcBuildRegions(&ctx, *chf.p, 0, cfg.minRegionArea, cfg.mergeRegionArea)) return fail("the regions");
    struct Contours {
        rcContourSet* p = rcAllocContourSet();
        ~Contours() { rcFreeContourSet(p); }
    } cset;
    if (!cset.p || !rcBuildContours(&ctx, *chf.p, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset.p))
        return fail("the contours");
    std::unique_ptr<rcPolyMesh, RecastDeleter> pmesh(rcAllocPolyMesh());
    if (!pmesh || !rcBuildPolyMesh(&ctx, *cset.p, cfg.maxVertsPerPoly, *pmesh)) return fail("the polygon mesh");
    std::unique_ptr<rcPolyMeshDetail, RecastDeleter> dmesh(rcAllocPolyMeshDetail());
    if (!dmesh || !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf.p, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh))
        return fail("the detail mesh");
    if (pmesh->npolys == 0) {
        Debug::LogError(
            "NavMeshBuilder: nothing in the sources is walkable for the agent; the navigation mesh is not built.");
        return false;
    }
    // Detour indexes the vertices of a tile with 16 bits and refuses this many; the whole mesh
    // goes into a single tile. Testing here keeps the earlier mesh in place.
    if (pmesh->nverts >= 0xffff) return fail("a mesh with more vertices than one tile holds");
    // Takes back the shift by one, so Detour sees the engine's areas, and sets the flags, which
    // Recast leaves at 0; a polygon without flags passes no filter. A stored 3 becomes area 2 with
    // flags 4.
    for (int i = 0; i < pmesh->npolys; ++i) {
        const int area = pmesh->areas[i] == RC_NULL_AREA ? 0 : pmesh->areas[i] - 1;
        pmesh->areas[i] = static_cast<unsigned char>(area);
        pmesh->flags[i] = FlagsOf(area);
    }

    // From here on the world's state changes. The agents leave the old crowd first, so none keeps
    // an index into it.
    for (NavMeshAgent* agent : agents_) unplaceAgent(agent);
    settings_ = settings;
    polyMesh_ = std::move(pmesh);
    detailMesh_ = std::move(dmesh);
    // The mesh without links comes first, because the build with links snaps their ends on it.
    if (!makeDetour(false)) return fail("the Detour mesh");
    // Forces ensureCurrent to make the live mesh even when the scene has no links, since
    // makeDetour(false) fills only the base one.
    linksDirty_ = true;
    ensureCurrent();
    return mesh_ != nullptr;
}

// Makes a Detour mesh and its query from the kept Recast meshes. Without links they become the
// base pair; with links they become the live pair, and the crowd is dropped. A changed link thus
// costs this step alone and no new voxelising.
bool NavigationWorld::makeDetour(bool withLinks) {
    const rcPolyMesh& pm = *polyMesh_;
    const rcPolyMeshDetail& dm = *detailMesh_;
    dtNavMeshCreateParams params{};
    params.verts = pm.verts;
    params.vertCount = pm.nverts;
    params.polys = pm.polys;
    params.polyAreas = pm.areas;
    params.polyFlags = pm.flags;
    params.polyCount = pm.npolys;
    params.nvp = pm.nvp;
    params.detailMeshes = dm.meshes;
    params.detailVerts = dm.verts;
    params.detailVertsCount = dm.nverts;
    params.detailTris = dm.tris;
    params.detailTriCount = dm.ntris;

    // Declared outside the block below because params keeps plain pointers into them until
    // dtCreateNavMeshData has run.
    std::vector<float> linkVerts, linkRadii;
    std::vector<unsigned char> linkDirs, linkAreas;
    std::vector<unsigned short> linkFlags;
    std::vector<unsigned int> linkIds;
    if (withLinks) {
        // The table and the poses are filled in step: entry i of both belongs to the connection
        // with user id i, which is how linkNear gets back to the component.
        linkTable_.clear();
        linkPoses_.clear();
        for (OffMeshLink* link : links_) {
            Transform* start = link->startTransform();
            Transform* end = link->endTransform();
            // A link left out here is not watched for movement by ensureCurrent either; it can
            // come in only once the links are marked dirty again.
            if (!link->isActiveAndEnabled() || !link->activated() || !start || !end) continue;
            const Vector3 a = start->position(), b = end->position();
            // The raw positions are kept, not the snapped ones, because ensureCurrent compares
            // them with the transforms; snapped ones would differ each frame and cause endless
            // rebuilding.
            linkPoses_.push_back({a, b});
            // The ends are put on the mesh first, so links placed a little above it still join it.
            auto snap = [&](Vector3 p) {
                // The default filter lets all areas through. The search runs on the base query,
                // which has no links and stays valid while the live mesh is replaced; it looks 2
                // units to the sides and 4 up and down.
                dtQueryFilter filter;
                const float extents[3] = {2.0f, 4.0f, 2.0f};
                float pos[3], nearestPt[3];
                ToFloats(p, pos);
                dtPolyRef ref = 0;
                if (baseQuery_ &&
                    dtStatusSucceed(baseQuery_->findNearestPoly(pos, extents, &filter, &ref, nearestPt)) && ref)
                    return FromFloats(nearestPt);
                // With no mesh near, the point stays where it is, and Detour decides whether the
                // link connects.
                return p;
            };
            const Vector3 sa = snap(a), sb = snap(b);
            linkVerts.insert(linkVerts.end(), {sa.x, sa.y, sa.z, sb.x, sb.y, sb.z});
            linkRadii.push_back(kLinkRadius);
            linkDirs.push_back(link->biDirectional() ? DT_OFFMESH_CON_BIDIR : 0);
            const int area = std::clamp(link->area(), 0, 31);
            linkAreas.push_back(static_cast<unsigned char>(area));
            linkFlags.push_back(FlagsOf(area));
            linkIds.push_back(static_cast<unsigned int>(linkTable_.size()));
            linkTable_.emplace_back(link);
        }
        params.offMeshConVerts = linkVerts.data();
        params.offMeshConRad = linkRadii.data();
        params.offMeshConDir = linkDirs.data();
        params.offMeshConAreas = linkAreas.data();
        params.offMeshConFlags = linkFlags.data();
        params.offMeshConUserID = linkIds.data();
        params.offMeshConCount = static_cast<int>(linkIds.size());
    }
    // Detour takes these in world units, unlike the voxel counts Recast was given.
    params.walkableHeight = settings_.agentHeight;
    params.walkableRadius = settings_.agentRadius;
    params.walkableClimb = settings_.agentClimb;
    rcVcopy(params.bmin, pm.bmin);
    rcVcopy(params.bmax, pm.bmax);
    params.cs = pm.cs;
    params.ch = pm.ch;
    params.buildBvTree = true;

    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &data, &size)) return false;
    std::unique_ptr<dtNavMesh, DetourDeleter> mesh(dtAllocNavMesh());
    // After a successful init the mesh owns the data and frees it with the tile; after a failed
    // one it is still ours to free.
    if (!mesh || dtStatusFailed(mesh->init(data, size, DT_TILE_FREE_DATA))) {
        dtFree(data);
        return false;
    }
    std::unique_ptr<dtNavMeshQuery, DetourDeleter> query(dtAllocNavMeshQuery());
    if (!query || dtStatusFailed(query->init(mesh.get(), kMaxNodes))) return false;
    if (withLinks) {
        // The agents' indices belong to the old crowd, and the old crowd and query point into the
        // old mesh, so they are let go before mesh_ is replaced. The caller must follow with
        // replaceAll to get a crowd again.
        for (NavMeshAgent* agent : agents_) unplaceAgent(agent);
        crowd_.reset();
        query_ = std::move(query);
        mesh_ = std::move(mesh);
        ++version_;
    } else {
        baseQuery_ = std::move(query);
        baseMesh_ = std::move(mesh);
    }
    return true;
}

// Brings the live mesh up to date with the links; without a build it does nothing. Queries pass no
// flag and pay just for a test of linksDirty_, while update asks for the link ends to be compared
// as well, once a frame. A rebuild replaces the crowd, so crowd pointers taken before this call
// must not be used after it.
void NavigationWorld::ensureCurrent(bool checkMovedLinks) {
    if (!polyMesh_) return;
    if (!linksDirty_) {
        if (!checkMovedLinks) return;
        for (std::size_t i = 0; i < linkTable_.size() && i < linkPoses_.size(); ++i) {
            OffMeshLink* link = linkTable_[i].get();
            // A destroyed link leaves a null reference here and is skipped; taking it out of the
            // mesh is left to remove, which marks the links dirty.
            if (!link || !link->autoUpdatePositions()) continue;
            Transform* a = link->startTransform();
            Transform* b = link->endTransform();
            // An end that has disappeared counts as moved, and the rebuild then leaves the link
            // out.
            if (!a || !b || a->position() != linkPoses_[i].start || b->position() != linkPoses_[i].end)
                linksDirty_ = true;
        }
        if (!linksDirty_) return;
    }
    // Cleared before the attempt, so a failure is logged once and not repeated by each query until
    // the links change again.
    linksDirty_ = false;
    if (!makeDetour(true)) {
        Debug::LogError("NavMeshBuilder: the navigation mesh could not be made again with its off-mesh links.");
        return;
    }
    replaceAll();
}

// Makes a new crowd on the live mesh and puts the registered agents into it. Capacity starts at 64
// or the last value and doubles until all fit: 65 agents with a capacity of 64 give 128.
void NavigationWorld::replaceAll() {
    int capacity = std::max(64, crowdCapacity_);
    while (capacity < static_cast<int>(agents_.size())) capacity *= 2;
    // The crowd sizes its grid and search ranges by this radius when it is initialised, so a
    // larger agent later needs a new crowd; add and agentChanged test for that.
    float maxRadius = 1.0f;
    for (NavMeshAgent* agent : agents_) maxRadius = std::max(maxRadius, agent->radius());
    crowd_.reset(dtAllocCrowd());
    if (!crowd_ || !crowd_->init(capacity, maxRadius, mesh_.get())) {
        crowd_.reset();
        return;
    }
    crowdCapacity_ = capacity;
    crowdRadius_ = maxRadius;
    // Slot 0 lets all areas through and is also what filterFor falls back on. The slots belong to
    // one crowd, so the list starts again with it.
    filterMasks_.assign(1, NavMesh::AllAreas);
    *crowd_->getEditableFilter(0) = makeFilter(NavMesh::AllAreas);
    // Avoidance qualities, from rough to fine.
    const int divs[4] = {5, 5, 7, 7}, rings[4] = {2, 2, 2, 3}, depth[4] = {1, 2, 3, 3};
    // Preset i serves avoidance type i + 1 in paramsFor. Each round copies slot 0, which the first
    // round has already changed, but the same fields are set each time, so nothing carries over.
    for (int i = 0; i < 4; ++i) {
        dtObstacleAvoidanceParams p;
        std::memcpy(&p, crowd_->getObstacleAvoidanceParams(0), sizeof(p));
        p.velBias = 0.5f;
        p.adaptiveDivs = static_cast<unsigned char>(divs[i]);
        p.adaptiveRings = static_cast<unsigned char>(rings[i]);
        p.adaptiveDepth = static_cast<unsigned char>(depth[i]);
        crowd_->setObstacleAvoidanceParams(i, &p);
    }
    for (NavMeshAgent* agent : agents_) {
        AgentState& s = *agent->state_;
        // The position is the one on the ground: a transform at y = 1 with a base offset of 1
        // gives 0. An agent waiting at a link starts from where it was held.
        const Vector3 at =
            s.holding ? s.heldPosition : agent->transform()->position() - Vector3::up * agent->baseOffset();
        // Link data refers to the mesh that was replaced, so an agent on a link starts again as a
        // walking one and plans its way to its target anew.
        s.holding = false;
        s.onLink = false;
        s.link = OffMeshLinkData();
        placeAgent(agent, at);
        if (s.index >= 0 && s.hasTarget) requestTarget(agent);
    }
}

// Turns an area mask into Detour's include flags and copies the current costs. The filter is a
// snapshot: later changes of areaCosts reach the crowd because update makes its filters again.
dtQueryFilter NavigationWorld::makeFilter(int areaMask) const {
    dtQueryFilter filter;
    unsigned short include = 0;
    for (int i = 0; i < 15; ++i)
        if (areaMask & (1 << i)) include |= static_cast<unsigned short>(1u << i);
    // Any of areas 15 to 31 in the mask opens the shared top bit and with it all of them; the
    // filter cannot tell them apart. The cast keeps the shift free of the sign for a mask of -1.
    if (static_cast<unsigned int>(areaMask) >> 15) include |= 0x8000;
    filter.setIncludeFlags(include);
    filter.setExcludeFlags(0);
    for (int i = 0; i < 32; ++i) filter.setAreaCost(i, areaCosts[i]);
    return filter;
}

// Gives each distinct mask its own slot in the crowd, since an agent names its filter by index.
// Needs a crowd. Slots are not given back before the next crowd.
int NavigationWorld::filterFor(int areaMask) {
    for (std::size_t i = 0; i < filterMasks_.size(); ++i)
        if (filterMasks_[i] == areaMask) return static_cast<int>(i);
    // With all slots taken, the agent gets slot 0 and may walk on all areas.
    if (filterMasks_.size() >= DT_CROWD_MAX_QUERY_FILTER_TYPE) return 0;
    filterMasks_.push_back(areaMask);
    const int index = static_cast<int>(filterMasks_.size() - 1);
    *crowd_->getEditableFilter(index) = makeFilter(areaMask);
    return index;
}

bool NavigationWorld::nearest(Vector3 point, Vector3 extents, const dtQueryFilter& filter, dtPolyRef& ref,
                              Vector3& onMesh) const {
    // The extents are half sizes of a box around the point. Detour can report success without
    // finding a polygon, so the reference is tested as well; on failure onMesh is left as it was.
    ref = 0;
    if (!query_) return false;
    float pos[3], ext[3], out[3];
    ToFloats(point, pos);
    ToFloats(extents, ext);
    if (dtStatusFailed(query_->findNearestPoly(pos, ext, &filter, &ref, out)) || !ref) return false;
    onMesh = FromFloats(out);
    return true;
}

// ---------------------------------------------------------------------------------------------
// Queries

bool NavigationWorld::samplePosition(Vector3 source, NavMeshHit& hit, float maxDistance, int areaMask) {
    hit = NavMeshHit();
    ensureCurrent();
    // Written as a negation so that a NaN distance is refused too.
    if (!query_ || !(maxDistance > 0.0f)) return false;
    const dtQueryFilter filter = makeFilter(areaMask);
    dtPolyRef ref;
    Vector3 onMesh;
    if (!nearest(source, Vector3(maxDistance, maxDistance, maxDistance), filter, ref, onMesh)) return false;
    const float distance = Vector3::Distance(source, onMesh);
    // The search box reaches further at its corners than maxDistance: with 1, a point at (0.9, 0,
    // 0.9) lies in the box but 1.27 away. This test makes the range a sphere.
    if (distance > maxDistance) return false;
    hit.position = onMesh;
    hit.normal = Vector3::up;
    hit.distance = distance;
    unsigned char area = 0;
    mesh_->getPolyArea(ref, &area);
    hit.mask = 1 << area;
    hit.hit = true;
    return true;
}

bool NavigationWorld::calculatePath(Vector3 source, Vector3 target, int areaMask, NavMeshPath& path) {
    // Emptied first, so each failing return leaves an invalid path without corners and not an
    // earlier result.
    path.corners_.clear();
    path.polygons_.clear();
    path.status_ = NavMeshPathStatus::PathInvalid;
    ensureCurrent();
    if (!query_) return false;
    // Read after ensureCurrent, which may have raised it; setPath accepts the polygons only while
    // the number still matches.
    path.meshVersion_ = version_;
    const dtQueryFilter filter = makeFilter(areaMask);
    // Start and end may lie off the mesh by 2 units to the sides and twice the agent's height up
    // or down, 4 with the default settings.
    const Vector3 extents(2.0f, settings_.agentHeight * 2.0f, 2.0f);
    dtPolyRef startRef, endRef;
    Vector3 start, end;
    if (!nearest(source, extents, filter, startRef, start) || !nearest(target, extents, filter, endRef, end))
        return false;
    float s[3], e[3];
    ToFloats(start, s);
    ToFloats(end, e);
    dtPolyRef polys[kMaxPath];
    int count = 0;
    const dtStatus status = query_->findPath(startRef, endRef, s, e, &filter, polys, &count, kMaxPath);
    if (dtStatusFailed(status) || count == 0) return false;
    // The path is also partial when its last polygon is not the target's, as happens when the
    // target cannot be reached or the path exceeds the array.
    const bool partial = dtStatusDetail(status, DT_PARTIAL_RESULT) || polys[count - 1] != endRef;
    if (partial) {
        float closest[3];
        // Moves the end onto the last polygon reached, so the corners stop there instead of
        // heading for a target the corridor does not contain.
        if (dtStatusSucceed(query_->closestPointOnPoly(polys[count - 1], e, closest, nullptr))) dtVcopy(e, closest);
    }
    float straight[kMaxPath * 3];
    int corners = 0;
    query_->findStraightPath(s, e, polys, count, straight, nullptr, nullptr, &corners, kMaxPath);
    for (int i = 0; i < corners; ++i) path.corners_.push_back(FromFloats(&straight[i * 3]));
    path.polygons_.assign(polys, polys + count);
    path.status_ = partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
    return true;
}

// Answers true when something blocks the way, the same as hit.hit, and false when the target is
// reached or there is no mesh.
bool NavigationWorld::raycast(Vector3 source, Vector3 target, NavMeshHit& hit, int areaMask) {
    hit = NavMeshHit();
    ensureCurrent();
    if (!query_) return false;
    const dtQueryFilter filter = makeFilter(areaMask);
    dtPolyRef startRef;
    Vector3 start;
    if (!nearest(source, Vector3(2.0f, settings_.agentHeight * 2.0f, 2.0f), filter, startRef, start)) {
        // Off the mesh: blocked where it starts.
        hit.position = source;
        hit.hit = true;
        return true;
    }
    float s[3], e[3], normal[3] = {0, 0, 0};
    ToFloats(start, s);
    ToFloats(target, e);
    float t = 0.0f;
    dtPolyRef polys[kMaxPath];
    int count = 0;
    query_->raycast(startRef, s, e, &filter, &t, normal, polys, &count, kMaxPath);
    // Detour gives the fraction of the way to the wall, and a huge value when the end was reached.
    // From x = 0 to 10, t = 0.4 is a hit at x = 4.
    const bool blocked = t <= 1.0f;
    Vector3 end = blocked ? Vector3::Lerp(start, target, t) : target;
    // The ray runs in the horizontal plane, so the height of the end point is taken from the last
    // polygon it visited.
    if (count > 0) {
        float pos[3], h = 0.0f;
        ToFloats(end, pos);
        if (dtStatusSucceed(query_->getPolyHeight(polys[count - 1], pos, &h))) end.y = h;
    }
    hit.position = end;
    hit.normal = FromFloats(normal);
    hit.distance = Vector3::Distance(start, end);
    hit.hit = blocked;
    hit.mask = 1;
    return blocked;
}

bool NavigationWorld::findClosestEdge(Vector3 source, NavMeshHit& hit, int areaMask) {
    hit = NavMeshHit();
    ensureCurrent();
    if (!query_) return false;
    const dtQueryFilter filter = makeFilter(areaMask);
    dtPolyRef ref;
    Vector3 start;
    // The edge is searched from the nearest point on the mesh, so the distance is measured from
    // there and not from the source.
    if (!nearest(source, Vector3(2.0f, settings_.agentHeight * 2.0f, 2.0f), filter, ref, start)) return false;
    float s[3], pos[3], normal[3], distance = 0.0f;
    ToFloats(start, s);
    if (dtStatusFailed(query_->findDistanceToWall(ref, s, 1000.0f, &filter, &distance, pos, normal))) return false;
    hit.position = FromFloats(pos);
    hit.normal = FromFloats(normal);
    hit.distance = distance;
    hit.hit = true;
    return true;
}

// Gives the detail triangles, which follow the ground more closely than the polygons. The tile's
// polygon vertices come first, then the extra detail vertices of each polygon, and areas has one
// entry per triangle.
NavMeshTriangulation NavigationWorld::triangulation() {
    NavMeshTriangulation out;
    ensureCurrent();
    if (!mesh_) return out;
    const dtNavMesh& nav = *mesh_;
    for (int t = 0; t < nav.getMaxTiles(); ++t) {
        const dtMeshTile* tile = nav.getTile(t);
        if (!tile || !tile->header) continue;
        const int base = static_cast<int>(out.vertices.size());
        for (int i = 0; i < tile->header->vertCount; ++i) out.vertices.push_back(FromFloats(&tile->verts[i * 3]));
        for (int p = 0; p < tile->header->polyCount; ++p) {
            const dtPoly& poly = tile->polys[p];
            // Link polygons have no entry in detailMeshes, so they must be skipped before it is
            // indexed.
            if (poly.getType() == DT_POLYTYPE_OFFMESH_CONNECTION) continue;
            const dtPolyDetail& detail = tile->detailMeshes[p];
            const int detailBase = static_cast<int>(out.vertices.size());
            for (int i = 0; i < detail.vertCount; ++i)
                out.vertices.push_back(FromFloats(&tile->detailVerts[(detail.vertBase + i) * 3]));
            for (int i = 0; i < detail.triCount; ++i) {
                // Each record is four bytes, three indices and an edge flag. An index below the
                // polygon's vertex count means one of its own vertices, a higher one an extra
                // vertex: with 5 vertices, index 6 is detailBase + 1.
                const unsigned char* tri = &tile->detailTris[(detail.triBase + i) * 4];
                for (int k = 0; k < 3; ++k)
                    out.indices.push_back(tri[k] < poly.vertCount ? base + poly.verts[tri[k]]
                                                                  : detailBase + (tri[k] - poly.vertCount));
                out.areas.push_back(poly.getArea());
            }
        }
    }
    return out;
}

// ---------------------------------------------------------------------------------------------
// Agents and links

void NavigationWorld::add(NavMeshAgent* agent) {
    AgentState& s = *agent->state_;
    if (s.registered) return;
    s.registered = true;
    s.hasTarget = false;
    s.hasWritten = false;
    agents_.push_back(agent);
    ensureCurrent();
    if (!mesh_) return;
    // A crowd's slots and largest radius are fixed when it is made, so a new one is needed when
    // this agent exceeds either. replaceAll places this agent too, as it is already in agents_.
    if (!crowd_ || static_cast<int>(agents_.size()) > crowdCapacity_ || agent->radius() > crowdRadius_) {
        crowdCapacity_ *= 2;
        replaceAll();
        return;
    }
    placeAgent(agent, agent->transform()->position() - Vector3::up * agent->baseOffset());
}

void NavigationWorld::remove(NavMeshAgent* agent) {
    AgentState& s = *agent->state_;
    if (!s.registered) return;
    unplaceAgent(agent);
    // Gives up the occupied mark this agent may have set on a link; it must happen before the
    // state holding the link is reset.
    if (OffMeshLink* link = s.link.offMeshLink.get()) link->occupied_ = false;
    s = AgentState();
    std::erase(agents_, agent);
}

// Just marks the links dirty; the mesh is remade by the next ensureCurrent, so many links added in
// a row cost one rebuild. Adding a known link again does not double it but still forces the
// rebuild.
void NavigationWorld::add(OffMeshLink* link) {
    if (std::find(links_.begin(), links_.end(), link) == links_.end()) links_.push_back(link);
    linksDirty_ = true;
}

void NavigationWorld::remove(OffMeshLink* link) {
    std::erase(links_, link);
    linksDirty_ = true;
}

// Translates the component's settings for the crowd. It is not a pure conversion: a new area mask
// takes up a filter slot on the way.
dtCrowdAgentParams NavigationWorld::paramsFor(const NavMeshAgent* agent) {
    dtCrowdAgentParams p{};
    p.radius = std::max(agent->radius(), 0.01f);
    p.height = std::max(agent->height(), 0.01f);
    p.maxAcceleration = std::max(agent->acceleration(), 0.0f);
    // A stopped agent stays in the crowd with its path and just gets no speed, so it can go on
    // without planning again.
    p.maxSpeed = agent->isStopped() ? 0.0f : std::max(agent->speed(), 0.0f);
    p.collisionQueryRange = p.radius * 12.0f;
    p.pathOptimizationRange = p.radius * 30.0f;
    p.separationWeight = 2.0f;
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO | DT_CROWD_SEPARATION;
    const int avoidance = static_cast<int>(agent->obstacleAvoidanceType());
    // Type 0 means no avoidance and leaves the flag unset; types 1 to 4 use presets 0 to 3 from
    // replaceAll.
    if (avoidance > 0) {
        p.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
        p.obstacleAvoidanceType = static_cast<unsigned char>(avoidance - 1);
    }
    p.queryFilterType = static_cast<unsigned char>(crowd_ ? filterFor(agent->areaMask()) : 0);
    p.userData = const_cast<NavMeshAgent*>(agent);
    return p;
}

// Takes a ground position, without the base offset. The index stays -1 on each failure, and
// callers test it to learn whether the agent is on the mesh.
void NavigationWorld::placeAgent(NavMeshAgent* agent, Vector3 position) {
    AgentState& s = *agent->state_;
    s.index = -1;
    if (!crowd_) return;
    const dtCrowdAgentParams params = paramsFor(agent);
    float pos[3];
    ToFloats(position, pos);
    const int index = crowd_->addAgent(pos, &params);
    if (index < 0) return;
    const dtCrowdAgent* ag = crowd_->getAgent(index);
    // The crowd hands out a slot even when no polygon is near; it is returned, or it would stay
    // taken by an agent nobody refers to.
    if (ag->state == DT_CROWDAGENT_STATE_INVALID) {
        crowd_->removeAgent(index);
        Debug::LogWarning(
            "Failed to create agent because it is not close enough to the NavMesh ('" + agent->name() + "').", agent);
        return;
    }
    s.index = index;
    if (agent->updatePosition()) {
        const Vector3 on = FromFloats(ag->npos) + Vector3::up * agent->baseOffset();
        agent->transform()->setPosition(on);
        // Remembered so that update can tell a transform moved by other code from one it placed
        // itself.
        s.written = on;
        s.hasWritten = true;
    }
}

// Leaves target and link data alone, so that replaceAll can resume them; callers that want them
// gone clear them themselves.
void NavigationWorld::unplaceAgent(NavMeshAgent* agent) {
    AgentState& s = *agent->state_;
    if (s.index >= 0 && crowd_) crowd_->removeAgent(s.index);
    s.index = -1;
}

void NavigationWorld::agentChanged(NavMeshAgent* agent) {
    AgentState& s = *agent->state_;
    if (!s.registered || s.index < 0 || !crowd_) return;
    // A radius beyond the crowd's limit needs a new crowd, which takes the new settings with it;
    // other changes are applied in place and keep the path.
    if (agent->radius() > crowdRadius_) {
        replaceAll();
        return;
    }
    const dtCrowdAgentParams params = paramsFor(agent);
    crowd_->updateAgentParameters(s.index, &params);
}

// Null while the agent is not in the crowd, also when it is held at a link. The pointer is good
// until the crowd is next replaced, so it should not be stored.
const dtCrowdAgent* NavigationWorld::crowdAgent(const NavMeshAgent* agent) {
    ensureCurrent();
    const AgentState& s = *agent->state_;
    return s.index >= 0 && crowd_ ? crowd_->getAgent(s.index) : nullptr;
}

dtCrowdAgent* NavigationWorld::editableAgent(const NavMeshAgent* agent) {
    ensureCurrent();
    const AgentState& s = *agent->state_;
    return s.index >= 0 && crowd_ ? crowd_->getEditableAgent(s.index) : nullptr;
}

// Needs a crowd and a placed agent. The target is looked up again because polygon references from
// an earlier mesh mean nothing in the current one. If nothing is near, the agent stands still but
// keeps its target for the next rebuild.
void NavigationWorld::requestTarget(NavMeshAgent* agent) {
    AgentState& s = *agent->state_;
    const dtQueryFilter& filter = *crowd_->getFilter(crowd_->getAgent(s.index)->params.queryFilterType);
    dtPolyRef ref;
    Vector3 onMesh;
    if (!nearest(s.target, Vector3(2.0f, settings_.agentHeight * 2.0f, 2.0f), filter, ref, onMesh)) return;
    float pos[3];
    ToFloats(onMesh, pos);
    crowd_->requestMoveTarget(s.index, ref, pos);
}

bool NavigationWorld::setDestination(NavMeshAgent* agent, Vector3 target) {
    AgentState& s = *agent->state_;
    ensureCurrent();
    // An agent held at a link has no index but still counts as placed, so it can be given a new
    // target while it waits.
    if (!s.registered || (s.index < 0 && !s.holding) || !crowd_) {
        Debug::LogError(
            "\"SetDestination\" can only be called on an active agent that has been placed on a NavMesh ('" +
                agent->name() + "').",
            agent);
        return false;
    }
    const dtQueryFilter filter = makeFilter(agent->areaMask());
    dtPolyRef ref;
    Vector3 onMesh;
    // A target too far from the mesh is refused before any state changes, so the agent goes on to
    // its earlier one.
    if (!nearest(target, Vector3(2.0f, settings_.agentHeight * 2.0f, 2.0f), filter, ref, onMesh)) return false;
    s.hasTarget = true;
    s.target = onMesh;
    if (s.holding) return true;  // taken up again when the link is completed
    float pos[3];
    ToFloats(onMesh, pos);
    return crowd_->requestMoveTarget(s.index, ref, pos);
}

void NavigationWorld::resetPath(NavMeshAgent* agent) {
    AgentState& s = *agent->state_;
    s.hasTarget = false;
    if (s.index >= 0 && crowd_) crowd_->resetMoveTarget(s.index);
}

bool NavigationWorld::warp(NavMeshAgent* agent, Vector3 position) {
    AgentState& s = *agent->state_;
    ensureCurrent();
    if (!s.registered || !crowd_) return false;
    // The agent is taken out and added again, which drops its corridor; its link and target are
    // given up too, so it stands still after the jump.
    unplaceAgent(agent);
    if (OffMeshLink* link = s.link.offMeshLink.get()) link->occupied_ = false;
    s.holding = s.onLink = false;
    s.link = OffMeshLinkData();
    s.hasTarget = false;
    Vector3 at = position - Vector3::up * agent->baseOffset();
    dtPolyRef ref;
    Vector3 onMesh;
    // If no polygon of the agent's areas is near, the raw position is tried, and placeAgent
    // reports the failure.
    if (nearest(at, Vector3(2.0f, settings_.agentHeight * 2.0f, 2.0f), makeFilter(agent->areaMask()), ref, onMesh))
        at = onMesh;
    placeAgent(agent, at);
    return s.index >= 0;
}

void NavigationWorld::moveAgent(NavMeshAgent* agent, Vector3 offset) {
    dtCrowdAgent* ag = editableAgent(agent);
    // While the crowd carries an agent over a link, its position is not on a polygon and cannot be
    // moved this way.
    if (!ag || ag->state != DT_CROWDAGENT_STATE_WALKING) return;
    float pos[3];
    ToFloats(FromFloats(ag->npos) + offset, pos);
    // Slides along the surface and stops at the mesh's edges, so the agent may end short of the
    // offset. The corridor and npos must move together, or the next crowd step would steer from
    // the wrong polygon.
    ag->corridor.movePosition(pos, query_.get(), crowd_->getFilter(ag->params.queryFilterType));
    dtVcopy(ag->npos, ag->corridor.getPos());
    if (agent->updatePosition()) {
        AgentState& s = *agent->state_;
        const Vector3 on = FromFloats(ag->npos) + Vector3::up * agent->baseOffset();
        agent->transform()->setPosition(on);
        s.written = on;
        s.hasWritten = true;
    }
}

void NavigationWorld::setNextPosition(NavMeshAgent* agent, Vector3 position) {
    dtCrowdAgent* ag = editableAgent(agent);
    if (!ag) return;
    // Turned into an offset from the current ground position, so the same limits apply as in
    // moveAgent.
    moveAgent(agent, position - Vector3::up * agent->baseOffset() - FromFloats(ag->npos));
}

bool NavigationWorld::setPath(NavMeshAgent* agent, const NavMeshPath& path) {
    dtCrowdAgent* ag = editableAgent(agent);
    // The polygon references belong to one state of the mesh; after any rebuild, one for changed
    // links included, the path must be calculated again.
    if (!ag || path.status_ == NavMeshPathStatus::PathInvalid || path.meshVersion_ != version_ ||
        path.corners_.empty() || path.polygons_.empty())
        return false;
    AgentState& s = *agent->state_;
    const Vector3 end = path.corners_.back();
    std::vector<dtPolyRef> polys(path.polygons_.begin(), path.polygons_.end());
    float target[3];
    ToFloats(end, target);
    s.hasTarget = true;
    s.target = end;
    if (polys.front() != ag->corridor.getFirstPoly()) {
        // The agent moved off the path's start: walk to its end instead.
        return crowd_->requestMoveTarget(s.index, polys.back(), target);
    }
    // Hands the corridor over ready made and marks the target valid, so the crowd follows this
    // path instead of searching for its own.
    ag->corridor.setCorridor(target, polys.data(), static_cast<int>(polys.size()));
    ag->targetState = DT_CROWDAGENT_TARGET_VALID;
    ag->targetRef = polys.back();
    dtVcopy(ag->targetPos, target);
    ag->targetReplan = false;
    ag->partial = path.status_ == NavMeshPathStatus::PathPartial;
    return true;
}

float NavigationWorld::remainingDistance(const NavMeshAgent* agent) {
    const AgentState& s = *agent->state_;
    constexpr float inf = std::numeric_limits<float>::infinity();
    // A held agent has no corridor, so the rest is estimated: across the link, then straight to
    // the target if there is one.
    if (s.holding) {
        return Vector3::Distance(s.heldPosition, s.link.endPos) +
               (s.hasTarget ? Vector3::Distance(s.link.endPos, s.target) : 0.0f);
    }
    const dtCrowdAgent* ag = crowdAgent(agent);
    if (!ag || !s.hasTarget) return inf;
    // The path is still being searched or has failed; infinity keeps callers from taking the agent
    // as arrived.
    if (ag->targetState != DT_CROWDAGENT_TARGET_VALID) return inf;
    if (ag->state == DT_CROWDAGENT_STATE_OFFMESH)
        return Vector3::Distance(FromFloats(ag->npos), s.link.endPos) + Vector3::Distance(s.link.endPos, s.target);
    const dtPolyRef* polys = ag->corridor.getPath();
    const int count = ag->corridor.getPathCount();
    if (count == 0) return inf;
    float straight[kMaxPath * 3];
    int corners = 0;
    query_->findStraightPath(ag->npos, ag->corridor.getTarget(), polys, count, straight, nullptr, nullptr, &corners,
                             kMaxPath);
    if (corners == 0) return inf;
    float total = 0.0f;
    Vector3 previous = FromFloats(ag->npos);
    // The first corner is the agent's own position and adds 0: corners (0,0,0), (3,0,0), (3,0,4)
    // give 0 + 3 + 4 = 7.
    for (int i = 0; i < corners; ++i) {
        const Vector3 corner = FromFloats(&straight[i * 3]);
        total += Vector3::Distance(previous, corner);
        previous = corner;
    }
    return total;
}

NavMeshPath NavigationWorld::agentPath(const NavMeshAgent* agent) {
    NavMeshPath path;
    const dtCrowdAgent* ag = crowdAgent(agent);
    // Without a finished path the result keeps its invalid status and has no corners.
    if (!ag || ag->targetState != DT_CROWDAGENT_TARGET_VALID || ag->corridor.getPathCount() == 0) return path;
    const dtPolyRef* polys = ag->corridor.getPath();
    const int count = ag->corridor.getPathCount();
    float straight[kMaxPath * 3];
    int corners = 0;
    query_->findStraightPath(ag->npos, ag->corridor.getTarget(), polys, count, straight, nullptr, nullptr, &corners,
                             kMaxPath);
    for (int i = 0; i < corners; ++i) path.corners_.push_back(FromFloats(&straight[i * 3]));
    path.polygons_.assign(polys, polys + count);
    path.meshVersion_ = version_;
    path.status_ = ag->partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
    return path;
}

OffMeshLinkData NavigationWorld::linkNear(Vector3 position, float radius) const {
    OffMeshLinkData data;
    if (!mesh_) return data;
    // The builder makes one tile for the whole mesh, so all connections are in tile 0.
    const dtMeshTile* tile = static_cast<const dtNavMesh*>(mesh_.get())->getTile(0);
    if (!tile || !tile->header) return data;
    // A squared distance that shrinks with each match, so the nearest end within the radius wins.
    float best = radius * radius;
    for (int i = 0; i < tile->header->offMeshConCount; ++i) {
        const dtOffMeshConnection& con = tile->offMeshCons[i];
        for (int side = 0; side < 2; ++side) {
            // The far end counts as an entrance only for two-way links; start and end are then
            // swapped, so startPos is the end near the position.
            if (side == 1 && !(con.flags & DT_OFFMESH_CON_BIDIR)) continue;
            const Vector3 start = FromFloats(&con.pos[side * 3]);
            const Vector3 end = FromFloats(&con.pos[(1 - side) * 3]);
            const float d = (start - position).sqrMagnitude();
            if (d > best) continue;
            best = d;
            data.valid = true;
            data.activated = true;
            data.startPos = start;
            data.endPos = end;
            data.offMeshLink = con.userId < linkTable_.size() ? linkTable_[con.userId] : Ref<OffMeshLink>();
        }
    }
    return data;
}

OffMeshLinkData NavigationWorld::nextLink(const NavMeshAgent* agent) {
    const dtCrowdAgent* ag = crowdAgent(agent);
    if (!ag || ag->targetState != DT_CROWDAGENT_TARGET_VALID) return OffMeshLinkData();
    const int count = ag->corridor.getPathCount();
    float straight[kMaxPath * 3];
    unsigned char flags[kMaxPath];
    int corners = 0;
    query_->findStraightPath(ag->npos, ag->corridor.getTarget(), ag->corridor.getPath(), count, straight, flags,
                             nullptr, &corners, kMaxPath);
    // Detour flags the corner where a link begins; the first one flagged is the next link on the
    // way.
    for (int i = 0; i < corners; ++i)
        if (flags[i] & DT_STRAIGHTPATH_OFFMESH_CONNECTION)
            return linkNear(FromFloats(&straight[i * 3]), kLinkRadius * 2.0f);
    return OffMeshLinkData();
}

void NavigationWorld::completeLink(NavMeshAgent* agent) {
    AgentState& s = *agent->state_;
    // Does nothing for an agent that is not on a link, so a call too many cannot move it.
    if (!s.onLink) return;
    if (OffMeshLink* link = s.link.offMeshLink.get()) link->occupied_ = false;
    // Copied before the link data is cleared below. The agent is then placed at the far end and
    // its target, perhaps changed while it waited, is requested again.
    const Vector3 end = s.link.endPos;
    unplaceAgent(agent);
    s.holding = s.onLink = false;
    s.link = OffMeshLinkData();
    placeAgent(agent, end);
    if (s.index >= 0 && s.hasTarget) requestTarget(agent);
}

// The order counts: links and filters first, then agent settings and moved transforms, then the
// crowd step, and last the results back to the components. With dt at 0 or below the links are
// still kept current, but no agent moves.
void NavigationWorld::update(float dt) {
    ensureCurrent(true);
    if (!crowd_ || dt <= 0.0f) return;
    // Makes changed area costs take effect for agents already in the crowd.
    for (std::size_t i = 0; i < filterMasks_.size(); ++i)
        *crowd_->getEditableFilter(static_cast<int>(i)) = makeFilter(filterMasks_[i]);
    // Follow transforms moved by code and settings changed since the last frame.
    for (NavMeshAgent* agent : agents_) {
        AgentState& s = *agent->state_;
        if (s.index < 0) continue;
        dtCrowdAgent* ag = crowd_->getEditableAgent(s.index);
        if (agent->updatePosition() && s.hasWritten && ag->state == DT_CROWDAGENT_STATE_WALKING) {
            const Vector3 now = agent->transform()->position();
            // A squared distance, so moves under 0.0001 units are taken as rounding and not as a
            // move by other code.
            if ((now - s.written).sqrMagnitude() > 1e-8f) {
                float pos[3];
                ToFloats(now - Vector3::up * agent->baseOffset(), pos);
                ag->corridor.movePosition(pos, query_.get(), crowd_->getFilter(ag->params.queryFilterType));
                dtVcopy(ag->npos, ag->corridor.getPos());
            }
        }
        // Made afresh each frame, so the zero speed set below ends by itself once the agent is out
        // of its stopping distance again.
        dtCrowdAgentParams params = paramsFor(agent);
        // Within the stopping distance the agent brakes, or stops at once without auto braking.
        if (s.hasTarget && ag->targetState == DT_CROWDAGENT_TARGET_VALID && agent->stoppingDistance() > 0.0f &&
            remainingDistance(agent) <= agent->stoppingDistance()) {
            params.maxSpeed = 0.0f;
            if (!agent->autoBraking()) dtVset(ag->vel, 0, 0, 0);
        }
        crowd_->updateAgentParameters(s.index, &params);
        // Kept from before the step, because an agent that enters a link has by then left the
        // link's start, which linkNear searches for.
        s.before = FromFloats(ag->npos);
    }
    crowd_->update(dt, nullptr);
    for (std::size_t i = 0; i < agents_.size(); ++i) {
        NavMeshAgent* agent = agents_[i];
        AgentState& s = *agent->state_;
        if (s.index < 0) continue;
        const dtCrowdAgent* ag = crowd_->getAgent(s.index);
        const bool offMesh = ag->state == DT_CROWDAGENT_STATE_OFFMESH;
        if (offMesh && !s.onLink) {
            s.onLink = true;
            s.link = linkNear(s.before, kLinkRadius * 4.0f);
            if (OffMeshLink* link = s.link.offMeshLink.get()) link->occupied_ = true;
            if (!agent->autoTraverseOffMeshLink()) {
                // Wait at the link's start until CompleteOffMeshLink.
                s.heldPosition = s.link.valid ? s.link.startPos : s.before;
                // Taken out of the crowd so that it is not carried over the link; the target stays
                // in the state, and completeLink puts the agent back.
                crowd_->removeAgent(s.index);
                s.index = -1;
                s.holding = true;
                if (agent->updatePosition()) {
                    const Vector3 on = s.heldPosition + Vector3::up * agent->baseOffset();
                    agent->transform()->setPosition(on);
                    s.written = on;
                    s.hasWritten = true;
                }
                // The slot behind ag has just been given up, so the rest of the loop must not use
                // it.
                continue;
            }
        } else if (!offMesh && s.onLink) {
            // The crossing has ended; the link is freed and its data cleared, so the next link is
            // seen as a new entry.
            if (OffMeshLink* link = s.link.offMeshLink.get()) link->occupied_ = false;
            s.onLink = false;
            s.link = OffMeshLinkData();
        }
        // The crowd's steering slows with the distance left and can come to rest a few centimetres
        // short of the target; at rest that close, the agent has arrived and its remaining distance is 0.
        if (!offMesh && s.hasTarget && ag->targetState == DT_CROWDAGENT_TARGET_VALID &&
            ag->state == DT_CROWDAGENT_STATE_WALKING && dtVlen(ag->vel) < kRestSpeed &&
            dtVdist(ag->npos, ag->corridor.getTarget()) < kArrivalRadius) {
            dtCrowdAgent* settled = crowd_->getEditableAgent(s.index);
            float target[3];
            dtVcopy(target, settled->corridor.getTarget());
            // Moves the corridor along with the agent, so that remainingDistance measures from the
            // target itself.
            settled->corridor.movePosition(target, query_.get(), crowd_->getFilter(settled->params.queryFilterType));
            dtVcopy(settled->npos, settled->corridor.getPos());
            // Both the actual and the desired velocity are cleared, or the next step would push
            // the agent off the target again.
            dtVset(settled->vel, 0, 0, 0);
            dtVset(settled->dvel, 0, 0, 0);
        }
        Transform* t = agent->transform();
        if (agent->updatePosition()) {
            const Vector3 on = FromFloats(ag->npos) + Vector3::up * agent->baseOffset();
            t->setPosition(on);
            s.written = on;
            s.hasWritten = true;
        }
        if (agent->updateRotation()) {
            Vector3 heading = FromFloats(ag->vel);
            // Turning follows the horizontal direction alone, so agents stay upright on slopes.
            // Below a speed of 0.01 the rotation is left as it is, since a tiny velocity has no
            // steady direction.
            heading.y = 0.0f;
            if (heading.sqrMagnitude() > 1e-4f)
                t->setRotation(Quaternion::RotateTowards(t->rotation(), Quaternion::LookRotation(heading),
                                                         agent->angularSpeed() * dt));
        }
    }
}

}  // namespace engine::detail
