// Mesh simplification against a yardstick. Two meshes made in code, a displaced sphere of about
// 200,000 triangles (normals, uv with a seam) and a 100,000-triangle noise terrain, are halved by
// MeshSimplifier::Reduce on the arrays (the quality giving 50 % +- 2 % of the triangles is searched
// before timing) and by meshopt_simplify (half the indices, error not limiting). Printed per mesh:
// both times, both errors (largest and mean distance from the source vertices to the result, over
// the box diagonal; measured untimed) and the ratios ours / yardstick. Goal: within 2x its time at
// no more than 2x its error. Then the peak resident size one reduction of the sphere adds, against
// the mesh's own arrays (goal: at most 3x).
//
// meshoptimizer is linked to this benchmark only, never to the product.

#include <benchmark/benchmark.h>
#include <meshoptimizer.h>

#include <algorithm>
#include <bit>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <vector>

#include <malloc.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/device/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "meshtools/extensions/GameObjectExtensions.h"
#include "meshtools/extensions/MeshExtensions.h"
#include "meshtools/simplify/LodSwitcher.h"
#include "meshtools/simplify/MeshSimplifier.h"

namespace {

using engine::Vector2;
using engine::Vector3;
using meshtools::MeshChannels;
using meshtools::MeshSimplifier;

// Maps a lattice point to a repeatable value from 0 to 1, so the meshes come out the same in each
// run. The arithmetic is done in unsigned because it is meant to wrap: a signed overflow would be
// undefined, while a negative x or y converts to unsigned by a fixed rule.
float Hash(int x, int y) {
    unsigned h = static_cast<unsigned>(x) * 374761393u + static_cast<unsigned>(y) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>(h ^ (h >> 16)) / 4294967295.0f;
}

// Value noise: the hashes of the four lattice corners around the point are blended with smoothstep
// weights, which have zero slope at the cell borders, so neighbouring cells join without a crease.
float Noise(float x, float y) {
    // floor, not a plain cast, because DisplacedSphere passes negative coordinates. For x = -0.25
    // it gives ix = -1 and fx = 0.75; a cast would truncate to 0 and leave fx = -0.25, outside the
    // range the weights are made for.
    const int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y));
    const float fx = x - ix, fy = y - iy;
    const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    const float a = Hash(ix, iy), b = Hash(ix + 1, iy), c = Hash(ix, iy + 1), d = Hash(ix + 1, iy + 1);
    // The bilinear blend multiplied out: with sx = sy = 0 it is a, and with both at 1 the terms
    // cancel down to d.
    return a + (b - a) * sx + (c - a) * sy + (a - b - c + d) * sx * sy;
}

// Sums four octaves of Noise, each with half the height and twice the frequency of the one before.
// The weights 1 + 0.5 + 0.25 + 0.125 bound the result to 0..1.875, which sets the height range of
// both meshes.
float Fractal(float x, float y) {
    float sum = 0, amplitude = 1, frequency = 1;
    for (int octave = 0; octave < 4; ++octave) {
        sum += Noise(x * frequency, y * frequency) * amplitude;
        amplitude *= 0.5f;
        frequency *= 2.0f;
    }
    return sum;
}

// Rebuilds the normals from the triangles. Sums are kept per vertex index and not per position, so
// the two copies of a seam vertex on the sphere each gather only the triangles on their own side.
void RecalculateNormals(MeshChannels& m) {
    m.normals.assign(m.vertices.size(), Vector3::zero);
    for (std::size_t t = 0; t < m.triangles.size(); t += 3) {
        const int a = m.triangles[t], b = m.triangles[t + 1], c = m.triangles[t + 2];
        // Left unnormalised on purpose: the length of the cross product is twice the triangle's
        // area, so large triangles weigh more in the sum, and a triangle with two coinciding
        // corners, as at the sphere's first ring, adds nothing.
        const Vector3 n = Vector3::Cross(m.vertices[b] - m.vertices[a], m.vertices[c] - m.vertices[a]);
        m.normals[a] += n;
        m.normals[b] += n;
        m.normals[c] += n;
    }
    for (Vector3& n : m.normals) n = n.normalized();
}

// A UV sphere displaced by noise; the seam column is doubled with u = 0 and u = 1.
MeshChannels DisplacedSphere(int rings, int segments) {
    MeshChannels m;
    const float pi = 3.14159265f;
    for (int r = 0; r <= rings; ++r)
        for (int s = 0; s <= segments; ++s) {
            // The modulo gives the last column exactly the phi of column 0, so the doubled seam
            // vertices have identical positions. With s = segments used directly, rounding in sin
            // and cos could leave a hairline crack there.
            const float theta = pi * r / rings, phi = 2 * pi * (s % segments) / segments;
            const Vector3 d{std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi)};
            // Fractal's range of 0..1.875 makes the radius run from 1 to 1.15. The noise is
            // sampled from the direction d, not from the angles, so it has no jump at the seam.
            const float bump = 1.0f + 0.08f * Fractal(d.x * 4 + 7, d.y * 4 + d.z * 3);
            m.vertices.push_back(d * bump);
            m.uv.push_back({static_cast<float>(s) / segments, static_cast<float>(r) / rings});
        }
    // A ring holds segments + 1 vertices because of the doubled column. At 250 rings and 400
    // segments that makes 251 * 401 = 100,651 vertices and 2 * 250 * 400 = 200,000 triangles.
    const int row = segments + 1;
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            const int a = r * row + s, b = a + 1, c = a + row + 1, d = a + row;
            m.triangles.insert(m.triangles.end(), {a, c, b, a, d, c});
        }
    RecalculateNormals(m);
    return m;
}

// A square height field 100 units wide with heights from 0 to 22.5 (12 * 1.875). It has (cells +
// 1)² vertices and 2 * cells² triangles: 224 cells give 50,625 and 100,352. WavySheet and the
// combining benchmark reuse it at other sizes and rely on the 100-unit width or the vertex count.
MeshChannels Terrain(int cells) {
    MeshChannels m;
    for (int z = 0; z <= cells; ++z)
        for (int x = 0; x <= cells; ++x) {
            const float fx = static_cast<float>(x) / cells, fz = static_cast<float>(z) / cells;
            m.vertices.push_back({fx * 100, 12 * Fractal(fx * 8, fz * 8), fz * 100});
            m.uv.push_back({fx, fz});
        }
    const int side = cells + 1;
    for (int z = 0; z < cells; ++z)
        for (int x = 0; x < cells; ++x) {
            const int a = z * side + x;
            m.triangles.insert(m.triangles.end(), {a, a + side, a + side + 1, a, a + side + 1, a + 1});
        }
    RecalculateNormals(m);
    return m;
}

// Needs at least one point, as it starts from v[0]. Bounds is built from the centre and the full
// size, not from the two corners.
engine::Bounds BoundsOf(const std::vector<Vector3>& v) {
    Vector3 lo = v[0], hi = v[0];
    for (const Vector3& p : v) {
        lo = Vector3::Min(lo, p);
        hi = Vector3::Max(hi, p);
    }
    return engine::Bounds((lo + hi) * 0.5f, hi - lo);
}

// ---- distance from points to a triangle soup, through a uniform grid ----

Vector3 ClosestOnTriangle(Vector3 p, Vector3 a, Vector3 b, Vector3 c) {
    // Finds which region of the triangle the point projects to, testing corners and edges before
    // the interior. The dot products are shared between the tests, so each early return depends on
    // the ones before it having failed; keep the order.
    const Vector3 ab = b - a, ac = c - a, ap = p - a;
    const float d1 = Vector3::Dot(ab, ap), d2 = Vector3::Dot(ac, ap);
    if (d1 <= 0 && d2 <= 0) return a;
    const Vector3 bp = p - b;
    const float d3 = Vector3::Dot(ab, bp), d4 = Vector3::Dot(ac, bp);
    if (d3 >= 0 && d4 <= d3) return b;
    const float vc = d1 * d4 - d3 * d2;
    // d1 - d3 equals the squared length of ab, so the quotient is the position along the edge. For
    // a = (0,0,0), b = (1,0,0), c = (0,1,0) and p = (0.25,-1,0): d1 = 0.25, d3 = -0.75, vc = -1,
    // and the answer is a quarter of the way from a to b.
    if (vc <= 0 && d1 >= 0 && d3 <= 0) return a + ab * (d1 / (d1 - d3));
    const Vector3 cp = p - c;
    const float d5 = Vector3::Dot(ab, cp), d6 = Vector3::Dot(ac, cp);
    if (d6 >= 0 && d5 <= d6) return c;
    const float vb = d5 * d2 - d1 * d6;
    if (vb <= 0 && d2 >= 0 && d6 <= 0) return a + ac * (d2 / (d2 - d6));
    const float va = d3 * d6 - d5 * d4;
    if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0) return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    // Inside the triangle va, vb and vc are the unscaled barycentric weights. With the same
    // triangle and p = (0.25,0.25,1) they are 0.5, 0.25 and 0.25, which gives (0.25,0.25,0).
    const float denom = 1.0f / (va + vb + vc);
    return a + ab * (vb * denom) + ac * (vc * denom);
}

// Both figures are fractions of the source's box diagonal, so meshes of different size can be
// compared.
struct Error {
    double largest = 0;
    double mean = 0;
};

// Measures one way only, from each source vertex to the nearest point of the result's surface.
// Triangles are sorted into a uniform grid over the source's box, and each vertex searches
// outwards from its own cell. With no indices nothing is ever found and both errors come out
// infinite.
Error DistanceError(const std::vector<Vector3>& source, const std::vector<Vector3>& vertices,
                    const std::vector<unsigned>& indices) {
    const engine::Bounds box = BoundsOf(source);
    const float diagonal = box.size().magnitude();
    const int cellsPerAxis = 48;
    const Vector3 lo = box.min();
    const Vector3 size = box.size();
    const float cell = std::max({size.x, size.y, size.z}) / cellsPerAxis;
    // The clamp's upper end is inclusive: a point on the far face of the longest side divides to
    // about 48 and gets a slot of its own, hence the 49 cells per axis in n. Result vertices that
    // lie outside the source's box are put into the border cells instead of indexing past the
    // grid.
    auto cellOf = [&](float v, float origin) { return std::clamp(static_cast<int>((v - origin) / cell), 0, cellsPerAxis); };
    const int n = cellsPerAxis + 1;
    std::vector<std::vector<unsigned>> grid(static_cast<std::size_t>(n) * n * n);
    auto at = [&](int x, int y, int z) -> std::vector<unsigned>& { return grid[(static_cast<std::size_t>(z) * n + y) * n + x]; };
    for (unsigned t = 0; t < indices.size() / 3; ++t) {
        const Vector3 a = vertices[indices[3 * t]], b = vertices[indices[3 * t + 1]], c = vertices[indices[3 * t + 2]];
        // A triangle is entered in each cell its bounding box touches. That can include cells the
        // triangle itself misses, which costs some extra tests but cannot lose a hit.
        const Vector3 mn = Vector3::Min(a, Vector3::Min(b, c)), mx = Vector3::Max(a, Vector3::Max(b, c));
        for (int z = cellOf(mn.z, lo.z); z <= cellOf(mx.z, lo.z); ++z)
            for (int y = cellOf(mn.y, lo.y); y <= cellOf(mx.y, lo.y); ++y)
                for (int x = cellOf(mn.x, lo.x); x <= cellOf(mx.x, lo.x); ++x) at(x, y, z).push_back(t);
    }
    Error e;
    // Holds, per triangle, the last source vertex that tested it, so a triangle listed in several
    // cells is measured once per vertex without clearing the array in between. The start value ~0u
    // matches no vertex index.
    std::vector<unsigned> seen(indices.size() / 3, ~0u);
    for (unsigned i = 0; i < source.size(); ++i) {
        const Vector3 p = source[i];
        const int cx = cellOf(p.x, lo.x), cy = cellOf(p.y, lo.y), cz = cellOf(p.z, lo.z);
        float best = std::numeric_limits<float>::infinity();
        // Visits the cells in growing cubic shells around the vertex's cell. The limit n is enough
        // to reach the whole grid from any corner.
        for (int ring = 0; ring <= n; ++ring) {
            for (int z = cz - ring; z <= cz + ring; ++z)
                for (int y = cy - ring; y <= cy + ring; ++y)
                    for (int x = cx - ring; x <= cx + ring; ++x) {
                        // Skips the inside of the cube, which smaller rings have already covered.
                        if (std::max({std::abs(x - cx), std::abs(y - cy), std::abs(z - cz)}) != ring) continue;
                        if (x < 0 || y < 0 || z < 0 || x >= n || y >= n || z >= n) continue;
                        for (unsigned t : at(x, y, z)) {
                            if (seen[t] == i) continue;
                            seen[t] = i;
                            const Vector3 q = ClosestOnTriangle(p, vertices[indices[3 * t]], vertices[indices[3 * t + 1]],
                                                                vertices[indices[3 * t + 2]]);
                            best = std::min(best, (q - p).magnitude());
                        }
                    }
            // Whatever is not yet visited lies at least ring * cell away, so a nearer hit is
            // final. On the terrain a cell is about 100 / 48 = 2.08 wide: a hit 1.5 away found in
            // ring 0 may still be beaten from a neighbouring cell, but after ring 1 it stands,
            // since 1.5 <= 2.08. Stopping at the first hit would overstate the error.
            if (best <= ring * cell) break;
        }
        e.largest = std::max<double>(e.largest, best / diagonal);
        e.mean += best / diagonal;
    }
    e.mean /= static_cast<double>(source.size());
    return e;
}

// ---- the comparison ----

double RatioAt(const MeshChannels& m, float quality) {
    // Made anew for each call, so nothing Reduce might do to it carries over to the next trial.
    std::vector<int> starts = {0};
    const MeshChannels out = MeshSimplifier::Reduce(m, quality, 1.0f, MeshSimplifier::ComputeWeights(quality), starts,
                                                    BoundsOf(m.vertices));
    return static_cast<double>(out.triangles.size()) / static_cast<double>(m.triangles.size());
}

// The quality that keeps 50 % +- 2 % of the triangles, by doubling then bisection.
float HalvingQuality(const MeshChannels& m) {
    // The search takes it that a higher quality value keeps fewer triangles. If 0.5 keeps 80 % and
    // 1 keeps 40 %, the doubling ends with lo = 0.5 and hi = 1, and the first trial is 0.75. Each
    // probe is a full reduction, at most 12 for the doubling and 20 for the bisection.
    float lo = 0.0f, hi = 0.5f;
    while (RatioAt(m, hi) > 0.52 && hi < 1024) {
        lo = hi;
        hi *= 2;
    }
    for (int step = 0; step < 20; ++step) {
        const float mid = 0.5f * (lo + hi);
        const double r = RatioAt(m, mid);
        if (r >= 0.48 && r <= 0.52) return mid;
        if (r > 0.52) lo = mid; else hi = mid;
    }
    // Reached when no trial fell into the band. The caller gets the upper end of the last interval
    // and no sign of the miss; the printed "kept" share shows it.
    return hi;
}

// One mesh with its search result and the latest output of both simplifiers. Ours needs its own
// vertex array because Reduce returns new vertices; the indices in theirs refer to mesh.vertices.
struct Case {
    MeshChannels mesh;
    float quality = 0;
    std::vector<unsigned> ours;
    std::vector<Vector3> oursVertices;
    std::vector<unsigned> theirs;
};

// Built on the first call, which includes the slow quality search for both meshes. The benchmarks
// therefore call it before their timing loop. The entries are handed out for writing, and
// references to them stay valid because the map is not changed after it is built.
std::map<std::string, Case>& Cases() {
    static std::map<std::string, Case> cases = [] {
        std::map<std::string, Case> c;
        c["sphere"].mesh = DisplacedSphere(250, 400);
        c["terrain"].mesh = Terrain(224);
        for (auto& [name, entry] : c) entry.quality = HalvingQuality(entry.mesh);
        return c;
    }();
    return cases;
}

// The timed part includes copying the indices from int to unsigned and moving the vertices out,
// not just the reduction. The results stay in the Case after the loop, where the "kept" counter
// reads them.
void BM_Reduce(benchmark::State& state, const char* name) {
    Case& c = Cases().at(name);
    for (auto _ : state) {
        std::vector<int> starts = {0};
        MeshChannels out = MeshSimplifier::Reduce(c.mesh, c.quality, 1.0f, MeshSimplifier::ComputeWeights(c.quality),
                                                  starts, BoundsOf(c.mesh.vertices));
        c.ours.assign(out.triangles.begin(), out.triangles.end());
        c.oursVertices = std::move(out.vertices);
        benchmark::DoNotOptimize(c.ours.data());
    }
    state.counters["triangles"] = static_cast<double>(c.mesh.triangles.size() / 3);
    state.counters["kept"] = static_cast<double>(c.ours.size()) / static_cast<double>(c.mesh.triangles.size());
    state.counters["quality"] = c.quality;
}

void BM_MeshoptSimplify(benchmark::State& state, const char* name) {
    Case& c = Cases().at(name);
    // meshoptimizer takes unsigned indices, so they are converted once, outside the timing.
    const std::vector<unsigned> indices(c.mesh.triangles.begin(), c.mesh.triangles.end());
    for (auto _ : state) {
        // The destination must have room for the full index count, not just the target, and the
        // previous iteration has shrunk it, so it is grown again each time. The target is half the
        // indices rounded down to whole triangles: 600,000 for the sphere gives 300,000.
        c.theirs.resize(indices.size());
        const std::size_t count =
            meshopt_simplify(c.theirs.data(), indices.data(), indices.size(), &c.mesh.vertices[0].x,
                             c.mesh.vertices.size(), sizeof(Vector3), indices.size() / 2 / 3 * 3, 1e9f, 0, nullptr);
        c.theirs.resize(count);
        benchmark::DoNotOptimize(c.theirs.data());
    }
    state.counters["kept"] = static_cast<double>(c.theirs.size()) / static_cast<double>(indices.size());
}

// The iteration count is fixed, so the framework does not run these slow cases repeatedly to find
// one.
BENCHMARK_CAPTURE(BM_Reduce, sphere, "sphere")->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_MeshoptSimplify, sphere, "sphere")->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_Reduce, terrain, "terrain")->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_MeshoptSimplify, terrain, "terrain")->Unit(benchmark::kMillisecond)->Iterations(3);

// ---- level-of-detail building and switching ----

engine::Mesh* EngineMesh(const MeshChannels& m) {
    engine::Mesh* mesh = engine::Mesh::Create("bench");
    // 16-bit indices reach only 65,535, and the sphere has 100,651 vertices.
    mesh->setIndexFormat(engine::IndexFormat::UInt32);
    mesh->SetVertices(m.vertices);
    mesh->SetNormals(m.normals);
    mesh->SetUVs(0, m.uv);
    mesh->setTriangles(m.triangles);
    return mesh;
}

// BuildLods of the 200,000-triangle sphere into three levels, each from the previous one.
void BM_BuildLods(benchmark::State& state) {
    engine::Runtime::reset();
    engine::Mesh* mesh = EngineMesh(Cases().at("sphere").mesh);
    for (auto _ : state) {
        // Creating the object is kept out of the time. Each iteration needs a fresh one, so that
        // the levels are not built on an object that already has them.
        state.PauseTiming();
        engine::GameObject* go = engine::GameObject::Create("sphere");
        go->AddComponent<engine::MeshFilter>()->setSharedMesh(mesh);
        go->AddComponent<engine::MeshRenderer>();
        state.ResumeTiming();
        const auto meshes = meshtools::GameObjectExtensions::BuildLods(go, {0.5f, 0.25f, 0.12f}, {0.05f, 0.3f, 1.0f},
                                                                       0, 1, 1, 1, 1, 1, 1);
        benchmark::DoNotOptimize(meshes);
        // Reads entry 3, so a non-null result must hold at least four meshes. A null result is
        // reported as 0 triangles.
        state.counters["level3 triangles"] = meshes ? (*meshes)[3]->triangles().size() / 3.0 : 0;
    }
    engine::Runtime::reset();
}
BENCHMARK(BM_BuildLods)->Unit(benchmark::kMillisecond)->Iterations(1);

// 600 frames of 10,000 switchers (three level meshes each) under a camera that moves away.
void BM_Switchers(benchmark::State& state) {
    engine::Runtime::reset();
    engine::Screen::SetResolution(1280, 720, false);
    engine::GameObject* cameraObject = engine::GameObject::Create("camera");
    cameraObject->setTag("MainCamera");
    cameraObject->AddComponent<engine::Camera>();
    MeshChannels small = Terrain(4);
    // Three separate mesh objects with the same 32 triangles: the benchmark is about choosing and
    // switching levels, so their shape does not matter.
    engine::Mesh* levels[3] = {EngineMesh(small), EngineMesh(small), EngineMesh(small)};
    for (int i = 0; i < 10000; ++i) {
        engine::GameObject* go = engine::GameObject::Create("switched");
        // A grid of 100 by 100 objects, 3 units apart: i = 250 lands at x = 150, z = 6.
        go->transform()->setPosition({static_cast<float>(i % 100) * 3, 0, static_cast<float>(i / 100) * 3});
        go->AddComponent<engine::MeshFilter>()->setSharedMesh(levels[0]);
        go->AddComponent<engine::MeshRenderer>();
        auto* s = go->AddComponent<meshtools::LodSwitcher>();
        s->meshes = {levels[0], levels[1], levels[2]};
        // One threshold fewer than there are meshes, as two limits separate three levels.
        s->thresholds = std::vector<float>{0.3f, 0.1f};
    }
    // One step before the timing, so that work done only in the first frame after creation is not
    // counted.
    engine::Runtime::step();
    for (auto _ : state) {
        for (int frame = 0; frame < 600; ++frame) {
            // The camera backs off one unit a frame, from z = -50 to z = -649, so the objects'
            // distances change throughout the run. One iteration is all 600 frames; divide the
            // reported time by 600 for a frame.
            cameraObject->transform()->setPosition({150, 20, -50.0f - frame});
            engine::Runtime::step();
        }
    }
    state.counters["frames"] = 600;
    engine::Runtime::reset();
}
BENCHMARK(BM_Switchers)->Unit(benchmark::kMillisecond)->Iterations(1);

// ---- covered-triangle removal and combining ----

// A wavy sheet of about 2·cells² triangles over [0, 1]², lifted by `lift`.
engine::Mesh* WavySheet(int cells, float lift) {
    MeshChannels m = Terrain(cells);
    // Scales the 100-unit terrain to the unit square and its heights to 0..0.01875. Sheets with
    // the same cell count share the same waves, so two of them differ only by their lift, and the
    // gap between body and garment is the same everywhere.
    for (Vector3& v : m.vertices) v = {v.x / 100.0f, lift + 0.01f * v.y / 12.0f, v.z / 100.0f};
    return EngineMesh(m);
}

// A 20,000-triangle body under a 20,000-triangle garment 0.005 above it (goal: under 1 s).
void BM_RemoveCoveredTriangles(benchmark::State& state) {
    engine::Runtime::reset();
    engine::Mesh* body = WavySheet(100, 0.0f);
    engine::Mesh* garment = WavySheet(100, 0.005f);
    for (auto _ : state) {
        engine::Mesh* out = meshtools::MeshExtensions::RemoveCoveredTriangles(
            body, 0, engine::Matrix4x4::identity, {garment}, {0}, {engine::Matrix4x4::identity}, 0.02f);
        // Here "kept" is a number of triangles, not a share as in BM_Reduce; -1 marks a null
        // result.
        state.counters["kept"] = out ? out->triangles().size() / 3.0 : -1;
    }
    state.counters["triangles"] = body->triangles().size() / 3.0;
    engine::Runtime::reset();
}
BENCHMARK(BM_RemoveCoveredTriangles)->Unit(benchmark::kMillisecond)->Iterations(1);

// Combining 100 rigid sources of 1,000 vertices (two materials).
void BM_CombineMeshes(benchmark::State& state) {
    engine::Runtime::reset();
    engine::Material* materials[2] = {engine::Material::Create(engine::Shader::Find("Standard")),
                                      engine::Material::Create(engine::Shader::Find("Standard"))};
    MeshChannels grid = Terrain(30);  // 961 vertices
    // Pads 961 vertices to 1,000 with 39 copies of the last one, which no triangle uses. The uv
    // and normals are padded to the same length, since the three arrays run in parallel.
    grid.vertices.resize(1000, grid.vertices.back());
    grid.uv.resize(1000);
    grid.normals.resize(1000, Vector3::up);
    engine::Mesh* source = EngineMesh(grid);
    for (auto _ : state) {
        // The hierarchy is rebuilt untimed for each iteration, so each one combines parts that
        // have not been combined before. Earlier roots are not destroyed here; they stay until the
        // reset at the end.
        state.PauseTiming();
        engine::GameObject* root = engine::GameObject::Create("root");
        for (int i = 0; i < 100; ++i) {
            engine::GameObject* go = engine::GameObject::Create("part");
            go->AddComponent<engine::MeshFilter>()->setSharedMesh(source);
            // Alternating materials give 50 parts to each of the two.
            go->AddComponent<engine::MeshRenderer>()->setSharedMaterials({materials[i % 2]});
            go->transform()->SetParent(root->transform(), false);
            go->transform()->setLocalPosition({static_cast<float>(i), 0, 0});
        }
        state.ResumeTiming();
        const auto meshes = meshtools::GameObjectExtensions::CombineMeshes(root);
        state.counters["batches"] = static_cast<double>(meshes.size());
    }
    engine::Runtime::reset();
}
BENCHMARK(BM_CombineMeshes)->Unit(benchmark::kMillisecond)->Iterations(3);

// Of our result's indices and position bits, to compare runs.
unsigned long long Checksum(const std::vector<unsigned>& indices, const std::vector<Vector3>& vertices) {
    unsigned long long h = 1469598103934665603ull;
    auto mix = [&h](unsigned word) {
        for (int k = 0; k < 4; ++k) {
            h ^= (word >> (8 * k)) & 0xffu;
            h *= 1099511628211ull;
        }
    };
    for (unsigned i : indices) mix(i);
    for (const Vector3& v : vertices)
        for (float c : {v.x, v.y, v.z}) mix(std::bit_cast<unsigned>(c));
    return h;
}

// A field of /proc/self/status in kB, or -1.
long StatusKb(const char* field) {
    std::FILE* f = std::fopen("/proc/self/status", "r");
    if (!f) return -1;
    char line[256];
    long value = -1;
    const std::size_t length = std::strlen(field);
    while (std::fgets(line, sizeof line, f))
        if (std::strncmp(line, field, length) == 0 && line[length] == ':') {
            value = std::strtol(line + length + 1, nullptr, 10);
            break;
        }
    std::fclose(f);
    return value;
}

// Peak resident size added by one reduction of the sphere, against the bytes of the mesh's own
// arrays; measured in a child process so that nothing else this program did counts.
void PrintReductionMemory(const MeshChannels& sphere, float quality) {
    // Text still buffered at the fork would be copied into the child and printed a second time
    // when the child flushes.
    std::fflush(stdout);
    const pid_t child = fork();
    if (child < 0) {
        std::printf("sphere memory: not measured (fork failed)\n");
        return;
    }
    if (child == 0) {
        // The yardstick for the ratio. With 12 bytes a Vector3 and 8 a Vector2 the sphere's arrays
        // take about 5.6 MB, so the goal allows about 16.9 MB.
        const double own = static_cast<double>(sphere.vertices.size() * sizeof(Vector3) +
                                               sphere.normals.size() * sizeof(Vector3) +
                                               sphere.uv.size() * sizeof(Vector2) + sphere.triangles.size() * sizeof(int));
        // The order matters: first free heap pages go back to the system, or the reduction could
        // reuse resident ones and seem to need less; then writing 5 to clear_refs lowers the peak
        // to the current size; only then is the starting size read.
        malloc_trim(0);
        std::FILE* clear = std::fopen("/proc/self/clear_refs", "w");
        const bool reset = clear && std::fputs("5", clear) >= 0;
        if (clear) std::fclose(clear);
        const long before = StatusKb("VmRSS");
        {
            std::vector<int> starts = {0};
            const MeshChannels out = MeshSimplifier::Reduce(sphere, quality, 1.0f, MeshSimplifier::ComputeWeights(quality),
                                                            starts, BoundsOf(sphere.vertices));
            benchmark::DoNotOptimize(out.triangles.data());
        }
        // The result is already freed here, but VmHWM is a high-water mark and still holds the
        // peak.
        const long peak = StatusKb("VmHWM");
        if (!reset || before < 0 || peak < 0) {
            std::printf("sphere memory: not measured (no peak reset or status)\n");
        } else {
            const double added = static_cast<double>(peak - before) * 1024.0;
            const double ratio = added / own;
            std::printf("sphere memory: the mesh's arrays %.1f MB, peak resident size added by the reduction %.1f MB, "
                        "ratio %.2f; goal (<= 3x) %s\n",
                        own / 1e6, added / 1e6, ratio, ratio <= 3.0 ? "met" : "not met");
        }
        std::fflush(stdout);
        // _exit leaves without running the exit handlers and static destructors inherited from the
        // parent, and without flushing, hence the explicit fflush before it.
        _exit(0);
    }
    int status = 0;
    // Waiting leaves no zombie behind and keeps the child's line ahead of whatever the parent does
    // next.
    waitpid(child, &status, 0);
}

// Wall time of a single call. It takes a plain function pointer, so the lambdas in main cannot
// capture and get their Case as a parameter.
double Seconds(void (*fn)(Case&), Case& c) {
    const auto start = std::chrono::steady_clock::now();
    fn(c);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
    std::string filter;
    // Collected before Initialize, which removes the flags it recognises from argv. The arguments
    // are simply joined, as the text is only searched for benchmark names.
    for (int i = 1; i < argc; ++i) filter += argv[i];
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The summary, from one more untimed-by-the-framework run of each side.
    if (filter.find("Combine") != std::string::npos || filter.find("Covered") != std::string::npos ||
        filter.find("Switchers") != std::string::npos)
        return 0;
    // Builds the cases now if no benchmark that ran has needed them. The runs below overwrite the
    // outputs the benchmarks left, so the errors and the checksum belong to the very runs timed
    // here.
    for (auto& [name, c] : Cases()) {
        const double ours = Seconds(
            [](Case& k) {
                std::vector<int> starts = {0};
                MeshChannels out = MeshSimplifier::Reduce(k.mesh, k.quality, 1.0f,
                                                          MeshSimplifier::ComputeWeights(k.quality), starts,
                                                          BoundsOf(k.mesh.vertices));
                k.ours.assign(out.triangles.begin(), out.triangles.end());
                k.oursVertices = std::move(out.vertices);
            },
            c);
        const double theirs = Seconds(
            [](Case& k) {
                // Unlike in BM_MeshoptSimplify, this conversion falls inside the timed part, as
                // does the copy of the result's indices on our side.
                const std::vector<unsigned> indices(k.mesh.triangles.begin(), k.mesh.triangles.end());
                k.theirs.resize(indices.size());
                k.theirs.resize(meshopt_simplify(k.theirs.data(), indices.data(), indices.size(), &k.mesh.vertices[0].x,
                                                 k.mesh.vertices.size(), sizeof(Vector3), indices.size() / 2 / 3 * 3,
                                                 1e9f, 0, nullptr));
            },
            c);
        const Error ourError = DistanceError(c.mesh.vertices, c.oursVertices, c.ours);
        // meshopt_simplify only picks from the source's vertices, so its indices are resolved
        // against the source array.
        const Error theirError = DistanceError(c.mesh.vertices, c.mesh.vertices, c.theirs);
        // Above 1 means ours is slower or less exact. The goal needs the time, mean error and
        // largest error ratios all to be at most 2.
        const double timeRatio = ours / theirs;
        const double errorRatio = ourError.mean / theirError.mean;
        const double largestRatio = ourError.largest / theirError.largest;
        std::printf(
            "%s: %zu triangles, quality %.4f; ours %.1f ms kept %.3f, meshopt %.1f ms kept %.3f; error (largest / mean "
            "over diagonal) ours %.5f / %.6f, meshopt %.5f / %.6f; time ratio %.2f, mean error ratio %.2f, largest "
            "error ratio %.2f; goal (time <= 2x, error <= 2x) %s; our result's checksum %016llx\n",
            name.c_str(), c.mesh.triangles.size() / 3, c.quality, ours * 1000, static_cast<double>(c.ours.size()) / c.mesh.triangles.size(),
            theirs * 1000, static_cast<double>(c.theirs.size()) / c.mesh.triangles.size(), ourError.largest,
            ourError.mean, theirError.largest, theirError.mean, timeRatio, errorRatio, largestRatio,
            timeRatio <= 2.0 && errorRatio <= 2.0 && largestRatio <= 2.0 ? "met" : "not met",
            Checksum(c.ours, c.oursVertices));
    }
    PrintReductionMemory(Cases().at("sphere").mesh, Cases().at("sphere").quality);
    return 0;
}
