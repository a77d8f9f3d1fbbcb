// The camera aligner: copies the target's pitch and yaw without roll, takes the main camera
// when it has no target, and without either only takes the roll away.

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Runtime.h"
#include "engine/testing/EngineTest.h"
#include "framework/components/fp_CameraAligner.h"

namespace fp {
namespace {

using engine::GameObject;
using engine::Mathf;
using engine::Runtime;
using engine::Vector3;

// Checks how an aligner turns its own object once a frame has run. A test gives either the source
// or the sprite itself a roll, steps a frame and compares the result through ExpectAngles. That
// helper compares each axis by the shortest turn between two angles, so an angle read back as 355
// still matches an expected -5.
void ExpectAngles(const engine::Transform* t, Vector3 expected) {
    const Vector3 a = t->eulerAngles();
    EXPECT_NEAR(Mathf::DeltaAngle(a.x, expected.x), 0.0f, 1e-3f);
    EXPECT_NEAR(Mathf::DeltaAngle(a.y, expected.y), 0.0f, 1e-3f);
    EXPECT_NEAR(Mathf::DeltaAngle(a.z, expected.z), 0.0f, 1e-3f);
}

class AlignerTest : public engine::testing::EngineTest {};

TEST_F(AlignerTest, TakesTheTargetsPitchAndYawWithoutItsRoll) {
    GameObject* target = GameObject::Create("Target");
    target->transform()->setEulerAngles(Vector3(10, 20, 30));
    auto* aligner = GameObject::Create("Sprite")->AddComponent<fp_CameraAligner>();
    aligner->Target = target->transform();
    Runtime::step();
    ExpectAngles(aligner->transform(), Vector3(10, 20, 0));

    // A negative pitch and a yaw past 180 bring in the wrap-around. The second step shows that the
    // target is read again in a later frame, not copied just once.
    target->transform()->setEulerAngles(Vector3(-5, 200, 30));
    Runtime::step();
    ExpectAngles(aligner->transform(), Vector3(-5, 200, 0));
}

TEST_F(AlignerTest, WithoutATargetFollowsTheMainCamera) {
    GameObject* cam = GameObject::Create("Camera");
    cam->setTag(engine::Camera::kMainCameraTag);
    cam->AddComponent<engine::Camera>();
    cam->transform()->setEulerAngles(Vector3(15, 40, 30));
    auto* aligner = GameObject::Create("Sprite")->AddComponent<fp_CameraAligner>();
    // No frame has run yet, so the camera was looked up while the component was being added; it
    // has to be tagged and in place before that.
    ASSERT_EQ(aligner->Target.get(), cam->transform());
    Runtime::step();
    ExpectAngles(aligner->transform(), Vector3(15, 40, 0));
}

TEST_F(AlignerTest, WithNeitherTargetNorCameraOnlyTheRollGoes) {
    GameObject* go = GameObject::Create("Sprite");
    go->transform()->setEulerAngles(Vector3(5, 60, 45));
    auto* aligner = go->AddComponent<fp_CameraAligner>();
    Runtime::step();
    // Target stays unset, so pitch 5 and yaw 60 are the object's own and only its roll of 45
    // becomes 0.
    EXPECT_FALSE(aligner->Target);
    ExpectAngles(go->transform(), Vector3(5, 60, 0));
}

}  // namespace
}  // namespace fp
