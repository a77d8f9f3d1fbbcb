// The damped spring: construction and re-targeting, soft forces spread over steps, slow motion,
// the fade-in of forces, state bounds, and forces arriving while game time is stopped.

#include <cmath>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Time.h"
#include "engine/testing/EngineTest.h"
#include "framework/motion/fp_Spring.h"

namespace fp {
namespace {

using engine::Runtime;
using engine::Time;
using engine::Vector3;
using Mode = fp_Spring::UpdateMode;

// Drives fp_Spring objects by hand and checks their public fields and the transform they write to.
// SetUp places a fresh object at (1, 2, 3), so a spring built on it in a position mode starts with
// that as both State and RestState, and the expected numbers below count from there. A test then
// pushes with AddForce or AddSoftForce, steps with explicit FixedUpdate calls and reads Velocity,
// State, the SoftForceFrames queue or the transform. Time scale is global and a force uses it when
// it is added, so tests set it before the push they measure.
class SpringTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        object = engine::GameObject::Create("sprung");
        object->transform()->setLocalPosition(Vector3(1.0f, 2.0f, 3.0f));
    }
    engine::Transform* transform() const { return object->transform(); }
    // Counts the slots that differ from zero, so shares that cancelled out would not show. The
    // tests here push along one direction per queue, which keeps the count equal to the steps
    // still owed.
    static int QueuedSlots(const fp_Spring& s) {
        int n = 0;
        for (const Vector3& slot : s.SoftForceFrames)
            if (slot != Vector3::zero) ++n;
        return n;
    }
    // Rejects NaN as well as both infinities, since std::isfinite is false for each of them.
    static bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
    engine::GameObject* object = nullptr;
};

TEST_F(SpringTest, ConstructionReadsTheModeAndAlwaysBindsItsWriter) {
    fp_Spring spring(transform(), Mode::LocalPosition, false);
    EXPECT_EQ(spring.State, Vector3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(spring.RestState, spring.State);
    EXPECT_FALSE(spring.AutoUpdate);
    EXPECT_EQ(spring.UpdateFunc, &fp_Spring::WriteLocalPosition);

    // Built with auto-update off, it writes until it is re-targeted.
    spring.State = Vector3(5.0f, 0.0f, 0.0f);
    // State and RestState are moved together so that the step has no offset to pull back; the
    // transform then receives exactly the value set.
    spring.RestState = spring.State;
    spring.FixedUpdate();
    EXPECT_EQ(transform()->localPosition(), Vector3(5.0f, 0.0f, 0.0f));
    // Re-targeting chooses the writer again and this time honours AutoUpdate, which is false, so
    // even the same transform ends up with the writer that does nothing.
    spring.setTransform(transform());
    EXPECT_EQ(spring.UpdateFunc, &fp_Spring::None);

    // 42 matches no mode. The spring then gets the empty writer and a zero State instead of
    // reading some quantity from the transform.
    fp_Spring outside(transform(), static_cast<Mode>(42), true);
    EXPECT_EQ(outside.UpdateFunc, &fp_Spring::None);
    EXPECT_EQ(outside.State, Vector3::zero);
}

TEST_F(SpringTest, AdditiveWritersAddTheStateEveryStep) {
    fp_Spring spring(transform(), Mode::LocalPositionAdditive, true);
    // Held at rest, the state stays (0, 1, 0) through both steps, so y goes 2, 3, 4. A writer that
    // assigned the state would leave y at 1.
    spring.State = spring.RestState = Vector3(0.0f, 1.0f, 0.0f);
    spring.FixedUpdate();
    spring.FixedUpdate();
    EXPECT_EQ(transform()->localPosition(), Vector3(1.0f, 4.0f, 3.0f));
}

TEST_F(SpringTest, EachModeReadsAndWritesItsQuantity) {
    struct Case {
        Mode mode;
        // A plain function pointer is enough because the lambdas in the table capture nothing.
        Vector3 (*read)(const engine::Transform&);
        Vector3 expected;  // after one step with the state (0, 90, 0) held at rest
    };
    const Vector3 v(0.0f, 90.0f, 0.0f);
    const Case cases[] = {
        {Mode::LocalPosition, [](const engine::Transform& t) { return t.localPosition(); }, v},
        {Mode::LocalPositionAdditive, [](const engine::Transform& t) { return t.localPosition(); },
         Vector3(1, 92, 3)},
        {Mode::WorldPositionAdditive, [](const engine::Transform& t) { return t.position(); }, Vector3(1, 92, 3)},
        {Mode::SelfTranslate, [](const engine::Transform& t) { return t.position(); }, Vector3(1, 92, 3)},
        {Mode::LocalEuler, [](const engine::Transform& t) { return t.localEulerAngles(); }, v},
        {Mode::LocalEulerAdditive, [](const engine::Transform& t) { return t.localEulerAngles(); }, v},
        {Mode::WorldEulerAdditive, [](const engine::Transform& t) { return t.eulerAngles(); }, v},
        {Mode::LocalScale, [](const engine::Transform& t) { return t.localScale(); }, v},
        {Mode::LocalScaleAdditive, [](const engine::Transform& t) { return t.localScale(); }, Vector3(1, 91, 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        // Each case needs its own object: an additive mode builds on the present value, so a write
        // left by the previous row would shift the expected result.
        engine::GameObject* go = engine::GameObject::Create("target");
        go->transform()->setLocalPosition(Vector3(1.0f, 2.0f, 3.0f));
        fp_Spring spring(go->transform(), c.mode, true);
        // The constructor must read the same quantity that the mode later writes, before the test
        // overwrites the state.
        EXPECT_EQ(spring.State, c.read(*go->transform()));
        // Additive rows add 90 to the start value: y becomes 2 + 90 = 92 for positions and 1 + 90
        // = 91 for scale, while the rotations start at 0 and end at 90.
        spring.State = spring.RestState = v;
        spring.FixedUpdate();
        EXPECT_LT(Vector3::Distance(c.read(*go->transform()), c.expected), 1e-3f);
    }
}

TEST_F(SpringTest, ADestroyedTransformIsNotWritten) {
    fp_Spring spring(transform(), Mode::LocalEuler, true);
    engine::Object::DestroyImmediate(object);
    spring.AddForce(Vector3(1.0f, 0.0f, 0.0f));
    spring.FixedUpdate();  // nothing to write to, and no crash
    EXPECT_EQ(spring.Transform(), nullptr);

    // Capture starts here, so the single error counted below belongs to the spring built on null.
    // Its later force and step must add no further message.
    engine::LogCapture log;
    fp_Spring none(nullptr, Mode::LocalPosition, true);
    none.AddForce(Vector3(1.0f, 0.0f, 0.0f));
    none.FixedUpdate();
    EXPECT_EQ(log.messages(engine::LogType::Error).size(), 1u);
}

TEST_F(SpringTest, SoftForceFramesAreClampedAndRounded) {
    struct Case {
        float frames;
        float shareAtOnce;  // fraction of the force in the velocity at once
        int queued;         // slots holding the same share afterwards
    };
    // The frame count is held between 1 and 120, and one share is applied at once. So 5 frames
    // give 12 / 5 = 2.4 now and 4 queued slots, 500 is cut to 120 with 119 queued, and 0.5 is
    // raised to 1 and queues nothing.
    const Case cases[] = {
        {0.5f, 1.0f, 0}, {1.0f, 1.0f, 0}, {2.5f, 1.0f / 2.5f, 1}, {5.0f, 0.2f, 4}, {500.0f, 1.0f / 120.0f, 119}};
    const Vector3 force(0.0f, 0.0f, 12.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frames);
        fp_Spring spring(transform(), Mode::LocalPosition, true);
        spring.AddSoftForce(force, c.frames);
        EXPECT_NEAR(spring.Velocity.z, force.z * c.shareAtOnce, 1e-5f);
        EXPECT_EQ(QueuedSlots(spring), c.queued);
        // Without queued shares the index below would be -1.
        if (c.queued > 0) {
            EXPECT_NEAR(spring.SoftForceFrames[c.queued - 1].z, force.z * c.shareAtOnce, 1e-5f);
        }
    }
}

TEST_F(SpringTest, QueuedSharesArriveOneStepEachAndOverlap) {
    fp_Spring spring(transform(), Mode::LocalPosition, true);
    // No pull and no damping loss: velocity becomes the plain sum of the shares received, which
    // lets the last check count them.
    spring.Stiffness = Vector3::zero;
    spring.Damping = Vector3::one;
    spring.AddSoftForce(Vector3(0.0f, 0.0f, 3.0f), 3.0f);  // 1 now, 1 and 1 queued
    spring.FixedUpdate();                                  // takes slot 0
    spring.AddSoftForce(Vector3(0.0f, 0.0f, 3.0f), 3.0f);  // adds onto the remaining slot
    // After the step the queue has moved up by one and holds a single 1. The second force adds 1
    // to slot 0 and 1 to slot 1, giving 2 and 1.
    EXPECT_NEAR(spring.SoftForceFrames[0].z, 2.0f, 1e-5f);
    EXPECT_NEAR(spring.SoftForceFrames[1].z, 1.0f, 1e-5f);
    spring.FixedUpdate();
    spring.FixedUpdate();
    EXPECT_EQ(QueuedSlots(spring), 0);
    // The sum runs 1 at the first push, 2 after a step, 3 at the second push, then 5 and 6 as the
    // slots holding 2 and 1 are taken.
    EXPECT_NEAR(spring.Velocity.z, 6.0f, 1e-4f);  // every share delivered once
}

TEST_F(SpringTest, SlowMotionDoublesTheForceAndHalvesTheMotion) {
    Time::setTimeScale(0.5f);
    fp_Spring spring(transform(), Mode::LocalPosition, true);
    spring.AddForce(Vector3(1.0f, 0.0f, 0.0f));
    // The force is divided by the time scale, 1 / 0.5 = 2, and the move is multiplied by it, 2 *
    // 0.5 = 1. The distance covered at once is therefore the same as at full speed.
    EXPECT_NEAR(spring.Velocity.x, 2.0f, 1e-6f);
    EXPECT_NEAR(spring.State.x, 1.0f + 1.0f, 1e-6f);  // moved by half the velocity
    EXPECT_EQ(QueuedSlots(spring), 0);
}

TEST_F(SpringTest, AtRestTheVelocityIsIgnoredButAForceStillMoves) {
    fp_Spring spring(transform(), Mode::LocalPosition, true);
    spring.Velocity = Vector3(1.0f, 0.0f, 0.0f);
    // With State equal to RestState the step leaves the velocity alone, without even damping it.
    spring.FixedUpdate();
    EXPECT_EQ(spring.State, spring.RestState);
    EXPECT_EQ(spring.Velocity, Vector3(1.0f, 0.0f, 0.0f));

    spring.Velocity = Vector3::zero;
    spring.AddForce(Vector3(0.0f, 1.0f, 0.0f));
    // AddForce moves the state itself, from 2 to 3, without waiting for a step.
    EXPECT_NEAR(spring.State.y, 3.0f, 1e-6f);
}

TEST_F(SpringTest, SlowSpeedSnapsToRest) {
    fp_Spring spring(transform(), Mode::LocalPosition, true);
    spring.MinVelocity = 0.5f;
    spring.State = spring.RestState + Vector3(0.1f, 0.0f, 0.0f);
    spring.FixedUpdate();  // velocity 0.05 * 0.75 is below the minimum
    EXPECT_EQ(spring.State, spring.RestState);
    EXPECT_EQ(spring.Velocity, Vector3::zero);
    EXPECT_EQ(transform()->localPosition(), Vector3(1.0f, 2.0f, 3.0f));
}

TEST_F(SpringTest, SpringPullsBackAndDampsToRest) {
    fp_Spring spring(transform(), Mode::LocalPosition, true);
    spring.AddForce(Vector3(0.0f, 0.0f, 1.0f));
    for (int i = 0; i < 200; ++i) spring.FixedUpdate();
    // Exact equality is possible because a speed below MinVelocity snaps the state to rest;
    // damping alone would only come closer and closer.
    EXPECT_EQ(spring.State, spring.RestState);
    EXPECT_EQ(transform()->localPosition(), Vector3(1.0f, 2.0f, 3.0f));
}

TEST_F(SpringTest, ForceVelocityFadeInRampsForcesIn) {
    fp_Spring spring(transform(), Mode::LocalPosition, true);
    spring.Stiffness = Vector3::zero;
    spring.Damping = Vector3::one;
    spring.ForceVelocityFadeIn(2.0f);
    // Measures what one push adds to the velocity. With zero stiffness and a damping of one, the
    // steps between pushes change nothing, so the difference is the fade factor itself.
    auto pushed = [&spring] {
        const float before = spring.Velocity.x;
        spring.AddForce(Vector3(1.0f, 0.0f, 0.0f));
        return spring.Velocity.x - before;
    };
    EXPECT_FLOAT_EQ(pushed(), 0.0f);  // before the next step
    const float start = Time::time();
    while (Time::time() < start + 1.0f - 1e-4f) Runtime::step();
    // Runtime::step moves the clock, and the spring is stepped separately before the push so that
    // it can take up the new time. The tolerance at the halfway point allows for whole steps not
    // landing exactly on one second.
    spring.FixedUpdate();
    EXPECT_NEAR(pushed(), 0.5f, 0.02f);
    while (Time::time() < start + 2.0f) Runtime::step();
    spring.FixedUpdate();
    EXPECT_FLOAT_EQ(pushed(), 1.0f);
}

TEST_F(SpringTest, StateStaysWithinItsBoundsAfterEveryMove) {
    fp_Spring spring(transform(), Mode::LocalPosition, true);
    // The limits that matter are x at most 1.5 and y at least 1.9; the others are wide. Unclamped,
    // the push would carry the state from (1, 2) to (6, -3).
    spring.MaxState = Vector3(1.5f, 10.0f, 10.0f);
    spring.MinState = Vector3(-10.0f, 1.9f, -10.0f);
    spring.AddForce(Vector3(5.0f, -5.0f, 0.0f));  // the force's own move is clamped
    EXPECT_FLOAT_EQ(spring.State.x, 1.5f);
    EXPECT_FLOAT_EQ(spring.State.y, 1.9f);
    spring.FixedUpdate();
    EXPECT_LE(spring.State.x, 1.5f);
    EXPECT_GE(spring.State.y, 1.9f);
}

TEST_F(SpringTest, StopKeepsTheStateAndClearsTheQueueWhenAsked) {
    fp_Spring spring(transform(), Mode::LocalPosition, true);
    spring.AddSoftForce(Vector3(0.0f, 3.0f, 0.0f), 3.0f);
    // Taken after the push, so it already includes the first share's move; Stop must keep that
    // position and not return to rest.
    const Vector3 state = spring.State;
    spring.Stop(false);
    EXPECT_EQ(spring.Velocity, Vector3::zero);
    EXPECT_EQ(spring.State, state);
    EXPECT_EQ(QueuedSlots(spring), 2);
    spring.Stop(true);
    EXPECT_EQ(QueuedSlots(spring), 0);
}

TEST_F(SpringTest, ForcesWhileGameTimeIsStoppedStayFinite) {
    fp_Spring spring(transform(), Mode::LocalPosition, true);
    spring.AddSoftForce(Vector3(0.0f, 1.0f, 0.0f), 4.0f);
    Time::setTimeScale(0.0f);
    // Forces are divided by the time scale, so a scale of 0 would turn this push into an infinity
    // that then spreads to the state and the transform.
    spring.AddForce(Vector3(1.0f, 0.0f, 0.0f));
    spring.AddSoftForce(Vector3(0.0f, 0.0f, 1.0f), 10.0f);
    for (int i = 0; i < 5; ++i) spring.FixedUpdate();
    EXPECT_TRUE(Finite(spring.Velocity));
    EXPECT_TRUE(Finite(spring.State));
    for (const Vector3& slot : spring.SoftForceFrames) EXPECT_TRUE(Finite(slot));
    EXPECT_TRUE(Finite(transform()->localPosition()));

    // Anything held back while time stood still may be released on this step, so the state is
    // checked once more.
    Time::setTimeScale(1.0f);
    spring.FixedUpdate();
    EXPECT_TRUE(Finite(spring.State));
}

}  // namespace
}  // namespace fp
