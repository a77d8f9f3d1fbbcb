// What goes with an object the player is using: a slow-motion or timed-state pickup, a carried
// crate or a ladder destroyed mid-use lets the player go, and a disabled inventory or item
// identifier takes only its own target events from the object it shares.

#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/runtime/Time.h"
#include "engine/scene/ScriptableObject.h"
#include "framework/components/fp_State.h"
#include "framework/events/fp_TargetEvent.h"
#include "framework/time/fp_TimeUtility.h"
#include "inventory/interactables/fp_ClimbInteractable.h"
#include "inventory/interactables/fp_GrabInteractable.h"
#include "inventory/interactables/fp_SlowMotionPickup.h"
#include "inventory/interactables/fp_TimedStatePickup.h"
#include "inventory/items/fp_Inventory.h"
#include "inventory/items/fp_InventoryNames.h"
#include "inventory/items/fp_ItemIdentifier.h"
#include "inventory/tests/InteractFixture.h"
#include "player/fp_PlayerNames.h"

namespace fp::testing {
namespace {

using engine::GameObject;
using engine::Time;
using engine::Vector3;

// Builds on the shared player fixture and adds makers for a pickup and a crate, along with a timed
// state for the probe component. A table of cases then drives one test body: a case's first
// function brings an object into use, the body destroys that object and steps the engine, and the
// case's second function checks what the player got back. Two further tests stand apart from the
// table. One destroys the player instead of the object it carries, and the other switches
// components on the player's root off and on to see which target events still find a receiver.
class InUseFixture : public InteractFixture {
protected:
    void SetUp() override {
        InteractFixture::SetUp();
        engine::reflection::Register<fp_SlowMotionPickup, fp_TimedStatePickup, fp_GrabInteractable,
                                     fp_ClimbInteractable, fp_Inventory, fp_ItemIdentifier>();
        // The timed pickup's state, on a component the player's hub switches states in.
        beforeWake = [this] {
            // The hook is stored before MakePlayer is called, and it reads probe when it runs
            // rather than when it is assigned, so probe needs no value yet at this point.
            probe->States.push_back(
                std::make_shared<fp_State>("InteractProbe", std::string(inventory_names::kTimedState)));
        };
        MakePlayer(Vector3(0, 0, 1));
    }
    // Builds the pickup on an inactive object, so its collider, audio source and RespawnDelay are
    // in place before it is activated. It stands at (5, 1, 5), away from the player at (0, 0, 1),
    // and the cases start the contact themselves by calling OnTriggerEnter with the player's
    // collider.
    template <class P>
    P* MakePickup() {
        GameObject* go = GameObject::Create("Pickup");
        go->SetActive(false);
        go->transform()->setPosition(Vector3(5, 1, 5));
        go->AddComponent<engine::BoxCollider>();
        go->AddComponent<engine::AudioSource>();
        P* pickup = go->AddComponent<P>();
        pickup->RespawnDelay = 3.0f;
        go->SetActive(true);
        Steps(1);
        return pickup;
    }
    bool TimedStateOn() { return probe->StateEnabled(inventory_names::kTimedState); }
    // A crate lying ahead of the player.
    fp_GrabInteractable* MakeCrate() {
        GameObject* go = GameObject::Create("Crate");
        // With a height of 0.5 and its centre at 0.25, the crate's underside is at height 0. Its
        // near face is at z = 2.2 - 0.25 = 1.95, a little under one unit ahead of the player at z
        // = 1.
        go->transform()->setPosition(Vector3(0, 0.25f, 2.2f));
        go->AddComponent<engine::BoxCollider>()->setSize(Vector3(0.5f, 0.5f, 0.5f));
        go->AddComponent<engine::Rigidbody>();
        auto* crate = go->AddComponent<fp_GrabInteractable>();
        Steps(1);
        return crate;
    }
};

// Declared ahead because InUseCase names this class in its function signatures, while the class
// itself needs InUseCase complete as its parameter type.
class DestroyedInUseTest;

// Puts an object in use and answers it; the check runs once the object is destroyed.
struct InUseCase {
    // Doubles as the suffix of the generated test's name, so it must be unique in the table and
    // made of letters, digits or underscores.
    const char* name;
    // Answers the object to destroy; a null fails the test before anything is destroyed. As it
    // returns a value, it can use EXPECT checks but not the ASSERT ones, which need a void
    // function.
    std::function<GameObject*(DestroyedInUseTest&)> use;
    std::function<void(DestroyedInUseTest&)> released;
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter; without it a
// failure would show the struct as raw bytes.
void PrintTo(const InUseCase& c, std::ostream* os) { *os << c.name; }

// The table's lambdas are not members of the fixture and could not reach its protected parts, so
// the using declarations publish them again under public.
class DestroyedInUseTest : public InUseFixture, public ::testing::WithParamInterface<InUseCase> {
public:
    // The fixture's members, for the table's functions.
    using InUseFixture::camera;
    using InUseFixture::cc;
    using InUseFixture::ctrl;
    using InUseFixture::hub;
    using InUseFixture::MakeCrate;
    using InUseFixture::MakePickup;
    using InUseFixture::probe;
    using InUseFixture::Steps;
    using InUseFixture::TimedStateOn;
    // Carries the camera's limit from a case's first function to its second; the two lambdas
    // capture nothing and share just the test object.
    float pitchBefore = 0.0f;
};

TEST_P(DestroyedInUseTest, LetsThePlayerGo) {
    GameObject* used = GetParam().use(*this);
    ASSERT_TRUE(used);
    // The reference is taken while the object is alive, since the raw pointer cannot tell later
    // that its object is gone. The assertion on it below keeps the release checks from running
    // against an object that still exists.
    engine::Ref<GameObject> gone(used);
    engine::Object::Destroy(used);
    Steps(2);
    ASSERT_FALSE(gone);
    GetParam().released(*this);
}

const InUseCase kInUseCases[] = {
    {"SlowMotionWaitingToRespawn",
     [](DestroyedInUseTest& t) -> GameObject* {
         auto* pickup = t.MakePickup<fp_SlowMotionPickup>();
         pickup->OnTriggerEnter(t.cc);
         // Steps until the pickup has deactivated itself, while the slow time scale still holds.
         // The bound of 600 keeps a pickup that never goes away from hanging the run; the check
         // after the loop then fails instead.
         for (int i = 0; i < 600 && pickup->gameObject()->activeSelf(); ++i) t.Steps(1);
         EXPECT_EQ(Time::timeScale(), fp_SlowMotionPickup::kSlowTimeScale);
         EXPECT_FALSE(pickup->gameObject()->activeSelf());  // gone until its respawn
         return pickup->gameObject();
     },
     [](DestroyedInUseTest&) { EXPECT_EQ(Time::timeScale(), 1.0f); }},
    {"SlowMotionWhilePaused",  // the level left from a pause
     [](DestroyedInUseTest& t) -> GameObject* {
         auto* pickup = t.MakePickup<fp_SlowMotionPickup>();
         pickup->OnTriggerEnter(t.cc);
         t.Steps(10);
         // The pause begins while slow motion is under way, so the pickup is destroyed in paused
         // time. Unpausing is left to the release check, where the scale must come back as 1 and
         // not as the slow value.
         fp_TimeUtility::SetPaused(true);
         return pickup->gameObject();
     },
     [](DestroyedInUseTest&) {
         fp_TimeUtility::SetPaused(false);
         EXPECT_EQ(Time::timeScale(), 1.0f);
     }},
    {"TimedStateBeforeItsTimer",
     [](DestroyedInUseTest& t) -> GameObject* {
         auto* pickup = t.MakePickup<fp_TimedStatePickup>();
         pickup->OnTriggerEnter(t.cc);
         t.Steps(5);
         EXPECT_TRUE(t.TimedStateOn());
         return pickup->gameObject();
     },
     [](DestroyedInUseTest& t) {
         EXPECT_FALSE(t.TimedStateOn());
         // Four seconds outlast the RespawnDelay of 3 set by MakePickup, so a respawn still
         // pending from the destroyed pickup would have come due by the second check.
         engine::Runtime::runFor(4.0f);  // and nothing comes back on
         EXPECT_FALSE(t.TimedStateOn());
     }},
    {"CarriedCrate",
     [](DestroyedInUseTest& t) -> GameObject* {
         fp_GrabInteractable* crate = t.MakeCrate();
         // A weapon index other than 0 gives the grab something to put away: it drops to 0 on
         // interaction and must be 1 again after the crate is destroyed.
         t.probe->WeaponIndex = 1;
         // Saved before the interaction, because carrying replaces this limit with the crate's
         // CarryPitchLimit.
         t.pitchBefore = t.camera->PitchLimits.y;
         EXPECT_TRUE(crate->TryInteract(t.hub));
         EXPECT_EQ(t.probe->WeaponIndex, 0);
         t.hub->SetWeapon->Stop();  // the holster is done: the pull-in starts
         // Both conditions are needed: PullingIn may still be false before the pull has begun, and
         // the progress below 1 keeps the loop going until the pull is complete.
         for (int i = 0; i < 300 && (crate->PullingIn || crate->PullInProgress < 1.0f); ++i) t.Steps(1);
         EXPECT_EQ(t.camera->PitchLimits.y, crate->CarryPitchLimit);
         return crate->gameObject();
     },
     [](DestroyedInUseTest& t) {
         EXPECT_EQ(t.camera->PitchLimits.y, t.pitchBefore);
         EXPECT_EQ(t.probe->WeaponIndex, 1);
         EXPECT_EQ(t.hub->Interactable->Get(), nullptr);
     }},
    {"LadderUnderAClimber",
     [](DestroyedInUseTest& t) -> GameObject* {
         GameObject* go = GameObject::Create("Ladder");
         // The box is 6 high and centred at height 3, so it reaches from 0 to 6. It stands two
         // units in front of the player, turned half round about the vertical axis.
         go->transform()->setPosition(Vector3(0, 3, 3));
         go->transform()->setRotation(engine::Quaternion::Euler(0, 180, 0));
         go->AddComponent<engine::BoxCollider>()->setSize(Vector3(1, 6, 0.2f));
         auto* ladder = go->AddComponent<fp_ClimbInteractable>();
         t.Steps(1);
         EXPECT_TRUE(ladder->TryInteract(t.hub));
         // A successful TryInteract does not have to mean that climbing has begun, so the loop
         // waits for IsClimbing for up to 300 steps and lets five more pass before the player's
         // state is read.
         for (int i = 0; i < 300 && !ladder->IsClimbing; ++i) t.Steps(1);
         t.Steps(5);
         EXPECT_TRUE(t.hub->Climb->Active());
         EXPECT_FALSE(t.probe->InputAllowed);
         return go;
     },
     [](DestroyedInUseTest& t) {
         EXPECT_FALSE(t.hub->Climb->Active());
         EXPECT_TRUE(t.probe->InputAllowed);
         EXPECT_NEAR(t.ctrl->GravityModifier, 0.2f, 1e-6f);  // the default state is back
     }},
};

INSTANTIATE_TEST_SUITE_P(InUse, DestroyedInUseTest, ::testing::ValuesIn(kInUseCases),
                         [](const ::testing::TestParamInfo<InUseCase>& info) { return std::string(info.param.name); });

using InUseTest = InUseFixture;

// The level's end takes the player with the crate it carries: the crate goes along.
TEST_F(InUseTest, ACrateCarriedByADestroyedPlayerGoesWithIt) {
    fp_GrabInteractable* crate = MakeCrate();
    ASSERT_TRUE(crate->TryInteract(hub));
    Steps(5);
    // Destroy is called on the root alone, so the second reference going false shows that the
    // crate went with the player.
    engine::Ref<GameObject> player(root);
    engine::Ref<GameObject> load(crate->gameObject());
    engine::Object::Destroy(root);
    Steps(1);
    EXPECT_FALSE(player);
    EXPECT_FALSE(load);
}

// Inventory and identifier on the player's root, which also carries the controller's push and
// the camera's shake and jolt.
TEST_F(InUseTest, DisablingAnInventoryOrIdentifierTakesOnlyItsOwnTargetEvents) {
    engine::Transform* t = root->transform();
    auto* type = engine::ScriptableObject::CreateInstance<fp_ItemType>();
    // One component to try out: add attaches it to the root, and ownAnswers asks through its own
    // target event whether it is listening.
    struct Row {
        const char* name;
        std::function<engine::Behaviour*()> add;
        std::function<bool()> ownAnswers;
    };
    const Row rows[] = {
        {"inventory", [&] { return root->AddComponent<fp_Inventory>(); },
         [&] { return fp_TargetEventReturn<fp_Inventory*>::Send(t, inventory_names::kGetInventory) != nullptr; }},
        {"identifier",
         [&] {
             auto* identifier = root->AddComponent<fp_ItemIdentifier>();
             identifier->Type = type;
             return identifier;
         },
         [&] { return fp_TargetEventReturn<fp_ItemType*>::Send(t, inventory_names::kGetItemType) == type; }},
    };
    // Looks the receiver up in the store without sending anything, so the check itself neither
    // shakes nor jolts the camera. The kind is that of an event with one float argument, which is
    // part of the lookup.
    auto answered = [&](std::string_view name) {
        constexpr int kind = fp_TargetEvent<float>::Kind;
        return fp_TargetEventStore::GetCallback(t, name, false, kind, fp_TargetSendOptions::ReceiverOptional) != nullptr;
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        for (engine::Behaviour* neighbour : {static_cast<engine::Behaviour*>(ctrl), static_cast<engine::Behaviour*>(camera)}) {
            neighbour->setEnabled(false);  // registered afresh for each row
            neighbour->setEnabled(true);
        }
        engine::Behaviour* component = r.add();
        EXPECT_TRUE(r.ownAnswers());
        component->setEnabled(false);
        EXPECT_FALSE(r.ownAnswers());
        // Cleared first, so that a force above 0 can come just from the event sent on the next
        // line, after the component was disabled.
        ctrl->ExternalForce = Vector3::zero;
        fp_TargetEvent<Vector3>::Send(t, names::kForceEvent, Vector3(0, 0, 0.5f));
        EXPECT_GT(ctrl->ExternalForce.z, 0.0f);  // an explosion still pushes the player
        EXPECT_TRUE(answered(names::kExplosionShakeEvent));
        EXPECT_TRUE(answered(names::kVerticalJoltEvent));
        component->setEnabled(true);
        EXPECT_TRUE(r.ownAnswers());
        // Removed at once because no engine step runs between rows; the next row must not find
        // this component still on the root.
        engine::Object::DestroyImmediate(component);
    }
}

}  // namespace
}  // namespace fp::testing
