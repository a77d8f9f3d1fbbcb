// AnimationCurve: Hermite evaluation against hand-computed values, wrap modes, factories,
// steps and key editing.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <vector>

#include "engine/math/AnimationCurve.h"

namespace engine {
namespace {

// Keys (0, 0) leaving with slope 2, (1, 1) flat, (3, 2) flat. By hand, with
// h(t) = (2t^3 - 3t^2 + 1) p0 + (t^3 - 2t^2 + t) m0 + (t^3 - t^2) m1 + (-2t^3 + 3t^2) p1 and the
// slopes scaled by the segment length:
//   0.5: t = 0.5, m0 = 2        -> 0.125 * 2 + 0.5 * 1           = 0.75
//   1.5: t = 0.25, flat         -> 0.84375 * 1 + 0.15625 * 2     = 1.15625
//   2.0: t = 0.5, flat          -> 0.5 * 1 + 0.5 * 2             = 1.5
//   2.5: t = 0.75, flat         -> 0.15625 * 1 + 0.84375 * 2     = 1.84375
class CurveTest : public ::testing::Test {
protected:
    AnimationCurve curve{Keyframe(0, 0, 0, 2), Keyframe(1, 1), Keyframe(3, 2)};
};

TEST_F(CurveTest, HermiteAtAndBetweenKeys) {
    struct Case {
        float time, value;
    };
    const Case cases[] = {{0, 0}, {0.5f, 0.75f}, {1, 1}, {1.5f, 1.15625f}, {2, 1.5f}, {2.5f, 1.84375f}, {3, 2}};
    for (const Case& c : cases) EXPECT_NEAR(curve.Evaluate(c.time), c.value, 1e-6f) << c.time;
}

TEST_F(CurveTest, WrapModesPastTheEnds) {
    struct Case {
        WrapMode mode;
        float time, value;
    };
    const Case cases[] = {
        {WrapMode::Clamp, -1, 0},
        {WrapMode::Clamp, 10, 2},
        {WrapMode::ClampForever, 10, 2},
        {WrapMode::Once, -5, 0},
        {WrapMode::Default, 4, 2},
        {WrapMode::Loop, 3.5f, 0.75f},
        {WrapMode::Loop, -1, 1.5f},
        {WrapMode::Loop, 6.5f, 0.75f},
        {WrapMode::PingPong, 3.5f, 1.84375f},
        {WrapMode::PingPong, -0.5f, 0.75f},
        {WrapMode::PingPong, 6.5f, 0.75f},
        {WrapMode::PingPong, 5.5f, 0.75f},
    };
    for (const Case& c : cases) {
        curve.preWrapMode = c.mode;
        curve.postWrapMode = c.mode;
        EXPECT_NEAR(curve.Evaluate(c.time), c.value, 1e-5f) << static_cast<int>(c.mode) << " at " << c.time;
    }
    // The two ends wrap independently.
    curve.preWrapMode = WrapMode::Loop;
    curve.postWrapMode = WrapMode::Clamp;
    EXPECT_NEAR(curve.Evaluate(-1), 1.5f, 1e-5f);
    EXPECT_NEAR(curve.Evaluate(10), 2.0f, 1e-5f);
}

TEST(AnimationCurveTest, FlatKeysEaseAndTheEndsHold) {
    AnimationCurve c{Keyframe(0, 1), Keyframe(90, 0)};
    EXPECT_FLOAT_EQ(c.Evaluate(45), 0.5f);
    EXPECT_FLOAT_EQ(c.Evaluate(22.5f), 0.84375f);
    EXPECT_EQ(c.Evaluate(-5), 1.0f);
    EXPECT_EQ(c.Evaluate(100), 0.0f);
    // Three keys with flat tangents.
    AnimationCurve peak{Keyframe(0, 0), Keyframe(0.5f, 2.5f), Keyframe(1, 0)};
    EXPECT_FLOAT_EQ(peak.Evaluate(0.25f), 1.25f);
    EXPECT_FLOAT_EQ(peak.Evaluate(0.5f), 2.5f);
}

TEST(AnimationCurveTest, Factories) {
    AnimationCurve linear = AnimationCurve::Linear(0, 0, 2, 10);
    EXPECT_FLOAT_EQ(linear.Evaluate(0.5f), 2.5f);
    EXPECT_FLOAT_EQ(linear.Evaluate(1.0f), 5.0f);
    EXPECT_FLOAT_EQ(linear[0].outTangent, 5.0f);
    EXPECT_FLOAT_EQ(linear[1].inTangent, 5.0f);

    AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 1, 10);
    EXPECT_FLOAT_EQ(ease.Evaluate(0.25f), 1.5625f);
    EXPECT_FLOAT_EQ(ease.Evaluate(0.5f), 5.0f);
    EXPECT_EQ(ease[0].outTangent, 0.0f);

    // Equal start and end times make a single key instead of dividing by zero.
    AnimationCurve degenerate = AnimationCurve::EaseInOut(0, 0, 0, 1);
    EXPECT_EQ(degenerate.length(), 1);
    for (float t : {-1.0f, 0.0f, 0.5f, 2.0f}) EXPECT_EQ(degenerate.Evaluate(t), 0.0f);
    EXPECT_EQ(AnimationCurve::Linear(2, 3, 2, 9).Evaluate(5), 3.0f);

    AnimationCurve constant = AnimationCurve::Constant(0, 1, 3);
    for (float t : {-1.0f, 0.3f, 2.0f}) EXPECT_EQ(constant.Evaluate(t), 3.0f);

    EXPECT_EQ(AnimationCurve().Evaluate(1), 0.0f);
    EXPECT_EQ(AnimationCurve{Keyframe(5, 7)}.Evaluate(-100), 7.0f);
}

TEST(AnimationCurveTest, AnInfiniteTangentIsAStep) {
    const float inf = std::numeric_limits<float>::infinity();
    AnimationCurve step{Keyframe(0, 0, 0, inf), Keyframe(1, 5), Keyframe(2, 8)};
    EXPECT_EQ(step.Evaluate(0.5f), 0.0f);
    EXPECT_EQ(step.Evaluate(0.999f), 0.0f);
    EXPECT_EQ(step.Evaluate(1.0f), 5.0f);
    EXPECT_NEAR(step.Evaluate(1.5f), 6.5f, 1e-6f);
    AnimationCurve intoLast{Keyframe(0, 0), Keyframe(1, 5, inf, 0)};
    EXPECT_EQ(intoLast.Evaluate(0.5f), 0.0f);
    EXPECT_EQ(intoLast.Evaluate(1.0f), 5.0f);
    EXPECT_EQ(intoLast.Evaluate(3.0f), 5.0f);
}

TEST(AnimationCurveTest, AddKeyInsertsInOrderWithSmoothTangentsAndRefusesDuplicates) {
    AnimationCurve c;
    EXPECT_EQ(c.AddKey(0, 0), 0);
    EXPECT_EQ(c.AddKey(2, 4), 1);
    EXPECT_EQ(c.AddKey(1, 1), 1);
    EXPECT_EQ(c.length(), 3);
    EXPECT_EQ(c[0].inTangent, 0.0f);        // first key, alone when added
    EXPECT_FLOAT_EQ(c[2].inTangent, 2.0f);  // slope from (0, 0) when it became the last key
    // The middle key takes the mean of the slopes to its neighbours: (1 + 3) / 2.
    EXPECT_FLOAT_EQ(c[1].inTangent, 2.0f);
    EXPECT_FLOAT_EQ(c[1].outTangent, 2.0f);
    EXPECT_EQ(c.AddKey(1, 7), -1);
    EXPECT_EQ(c.AddKey(Keyframe(2, 0)), -1);
    EXPECT_EQ(c.length(), 3);
    EXPECT_EQ(c[1].value, 1.0f);

    EXPECT_EQ(c.AddKey(Keyframe(5, 1, 3, 4)), 3);
    EXPECT_EQ(c[3].inTangent, 3.0f);
    EXPECT_EQ(c[3].outTangent, 4.0f);

    c.SmoothTangents(1, 1.0f);  // weight 1 takes the left slope
    EXPECT_FLOAT_EQ(c[1].outTangent, 1.0f);
    c.SmoothTangents(1, -1.0f);
    EXPECT_FLOAT_EQ(c[1].outTangent, 3.0f);
}

TEST(AnimationCurveTest, MoveRemoveAndSetKeys) {
    AnimationCurve c{Keyframe(2, 20), Keyframe(0, 0), Keyframe(1, 10)};  // sorted on construction
    EXPECT_EQ(c[0].time, 0.0f);
    EXPECT_EQ(c[2].time, 2.0f);
    EXPECT_EQ(c.MoveKey(0, Keyframe(1.5f, 15)), 1);
    EXPECT_EQ(c[1].value, 15.0f);
    EXPECT_EQ(c[0].time, 1.0f);
    // Onto an occupied time: the key keeps its old time but takes the new value.
    EXPECT_EQ(c.MoveKey(1, Keyframe(2, 99)), 1);
    EXPECT_EQ(c[1].time, 1.5f);
    EXPECT_EQ(c[1].value, 99.0f);
    c.RemoveKey(0);
    EXPECT_EQ(c.length(), 2);
    EXPECT_EQ(c[0].time, 1.5f);
    EXPECT_THROW(c.RemoveKey(2), std::out_of_range);
    EXPECT_THROW(c[-1], std::out_of_range);
    EXPECT_THROW(c.MoveKey(5, Keyframe()), std::out_of_range);
    EXPECT_THROW(c.SmoothTangents(9, 0), std::out_of_range);

    std::vector<Keyframe> keys = c.keys();
    keys[0].value = -1;
    keys.push_back(Keyframe(0.5f, 4));
    c.setKeys(keys);
    EXPECT_EQ(c.length(), 3);
    EXPECT_EQ(c[0].time, 0.5f);
    EXPECT_EQ(c[1].value, -1.0f);
}

}  // namespace
}  // namespace engine
