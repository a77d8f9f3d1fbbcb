// Components, the hierarchy, searches and copies.

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/log/Debug.h"
#include "engine/runtime/Runtime.h"
#include "engine/testing/EngineTest.h"

namespace engine {
namespace {

using ::testing::ElementsAre;

// Builds small trees of objects and checks how components and objects are found in them, how
// transforms behave when re-parented, reordered or copied, and which transforms the change list
// reports. Marker is the behaviour the searches look for and carries a value that copies must
// keep; OtherMarker is a second type that a search for Marker must not return. Each test builds
// its own objects, and the last one checks that Runtime::reset removes them.
struct Marker : MonoBehaviour {
    int value = 0;
    Ref<GameObject> target;
};

struct OtherMarker : MonoBehaviour {};

class HierarchyTest : public testing::EngineTest {
protected:
    // Passing false keeps the child's local pose. A new child goes after its siblings, so the
    // order of the calls is the sibling order that the tests below count on.
    GameObject* child(GameObject* parent, const char* name) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetParent(parent->transform(), false);
        return go;
    }

    // Reduces the components to their objects' names, so an expectation can state the order of a
    // search as plain strings.
    static std::vector<std::string> names(const std::vector<Marker*>& markers) {
        std::vector<std::string> out;
        for (Marker* m : markers) out.push_back(m->name());
        return out;
    }
};

TEST_F(HierarchyTest, ComponentsInChildrenArePreOrderSelfFirst) {
    GameObject* root = GameObject::Create("root");
    GameObject* a = child(root, "a");
    GameObject* a1 = child(a, "a1");
    GameObject* b = child(root, "b");
    // Added in an order unlike the tree's, so a pre-order result has to come from walking the
    // hierarchy and not from the order of creation.
    for (GameObject* go : {b, a1, root, a}) go->AddComponent<Marker>();
    // This also makes a1 inactive, since it sits below a. Searches passing true still visit both;
    // the default ones skip them.
    a->SetActive(false);

    EXPECT_THAT(names(root->GetComponentsInChildren<Marker>(true)), ElementsAre("root", "a", "a1", "b"));
    EXPECT_THAT(names(root->GetComponentsInChildren<Marker>()), ElementsAre("root", "b"));
    // The search starts at the object itself, but a is inactive and so is everything below it, so
    // the default finds nothing.
    EXPECT_EQ(a->GetComponentInChildren<Marker>(), nullptr);
    EXPECT_EQ(a->GetComponentInChildren<Marker>(true)->name(), "a");
    EXPECT_EQ(a1->GetComponentInParent<Marker>(true)->name(), "a1");
    EXPECT_THAT(names(a1->GetComponentsInParent<Marker>(true)), ElementsAre("a1", "a", "root"));
    EXPECT_EQ(b->GetComponentInParent<OtherMarker>(), nullptr);
}

TEST_F(HierarchyTest, GetComponentFindsBaseClassesInOrder) {
    GameObject* go = GameObject::Create("x");
    auto* first = go->AddComponent<Marker>();
    go->AddComponent<OtherMarker>();
    // A second Marker on the same object, so that the single search has to choose: it returns the
    // one added first.
    go->AddComponent<Marker>();
    EXPECT_EQ(go->GetComponent<Marker>(), first);
    // A base class matches every type derived from it, here two Markers and one OtherMarker.
    EXPECT_EQ(go->GetComponents<MonoBehaviour>().size(), 3u);
    EXPECT_EQ(go->GetComponents<Component>().size(), 4u);  // with the Transform
    EXPECT_EQ(go->GetComponent<Transform>(), go->transform());
}

TEST_F(HierarchyTest, WorldPoseIsKeptOrNotWhenReparenting) {
    GameObject* parent = GameObject::Create("P");
    parent->transform()->setPosition(Vector3(10, 0, 0));
    parent->transform()->setRotation(Quaternion::Euler(0, 90, 0));
    parent->transform()->setLocalScale(Vector3(2, 2, 2));

    GameObject* kept = GameObject::Create("kept");
    kept->transform()->setPosition(Vector3(1, 2, 3));
    // By default the world pose is kept, so the local pose is worked out anew to cancel the
    // parent's. The local scale becomes 0.5, which times the parent's 2 gives the lossy scale of
    // 1.
    kept->transform()->SetParent(parent->transform());
    EXPECT_EQ(kept->transform()->position(), Vector3(1, 2, 3));
    EXPECT_EQ(kept->transform()->lossyScale(), Vector3(1, 1, 1));

    GameObject* local = GameObject::Create("local");
    local->transform()->setPosition(Vector3(0, 0, 1));
    // With false the local values stay and the world pose changes: (0, 0, 1) is scaled to (0, 0,
    // 2), turned to (2, 0, 0) and moved by the parent's position to (12, 0, 0).
    local->transform()->SetParent(parent->transform(), false);
    EXPECT_EQ(local->transform()->localPosition(), Vector3(0, 0, 1));
    // Forward of a parent turned 90 degrees about up is right, scaled by 2.
    EXPECT_EQ(local->transform()->position(), Vector3(12, 0, 0));
    EXPECT_EQ(local->transform()->InverseTransformPoint(Vector3(12, 0, 0)), Vector3::zero);
    // The same steps backwards: (12, 0, 0) less the parent's position is (2, 0, 0), turned back is
    // (0, 0, 2), divided by the scale is (0, 0, 1).
    EXPECT_EQ(parent->transform()->InverseTransformPoint(local->transform()->position()), Vector3(0, 0, 1));
    EXPECT_EQ(local->transform()->forward(), Vector3::right);
}

TEST_F(HierarchyTest, ParentCannotBeItsOwnDescendant) {
    LogCapture log;
    GameObject* root = GameObject::Create("root");
    GameObject* leaf = child(root, "leaf");
    // This would close a loop of root and leaf. The call logs one error and leaves the root
    // without a parent.
    root->transform()->SetParent(leaf->transform());
    EXPECT_EQ(root->transform()->parent(), nullptr);
    EXPECT_EQ(log.count(LogType::Error), 1);
}

TEST_F(HierarchyTest, FindByNameAndPathSeesActiveObjectsOnly) {
    GameObject* root = GameObject::Create("Root");
    GameObject* arm = child(root, "Arm");
    child(arm, "Hand");
    // A bare name matches at any depth, here two levels below the root.
    EXPECT_EQ(GameObject::Find("Hand")->transform()->parent(), arm->transform());
    EXPECT_NE(GameObject::Find("Root/Arm/Hand"), nullptr);
    EXPECT_NE(GameObject::Find("/Root/Arm"), nullptr);
    // A leading slash ties the first name to an object without a parent. Arm has one, so the path
    // finds nothing, while "/Root/Arm" above succeeds.
    EXPECT_EQ(GameObject::Find("/Arm/Hand"), nullptr);
    // Transform's own search is relative: the path starts at the children and leaves out the name
    // of the object searched from.
    EXPECT_EQ(root->transform()->Find("Arm/Hand")->name(), "Hand");
    // Hand itself is not switched off, but an inactive parent is enough to hide it from
    // GameObject::Find.
    arm->SetActive(false);
    EXPECT_EQ(GameObject::Find("Hand"), nullptr);
    EXPECT_NE(root->transform()->Find("Arm/Hand"), nullptr) << "Transform.Find sees inactive children";
}

TEST_F(HierarchyTest, TagsAndFindObjectsOfType) {
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    a->setTag("Player");
    b->setTag("Player");
    a->AddComponent<Marker>();
    b->AddComponent<Marker>();
    // Both objects carry the tag and the behaviour, so b is missing from the results below only
    // because it is inactive.
    b->SetActive(false);
    EXPECT_EQ(GameObject::FindWithTag("Player"), a);
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Player").size(), 1u);
    EXPECT_TRUE(a->CompareTag("Player"));
    EXPECT_EQ(Object::FindObjectsOfType<Marker>().size(), 1u);
    EXPECT_EQ(Object::FindObjectOfType<Marker>()->gameObject(), a);
}

TEST_F(HierarchyTest, InstantiateCopiesTheTreeWithFieldsAndNamesTheRootAsAClone) {
    GameObject* original = GameObject::Create("Crate");
    original->setTag("Loot");
    original->setLayer(8);
    original->transform()->setPosition(Vector3(1, 2, 3));
    // 7 differs from the default of 0, so finding it in the copy shows that field values are
    // copied and not just initialised again.
    original->AddComponent<Marker>()->value = 7;
    GameObject* lid = child(original, "Lid");
    lid->AddComponent<OtherMarker>();

    GameObject* copy = Object::Instantiate(original);
    ASSERT_NE(copy, original);
    EXPECT_EQ(copy->name(), "Crate(Clone)");
    EXPECT_EQ(copy->tag(), "Loot");
    EXPECT_EQ(copy->layer(), 8);
    EXPECT_EQ(copy->transform()->position(), Vector3(1, 2, 3));
    EXPECT_EQ(copy->GetComponent<Marker>()->value, 7);
    ASSERT_EQ(copy->transform()->childCount(), 1);
    EXPECT_EQ(copy->transform()->GetChild(0)->name(), "Lid");
    EXPECT_NE(copy->transform()->GetChild(0)->GetComponent<OtherMarker>(), nullptr);
    EXPECT_NE(copy->GetInstanceID(), original->GetInstanceID());

    // Given a component, Instantiate copies the object it sits on and returns the copy's own
    // component. The position passed in replaces the original's (1, 2, 3).
    Marker* placed = Object::Instantiate(original->GetComponent<Marker>(), Vector3(5, 0, 0), Quaternion::identity);
    EXPECT_EQ(placed->gameObject()->name(), "Crate(Clone)");
    EXPECT_EQ(placed->transform()->position(), Vector3(5, 0, 0));
}

TEST_F(HierarchyTest, InstantiatedBehavioursWakeAndStartOnTheirOwn) {
    struct Counter : MonoBehaviour {
        int awakes = 0, starts = 0;
        void Awake() override { ++awakes; }
        void Start() override { ++starts; }
    };
    GameObject* original = GameObject::Create("Original");
    original->AddComponent<Counter>();
    // Lets the original start, so the copy is taken when both counts are 1.
    Runtime::step();
    Counter* copy = Object::Instantiate(original)->GetComponent<Counter>();
    EXPECT_EQ(copy->awakes, 2) << "the copied counter carries the original's count, then wakes itself";
    // Awake already ran inside Instantiate, but Start waits for this frame. The copied count of 1
    // becomes 2, while the original does not start a second time.
    Runtime::step();
    EXPECT_EQ(copy->starts, 2);
    EXPECT_EQ(original->GetComponent<Counter>()->starts, 1);
}

TEST_F(HierarchyTest, DontDestroyOnLoadTakesRootsOnly) {
    LogCapture log;
    GameObject* root = GameObject::Create("root");
    GameObject* leaf = child(root, "leaf");
    Object::DontDestroyOnLoad(leaf);
    EXPECT_EQ(log.count(LogType::Warning), 1);
    // A component may stand for its object. The children go along with the root, which is why the
    // leaf's handle is checked.
    Object::DontDestroyOnLoad(root->transform());
    EXPECT_EQ(leaf->sceneHandle(), detail::kDontDestroyOnLoadScene);
}

TEST_F(HierarchyTest, SiblingOrder) {
    GameObject* root = GameObject::Create("root");
    GameObject* a = child(root, "a");
    GameObject* b = child(root, "b");
    GameObject* c = child(root, "c");
    // The order goes from a, b, c to c, a, b; moving a to the end below then gives c, b, a.
    c->transform()->SetAsFirstSibling();
    EXPECT_EQ(c->transform()->GetSiblingIndex(), 0);
    EXPECT_EQ(a->transform()->GetSiblingIndex(), 1);
    a->transform()->SetAsLastSibling();
    EXPECT_EQ(root->transform()->GetChild(1), b->transform());
    EXPECT_EQ(root->transform()->GetChild(2), a->transform());
    // The children become roots and are not destroyed, so a can still be asked for its parent.
    root->transform()->DetachChildren();
    EXPECT_EQ(root->transform()->childCount(), 0);
    EXPECT_EQ(a->transform()->parent(), nullptr);
}

// What the physics sync reads: each changed transform once, in the order of its first change,
// a destroyed one as null, and the overflow once the list is full.
TEST_F(HierarchyTest, ChangedTransformsAreListedOnceUntilCleared) {
    Transform* a = GameObject::Create("A")->transform();
    Transform* b = GameObject::Create("B")->transform();
    Transform* child = GameObject::Create("Child")->transform();
    child->SetParent(a);
    // Copies the span into a vector, so that a result does not depend on a list that later changes
    // rewrite.
    auto listed = [] {
        const auto span = Transform::changedTransforms();
        return std::vector<Transform*>(span.begin(), span.end());
    };
    // Starts from an empty list, whatever the creation and parenting above put into it.
    Transform::ClearChanged();
    EXPECT_TRUE(listed().empty());

    b->setPosition(Vector3(1, 0, 0));
    a->setLocalScale(Vector3(2, 2, 2));
    // The second change to b adds no entry and does not move the first, so the order stays b, a.
    b->setRotation(Quaternion::Euler(0, 90, 0));
    EXPECT_THAT(listed(), ElementsAre(b, a));  // a's child is not listed
    // The destroyed transform's slot turns null and a keeps its place after it. A reader of the
    // list must therefore test each entry before using it.
    Object::DestroyImmediate(b->gameObject());
    EXPECT_THAT(listed(), ElementsAre(static_cast<Transform*>(nullptr), a));

    Transform::ClearChanged();
    a->setPosition(Vector3(0, 1, 0));
    EXPECT_THAT(listed(), ElementsAre(a));
    EXPECT_FALSE(Transform::changedOverflowed());

    std::vector<Transform*> many;
    for (std::size_t i = 0; i < Transform::kChangedLimit; ++i) many.push_back(GameObject::Create("M")->transform());
    // Cleared after the creation, so that only the moves in the next loop fill the list.
    Transform::ClearChanged();
    for (Transform* t : many) t->setPosition(Vector3(0, 0, 1));
    EXPECT_EQ(Transform::changedTransforms().size(), Transform::kChangedLimit);
    // A list filled exactly to the limit is complete, so it does not count as overflowed.
    EXPECT_FALSE(Transform::changedOverflowed());
    // One transform more than the list holds. The flag is what tells a reader that the list no
    // longer names every changed transform.
    a->setPosition(Vector3(0, 2, 0));
    EXPECT_TRUE(Transform::changedOverflowed());
    // Clearing empties the list and lowers the flag, after which a can be listed again.
    Transform::ClearChanged();
    EXPECT_FALSE(Transform::changedOverflowed());
    a->setPosition(Vector3(0, 3, 0));
    EXPECT_THAT(listed(), ElementsAre(a));
}

TEST_F(HierarchyTest, ResetLeavesNothingBehind) {
    // A Ref can be tested after its object is gone, when it reads as false; a raw pointer kept
    // across the reset could not be.
    Ref<GameObject> ref(GameObject::Create("a"));
    GameObject::Create("b")->AddComponent<Marker>();
    Runtime::reset();
    EXPECT_FALSE(ref);
    EXPECT_EQ(GameObject::Find("b"), nullptr);
    EXPECT_TRUE(detail::World::get().roots().empty());
}

}  // namespace
}  // namespace engine
