// The interactable base (trigger use and recipients) and grab and carry: set-up, holstering
// before the pull-in, weapons while carrying, throwing, dropping and the automatic drop.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Texture2D.h"
#include "inventory/interactables/fp_GrabInteractable.h"
#include "inventory/items/fp_InventoryNames.h"
#include "inventory/tests/InteractFixture.h"
#include "player/fp_PlayerNames.h"

namespace fp::testing {
namespace {

using engine::GameObject;
using engine::Vector3;

// Counts its TryInteract calls.
class Plate : public fp_Interactable {
public:
    static void Describe(engine::reflection::ClassBuilder<Plate, fp_Interactable>&) {}
    // Ignores who is using it and accepts, so the count shows purely whether the base class let
    // the contact through.
    bool TryInteract(fp_FirstPersonEventHandler*) override {
        ++tries;
        return true;
    }
    int tries = 0;
};

// SetUp makes no player: each test calls MakePlayer first, since the crates are grabbed through
// its hub and carried by its camera.
class GrabTest : public InteractFixture {
protected:
    void SetUp() override {
        InteractFixture::SetUp();
        engine::reflection::Register<Plate, fp_GrabInteractable>();
    }
    // Either part can be left out to get a crate that can't be grabbed. The object stays inactive
    // until its parts are on, so the interactable wakes knowing what it has, and one step follows
    // to let it finish setting up.
    fp_GrabInteractable* MakeCrate(bool body = true, bool collider = true) {
        GameObject* go = GameObject::Create("Crate");
        go->SetActive(false);
        // Half of the 0.5 cube is 0.25, so it rests on the floor, 1.2 ahead of a player at the
        // origin.
        go->transform()->setPosition(Vector3(0, 0.25f, 1.2f));
        if (collider) go->AddComponent<engine::BoxCollider>()->setSize(Vector3(0.5f, 0.5f, 0.5f));
        if (body) {
            auto* rb = go->AddComponent<engine::Rigidbody>();
            // Both drags are unusual values so that the drop test can tell that the crate's own
            // settings came back.
            rb->setDrag(0.3f);
            rb->setAngularDrag(0.07f);
        }
        auto* crate = go->AddComponent<fp_GrabInteractable>();
        go->SetActive(true);
        Steps(1);
        return crate;
    }
    // Grabs unarmed and waits until the pull-in has finished.
    fp_GrabInteractable* CarriedCrate() {
        // Uses EXPECT because gtest's ASSERT macros can't be used in a function that returns a
        // value.
        fp_GrabInteractable* crate = MakeCrate();
        EXPECT_TRUE(crate->TryInteract(hub));
        for (int i = 0; i < 200 && crate->PullingIn; ++i) Steps(1);
        // PullingIn is also false when a pull never began, so the progress is checked as well to
        // show it reached the end.
        EXPECT_EQ(crate->PullInProgress >= 1.0f, true);
        return crate;
    }
    // Type and tags are set after the plate has been added to an active object, so the step at the
    // end is needed before a test may check their effect.
    Plate* MakePlate(int type, std::vector<std::string> tags, bool collider = true) {
        GameObject* go = GameObject::Create("Plate");
        go->transform()->setPosition(Vector3(20, 0, 20));  // away from the player's own contacts
        if (collider) go->AddComponent<engine::BoxCollider>();
        Plate* plate = go->AddComponent<Plate>();
        plate->InteractType = type;
        plate->RecipientTags = std::move(tags);
        Steps(1);
        return plate;
    }
};

TEST_F(GrabTest, ATriggerAnswersOnlyItsRecipientsThatCarryAPlayerHub) {
    MakePlayer(Vector3::zero);
    // Finds the CharacterController through its collider base; it is the only collider MakePlayer
    // puts on the root.
    engine::Collider* body = root->GetComponent<engine::Collider>();
    GameObject* dog = GameObject::Create("Dog");  // tagged as the player, without a hub
    dog->setTag(std::string(inventory_names::kPlayerTag));
    engine::Collider* dogBody = dog->AddComponent<engine::BoxCollider>();

    Plate* plate = MakePlate(fp_Interactable::Trigger, {});  // empty: the player tag
    EXPECT_EQ(plate->RecipientTags, std::vector<std::string>{std::string(inventory_names::kPlayerTag)});
    EXPECT_TRUE(plate->GetComponent<engine::Collider>()->isTrigger());
    // The dog has the right tag but no hub, so a zero here shows that the tag alone isn't enough.
    // The real player follows and brings the count to one.
    plate->OnTriggerEnter(dogBody);
    EXPECT_EQ(plate->tries, 0);
    plate->OnTriggerEnter(body);
    EXPECT_EQ(plate->tries, 1);
    EXPECT_EQ(plate->Player.get(), hub);

    // A list of its own replaces the default, so the player's tag is no longer accepted.
    Plate* guarded = MakePlate(fp_Interactable::Trigger, {"Enemy"});
    guarded->OnTriggerEnter(body);
    EXPECT_EQ(guarded->tries, 0);
    // The trigger handler is called directly, yet the other types must ignore it and keep a solid
    // collider.
    for (int type : {fp_Interactable::Use, fp_Interactable::Bump}) {
        Plate* other = MakePlate(type, {});
        other->OnTriggerEnter(body);
        EXPECT_EQ(other->tries, 0);
        EXPECT_FALSE(other->GetComponent<engine::Collider>()->isTrigger());
    }
    Plate* bare = MakePlate(fp_Interactable::Trigger, {}, false);  // no collider: no trigger flag
    EXPECT_FALSE(bare->GetComponent<engine::Collider>());
}

TEST_F(GrabTest, WithoutABodyOrACollidersItCanNeverBeGrabbed) {
    MakePlayer(Vector3::zero);
    // Each round lacks exactly one part: first the rigidbody, then the collider.
    for (bool body : {false, true}) {
        fp_GrabInteractable* crate = MakeCrate(body, !body);
        EXPECT_FALSE(crate->enabled());
        EXPECT_FALSE(crate->TryInteract(hub));
        EXPECT_FALSE(crate->IsGrabbed);
    }
    GameObject* go = GameObject::Create("Crate");
    go->AddComponent<engine::BoxCollider>();
    go->AddComponent<engine::Rigidbody>();
    auto* crate = go->AddComponent<fp_GrabInteractable>();
    // Grabbing works by use only, so a different type is set back during set-up.
    crate->InteractType = fp_Interactable::Trigger;
    Steps(1);
    EXPECT_EQ(crate->InteractType, fp_Interactable::Use);
}

TEST_F(GrabTest, ADrawnWeaponIsHolsteredFirstAndThePullInWaitsForTheSwitch) {
    MakePlayer(Vector3::zero);
    probe->WeaponIndex = 2;
    fp_GrabInteractable* crate = MakeCrate();
    ASSERT_TRUE(crate->TryInteract(hub));
    EXPECT_TRUE(crate->IsGrabbed);
    EXPECT_EQ(hub->Interactable->Get(), crate);
    EXPECT_TRUE(hub->SetWeapon->Active());
    // The probe copies the argument of SetWeapon's start, so going from 2 to 0 shows that the
    // holster was what the crate asked for.
    EXPECT_EQ(probe->WeaponIndex, 0);
    Steps(5);
    EXPECT_FALSE(crate->PullingIn);
    EXPECT_EQ(crate->PullInProgress, 0.0f);
    hub->SetWeapon->Stop();  // the holster is done
    // No step runs between the stop and this check: the pull begins from the stop itself, while
    // its progress needs frames to grow.
    EXPECT_TRUE(crate->PullingIn);
    Steps(3);
    EXPECT_GT(crate->PullInProgress, 0.0f);

    // While carrying only the holster may be drawn (once the switch's pause has passed).
    Steps(10);
    EXPECT_FALSE(hub->SetWeapon->TryStart(2));
    EXPECT_TRUE(hub->SetWeapon->TryStart(0));
    // No crosshair of its own: an empty one.
    auto* shown = dynamic_cast<engine::Texture2D*>(probe->Crosshair);
    // Asserted before the width is read, because the cast gives null if no crosshair was set or it
    // is another kind of texture.
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->width(), 0);
}

TEST_F(GrabTest, UnarmedItPullsInAtOnceAndInteractDropsItWithItsPhysicsBack) {
    MakePlayer(Vector3::zero);
    fp_GrabInteractable* crate = MakeCrate();
    ASSERT_TRUE(crate->TryInteract(hub));
    EXPECT_TRUE(crate->PullingIn);
    engine::Rigidbody* body = crate->GetComponent<engine::Rigidbody>();
    // While carried, the crate floats: no gravity, a heavy drag of 30 and the camera as its
    // parent. The drop below has to undo all three.
    EXPECT_FALSE(body->useGravity());
    EXPECT_EQ(body->drag(), 30.0f);
    EXPECT_EQ(crate->transform()->parent(), camera->transform());
    Steps(60);

    EXPECT_FALSE(hub->Interact->TryStart());  // the manager ends the interaction instead
    EXPECT_FALSE(crate->IsGrabbed);
    EXPECT_EQ(hub->Interactable->Get(), nullptr);
    EXPECT_FALSE(crate->transform()->parent());
    EXPECT_TRUE(body->useGravity());
    EXPECT_EQ(body->drag(), 0.3f);
    EXPECT_EQ(body->angularDrag(), 0.07f);
    // A drop gives the player's velocity plus one unit along the look, so a player standing still
    // lets go at a speed of 1, against 6 for a throw.
    const Vector3 look = hub->CameraLookDirection->Get();
    EXPECT_NEAR((body->velocity() - (hub->Velocity->Get() + look)).magnitude(), 0.0f, 0.05f);
}

TEST_F(GrabTest, AttackThrowsItAlongTheLookWithSixTimesTheStrength) {
    MakePlayer(Vector3::zero);
    fp_GrabInteractable* crate = CarriedCrate();
    engine::Rigidbody* body = crate->GetComponent<engine::Rigidbody>();
    probe->Pressed = {std::string(names::kAttack)};
    // Worked out before the step that throws, from the velocity and look the throw will start
    // from. The tolerance of 0.2 is wider than for a drop because that step also moves the freed
    // body.
    const Vector3 expected = hub->Velocity->Get() + hub->CameraLookDirection->Get() * 6.0f;
    Steps(1);
    EXPECT_FALSE(crate->IsGrabbed);
    EXPECT_NEAR((body->velocity() - expected).magnitude(), 0.0f, 0.2f);
    EXPECT_TRUE(body->useGravity());
}

// Obstacle, contact point, calls -> still carried.
TEST_F(GrabTest, ItDropsAfterMoreThanTwentyStepsOnAStaticObstacleButNeverOnAFreeBodyOrRestingOnTop) {
    MakePlayer(Vector3::zero);
    fp_GrabInteractable* crate = CarriedCrate();
    // The wall spans x 4.5 to 5.5 and y 0 to 4, so a contact at x = 4.4 is beside it and one at y
    // = 4 lies on its top.
    GameObject* wall = Box("Wall", Vector3(5, 2, 1.5f), Vector3(1, 4, 1));
    GameObject* ball = Box("Ball", Vector3(-5, 2, 1.5f), Vector3(1, 1, 1));
    // Having a rigidbody is what makes the ball a free body; without gravity it stays put through
    // all the rows.
    ball->AddComponent<engine::Rigidbody>()->setUseGravity(false);
    GameObject* ahead = Box("Ahead", crate->transform()->position() + Vector3(0, 0, 0.8f), Vector3(3, 0.2f, 0.2f));
    struct Row {
        GameObject* obstacle;
        Vector3 contact;
        int calls;
        bool carried;
    };
    // The last row drops after 2 calls, far below the limit of twenty, so it is the obstacle's
    // place ahead that releases the crate and not the count.
    const Row rows[] = {
        {wall, Vector3(4.4f, 1, 1.5f), 20, true},    // twenty steps of contact
        {wall, Vector3(4.4f, 1, 1.5f), 21, false},   // more than twenty
        {ball, Vector3(-4.4f, 2, 1.5f), 50, true},   // a free body never counts
        {wall, Vector3(5.0f, 4.0f, 1.5f), 50, true},  // resting on its top
        {ahead, Vector3(1.6f, 0, 0), 2, false},       // right ahead once pulled in: at once
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.obstacle->name() + " " + std::to_string(r.calls));
        engine::Collision contact;
        contact.collider = r.obstacle->GetComponent<engine::Collider>();
        contact.contacts.push_back({r.contact, Vector3::up, nullptr, contact.collider, 0.0f});
        // Starts the count afresh, as neighbouring rows use the same wall and the first leaves
        // twenty contacts behind.
        crate->LastObstacle = nullptr;
        // Each call stands for one physics step of contact, though the scene itself doesn't
        // advance.
        for (int i = 0; i < r.calls; ++i) crate->OnCollisionStay(contact);
        EXPECT_EQ(crate->IsGrabbed, r.carried);
        // A row that drops the crate leaves it free, so it is picked up and pulled in again; the
        // next row must begin with it carried.
        if (!crate->IsGrabbed) {
            hub->Interact->Stop();
            crate->PullInProgress = 1.0f;
            ASSERT_TRUE(crate->TryInteract(hub));
            for (int i = 0; i < 200 && crate->PullingIn; ++i) Steps(1);
        }
    }
}

}  // namespace
}  // namespace fp::testing
