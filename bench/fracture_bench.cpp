// The cost of mesh fracture on a sphere of about 20,000 vertices (normals, tangents, uvs):
// building its linked hull (goal: under 100 ms), building its soup hull, and a whole shatter of
// the breakable object with 2 to 5 random cuts (up to 32 pieces, each a fragment object), for
// both hull kinds. Each reports wall time per operation.

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "bench/FigureReporter.h"
#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/Runtime.h"
#include "meshtools/fracture/FittedUvMapper.h"
#include "meshtools/fracture/LinkedHull.h"
#include "meshtools/fracture/MeshFracture.h"
#include "meshtools/fracture/SoupHull.h"

namespace {

using namespace engine;
using meshtools::HullKind;

// A uv sphere of radius 1 with 140 rings of 142 vertices (20,022 vertices, seam duplicated).
Mesh* Sphere() {
    // Both counts are of the gaps between vertices, and the loops run up to and including them:
    // 141 rows of 142 vertices make 20,022, joined by 140 * 141 * 2 = 39,480 triangles.
    const int rings = 140, segments = 141;
    std::vector<Vector3> vertices, normals;
    std::vector<Vector2> uv;
    for (int r = 0; r <= rings; ++r) {
        // Latitude runs from pole to pole: row 0 gives -PI/2, row 70 the equator at 0, row 140
        // PI/2.
        const float phi = Mathf::PI * static_cast<float>(r) / rings - Mathf::PI * 0.5f;
        // The first and last vertex of a row share a place but not a u (0 and 1), so the texture
        // doesn't run backwards across the seam.
        for (int s = 0; s <= segments; ++s) {
            const float theta = 2.0f * Mathf::PI * static_cast<float>(s) / segments;
            const Vector3 n(std::cos(phi) * std::cos(theta), std::sin(phi), std::cos(phi) * std::sin(theta));
            // With radius 1 about the origin, the position is its own unit normal.
            vertices.push_back(n);
            normals.push_back(n);
            uv.emplace_back(static_cast<float>(s) / segments, static_cast<float>(r) / rings);
        }
    }
    std::vector<int> triangles;
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            // The corners of one grid cell: a and b on this row, c and d above them on the next.
            // For r = 1, s = 2 they are 144, 145, 286 and 287.
            const int a = r * (segments + 1) + s, b = a + 1, c = a + segments + 1, d = c + 1;
            triangles.insert(triangles.end(), {a, c, d, a, d, b});
        }
    Mesh* mesh = Mesh::Create("Sphere");
    mesh->SetVertices(vertices);
    mesh->setTriangles(triangles);
    mesh->SetNormals(normals);
    mesh->SetUVs(0, uv);
    // Tangents are derived from the normals and uvs, so both must be set by now.
    mesh->RecalculateTangents();
    mesh->RecalculateBounds();
    return mesh;
}

void LinkedHullBuild(benchmark::State& state) {
    Runtime::reset();
    Mesh* mesh = Sphere();
    for (auto _ : state) {
        // The hull is built and destroyed within the iteration, so the time covers its destructor
        // too; the mesh is shared by all iterations.
        meshtools::LinkedHull hull(*mesh);
        benchmark::DoNotOptimize(hull.pointCount());
    }
    state.counters["vertices"] = static_cast<double>(mesh->vertexCount());
}
BENCHMARK(LinkedHullBuild)->Unit(benchmark::kMillisecond);

void SoupHullBuild(benchmark::State& state) {
    Runtime::reset();
    Mesh* mesh = Sphere();
    for (auto _ : state) {
        meshtools::SoupHull hull(*mesh);
        benchmark::DoNotOptimize(hull.vertices.data());
    }
}
BENCHMARK(SoupHullBuild)->Unit(benchmark::kMillisecond);

// One shatter through the centre with `cuts` planes: splits, caps, meshes and fragment clones.
void Shatter(benchmark::State& state) {
    const int cuts = static_cast<int>(state.range(0));
    const auto kind = static_cast<HullKind>(state.range(1));
    Runtime::reset();
    Mesh* mesh = Sphere();
    // Each cuts and kind pair starts from the same seed, while its iterations carry the sequence
    // on and so average over different cuts.
    Random::InitState(42);
    std::size_t fragments = 0;
    for (auto _ : state) {
        // Only the Shatter call is timed; creating the object, building its hull and clearing up
        // stay outside the clock.
        state.PauseTiming();
        GameObject* go = GameObject::Create("Breakable");
        go->AddComponent<MeshFilter>()->setSharedMesh(mesh);
        go->AddComponent<MeshRenderer>();
        go->AddComponent<meshtools::FittedUvMapper>();
        auto* fracture = go->AddComponent<meshtools::MeshFracture>();
        fracture->hullKind = kind;
        fracture->setCuts(cuts);
        Runtime::step();  // builds the hull in Start
        state.ResumeTiming();

        fracture->Shatter(Vector3(0.1f, -0.05f, 0.02f));

        state.PauseTiming();
        // The one taken off stands for the object that was shattered.
        fragments += Object::FindObjectsOfType<meshtools::MeshFracture>().size() - 1;
        // Pieces left alive would be counted again in the next iteration. The sphere mesh isn't
        // destroyed here, as the next object uses it.
        for (meshtools::MeshFracture* f : Object::FindObjectsOfType<meshtools::MeshFracture>())
            Object::Destroy(f->gameObject());
        Runtime::step();
        state.ResumeTiming();
    }
    // The total is divided by the iterations: 200 fragments over 8 iterations show as 25.
    state.counters["fragments"] =
        benchmark::Counter(static_cast<double>(fragments), benchmark::Counter::kAvgIterations);
}
BENCHMARK(Shatter)
    ->ArgsProduct({{2, 3, 4, 5}, {static_cast<int>(HullKind::Soup), static_cast<int>(HullKind::Linked)}})
    ->ArgNames({"cuts", "kind"})
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    bench::FigureReporter reporter("");
    if (!bench::RunBenchmarks(argc, argv, reporter)) return 1;
    bench::Verdict verdict;
    bool measured = false;
    for (const auto& f : reporter.figures) {
        // Only this benchmark has a goal; the soup hull and the shatters are reported without a
        // verdict.
        if (f.name != "LinkedHullBuild") continue;
        measured = true;
        std::printf("linked hull build: %.1f ms (goal < 100 ms)\n", f.nanoseconds / 1e6);
        verdict.Below("linked hull build", f.nanoseconds / 1e6, 100.0, "ms");
    }
    // A run that leaves the linked hull out, by a filter for instance, is recorded as missing
    // rather than passing silently.
    if (!measured) verdict.Missing("linked hull build");
    verdict.Print();
    return 0;
}
