// Wave motion and wave rotation: the cosine of game time about the start, axes that keep their
// last offset, restarts, local space, smoothing and a stopped clock.

#include <cmath>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Time.h"
#include "engine/testing/EngineTest.h"
#include "framework/components/fp_WaveMotion.h"
#include "framework/components/fp_WaveRotation.h"

namespace fp {
namespace {

using engine::GameObject;
using engine::Mathf;
using engine::Runtime;
using engine::Time;
using engine::Vector3;

class WaveTest : public engine::testing::EngineTest {
protected:
    // Sets the pose before adding the component, so the wave has this pose to start from. Fields
    // changed on the returned component take effect after it has already been enabled; tests that
    // need a field set earlier build their object inactive instead.
    template <class W>
    W* Make(Vector3 position, Vector3 angles = Vector3::zero) {
        GameObject* go = GameObject::Create("Float");
        go->transform()->setPosition(position);
        go->transform()->setEulerAngles(angles);
        return go->AddComponent<W>();
    }
};

TEST_F(WaveTest, MotionBobsVerticallyByTheAmplitudeOnTheCosineOfGameTime) {
    auto* wave = Make<fp_WaveMotion>(Vector3(1, 2, 3));
    // Both seeds lie outside the range 1.9 to 2.1, so the first frame replaces them.
    float low = 10, high = -10;
    for (int frame = 0; frame < 100; ++frame) {  // 1.67 s: a little over one cycle
        Runtime::step();
        const Vector3 p = wave->transform()->position();
        // With the fields left at their defaults, the rate is 4 and the amplitude 0.1, so one
        // cycle takes 2 pi / 4, about 1.57 s.
        ASSERT_NEAR(p.y - 2.0f, std::cos(Time::time() * 4.0f) * 0.1f, 1e-5f);
        EXPECT_FLOAT_EQ(p.x, 1.0f);
        EXPECT_FLOAT_EQ(p.z, 3.0f);
        low = std::min(low, p.y);
        high = std::max(high, p.y);
    }
    // Frames may miss the exact peak, but at 60 per second the error is below 0.0001, well within
    // the tolerance.
    EXPECT_NEAR(low, 1.9f, 1e-3f);
    EXPECT_NEAR(high, 2.1f, 1e-3f);
}

TEST_F(WaveTest, MotionAxisWithoutAmplitudeKeepsItsLastOffsetAndAStoppedClockHoldsStill) {
    auto* wave = Make<fp_WaveMotion>(Vector3(0, 0, 0));
    wave->YOffset = 0.5f;
    Runtime::runFor(0.3f);
    const float held = wave->transform()->position().y;
    // If the wave happened to be at its centre here, holding still and falling back to the centre
    // would look the same.
    ASSERT_NE(held, 0.5f);
    // Multiplying the cosine by zero would put the object at 0.5; the axis must stay at the held
    // height instead.
    wave->Amplitude.y = 0.0f;
    Runtime::runFor(0.4f);
    EXPECT_FLOAT_EQ(wave->transform()->position().y, held);

    wave->Amplitude.y = 0.1f;
    // One frame with the amplitude restored sets the object moving again before the clock stops.
    Runtime::step();
    Time::setTimeScale(0.0f);
    const float paused = wave->transform()->position().y;
    Runtime::runFor(0.5f);
    EXPECT_FLOAT_EQ(wave->transform()->position().y, paused);
}

TEST_F(WaveTest, MotionRestartPutsTheObjectBackAndRandomPhasesDiffer) {
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    for (GameObject* go : {a, b}) {
        // Added while inactive, so that RandomizePhase is already set when the component is first
        // enabled.
        go->SetActive(false);
        go->AddComponent<fp_WaveMotion>()->RandomizePhase = true;
        go->SetActive(true);
    }
    auto* wa = a->GetComponent<fp_WaveMotion>();
    auto* wb = b->GetComponent<fp_WaveMotion>();
    EXPECT_NE(wa->Phase, wb->Phase);
    EXPECT_GE(wa->Phase, 0.0f);
    EXPECT_LE(wa->Phase, 1.0f);
    Runtime::runFor(0.2f);
    EXPECT_NE(a->transform()->position().y, b->transform()->position().y);

    const float phase = wa->Phase;
    a->SetActive(false);
    // The move happens while disabled. Enabling must bring back the first start position rather
    // than adopt this one, and must do so before a frame runs.
    a->transform()->setPosition(Vector3(5, 5, 5));
    a->SetActive(true);
    EXPECT_EQ(a->transform()->position(), Vector3::zero);
    EXPECT_NE(wa->Phase, phase);
}

TEST_F(WaveTest, MotionInLocalSpaceRunsAlongTheObjectsOwnAxes) {
    // Only the x axis has an amplitude, so in world space the whole motion shows up on z, with its
    // sign reversed.
    auto* wave = Make<fp_WaveMotion>(Vector3(0, 0, 0), Vector3(0, 90, 0));
    wave->Amplitude = Vector3(0.5f, 0, 0);
    wave->Rate = Vector3(4, 0, 0);
    wave->LocalSpace = true;
    Runtime::runFor(0.1f);
    const Vector3 p = wave->transform()->position();
    // Its right is world back at a yaw of 90.
    EXPECT_NEAR(p.x, 0.0f, 1e-5f);
    EXPECT_NEAR(p.z, -std::cos(Time::time() * 4.0f) * 0.5f, 1e-5f);
}

float Yaw(const engine::Transform* t) { return t->eulerAngles().y; }

TEST_F(WaveTest, RotationSwaysTheYawByTheAmplitude) {
    auto* wave = Make<fp_WaveRotation>(Vector3::zero, Vector3(0, 30, 0));
    float low = 10, high = -10;
    for (int frame = 0; frame < 100; ++frame) {
        Runtime::step();
        // DeltaAngle gives the signed shortest difference, so a yaw read as 359.9 counts as -0.1
        // from zero.
        const float offset = Mathf::DeltaAngle(30.0f, Yaw(wave->transform()));
        ASSERT_NEAR(offset, std::cos(Time::time() * 4.0f) * 0.1f, 1e-3f);
        low = std::min(low, offset);
        high = std::max(high, offset);
    }
    EXPECT_NEAR(low, -0.1f, 2e-3f);
    EXPECT_NEAR(high, 0.1f, 2e-3f);

    // As with the motion, an axis without amplitude keeps its last offset instead of returning to
    // 30.
    wave->Amplitude.y = 0.0f;
    const float held = Yaw(wave->transform());
    Runtime::runFor(0.3f);
    EXPECT_NEAR(Yaw(wave->transform()), held, 1e-4f);
}

TEST_F(WaveTest, RotationRestartRestoresTheStartThenTurnsByANewYawOffset) {
    GameObject* go = GameObject::Create("Sign");
    go->SetActive(false);
    auto* wave = go->AddComponent<fp_WaveRotation>();
    wave->RandomizeYawOffset = true;
    // Without a sway, the yaw offset is the only thing that turns the object.
    wave->Amplitude = Vector3::zero;
    go->SetActive(true);
    const float first = wave->YawOffset;
    Runtime::step();
    EXPECT_NEAR(Mathf::DeltaAngle(0.0f, Yaw(go->transform())), first, 1e-3f);

    go->SetActive(false);
    go->transform()->setEulerAngles(Vector3(0, 45, 0));
    go->SetActive(true);
    // Enabling restores the starting yaw of 0 at once; the new offset isn't applied yet because no
    // frame has run.
    EXPECT_NEAR(Mathf::DeltaAngle(0.0f, Yaw(go->transform())), 0.0f, 1e-3f);
    EXPECT_NE(wave->YawOffset, first);
    EXPECT_GE(wave->YawOffset, 0.0f);
    EXPECT_LE(wave->YawOffset, 1.0f);
}

TEST_F(WaveTest, SmoothRotationCoversTheFrameTimesShareOfTheRemainingAngle) {
    auto* wave = Make<fp_WaveRotation>(Vector3::zero);
    wave->Amplitude = Vector3::zero;
    wave->YawOffset = 10.0f;
    wave->Smooth = true;
    Runtime::stepFrame(0.02f);
    const float first = Mathf::DeltaAngle(0.0f, Yaw(wave->transform()));
    // The share is the frame time itself: 10 * 0.02 = 0.2 degrees.
    EXPECT_NEAR(first, 0.2f, 0.005f);
    Runtime::stepFrame(0.02f);
    // The second frame takes its share of the 9.8 degrees left, giving 0.2 + 0.196 = 0.396.
    EXPECT_NEAR(Mathf::DeltaAngle(0.0f, Yaw(wave->transform())), first + (10.0f - first) * 0.02f, 0.005f);
}

}  // namespace
}  // namespace fp
