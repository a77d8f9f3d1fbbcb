// The thunder sky (seeded by the engine's generator) and the lightning demo's keys.

#include <gtest/gtest.h>

#include "effects/lightning/LightningDemoController.h"
#include "effects/lightning/ThunderSky.h"
#include "effects/lightning/tests/lightning_fixture.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioLog.h"
#include "engine/core/Transform.h"
#include "engine/device/QualitySettings.h"
#include "engine/input/InputInjection.h"
#include "engine/log/Debug.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "engine/runtime/Time.h"

namespace effects {
namespace {

using engine::AudioLog;
using engine::InputInjection;
using engine::KeyCode;
using engine::Runtime;
using engine::Vector3;
using testing::LightningTest;

// The tests call MainCamera before Sky, because Sky runs a frame and the sky script must find the
// camera in it. WithoutACameraTheSkyLogsOnceAndMakesNoStrikes calls Sky alone on purpose.
class ThunderTest : public LightningTest {
protected:
    static engine::Camera* MainCamera(Vector3 euler = Vector3::zero) {
        engine::GameObject* eye = engine::GameObject::Create("Eye");
        eye->setTag("MainCamera");
        eye->transform()->setEulerAngles(euler);
        auto* camera = eye->AddComponent<engine::Camera>();
        // 20000 keeps these scenes clear of the far-clip warning, which the scheduled-strike test
        // provokes with 1000.
        camera->setFarClipPlane(20000.0f);
        return camera;
    }
    static engine::Ref<engine::AudioClip> Clip(const char* name) {
        return engine::Ref<engine::AudioClip>(engine::AudioClip::Create(name, 1.0f));
    }
    ThunderSkyScript* Sky(bool withBolts = true) {
        auto* sky = engine::GameObject::Create("Sky")->AddComponent<ThunderSkyScript>();
        // Equal ends leave the interval a single value, 1000 seconds, while the longest test on
        // this sky simulates about 56, so a scheduled strike can't mix with the requested ones.
        sky->IntervalRangeMinimum = sky->IntervalRangeMaximum = 1000.0f;  // strikes only when asked
        if (withBolts) sky->BoltScript = engine::Ref<LightningBoltScript>(MakeScript("Sky bolts", false));
        // One frame lets the new component start before a test reaches through scheduler().
        Runtime::step();
        return sky;
    }
    static void Strike(ThunderSkyScript& sky, bool intense, float r) {
        // Tests read activeBolts().back() right after this call with no frame between, so they
        // depend on the routine making its bolt before it first yields. The fixed true is the
        // in-view argument.
        sky.StartCoroutine(sky.scheduler()->StrikeRoutine(intense, true, r));
    }
};

TEST_F(ThunderTest, ThunderComesLaterAndLouderWithBrightnessAndDimStrikesAreSilent) {
    MainCamera();
    ThunderSkyScript* sky = Sky();
    // One clip in each list, under different names, lets the logged clip name tell which list the
    // strike drew from.
    sky->NormalThunderSounds = {Clip("Far")};
    sky->IntenseThunderSounds = {Clip("Near")};
    struct Case {
        bool intense;
        float r;
        float delay;   // < 0: silent
        float volume;
    };
    // A normal strike at r 0.25 has brightness 0.5 and makes no sound. At r 1 the brightness is 2:
    // the normal strike sounds after 15 seconds at volume 1, the intense one after 0.625 seconds
    // at volume 4.
    for (const Case& c : {Case{false, 0.25f, -1.0f, 0.0f}, Case{false, 1.0f, 15.0f, 1.0f}, Case{true, 1.0f, 0.625f, 4.0f}}) {
        AudioLog::Clear();
        const float from = engine::Time::time();
        Strike(*sky, c.intense, c.r);
        // A silent case waits 40 seconds, well past the longest delay of 15. The others stop 0.05
        // seconds short, at 14.95 for the 15 second case, so the zero count below proves the
        // thunder isn't early; the next 0.1 seconds carry the clock past the delay.
        Runtime::runFor(c.delay < 0.0f ? 40.0f : c.delay - 0.05f);
        if (c.delay < 0.0f) {
            EXPECT_EQ(AudioLog::count(), 0) << "brightness " << 2.0f * c.r;
            continue;
        }
        EXPECT_EQ(AudioLog::count(), 0) << c.delay;
        Runtime::runFor(0.1f);
        ASSERT_EQ(AudioLog::count(), 1) << c.delay;
        // Logged times are absolute, so the time taken just before the strike is subtracted.
        EXPECT_NEAR(AudioLog::entries()[0].time - from, c.delay, 0.05f);
        EXPECT_FLOAT_EQ(AudioLog::entries()[0].volumeScale, c.volume);
        EXPECT_EQ(AudioLog::entries()[0].clipName, c.intense ? "Near" : "Far");
    }
}

TEST_F(ThunderTest, TwoClipsAlternateAndOneClipPlaysEveryTime) {
    MainCamera();
    ThunderSkyScript* sky = Sky(false);
    for (std::size_t clips : {2u, 1u}) {
        // The list is replaced on each pass: first A and B, then A alone.
        sky->IntenseThunderSounds = {Clip("A")};
        if (clips == 2) sky->IntenseThunderSounds.push_back(Clip("B"));
        AudioLog::Clear();
        for (int i = 0; i < 6; ++i) {
            Strike(*sky, true, 1.0f);
            // 0.7 seconds outlasts the 0.625 second delay of an intense strike at r 1, so a sound
            // is logged before the next strike starts and six strikes give six entries.
            Runtime::runFor(0.7f);
        }
        ASSERT_EQ(AudioLog::count(), 6);
        for (int i = 1; i < 6; ++i) {
            const bool same = AudioLog::entries()[i].clipName == AudioLog::entries()[i - 1].clipName;
            // One comparison serves both passes: with two clips neighbouring entries must differ,
            // with one clip they must match.
            EXPECT_EQ(same, clips == 1) << clips << " " << i;
        }
    }
}

TEST_F(ThunderTest, CloudOnlyChanceOneMakesEveryBoltZeroWidthAndZeroNone) {
    MainCamera();
    ThunderSkyScript* sky = Sky();
    LightningBoltScript* bolts = sky->BoltScript.get();
    for (float chance : {1.0f, 0.0f}) {
        sky->CloudOnlyChance = chance;
        // Even rounds are intense and odd ones normal, so the chance is checked for both kinds of
        // strike.
        for (int i = 0; i < 10; ++i) {
            Strike(*sky, i % 2 == 0, 0.5f);
            const LightningBolt* bolt = bolts->activeBolts().back();
            // Comparing the two conditions demands zero width at chance 1 and a non-zero width at
            // chance 0.
            EXPECT_EQ(bolt->groups[0]->LineWidth == 0.0f, chance == 1.0f) << chance << " " << i;
            // Each bolt has one light, with soft shadows, at the brightness.
            ASSERT_EQ(bolt->groups[0]->Lights.size(), 1u);
            EXPECT_EQ(bolt->groups[0]->Lights[0]->shadows(), engine::LightShadows::Soft);
            Runtime::runFor(1.5f);
        }
    }
}

TEST_F(ThunderTest, ACameraLookingStraightDownDoesNotHangAndEndsStayFarFromTheStart) {
    // A pitch of 90 degrees leaves the view direction no horizontal part, the hard case for
    // placing a bolt in front of the camera.
    MainCamera(Vector3(90, 0, 0));
    ThunderSkyScript* sky = Sky();
    for (bool inView : {false, true})
        for (bool intense : {false, true}) {
            // Strike always passes true for the in-view argument, so the routine is started
            // directly to cover both values.
            sky->StartCoroutine(sky->scheduler()->StrikeRoutine(intense, inView, 0.9f));
            const LightningBolt* bolt = sky->BoltScript->activeBolts().back();
            const LightningBoltSegment& trunk = bolt->groups[0]->Segments[0];
            EXPECT_EQ(trunk.Start.y, 620.0f);
            // The 0.01 allows for float rounding in a trunk that is exactly 500 long.
            EXPECT_GE((trunk.End - trunk.Start).magnitude(), 500.0f - 0.01f);
            Runtime::runFor(2.0f);
        }
}

TEST_F(ThunderTest, ScheduledStrikesFlashTheSkyAndAFarClipBelow10000Warns) {
    engine::LogCapture log;
    engine::Camera* camera = MainCamera();
    // Lowered before the first step, so that the sky finds the short clip distance when it starts.
    camera->setFarClipPlane(1000.0f);
    engine::Material* sky = engine::Material::Create(engine::Shader::Find("Skybox/Procedural"));
    sky->SetFloat("_Exposure", 1.3f);
    engine::RenderSettings::setSkybox(sky);
    // Built by hand, not with Sky(), because the exposure flag and the short interval have to be
    // set before the first frame.
    auto* thunder = engine::GameObject::Create("Sky")->AddComponent<ThunderSkyScript>();
    thunder->ModifySkyboxExposure = true;
    thunder->IntervalRangeMinimum = thunder->IntervalRangeMaximum = 2.0f;
    thunder->DurationRangeMinimum = thunder->DurationRangeMaximum = 0.3f;
    Runtime::step();
    EXPECT_TRUE(log.contains(engine::LogType::Warning, "far clip plane"));
    EXPECT_FLOAT_EQ(thunder->SkyboxExposureAtStart(), 1.3f);
    // The exposure is changed on a copy that takes the scene's skybox slot, so the material made
    // above is not the one being animated.
    EXPECT_NE(thunder->skyboxCopy(), sky);
    EXPECT_EQ(engine::RenderSettings::skybox(), thunder->skyboxCopy());
    Runtime::runFor(1.0f);
    EXPECT_FLOAT_EQ(thunder->skyboxCopy()->GetFloat("_Exposure"), 0.35f);  // the storm between strikes
    const float first = thunder->nextStrikeTime();
    // With the first frame and the second already run, this reaches about 2.07 seconds, just past
    // the 2 second interval and inside the 0.3 second strike.
    Runtime::runFor(1.05f);
    EXPECT_TRUE(thunder->strikeInProgress());
    // At about 3.57 seconds the first strike is over and the following one, another interval on,
    // has not begun.
    Runtime::runFor(1.5f);
    EXPECT_FALSE(thunder->strikeInProgress());
    EXPECT_GT(thunder->nextStrikeTime(), first);
}

TEST_F(ThunderTest, WithoutACameraTheSkyLogsOnceAndMakesNoStrikes) {
    // Capturing starts before Sky(), so a warning logged during its first frame would count
    // towards the single one allowed below.
    engine::LogCapture log;
    ThunderSkyScript* sky = Sky();
    sky->NormalThunderSounds = {Clip("Far")};
    for (int i = 0; i < 3; ++i) Strike(*sky, false, 1.0f);
    EXPECT_TRUE(sky->BoltScript->activeBolts().empty());
    EXPECT_EQ(log.count(engine::LogType::Warning), 1);
}

class LightningDemoTest : public ThunderTest {
protected:
    // The camera exists before the sky's first frame, and the controller has both references
    // before the closing step gives it its own first frame.
    void SetUp() override {
        ThunderTest::SetUp();
        camera = MainCamera();
        sky = Sky();
        demo = engine::GameObject::Create("Demo")->AddComponent<LightningDemoController>();
        demo->ThunderSky = engine::Ref<ThunderSkyScript>(sky);
        particles = engine::GameObject::Create("Rain")->AddComponent<engine::ParticleSystem>();
        demo->Particles = engine::Ref<engine::ParticleSystem>(particles);
        Runtime::step();
    }
    static void Tap(KeyCode key) {
        InputInjection::TapKey(key);
        // The key is injected first, then a frame runs for the controller to read it.
        Runtime::step();
    }
    engine::Camera* camera = nullptr;
    ThunderSkyScript* sky = nullptr;
    LightningDemoController* demo = nullptr;
    engine::ParticleSystem* particles = nullptr;
};

TEST_F(LightningDemoTest, OneAndTwoStrikeAndThreeTogglesTheSpeedBetweenFiftyAndOne) {
    // The set-up's frame has already put the speed at 50, so the first tap of 3 goes down to 1.
    EXPECT_EQ(particles->main().simulationSpeed, 50.0f);
    Tap(KeyCode::Alpha1);
    EXPECT_TRUE(sky->strikeInProgress());
    EXPECT_EQ(sky->BoltScript->activeBolts().size(), 1u);
    Tap(KeyCode::Alpha2);  // during a strike: another at once
    EXPECT_EQ(sky->BoltScript->activeBolts().size(), 2u);
    Tap(KeyCode::Alpha3);
    EXPECT_EQ(particles->main().simulationSpeed, 1.0f);
    Tap(KeyCode::Alpha3);
    EXPECT_EQ(particles->main().simulationSpeed, 50.0f);
    // Without a thunder sky the keys do nothing, the particle toggle included.
    demo->ThunderSky = {};
    Tap(KeyCode::Alpha3);
    EXPECT_EQ(particles->main().simulationSpeed, 50.0f);
}

TEST_F(LightningDemoTest, WWithSStandsStillAndWAloneFliesForward) {
    const Vector3 from = camera->transform()->position();
    InputInjection::PressKey(KeyCode::W);
    InputInjection::PressKey(KeyCode::S);
    Runtime::step(10);
    EXPECT_LT((camera->transform()->position() - from).magnitude(), 1e-3f);
    InputInjection::ReleaseKey(KeyCode::S);
    Runtime::step(10);
    // Ten frames at 60 per second and 250 units a second make about 41.67 units along z.
    EXPECT_NEAR(camera->transform()->position().z - from.z, 250.0f * 10.0f / 60.0f, 0.5f);
    InputInjection::ReleaseKey(KeyCode::W);
}

TEST_F(LightningDemoTest, AnglesWrapOnceThenClampAndFunctionKeysSetTheQualityLevels) {
    // 400 wraps to 40 and -400 to -40, both inside the limits; 100 needs no wrap and is clamped to
    // 60.
    EXPECT_FLOAT_EQ(LightningDemoController::ClampAngle(400.0f, -360.0f, 360.0f), 40.0f);
    EXPECT_FLOAT_EQ(LightningDemoController::ClampAngle(-400.0f, -360.0f, 360.0f), -40.0f);
    EXPECT_FLOAT_EQ(LightningDemoController::ClampAngle(100.0f, -60.0f, 60.0f), 60.0f);
    const KeyCode keys[] = {KeyCode::F1, KeyCode::F2, KeyCode::F3, KeyCode::F4, KeyCode::F5, KeyCode::F6};
    // Counting down from F6 makes each later tap change the level, so F1 has to bring it from 1 to
    // 0.
    for (int i = 5; i >= 0; --i) {
        Tap(keys[i]);
        EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), i);
    }
    // The mouse turns the object by the sensitivity (the axes read a tenth of the movement), the
    // vertical angle within its limits.
    InputInjection::MoveMouse(engine::Vector2(2.0f, 100.0f));
    Runtime::step();
    // Horizontally 2 × 0.1 × 15 gives 3 degrees. Vertically 100 × 0.1 × 15 would give 150, which
    // stops at the limit of 60.
    EXPECT_NEAR(demo->horizontalAngle(), 0.2f * 15.0f, 1e-3f);
    EXPECT_FLOAT_EQ(demo->verticalAngle(), 60.0f);
}

}  // namespace
}  // namespace effects
