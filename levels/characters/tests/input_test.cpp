// The motor's input controllers: the shaped move input and the two frames of reference.

#include <cmath>

#include <gtest/gtest.h>

#include "engine/input/InputInjection.h"
#include "engine/log/Debug.h"
#include "engine/math/Mathf.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Time.h"
#include "levels/LevelNames.h"
#include "levels/characters/FPSInputController.h"
#include "levels/characters/PlatformInputController.h"
#include "levels/characters/tests/CharacterScene.h"

namespace game::testing {
namespace {

using engine::InputInjection;
using engine::Quaternion;
using engine::Runtime;
using engine::Vector3;
namespace names = level_names;

// Feeds raw axes and buttons through InputInjection, steps the runtime and reads the moveInput and
// jumpInput that the controllers hand to the motor. Character() lays the floor and adds one
// controller of the wanted type to a fresh object; the motor is reached through that controller's
// motor field. Hold() sets both axes and lets them settle, so the expected vectors are the steady
// values rather than those on the way there.
class InputControllerTest : public CharacterTest {
protected:
    template <class C>
    C* Character() {
        Floor();
        engine::GameObject* go = Make("Character");
        go->transform()->setPosition(Vector3(0, 1, 0));
        return go->AddComponent<C>();
    }
    // Key axes ease toward an injected value at 3 a second: a second reaches any of them.
    static void Hold(float horizontal, float vertical) {
        // Both axes are written every time, so a call replaces the earlier hold instead of adding
        // to it. They stay held after the return. The longest way, from -1 to 1, takes two thirds
        // of a second at that rate.
        InputInjection::SetAxisRaw(names::kHorizontalAxis, horizontal);
        InputInjection::SetAxisRaw(names::kVerticalAxis, vertical);
        Runtime::runFor(1.0f);
    }
};

TEST_F(InputControllerTest, ShapingSquaresTheLengthUpToOne) {
    const float d = std::sqrt(0.5f);
    struct Case {
        Vector3 raw, shaped;
    };
    // The length is cut to 1, then squared, and the direction is kept. (0.3, 0.4, 0) has length
    // 0.5, which becomes 0.25, so each part is halved to 0.15 and 0.2. (1, 0, 1) is longer than 1
    // and ends at exactly 1, which is d on each axis.
    for (const Case& c : {Case{Vector3::zero, Vector3::zero}, Case{Vector3(0.5f, 0, 0), Vector3(0.25f, 0, 0)},
                          Case{Vector3(1, 0, 1), Vector3(d, 0, d)}, Case{Vector3(0, -1, 0), Vector3(0, -1, 0)},
                          Case{Vector3(0.3f, 0.4f, 0), Vector3(0.15f, 0.2f, 0)}}) {
        const Vector3 s = ShapeMoveInput(c.raw);
        EXPECT_NEAR((s - c.shaped).magnitude(), 0.0f, 1e-5f) << c.raw.x << "," << c.raw.y << "," << c.raw.z;
    }
}

TEST_F(InputControllerTest, FirstPersonForwardFollowsTheFacingFromTheNextFrame) {
    auto* input = Character<FPSInputController>();
    ASSERT_TRUE(input->motor);
    Runtime::step();
    EXPECT_EQ(input->motor->moveInput, Vector3::zero) << "no input, no division";
    Hold(0, 1);
    // The character still faces yaw 0, so its own forward is also the world's.
    EXPECT_NEAR((input->motor->moveInput - Vector3::forward).magnitude(), 0.0f, 1e-4f);
    Hold(0.5f, 0);
    EXPECT_NEAR(input->motor->moveInput.magnitude(), 0.25f, 1e-4f);
    Hold(1, 1);
    EXPECT_NEAR(input->motor->moveInput.magnitude(), 1.0f, 1e-4f) << "a full diagonal";

    Hold(0, 1);
    // The stick is unchanged and only the facing turns. A yaw of 90 carries +z onto +x, so one
    // step later the same input must push along world right.
    input->transform()->Rotate(0, 90, 0);  // a mouse look, say
    Runtime::step();
    EXPECT_NEAR((input->motor->moveInput - Vector3::right).magnitude(), 0.0f, 1e-4f);
    EXPECT_FALSE(input->motor->jumpInput);
    InputInjection::PressButton(names::kJumpButton);
    Runtime::step();
    EXPECT_TRUE(input->motor->jumpInput);
    InputInjection::ReleaseButton(names::kJumpButton);
    Runtime::step(2);
    EXPECT_FALSE(input->motor->jumpInput);
}

class PlatformInputTest : public InputControllerTest {
protected:
    void SetUp() override {
        // The base SetUp runs first because it prepares the scene. The camera is then placed
        // before the character that steers by it.
        InputControllerTest::SetUp();
        // Straight down on the character, screen up along +z.
        MainCamera(Vector3(0, 10, 0), Quaternion::LookRotation(Vector3::down, Vector3::forward));
        input = Character<PlatformInputController>();
    }
    float Yaw() const { return input->transform()->eulerAngles().y; }
    PlatformInputController* input = nullptr;
};

TEST_F(PlatformInputTest, ScreenUpUnderACameraLookingDownMovesAlongTheCamerasUp) {
    // The camera's forward points straight down and has no horizontal part, so the direction on
    // the ground has to come from its up, which is world +z. Screen right is then world +x.
    Hold(0, 1);
    EXPECT_NEAR((input->motor->moveInput - Vector3::forward).magnitude(), 0.0f, 1e-4f);
    Hold(1, 0);
    EXPECT_NEAR((input->motor->moveInput - Vector3::right).magnitude(), 0.0f, 1e-4f);
    EXPECT_NEAR(Yaw(), 90.0f, 0.5f) << "turned toward the move";
    EXPECT_GT(input->transform()->position().x, 2.0f) << "the motor walked it";
}

TEST_F(PlatformInputTest, AReversalTurnsAtMostMaxRotationSpeedAndSmallInputNotAtAll) {
    Hold(0, 1);
    ASSERT_NEAR(engine::Mathf::DeltaAngle(0, Yaw()), 0.0f, 0.5f);
    InputInjection::SetAxisRaw(names::kVerticalAxis, -1);
    // -1 means not seen yet. The clock starts at the first visible turn, not at the injected
    // value, because the axis first eases from 1 through 0 before the reversed input is strong
    // enough to turn anything.
    float started = -1, ended = -1;
    for (int i = 0; i < 100 && ended < 0; ++i) {
        Runtime::step();
        const float away = std::fabs(engine::Mathf::DeltaAngle(0, Yaw()));
        if (started < 0 && away > 0.1f) started = engine::Time::time();
        if (away > 179.9f) ended = engine::Time::time();
    }
    ASSERT_GT(started, 0);
    ASSERT_GT(ended, 0);
    // 180 degrees at 360 a second takes 0.5 s. The tolerance covers both ends being seen only at
    // whole steps.
    EXPECT_NEAR(ended - started, 0.5f, 0.03f) << "half a turn at 360 a second";
    const Vector3 e = input->transform()->eulerAngles();
    EXPECT_NEAR(engine::Mathf::DeltaAngle(0, e.x) + engine::Mathf::DeltaAngle(0, e.z), 0.0f, 1e-3f) << "stays upright";

    // A shaped length of 0.09 turns nothing; 0.1225 turns.
    Hold(0, 0);
    struct Case {
        float raw;
        bool turns;
    };
    // The turning threshold lies between the two shaped lengths. The first case leaves the facing
    // alone, so the second starts from the same one, roughly a quarter turn away from the sideways
    // move it is given.
    for (const Case c : {Case{0.3f, false}, Case{0.35f, true}}) {
        const float before = Yaw();
        InputInjection::SetAxisRaw(names::kHorizontalAxis, c.raw);
        Runtime::runFor(1.0f);
        EXPECT_EQ(std::fabs(engine::Mathf::DeltaAngle(before, Yaw())) > 1.0f, c.turns) << c.raw;
    }
    Hold(0, 0);
    // The axes are let go before autoRotate goes off, so the facing noted next is at rest and a
    // later change could only come from the new input.
    input->autoRotate = false;
    const float facing = Yaw();
    Hold(0, 1);
    EXPECT_NEAR(engine::Mathf::DeltaAngle(facing, Yaw()), 0.0f, 1e-3f) << "keeps its facing";
    EXPECT_NEAR((input->motor->moveInput - Vector3::forward).magnitude(), 0.0f, 1e-4f) << "and only moves";
}

TEST_F(PlatformInputTest, ConstantSlerpTurnsByTheAngleAtMost) {
    struct Case {
        Vector3 from, to;
        float angle, turned;
    };
    // Forward and right are 90 degrees apart. An angle of 30 leaves 60 to go, 120 stops at the
    // target instead of passing it, and equal vectors turn by 0. Checking the angle to both ends
    // shows the result lies on the arc between them.
    for (const Case& c : {Case{Vector3::forward, Vector3::right, 30, 30}, Case{Vector3::forward, Vector3::right, 120, 90},
                          Case{Vector3::forward, Vector3::forward, 10, 0}}) {
        const Vector3 r = input->ConstantSlerp(c.from, c.to, c.angle);
        EXPECT_NEAR(Vector3::Angle(c.from, r), c.turned, 0.01f);
        EXPECT_NEAR(Vector3::Angle(r, c.to), Vector3::Angle(c.from, c.to) - c.turned, 0.01f);
    }
    // Projecting onto the plane whose normal is up drops the y part and leaves x and z untouched.
    EXPECT_EQ(input->ProjectOntoPlane(Vector3(1, 2, 3), Vector3::up), Vector3(1, 0, 3));
}

TEST_F(PlatformInputTest, WithoutAMainCameraTheMotorKeepsItsInput) {
    Hold(0, 1);
    const Vector3 kept = input->motor->moveInput;
    engine::Object::DestroyImmediate(engine::Camera::main()->gameObject());
    engine::LogCapture log;
    Hold(1, 0);
    // The kept input is forward, while the axes now ask for right. Equality shows that the
    // exception comes before the motor's input is written.
    EXPECT_EQ(input->motor->moveInput, kept);
    EXPECT_GE(log.count(engine::LogType::Exception), 1);
}

}  // namespace
}  // namespace game::testing
