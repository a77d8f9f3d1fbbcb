// The wanderer's choices and walk, the tilt roller's push and roll, the crosshair's draw and click.

#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "engine/device/Screen.h"
#include "engine/gui/GUIDrawList.h"
#include "engine/input/Cursor.h"
#include "engine/input/InputInjection.h"
#include "engine/log/Debug.h"
#include "engine/math/Random.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Texture2D.h"
#include "engine/runtime/Runtime.h"
#include "levels/LevelNames.h"
#include "levels/characters/MotionScripts.h"
#include "levels/characters/tests/CharacterScene.h"

namespace game::testing {
namespace {

using engine::InputInjection;
using engine::Quaternion;
using engine::Runtime;
using engine::Vector3;

// Sets the scripts' public fields by hand, steps the runtime and checks the resulting transforms,
// draw commands and logs. The wanderer tests write its countdown and waypoint directly, so its
// random choices are checked apart from its walking. The tilt roller and the crosshair have
// fixtures of their own below, which build the ball with its body and the camera with its targets.
class MotionScriptsTest : public CharacterTest {};

TEST_F(MotionScriptsTest, WandererChoicesStayInTheirRanges) {
    // A fixed seed makes the draws the same on every run, so the exact lowest and highest values
    // below can be asserted.
    engine::Random::InitState(7);
    engine::GameObject* player = Make("Player");
    player->setTag(std::string(level_names::kPlayerTag));
    // Far beyond the 300 units a random offset can reach, so a waypoint equal to the player's
    // position can only mean that the player was chosen.
    player->transform()->setPosition(Vector3(1000, 0, 1000));
    auto* wanderer = Make("Wanderer")->AddComponent<Wanderer>();
    Runtime::step();
    ASSERT_TRUE(wanderer->target) << "found by its tag";

    const int choices = 4000;
    int targetChosen = 0;
    int lowest = 1000, highest = 0;
    float minOffset = 0, maxOffset = 0;
    for (int i = 0; i < choices; ++i) {
        // With 1 left the call runs the countdown out and has to choose again; otherwise it would
        // only count down.
        wanderer->countdown = 1;
        wanderer->ChooseDestination();
        lowest = std::min(lowest, wanderer->countdown);
        highest = std::max(highest, wanderer->countdown);
        if (wanderer->wayPoint == player->transform()->position()) {
            ++targetChosen;
            continue;
        }
        const Vector3 offset = wanderer->wayPoint - wanderer->transform()->position();
        EXPECT_EQ(offset.y, 0.0f);
        minOffset = std::min({minOffset, offset.x, offset.z});
        maxOffset = std::max({maxOffset, offset.x, offset.z});
    }
    EXPECT_EQ(lowest, 50);
    EXPECT_EQ(highest, 299);
    // Over 4000 choices a share of 0.4 has a standard deviation of about 0.008, so 0.03 leaves
    // nearly four of them on either side.
    EXPECT_NEAR(static_cast<float>(targetChosen) / choices, 0.4f, 0.03f);
    // Offsets are whole numbers from -300 to 299, 600 values. About 2400 choices with two draws
    // each give some eight hits a value, enough for both ends to turn up.
    EXPECT_EQ(minOffset, -300.0f);
    EXPECT_EQ(maxOffset, 299.0f) << "the upper bound is never drawn";

    // A countdown still running changes nothing.
    wanderer->countdown = 5;
    const Vector3 kept = wanderer->wayPoint;
    wanderer->ChooseDestination();
    EXPECT_EQ(wanderer->countdown, 4);
    EXPECT_EQ(wanderer->wayPoint, kept);
}

TEST_F(MotionScriptsTest, WandererNearItsWaypointTurnsWithoutMoving) {
    auto* wanderer = Make("Wanderer")->AddComponent<Wanderer>();
    Runtime::step();
    struct Case {
        Vector3 wayPoint;
        float moved;  // in a second at speed 5
    };
    // (10, 7, 10) is about 14.1 away on the ground, near enough to stay put and only turn. The
    // point 100 away is walked toward for 5 units. The height of 7 must not tilt the facing, so
    // the direction is worked out with y at 0.
    for (const Case& c : {Case{Vector3(10, 7, 10), 0.0f}, Case{Vector3(100, 0, 0), 5.0f}}) {
        wanderer->transform()->SetPositionAndRotation(Vector3::zero, Quaternion::identity);
        wanderer->wayPoint = c.wayPoint;
        // Long enough that the countdown does not run out during the second and replace the
        // waypoint under test.
        wanderer->countdown = 1000;
        Runtime::runFor(1.0f);
        const Vector3 p = wanderer->transform()->position();
        EXPECT_NEAR(p.magnitude(), c.moved, 0.15f) << c.wayPoint;
        EXPECT_EQ(p.y, 0.0f) << "the waypoint is taken at its own height";
        const Vector3 toward = (Vector3(c.wayPoint.x, 0, c.wayPoint.z) - p).normalized();
        EXPECT_LT((wanderer->transform()->forward() - toward).magnitude(), 1e-3f) << c.wayPoint;
    }
}

class TiltRollerTest : public CharacterTest {
protected:
    // A ball of radius 0.5 that only a script moves.
    TiltRoller* Ball(bool collider = true) {
        // Kept inactive until the collider is on and gravity is off, since the roller takes its
        // circumference from the collider at its start. The body is not added here: it comes with
        // the roller, so it can only be fetched after that line.
        engine::GameObject* go = Make("Ball", false);
        if (collider) go->AddComponent<engine::SphereCollider>();
        auto* roller = go->AddComponent<TiltRoller>();
        body = go->GetComponent<engine::Rigidbody>();
        body->setUseGravity(false);
        go->SetActive(true);
        return roller;
    }
    engine::Rigidbody* body = nullptr;
};

TEST_F(TiltRollerTest, OneCircumferenceMovedIsOneTurn) {
    TiltRoller* roller = Ball();
    ASSERT_NE(body, nullptr) << "added with the roller";
    // A kinematic body is not pushed by physics, so setPosition below is the only thing that moves
    // the ball.
    body->setIsKinematic(true);
    Runtime::step();
    ASSERT_NEAR(roller->circumference, 3.14159265f, 1e-4f);
    const float quarter = roller->circumference / 4.0f;
    struct Step {
        Vector3 move;
        float angle;  // from the start rotation
    };
    // The circumference is 2 * pi * 0.5 = 3.1416, so a quarter of it is 0.785 and turns the ball
    // by 90. Angle() gives at most 180, and after four quarters along x the ball is back at its
    // start rotation, so the last move, along z, is measured from there.
    for (const Step& s : {Step{Vector3(quarter, 0, 0), 90}, Step{Vector3(quarter, 0, 0), 180},
                          Step{Vector3(2 * quarter, 0, 0), 0}, Step{Vector3(0, 0, quarter), 90}}) {
        roller->transform()->setPosition(roller->transform()->position() + s.move);
        Runtime::step();
        EXPECT_NEAR(Quaternion::Angle(roller->transform()->rotation(), Quaternion::identity), s.angle, 0.05f);
    }
    // Rolled along x it turned about z; along z it turned about x.
    EXPECT_LT((roller->transform()->rotation() * Vector3::right - Vector3::right).magnitude(), 1e-3f);
}

TEST_F(TiltRollerTest, TheTiltPushesOnlyWithAForceScale) {
    InputInjection::SetAcceleration(Vector3(1, 0, 0));
    struct Case {
        float scale;
        bool moves;
    };
    for (const Case& c : {Case{0.0f, false}, Case{500.0f, true}}) {
        TiltRoller* roller = Ball();
        roller->forceScale = c.scale;
        Runtime::runFor(1.0f);
        const Vector3 p = roller->transform()->position();
        EXPECT_EQ(p.x, 0.0f);
        if (c.moves)
            EXPECT_GT(p.z, 0.1f) << "a tilt to the right pushes forward";
        else
            EXPECT_EQ(p, Vector3::zero);
        // The direction is worked out with a scale of 0 too: a tilt along x becomes a push along
        // z, and only the scale decides whether it moves the ball.
        EXPECT_EQ(roller->forceDirection, Vector3(0, 0, 1));
        // Both balls are made at the origin, so the first has to go before the second is built or
        // the two would overlap.
        engine::Object::DestroyImmediate(roller->gameObject());
    }
}

TEST_F(TiltRollerTest, WithoutAColliderItNeitherRollsNorBreaks) {
    engine::LogCapture log;
    TiltRoller* roller = Ball(false);
    body->setIsKinematic(true);
    Runtime::step();
    EXPECT_EQ(log.count(engine::LogType::Exception), 1) << "the start's null reference";
    // The circumference stays 0. The moves that follow must not divide by it, which would show as
    // a rotation other than identity, nor add to the one exception logged.
    EXPECT_EQ(roller->circumference, 0.0f);
    roller->transform()->setPosition(Vector3(2, 0, 3));
    Runtime::step(2);
    EXPECT_EQ(roller->transform()->rotation(), Quaternion::identity);
    EXPECT_EQ(log.count(engine::LogType::Exception), 1);
}

class CrosshairTest : public CharacterTest {
protected:
    void SetUp() override {
        CharacterTest::SetUp();
        MainCamera(Vector3::zero, Quaternion::identity);
        remover = Make("Crosshair")->AddComponent<CrosshairRemover>();
    }
    engine::GameObject* Target(float distance, const std::string& tag) {
        // The box is 4 wide and centred on the camera's axis, so a ray through the middle of the
        // screen meets it.
        engine::GameObject* go = Box("Target", Vector3(0, 0, distance), Vector3(4, 4, 1))->gameObject();
        go->setTag(tag);
        return go;
    }
    static void Click() {
        // The press is held for one step and the release gets a step of its own, so that the next
        // Click() counts as a new press.
        InputInjection::PressMouseButton(0);
        Runtime::step();
        InputInjection::ReleaseMouseButton(0);
        Runtime::step();
    }
    CrosshairRemover* remover = nullptr;
};

TEST_F(CrosshairTest, DrawnUnscaledAtTheWholeCentre) {
    engine::Screen::SetResolution(1025, 769, false);
    remover->crosshair = engine::Texture2D::Create(33, 33, engine::TextureFormat::RGBA32, false);
    Runtime::step();
    const auto draws = engine::GUIDrawList::FindAll(engine::GUIDrawKind::Texture);
    ASSERT_EQ(draws.size(), 1u);
    // (1025 - 33) / 2 = 496 and (769 - 33) / 2 = 368. Both sizes are odd like the texture's, so
    // the rectangle lands on whole pixels.
    EXPECT_EQ(draws[0]->screenRect, engine::Rect(496, 368, 33, 33));

    remover->crosshair = nullptr;
    Runtime::step();
    EXPECT_EQ(engine::GUIDrawList::Count(engine::GUIDrawKind::Texture), 0);
}

TEST_F(CrosshairTest, AClickRemovesOnlyANearRemovableObjectAndAlwaysLocksTheCursor) {
    struct Case {
        float distance;
        std::string tag;
        bool removed;
    };
    const std::string removable(level_names::kRemovableTag);
    // The reach lies between 50 and 150. The third case is as near as the first and differs only
    // in its tag.
    for (const Case& c : {Case{50, removable, true}, Case{150, removable, false}, Case{50, "Untagged", false}}) {
        // Unlocked and shown again in each round, so that the lock seen afterwards was made by
        // this round's click.
        engine::Cursor::setLockState(engine::CursorLockMode::None);
        engine::Cursor::setVisible(true);
        // A Ref tests as empty once its object is destroyed, which a plain pointer would not show.
        engine::Ref<engine::GameObject> target(Target(c.distance, c.tag));
        Click();
        EXPECT_EQ(!target, c.removed) << c.distance << " " << c.tag;
        EXPECT_EQ(engine::Cursor::lockState(), engine::CursorLockMode::Locked);
        EXPECT_FALSE(engine::Cursor::visible());
        // A target that survived would stand in the way of the next round's ray.
        if (target) engine::Object::DestroyImmediate(target.get());
    }
}

}  // namespace
}  // namespace game::testing
