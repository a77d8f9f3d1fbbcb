/*
 * Tests the mesh simplifier through its public entry points: the weight formula, the call on a
 * mesh (new or in place), the mesh filling helpers and the form that works on an argument table.
 * Small generated grids and spheres serve as input, and a log capture shows whether a run reported
 * success. The table tests call the worker function directly on the test's own thread, so they
 * need no waiting.
 */
#include <algorithm>
#include <limits>
#include <stdexcept>
#include <memory>

#include <gtest/gtest.h>

#include "engine/log/Debug.h"
#include "engine/render/Mesh.h"
#include "engine/testing/EngineTest.h"
#include "meshtools/MeshToolsTexts.h"
#include "meshtools/simplify/MeshSimplifier.h"
#include "meshtools/simplify/SimplifyArguments.h"
#include "meshtools/tests/mesh_fixtures.h"

namespace meshtools {
namespace {

using engine::LogCapture;
using engine::LogType;
using engine::Mesh;
using engine::Vector2;
using engine::Vector3;

int SummaryLines(const LogCapture& log) { return static_cast<int>(fixtures::SummaryLines(log).size()); }

// Without normals the mesh has none at all, which lets a test see whether the simplifier
// recalculated them on the source.
Mesh* MeshOf(const MeshChannels& m, bool withNormals = true) {
    Mesh* mesh = Mesh::Create("source");
    mesh->SetVertices(m.vertices);
    if (withNormals) mesh->SetNormals(m.normals);
    if (!m.uv.empty()) mesh->SetUVs(0, m.uv);
    mesh->setTriangles(m.triangles);
    return mesh;
}

class EntryPointsTest : public engine::testing::EngineTest {};

TEST(WeightsTest, FollowTheQuality) {
    const SimplifyWeights w = MeshSimplifier::ComputeWeights(0.5f);
    const float expected[8] = {0.36f, 0.012f, 0.048f, 96.0f, 1.2f, 6.0f, 24.0f, 600.0f};
    const float actual[8] = {w.sizeWeight, w.curvatureWeight, w.angleWeight, w.uvWeight,
                             w.areaWeight, w.normalWeight,    w.seamWeight,  w.shiftWeight};
    // The tolerance is relative because the weights span several magnitudes: 0.006 for the 600,
    // but only 0.00000012 for the 0.012.
    for (int i = 0; i < 8; ++i) EXPECT_NEAR(actual[i], expected[i], expected[i] * 1e-5f) << i;
    // The four factors multiply the base weights above: normal 6 * 2 = 12, uv 96 * 3 = 288, size
    // 0.36 * 4 = 1.44. The last one scales two weights, curvature 0.012 * 5 = 0.06 and seam 24 * 5
    // = 120.
    const SimplifyWeights scaled = MeshSimplifier::ComputeWeights(0.5f, 2.0f, 3.0f, 4.0f, 5.0f);
    EXPECT_FLOAT_EQ(scaled.normalWeight, 12.0f);
    EXPECT_FLOAT_EQ(scaled.uvWeight, 288.0f);
    EXPECT_FLOAT_EQ(scaled.sizeWeight, 1.44f);
    EXPECT_FLOAT_EQ(scaled.curvatureWeight, 0.06f);
    EXPECT_FLOAT_EQ(scaled.seamWeight, 120.0f);
}

TEST_F(EntryPointsTest, UnreadableMeshLogsAndComesBackUnchanged) {
    LogCapture log;
    Mesh* mesh = MeshOf(fixtures::Grid(4));
    // Done after the channels are filled, because it is what makes the mesh unreadable.
    mesh->UploadMeshData(true);
    EXPECT_EQ(MeshSimplifier::Simplify(mesh, false, false, 1.0f, 1.0f), mesh);
    EXPECT_TRUE(log.contains(LogType::Error, texts::kNotReadable));
    EXPECT_EQ(SummaryLines(log), 0);
}

TEST_F(EntryPointsTest, ANonFinitePositionIsRefusedBeforeTheSourceIsTouched) {
    LogCapture log;
    MeshChannels grid = fixtures::Grid(4);
    // One bad coordinate in one vertex must be enough for the refusal.
    grid.vertices[7].x = std::numeric_limits<float>::quiet_NaN();
    Mesh* mesh = MeshOf(grid, false);
    // The third argument asks for an in-place run, the form that could damage the source if the
    // check came too late.
    EXPECT_THROW(MeshSimplifier::Simplify(mesh, false, true, 1.0f, 1.0f), std::invalid_argument);
    EXPECT_TRUE(mesh->normals().empty());  // not even recalculated
    EXPECT_EQ(mesh->triangles(), grid.triangles);
    EXPECT_EQ(SummaryLines(log), 0);  // no success reported
}

TEST_F(EntryPointsTest, NewMeshWithOneSummaryLineAndNormalsRecalculatedOnTheSource) {
    LogCapture log;
    Mesh* source = MeshOf(fixtures::Sphere(12, 16), false);
    Mesh* result = MeshSimplifier::Simplify(source, false, false, 2.0f, 1.0f);
    ASSERT_NE(result, source);
    EXPECT_EQ(source->normals().size(), source->vertices().size());
    EXPECT_LT(result->triangles().size(), source->triangles().size());
    EXPECT_EQ(result->normals().size(), result->vertices().size());
    EXPECT_EQ(result->tangents().size(), result->vertices().size());
    EXPECT_EQ(SummaryLines(log), 1);
    // The summary is the latest plain log message; its wording, with the quality and both vertex
    // counts, is pinned here.
    const std::string line = log.messages(LogType::Log).back();
    EXPECT_NE(line.find("quality 2: vertices " + std::to_string(source->vertexCount()) + " -> " +
                        std::to_string(result->vertexCount())),
              std::string::npos)
        << line;

    // All factors 1 is the form without factors.
    Mesh* again = MeshSimplifier::Simplify(source, false, false, 2.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f);
    // The comparison also depends on the first call leaving the source's geometry alone, since
    // both runs read the same mesh.
    EXPECT_EQ(again->triangles(), result->triangles());
}

TEST_F(EntryPointsTest, SubmeshesStayEvenWhenOneEmpties) {
    // Three submeshes: a grid, one degenerate triangle (it empties) and a second grid beside the first.
    MeshChannels a = fixtures::Grid(6);
    MeshChannels b = fixtures::Grid(6);
    // The second grid's indices count from its own first vertex, so they are shifted by the size
    // of the first grid once both share one vertex array.
    const int offset = static_cast<int>(a.vertices.size());
    Mesh* mesh = Mesh::Create("three");
    std::vector<Vector3> vertices = a.vertices;
    for (Vector3 v : b.vertices) vertices.push_back(v + Vector3{2, 0, 0});
    mesh->SetVertices(vertices);
    mesh->setSubMeshCount(3);
    mesh->SetTriangles(a.triangles, 0);
    // Vertex 0 appears twice, so the triangle has no area. It borrows vertices of the first grid
    // and adds none.
    const std::vector<int> degenerate = {0, 0, 1};
    mesh->SetTriangles(degenerate, 1);
    std::vector<int> second = b.triangles;
    for (int& i : second) i += offset;
    mesh->SetTriangles(second, 2);

    Mesh* result = MeshSimplifier::Simplify(mesh, true, false, 2.0f, 0.0f);
    // An emptied submesh keeps its slot; otherwise the second grid would slide from index 2 to 1.
    ASSERT_EQ(result->subMeshCount(), 3);
    EXPECT_FALSE(result->GetTriangles(0).empty());
    EXPECT_TRUE(result->GetTriangles(1).empty());
    EXPECT_FALSE(result->GetTriangles(2).empty());
}

TEST_F(EntryPointsTest, InPlaceRewritesTheSameMeshWithFreshTangents) {
    Mesh* mesh = MeshOf(fixtures::Sphere(10, 14));
    // The 9 is a marker: a recomputed tangent of unit length cannot have it as a component, so any
    // survivor is a stale one.
    mesh->SetTangents(std::vector<engine::Vector4>(mesh->vertexCount(), engine::Vector4{9, 9, 9, 1}));
    // Taken now because the in-place run overwrites the triangles.
    const std::size_t before = mesh->triangles().size();
    EXPECT_EQ(MeshSimplifier::Simplify(mesh, false, true, 2.0f, 1.0f), mesh);
    EXPECT_LT(mesh->triangles().size(), before);
    // Checked first because the loop below would pass on an empty tangent list.
    ASSERT_EQ(mesh->tangents().size(), mesh->vertices().size());
    for (const engine::Vector4& t : mesh->tangents()) EXPECT_NE(t.x, 9.0f);
}

TEST_F(EntryPointsTest, FillMeshSetsUv3BesideAnEmptyUv2AndWidensTheIndexFormat) {
    Mesh* mesh = Mesh::Create("filled");
    const std::vector<Vector3> vertices = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}};
    const std::vector<Vector2> empty, uv3 = {{0, 0}, {1, 0}, {0, 1}};
    std::vector<int> offsets = {0};
    // The pointers are optional channels. Null leaves one out, while uv2 is given but empty, which
    // must neither fill it nor keep uv3 from being set.
    MeshSimplifier::FillMesh(mesh, vertices, nullptr, nullptr, &empty, &uv3, nullptr, nullptr, {0, 2, 1}, nullptr,
                             nullptr, offsets, false);
    EXPECT_TRUE(mesh->uv2().empty());
    EXPECT_EQ(mesh->uv3().size(), 3u);
    EXPECT_EQ(mesh->normals().size(), 3u);  // none given: recalculated

    // A 16-bit index ends at 65535, so a triangle using vertex 69999 needs the wider format.
    // Vertices 0 and 69999 both sit at the origin, so that triangle has no area; only format and
    // vertex count matter here.
    std::vector<Vector3> many(70000, Vector3{0, 0, 0});
    many[1] = {1, 0, 0};
    many[2] = {0, 0, 1};
    // Set again so that the second call starts from the same offsets, whatever the first left in
    // the vector.
    offsets = {0};
    Mesh* big = MeshSimplifier::CreateMesh(many, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, {0, 2, 69999},
                                           nullptr, nullptr, offsets, false);
    EXPECT_EQ(big->indexFormat(), engine::IndexFormat::UInt32);
    EXPECT_EQ(big->vertexCount(), 70000);
}

// Fills in the inputs with seven writes, which therefore stand at the head of writeOrder().
// Results later reuse several of these keys, so a run replaces its own input.
std::shared_ptr<SimplifyArguments> ArgumentsOf(const MeshChannels& m, float quality) {
    auto args = std::make_shared<SimplifyArguments>();
    args->Set(texts::kKeyQuality, quality);
    args->Set(texts::kKeyVertices, m.vertices);
    args->Set(texts::kKeyNormals, m.normals);
    args->Set(texts::kKeyUv, m.uv);
    args->Set(texts::kKeyTriangles, m.triangles);
    args->Set(texts::kKeySubmeshOffsets, std::vector<int>{0});
    args->Set(texts::kKeyBounds, fixtures::BoundsOf(m.vertices));
    return args;
}

TEST_F(EntryPointsTest, ThreadedFormWritesDoneAfterEveryResult) {
    LogCapture log;
    const MeshChannels sphere = fixtures::Sphere(12, 16);
    auto args = ArgumentsOf(sphere, 2.0f);
    MeshSimplifier::SimplifyThreaded(args);
    ASSERT_TRUE(args->done());
    EXPECT_TRUE(args->error().empty());
    const std::vector<std::string> order = args->writeOrder();
    ASSERT_FALSE(order.empty());
    EXPECT_EQ(order.back(), texts::kKeyDone);
    const std::vector<std::string> results = {texts::kKeyVertices, texts::kKeyNormals,   texts::kKeyUv,
                                              texts::kKeyUv2,      texts::kKeyUv3,       texts::kKeyUv4,
                                              texts::kKeyColors,   texts::kKeyTriangles, texts::kKeyBindposes,
                                              texts::kKeyBoneWeights, texts::kKeySubmeshOffsets, texts::kKeyDone};
    // Guards the iterator arithmetic below, which would step before the start of a log shorter
    // than the twelve expected keys.
    ASSERT_GE(order.size(), results.size());
    // Only the tail is compared, as the input writes come first.
    EXPECT_TRUE(std::equal(results.begin(), results.end(), order.end() - results.size()));
    // IsNull would accept an absent key as well; together with the write order above, it shows
    // that a null was stored.
    EXPECT_TRUE(args->IsNull(texts::kKeyBindposes));

    // The same as the calling-thread core on the same arrays.
    std::vector<int> starts = {0};
    // Reads the untouched sphere, because the table's arrays now hold the results.
    const MeshChannels direct = MeshSimplifier::Reduce(sphere, 2.0f, 1.0f, MeshSimplifier::ComputeWeights(2.0f),
                                                       starts, fixtures::BoundsOf(sphere.vertices));
    EXPECT_EQ(args->Get<std::vector<int>>(texts::kKeyTriangles), direct.triangles);
    // Both runs are over by now, so together they account for a single summary line.
    EXPECT_EQ(SummaryLines(log), 1);
}

TEST_F(EntryPointsTest, ThreadedFailuresBecomeAnErrorEntryThenDone) {
    LogCapture log;
    struct Case {
        const char* what;
        std::shared_ptr<SimplifyArguments> args;
    };
    const MeshChannels grid = fixtures::Grid(4);
    auto missing = ArgumentsOf(grid, 1.0f);
    // The key stays in the table but holds null, unlike the last case, where no key exists at all.
    missing->Set(texts::kKeyBounds, std::monostate{});
    auto wrongType = ArgumentsOf(grid, 1.0f);
    wrongType->Set(texts::kKeyQuality, std::vector<int>{1});
    auto badIndex = ArgumentsOf(grid, 1.0f);
    std::vector<int> triangles = grid.triangles;
    // Far beyond the vertices of this small grid.
    triangles[4] = 999;
    badIndex->Set(texts::kKeyTriangles, triangles);
    auto absent = std::make_shared<SimplifyArguments>();
    // Each case copies the shared pointer, not the table, so the checks after the loop see what
    // the runs wrote.
    for (const Case& c : {Case{"null bounds", missing}, Case{"wrong type", wrongType}, Case{"bad index", badIndex},
                          Case{"empty table", absent}}) {
        MeshSimplifier::SimplifyThreaded(c.args);
        EXPECT_TRUE(c.args->done()) << c.what;
        EXPECT_FALSE(c.args->error().empty()) << c.what;
        // The error entry must already be in place when done is written, or a reader could take a
        // failed run for a good one.
        EXPECT_EQ(c.args->writeOrder().back(), texts::kKeyDone) << c.what;
    }
    // This is the text the typed accessors throw with, so it reaches the error entry unchanged.
    EXPECT_EQ(wrongType->error(), texts::kInvalidCast);
    // The input survives a failed run.
    EXPECT_EQ(badIndex->Get<std::vector<int>>(texts::kKeyTriangles), triangles);
    EXPECT_EQ(SummaryLines(log), 0);
}

}  // namespace
}  // namespace meshtools
