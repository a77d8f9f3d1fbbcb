// The climbing mover: refusals, mounting, climbing up and down, the dismount pushes, the reuse
// delay, the climbing sounds and what ends a climb.

#include <string>

#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioLog.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "inventory/interactables/fp_ClimbInteractable.h"
#include "inventory/tests/InteractFixture.h"
#include "player/fp_PlayerNames.h"

namespace fp::testing {
namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;

class ClimbTest : public InteractFixture {
protected:
    void SetUp() override {
        InteractFixture::SetUp();
        engine::reflection::Register<fp_ClimbInteractable>();
        engine::AudioLog::Clear();
        MakePlayer(Vector3(0, 0, 1));
        // A ladder 6 high whose face (its forward) looks back at the player.
        GameObject* go = Box("Ladder", Vector3(0, 3, 3), Vector3(1, 6, 0.2f));
        go->transform()->setRotation(Quaternion::Euler(0, 180, 0));
        ladder = go->AddComponent<fp_ClimbInteractable>();
        Steps(1);
    }
    // Uses the ladder and waits out the mount.
    void Mount() {
        ASSERT_TRUE(ladder->TryInteract(hub));
        for (int i = 0; i < 300 && !ladder->IsClimbing; ++i) Steps(1);
        ASSERT_TRUE(ladder->IsClimbing);
    }
    // Climbs with this input until the climb ends; the frames it took.
    int ClimbUntilOff(float input) {
        probe->Climb = input;
        int frames = 0;
        while (hub->Climb->Active() && frames < 2000) {
            Steps(1);
            ++frames;
        }
        probe->Climb = 0;
        return frames;
    }
    fp_ClimbInteractable* ladder = nullptr;
};

TEST_F(ClimbTest, AFastPlayerOrOneBusyWithAnotherObjectCannotMount) {
    ctrl->set_Value_Velocity(Vector3(7.5f, 0, 0));
    EXPECT_FALSE(ladder->TryInteract(hub));
    EXPECT_FALSE(hub->Climb->Active());
    ctrl->set_Value_Velocity(Vector3::zero);
    GameObject* other = Box("Lever", Vector3(10, 0, 10), Vector3::one);
    hub->Interactable->Set(other->AddComponent<fp_ClimbInteractable>());
    EXPECT_FALSE(ladder->TryInteract(hub));
    hub->Interactable->Set(nullptr);
    EXPECT_TRUE(ladder->TryInteract(hub));
    EXPECT_TRUE(hub->Climb->Active());
}

TEST_F(ClimbTest, MountingPutsAwayTheWeaponGravityAndInputAndUsingItAgainThenStartsNothing) {
    probe->WeaponIndex = 1;
    ASSERT_TRUE(ladder->TryInteract(hub));
    EXPECT_FALSE(ladder->IsClimbing);
    EXPECT_EQ(ctrl->GravityModifier, 0.0f);
    EXPECT_FALSE(probe->InputAllowed);
    EXPECT_EQ(probe->WeaponIndex, 0);
    EXPECT_EQ(hub->Interactable->Get(), nullptr);
    hub->SetWeapon->Stop();  // the holster is done
    Steps(2);
    EXPECT_FALSE(ladder->TryInteract(hub));  // still mounting
    for (int i = 0; i < 300 && !ladder->IsClimbing; ++i) Steps(1);
    ASSERT_TRUE(ladder->IsClimbing);
    Steps(10);  // past the switch's pause
    const Vector3 p = root->transform()->position();
    EXPECT_NEAR(p.x, 0.0f, 0.05f);
    EXPECT_NEAR(p.z, 2.9f - 1.0f, 0.05f);  // DistanceToLadder from its face

    EXPECT_FALSE(ladder->TryInteract(hub));  // using it while climbing dismounts
    EXPECT_FALSE(hub->Climb->Active());
    EXPECT_TRUE(probe->InputAllowed);
    EXPECT_EQ(probe->WeaponIndex, 1);
    EXPECT_NEAR(ctrl->GravityModifier, 0.2f, 1e-6f);  // the default state is back
}

TEST_F(ClimbTest, ClimbingUpStopsAQuarterHeightBelowTheTopAndPushesForwardAndUp) {
    Mount();
    ClimbUntilOff(1.0f);
    EXPECT_FALSE(ladder->IsClimbing);
    const float top = fp_ClimbInteractable::GetTopHeight(ladder->transform());
    // The first physics step that starts above the line ends it.
    EXPECT_GT(root->transform()->position().y, top - 0.25f * 1.8f);
    EXPECT_LT(root->transform()->position().y, top - 0.25f * 1.8f + 0.3f);
    EXPECT_GT(ctrl->ExternalForce.y, 0.0f);
    EXPECT_GT(ctrl->ExternalForce.z, 0.0f);  // toward the ladder, over its top

    EXPECT_FALSE(ladder->TryInteract(hub));  // within a second of the dismount
    engine::Runtime::runFor(1.0f);
    ladder->IsClimbing = false;
    hub->Interactable->Set(nullptr);
    EXPECT_TRUE(ladder->TryInteract(hub));
}

TEST_F(ClimbTest, ClimbingDownStopsOnTheGroundAndPushesBackFromTheLadder) {
    Mount();
    ClimbUntilOff(1.0f);  // up, then mount again from the top and go down
    ladder->NextAllowedTime = 0;
    hub->Interactable->Set(nullptr);
    ctrl->ExternalForce = Vector3::zero;
    root->transform()->setPosition(Vector3(0, 1.0f, 2.0f));
    Steps(2);
    Mount();
    ClimbUntilOff(-1.0f);
    EXPECT_FALSE(ladder->IsClimbing);
    EXPECT_TRUE(ctrl->Grounded);
    EXPECT_EQ(ctrl->ExternalForce.y, 0.0f);
    EXPECT_LT(ctrl->ExternalForce.z, 0.0f);  // away from the ladder
}

// Simple climbing off: the view's pitch chooses the way.
TEST_F(ClimbTest, WithoutSimpleClimbingTheViewChoosesTheWayAtLeastAtTheMinimumFactor) {
    ladder->SimpleClimbing = false;
    ladder->MountTurnsPitch = true;
    Mount();
    for (float pitch : {0.0f, 45.0f}) {
        SCOPED_TRACE(pitch);
        hub->Rotation->Set(engine::Vector2(pitch, hub->Rotation->Get().y));
        const float y0 = root->transform()->position().y;
        probe->Climb = 1.0f;
        Steps(5);
        probe->Climb = 0.0f;
        const float moved = root->transform()->position().y - y0;
        if (pitch == 0.0f) EXPECT_GT(moved, 0.0f);  // a level view climbs up at 3 / 16
        else EXPECT_LT(moved, 0.0f);                // looking down climbs down
    }
}

TEST_F(ClimbTest, TheClimbingSoundRepeatsItsOneClipAndNeedsAList) {
    Mount();
    probe->Climb = 0.5f;
    Steps(60);
    EXPECT_FALSE(ladder->SoundTimer.value.Active());
    EXPECT_EQ(engine::AudioLog::count(), 0);
    ladder->Sounds.ClimbingSounds = {engine::AudioClip::Create("Rung", 0.1f)};
    Steps(120);
    EXPECT_GE(engine::AudioLog::ForClip("Rung").size(), 2u);

    // A level view with no minimum speed has no vertical way: no step to time, no sound.
    ladder->SimpleClimbing = false;
    ladder->MinClimbSpeed = 0.0f;
    hub->Rotation->Set(engine::Vector2(0.0f, hub->Rotation->Get().y));
    ladder->SoundTimer.value.Cancel();
    Steps(30);
    EXPECT_FALSE(ladder->SoundTimer.value.Active());
}

TEST_F(ClimbTest, JumpingCrouchingOrAPushEndTheClimb) {
    Mount();
    probe->Held = {std::string(names::kJump)};
    Steps(1);
    probe->Held.clear();
    EXPECT_FALSE(hub->Climb->Active());
    EXPECT_LT(ctrl->ExternalForce.z, -0.1f);  // off backwards by the jump force

    for (int way = 0; way < 2; ++way) {
        SCOPED_TRACE(way);
        engine::Runtime::runFor(1.1f);
        hub->Interactable->Set(nullptr);
        Mount();
        if (way == 0) EXPECT_TRUE(hub->Crouch->TryStart());  // the crouch itself is allowed
        else hub->ForceImpact->Send(Vector3(1, 0, 0));
        EXPECT_FALSE(hub->Climb->Active());
        hub->Crouch->Stop();
    }
}

}  // namespace
}  // namespace fp::testing
