// Fracture companions: hierarchy links carried through a fracture, expiry, shattering on impact.

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "engine/physics/Collision.h"
#include "engine/physics/SphereCollider.h"
#include "engine/runtime/Runtime.h"
#include "engine/testing/EngineTest.h"
#include "meshtools/fracture/FragmentExpiry.h"
#include "meshtools/fracture/FragmentHierarchy.h"
#include "meshtools/fracture/ShatterOnImpact.h"
#include "meshtools/fracture/tests/fracture_fixtures.h"

namespace meshtools {
namespace {

using engine::GameObject;
using engine::Plane;
using engine::Transform;
using engine::Vector3;

// Builds boxes with a companion attached, steps the runtime so that components start, then splits
// a box, lets time pass or hands over a collision, and reads parents, bodies and live fractures.
// The hierarchy tests depend on start order: a companion lets go of its parent and children when
// it starts, and what it noted then decides where fragments go after a split. Their boxes begin
// without a rigidbody, so one found later was added during the test. The expiry and impact tests
// run a table of cases in one runtime and clear up after each case.
class CompanionTest : public engine::testing::EngineTest {
protected:
    // A breakable box that tells its hierarchy companion after it breaks; no body of its own.
    // The companion is added last, so that among linked boxes made in a row the parent's start
    // (which lets go of its children) can be put after the child's with AddHierarchy.
    static MeshFracture* Linked(const char* name, Vector3 position, Transform* parent = nullptr,
                                bool withHierarchy = true) {
        MeshFracture* f = testing::BreakableBox(name);
        // Removed at once and not at the end of the frame, because HasBody later reads a body as
        // the sign that the box or fragment was left without a parent.
        engine::Object::DestroyImmediate(f->GetComponent<engine::Rigidbody>());
        f->setSendPostFractureMessage(true);
        if (withHierarchy) f->gameObject()->AddComponent<FragmentHierarchy>();
        f->transform()->setPosition(position);
        // The position is set before parenting and the second argument keeps it, so callers pass
        // world positions with or without a parent.
        if (parent) f->transform()->SetParent(parent, true);
        return f;
    }
    static bool HasBody(const MeshFracture* f) { return f->GetComponent<engine::Rigidbody>() != nullptr; }
};

TEST_F(CompanionTest, NearestFragmentWithinReachRejoinsABreakableParentAndTheRestGetBodies) {
    // The child starts first and records its parent before the parent lets go of it.
    MeshFracture* parent = Linked("Parent", Vector3::zero, nullptr, false);
    MeshFracture* child = Linked("Child", Vector3(1.2f, 0, 0), parent->transform());
    parent->gameObject()->AddComponent<FragmentHierarchy>();
    engine::Runtime::step();
    EXPECT_EQ(child->transform()->parent(), nullptr);  // both detached at start
    EXPECT_EQ(parent->transform()->childCount(), 0);
    EXPECT_EQ(child->GetComponent<FragmentHierarchy>()->formerParent(), parent->transform());

    // Halves centred at x 0.95 (within 1.0 of the parent's centre) and 1.45 (beyond).
    child->Split({Plane(Vector3::right, Vector3(1.2f, 0, 0))});
    std::vector<MeshFracture*> pieces;
    // The split child is no longer intact and so is not listed; with the parent skipped, just the
    // two halves remain.
    for (MeshFracture* f : testing::LiveFractures())
        if (f != parent) pieces.push_back(f);
    ASSERT_EQ(pieces.size(), 2u);
    // The order of the search is not relied on: the cut at x 1.2 separates the centres, 0.95 on
    // one side and 1.45 on the other.
    MeshFracture* near = pieces[0]->WorldCentre().x < 1.2f ? pieces[0] : pieces[1];
    MeshFracture* far = near == pieces[0] ? pieces[1] : pieces[0];
    // No step is needed before these checks, since the links and bodies are in place when Split
    // returns.
    EXPECT_EQ(near->transform()->parent(), parent->transform());
    EXPECT_EQ(far->transform()->parent(), nullptr);
    EXPECT_FALSE(HasBody(near));
    EXPECT_TRUE(HasBody(far));

    // At its own start the re-attached fragment records the parent and leaves it again.
    engine::Runtime::step();
    EXPECT_EQ(near->transform()->parent(), nullptr);
    EXPECT_EQ(near->GetComponent<FragmentHierarchy>()->formerParent(), parent->transform());
}

TEST_F(CompanionTest, FormerChildrenFollowTheirNearestFragmentOrGetABody) {
    MeshFracture* parent = Linked("Parent", Vector3::zero);
    MeshFracture* close = Linked("Close", Vector3(0, 0.6f, 0), parent->transform());
    MeshFracture* distant = Linked("Distant", Vector3(0, 5, 0), parent->transform());
    GameObject* plain = GameObject::Create("Plain");
    plain->transform()->SetParent(parent->transform(), true);
    engine::Runtime::step();
    EXPECT_EQ(plain->transform()->parent(), nullptr);

    parent->Split({Plane(Vector3::up, Vector3::zero)});
    Transform* closeParent = close->transform()->parent();
    ASSERT_NE(closeParent, nullptr);
    EXPECT_GT(closeParent->GetComponent<MeshFracture>()->WorldCentre().y, 0.0f);  // the upper half
    EXPECT_EQ(distant->transform()->parent(), nullptr);
    EXPECT_TRUE(HasBody(distant));
    EXPECT_EQ(plain->transform()->parent(), nullptr);  // no fracture of its own: left alone
    EXPECT_EQ(plain->GetComponent<engine::Rigidbody>(), nullptr);
}

// The holder has no fracture component. The cut at x 0.2 gives halves centred at -0.05 and 0.45,
// both well within 1.0 of the holder, so distance cannot be what keeps them off it. Unlike the far
// fragment of a breakable parent, they get no body either.
TEST_F(CompanionTest, ANonBreakableParentGetsNothingBack) {
    GameObject* holder = GameObject::Create("Holder");
    MeshFracture* child = Linked("Child", Vector3(0.2f, 0, 0), holder->transform());
    engine::Runtime::step();
    EXPECT_EQ(child->transform()->parent(), nullptr);
    child->Split({Plane(Vector3::right, Vector3(0.2f, 0, 0))});
    EXPECT_EQ(holder->transform()->childCount(), 0);
    for (MeshFracture* f : testing::LiveFractures()) EXPECT_FALSE(HasBody(f));
}

TEST_F(CompanionTest, FindClosestIsStrictlyWithinAndKeepsTheEarlierOnTies) {
    MeshFracture* target = testing::BreakableBox("Target");
    MeshFracture* a = testing::BreakableBox("A");
    MeshFracture* b = testing::BreakableBox("B");
    MeshFracture* c = testing::BreakableBox("C");
    engine::Runtime::step();
    a->transform()->setPosition(Vector3(0.5f, 0, 0));
    b->transform()->setPosition(Vector3(-0.5f, 0, 0));
    c->transform()->setPosition(Vector3(1, 0, 0));
    // Both a and b are 0.5 from the target, so list order decides: a wins here and b in the next
    // call. The null entry is passed over.
    EXPECT_EQ(FragmentHierarchy::FindClosest(*target, {nullptr, a, b, c}, 1.0f), a);
    EXPECT_EQ(FragmentHierarchy::FindClosest(*target, {b, a}, 1.0f), b);
    // The distance to c is exactly 1.0, which a reach of 1.0 excludes and 1.01 includes.
    EXPECT_EQ(FragmentHierarchy::FindClosest(*target, {c}, 1.0f), nullptr);
    EXPECT_EQ(FragmentHierarchy::FindClosest(*target, {c}, 1.01f), c);
}

// The delay is bracketed by looking at 4.9 and 5.1 seconds. Generation 2 outlives it, generation 3
// is gone by 5.1 if unseen, and a visible generation 3 piece stays until its renderer is hidden.
TEST_F(CompanionTest, LateFragmentsExpireAfterTheDelayOnceUnseen) {
    struct Case {
        int generation;
        bool visibleUntilSix;
    };
    for (Case c : {Case{2, false}, Case{3, false}, Case{3, true}}) {
        SCOPED_TRACE(::testing::Message() << "generation " << c.generation << (c.visibleUntilSix ? " seen" : ""));
        MeshFracture* f = testing::BreakableBox("Piece");
        f->generation = c.generation;
        f->gameObject()->AddComponent<FragmentExpiry>();
        // The reference compares equal to null once the piece is destroyed, whereas f would
        // dangle; after the delay only the reference may be asked.
        const engine::Ref<MeshFracture> piece(f);
        auto* renderer = f->GetComponent<engine::Renderer>();
        renderer->setIsVisible(c.visibleUntilSix);
        engine::Runtime::runFor(4.9f);
        EXPECT_FALSE(f->gameObject()->isDestroyed());
        engine::Runtime::runFor(0.2f);
        const bool goneAtFive = c.generation == 3 && !c.visibleUntilSix;
        EXPECT_EQ(piece == nullptr, goneAtFive);
        if (c.visibleUntilSix) {
            // This brings the time to 6.1 seconds, well past the delay, to show that visibility
            // alone keeps the piece.
            engine::Runtime::runFor(1.0f);
            ASSERT_FALSE(piece == nullptr);
            renderer->setIsVisible(false);
            engine::Runtime::step(2);
            EXPECT_TRUE(piece == nullptr);
        }
        // A generation 2 piece is still alive here and would otherwise stay in the scene for the
        // next case.
        for (MeshFracture* left : testing::LiveFractures()) engine::Object::DestroyImmediate(left->gameObject());
    }
}

TEST_F(CompanionTest, ImpactsShatterOnceArmedAndFastEnough) {
    struct Case {
        const char* name;
        float age;
        float speed;
        bool otherMatches;
        bool shatters;
    };
    // Each refusal has one cause: 50 is fast enough but 0.4 seconds is too early, 0.99 is just
    // under the minimum speed of 1, and the last case is old and fast enough but lacks a matching
    // contact. The minimum itself counts as enough.
    const Case cases[] = {
        {"before arming", 0.4f, 50.0f, true, false},
        {"exactly the minimum speed", 0.6f, 1.0f, true, true},
        {"slower", 0.6f, 0.99f, true, false},
        {"no contact with the other collider", 0.6f, 5.0f, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MeshFracture* box = testing::BreakableBox("Box");
        auto* impact = box->gameObject()->AddComponent<ShatterOnImpact>();
        GameObject* rock = GameObject::Create("Rock");
        auto* rockCollider = rock->AddComponent<engine::SphereCollider>();
        auto* stray = GameObject::Create("Stray")->AddComponent<engine::SphereCollider>();
        // Rock and stray are kept 10 units from the box, so the physics steps produce no contact
        // of their own and the collision built below is the only one.
        rock->transform()->setPosition(Vector3(0, 10, 0));
        stray->transform()->setPosition(Vector3(0, -10, 0));
        engine::Runtime::runFor(c.age);

        engine::Collision hit;
        hit.relativeVelocity = Vector3(0, -c.speed, 0);
        hit.collider = rockCollider;
        engine::ContactPoint contact;
        contact.point = Vector3(0, 0.5f, 0);
        contact.thisCollider = box->GetComponent<engine::Collider>();
        // In the mismatched case the collision still names the rock while its single contact
        // belongs to the stray, so no contact point can be found for the rock.
        contact.otherCollider = c.otherMatches ? static_cast<engine::Collider*>(rockCollider) : stray;
        hit.contacts = {contact};
        // Called directly, so the box has shattered or not by the next line, without a physics
        // step.
        impact->OnCollisionEnter(hit);
        EXPECT_EQ(!box->isIntact(), c.shatters);
        // Lets the shattered box be removed and its fragments start before the clean-up looks for
        // what is left.
        engine::Runtime::step();
        for (MeshFracture* left : testing::LiveFractures()) engine::Object::DestroyImmediate(left->gameObject());
        engine::Object::DestroyImmediate(rock);
        engine::Object::DestroyImmediate(stray->gameObject());
    }
}

}  // namespace
}  // namespace meshtools
