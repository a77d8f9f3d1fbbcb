/*
 * Builds small object trees and compares what GameObjectExtensions reports or changes with values
 * worked out by hand. The covered helpers measure bounds, walk up and down the hierarchy by name,
 * destroy children, list or replace shared meshes, and weigh triangle counts. Later steps inside a
 * test often rely on earlier ones: a renamed or deactivated object feeds the next assertion, so
 * statement order matters. No state passes from one test to another except through the engine
 * fixture they share as a base.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/testing/EngineTest.h"
#include "meshtools/extensions/GameObjectExtensions.h"
#include "meshtools/simplify/LodSwitcher.h"
#include "meshtools/tests/mesh_fixtures.h"

namespace meshtools {
namespace {

using engine::Bounds;
using engine::GameObject;
using engine::Vector3;

class HierarchyTest : public engine::testing::EngineTest {};

// Compares each component with GoogleTest's tolerance of 4 units in the last place. The checks are
// non-fatal, so one call can report all three components, and failures point at these lines, not
// at the caller.
void ExpectSame(Vector3 a, Vector3 b) {
    EXPECT_FLOAT_EQ(a.x, b.x);
    EXPECT_FLOAT_EQ(a.y, b.y);
    EXPECT_FLOAT_EQ(a.z, b.z);
}

TEST_F(HierarchyTest, WorldBoundsCountInactiveRenderersAndFallBackToThePosition) {
    GameObject* root = GameObject::Create("root");
    root->transform()->setPosition({5, 0, 0});
    // Without a renderer the box has no extent but still sits at the object's position, x = 5,
    // instead of the origin.
    Bounds empty = GameObjectExtensions::GetWorldBounds(root);
    ExpectSame(empty.center, {5, 0, 0});
    ExpectSame(empty.size(), Vector3::zero);
    ExpectSame(GameObjectExtensions::GetWorldBounds(nullptr).center, Vector3::zero);

    GameObject* child = fixtures::MakeMeshObject("child", fixtures::MakeMesh(fixtures::Cube24()));
    child->transform()->SetParent(root->transform());
    // This sets the world position, so the parent's x = 5 is not added and the cube spans 9.5 to
    // 10.5.
    child->transform()->setPosition({10, 0, 0});
    child->SetActive(false);
    const Bounds b = GameObjectExtensions::GetWorldBounds(root);
    // The root's own position must not widen the box once a renderer is found: including x = 5
    // would move the centre away from 10.
    ExpectSame(b.center, {10, 0, 0});
    ExpectSame(b.size(), {1, 1, 1});
}

TEST_F(HierarchyTest, CornersInBitOrderAndCentreFirst) {
    Bounds b;
    b.SetMinMax({0, 0, 0}, {1, 2, 3});
    const auto corners = GameObjectExtensions::GetCorners(b);
    // Bits 0, 1 and 2 of the index choose the maximum for x, y and z. Index 5 is binary 101, so x
    // and z are at their maximum and y at its minimum: {1, 0, 3}.
    const Vector3 expected[8] = {{0, 0, 0}, {1, 0, 0}, {0, 2, 0}, {1, 2, 0}, {0, 0, 3}, {1, 0, 3}, {0, 2, 3}, {1, 2, 3}};
    for (int i = 0; i < 8; ++i) ExpectSame(corners[i], expected[i]);
    const auto withCentre = GameObjectExtensions::GetCenterAndCorners(b);
    ExpectSame(withCentre[0], {0.5f, 1, 1.5f});
    // Slot 0 holds the centre, so corner 0 moves to slot 8 while corners 1 to 7 keep their own
    // index.
    for (int i = 1; i < 8; ++i) ExpectSame(withCentre[i], expected[i]);
    ExpectSame(withCentre[8], {0, 0, 0});
}

TEST_F(HierarchyTest, CommonAncestorsNamesAndChildren) {
    GameObject* parent = GameObject::Create("parent");
    GameObject* a = GameObject::Create("twin");
    GameObject* b = GameObject::Create("twin");
    a->transform()->SetParent(parent->transform());
    b->transform()->SetParent(parent->transform());
    GameObject* grandchild = GameObject::Create("grandchild");
    grandchild->transform()->SetParent(a->transform());
    GameObject* stranger = GameObject::Create("stranger");
    // An object counts as its own ancestor, which is why {a, parent} gives parent and {a, a} gives
    // a. Objects in separate trees, or a null second argument, give null.
    const struct {
        GameObject *x, *y, *ancestor;
    } cases[] = {{a, parent, parent},          {a, a, a},
                 {parent, parent, parent},     {a, b, parent},
                 {grandchild, parent, parent}, {grandchild, b, parent},
                 {grandchild, a, a},           {a, stranger, nullptr},
                 {a, nullptr, nullptr}};
    for (const auto& c : cases) {
        const std::string names = c.x->name() + ", " + (c.y ? c.y->name() : "null");
        EXPECT_EQ(GameObjectExtensions::FindCommonAncestor(c.x, c.y), c.ancestor) << names;
        // The answer must not depend on argument order. The null row is skipped here, so null is
        // tried only as the second argument.
        if (c.y) {
            EXPECT_EQ(GameObjectExtensions::FindCommonAncestor(c.y, c.x), c.ancestor) << "swapped: " << names;
        }
    }
    EXPECT_EQ(GameObjectExtensions::GetRootObject(a), parent);
    EXPECT_EQ(GameObjectExtensions::FindParentByName(a, "parent"), parent);
    // Both twins match; the one attached first is returned.
    EXPECT_EQ(GameObjectExtensions::FindChildByName(parent, "twin"), a);
    EXPECT_EQ(GameObjectExtensions::FindChildByName(parent, "nobody"), nullptr);

    EXPECT_FALSE(GameObjectExtensions::IsNameUnique(parent, "twin"));
    // Numbering goes on from the number passed in: 4 leads to the suffix 5, and the number used is
    // returned so that a caller can hand it to the next call.
    EXPECT_EQ(GameObjectExtensions::MakeNameUnique(b, parent, 4), 5);
    EXPECT_EQ(b->name(), "twin 5");
    EXPECT_EQ(GameObjectExtensions::MakeNameUnique(b, parent, 5), 5);  // now unique: unchanged

    b->SetActive(false);
    // With true, only the inactive b goes and the active a survives. The count is read after a
    // loop step here, while the call with false below must show zero children at once.
    GameObjectExtensions::DestroyChildren(parent, true);
    engine::Runtime::step();
    EXPECT_EQ(parent->transform()->childCount(), 1);
    EXPECT_EQ(parent->transform()->GetChild(0)->gameObject(), a);
    GameObjectExtensions::DestroyChildren(parent, false);
    EXPECT_EQ(parent->transform()->childCount(), 0);
}

TEST_F(HierarchyTest, SharedMeshesStayAlignedWithTheirComponents) {
    engine::Mesh* cube = fixtures::MakeMesh(fixtures::Cube24(), "cube");
    engine::Mesh* skin = fixtures::MakeMesh(fixtures::Grid(2), "skin");
    GameObject* root = fixtures::MakeMeshObject("root", cube);
    GameObject* empty = GameObject::Create("empty");
    // A filter that never gets a mesh, to show that it still takes up a slot in the list.
    empty->AddComponent<engine::MeshFilter>();
    empty->transform()->SetParent(root->transform());
    GameObject* skinned = GameObject::Create("skinned");
    skinned->AddComponent<engine::SkinnedMeshRenderer>()->setSharedMesh(skin);
    skinned->transform()->SetParent(root->transform());

    const auto meshes = GameObjectExtensions::GetSharedMeshes(root);
    ASSERT_TRUE(meshes);
    ASSERT_EQ(meshes->size(), 3u);
    // Index i belongs to the i-th mesh component found, so the empty filter yields null at 1 and
    // does not shift skin down to that place.
    EXPECT_EQ((*meshes)[0], cube);
    EXPECT_EQ((*meshes)[1], nullptr);
    EXPECT_EQ((*meshes)[2], skin);
    // With no mesh component at all the result itself tests false, which differs from a list
    // containing nulls.
    EXPECT_FALSE(GameObjectExtensions::GetSharedMeshes(GameObject::Create("bare")));
    EXPECT_EQ(GameObjectExtensions::GetFirstSharedMesh(root), cube);
    EXPECT_EQ(GameObjectExtensions::GetTotalVertexCount(root), cube->vertexCount() + skin->vertexCount());
}

TEST_F(HierarchyTest, SetSharedMeshesAboveLevelZeroGoesThroughASwitcher) {
    engine::Mesh* cube = fixtures::MakeMesh(fixtures::Cube24(), "cube");
    engine::Mesh* coarse = fixtures::MakeMesh(fixtures::Grid(1), "coarse");
    GameObject* go = fixtures::MakeMeshObject("go", cube);
    const std::vector<engine::Mesh*> level2 = {coarse};
    // The list is indexed by component, not by level: its one entry is the level 2 mesh for the
    // single filter of go.
    GameObjectExtensions::SetSharedMeshes(go, &level2, true, 2);
    const LodSwitcher* switcher = go->GetComponent<LodSwitcher>();
    ASSERT_NE(switcher, nullptr);
    // The switcher takes the mesh already shown as level 0 and leaves a null gap at level 1, which
    // was never supplied. The filter keeps showing cube.
    EXPECT_EQ(switcher->GetLevelMesh(0), cube);
    EXPECT_EQ(switcher->GetLevelMesh(1), nullptr);
    EXPECT_EQ(switcher->GetLevelMesh(2), coarse);
    EXPECT_EQ(go->GetComponent<engine::MeshFilter>()->sharedMesh(), cube);

    GameObjectExtensions::SetSharedMeshes(go, nullptr, true, 0);  // beyond the array at level 0: cleared
    EXPECT_EQ(go->GetComponent<engine::MeshFilter>()->sharedMesh(), nullptr);
}

TEST_F(HierarchyTest, WeightedTriangleLoadAndStatistics) {
    engine::Mesh* mesh = engine::Mesh::Create("two");
    mesh->SetVertices(std::vector<Vector3>(3, Vector3::zero));
    mesh->setSubMeshCount(2);
    // Only the index counts matter here, so every triangle may use vertex 0: 300 indices are 100
    // triangles and 600 are 200.
    const std::vector<int> first(300, 0), second(600, 0);
    mesh->SetTriangles(first, 0);
    mesh->SetTriangles(second, 1);
    GameObject* go = fixtures::MakeMeshObject("load", mesh);
    // The second submesh weighs 1.1 times as much per triangle as the first: (100 + 220) / 65536
    // is about 0.0049.
    EXPECT_FLOAT_EQ(GameObjectExtensions::GetWeightedTriangleLoad(go), (100.0f + 1.1f * 200.0f) / 65536.0f);
    // The first 30 characters end with the first digit of the third figure, so the remainder of
    // the text is left unchecked.
    EXPECT_EQ(GameObjectExtensions::GetMeshStatistics(go).substr(0, 30), "1 mesh filters, 2 submeshes, 3");

    GameObject* broken = GameObject::Create("broken");
    broken->AddComponent<engine::MeshFilter>();
    // An empty filter is an error for the load, whereas the vertex total in the shared mesh test
    // above simply passes over one.
    EXPECT_THROW(GameObjectExtensions::GetWeightedTriangleLoad(broken), engine::NullReferenceException);
}

}  // namespace
}  // namespace meshtools
