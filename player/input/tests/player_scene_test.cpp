// The whole player in a registered scene at 60 frames per second, driven by injected keys and
// mouse through the default bindings: walking, looking, jumping, crouching and pausing.

#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/InputInjection.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Time.h"
#include "engine/scene/SceneManager.h"
#include "engine/testing/EngineTest.h"
#include "framework/components/fp_Component.h"
#include "framework/events/fp_FirstPersonEventHandler.h"
#include "player/fp_FirstPersonCamera.h"
#include "player/fp_FirstPersonController.h"
#include "player/fp_InteractManager.h"
#include "player/input/fp_FirstPersonInput.h"
#include "player/input/fp_InputManager.h"

namespace fp {
namespace {

using engine::GameObject;
using engine::InputInjection;
using engine::KeyCode;
using engine::Runtime;
using engine::Vector2;
using engine::Vector3;

// Records the landings and, after the controller in each physics step, its throttle.
class StepRecorder : public fp_Component {
public:
    // The handler has to be listed here by name: the landing is an event raised elsewhere, and no
    // code in this test calls it directly.
    static void Describe(engine::reflection::ClassBuilder<StepRecorder, fp_Component>& c) {
        c.method("Receive_FallImpact", &StepRecorder::Receive_FallImpact);
    }
    void Receive_FallImpact(float f) { impacts.push_back(f); }
    // SetUp adds this component after the controller, so the value read here is the one the
    // controller has just computed in the same physics step. Added before it, the list would lag
    // by one step.
    void FixedUpdate() override {
        if (auto* ctrl = GetComponent<fp_FirstPersonController>()) throttles.push_back(ctrl->Throttle.z);
    }
    std::vector<float> impacts;
    std::vector<float> throttles;
};

GameObject* Box(const char* name, Vector3 center, Vector3 size) {
    GameObject* go = GameObject::Create(name);
    go->transform()->setPosition(center);
    go->AddComponent<engine::BoxCollider>()->setSize(size);
    return go;
}

// Every test loads the scene anew, so landings, throttles and pressed keys start from nothing. The
// pointers below are borrowed from the scene's objects and are valid once SetUp has passed.
class PlayerSceneTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The look axes must exist before the scene wakes its input component, or mouse movement
        // would have no axis to arrive on.
        fp_InputManager::AddEngineLookAxes();
        engine::reflection::Register<StepRecorder>();
        engine::SceneManager::RegisterScene("Yard", [] {
            Box("Floor", Vector3(0, -0.5f, 0), Vector3(100, 1, 100));
            // The slab covers x and z from 17 to 23 with its underside at 1.5: a body of 0.9 fits
            // below it and one of 1.8 does not.
            Box("Ceiling", Vector3(20, 2.0f, 20), Vector3(6, 1, 6));  // 1.5 up over one corner
            GameObject* root = GameObject::Create("Player");
            // Kept inactive while it is assembled, so that the components wake together at the
            // SetActive(true) below, when their siblings and the camera children are already in
            // place.
            root->SetActive(false);
            root->transform()->setPosition(Vector3(0, 0.1f, 0));
            root->AddComponent<fp_FirstPersonEventHandler>();
            root->AddComponent<engine::CharacterController>()->setHeight(1.8f);
            root->AddComponent<fp_FirstPersonController>();
            root->AddComponent<StepRecorder>();
            // The mouse test expects exact degrees frame by frame, so look input must not be
            // spread over several frames.
            root->AddComponent<fp_FirstPersonInput>()->LookSmoothingSteps = 1;
            GameObject* eye = GameObject::Create("Camera");
            eye->transform()->SetParent(root->transform());
            eye->AddComponent<engine::Camera>();
            GameObject* weapon = GameObject::Create("WeaponCamera");
            weapon->transform()->SetParent(eye->transform());
            weapon->AddComponent<engine::Camera>();
            eye->AddComponent<fp_FirstPersonCamera>();
            root->AddComponent<fp_InteractManager>();
            root->SetActive(true);
        });
        engine::SceneManager::LoadScene("Yard");
        // Half a second for the body, placed 0.1 above the floor, to drop and settle. The Grounded
        // assertion below guards every test against starting in mid-air.
        Runtime::step(30);
        GameObject* root = GameObject::Find("Player");
        ASSERT_NE(root, nullptr);
        player = root->transform();
        hub = root->GetComponent<fp_FirstPersonEventHandler>();
        ctrl = root->GetComponent<fp_FirstPersonController>();
        recorder = root->GetComponent<StepRecorder>();
        camera = root->GetComponentInChildren<fp_FirstPersonCamera>();
        ASSERT_TRUE(ctrl->Grounded);
    }
    // Holds the key for `frames` frames.
    static void Hold(KeyCode key, int frames) {
        InputInjection::PressKey(key);
        Runtime::step(frames);
        InputInjection::ReleaseKey(key);
    }

    engine::Transform* player = nullptr;
    fp_FirstPersonEventHandler* hub = nullptr;
    fp_FirstPersonController* ctrl = nullptr;
    StepRecorder* recorder = nullptr;
    fp_FirstPersonCamera* camera = nullptr;
};

TEST_F(PlayerSceneTest, WalkingWithWReachesTheMotorsSpeedAndDampsAfterRelease) {
    InputInjection::PressKey(KeyCode::W);
    Runtime::runFor(2.0f);
    const Vector3 v = hub->Velocity->Get();
    // The forward part and the whole horizontal speed are both held to 6.353 within 2 percent, so
    // sideways drift would show as a difference between them.
    EXPECT_NEAR(Vector3::Dot(v, player->forward()), 6.353f, 6.353f * 0.02f);
    EXPECT_NEAR(Vector3(v.x, 0, v.z).magnitude(), 6.353f, 6.353f * 0.02f);
    InputInjection::ReleaseKey(KeyCode::W);
    Runtime::step(2);  // the release reaches the move vector
    // Drops the samples taken while W still drove the throttle; from here on each value should be
    // the previous one divided by 1.17, for example 0.117 and then 0.1.
    recorder->throttles.clear();
    Runtime::step(10);
    // Ten frames last about 0.167 s, roughly eight physics steps of 0.02 s. The check keeps the
    // loop below from passing on an empty list.
    ASSERT_GT(recorder->throttles.size(), 5u);
    for (std::size_t i = 1; i < recorder->throttles.size(); ++i)
        EXPECT_NEAR(recorder->throttles[i], recorder->throttles[i - 1] / 1.17f, 1e-6f) << i;
}

TEST_F(PlayerSceneTest, MouseLookTurnsOnlyOnceAClickLocksTheCursor) {
    // The same mouse movement as after the click, but with the cursor still free: the yaw must
    // stay exactly zero.
    for (int i = 0; i < 10; ++i) {
        InputInjection::MoveMouse(Vector2(4, 0));
        Runtime::step();
    }
    EXPECT_EQ(camera->Yaw(), 0.0f);
    InputInjection::PressMouseButton(0);
    std::vector<float> yaws;
    for (int i = 0; i < 10; ++i) {
        InputInjection::MoveMouse(Vector2(4, 0));
        Runtime::step();
        yaws.push_back(camera->Yaw());
    }
    InputInjection::ReleaseMouseButton(0);
    // The frame of the click itself does not turn the view. Each later frame turns 4 units of
    // mouse into 2 degrees, so ten frames give 9 * 2 = 18.
    EXPECT_NEAR(yaws[0], 0.0f, 1e-4f);
    EXPECT_NEAR(yaws[1], 2.0f, 1e-4f);
    EXPECT_NEAR(camera->Yaw(), 18.0f, 1e-3f);
    EXPECT_NEAR(player->eulerAngles().y, 18.0f, 1e-3f);
    EXPECT_NEAR(camera->transform()->eulerAngles().y, 18.0f, 1e-3f);

    const Vector3 start = player->position();
    Hold(KeyCode::W, 60);
    const Vector3 moved = player->position() - start;
    // Taking x before z measures the angle from +z toward +x, the same sense as yaw; the factor
    // turns radians into degrees. Walking must follow the turned view, not the world's axes.
    const float heading = std::atan2(moved.x, moved.z) * 57.29578f;
    EXPECT_NEAR(heading, 18.0f, 0.5f);
}

TEST_F(PlayerSceneTest, ATappedJumpLandsWithItsFallImpactAndAHeldOneGoesHigherOnce) {
    const float ground = player->position().y;
    InputInjection::PressKey(KeyCode::Space);
    Runtime::step();
    InputInjection::ReleaseKey(KeyCode::Space);
    float apex = ground;
    // Ends at the landing or after two seconds, so a jump that never lands fails the assertion
    // below instead of looping for ever.
    for (int i = 0; i < 120 && recorder->impacts.empty(); ++i) {
        Runtime::step();
        apex = std::max(apex, player->position().y);
    }
    ASSERT_EQ(recorder->impacts.size(), 1u);
    EXPECT_GT(apex, ground + 0.3f);
    // The impact is 0.075 times the height fallen: a drop of 0.5 gives 0.0375. The tolerance
    // equals 0.05 of height, as the apex is sampled once per frame.
    EXPECT_NEAR(recorder->impacts[0], 0.075f * (apex - player->position().y), 0.075f * 0.05f);

    Runtime::step(10);
    InputInjection::PressKey(KeyCode::Space);
    float heldApex = ground;
    // The tapped jump's landing is still in the list, so the held jump's landing is the second
    // entry.
    for (int i = 0; i < 120 && recorder->impacts.size() < 2; ++i) {
        Runtime::step();
        heldApex = std::max(heldApex, player->position().y);
    }
    ASSERT_EQ(recorder->impacts.size(), 2u);
    EXPECT_GT(heldApex, apex + 0.05f);
    Runtime::step(60);  // still held: no second jump
    EXPECT_TRUE(ctrl->Grounded);
    EXPECT_LT(player->position().y, ground + 0.05f);
    InputInjection::ReleaseKey(KeyCode::Space);
}

TEST_F(PlayerSceneTest, CrouchHalvesTheBodyStopsRunAndWaitsUnderTheCeiling) {
    engine::CharacterController* cc = ctrl->CharacterController();
    InputInjection::PressKey(KeyCode::C);
    Runtime::step(2);
    EXPECT_FLOAT_EQ(cc->height(), 0.9f);
    // Run is asked for while C is still held, and the crouch must refuse it.
    InputInjection::PressKey(KeyCode::LeftShift);
    Runtime::step(2);
    EXPECT_FALSE(hub->Run->Active());
    InputInjection::ReleaseKey(KeyCode::LeftShift);

    // Moves the crouched body under the middle of the ceiling. C is still down, so it arrives 0.9
    // tall and fits.
    hub->Position->Set(Vector3(20, 0.1f, 20));
    Runtime::step(40);
    InputInjection::ReleaseKey(KeyCode::C);
    Runtime::step(60);
    EXPECT_FLOAT_EQ(cc->height(), 0.9f);  // no room to stand
    Hold(KeyCode::D, 90);                 // out from under it
    // The ceiling ends at x = 23, so this makes sure the body has really left it before standing
    // up is expected.
    ASSERT_GT(player->position().x, 23.5f);
    // No key is pressed here: the crouch released long ago has to end by itself once there is
    // room.
    Runtime::step(70);
    EXPECT_FLOAT_EQ(cc->height(), 1.8f);
}

TEST_F(PlayerSceneTest, PPausesEverythingAndPAgainResumes) {
    InputInjection::PressKey(KeyCode::W);
    Runtime::step(30);
    // W stays down through the whole pause, so a player that still moved would show up in the
    // exact comparisons below.
    InputInjection::TapKey(KeyCode::P);
    Runtime::step();
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_TRUE(hub->Pause->Get());
    const Vector3 at = player->position();
    const Vector3 eye = camera->transform()->position();
    Runtime::step(30);
    EXPECT_EQ(player->position(), at);
    EXPECT_EQ(camera->transform()->position(), eye);
    InputInjection::TapKey(KeyCode::P);
    Runtime::step();
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    Runtime::step(10);
    // Movement goes on without pressing W again: ten frames at full speed would cover about one
    // unit, so 0.5 leaves room for speeding up.
    EXPECT_GT(Vector3::Distance(player->position(), at), 0.5f);
    InputInjection::ReleaseKey(KeyCode::W);
}

}  // namespace
}  // namespace fp
