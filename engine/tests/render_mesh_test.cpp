// Meshes: channels, sub-meshes, recalculation, combining, filters, skinning and primitives.

#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/TrailRenderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/testing/EngineTest.h"

namespace engine {
namespace {

using MeshTest = testing::EngineTest;

// Checks mesh data and the components that use it, by building small meshes whose results can be
// worked out by hand. Triangle() supplies the three-vertex mesh that several tests start from;
// each call creates a new one, so a test may change it freely. Built-in primitive meshes are
// shared between callers, so tests that alter one work on an instantiated copy. Refused
// assignments are checked in two ways: the error count in a LogCapture, and the mesh data staying
// as it was. The renderer tests then follow the data through transforms, bones and time, where the
// order of steps decides the result.
Mesh* Triangle() {
    Mesh* m = Mesh::Create("Triangle");
    m->SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}});
    m->setTriangles({0, 1, 2});
    return m;
}

TEST_F(MeshTest, RecalculateNormalsOfACubeGivesTheFaceNormals) {
    Mesh* cube = Object::Instantiate(PrimitiveMesh(PrimitiveType::Cube));
    // The stored normals are dropped first, so that what is compared below can only come from the
    // recalculation.
    cube->SetNormals({});
    cube->RecalculateNormals();
    const auto& v = cube->vertices();
    const auto& n = cube->normals();
    // Six faces with four corners each make 24 vertices: corners are not shared between faces,
    // which lets each face keep a flat normal.
    ASSERT_EQ(v.size(), 24u);
    ASSERT_EQ(n.size(), 24u);
    for (std::size_t i = 0; i < v.size(); ++i) {
        // The face a vertex belongs to is the axis on which it lies at +-0.5 with its neighbours;
        // the normal is a unit axis pointing outward through that face.
        EXPECT_NEAR(n[i].magnitude(), 1.0f, 1e-5f);
        // For a vertex at (0.5, 0.5, -0.5) on the +x face, the normal (1, 0, 0) gives 0.5; a
        // normal pointing inward would give -0.5.
        EXPECT_NEAR(Vector3::Dot(n[i], v[i]), 0.5f, 1e-5f) << i;
        // Each comparison adds 0 or 1, so the sum is the number of axes the normal lies along.
        const int axes = (std::fabs(n[i].x) > 0.99f) + (std::fabs(n[i].y) > 0.99f) + (std::fabs(n[i].z) > 0.99f);
        EXPECT_EQ(axes, 1) << i;
    }
    // Every triangle of the cube faces outward (its normal points away from the centre).
    const std::vector<int> t = cube->triangles();
    for (std::size_t i = 0; i < t.size(); i += 3) {
        const Vector3 a = v[static_cast<std::size_t>(t[i])], b = v[static_cast<std::size_t>(t[i + 1])],
                      c = v[static_cast<std::size_t>(t[i + 2])];
        // The sum a + b + c is three times the triangle's centre. The cube is centred on the
        // origin, so that sum points outward, and only the sign of the product matters.
        EXPECT_GT(Vector3::Dot(Vector3::Cross(b - a, c - a), a + b + c), 0.0f);
    }
}

TEST_F(MeshTest, CombineMeshesOfTwoCubes) {
    Mesh* cube = PrimitiveMesh(PrimitiveType::Cube);
    std::vector<CombineInstance> parts(2);
    parts[0].mesh = cube;
    parts[0].transform = Matrix4x4::Translate({-2.0f, 0.0f, 0.0f});
    parts[1].mesh = cube;
    // A scale of -1 on x mirrors the cube, which would turn its triangles inside out if their
    // winding were kept.
    parts[1].transform = Matrix4x4::TRS({2.0f, 0.0f, 0.0f}, Quaternion::identity, {-1.0f, 1.0f, 1.0f});

    Mesh* separate = Mesh::Create();
    // With false, each part keeps a sub-mesh of its own; with true, further down, all triangles go
    // into one.
    separate->CombineMeshes(parts, false);
    EXPECT_EQ(separate->vertexCount(), 48);
    ASSERT_EQ(separate->subMeshCount(), 2);
    EXPECT_EQ(separate->GetTriangles(0).size(), 36u);
    const std::vector<int> second = separate->GetTriangles(1);
    // The second part's indices are shifted by the 24 vertices of the first, so they run from 24
    // to 47.
    EXPECT_TRUE(std::all_of(second.begin(), second.end(), [](int i) { return i >= 24 && i < 48; }));
    // The cubes reach from -2.5 to -1.5 and from 1.5 to 2.5, so together they span 5 along x.
    EXPECT_NEAR(separate->bounds().size().x, 5.0f, 1e-5f);
    // The mirrored copy keeps its faces pointing outward: its winding was reversed.
    const auto& v = separate->vertices();
    for (std::size_t i = 0; i < second.size(); i += 3) {
        const Vector3 a = v[static_cast<std::size_t>(second[i])], b = v[static_cast<std::size_t>(second[i + 1])],
                      c = v[static_cast<std::size_t>(second[i + 2])];
        const Vector3 centre = Vector3(2.0f, 0.0f, 0.0f);
        // This cube sits around x = 2 and not around the origin, so its centre is subtracted
        // before testing which way the face points.
        EXPECT_GT(Vector3::Dot(Vector3::Cross(b - a, c - a), (a + b + c) / 3.0f - centre), 0.0f);
    }

    Mesh* merged = Mesh::Create();
    merged->CombineMeshes(parts, true);
    EXPECT_EQ(merged->vertexCount(), 48);
    EXPECT_EQ(merged->subMeshCount(), 1);
    EXPECT_EQ(merged->triangles().size(), 72u);
    EXPECT_EQ(merged->normals().size(), 48u);
}

TEST_F(MeshTest, AssignmentsThatBreakTheMeshAreRefused) {
    LogCapture log;
    Mesh* m = Triangle();
    m->SetNormals({Vector3::up});  // one for three vertices
    EXPECT_TRUE(m->normals().empty());
    m->SetUVs(1, {{0, 0}, {1, 1}});
    EXPECT_TRUE(m->uv2().empty());
    m->setTriangles({0, 1, 3});                     // index out of range
    m->setTriangles({0, 1});                        // not triangles
    m->SetVertices({{0, 0, 0}});                    // fewer vertices than the triangles use
    m->SetTriangles(std::vector<int>{0, 1, 2}, 4);  // no such sub-mesh
    // Each of the six refused calls logs exactly one error, and the checks below show that none of
    // them changed the vertices or triangles.
    EXPECT_EQ(log.count(LogType::Error), 6);
    EXPECT_EQ(m->vertexCount(), 3);
    EXPECT_EQ(m->triangles(), (std::vector<int>{0, 1, 2}));

    // 16-bit indices reach 65,535 vertices; more need the 32-bit format.
    log.clear();
    // One more than the 16-bit limit is the smallest count that must be refused.
    std::vector<Vector3> many(Mesh::kMaxVertices16 + 1);
    m->SetVertices(many);
    EXPECT_EQ(m->vertexCount(), 3);
    EXPECT_EQ(log.count(LogType::Error), 1);
    m->setIndexFormat(IndexFormat::UInt32);
    m->SetVertices(many);
    EXPECT_EQ(m->vertexCount(), Mesh::kMaxVertices16 + 1);
    // Going back to 16-bit indices is refused while the mesh holds too many vertices for them;
    // this is the second error since the log was cleared.
    m->setIndexFormat(IndexFormat::UInt16);
    EXPECT_EQ(m->indexFormat(), IndexFormat::UInt32);
    EXPECT_EQ(log.count(LogType::Error), 2);

    // A mesh uploaded as no longer readable answers nothing, with an error.
    log.clear();
    Mesh* closed = Triangle();
    closed->UploadMeshData(true);
    EXPECT_TRUE(closed->vertices().empty());
    EXPECT_TRUE(closed->triangles().empty());
    EXPECT_EQ(log.count(LogType::Error), 2);
    // The count is still known after the upload; only the vertex and triangle reads were refused,
    // with one error each.
    EXPECT_EQ(closed->vertexCount(), 3);
}

TEST_F(MeshTest, SubMeshesBoundsAndTangents) {
    Mesh* m = Mesh::Create();
    m->SetVertices({{0, 0, 0}, {0, 2, 0}, {2, 0, 0}, {2, 2, 0}, {-1, 0, 5}});
    m->SetUVs(0, {{0, 0}, {0, 1}, {1, 0}, {1, 1}, {0, 0}});
    // The second sub-mesh has to exist before it is filled, because SetTriangles refuses an index
    // beyond the count.
    m->setSubMeshCount(2);
    m->SetTriangles(std::vector<int>{0, 1, 2}, 0);
    m->SetTriangles(std::vector<int>{0, 1, 2}, 1, true, 1);  // base vertex 1
    // The base vertex is added to every index, so {0, 1, 2} is read back as {1, 2, 3}.
    EXPECT_EQ(m->GetTriangles(1), (std::vector<int>{1, 2, 3}));
    // Sub-meshes lie one after another in a single index list, so the second starts after the
    // three indices of the first.
    EXPECT_EQ(m->GetIndexStart(1), 3);
    EXPECT_EQ(m->triangles(), (std::vector<int>{0, 1, 2, 1, 2, 3}));
    // Bounds cover every vertex, used or not.
    EXPECT_EQ(m->bounds().min(), Vector3(-1, 0, 0));
    // The last vertex, (-1, 0, 5), is in no triangle, yet it sets the lowest x and the highest z.
    EXPECT_EQ(m->bounds().max(), Vector3(2, 2, 5));
    m->RecalculateNormals();
    m->RecalculateTangents();
    // uv's u runs along +x: the tangent does too.
    EXPECT_EQ(Vector3(m->tangents()[0]), Vector3::right);
    // The w component holds a sign, so either 1 or -1 is accepted.
    EXPECT_FLOAT_EQ(std::fabs(m->tangents()[0].w), 1.0f);

    LogCapture log;
    EXPECT_TRUE(m->GetTriangles(2).empty());
    EXPECT_EQ(log.count(LogType::Error), 1);
    m->Clear();
    EXPECT_EQ(m->vertexCount(), 0);
    // Clear empties the sub-meshes but keeps their number.
    EXPECT_EQ(m->subMeshCount(), 2);
    EXPECT_TRUE(m->GetTriangles(1).empty());
}

TEST_F(MeshTest, MeshFilterCopiesOnFirstRead) {
    GameObject* go = GameObject::Create<MeshFilter, MeshRenderer>("Thing");
    auto* filter = go->GetComponent<MeshFilter>();
    Mesh* shared = Triangle();
    filter->setSharedMesh(shared);
    Mesh* own = filter->mesh();
    EXPECT_NE(own, shared);
    EXPECT_EQ(own->name(), "Triangle Instance");
    EXPECT_EQ(filter->mesh(), own);
    // The first mesh() call put the copy in the filter's shared slot too, so the original is now
    // reached only through the local pointer.
    EXPECT_EQ(filter->sharedMesh(), own);
    own->SetVertices({{5, 5, 5}, {0, 1, 0}, {1, 0, 0}});
    EXPECT_EQ(shared->vertices()[0], Vector3::zero);
    // The renderer's box follows the filter's mesh through the transform.
    own->RecalculateBounds();
    go->transform()->setPosition({10, 0, 0});
    // The copy's largest corner is (5, 5, 5); moving the object by 10 along x makes it (15, 5, 5).
    EXPECT_EQ(go->GetComponent<MeshRenderer>()->bounds().max(), Vector3(15, 5, 5));
}

TEST_F(MeshTest, PrimitivesHaveTheirMeshesCollidersAndMaterial) {
    struct Case {
        PrimitiveType type;
        const char* name;
        int vertices;
        Vector3 size;
    };
    const std::vector<Case> cases = {
        {PrimitiveType::Cube, "Cube", 24, {1, 1, 1}},       {PrimitiveType::Plane, "Plane", 121, {10, 0, 10}},
        {PrimitiveType::Quad, "Quad", 4, {1, 1, 0}},        {PrimitiveType::Sphere, "Sphere", -1, {1, 1, 1}},
        {PrimitiveType::Capsule, "Capsule", -1, {1, 2, 1}}, {PrimitiveType::Cylinder, "Cylinder", -1, {1, 2, 1}},
    };
    for (const Case& c : cases) {
        GameObject* go = CreatePrimitive(c.type);
        EXPECT_EQ(go->name(), c.name);
        const Mesh* mesh = go->GetComponent<MeshFilter>()->sharedMesh();
        ASSERT_NE(mesh, nullptr);
        // A count of -1 marks shapes whose vertex number is not pinned down; their size is still
        // checked below.
        if (c.vertices > 0) {
            EXPECT_EQ(mesh->vertexCount(), c.vertices) << c.name;
        }
        EXPECT_NEAR(mesh->bounds().size().x, c.size.x, 1e-4f) << c.name;
        EXPECT_NEAR(mesh->bounds().size().y, c.size.y, 1e-4f) << c.name;
        EXPECT_NEAR(mesh->bounds().size().z, c.size.z, 1e-4f) << c.name;
        EXPECT_EQ(go->GetComponent<MeshRenderer>()->sharedMaterial(), DefaultMaterial());
        // Outward faces: normals recomputed from the winding agree with the stored ones.
        Mesh* check = Object::Instantiate(mesh);
        // Only the instantiated copy is recalculated, so the shared primitive keeps the stored
        // normals it is compared with.
        check->RecalculateNormals();
        for (int i = 0; i < check->vertexCount(); ++i)
            if (check->normals()[static_cast<std::size_t>(i)] != Vector3::zero) {
                // A product above 0.5 allows up to 60 degrees between unit normals, which leaves
                // room for smoothed ones but fails on a reversed face. Vertices whose recomputed
                // normal is zero have no direction to compare and are skipped.
                EXPECT_GT(Vector3::Dot(check->normals()[static_cast<std::size_t>(i)],
                                       mesh->normals()[static_cast<std::size_t>(i)]),
                          0.5f)
                    << c.name << " " << i;
            }
    }
    EXPECT_NE(CreatePrimitive(PrimitiveType::Cube)->GetComponent<BoxCollider>(), nullptr);
    EXPECT_NE(CreatePrimitive(PrimitiveType::Sphere)->GetComponent<SphereCollider>(), nullptr);
    // The collider's height equals the capsule mesh's size of 2 along y.
    EXPECT_FLOAT_EQ(CreatePrimitive(PrimitiveType::Capsule)->GetComponent<CapsuleCollider>()->height(), 2.0f);
    EXPECT_NE(CreatePrimitive(PrimitiveType::Cylinder)->GetComponent<CapsuleCollider>(), nullptr);
    // The plane's collider uses the shared primitive mesh itself, not a copy.
    EXPECT_EQ(CreatePrimitive(PrimitiveType::Plane)->GetComponent<MeshCollider>()->sharedMesh(),
              PrimitiveMesh(PrimitiveType::Plane));
    EXPECT_EQ(PrimitiveMesh(PrimitiveType::Cube), PrimitiveMesh(PrimitiveType::Cube));  // shared
}

TEST_F(MeshTest, EmptiedPositionsKeepTheBlendShapesForTheNextCount) {
    Mesh* mesh = Triangle();
    mesh->AddBlendShapeFrame("Push", 100.0f, std::vector<Vector3>{{0, 0, 1}, {0, 0, 2}, {0, 0, 3}}, {}, {});
    // The triangles go first, because SetVertices refuses a count lower than what they use.
    mesh->setTriangles({});
    mesh->SetVertices({});
    // Going from three vertices to none and then to four keeps the three deltas and gives the
    // added fourth vertex a zero one.
    mesh->SetVertices(std::vector<Vector3>(4, Vector3::zero));
    std::vector<Vector3> deltas, normals, tangents;
    mesh->GetBlendShapeFrameVertices(0, 0, deltas, normals, tangents);
    ASSERT_EQ(deltas.size(), 4u);
    EXPECT_EQ(deltas[2], (Vector3{0, 0, 3}));
    EXPECT_EQ(deltas[3], Vector3::zero);
    mesh->SetVertices(std::vector<Vector3>(2, Vector3::zero));  // a smaller count still cuts
    mesh->GetBlendShapeFrameVertices(0, 0, deltas, normals, tangents);
    // A smaller count that is not zero does cut the deltas, unlike the emptying above.
    EXPECT_EQ(deltas.size(), 2u);
}

TEST_F(MeshTest, BakeMeshFollowsTheBonesAndBlendShapes) {
    Mesh* mesh = Triangle();
    // Each vertex has four weights followed by the four bone indices they apply to. The second
    // vertex puts its whole weight in slot 1, which names bone 1; the third splits it evenly
    // between bones 0 and 1.
    mesh->setBoneWeights({{1, 0, 0, 0, 0, 0, 0, 0}, {0, 1, 0, 0, 0, 1, 0, 0}, {0.5f, 0.5f, 0, 0, 0, 1, 0, 0}});
    // Identity bind poses mean that the vertices were bound with both bones at the origin, so a
    // bone's later position is exactly the offset it adds.
    mesh->setBindposes({Matrix4x4::identity, Matrix4x4::identity});
    mesh->AddBlendShapeFrame("Push", 100.0f, std::vector<Vector3>{{0, 0, 2}, {0, 0, 2}, {0, 0, 2}}, {}, {});
    GameObject* go = GameObject::Create<SkinnedMeshRenderer>("Skin");
    GameObject* b0 = GameObject::Create("Bone0");
    GameObject* b1 = GameObject::Create("Bone1");
    b1->transform()->setPosition({0, 10, 0});
    auto* skin = go->GetComponent<SkinnedMeshRenderer>();
    skin->setSharedMesh(mesh);
    skin->setBones({b0->transform(), b1->transform()});

    Mesh* baked = Mesh::Create();
    skin->BakeMesh(baked);
    EXPECT_EQ(baked->vertices()[0], Vector3(0, 0, 0));
    // Bone 1 stands 10 up, so (0, 1, 0) becomes (0, 11, 0).
    EXPECT_EQ(baked->vertices()[1], Vector3(0, 11, 0));  // follows bone 1
    // Bone 0 leaves the vertex at (1, 0, 0) and bone 1 takes it to (1, 10, 0); half of each is (1,
    // 5, 0).
    EXPECT_EQ(baked->vertices()[2], Vector3(1, 5, 0));   // half each
    EXPECT_EQ(baked->triangles(), mesh->triangles());

    skin->SetBlendShapeWeight(0, 50.0f);
    skin->BakeMesh(baked);
    // The frame is reached in full at weight 100, so 50 applies half of its delta of 2, which
    // moves the vertex by 1 along z.
    EXPECT_EQ(baked->vertices()[0], Vector3(0, 0, 1));
    LogCapture log;
    // The mesh has a single blend shape, so index 3 is out of range and logs an error.
    skin->SetBlendShapeWeight(3, 1.0f);
    EXPECT_EQ(log.count(LogType::Error), 1);
}

TEST_F(MeshTest, LineAndTrailRenderersKeepTheirPoints) {
    LogCapture log;
    GameObject* go = GameObject::Create<LineRenderer>("Line");
    auto* line = go->GetComponent<LineRenderer>();
    line->SetPositions(std::vector<Vector3>{{0, 0, 0}, {4, 0, 0}, {4, 2, 0}});
    line->setStartWidth(0.5f);
    line->setEndWidth(1.0f);
    EXPECT_EQ(line->positionCount(), 3);
    EXPECT_FLOAT_EQ(line->startWidth(), 0.5f);
    // With three points the last valid index is 2; writing to 3 is an error and does not add a
    // point.
    line->SetPosition(3, Vector3::zero);
    EXPECT_EQ(log.count(LogType::Error), 1);
    // The box grows by half of the widest width, 1.0 / 2 = 0.5, on every axis, so the corner (4,
    // 2, 0) becomes (4.5, 2.5, 0.5).
    EXPECT_EQ(line->bounds().max(), Vector3(4.5f, 2.5f, 0.5f));
    line->setUseWorldSpace(false);
    go->transform()->setPosition({1, 0, 0});
    // With world space off, the points are taken as local and follow the transform: 4 + 1 = 5
    // along x.
    EXPECT_EQ(line->worldPositions()[1], Vector3(5, 0, 0));

    GameObject* mover = GameObject::Create<TrailRenderer>("Trail");
    auto* trail = mover->GetComponent<TrailRenderer>();
    trail->setTime(0.5f);
    trail->setAutodestruct(true);
    for (int i = 0; i < 10; ++i) {
        mover->transform()->setPosition({static_cast<float>(i), 0, 0});
        // One frame per move makes the trail record one point at each position, ten in all.
        Runtime::step(1);
    }
    EXPECT_EQ(trail->positionCount(), 10);
    EXPECT_EQ(trail->GetPosition(9), Vector3(9, 0, 0));
    Runtime::runFor(0.4f);  // standing: old points age out
    EXPECT_LT(trail->positionCount(), 10);
    // The Ref turns false once its object is destroyed, so it can be tested afterwards, which the
    // raw pointer cannot.
    Ref<GameObject> alive(mover);
    // Together with the 0.4 seconds before, the object has now stood still for a full second, well
    // past the trail's 0.5.
    Runtime::runFor(0.6f);
    EXPECT_FALSE(alive);  // idle for the trail's time: gone
}

TEST_F(MeshTest, TextMeshBringsItsRendererAndIsSizedByTheText) {
    GameObject* label = GameObject::Create("Label");
    auto* text = label->AddComponent<TextMesh>();
    auto* renderer = label->GetComponent<MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    // The renderer was added along with the text component, but has nothing to draw until text is
    // set.
    EXPECT_FALSE(renderer->hasGeometry());
    text->setText("ammo 12");
    text->setFontSize(20);
    text->setAnchor(TextAnchor::MiddleCenter);
    EXPECT_TRUE(renderer->hasGeometry());
    // Seven characters at size 20 advance 10 metric pixels each: 70 pixels, a tenth of a unit each.
    const Bounds b = text->localBounds();
    EXPECT_NEAR(b.size().x, 7.0f, 1e-4f);
    EXPECT_EQ(b.center, Vector3::zero);
    text->setAnchor(TextAnchor::UpperLeft);
    // Anchored at its upper left, the text extends right and down from the origin, so its lowest x
    // and its highest y are both zero.
    EXPECT_NEAR(text->localBounds().min().x, 0.0f, 1e-4f);
    EXPECT_NEAR(text->localBounds().max().y, 0.0f, 1e-4f);
}

}  // namespace
}  // namespace engine
