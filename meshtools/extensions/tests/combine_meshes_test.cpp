/*
 * Runs GameObjectExtensions::CombineMeshes on small scenes and checks the meshes it returns, the
 * renderers it fills and the sources it hides. The fixture supplies a fresh root and three
 * materials; its helpers build a strip mesh, put it on a child of root and set up static or
 * skinned rendering. A test first completes its hierarchy, then combines, then compares vertex
 * counts, submeshes, names and active flags. Creation order matters, because sources are met in
 * the order they were parented and several expectations name the first one.
 */
#include <algorithm>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/testing/EngineTest.h"
#include "meshtools/MeshToolsError.h"
#include "meshtools/MeshToolsTexts.h"
#include "meshtools/extensions/GameObjectExtensions.h"

namespace meshtools {
namespace {

using engine::GameObject;
using engine::Material;
using engine::Matrix4x4;
using engine::Mesh;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;

// GoogleTest builds a new fixture for each test, so root and materials never carry over. Tests
// that loop over cases replace root themselves.
class CombineMeshesTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        root = GameObject::Create("root");
        // The loop variable is a reference to the pointer, so the new material lands in the array;
        // a plain copy would leave the entries null.
        for (Material*& m : materials) m = Material::Create(engine::Shader::Find("Standard"));
    }
    // A strip of `count` vertices (count >= 3) with one triangle per submesh, named `name`.
    static Mesh* Strip(int count, const char* name = "strip", int submeshes = 1) {
        // Vertices run in two columns: 0 is (0, 0), 1 is (1, 0), 2 is (0, 1), 3 is (1, 1). Submesh
        // s uses vertices 0, 1 + s and 2 + s, so count must be at least submeshes + 2; two
        // submeshes need four vertices. Vertices past the last triangle stay unused.
        Mesh* m = Mesh::Create(name);
        std::vector<Vector3> v(count);
        std::vector<Vector2> uv(count);
        for (int i = 0; i < count; ++i) {
            v[i] = {static_cast<float>(i % 2), static_cast<float>(i / 2), 0};
            // One constant value for the second UV set, so the lightmap test can predict the
            // scaled result whichever vertex it reads.
            uv[i] = {0.5f, 0.5f};
        }
        m->SetVertices(v);
        m->SetUVs(1, uv);
        // The submesh count comes before the loop so that submesh s exists when its triangles are
        // written.
        m->setSubMeshCount(submeshes);
        for (int s = 0; s < submeshes; ++s) m->SetTriangles(std::vector<int>{0, 1 + s, 2 + s}, s);
        return m;
    }
    // `count` vertices (even) in two columns, every one used by the strip's triangles.
    static Mesh* FullStrip(int count) {
        Mesh* m = Mesh::Create("full");
        std::vector<Vector3> v(count);
        for (int i = 0; i < count; ++i) v[i] = {static_cast<float>(i % 2), static_cast<float>(i / 2), 0};
        std::vector<int> t;
        // Each step joins row r to row r + 1 with two triangles. Four vertices give one quad, 0 1
        // 3 and 0 3 2, and no vertex is left over, so the combined vertex count equals the sum of
        // the inputs.
        for (int r = 0; r + 1 < count / 2; ++r)
            t.insert(t.end(), {2 * r, 2 * r + 1, 2 * r + 3, 2 * r, 2 * r + 3, 2 * r + 2});
        // Chosen before vertices and triangles are set, since 16-bit indices could not address the
        // later rows of such a mesh.
        if (count > Mesh::kMaxVertices16) m->setIndexFormat(engine::IndexFormat::UInt32);
        m->SetVertices(v);
        m->setTriangles(t);
        return m;
    }
    // Material i belongs to submesh i. A list shorter than the submesh count is allowed and leaves
    // the later submeshes without a slot, which one case below relies on.
    GameObject* Source(const char* name, Mesh* mesh, std::vector<Material*> mats, GameObject* parent = nullptr) {
        GameObject* go = GameObject::Create(name);
        go->AddComponent<engine::MeshFilter>()->setSharedMesh(mesh);
        go->AddComponent<engine::MeshRenderer>()->setSharedMaterials(mats);
        // With false the local transform is kept as it is, so a source sits at its parent's origin
        // until a test moves it.
        go->transform()->SetParent((parent ? parent : root)->transform(), false);
        return go;
    }
    // A child of root skinned wholly to one bone.
    GameObject* SkinnedSource(const char* name, Mesh* mesh, Transform* bone, const Matrix4x4& bind) {
        std::vector<engine::BoneWeight> weights(mesh->vertexCount());
        // Full weight on the first influence only. The bone and bind pose lists below hold one
        // entry each and are matched by position, so they must stay the same length.
        for (auto& w : weights) w.weight0 = 1.0f;
        mesh->setBoneWeights(weights);
        mesh->setBindposes({bind});
        GameObject* go = GameObject::Create(name);
        auto* r = go->AddComponent<engine::SkinnedMeshRenderer>();
        r->setSharedMesh(mesh);
        r->setBones({bone});
        r->setSharedMaterials({materials[0]});
        go->transform()->SetParent(root->transform(), false);
        return go;
    }
    // Needs a MeshFilter on the object; a combined result that is skinned carries a
    // SkinnedMeshRenderer and is read through that instead.
    static Mesh* OutputMesh(const GameObject* go) { return go->GetComponent<engine::MeshFilter>()->sharedMesh(); }

    GameObject* root = nullptr;
    Material* materials[3] = {};
};

// 30000 + 30000 = 60000 vertices still fit 16-bit indices, while adding the next 10000 would make
// 70000, so c opens a second batch.
TEST_F(CombineMeshesTest, LargeInputsSplitIntoChildBatchesBelowTheIndexLimit) {
    Source("a", FullStrip(30000), {materials[0]});
    Source("b", FullStrip(30000), {materials[0]});
    Source("c", FullStrip(10000), {materials[0]});
    const std::vector<Mesh*> meshes = GameObjectExtensions::CombineMeshes(root);
    ASSERT_EQ(meshes.size(), 2u);
    // With more than one batch the outputs become children of root, numbered from 1, in the same
    // order as the returned meshes.
    GameObject* first = GameObjectExtensions::FindChildByName(root, std::string(texts::kBatchPrefix) + "1");
    GameObject* second = GameObjectExtensions::FindChildByName(root, std::string(texts::kBatchPrefix) + "2");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(OutputMesh(first), meshes[0]);
    EXPECT_EQ(OutputMesh(second), meshes[1]);
    EXPECT_NE(first->GetComponent<engine::MeshRenderer>(), nullptr);
    EXPECT_EQ(meshes[0]->vertexCount(), 60000);
    EXPECT_EQ(meshes[1]->vertexCount(), 10000);
    EXPECT_NE(second->GetComponent<engine::MeshRenderer>(), nullptr);
}

// Sources a, b and c use materials 1 and 0, then 1, then 2. The submesh order follows first use,
// 1, 0, 2, and b joins the submesh that a already opened for material 1.
TEST_F(CombineMeshesTest, MaterialsMakeSubmeshesInFirstMetOrderAndMirrorsFlipTheWinding) {
    Source("a", Strip(4, "m", 2), {materials[1], materials[0]});
    GameObject* mirrored = Source("b", Strip(3), {materials[1]});
    // A negative scale on one axis turns triangles inside out, so the combiner has to swap two
    // corners for b to keep facing the same way.
    mirrored->transform()->setLocalScale({-1, 1, 1});
    Source("c", Strip(3), {materials[2]});
    const std::vector<Mesh*> meshes = GameObjectExtensions::CombineMeshes(root);
    ASSERT_EQ(meshes.size(), 1u);
    Mesh* m = meshes[0];
    ASSERT_EQ(m->subMeshCount(), 3);
    EXPECT_EQ(root->GetComponent<engine::MeshRenderer>()->sharedMaterials(),
              (std::vector<Material*>{materials[1], materials[0], materials[2]}));
    const std::vector<int> shared = m->GetTriangles(0);  // a's submesh 0 and the mirrored b
    // Three indices from a come first, then three from b, so entries 3 to 5 are the mirrored
    // triangle.
    ASSERT_EQ(shared.size(), 6u);
    EXPECT_EQ(shared[4], shared[3] + 2);  // (a, c, b): the winding is reversed
    EXPECT_EQ(shared[5], shared[3] + 1);
    EXPECT_EQ(m->vertices()[shared[5]].x, -1.0f);  // (1, 0, 0) through the mirror
}

// The first lightmap index met, 2, decides which lightmapped sources join. b uses 5 and is left
// alone and visible, since one renderer can hold only one index.
TEST_F(CombineMeshesTest, OnlyTheFirstLightmapIsCombinedWithScaledLightmapUv) {
    GameObject* a = Source("a", Strip(3), {materials[0]});
    a->GetComponent<engine::MeshRenderer>()->setLightmapIndex(2);
    a->GetComponent<engine::MeshRenderer>()->setLightmapScaleOffset({0.5f, 0.5f, 0.25f, 0.0f});
    GameObject* b = Source("b", Strip(3), {materials[0]});
    b->GetComponent<engine::MeshRenderer>()->setLightmapIndex(5);
    // c keeps the default lightmap index and is still taken along, giving 3 + 3 = 6 vertices with
    // a.
    Source("c", Strip(3), {materials[0]});
    const std::vector<Mesh*> meshes = GameObjectExtensions::CombineMeshes(root);
    ASSERT_EQ(meshes.size(), 1u);
    EXPECT_EQ(meshes[0]->vertexCount(), 6);
    EXPECT_EQ(root->GetComponent<engine::MeshRenderer>()->lightmapIndex(), 2);
    EXPECT_EQ(meshes[0]->uv2()[0], (Vector2{0.5f, 0.25f}));  // 0.25 + 0.5·0.5, 0 + 0.5·0.5
    EXPECT_TRUE(b->activeSelf());
    EXPECT_FALSE(a->activeSelf());
}

// When root draws something itself, its own mesh is combined too, 3 + 3 = 6 vertices, and the
// result goes beside root under holder. Placed on or below root, it would vanish when root is
// deactivated.
TEST_F(CombineMeshesTest, ARenderedRootGetsASiblingAndIsHidden) {
    GameObject* holder = GameObject::Create("holder");
    root->transform()->SetParent(holder->transform());
    root->AddComponent<engine::MeshFilter>()->setSharedMesh(Strip(3));
    root->AddComponent<engine::MeshRenderer>()->setSharedMaterials({materials[0]});
    // This object has no parent, so the name counts as taken anywhere in the scene, not just among
    // the children of holder.
    GameObject::Create(std::string("root") + texts::kCombinedSuffix);  // the first name is taken
    Source("a", Strip(3), {materials[0]});
    GameObjectExtensions::CombineMeshes(root);
    // The taken name gets the separator and a number, starting at 0.
    GameObject* output = GameObjectExtensions::FindChildByName(
        holder, std::string("root") + texts::kCombinedSuffix + texts::kCombineSeparator + "0");
    ASSERT_NE(output, nullptr);
    EXPECT_EQ(OutputMesh(output)->vertexCount(), 6);
    EXPECT_FALSE(root->activeSelf());
}

TEST_F(CombineMeshesTest, AnExcludedSubmeshIsLeftOutAndItsSourceStaysVisible) {
    GameObject* group = GameObject::Create("group");
    group->transform()->SetParent(root->transform());
    GameObject* partial = Source("partial", Strip(4, "two", 2), {materials[0], materials[1]}, group);
    GameObject* whole = Source("whole", Strip(3), {materials[0]}, group);
    // An exclusion key is object name, mesh name and submesh index joined by the separator. Here
    // it drops submesh 1 of partial and keeps its submesh 0.
    const std::vector<Mesh*> meshes = GameObjectExtensions::CombineMeshes(
        root, {std::string("partial") + texts::kCombineSeparator + "two" + texts::kCombineSeparator + "1"});
    ASSERT_EQ(meshes.size(), 1u);
    // The kept part of partial and all of whole use materials[0], so they share one submesh.
    EXPECT_EQ(meshes[0]->subMeshCount(), 1);
    EXPECT_TRUE(partial->activeSelf());
    EXPECT_TRUE(group->activeSelf());  // something under it was left out
    EXPECT_FALSE(whole->activeSelf());
}

// Vertex colours that are all opaque black are treated as no colours. A hierarchy with no mesh to
// combine throws, and must do so before any output object is made.
TEST_F(CombineMeshesTest, BlackColoursGiveNoChannelAndNothingToCombineCreatesNothing) {
    Mesh* m = Strip(3);
    m->SetColors(std::vector<engine::Color>(3, engine::Color{0, 0, 0, 1}));
    Source("a", m, {materials[0]});
    const std::vector<Mesh*> meshes = GameObjectExtensions::CombineMeshes(root);
    EXPECT_TRUE(meshes[0]->colors().empty());

    GameObject* empty = GameObject::Create("empty");
    GameObject::Create("child")->transform()->SetParent(empty->transform());
    // Counted after empty and its child exist, so a difference could only come from an object the
    // failed call left behind.
    const int before = static_cast<int>(engine::Object::FindObjectsOfType<GameObject>().size());
    EXPECT_THROW(GameObjectExtensions::CombineMeshes(empty), MeshToolsError);
    EXPECT_EQ(static_cast<int>(engine::Object::FindObjectsOfType<GameObject>().size()), before);
}

// A source that no batch can hold is named once and stays seen; the others are still combined.
TEST_F(CombineMeshesTest, ASourceTooLargeForAnyBatchIsSkippedWithAWarning) {
    // Created before the combine call, so that it records what the call logs.
    engine::LogCapture log;
    GameObject* a = Source("a", FullStrip(1000), {materials[0]});
    // 65536 vertices exceed a batch even when alone, so starting a new batch cannot help and the
    // source is skipped.
    GameObject* big = Source("big", FullStrip(65536), {materials[0]});
    GameObject* c = Source("c", FullStrip(1000), {materials[0]});
    const std::vector<Mesh*> meshes = GameObjectExtensions::CombineMeshes(root);
    ASSERT_EQ(meshes.size(), 1u);
    // 1000 + 1000: a and c still share one batch although big stood between them.
    EXPECT_EQ(meshes[0]->vertexCount(), 2000);
    EXPECT_TRUE(big->activeSelf());
    EXPECT_FALSE(a->activeSelf());
    EXPECT_FALSE(c->activeSelf());
    EXPECT_EQ(log.count(engine::LogType::Warning), 1);
    EXPECT_TRUE(log.contains(engine::LogType::Warning, std::string(texts::kTooLargeToCombineStart) + "big_full"));
}

// Left out of the combined mesh, a renderer stays seen even when its parent was combined.
TEST_F(CombineMeshesTest, WhatIsLeftOutStaysVisibleUnderACombinedParent) {
    // One reason for a child to be left out. childLightmap is -1 for none, nullSlot gives the
    // child a null material, and excluded holds exclusion keys as CombineMeshes takes them.
    struct Case {
        const char* name;
        int childSubmeshes;
        int childLightmap;
        bool nullSlot;
        std::vector<std::string> excluded;
    };
    const Case cases[] = {
        {"excluded submesh", 2, -1, false, {std::string("child") + texts::kCombineSeparator + "two" + texts::kCombineSeparator + "1"}},
        {"another lightmap", 1, 7, false, {}},
        {"null material slot", 1, -1, true, {}},
        {"submesh without a slot", 2, -1, false, {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // A new root for each case keeps the objects of earlier cases out of the hierarchy being
        // combined.
        root = GameObject::Create("root");
        GameObject* parent = Source("parent", Strip(3, "p"), {materials[0]});
        // The parent gets lightmap 2 only when the child has one, so that 2 and 7 differ. In the
        // other cases both are -1 and the lightmap cannot be what leaves the child out.
        parent->GetComponent<engine::MeshRenderer>()->setLightmapIndex(k.childLightmap >= 0 ? 2 : -1);
        std::vector<Material*> slots = {k.nullSlot ? nullptr : materials[1]};
        // The second slot is added only for the exclusion case. The last case keeps two submeshes
        // and one material, so its submesh 1 has no slot.
        if (k.childSubmeshes == 2 && !k.excluded.empty()) slots.push_back(materials[2]);
        GameObject* child = Source("child", Strip(4, "two", k.childSubmeshes), slots, parent);
        child->GetComponent<engine::MeshRenderer>()->setLightmapIndex(k.childLightmap);
        GameObjectExtensions::CombineMeshes(root, k.excluded);
        // activeInHierarchy is false as soon as one ancestor is inactive, so the combined parent
        // has to be hidden by disabling its renderer and not by deactivating its object.
        EXPECT_TRUE(child->activeInHierarchy());
        EXPECT_TRUE(child->GetComponent<engine::MeshRenderer>()->enabled());
        EXPECT_FALSE(parent->GetComponent<engine::MeshRenderer>()->enabled());  // its own part is combined
    }
}

// A blend-shaped source serves as the base of its batch and its vertices must enter the total
// once. Counted twice, the first case would reach 81000 instead of 41000 and split for no reason.
TEST_F(CombineMeshesTest, SkinnedSourcesAreCountedOnceAgainstTheLimit) {
    engine::LogCapture log;
    // root is read when the lambda runs, so each case binds its meshes to the transform of its own
    // root.
    auto skinned = [&](const char* name, Mesh* mesh) {
        return SkinnedSource(name, mesh, root->transform(), Matrix4x4::identity);
    };
    // Vertex counts of the two sources in hierarchy order, which of them carries the blend shape,
    // and the number of batches wanted.
    struct Case {
        const char* name;
        int first, second;
        bool shapedSecond;
        std::size_t batches;
    };
    const Case cases[] = {
        {"shaped body and a hat", 40000, 1000, false, 1},
        {"hat first, shaped body", 1000, 40000, true, 1},
        {"shaped body and a coat over the limit together", 40000, 30000, false, 2},
        {"coat first, then the shaped body", 30000, 40000, true, 2},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        root = GameObject::Create("root");
        Mesh* a = FullStrip(k.first);
        Mesh* b = FullStrip(k.second);
        Mesh* shaped = k.shapedSecond ? b : a;
        // A blend shape frame takes one position delta per vertex; the normal and tangent deltas
        // are left empty.
        shaped->AddBlendShapeFrame("Breathe", 100.0f, std::vector<Vector3>(shaped->vertexCount(), Vector3{0, 0, 1}),
                                   {}, {});
        GameObject* first = skinned("first", a);
        GameObject* second = skinned("second", b);
        const std::vector<Mesh*> meshes = GameObjectExtensions::CombineMeshes(root);
        ASSERT_EQ(meshes.size(), k.batches);
        int vertices = 0;
        for (const Mesh* m : meshes) vertices += m->vertexCount();
        EXPECT_EQ(vertices, k.first + k.second);  // nothing twice, nothing lost
        // The shape must be in the first batch even when its source comes second. In the last case
        // the first mesh therefore holds at least the 40000 shaped vertices, not the 30000 of the
        // coat.
        EXPECT_EQ(meshes[0]->blendShapeCount(), 1);
        EXPECT_EQ(meshes[0]->vertexCount() >= shaped->vertexCount(), true);
        EXPECT_FALSE(first->activeSelf());
        EXPECT_FALSE(second->activeSelf());
    }
    // Checked after the loop, so it covers every case: splitting into batches is not reported as a
    // source too large.
    EXPECT_EQ(log.count(engine::LogType::Warning), 0);
}

TEST_F(CombineMeshesTest, SkinnedSourcesKeepABlendShapeBaseFirstAndMergeTheirBones) {
    engine::LogCapture log;
    GameObject* bone = GameObject::Create("bone");
    // Moved before the bind pose is read below, so worldToLocalMatrix is a translation by (0, -2,
    // 0).
    bone->transform()->setPosition({0, 2, 0});
    auto skinnedSource = [&](const char* name, Mesh* mesh, Matrix4x4 bind) {
        return SkinnedSource(name, mesh, bone->transform(), bind);
    };
    Mesh* plain = Strip(3, "plain");
    Mesh* shaped = Strip(4, "shaped");
    shaped->AddBlendShapeFrame("Smile", 100.0f, std::vector<Vector3>(4, Vector3{0, 0, 1}), {}, {});
    // The plain source is parented first, yet the shaped one must become the base, so the output
    // order is not simply the hierarchy order.
    skinnedSource("plain", plain, bone->transform()->worldToLocalMatrix());
    skinnedSource("shaped", shaped, Matrix4x4::Translate({0, -1, 0}));  // another bind pose for the bone
    const std::vector<Mesh*> meshes = GameObjectExtensions::CombineMeshes(root);
    ASSERT_EQ(meshes.size(), 1u);
    Mesh* m = meshes[0];
    EXPECT_EQ(m->blendShapeCount(), 1);
    std::vector<Vector3> deltas, normals, tangents;
    m->GetBlendShapeFrameVertices(0, 0, deltas, normals, tangents);
    ASSERT_EQ(deltas.size(), static_cast<std::size_t>(m->vertexCount()));
    EXPECT_EQ(deltas[0], (Vector3{0, 0, 1}));  // the base's vertices come first
    // The shaped strip has four vertices but its one triangle uses three; the unused one is
    // dropped, giving 3 + 3 and not 4 + 3.
    EXPECT_EQ(m->vertexCount(), 6);
    EXPECT_EQ(m->bindposes().size(), 1u);  // one bone shared by both
    // Differing bind poses are logged as plain information, under the source that was rebound and
    // the bone concerned.
    EXPECT_TRUE(log.contains(engine::LogType::Log, std::string("plain") + texts::kBindPoseConflict + "bone"));
    auto* renderer = root->GetComponent<engine::SkinnedMeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(renderer->bones(), (std::vector<Transform*>{bone->transform()}));
    // Rebound through the merged bind pose, the plain mesh still skins to where it stood.
    const std::vector<Vector3> source = plain->vertices();
    // Index 3 is the first vertex of plain, after the three of the base. It stood at world (0, 0,
    // 0), and the merged pose puts a vertex 2 - 1 = 1 higher, so the stored y has to be -1.
    const Vector3 rebound = m->vertices()[3];
    const Vector3 world = (bone->transform()->localToWorldMatrix() * Matrix4x4::Translate({0, -1, 0})).MultiplyPoint3x4(rebound);
    const Vector3 before = (bone->transform()->localToWorldMatrix() * bone->transform()->worldToLocalMatrix()).MultiplyPoint3x4(source[0]);
    EXPECT_NEAR(world.x, before.x, 1e-4f);
    EXPECT_NEAR(world.y, before.y, 1e-4f);
}

}  // namespace
}  // namespace meshtools
