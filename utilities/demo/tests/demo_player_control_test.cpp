// The demo player remote: freezing and restoring, the shooter cache, gaze and the reset at a
// page change.

#include <gtest/gtest.h>

#include "combat/firstperson/fp_FirstPersonShooter.h"
#include "combat/firstperson/fp_FirstPersonWeapon.h"
#include "combat/weapons/fp_WeaponHandler.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/physics/BoxCollider.h"
#include "framework/events/fp_FirstPersonEventHandler.h"
#include "player/fp_FirstPersonCamera.h"
#include "player/fp_FirstPersonController.h"
#include "player/input/fp_FirstPersonInput.h"
#include "utilities/UtilityNames.h"
#include "utilities/demo/tests/DemoScenes.h"

namespace utilities::testing {
namespace {

using engine::Vector2;
using engine::Vector3;

// Puts a player on a plain floor, without a scene or a walkthrough, and calls the methods of its
// remote directly. The effects are read back from the player's controller, camera, input and
// weapon handler, which the remote has looked up for itself. The floor and player come first and
// get a few frames before the remote is made. After that, frames are stepped just where a weapon
// change or the camera shake needs them, so the other checks see the state right after the call.
class DemoRemoteTest : public DemoTest {
protected:
    void SetUp() override {
        DemoTest::SetUp();
        BuildFloor();
        player = BuildPlayer(Vector3(5, 0.1f, 5));
        // The player's components get their first frames here, before the remote looks for them
        // and before a test notes the position.
        Steps(5);
        remote = std::make_unique<DemoPlayerControl>(player);
    }
    static void BuildFloor() {
        engine::GameObject* floor = engine::GameObject::Create("Floor");
        // The box is 1 high, so a centre at -0.5 puts its top at 0, just under the player's start
        // at 0.1.
        floor->transform()->setPosition(Vector3(0, -0.5f, 0));
        floor->AddComponent<engine::BoxCollider>()->setSize(Vector3(100, 1, 100));
    }
    Vector3 Position() const { return player->transform()->position(); }

    engine::GameObject* player = nullptr;
    std::unique_ptr<DemoPlayerControl> remote;
};

TEST_F(DemoRemoteTest, FindsThePlayersPartsAndFreezesThemKeepingThePositionBeforeTheLastFreeze) {
    ASSERT_TRUE(remote->controller && remote->playerCamera && remote->weaponHandler && remote->input &&
                remote->eventHandler);
    const Vector3 first = Position();
    remote->FreezeAt(true, Vector3(10, 0.1f, 10), Vector2(10, 90));
    EXPECT_EQ(remote->savedPosition, first);
    EXPECT_TRUE(remote->controller->StateEnabled(names::kFreezeState));
    EXPECT_TRUE(remote->playerCamera->StateEnabled(names::kFreezeState));
    EXPECT_TRUE(remote->input->StateEnabled(names::kFreezeState));
    EXPECT_FLOAT_EQ(remote->controller->Acceleration, 0.0f);  // the freeze preset
    EXPECT_FLOAT_EQ(remote->playerCamera->Yaw(), 90.0f);

    // The player now stands where the first freeze put it. The second freeze saves this place over
    // the first one, so restoring leads back here and not to the start.
    const Vector3 second = Position();
    remote->FreezeControllerAt(Vector3(20, 0.1f, 20), Vector2(0, 0));
    EXPECT_EQ(remote->savedPosition, second);

    remote->RestorePlayer();
    EXPECT_EQ(Position(), second);
    // Restoring also clears the saved position; zero stands for nothing saved.
    EXPECT_EQ(remote->savedPosition, Vector3::zero);
    EXPECT_FALSE(remote->controller->StateEnabled(names::kFreezeState));
    EXPECT_FALSE(remote->input->StateEnabled(names::kFreezeState));
    EXPECT_FLOAT_EQ(remote->controller->Acceleration, 0.18f);
}

// Because zero means nothing saved, the page change neither moves the player back nor lifts the
// freeze, even if zero was the real place.
TEST_F(DemoRemoteTest, ASavedPositionOfZeroIsNeverRestoredAtAPageChange) {
    remote->FreezeAt(false, Vector3(8, 0.1f, 8), Vector2::zero);
    remote->savedPosition = Vector3::zero;  // as if frozen while standing at the origin
    remote->OnPageChanged();
    EXPECT_TRUE(remote->controller->StateEnabled(names::kFreezeState));
    EXPECT_EQ(Position(), Vector3(8, 0.1f, 8));
}

TEST_F(DemoRemoteTest, TheShooterCacheLooksAgainAfterItsObjectWasDeactivated) {
    remote->weaponHandler->SetWeapon(1);
    // The weapon change needs frames to take effect before the shooter is asked for.
    Steps(2);
    fp::fp_FirstPersonShooter* first = remote->CurrentShooter();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(remote->CurrentShooter(), first);
    remote->weaponHandler->SetWeapon(2);
    Steps(2);
    // This is the condition that makes the cached shooter stale; while its object is active the
    // same pointer is returned, as checked above.
    ASSERT_FALSE(first->gameObject()->activeSelf());
    fp::fp_FirstPersonShooter* second = remote->CurrentShooter();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_EQ(second->gameObject(), remote->weaponHandler->CurrentWeapon()->gameObject());
}

TEST_F(DemoRemoteTest, APageChangeHolstersStopsTheShakeClearsTheBobAndSnapsTheSprings) {
    remote->weaponHandler->SetWeapon(1);
    remote->eventHandler->CameraShake->TryStart(Vector3(0.2f, 0.2f, 10));
    // An empty action is enough, since the test asks just whether a callback is set.
    remote->playerCamera->BobStep = fp::fp_FirstPersonCamera::BobStepCallback::Lambda([] {});
    Steps(3);
    // The shake must still be running here, or its end below could not be put down to the page
    // change.
    ASSERT_TRUE(remote->eventHandler->CameraShake->Active());
    // Pushed after the last step, so the spring is still moving when the page changes, and a
    // velocity of zero means it was stopped.
    remote->playerCamera->PositionSpring()->AddForce(Vector3(0, 1, 0));
    // This and the next line move away from the values expected after the reset.
    remote->selectedIndex = 4;
    remote->pageFirstFrame = false;

    remote->OnPageChanged();
    EXPECT_EQ(remote->weaponHandler->CurrentWeaponIndex(), 0);
    EXPECT_FALSE(remote->eventHandler->CameraShake->Active());
    EXPECT_TRUE(remote->playerCamera->BobStep.empty());
    EXPECT_EQ(remote->playerCamera->PositionSpring()->Velocity, Vector3::zero);
    EXPECT_EQ(remote->selectedIndex, 0);
    EXPECT_TRUE(remote->pageFirstFrame);
    EXPECT_TRUE(remote->panelExpanded);  // a 1280-wide screen
}

// The first target is one up and one ahead, 45 degrees above the horizon, which reads as a pitch
// of -45 with no yaw. The second is one to the right and one down, which reads as +45 with a yaw
// of 90.
TEST_F(DemoRemoteTest, GazeTurnsTheViewAndLookingUpGivesANegativePitch) {
    const Vector3 eye = remote->playerCamera->transform()->position();
    remote->LookAt(eye + Vector3(0, 1, 1));
    EXPECT_NEAR(remote->playerCamera->Pitch(), -45.0f, 0.01f);
    EXPECT_NEAR(remote->playerCamera->Yaw(), 0.0f, 0.01f);
    remote->LookAt(eye + Vector3(1, -1, 0));
    EXPECT_NEAR(remote->playerCamera->Pitch(), 45.0f, 0.01f);
    EXPECT_NEAR(remote->playerCamera->Yaw(), 90.0f, 0.01f);

    remote->DisableLook();
    EXPECT_FALSE(remote->input->InputEnabled());
    EXPECT_EQ(remote->input->LookSensitivity, Vector2::zero);
    remote->SetTitleSway();
    EXPECT_FLOAT_EQ(remote->playerCamera->ShakeSpeed, 0.0727273f);
    EXPECT_EQ(remote->playerCamera->ShakeAmplitude, Vector3(-10, 10, 0));
}

}  // namespace
}  // namespace utilities::testing
