/*
 * Drives SimpleController and SmoothCameraWithBumper through injected input and stepped frames,
 * then reads back positions, rotations, clip states and received messages. The fixture lays a
 * floor, and MakeWalker builds the player with its camera as a child, with or without the follow
 * component. Expected values are worked out from the two components' default speeds, limits and
 * distances, so changing a default changes the numbers here.
 */
#include <gtest/gtest.h>

#include "dialogue/core/DialogueTexts.h"
#include "dialogue/integration/IntegrationTexts.h"
#include "dialogue/integration/firstperson/SimpleController.h"
#include "dialogue/integration/firstperson/SmoothCameraWithBumper.h"
#include "engine/animation/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/InputInjection.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/reflection/ClassBuilder.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Time.h"
#include "engine/testing/EngineTest.h"

namespace dialogue {
namespace {

using engine::GameObject;
using engine::InputInjection;
using engine::Quaternion;
using engine::Runtime;
using engine::Vector3;

// Notes the values of the use messages it hears.
class ValueEar : public engine::MonoBehaviour {
public:
    // The use message is sent by name, so OnUse has to be registered under that name to be
    // reached.
    static void Describe(engine::reflection::ClassBuilder<ValueEar, engine::MonoBehaviour>& c) {
        c.method(UseMessage, &ValueEar::OnUse);
    }
    void OnUse(float value) { values.push_back(value); }
    std::vector<float> values;
};

GameObject* Box(const std::string& name, Vector3 center, Vector3 size) {
    GameObject* go = GameObject::Create(name);
    go->transform()->setPosition(center);
    go->AddComponent<engine::BoxCollider>()->setSize(size);
    return go;
}

// A floor, and a walker on it facing +z with its follow camera (the main camera) as a child.
class DemoControllerTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // A centre at -0.5 with a height of 1 puts the top face at y = 0.
        Box("Floor", Vector3(0, -0.5f, 0), Vector3(100, 1, 100));
    }
    // Builds the walker with the given use clip length and leaves it after one frame, ready for
    // input. The controller gets no backClip, so backward movement has to fall back on the run
    // clip. Without the follow component, follow stays null and must not be read.
    void MakeWalker(float useClipLength, bool withCamera = true) {
        walker = GameObject::Create("Walker");
        // Kept inactive while it is put together, so that Awake and Start run only once the clips,
        // the camera and the follow target are in place.
        walker->SetActive(false);
        // Half of the height of 2 is 1, so the capsule starts 0.1 above the floor.
        walker->transform()->setPosition(Vector3(0, 1.1f, 0));
        walker->setLayer(2);  // off the use ray's layers, which the camera looks through it to
        walker->AddComponent<engine::CharacterController>()->setHeight(2.0f);
        animation = walker->AddComponent<engine::Animation>();
        // Spelling out std::pair in the first element lets the list's type be deduced, and the
        // braced ones after it convert to it.
        for (auto [name, length] : {std::pair{"Idle", 1.0f}, {"Run", 1.0f}, {"Use", useClipLength}})
            animation->AddClip(engine::AnimationClip::Create(name, length), name);
        controller = walker->AddComponent<SimpleController>();
        controller->idleClip = engine::Ref<engine::AnimationClip>(animation->GetState("Idle")->clip());
        controller->runClip = engine::Ref<engine::AnimationClip>(animation->GetState("Run")->clip());
        controller->useClip = engine::Ref<engine::AnimationClip>(animation->GetState("Use")->clip());
        GameObject* eye = GameObject::Create("Eye");
        eye->setTag(engine::Camera::kMainCameraTag);
        // With false the local values are kept rather than the world ones, so the eye sits exactly
        // where the next line puts it: 1 above and 3 behind the walker.
        eye->transform()->SetParent(walker->transform(), false);
        eye->transform()->setLocalPosition(Vector3(0, 1, -3));
        eye->AddComponent<engine::Camera>();
        if (withCamera) {
            follow = eye->AddComponent<SmoothCameraWithBumper>();
            follow->target = engine::Ref<engine::Transform>(walker->transform());
        }
        walker->SetActive(true);
        Runtime::step();
    }
    // The value holds over the following frames until it is set again, so a test has to zero an
    // axis to stop its effect.
    static void Axis(std::string_view name, float value) { InputInjection::SetAxisRaw(name, value); }

    GameObject* walker = nullptr;
    engine::Animation* animation = nullptr;
    SimpleController* controller = nullptr;
    SmoothCameraWithBumper* follow = nullptr;
};

TEST_F(DemoControllerTest, WhilePausedNothingMovesTurnsPitchesOrStartsAUse) {
    MakeWalker(1.0f);
    engine::Time::setTimeScale(0.0f);
    const Vector3 start = walker->transform()->position();
    const Quaternion facing = walker->transform()->rotation();
    Axis(DemoControllerTexts::ForwardAxis, 1);
    Axis(DemoControllerTexts::TurnAxis, 1);
    Axis(DemoControllerTexts::LookAxis, 1);
    InputInjection::PressButton(DemoControllerTexts::UseButton);
    Runtime::step(5);
    EXPECT_EQ(walker->transform()->position(), start);
    EXPECT_EQ(walker->transform()->rotation(), facing);
    EXPECT_EQ(controller->pitch(), 0.0f);
    EXPECT_FALSE(controller->useInProgress());

    engine::Time::setTimeScale(1.0f);
    // Released before the next step, so no frame with time running sees the button down. The axes
    // stay at 1, which is why the walker sets off without new input.
    InputInjection::ReleaseButton(DemoControllerTexts::UseButton);
    Runtime::step(30);
    EXPECT_GT(walker->transform()->position().z, start.z + 0.1f) << "running again";
    EXPECT_FALSE(controller->useInProgress()) << "the press while paused was not kept";
}

TEST_F(DemoControllerTest, TurnAndPitchGoByTheFrameAndPitchStopsAtItsLimitDrivingTheCamerasOffset) {
    MakeWalker(1.0f);
    Axis(DemoControllerTexts::TurnAxis, 1);
    Runtime::step(2);
    Axis(DemoControllerTexts::TurnAxis, 0);
    EXPECT_NEAR(walker->transform()->eulerAngles().y, 30.0f, 1e-3f) << "15 degrees a frame, whatever the frame time";
    Axis(DemoControllerTexts::LookAxis, 1);
    Runtime::step(4);
    EXPECT_FLOAT_EQ(controller->pitch(), 40.0f) << "10 degrees a frame";
    // Ten more frames would bring 40 to 140 degrees, so the limit of 60 has to cut it off.
    Runtime::step(10);
    EXPECT_FLOAT_EQ(controller->pitch(), 60.0f);
    EXPECT_EQ(follow->rotationOffset(), Quaternion::AngleAxis(60.0f, -Vector3::right));
    Axis(DemoControllerTexts::LookAxis, -1);
    // Going from 60 to -60 at 10 degrees a frame takes 12 frames, and the other 8 push against the
    // lower limit.
    Runtime::step(20);
    EXPECT_FLOAT_EQ(controller->pitch(), -60.0f);
}

TEST_F(DemoControllerTest, WithoutAFollowCameraThePitchTurnsTheMainCameraFromItsStartRotation) {
    MakeWalker(1.0f, false);
    Axis(DemoControllerTexts::LookAxis, 1);
    // The eye starts with no local rotation, so two frames of 10 degrees make up its whole
    // rotation.
    Runtime::step(2);
    engine::Camera* eye = engine::Camera::main();
    EXPECT_EQ(eye->transform()->localRotation(), Quaternion::AngleAxis(20.0f, -Vector3::right));
}

TEST_F(DemoControllerTest, AUseEndsItsClipsLeadBeforeItsEndAndBroadcastsItsValueToTheCentreHit) {
    struct Case {
        float clipLength;
        int framesInProgress;  // after the press frame, still going
    };
    // 0.5 s less the 0.3 s lead is 12 frames of 1/60 s; 0.3 s or less ends on the next frame.
    for (const Case c : {Case{0.3f, 0}, Case{0.1f, 0}, Case{0.5f, 11}}) {
        SCOPED_TRACE(c.clipLength);
        MakeWalker(c.clipLength);
        // The eye starts at y = 1.1 + 1 = 2.1, level with the box's centre. The box reaches from
        // 0.1 to 4.1, so the ray through the screen centre still hits it after the walker has
        // dropped onto the floor.
        GameObject* target = Box("Target", Vector3(0, 2.1f, 6), Vector3(4, 4, 1));
        GameObject* part = GameObject::Create("Part");
        part->transform()->SetParent(target->transform(), false);
        auto* ear = target->AddComponent<ValueEar>();
        auto* partEar = part->AddComponent<ValueEar>();
        InputInjection::PressButton(DemoControllerTexts::UseButton);
        Runtime::step();
        InputInjection::ReleaseButton(DemoControllerTexts::UseButton);
        ASSERT_TRUE(controller->useInProgress());
        EXPECT_TRUE(animation->IsPlaying("Use"));
        // For the short clips this steps no frames, so the checks below look at the press frame
        // itself: even a clip shorter than the lead does not end its use there.
        Runtime::step(c.framesInProgress);
        EXPECT_TRUE(controller->useInProgress());
        EXPECT_TRUE(ear->values.empty());
        // The 0.5 s clip has run 11 of its 12 frames. The twelfth falls right on the end time,
        // where rounding could decide either way, so a second frame is allowed.
        Runtime::step(c.framesInProgress ? 2 : 1);
        EXPECT_FALSE(controller->useInProgress());
        EXPECT_EQ(ear->values, std::vector<float>{100.0f});
        EXPECT_EQ(partEar->values, std::vector<float>{100.0f}) << "broadcast to the children";
        // Removed at once, because the next case builds its own walker, main camera and target in
        // the same places.
        engine::Object::DestroyImmediate(walker);
        engine::Object::DestroyImmediate(target);
    }
}

TEST_F(DemoControllerTest, ASlightlyBackwardInputWhileStrafingKeepsTheClipAFullOneRunsItBackwards) {
    MakeWalker(1.0f);
    engine::AnimationState* run = animation->GetState("Run");
    Axis(DemoControllerTexts::ForwardAxis, 1);
    Runtime::step(20);
    EXPECT_TRUE(animation->IsPlaying("Run"));
    EXPECT_EQ(run->speed(), 1.0f);
    Axis(DemoControllerTexts::SidewaysAxis, 1);
    // Below zero, yet inside the dead zone of 0.1, so it counts neither as forward nor as
    // backward. The full sideways input keeps the walker moving meanwhile.
    Axis(DemoControllerTexts::ForwardAxis, -0.05f);
    Runtime::step(20);
    EXPECT_EQ(run->speed(), 1.0f) << "between -0.1 and 0 no clip is chosen";
    Axis(DemoControllerTexts::ForwardAxis, -1);
    Runtime::step(20);
    EXPECT_EQ(run->speed(), -1.0f) << "no back clip: the run clip backwards";
    // The axes are still at full input and no frame follows, so the zero speeds below come from
    // StopActions itself and not from smoothing.
    controller->StopActions();
    EXPECT_EQ(controller->forwardSpeed(), 0.0f);
    EXPECT_EQ(controller->sidewaysSpeed(), 0.0f);
    EXPECT_FALSE(controller->useInProgress());
}

TEST_F(DemoControllerTest, TheCameraStopsAtAWallWithinTheCheckBehindAndRisesAboveTheHit) {
    MakeWalker(1.0f);
    // The height of 1.5 equals the ray's offset of 0.5 plus the default bumper height of 1. At the
    // wall the two blended heights are therefore the same, and the expected y does not depend on
    // the blend's weight.
    follow->height = 1.5f;
    follow->bumperRayOffset = Vector3(0, 0.5f, 0);
    // At damping 5 and 60 frames a second, 3 seconds leave less than a millionth of the gap, so
    // the tolerance of 0.05 is ample.
    Runtime::runFor(3.0f);
    const Vector3 open = follow->transform()->position();
    EXPECT_NEAR(open.z, -3.0f, 0.05f);
    EXPECT_NEAR(open.y, walker->transform()->position().y + 1.5f, 0.05f);

    Box("Wall", Vector3(0, 2, -2.1f), Vector3(10, 4, 0.2f));  // its face 2.0 behind the walker
    Runtime::runFor(3.0f);
    const Vector3 walled = follow->transform()->position();
    EXPECT_NEAR(walled.z, -2.0f, 0.05f) << "at the wall, never behind it";
    const float hitY = walker->transform()->position().y + 0.5f;
    EXPECT_NEAR(walled.y, hitY + follow->bumperCameraHeight, 0.05f);
    EXPECT_EQ(follow->transform()->localRotation(), Quaternion::identity) << "only the offset turns it";

    // A wall beyond the check distance does not stop the camera.
    GameObject::Find("Wall")->transform()->setPosition(Vector3(0, 2, -2.7f));
    // The wall's near face is now at -2.6, just past the default check distance of 2.5.
    Runtime::runFor(3.0f);
    EXPECT_NEAR(follow->transform()->position().z, -3.0f, 0.05f);
}

}  // namespace
}  // namespace dialogue
