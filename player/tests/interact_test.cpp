// The interaction manager: what the view ray focuses, the crosshair and delayed text, starting
// and ending an interaction, and bumping; and the retired first-person body animator.

#include <string>

#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Texture2D.h"
#include "engine/runtime/Time.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Resources.h"
#include "player/fp_FirstPersonBodyAnimator.h"
#include "player/tests/PlayerFixture.h"

namespace fp::testing {
namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Time;
using engine::Vector2;
using engine::Vector3;

// Used by looking at it; stays in use when `stays`.
class Door : public fp_Interactable {
public:
    static void Describe(engine::reflection::ClassBuilder<Door, fp_Interactable>& c) {
        c.method("Bump", &Door::Bump);
    }
    // The door itself enters the player's Interactable value, and `stays` decides it: without it
    // the interaction is accepted and over at once. A refusal leaves the value alone, whatever
    // `stays` says.
    bool TryInteract(fp_FirstPersonEventHandler* player) override {
        ++tries;
        if (accepts && stays) player->Interactable->Set(this);
        return accepts;
    }
    void FinishInteraction() override { ++finished; }
    void Bump(fp_FirstPersonEventHandler* player) { bumpedBy.push_back(player); }

    bool accepts = true;
    bool stays = true;
    int tries = 0;
    int finished = 0;
    std::vector<fp_FirstPersonEventHandler*> bumpedBy;
};

// Adds nothing to Door but a class of its own, which is what the focus lock compares; a second
// Door would not do.
class Lever : public Door {
public:
    static void Describe(engine::reflection::ClassBuilder<Lever, Door>&) {}
};

class InteractTest : public PlayerFixture {
protected:
    // The two switches have to be set before MakePlayer. The eye is a snapshot taken after ten
    // frames; Place measures from it and does not notice a later move of the camera.
    void SetUp() override {
        PlayerFixture::SetUp();
        engine::reflection::Register<Door, Lever>();
        withCamera = true;
        withInteraction = true;
        MakePlayer(Vector3(-60, 0, 30));
        standard = engine::Texture2D::Create(2, 2);
        hud->Crosshair = standard;
        Steps(10);
        eye = camera->transform()->position();
    }
    // A thin box whose near face is `distance` in front of the eye.
    template <class T = Door>
    T* Place(float distance, float reach = 0.0f, float x = 0.0f) {
        // Distances are to the near face: the box is 0.1 deep, so for 2.5 its centre goes to 2.55
        // and the face sits at 2.5. A `reach` of 0 leaves the limit to the manager.
        GameObject* go = Box("Target", eye + Vector3(x, 0, distance + 0.05f), Vector3(0.5f, 0.5f, 0.1f));
        T* target = go->AddComponent<T>();
        target->InteractDistance = reach;
        return target;
    }
    void Remove(fp_Interactable* target) {
        GameObject::Destroy(target->gameObject());
        Steps(2);  // gone at the end of the first frame, missed by the ray in the second
    }

    engine::Texture* standard = nullptr;
    Vector3 eye;
};

TEST_F(InteractTest, ReachAsATable) {
    struct Case {
        const char* name;
        float distance;
        float reach;
        bool firstPerson;
        bool found;
    };
    // A reach of its own replaces the manager's, so with 10 a door at 9.9 is found and one at 10.1
    // is not. The last pair shows an upper bound on the search itself: a reach of 40 still finds a
    // door at 24 but not at 26.
    const Case cases[] = {
        {"manager reach, first person", 2.5f, 0.0f, true, false},
        {"manager reach, third person", 2.5f, 0.0f, false, true},
        {"own reach 10 at 9.9", 9.9f, 10.0f, true, true},
        {"own reach 10 at 10.1", 10.1f, 10.0f, true, false},
        {"own reach 40 at 24", 24.0f, 40.0f, true, true},
        {"own reach 40 at 26", 26.0f, 40.0f, true, false},
    };
    camera->ThirdPersonOffset = Vector3::zero;  // the eye stays put in third person
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hub->IsFirstPerson->Set(c.firstPerson);
        Door* door = Place(c.distance, c.reach);
        Steps(1);
        EXPECT_EQ(interact->CanInteract, c.found);
        EXPECT_EQ(hub->CanInteract->Get(), c.found);
        EXPECT_EQ(interact->LastInteractable.get(), c.found ? door : nullptr);
        Remove(door);
    }

    // Its own reach ends the focus just short of it.
    Door* near = Place(0.5f, 100.0f);
    Steps(1);
    engine::RaycastHit hit;
    engine::Transform* view = camera->transform();
    // The distance is measured with a ray rather than taken as 0.5, since the margin tested below
    // is a thousandth of a unit on either side.
    ASSERT_TRUE(engine::Physics::Raycast(view->position(), view->forward(), hit, 5.0f));
    ASSERT_EQ(hit.collider->gameObject(), near->gameObject());
    near->InteractDistance = hit.distance - 1e-3f;
    Steps(1);
    EXPECT_FALSE(interact->CanInteract);
    near->InteractDistance = hit.distance + 1e-3f;
    Steps(1);
    EXPECT_TRUE(interact->CanInteract);
}

// Each newcomer stands nearer to the eye than the door in focus, so without the lock the ray would
// move the focus to it. The lock is set five seconds ahead, far longer than the two frames that
// follow.
TEST_F(InteractTest, TheFocusLockKeepsTheSameClassAndAnotherClassTakesIt) {
    Door* first = Place(1.0f);
    Steps(1);
    ASSERT_EQ(interact->LastInteractable.get(), first);
    interact->SetFocusLockTime(Time::time() + 5.0f);
    Door* second = Place(0.8f);
    Steps(1);
    EXPECT_EQ(interact->LastInteractable.get(), first);
    Lever* lever = Place<Lever>(0.6f);
    Steps(1);
    EXPECT_EQ(interact->LastInteractable.get(), lever);
    (void)second;
}

// The delay is bracketed by frame counts: no text after 96 frames, the text there by 106. The
// lever taking the focus in between does not cancel the door's text, while losing the focus
// altogether does.
TEST_F(InteractTest, TextFollowsTheFocusAfterItsDelayOnceAndGoesWithIt) {
    engine::Texture* own = engine::Texture2D::Create(2, 2);
    Door* door = Place(1.0f);
    door->InteractText = "Open the door";
    door->InteractCrosshair = own;
    Steps(1);
    EXPECT_EQ(hud->Crosshair, own);
    Steps(95);
    EXPECT_TRUE(hud->Texts.empty());
    Lever* lever = Place<Lever>(0.8f);
    lever->InteractText = "Pull";
    Steps(10);
    ASSERT_EQ(interact->LastInteractable.get(), lever);
    ASSERT_EQ(hud->Texts.size(), 1u);  // the pending one, none for the lever
    EXPECT_EQ(hud->Texts[0], "Open the door");
    Remove(lever);
    Remove(door);

    // Turning away drops the focus and its pending text, crosshair or not.
    Door* plain = Place(1.0f);
    plain->InteractText = "Read";
    // Fifty frames leave the text pending, as the first half saw none after 96. The 150 after the
    // turn would take it well past the delay, so an unchanged count shows that it was dropped.
    Steps(50);
    ASSERT_TRUE(interact->CanInteract);
    hub->Rotation->Set(Vector2(0, 90));
    Steps(2);  // the view turns after the frame's search
    EXPECT_FALSE(interact->CanInteract);
    EXPECT_EQ(interact->LastInteractable.get(), nullptr);
    EXPECT_EQ(hud->Crosshair, standard);
    Steps(150);
    EXPECT_EQ(hud->Texts.size(), 1u);
}

TEST_F(InteractTest, InteractStartsOnTheFocusIsRefusedDuringASwitchAndASecondPressEnds) {
    Door* door = Place(1.0f);
    Steps(1);
    // While the weapon switch is active the press is refused before the door is asked, hence no
    // try is counted.
    ASSERT_TRUE(hub->SetWeapon->TryStart(1));
    EXPECT_FALSE(hub->Interact->TryStart());
    EXPECT_EQ(door->tries, 0);
    hub->SetWeapon->Stop();

    ASSERT_TRUE(hub->Interact->TryStart());
    EXPECT_EQ(door->tries, 1);
    EXPECT_EQ(hub->Interactable->Get(), door);
    // Stopping the activity does not end the use: Interactable still holds the door. It is stopped
    // so that the next TryStart is a new press.
    hub->Interact->Stop();
    Steps(5);
    EXPECT_EQ(interact->LastInteractable.get(), door);  // the search pauses while in use

    // The press that ends a use reports false, since no new interaction starts, though
    // FinishInteraction has run. The try count staying at 1 shows that the door was not asked
    // again.
    EXPECT_FALSE(hub->Interact->TryStart());
    EXPECT_EQ(door->finished, 1);
    EXPECT_EQ(door->tries, 1);
    EXPECT_EQ(hub->Interactable->Get(), nullptr);

    door->stays = false;
    door->accepts = false;
    Steps(1);
    EXPECT_FALSE(hub->Interact->TryStart());

    // Dying ends a running interaction.
    door->accepts = door->stays = true;
    Steps(1);
    ASSERT_TRUE(hub->Interact->TryStart());
    ASSERT_TRUE(hub->Dead->TryStart());
    EXPECT_EQ(hub->Interactable->Get(), nullptr);
    EXPECT_EQ(door->finished, 2);
}

// The handler is called directly with a hit made up here, so no movement is needed and one call
// stands for one contact. A bump needs both type 2 and a body that is not kinematic: row two fails
// on the second, row three on the first.
TEST_F(InteractTest, BumpingADynamicTypeTwoBodySendsTheBumpOncePerContact) {
    struct Case {
        int type;
        bool kinematic;
        int bumps;
    };
    for (const Case& c : {Case{2, false, 1}, Case{2, true, 0}, Case{0, false, 0}}) {
        SCOPED_TRACE(c.type);
        GameObject* go = Box("Crate", Vector3(-60, 0.5f, 33), Vector3(1, 1, 1));
        auto* body = go->AddComponent<engine::Rigidbody>();
        body->setUseGravity(false);
        body->setIsKinematic(c.kinematic);
        Door* crate = go->AddComponent<Door>();
        crate->InteractType = c.type;
        engine::ControllerColliderHit hit;
        hit.collider = go->GetComponent<engine::Collider>();
        interact->OnControllerColliderHit(hit);
        ASSERT_EQ(static_cast<int>(crate->bumpedBy.size()), c.bumps);
        if (c.bumps) {
            EXPECT_EQ(crate->bumpedBy[0], hub);
        }
        GameObject::Destroy(go);
        Steps(1);
    }
}

class InteractManagerSetUp : public engine::testing::EngineTest {};

// The error and the disabling are expected as soon as AddComponent returns, so the capture has to
// exist before the component is added. The two frames afterwards show that the error does not
// repeat.
TEST_F(InteractManagerSetUp, WithoutHubOrCameraItLogsOnceAndDisablesItself) {
    engine::LogCapture log;
    auto* manager = GameObject::Create("Stray")->AddComponent<fp_InteractManager>();
    EXPECT_FALSE(manager->enabled());
    EXPECT_EQ(log.count(engine::LogType::Error), 1);
    engine::Runtime::step(2);
    EXPECT_EQ(log.count(engine::LogType::Error), 1);
}

class RetiredAnimatorTest : public engine::testing::EngineTest {};

TEST_F(RetiredAnimatorTest, APrefabLoadsWithoutItAndOneErrorAndSoDoesAddingItLater) {
    engine::Resources::RegisterPrefab("Players/Body", [](GameObject& root) {
        root.AddComponent<fp_FirstPersonEventHandler>();
        root.AddComponent<fp_FirstPersonBodyAnimator>();
    });
    auto* prefab = engine::Resources::Load<GameObject>("Players/Body");
    ASSERT_NE(prefab, nullptr);
    // Opened after the load, so the count covers instantiating the prefab and not registering or
    // loading it.
    engine::LogCapture log;
    auto* player = engine::Object::Instantiate(prefab);
    EXPECT_EQ(player->GetComponent<fp_FirstPersonBodyAnimator>(), nullptr);
    EXPECT_NE(player->GetComponent<fp_FirstPersonEventHandler>(), nullptr);
    ASSERT_EQ(log.count(engine::LogType::Error), 1);
    EXPECT_NE(log.messages(engine::LogType::Error)[0].find("(fp_FirstPersonBodyAnimator)"), std::string::npos);

    log.clear();
    player->AddComponent<fp_FirstPersonBodyAnimator>();
    EXPECT_EQ(player->GetComponent<fp_FirstPersonBodyAnimator>(), nullptr);
    EXPECT_EQ(log.count(engine::LogType::Error), 1);
}

}  // namespace
}  // namespace fp::testing
