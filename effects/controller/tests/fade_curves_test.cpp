// Fade curves: the faders' timing, their kinds' reaction to visibility and collisions, the
// scale pulse and the particle switch.

#include <cmath>
#include <numbers>

#include <gtest/gtest.h>

#include "effects/controller/EffectFader.h"
#include "effects/controller/EffectShaders.h"
#include "effects/controller/EffectTexts.h"
#include "effects/controller/PulseScale.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/log/Debug.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Time.h"
#include "engine/testing/EngineTest.h"

namespace effects {
namespace {

using engine::GameObject;
using engine::Runtime;

// Runs the faders on a fixed 0.01 s frame so that their curves can be sampled at known times.
// Effect() returns the part, not the root, because the component under test goes there and looks
// for its controller above it.
class FadeCurvesTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The tolerances depend on this step: a light rising to 2 in 0.5 s moves by 0.04 a frame,
        // just inside the 0.05 allowed.
        Runtime::setFrameDelta(0.01f);
    }
    // An effect root with a controller and one part below it.
    GameObject* Effect(EffectController*& controller) {
        GameObject* root = GameObject::Create("Effect");
        controller = root->AddComponent<EffectController>();
        GameObject* part = GameObject::Create("Part");
        part->transform()->SetParent(root->transform());
        return part;
    }
    static LightFader* Light(GameObject* o, float intensity) {
        // The light goes on before the fader, with the intensity that the tests then expect as the
        // fader's peak.
        o->AddComponent<engine::Light>()->setIntensity(intensity);
        return o->AddComponent<LightFader>();
    }
    // Runs until `seconds` after the first frame.
    static void At(float seconds) { Runtime::runFor(seconds - elapsed()); }
    // At() subtracts this from the time it is given, so the times passed to it within a test must
    // keep growing.
    static float elapsed();
};

float FadeCurvesTest::elapsed() { return engine::Time::time(); }

TEST_F(FadeCurvesTest, ALightRisesHoldsAndFallsOverItsTimes) {
    GameObject* o = GameObject::Create("Lamp");
    LightFader* f = Light(o, 2.0f);
    // The fade-out delay counts from the end of the fade-in: the peak comes at 0.5 s, the fall
    // starts at 1.5 s and ends at 3.5 s. At 3.3 s a tenth of the fall is left, which is 0.2 of 2.
    f->fadeInTime = 0.5f;
    f->fadeOutDelay = 1.0f;
    f->fadeOutTime = 2.0f;
    engine::Light* light = o->GetComponent<engine::Light>();
    Runtime::step();
    const struct {
        float time, intensity;
    } expected[] = {{0.25f, 1.0f}, {0.6f, 2.0f}, {1.45f, 2.0f}, {2.5f, 1.0f}, {3.3f, 0.2f}, {4.0f, 0.0f}};
    for (auto [time, intensity] : expected) {
        At(time);
        EXPECT_NEAR(light->intensity(), intensity, 0.05f) << time;
    }
}

TEST_F(FadeCurvesTest, StartDelaysAndZeroTimes) {
    const struct {
        float startDelay, fadeInTime;
        float afterTenthOfASecond;
    } cases[] = {
        {0.0f, 0.0f, 2.0f},      // all zero: the peak at once, kept
        {0.0005f, 1.0f, 0.2f},   // below the threshold: no delay
        {0.5f, 1.0f, 0.0f},      // a real delay: nothing yet
    };
    for (auto c : cases) {
        // The expected values depend on the time since the lamp was made, so each case starts from
        // a fresh runtime and sets the frame length again.
        Runtime::reset();
        Runtime::setFrameDelta(0.01f);
        GameObject* o = GameObject::Create("Lamp");
        LightFader* f = Light(o, 2.0f);
        f->startDelay = c.startDelay;
        f->fadeInTime = c.fadeInTime;
        Runtime::step();
        // With the step before it this makes 0.1 s. In the second case that is a tenth of a
        // one-second rise to 2, hence 0.2.
        Runtime::runFor(0.09f);
        EXPECT_NEAR(o->GetComponent<engine::Light>()->intensity(), c.afterTenthOfASecond, 0.03f) << c.startDelay;
        // No fade-out time is set, so each case must end at its peak and stay there.
        Runtime::runFor(5.0f);
        EXPECT_NEAR(o->GetComponent<engine::Light>()->intensity(), 2.0f, 0.001f) << c.startDelay;
    }
}

TEST_F(FadeCurvesTest, ReenablingCancelsThePendingFadeOutOfTheCycleBefore) {
    GameObject* o = GameObject::Create("Lamp");
    LightFader* f = Light(o, 1.0f);
    f->fadeOutDelay = 1.0f;
    f->fadeOutTime = 0.5f;
    Runtime::step();
    At(0.5f);
    o->SetActive(false);
    At(0.9f);
    o->SetActive(true);  // a new cycle: its fade-out may start at 1.9 s, not at 1.0 s
    // Between the two cycles: the first would have faded out from 1.0 to 1.5 s and be dark by now,
    // while the second begins its fall at 1.9 s and ends it at 2.4 s.
    At(1.6f);
    EXPECT_NEAR(o->GetComponent<engine::Light>()->intensity(), 1.0f, 0.001f);
    At(2.6f);
    EXPECT_NEAR(o->GetComponent<engine::Light>()->intensity(), 0.0f, 0.001f);
}

TEST_F(FadeCurvesTest, AudioAndLightWaitForTheCollisionWhenTold) {
    EffectController* controller = nullptr;
    GameObject* part = Effect(controller);
    auto* source = part->AddComponent<engine::AudioSource>();
    auto* audio = part->AddComponent<AudioVolumeFader>();
    audio->maxVolume = 0.8f;
    audio->fadeOutTime = 0.5f;
    audio->fadeOutAfterCollision = true;
    Runtime::step();
    EXPECT_EQ(audio->controller(), controller);
    // Four times the fade-out time without a collision: the volume has to stay at its maximum.
    Runtime::runFor(2.0f);
    EXPECT_NEAR(source->volume(), 0.8f, 0.001f);
    controller->HandleCollision(CollisionInfo());
    Runtime::runFor(0.6f);
    EXPECT_NEAR(source->volume(), 0.0f, 0.001f);

    // Without its target a sound fader does nothing; a light fader says so.
    GameObject* bare = GameObject::Create("Bare");
    bare->AddComponent<AudioVolumeFader>();
    // The first frame of both faders falls within this capture, so an error from the sound fader
    // in that frame would make the count two.
    engine::LogCapture log;
    bare->AddComponent<LightFader>();
    Runtime::step();
    EXPECT_FALSE(bare->GetComponent<AudioVolumeFader>()->initialised());
    EXPECT_EQ(log.count(engine::LogType::Error), 1);
}

// Adds the effect shaders to the fade fixture, for faders that drive a material instead of a light
// or a sound.
class ShaderFaderTest : public FadeCurvesTest {
protected:
    void SetUp() override {
        FadeCurvesTest::SetUp();
        // Has to come before the first Overlay() call, which looks its shader up by name.
        EffectShaders::Ensure();
    }
    static engine::Material* Overlay(float alpha) {
        engine::Material* m = engine::Material::Create(engine::Shader::Find(EffectTexts::OverlayAdditiveShader));
        m->SetColor(EffectTexts::ColorProperties[0], engine::Color(1, 0.5f, 0, alpha));
        return m;
    }
    static float Alpha(engine::Material* m) { return m->GetColor(EffectTexts::ColorProperties[0]).a; }
};

TEST_F(ShaderFaderTest, TheColourFaderStepsAlphaByOnePerFadeTime) {
    GameObject* o = GameObject::Create("Overlay");
    auto* f = o->AddComponent<ShaderColorFader>();
    f->fadeInTime = 1.0f;
    engine::Material* m = Overlay(0.5f);
    // Takes the material's alpha of 0.5 as the peak and sets alpha to 0 at once; the check below
    // runs before any frame.
    f->SetMaterial(m);
    EXPECT_NEAR(Alpha(m), 0.0f, 1e-6f);
    Runtime::step();
    // Alpha moves by 1 per fade-in time, not by a share of its peak: it is 0.25 after 0.25 s and
    // reaches 0.5 after 0.5 s, half the fade-in time. A proportional fade would be at 0.125 here.
    At(0.25f);
    EXPECT_NEAR(Alpha(m), 0.25f, 0.02f);
    At(0.52f);
    EXPECT_NEAR(Alpha(m), 0.5f, 1e-6f);
    EXPECT_EQ(m->GetColor(EffectTexts::ColorProperties[0]).g, 0.5f);  // the colour is kept
}

TEST_F(ShaderFaderTest, TheFollowKindFadesOutFromWhereItIsAndBackInWithVisibility) {
    EffectController* controller = nullptr;
    GameObject* part = Effect(controller);
    auto* f = part->AddComponent<ShaderFloatFader>();
    f->fadeInTime = 1.0f;
    f->fadeOutTime = 1.0f;
    f->followVisibility = true;
    engine::Material* m = Overlay(1.0f);
    f->SetMaterial(m);
    const auto value = [&] { return m->GetFloat(EffectTexts::FadeFloatProperty); };
    Runtime::step();
    At(0.4f);
    // The value is measured, not assumed, so that a frame's difference at the start does not add
    // to the later tolerances.
    const float reached = value();
    EXPECT_NEAR(reached, 0.4f, 0.02f);
    // Hidden halfway up, the value falls from about 0.4 to 0.2 without first going to 1; shown
    // again, it climbs from there to about 0.5.
    controller->isVisible = false;
    Runtime::runFor(0.2f);
    EXPECT_NEAR(value(), reached - 0.2f, 0.02f);
    controller->isVisible = true;
    Runtime::runFor(0.3f);
    EXPECT_NEAR(value(), reached + 0.1f, 0.03f);
    Runtime::runFor(2.0f);
    EXPECT_NEAR(value(), 1.0f, 1e-6f);
}

TEST_F(FadeCurvesTest, TheCycleKindBeginsAgainWithItsDelayWhenShownAfterItEnded) {
    EffectController* controller = nullptr;
    GameObject* part = Effect(controller);
    LightFader* f = Light(part, 1.0f);
    f->startDelay = 0.5f;
    f->fadeInTime = 0.2f;
    f->fadeOutTime = 0.2f;
    f->followVisibility = true;
    engine::Light* light = part->GetComponent<engine::Light>();
    Runtime::step();
    // The first cycle waits until 0.5 s and is at its peak from 0.7 s. Hidden at 0.8 s, the light
    // is dark by 1.0 s.
    At(0.8f);
    EXPECT_NEAR(light->intensity(), 1.0f, 0.001f);
    controller->isVisible = false;
    At(1.1f);
    EXPECT_NEAR(light->intensity(), 0.0f, 0.001f);
    // Shown at 1.1 s, the cycle waits until 1.6 s and peaks at 1.8 s, so the samples at 1.5 and
    // 1.9 s lie on either side of the rise.
    controller->isVisible = true;
    At(1.5f);  // waiting out the start delay again
    EXPECT_NEAR(light->intensity(), 0.0f, 0.001f);
    At(1.9f);
    EXPECT_NEAR(light->intensity(), 1.0f, 0.001f);
}

TEST_F(FadeCurvesTest, PulseGrowsToItsPeakOrWaitsForTheCollisionToShrink) {
    GameObject* grower = GameObject::Create("Grow");
    grower->transform()->setLocalScale(engine::Vector3(2, 2, 2));
    grower->AddComponent<PulseScale>();
    Runtime::step();
    At(0.5f);
    // The pulse follows a sine from zero up to twice the start scale, so at 0.5 s it is about 1.92
    // and not somewhere between 2 and 4.
    EXPECT_NEAR(grower->transform()->localScale().x, std::sin(0.5f) * 4.0f, 0.05f);
    // Just past the sine's top at half pi. From here the scale must be exactly the peak and must
    // not follow the sine down again.
    At(std::numbers::pi_v<float> / 2.0f + 0.05f);
    EXPECT_EQ(grower->transform()->localScale(), engine::Vector3(4, 4, 4));
    Runtime::runFor(1.0f);
    EXPECT_EQ(grower->transform()->localScale(), engine::Vector3(4, 4, 4));

    EffectController* controller = nullptr;
    GameObject* part = Effect(controller);
    // Mode 5 keeps the start scale until the controller reports a collision, then shrinks to
    // exactly zero; the two seconds given below are more than the quarter wave needs.
    part->AddComponent<PulseScale>()->scaleMode = 5;
    Runtime::runFor(3.0f);
    EXPECT_EQ(part->transform()->localScale(), engine::Vector3::one);
    controller->HandleCollision(CollisionInfo());
    Runtime::runFor(2.0f);
    EXPECT_EQ(part->transform()->localScale(), engine::Vector3::zero);
}

// With no period there is no sine: every mode holds the scale the pulse started from.
TEST_F(FadeCurvesTest, APulseOfNoPeriodHoldsItsStartScale) {
    for (int mode : {0, 1, 5}) {
        EffectController* controller = nullptr;
        GameObject* part = Effect(controller);
        // Three different axes show that the scale is held as a whole. A NaN or infinite result
        // would fail the comparison as well.
        part->transform()->setLocalScale(engine::Vector3(2, 3, 4));
        auto* pulse = part->AddComponent<PulseScale>();
        pulse->scaleMode = mode;
        pulse->period = 0.0f;
        Runtime::runFor(0.5f);
        // Mode 5 waits for a collision, so without this call it would hold its scale for another
        // reason.
        controller->HandleCollision(CollisionInfo());
        Runtime::runFor(0.5f);
        EXPECT_EQ(part->transform()->localScale(), engine::Vector3(2, 3, 4)) << "mode " << mode;
    }
}

TEST_F(FadeCurvesTest, ParticlesPlayAndStopWithTheControllersVisibility) {
    EffectController* controller = nullptr;
    GameObject* part = Effect(controller);
    auto* particles = part->AddComponent<engine::ParticleSystem>();
    part->AddComponent<ParticleVisibilitySwitch>();
    Runtime::step();
    particles->Play();
    // Visibility is a plain field, so the switch can react to it no sooner than the next frame;
    // one step is enough in both directions.
    controller->isVisible = false;
    Runtime::step();
    EXPECT_FALSE(particles->isPlaying());
    EXPECT_FALSE(particles->emission().enabled);
    controller->isVisible = true;
    Runtime::step();
    EXPECT_TRUE(particles->isPlaying());
    EXPECT_TRUE(particles->emission().enabled);
}

}  // namespace
}  // namespace effects
