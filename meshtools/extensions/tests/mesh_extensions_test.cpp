/*
 * Runs the MeshExtensions functions on small hand-built or generated meshes whose results can be
 * worked out in advance. MergeSubmeshInto, RecalculateTangents and the uv functions change the
 * mesh they are given, while RemoveSubmeshes and Transformed answer a new one, so several tests
 * look at the source as well as the result. The level-of-detail test reads the simplifier's
 * progress from captured log lines. The coroutine tests start a worker, wait for it, then run
 * engine time so that the routine can poll, and check the outcome after that.
 */
#include <gtest/gtest.h>

#include <limits>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/log/Debug.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Mesh.h"
#include "engine/runtime/Runtime.h"
#include "engine/testing/EngineTest.h"
#include "meshtools/MeshToolsError.h"
#include "meshtools/MeshToolsTexts.h"
#include "meshtools/extensions/MeshExtensions.h"
#include "meshtools/simplify/SimplifyArguments.h"
#include "meshtools/simplify/SimplifyWorkers.h"
#include "meshtools/tests/mesh_fixtures.h"

namespace meshtools {
namespace {

using engine::LogCapture;
using engine::LogType;
using engine::Mesh;
using engine::Vector2;
using engine::Vector3;
using engine::Vector4;

class MeshExtensionsTest : public engine::testing::EngineTest {};

using fixtures::SummaryQualities;

// Six vertices shared by submeshes of one, two and one triangles. The index lists go back through
// the references so that a test can compare against them later. Vertex 0 occurs in a alone and
// vertex 5 in c alone, which the removal test depends on; changing the indices changes its
// expected counts.
Mesh* ThreeSubmeshes(std::vector<int>& a, std::vector<int>& b, std::vector<int>& c) {
    Mesh* mesh = Mesh::Create("abc");
    mesh->SetVertices(std::vector<Vector3>{{0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {1, 0, 1}, {2, 0, 0}, {2, 0, 1}});
    a = {0, 2, 1};
    b = {1, 2, 3, 1, 3, 4};
    c = {4, 3, 5};
    // The count comes first so that slots 1 and 2 exist when their indices are assigned.
    mesh->setSubMeshCount(3);
    mesh->SetTriangles(a, 0);
    mesh->SetTriangles(b, 1);
    mesh->SetTriangles(c, 2);
    return mesh;
}

TEST_F(MeshExtensionsTest, QueriesAndTheSubmeshMerge) {
    std::vector<int> a, b, c;
    Mesh* mesh = ThreeSubmeshes(a, b, c);
    EXPECT_EQ(MeshExtensions::TriangleCount(mesh), 4);
    Mesh* five = Mesh::Create("five");
    five->SetVertices(std::vector<Vector3>(3, Vector3::zero));
    five->setSubMeshCount(2);
    // The count runs over all submeshes: 9 + 6 indices make 15, divided by 3 gives 5. Repeated
    // triangles count each time.
    five->SetTriangles(std::vector<int>{0, 1, 2, 0, 1, 2, 0, 1, 2}, 0);
    five->SetTriangles(std::vector<int>{0, 1, 2, 0, 1, 2}, 1);
    EXPECT_EQ(MeshExtensions::TriangleCount(five), 5);
    EXPECT_EQ(MeshExtensions::TriangleCount(Mesh::Create("empty")), 0);
    EXPECT_FALSE(MeshExtensions::HasBlendShapesOrBindPoses(mesh));
    mesh->setBindposes({engine::Matrix4x4::identity});
    EXPECT_TRUE(MeshExtensions::HasBlendShapesOrBindPoses(mesh));

    // Submesh 0 is appended to submesh 2 and its slot disappears, so later submeshes move down by
    // one: b is now at index 0 and the merged list at index 1, with c's {4, 3, 5} ahead of a's {0,
    // 2, 1}.
    MeshExtensions::MergeSubmeshInto(mesh, 0, 2);
    ASSERT_EQ(mesh->subMeshCount(), 2);
    EXPECT_EQ(mesh->GetTriangles(0), b);
    std::vector<int> ca = c;
    ca.insert(ca.end(), a.begin(), a.end());
    EXPECT_EQ(mesh->GetTriangles(1), ca);
    MeshExtensions::MergeSubmeshInto(mesh, 1, 1);  // into itself: nothing
    EXPECT_EQ(mesh->GetTriangles(1), ca);

    engine::LogCapture log;
    // Once the upload has given up the readable data, the count answers 0 instead of throwing.
    mesh->UploadMeshData(true);
    EXPECT_EQ(MeshExtensions::TriangleCount(mesh), 0);
}

TEST_F(MeshExtensionsTest, RemoveSubmeshesDropsTheirVerticesAndIgnoresUnknownIndices) {
    std::vector<int> a, b, c;
    Mesh* mesh = ThreeSubmeshes(a, b, c);
    const int drop[] = {2};
    Mesh* without = MeshExtensions::RemoveSubmeshes(mesh, drop);
    EXPECT_EQ(without->subMeshCount(), 2);
    EXPECT_EQ(without->vertexCount(), 5);  // vertex 5 only served submesh 2
    // ThreeSubmeshes sets no normals, yet the result carries one for each of its five vertices.
    EXPECT_EQ(without->normals().size(), 5u);
    EXPECT_EQ(mesh->subMeshCount(), 3);  // the source stays

    // The indices still reach no further than 5, so vertex 6 is unused. Index 9 matches no submesh
    // and all three are kept, but the new mesh drops the unused vertex all the same: 7 becomes 6.
    mesh->SetVertices(std::vector<Vector3>(7, Vector3::zero));  // one vertex no submesh uses
    const int unknown[] = {9};
    Mesh* same = MeshExtensions::RemoveSubmeshes(mesh, unknown);
    EXPECT_EQ(same->subMeshCount(), 3);
    EXPECT_EQ(same->vertexCount(), 6);
}

TEST_F(MeshExtensionsTest, TangentsNeedUv) {
    Mesh* mesh = fixtures::MakeMesh(fixtures::Grid(2));
    // A component of 9 cannot come from a normalised tangent, so finding it afterwards shows that
    // the tangents were left alone.
    const std::vector<Vector4> marked(mesh->vertexCount(), Vector4{9, 9, 9, 1});
    mesh->SetTangents(marked);
    mesh->SetUVs(0, {});
    MeshExtensions::RecalculateTangents(mesh);
    EXPECT_EQ(mesh->tangents()[0].x, 9.0f);

    Mesh* textured = fixtures::MakeMesh(fixtures::Grid(2));  // uv = (x, z), normal up
    MeshExtensions::RecalculateTangents(textured);
    // With u equal to x the tangent has to point along +x. The sign in w depends on the handedness
    // convention, so its magnitude alone is checked.
    for (const Vector4& t : textured->tangents()) {
        EXPECT_NEAR(t.x, 1.0f, 1e-5f);
        EXPECT_NEAR(t.y, 0.0f, 1e-5f);
        EXPECT_EQ(std::fabs(t.w), 1.0f);
    }
}

TEST_F(MeshExtensionsTest, TransformedScalesRotatesAndOffsetsACopy) {
    Mesh* mesh = Mesh::Create("one");
    mesh->SetVertices(std::vector<Vector3>{{1, 1, 1}, {0, 0, 0}, {1, 0, 0}});
    mesh->SetNormals(std::vector<Vector3>(3, Vector3{1, 0, 0}));
    mesh->setTriangles({0, 1, 2});
    // The scale applies before the offset: {1, 1, 1} becomes {2, 1, 1} and then {2, 2, 1}. The
    // normal takes no offset and keeps unit length in spite of the scale of 2.
    Mesh* moved = MeshExtensions::Transformed(mesh, {2, 1, 1}, engine::Quaternion::identity, {0, 1, 0});
    EXPECT_EQ(moved->vertices()[0], (Vector3{2, 2, 1}));
    EXPECT_EQ(moved->normals()[0], (Vector3{1, 0, 0}));
    EXPECT_EQ(mesh->vertices()[0], (Vector3{1, 1, 1}));
    // A quarter turn about y carries +x to -z.
    Mesh* turned = MeshExtensions::Transformed(mesh, Vector3::one, engine::Quaternion::Euler(0, 90, 0), Vector3::zero);
    EXPECT_EQ(turned->normals()[0], (Vector3{0, 0, -1}));
}

TEST_F(MeshExtensionsTest, UvBoundsWrappingClampingAndRemapping) {
    Mesh* mesh = Mesh::Create("uv");
    mesh->SetVertices(std::vector<Vector3>(5, Vector3::zero));
    mesh->SetUVs(0, {{0.2f, 0.8f}, {-0.5f, 2.0f}, {1.0f, 2.25f}, {-0.25f, 0.0f}, {0.5f, 0.5f}});
    const Vector4 b = MeshExtensions::GetUvBounds(mesh);
    // The bounds are packed as min x, min y, max x, max y.
    EXPECT_EQ(b, (Vector4{-0.5f, 0, 1, 2.25f}));
    EXPECT_FALSE(MeshExtensions::UvsInUnitSquare(mesh));
    // The target range includes both ends: 2.0 and 1.0 give 1 rather than 0, so a uv on the far
    // edge stays there, while 2.25 gives 0.25, -0.25 gives 0.75 and 0 stays 0.
    MeshExtensions::WrapUvs(mesh);
    const std::vector<Vector2> wrapped = mesh->uv();
    EXPECT_FLOAT_EQ(wrapped[1].x, 0.5f);
    EXPECT_FLOAT_EQ(wrapped[1].y, 1.0f);
    EXPECT_FLOAT_EQ(wrapped[2].x, 1.0f);
    EXPECT_FLOAT_EQ(wrapped[2].y, 0.25f);
    EXPECT_FLOAT_EQ(wrapped[3].x, 0.75f);
    EXPECT_FLOAT_EQ(wrapped[3].y, 0.0f);
    EXPECT_TRUE(MeshExtensions::UvsInUnitSquare(mesh));

    Mesh* quad = Mesh::Create("quad");
    quad->SetVertices(std::vector<Vector3>{{0, 0, 0}, {1, 0, 0}, {0, 0, 1}});
    quad->SetUVs(0, {{1, 1}, {-1, 0.5f}, {0, 0}});
    quad->setTriangles({0, 1, 2});
    // The result is the rectangle's corner plus its size times the uv: {1, 1} lands on {0.5 + 0.5,
    // 0 + 0.5}. An x of -1 ends on the left edge at 0.5, and a y of 0.5 becomes 0.25.
    MeshExtensions::RemapSubmeshUvs(quad, 0, engine::Rect(0.5f, 0, 0.5f, 0.5f));
    EXPECT_EQ(quad->uv()[0], (Vector2{1, 0.5f}));
    EXPECT_EQ(quad->uv()[1], (Vector2{0.5f, 0.25f}));
    MeshExtensions::RemapSubmeshUvs(quad, 1, engine::Rect(0, 0, 0, 0));  // no such submesh: unchanged
    EXPECT_EQ(quad->uv()[0], (Vector2{1, 0.5f}));
    quad->SetUVs(0, {{-1, 2}, {0.5f, 0.5f}, {0, 0}});
    MeshExtensions::ClampUvs(quad);
    EXPECT_EQ(quad->uv()[0], (Vector2{0, 1}));
}

// Whole units at and past 2^24 cannot be stepped off one at a time; the remainder still wraps them.
TEST_F(MeshExtensionsTest, WrapUvsEndsOnHugeValuesAndRefusesNonFiniteOnes) {
    Mesh* mesh = Mesh::Create("uv");
    mesh->SetVertices(std::vector<Vector3>(4, Vector3::zero));
    mesh->SetUVs(0, {{16777216.0f, -16777216.0f}, {3.0e9f, -3.5e7f}, {2.0f, -1.0f}, {1e-9f, -1e-9f}});
    MeshExtensions::WrapUvs(mesh);
    const std::vector<Vector2> wrapped = mesh->uv();
    // Floats this large are whole numbers, so they follow the rule for whole values: positive ones
    // wrap to 1 and negative ones to 0, just as 2 and -1 do.
    EXPECT_EQ(wrapped[0], (Vector2{1.0f, 0.0f}));
    EXPECT_EQ(wrapped[1], (Vector2{1.0f, 0.0f}));
    EXPECT_EQ(wrapped[2], (Vector2{1.0f, 0.0f}));
    // A tiny positive value is kept as it is. Adding 1 to -1e-9 rounds to exactly 1 in float,
    // hence the upper end.
    EXPECT_EQ(wrapped[3], (Vector2{1e-9f, 1.0f}));

    for (const float bad : {std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                            std::numeric_limits<float>::quiet_NaN()}) {
        // A finite 2.5 sits beside the bad value and would wrap to 0.5. Finding it unchanged shows
        // that the refusal happens before any wrapped uv is stored.
        const std::vector<Vector2> before = {{0.5f, 0.5f}, {2.5f, bad}, {0, 0}, {0, 0}};
        mesh->SetUVs(0, before);
        EXPECT_THROW(MeshExtensions::WrapUvs(mesh), MeshToolsError);
        EXPECT_EQ(mesh->uv()[0], before[0]);
        EXPECT_EQ(mesh->uv()[1].x, 2.5f);
    }
}

TEST_F(MeshExtensionsTest, MergeSubmeshIntoRefusesASubmeshOutsideTheMesh) {
    std::vector<int> a, b, c;
    Mesh* mesh = ThreeSubmeshes(a, b, c);
    // Each pair puts one index just outside 0..2, either as source or as target. The index lists
    // are compared after the throw because a refused merge must leave all three submeshes intact.
    for (const auto& [source, target] : std::vector<std::pair<int, int>>{{3, 0}, {0, 3}, {-1, 0}, {0, -1}}) {
        EXPECT_THROW(MeshExtensions::MergeSubmeshInto(mesh, source, target), MeshToolsError) << source << "," << target;
        ASSERT_EQ(mesh->subMeshCount(), 3);
        EXPECT_EQ(mesh->GetTriangles(0), a);
        EXPECT_EQ(mesh->GetTriangles(1), b);
        EXPECT_EQ(mesh->GetTriangles(2), c);
    }
}

TEST_F(MeshExtensionsTest, LodMeshesRiseInStepsFromThePreviousLevel) {
    LogCapture log;
    Mesh* sphere = fixtures::MakeMesh(fixtures::Sphere(10, 14));
    // Each level is reached in two equal steps from the one before: 0 to 1 passes 0.5, and 1 to 3
    // passes 2, which gives the four logged qualities but two meshes. A higher number simplifies
    // further, so the second mesh may not have more triangles.
    const auto levels = MeshExtensions::GenerateLodMeshes(sphere, {1, 3}, false, 2, 1.0f);
    ASSERT_TRUE(levels);
    ASSERT_EQ(levels->size(), 2u);
    EXPECT_EQ(SummaryQualities(log), (std::vector<std::string>{"0.5", "1", "2", "3"}));
    EXPECT_LE(MeshExtensions::TriangleCount((*levels)[1]), MeshExtensions::TriangleCount((*levels)[0]));

    // An empty list of qualities gives an empty answer and a logged error, not an exception.
    EXPECT_FALSE(MeshExtensions::GenerateLodMeshes(sphere, {}, false, 1, 1.0f));
    EXPECT_TRUE(log.contains(LogType::Error, texts::kNoQualitiesError));
}

// An empty concrete behaviour, needed because a coroutine has to be started on a component.
class Host : public engine::MonoBehaviour {};

TEST_F(MeshExtensionsTest, SimplifyAsyncHandsTheWorkersMeshToTheCallback) {
    LogCapture log;
    Mesh* sphere = fixtures::MakeMesh(fixtures::Sphere(10, 14));
    Host* host = engine::GameObject::Create("host")->AddComponent<Host>();
    Mesh* result = nullptr;
    // The callback writes to a local by reference, so the routine has to finish before this test
    // returns.
    host->StartCoroutine(MeshExtensions::SimplifyAsync(sphere, false, [&](Mesh* m) { result = m; }, 2.0f, 1.0f));
    // The routine looks at the worker as it starts: a worker done by then hands the mesh over at
    // once, a slower one at the next poll, so only the later state is certain.
    SimplifyWorkers::WaitForWorkers();
    engine::Runtime::runFor(0.25f);
    ASSERT_NE(result, nullptr);
    EXPECT_LT(MeshExtensions::TriangleCount(result), MeshExtensions::TriangleCount(sphere));
    EXPECT_EQ(SummaryQualities(log).size(), 1u);
}

TEST_F(MeshExtensionsTest, AWorkerFailureEndsTheRoutineWithOneLoggedError) {
    LogCapture log;
    Host* host = engine::GameObject::Create("host")->AddComponent<Host>();
    auto broken = std::make_shared<SimplifyArguments>();  // no entries: the worker fails
    // The worker and CollectAsync share the same arguments object, which lets the routine learn
    // how the worker ended.
    SimplifyWorkers::Start(broken);
    bool called = false;
    host->StartCoroutine(MeshExtensions::CollectAsync(broken, false, [&](Mesh*) { called = true; }));
    SimplifyWorkers::WaitForWorkers();
    // A full second leaves the routine room to run on after the failure, so an error reported
    // twice would show in the count below.
    engine::Runtime::runFor(1.0f);
    EXPECT_FALSE(called);
    EXPECT_EQ(log.count(LogType::Exception), 1);
    EXPECT_TRUE(log.contains(LogType::Exception, texts::kMissingEntry));
}

}  // namespace
}  // namespace meshtools
