/*
 * Checks how MeshCombiner merges the meshes of its children into one, and what happens when their
 * vertices exceed the limit for a single mesh. In that case the combiner's object is replaced by
 * two new ones of the same name, each taking half of the mesh children and combining them again.
 * Because the old object is gone afterwards, the tests find the halves by name and watch destroyed
 * objects through Ref. Large vertex counts are chosen to land on one side or the other of the
 * limit: 60000 still merges, 65000 splits.
 */
#include <algorithm>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/testing/EngineTest.h"
#include "meshtools/MeshToolsTexts.h"
#include "meshtools/extensions/MeshCombiner.h"

namespace meshtools {
namespace {

using engine::GameObject;
using engine::Mesh;
using engine::Vector3;

// Live objects of that name, in creation order.
std::vector<GameObject*> Named(const std::string& name) {
    std::vector<GameObject*> out;
    for (GameObject* go : engine::Object::FindObjectsOfType<GameObject>())
        if (go->name() == name) out.push_back(go);
    // The search promises no useful order, so instance ids supply it; the tests rely on index 0
    // being the first half.
    std::sort(out.begin(), out.end(),
              [](const GameObject* a, const GameObject* b) { return a->GetInstanceID() < b->GetInstanceID(); });
    return out;
}

class MeshCombinerTest : public engine::testing::EngineTest {
protected:
    // A mesh of `count` vertices along x with one triangle per submesh.
    static Mesh* Points(int count, int submeshes = 1) {
        Mesh* m = Mesh::Create("points");
        std::vector<Vector3> v(count);
        // Rows of 100 vertices: vertex 30000 of a mesh lies at (0, 300, 0), so z is free to reveal
        // a child's offset.
        for (int i = 0; i < count; ++i) v[i] = {static_cast<float>(i % 100), static_cast<float>(i / 100), 0};
        m->SetVertices(v);
        m->setSubMeshCount(submeshes);
        // Submesh s gets the triangle {0, 1 + s, 100 + s}, so submesh 1 is {0, 2, 101} and can be
        // told apart from submesh 0 after merging.
        for (int s = 0; s < submeshes; ++s) m->SetTriangles(std::vector<int>{0, 1 + s, 100 + s}, s);
        return m;
    }
    GameObject* Child(GameObject* parent, Mesh* mesh) {
        GameObject* go = GameObject::Create("child");
        go->AddComponent<engine::MeshFilter>()->setSharedMesh(mesh);
        go->AddComponent<engine::MeshRenderer>();
        go->transform()->SetParent(parent->transform());
        return go;
    }
    // Creates one child per count, in order, so child i has counts[i] vertices. The combiner's own
    // object starts without a MeshFilter.
    MeshCombiner* Combiner(std::vector<int> counts) {
        GameObject* go = GameObject::Create("combiner");
        MeshCombiner* c = go->AddComponent<MeshCombiner>();
        for (int n : counts) Child(go, Points(n));
        return c;
    }
    // Needs an object that has a MeshFilter, since the lookup result is used directly.
    static Mesh* OwnMesh(const GameObject* go) { return go->GetComponent<engine::MeshFilter>()->sharedMesh(); }
};

TEST_F(MeshCombinerTest, ChildrenUnderTheLimitMergeIntoOneMesh) {
    MeshCombiner* c = Combiner({30000, 30000});
    GameObject* go = c->gameObject();
    // Vertex 30000 of the merged mesh is the first one of this child, so its z must come out as 5.
    go->transform()->GetChild(1)->setPosition({0, 0, 5});
    c->Combine();
    Mesh* merged = OwnMesh(go);
    ASSERT_NE(merged, nullptr);
    EXPECT_EQ(merged->name(), texts::kCombinedMeshName);
    EXPECT_EQ(merged->vertexCount(), 60000);
    EXPECT_EQ(merged->vertices()[30000].z, 5.0f);  // each child through its own matrix
    // The second child's indices are raised by the 30000 vertices in front of them: {0, 1, 100}
    // becomes {30000, 30001, 30100}.
    EXPECT_EQ(merged->GetTriangles(0), (std::vector<int>{0, 1, 100, 30000, 30001, 30100}));
    EXPECT_EQ(go->transform()->childCount(), 2);  // the children stay
}

TEST_F(MeshCombinerTest, OverTheLimitTheChildrenSplitBetweenTwoNewObjects) {
    MeshCombiner* pair = Combiner({32500, 32500});
    // A Ref tests false once its object has been destroyed, which a raw pointer could not show.
    const engine::Ref<GameObject> pairObject = pair->gameObject();
    pair->Combine();
    EXPECT_FALSE(pairObject);
    const std::vector<GameObject*> halves = Named("combiner");
    ASSERT_EQ(halves.size(), 2u);
    for (GameObject* half : halves) {
        EXPECT_EQ(half->transform()->childCount(), 1);
        EXPECT_EQ(half->GetComponent<MeshCombiner>(), nullptr);  // one child: left alone
    }

    MeshCombiner* three = Combiner({30000, 30000, 30000});
    // Renamed so that the search below does not pick up the halves left by the first part of the
    // test.
    three->gameObject()->setName("three");
    three->Combine();
    const std::vector<GameObject*> parts = Named("three");
    ASSERT_EQ(parts.size(), 2u);
    // The split goes by number of children, rounded down for the first half: 3 / 2 = 1, leaving
    // two. Those two add up to 60000 and so merge without another split.
    EXPECT_EQ(parts[0]->transform()->childCount(), 1);
    EXPECT_EQ(parts[1]->transform()->childCount(), 2);
    EXPECT_EQ(OwnMesh(parts[1])->vertexCount(), 60000);
}

TEST_F(MeshCombinerTest, ASplitKeepsWhatItDoesNotMoveUnderTheFirstHalfInItsWorldPose) {
    MeshCombiner* c = Combiner({32500, 32500});
    GameObject* go = c->gameObject();
    go->transform()->setPosition({10, 0, 0});
    GameObject* inactive = Child(go, Points(40000));
    // Inactive, so its 40000 vertices take no part in the merge.
    inactive->SetActive(false);
    GameObject* group = GameObject::Create("group");
    // Passing false keeps the local pose, so the group moves along with the combiner at x = 10;
    // its local y of 2 then gives the world position (10, 2, 0).
    group->transform()->SetParent(go->transform(), false);
    group->transform()->setLocalPosition({0, 2, 0});
    GameObject* groupedMesh = Child(group, Points(10));
    GameObject* lamp = GameObject::Create("lamp");
    lamp->AddComponent<engine::Light>();
    lamp->transform()->SetParent(group->transform(), false);
    GameObject* trigger = GameObject::Create("trigger");
    trigger->AddComponent<engine::BoxCollider>()->setIsTrigger(true);
    trigger->transform()->SetParent(go->transform(), false);
    trigger->transform()->setLocalPosition({0, 0, 3});
    // Taken before the merge, because these handles are the way to tell afterwards which objects
    // survived.
    const engine::Ref<GameObject> kept[] = {inactive, group, lamp, trigger, groupedMesh};
    const engine::Ref<GameObject> combinerObject = go;

    // Both c and go are dangling after this call; only combinerObject may still be consulted.
    c->Combine();
    EXPECT_FALSE(combinerObject);
    // Fatal on purpose: the lines below dereference these objects.
    for (const engine::Ref<GameObject>& k : kept) ASSERT_TRUE(k) << "lost in the split";
    const std::vector<GameObject*> halves = Named("combiner");
    ASSERT_EQ(halves.size(), 2u);
    engine::Transform* first = halves[0]->transform();
    EXPECT_EQ(inactive->transform()->parent(), first);
    EXPECT_EQ(group->transform()->parent(), first);
    EXPECT_EQ(trigger->transform()->parent(), first);
    EXPECT_EQ(lamp->transform()->parent(), group->transform()) << "a branch moves whole";
    EXPECT_FALSE(inactive->activeSelf());
    // The new parent must not shift anything: world positions are the same as before the split.
    EXPECT_EQ(group->transform()->position(), Vector3(10, 2, 0));
    EXPECT_EQ(trigger->transform()->position(), Vector3(10, 0, 3));
    // The mesh under the group went to a half of its own; the inactive mesh was combined nowhere.
    EXPECT_EQ(groupedMesh->transform()->parent(), halves[1]->transform());
    // Three active meshes split 1 to 2, so the second half holds 32500 + 10 = 32510 vertices.
    EXPECT_EQ(OwnMesh(halves[1])->vertexCount(), 32510);
}

TEST_F(MeshCombinerTest, ADestroyedChildMeshIsLeftOutButCountsInTheSplit) {
    GameObject* go = GameObject::Create("holes");
    MeshCombiner* c = go->AddComponent<MeshCombiner>();
    Child(go, Points(30000));
    Mesh* doomed = Points(10);
    Child(go, doomed);
    Child(go, Points(30000));
    Child(go, Points(30000));
    // Destroyed at once, so the filter already has no mesh when Combine runs.
    engine::Object::DestroyImmediate(doomed);
    c->Combine();
    const std::vector<GameObject*> parts = Named("holes");
    ASSERT_EQ(parts.size(), 2u);
    // Four filters split 2 to 2. Had the empty one been dropped before counting, three would have
    // split 1 to 2 and this half would have one child.
    EXPECT_EQ(parts[0]->transform()->childCount(), 2);  // the first half: one mesh and the empty filter
    EXPECT_EQ(OwnMesh(parts[0])->vertexCount(), 30000);
    EXPECT_EQ(OwnMesh(parts[1])->vertexCount(), 60000);
}

TEST_F(MeshCombinerTest, SubmeshesAndMaterialsFollowTheFirstChild) {
    GameObject* go = GameObject::Create("dressed");
    MeshCombiner* c = go->AddComponent<MeshCombiner>();
    GameObject* first = Child(go, Points(200, 2));
    Child(go, Points(200, 1));
    engine::Material* a = engine::Material::Create(engine::Shader::Find("Standard"));
    engine::Material* b = engine::Material::Create(engine::Shader::Find("Standard"));
    // Only the first child is given materials; the merged renderer must take over exactly this
    // list, one for each submesh.
    first->GetComponent<engine::MeshRenderer>()->setSharedMaterials({a, b});
    c->Combine();
    Mesh* merged = OwnMesh(go);
    ASSERT_EQ(merged->subMeshCount(), 2);
    // Both children have a submesh 0, one triangle each, hence 6 indices.
    EXPECT_EQ(merged->GetTriangles(0).size(), 6u);
    EXPECT_EQ(merged->GetTriangles(1), (std::vector<int>{0, 2, 101}));  // the second child has no submesh 1
    EXPECT_EQ(go->GetComponent<engine::MeshRenderer>()->sharedMaterials(), (std::vector<engine::Material*>{a, b}));
}

TEST_F(MeshCombinerTest, ListenersRunOnceEachInOrderOnlyWhenAsked) {
    std::vector<std::string> heard;
    // Makes a listener that notes its label, the object's name and the callback data, so "1:",
    // "combiner" and "!" become "1:combiner!". It refers to heard, which therefore has to outlive
    // the combiner's calls.
    auto listen = [&](const char* who) {
        return CombineFinishedCallback::Lambda(
            [&heard, who](GameObject* go, std::string data) { heard.push_back(std::string(who) + go->name() + data); });
    };
    MeshCombiner* c = Combiner({10, 10});
    c->AddCombineFinished(listen("1:"));
    c->AddCombineFinished(listen("2:"));
    c->finishedCallbackData = "!";
    // The flag is still off, so the registered listeners stay silent. The component and children
    // remain after this merge, which is why Combine can be called again below.
    c->Combine();
    EXPECT_TRUE(heard.empty());
    c->sendFinishedCallback = true;
    c->Combine();
    EXPECT_EQ(heard, (std::vector<std::string>{"1:combiner!", "2:combiner!"}));

    heard.clear();
    MeshCombiner* single = Combiner({10});
    single->sendFinishedCallback = true;
    single->AddCombineFinished(listen("x"));
    // Fetched in advance, because the component removes itself when there is only one child and
    // single must not be used afterwards. That path sends no callback, even with the flag set.
    GameObject* singleObject = single->gameObject();
    single->Combine();
    EXPECT_EQ(singleObject->GetComponent<MeshCombiner>(), nullptr);
    EXPECT_TRUE(heard.empty());
}

TEST_F(MeshCombinerTest, DestroyChildMeshObjectsRemovesActiveChildrenOnly) {
    MeshCombiner* c = Combiner({10, 10, 10});
    GameObject* go = c->gameObject();
    go->AddComponent<engine::MeshFilter>();  // the walk skips the first filter: its own
    go->transform()->GetChild(2)->gameObject()->SetActive(false);
    c->DestroyChildMeshObjects();
    // Read without stepping the loop, so the two active children must be gone as soon as the call
    // returns. The one left is the child deactivated above.
    ASSERT_EQ(go->transform()->childCount(), 1);
    EXPECT_FALSE(go->transform()->GetChild(0)->gameObject()->activeSelf());
}

}  // namespace
}  // namespace meshtools
