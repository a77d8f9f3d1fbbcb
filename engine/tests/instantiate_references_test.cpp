// Instantiate rewrites the references a copied tree holds into itself to point into the copy;
// references to objects outside the tree stay.

#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Transform.h"
#include "engine/reflection/ClassBuilder.h"
#include "engine/testing/EngineTest.h"

namespace engine {
namespace {

// A component without fields of its own; it exists so that a Rig can hold a reference to a
// component on another object of the same tree.
class Part : public MonoBehaviour {
public:
    static void Describe(reflection::ClassBuilder<Part, MonoBehaviour>&) {}
};

// Holds one reference of each kind the rewriting has to tell apart: to the owning object, to a
// transform and a component deeper in the tree, to itself, to an outside object, inside a list,
// through a raw pointer, and to a destroyed object.
class Rig : public MonoBehaviour {
public:
    static void Describe(reflection::ClassBuilder<Rig, MonoBehaviour>& c) {
        c.field("root", &Rig::root);
        c.field("hand", &Rig::hand);
        c.field("part", &Rig::part);
        c.field("self", &Rig::self);
        c.field("outside", &Rig::outside);
        c.field("joints", &Rig::joints);
        // A plain pointer is published the same way as a Ref, so it is expected to be redirected
        // into the copy too.
        c.field("raw", &Rig::raw);
        c.field("gone", &Rig::gone);
    }
    Ref<GameObject> root;
    Ref<Transform> hand;
    Ref<Part> part;
    Ref<Rig> self;
    Ref<GameObject> outside;
    std::vector<Ref<Transform>> joints;
    Transform* raw = nullptr;
    Ref<GameObject> gone;
    Ref<Transform> unpublished;  // not in the description: copied as it is

    // What Awake saw: references are rewritten before the copy wakes.
    Transform* handAtAwake = nullptr;
    void Awake() override { handAtAwake = hand.get(); }
};

class InstantiateReferencesTest : public testing::EngineTest {
protected:
    // prefab (Rig) / arm / hand (Part); plus an object outside the prefab.
    void SetUp() override {
        EngineTest::SetUp();
        prefab = GameObject::Create("Prefab");
        GameObject* arm = GameObject::Create("Arm");
        arm->transform()->SetParent(prefab->transform());
        hand = GameObject::Create("Hand");
        hand->transform()->SetParent(arm->transform());
        Part* part = hand->AddComponent<Part>();
        world = GameObject::Create("World");
        GameObject* doomed = GameObject::Create("Doomed");

        // AddComponent runs Awake at once, while hand is still empty, so the original's
        // handAtAwake stays null. A non-null value in the copy can therefore only come from the
        // copy's own Awake.
        rig = prefab->AddComponent<Rig>();
        rig->root = prefab;
        rig->hand = hand->transform();
        rig->part = part;
        rig->self = rig;
        rig->outside = world;
        // One element inside the tree, one outside and one null, so a single list shows that each
        // element is judged on its own and that the length and order are kept.
        rig->joints = {arm->transform(), world->transform(), nullptr};
        rig->raw = arm->transform();
        rig->gone = doomed;
        rig->unpublished = hand->transform();
        // Destroyed after gone was assigned, so the copy is made from a reference to a dead
        // object, not from one that was never set.
        Object::DestroyImmediate(doomed);
    }
    GameObject* prefab = nullptr;
    GameObject* hand = nullptr;
    GameObject* world = nullptr;
    Rig* rig = nullptr;
};

TEST_F(InstantiateReferencesTest, InternalReferencesPointIntoTheCopyAndOutsideOnesStay) {
    GameObject* copy = Object::Instantiate(prefab);
    Rig* copied = copy->GetComponent<Rig>();
    ASSERT_NE(copied, nullptr);
    // Arm and Hand are each the single child of their parent, so index 0 walks the copy along the
    // same path as the original.
    Transform* copyArm = copy->transform()->GetChild(0);
    Transform* copyHand = copyArm->GetChild(0);

    EXPECT_EQ(copied->root.get(), copy);
    EXPECT_EQ(copied->hand.get(), copyHand);
    EXPECT_EQ(copied->part.get(), copyHand->GetComponent<Part>());
    EXPECT_EQ(copied->self.get(), copied);
    EXPECT_EQ(copied->outside.get(), world);
    // ASSERT, not EXPECT: the lines below index the list and must not run if it is shorter.
    ASSERT_EQ(copied->joints.size(), 3u);
    EXPECT_EQ(copied->joints[0].get(), copyArm);
    EXPECT_EQ(copied->joints[1].get(), world->transform());
    EXPECT_EQ(copied->joints[2].get(), nullptr);
    EXPECT_EQ(copied->raw, copyArm);
    EXPECT_EQ(copied->gone.get(), nullptr);
    EXPECT_EQ(copied->unpublished.get(), hand->transform()) << "only published fields are rewritten";
    EXPECT_EQ(copied->handAtAwake, copyHand);

    // The original keeps its own references.
    EXPECT_EQ(rig->root.get(), prefab);
    // Rewriting must touch the copy alone; if it worked on shared data, the prefab's references
    // would now lead into the copy.
    EXPECT_EQ(rig->hand.get(), hand->transform());
}

TEST_F(InstantiateReferencesTest, CopyingAComponentCopiesItsObjectWithTheSameRewriting) {
    // Instantiating the hand's part copies only the hand's tree: the rig is outside it.
    Part* part = Object::Instantiate(hand->GetComponent<Part>());
    ASSERT_NE(part, nullptr);
    EXPECT_NE(part->gameObject(), hand);

    // Passing the component copies the whole prefab and returns the matching Rig of the copy. The
    // overload with a position and rotation has to rewrite references just as the plain one does.
    Rig* copied = Object::Instantiate(rig, Vector3(5, 0, 0), Quaternion::identity);
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->root.get(), copied->gameObject());
    EXPECT_EQ(copied->self.get(), copied);
    EXPECT_EQ(copied->outside.get(), world);
}

}  // namespace
}  // namespace engine
