// The fly-through camera, the followers, the looker and the rotation limiter.

#include <string>

#include <gtest/gtest.h>

#include "engine/input/InputInjection.h"
#include "engine/log/Debug.h"
#include "engine/math/Mathf.h"
#include "engine/runtime/Runtime.h"
#include "levels/LevelNames.h"
#include "levels/characters/CameraScripts.h"
#include "levels/characters/tests/CharacterScene.h"

namespace game::testing {
namespace {

using engine::InputInjection;
using engine::Mathf;
using engine::Quaternion;
using engine::Runtime;
using engine::Vector2;
using engine::Vector3;
namespace names = level_names;

class CameraScriptsTest : public CharacterTest {
protected:
    template <class C>
    static C* On(const std::string& name, Vector3 position = Vector3::zero) {
        engine::GameObject* go = Make(name);
        // Placed before the component is added, so whatever the component reads on being added
        // already has this position.
        go->transform()->setPosition(position);
        return go->AddComponent<C>();
    }
    static float Gap(Vector3 a, Vector3 b) { return (a - b).magnitude(); }
};

TEST_F(CameraScriptsTest, FreeFlyPitchStopsStraightUpAndDown) {
    auto* fly = On<FreeFlyCamera>("Fly");
    struct Case {
        float mouseY, pitch;
        Vector3 forward;
    };
    // The order matters: the second case starts at the +90 the first one ended on. Twelve frames
    // of 15 degrees make 180, twice what the first case needs and just enough for the second to
    // reach -90. Had the overshoot of the first been stored, the second would end at 0.
    for (const Case& c : {Case{10, 90, Vector3::up}, Case{-10, -90, Vector3::down}}) {
        for (int i = 0; i < 12; ++i) {
            InputInjection::MoveMouse(Vector2(0, c.mouseY));  // one look unit: 15 degrees a frame
            Runtime::step();
        }
        EXPECT_FLOAT_EQ(fly->pitch, c.pitch);
        EXPECT_LT(Gap(fly->transform()->forward(), c.forward), 1e-4f) << c.pitch;
    }
    // One look unit right and one up: yaw goes from 0 to 15, and pitch leaves its limit at once,
    // from -90 to -75.
    InputInjection::MoveMouse(Vector2(10, 10));
    Runtime::step();
    EXPECT_FLOAT_EQ(fly->yaw, 15.0f);
    EXPECT_FLOAT_EQ(fly->pitch, -75.0f);
}

TEST_F(CameraScriptsTest, FreeFlyStepsPerFrameWhateverTheFrameTime) {
    auto* fly = On<FreeFlyCamera>("Fly");
    fly->yaw = 90.0f;  // facing +x
    InputInjection::SetAxisRaw(names::kVerticalAxis, 1.0f);
    Runtime::runFor(1.0f);  // the key axis has eased to 1
    // Movement scaled by frame time would go 2.5 times as far in the second pass; both must cover
    // 15 units along +x.
    for (const float frame : {0.02f, 0.05f}) {
        Runtime::setFrameDelta(frame);
        const Vector3 before = fly->transform()->position();
        Runtime::step();
        EXPECT_LT(Gap(fly->transform()->position() - before, Vector3(15, 0, 0)), 1e-3f) << frame;
    }
}

TEST_F(CameraScriptsTest, FollowersAndTheLooker) {
    engine::Transform* target = Make("Target")->transform();
    // The yaw of 90 makes the target's forward +x, which the follower with matchForward must copy.
    target->SetPositionAndRotation(Vector3(10, 5, 30), Quaternion::Euler(0, 90, 0));
    auto* follow = On<FollowTransform>("Follow");
    follow->target = target;
    follow->matchForward = true;
    auto* planar = On<SmoothPlanarFollow>("Planar", Vector3(0, 0, -4));
    planar->target = target;
    // Shares the target's x and y, so looking at it means facing exactly +z.
    auto* looker = On<LookAtTarget>("Looker", Vector3(10, 5, 0));
    looker->target = target;
    auto* idle = On<LookAtTarget>("Idle");
    // A rotation other than identity, so that a reset by a looker with no target would show.
    idle->transform()->setRotation(Quaternion::Euler(0, 33, 0));

    Runtime::step();
    EXPECT_EQ(follow->transform()->position(), target->position());
    EXPECT_LT(Gap(follow->transform()->forward(), Vector3::right), 1e-5f);
    EXPECT_LT(Gap(looker->transform()->forward(), Vector3::forward), 1e-5f);
    EXPECT_LT(Quaternion::Angle(idle->transform()->rotation(), Quaternion::Euler(0, 33, 0)), 1e-3f) << "no target";
    // One frame in, x must have left 0 but covered less than a tenth of the way to 10.
    const Vector3 early = planar->transform()->position();
    EXPECT_GT(early.x, 0.0f);
    EXPECT_LT(early.x, 1.0f) << "eases, no jump";
    Runtime::runFor(3.0f);
    EXPECT_LT(Gap(planar->transform()->position(), Vector3(10, 5, -4)), 1e-2f) << "z never follows";

    // A target moving only along z leaves it where it is.
    const Vector3 settled = planar->transform()->position();
    target->setPosition(target->position() + Vector3(0, 0, 50));
    Runtime::runFor(1.0f);
    EXPECT_LT(Gap(planar->transform()->position(), settled), 1e-3f);
}

// Two followers over three frames give six exceptions, so neither may turn itself off after its
// first. The capture starts after both are made and counts only what the frames log.
TEST_F(CameraScriptsTest, FollowWithoutATargetLogsTheNullReferenceEachFrame) {
    On<FollowTransform>("Follow");
    On<SmoothPlanarFollow>("Planar");
    engine::LogCapture log;
    Runtime::step(3);
    EXPECT_EQ(log.count(engine::LogType::Exception), 6);
}

TEST_F(CameraScriptsTest, TheLimiterPutsTheAngleBackOnTheNearerLimit) {
    struct Case {
        LimitAxis axis;
        float start, minAngle, maxAngle, turnedTo, kept;
    };
    // Limits are offsets from the starting angle: a start of 90 with -30 and 30 allows 60 to 120,
    // so 130 comes back to 120, 50 goes to 60 and 100 stays. Limits of 0 and 0 lock the axis at
    // its start. The last case expects 170 to be left alone.
    for (const Case& c : {Case{LimitAxis::Y, 90, -30, 30, 130, 120}, Case{LimitAxis::Y, 90, -30, 30, 50, 60},
                          Case{LimitAxis::Y, 90, -30, 30, 100, 100}, Case{LimitAxis::X, 20, 0, 0, 25, 20},
                          Case{LimitAxis::Z, 10, 0, 0, 5, 10}, Case{LimitAxis::Y, 0, -100, 100, 170, 170}}) {
        const int i = static_cast<int>(c.axis);
        Vector3 angles;
        angles[i] = c.start;
        auto* limiter = On<RotationLimiter>("Limited");
        limiter->transform()->setLocalEulerAngles(angles);
        limiter->axis = c.axis;
        limiter->minAngle = c.minAngle;
        limiter->maxAngle = c.maxAngle;
        // Runs the limiter once at the starting angle, the one its limits are measured from,
        // before the object is turned.
        Runtime::step();
        angles[i] = c.turnedTo;
        limiter->transform()->setLocalEulerAngles(angles);
        Runtime::step();
        // Compares round the circle, since Euler angles read back may differ from the expected
        // value by a full turn.
        EXPECT_NEAR(Mathf::DeltaAngle(limiter->transform()->localEulerAngles()[i], c.kept), 0.0f, 1e-2f)
            << "axis " << i << " turned to " << c.turnedTo;
        // Removed at once, so that this limiter does not run during the next case's frames.
        engine::Object::DestroyImmediate(limiter->gameObject());
    }
}

TEST_F(CameraScriptsTest, TheLimiterRefusesAnAxisOutOfRange) {
    auto* limiter = On<RotationLimiter>("Limited");
    // The axis value serves as a vector index in the test above, where 3 would be past z; the
    // component must log the value and disable itself.
    limiter->axis = static_cast<LimitAxis>(3);
    engine::LogCapture log;
    Runtime::step(2);
    EXPECT_TRUE(log.contains(engine::LogType::Error, "axis 3"));
    EXPECT_FALSE(limiter->enabled());
}

}  // namespace
}  // namespace game::testing
