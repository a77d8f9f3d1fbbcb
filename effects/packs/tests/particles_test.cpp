// Particle turbulence scheduling and slices, particle lights, simulation speed and the vortex.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "effects/packs/CurveAnimators.h"
#include "effects/packs/ParticleTurbulence.h"
#include "effects/packs/ParticleUtilities.h"
#include "effects/packs/ProjectileMotion.h"
#include "effects/packs/SceneTexts.h"
#include "effects/packs/tests/pack_fixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/device/QualitySettings.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Shader.h"
#include "engine/runtime/Time.h"

namespace effects {
namespace {

using engine::GameObject;
using engine::Particle;
using engine::Vector3;
using testing::Frames;
using testing::PackTest;

// A stopped system holding `n` particles off the noise lattice (where Perlin noise is flat).
engine::ParticleSystem* SystemWith(int n, Vector3 velocity = Vector3::zero, int maxParticles = 1000) {
    // Configuration comes first and the particles are written last, because Stop() is called in
    // between and the tests rely on the particles handed over here.
    GameObject* go = GameObject::Create("Smoke");
    auto* ps = go->AddComponent<engine::ParticleSystem>();
    ps->main().maxParticles = maxParticles;
    ps->main().playOnAwake = false;
    ps->Stop();
    std::vector<Particle> ps_(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        // Each particle gets its own spot, for example (0.13, 0.21, 0.55) for index 0 and (0.50,
        // 0.32, 0.55) for index 1, so that a pass gives a displacement which an exact comparison
        // can detect.
        ps_[i].position = Vector3(0.37f * i + 0.13f, 0.21f + 0.11f * i, 0.55f);
        ps_[i].velocity = velocity;
        ps_[i].startLifetime = 10.0f;
        // Ages are staggered by one second out of ten: particle 0 is newborn and particle 3 has a
        // normalised age of 0.3. Keep n at 10 or less, or the later particles start with no
        // lifetime left.
        ps_[i].remainingLifetime = 10.0f - i;
    }
    ps->SetParticles(ps_);
    return ps;
}

// Returns a separate vector, so a snapshot taken before a pass keeps its values while the system
// changes.
std::vector<Particle> Read(engine::ParticleSystem* ps) {
    std::vector<Particle> out;
    ps->GetParticles(out);
    return out;
}

// Leaves the vertical sync count at 3 when it returns. Tests then either call Pass() by hand, with
// no scheduled pass mixed in, or set a count of their own afterwards.
ParticleTurbulence* Turbulence(engine::ParticleSystem* ps) {
    engine::QualitySettings::setVSyncCount(3);  // no pass while it starts
    auto* t = ps->gameObject()->AddComponent<ParticleTurbulence>();
    Frames(1, 0.02f);
    return t;
}

// With five particles a slice covers three: slice 0 moves 0 to 2 and slice 1 moves 2 to 4, so
// particle 2 moves in both passes. The slice index advances by one per pass and is back at 0 after
// the second.
TEST_F(PackTest, FiveParticlesInTwoSlicesShareTheMiddleOne) {
    engine::ParticleSystem* ps = SystemWith(5);
    ParticleTurbulence* t = Turbulence(ps);
    const std::vector<std::vector<bool>> moved = {{true, true, true, false, false}, {false, false, true, true, true}};
    for (int slice = 0; slice < 2; ++slice) {
        SCOPED_TRACE(slice);
        const std::vector<Particle> before = Read(ps);
        EXPECT_EQ(t->sliceIndex(), slice);
        // The index is checked before this call because the pass itself moves on to the next
        // slice.
        t->Pass(0.1f);
        const std::vector<Particle> after = Read(ps);
        for (int i = 0; i < 5; ++i) EXPECT_EQ(after[i].position != before[i].position, moved[slice][i]) << i;
    }
    EXPECT_EQ(t->sliceIndex(), 0);
}

// Medium quality passes on every second frame at a sync count of 0 or 1 (2 in 4 frames) but on
// every frame at 2. High passes on every frame at 0 or 1, and a count of 3 stops it altogether.
TEST_F(PackTest, PassesFollowVerticalSyncAndQuality) {
    struct Case {
        int vsync;
        TurbulenceQuality quality;
        int passesIn4Frames;
    };
    for (const Case c : {Case{1, TurbulenceQuality::Medium, 2}, Case{1, TurbulenceQuality::High, 4},
                         Case{0, TurbulenceQuality::High, 4}, Case{0, TurbulenceQuality::Medium, 2},
                         Case{2, TurbulenceQuality::Medium, 4}, Case{3, TurbulenceQuality::High, 0}}) {
        SCOPED_TRACE(::testing::Message() << c.vsync << " " << static_cast<int>(c.quality));
        // A new component for each case starts its own pass counter. The helper also puts the sync
        // count back to 3, so the case's count has to be set after this line.
        ParticleTurbulence* t = Turbulence(SystemWith(4));
        t->quality = c.quality;
        engine::QualitySettings::setVSyncCount(c.vsync);
        Frames(4, 1.0f / 60.0f);
        EXPECT_EQ(t->passes(), c.passesIn4Frames);
    }
}

// In steering mode a pass writes the velocity and leaves the position alone. Only the length of
// the new velocity is compared, which leaves its direction open.
TEST_F(PackTest, SteeringAParticleAtRestOnlyTurnsItsVelocity) {
    engine::ParticleSystem* ps = SystemWith(1);
    ParticleTurbulence* t = Turbulence(ps);
    t->mode = TurbulenceMode::VelocitySteer;
    const Particle before = Read(ps)[0];
    t->Pass(0.1f);
    const Particle after = Read(ps)[0];
    EXPECT_EQ(after.position, before.position);
    EXPECT_NEAR(after.velocity.magnitude(), 0.15f, 1e-4f);
}

TEST_F(PackTest, AParticleBelowTheLifetimeThresholdIsSkippedWhileThePassGoesOn) {
    engine::ParticleSystem* ps = SystemWith(2);
    ParticleTurbulence* t = Turbulence(ps);
    t->useLifetimeCurve = true;
    t->lifetimeCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);  // the age itself
    t->lifetimeThreshold = 0.05f;                                     // particle 0 is newborn, 1 is 0.1 old
    const std::vector<Particle> before = Read(ps);
    // Two passes are needed to go through both slices; with a single one, particle 1 could stand
    // still merely because its slice had not come up.
    t->Pass(0.1f);
    t->Pass(0.1f);
    const std::vector<Particle> after = Read(ps);
    EXPECT_EQ(after[0].position, before[0].position);
    EXPECT_NE(after[1].position, before[1].position);
    EXPECT_EQ(t->passes(), 2);
}

TEST_F(PackTest, TheStartDelayHoldsThePassesBack) {
    ParticleTurbulence* t = Turbulence(SystemWith(3));
    t->startDelay = 1.0f;
    // The delay was written after the component had started, so it is switched off and on again to
    // begin a new wait with the new value.
    t->gameObject()->SetActive(false);
    t->gameObject()->SetActive(true);
    engine::QualitySettings::setVSyncCount(2);
    // 40 frames of 0.02 make 0.8 seconds, still inside the delay of 1; the 20 frames further down
    // bring the total to 1.2.
    Frames(40, 0.02f);
    EXPECT_EQ(t->passes(), 0);
    Frames(20, 0.02f);
    EXPECT_GT(t->passes(), 0);
}

// --- particle utilities ---------------------------------------------------------------------

TEST_F(PackTest, ParticleLightsCapTheSystemAndLightLiveParticlesByTheirAlpha) {
    engine::ParticleSystem* ps = SystemWith(0, Vector3::zero, 50);
    auto* lights = ps->gameObject()->AddComponent<ParticleLights>();
    lights->intensityMultiplier = 3.0f;
    // A frame of zero length lets the component set itself up without ageing any particle. The
    // system asked for 50 particles and is cut to 20, with one light for each possible particle.
    Frames(1, 0.0f);
    EXPECT_EQ(ps->main().maxParticles, 20);
    ASSERT_EQ(lights->lights().size(), 20u);
    std::vector<Particle> three(3);
    for (Particle& p : three) {
        p.startLifetime = p.remainingLifetime = 5.0f;
        p.startColor = engine::Color32{255, 64, 0, 128};
        p.position = Vector3(1, 2, 3);
    }
    ps->SetParticles(three);
    Frames(1, 0.0f);
    // The pool keeps its 20 lights; the three live particles take the first three and the rest are
    // switched off.
    for (std::size_t i = 0; i < 20; ++i) EXPECT_EQ(lights->lights()[i]->gameObject()->activeSelf(), i < 3) << i;
    // Alpha 128 of 255 is about 0.502, so a multiplier of 3 gives an intensity of about 1.506.
    EXPECT_NEAR(lights->lights()[0]->intensity(), 3.0f * 128.0f / 255.0f, 1e-5f);
    EXPECT_EQ(lights->lights()[0]->transform()->position(), Vector3(1, 2, 3));
}

TEST_F(PackTest, SimulationSpeedScalesFromTheBaseValuesAndZeroPauses) {
    GameObject* root = GameObject::Create("Effect");
    // The hierarchy is put together while inactive, and the bolt is parented before its component
    // is added, so speed 4 and duration 2 are in place before anything is enabled.
    root->SetActive(false);
    auto* ps = root->AddComponent<engine::ParticleSystem>();
    auto* curve = root->AddComponent<ShaderFloatCurve>();
    curve->duration = 2.0f;
    GameObject* bolt = GameObject::Create("Bolt");
    bolt->transform()->SetParent(root->transform());
    auto* p = bolt->AddComponent<ProjectileMotion>();
    p->speed = 4.0f;
    auto* speed = root->AddComponent<EffectSimulationSpeed>();
    root->SetActive(true);
    struct Step {
        float speed, system, projectile, duration;
    };
    // Speeds multiply and durations divide: 0.5 gives 4 * 0.5 = 2 and 2 / 0.5 = 4. The order
    // matters, since going from 0.5 to 2 must give 8, where compounding would give 4. At 0 the
    // duration stays at 2 instead of being divided by zero, and the last step shows that a pause
    // loses no base value.
    for (const Step s : {Step{0.5f, 0.5f, 2.0f, 4.0f}, Step{2.0f, 2.0f, 8.0f, 1.0f}, Step{1.0f, 1.0f, 4.0f, 2.0f},
                         Step{0.0f, 0.0f, 0.0f, 2.0f}, Step{1.0f, 1.0f, 4.0f, 2.0f}}) {
        SCOPED_TRACE(s.speed);
        speed->simulationSpeed = s.speed;
        Frames(1, 0.02f);
        EXPECT_FLOAT_EQ(ps->main().simulationSpeed, s.system);
        EXPECT_FLOAT_EQ(p->speed, s.projectile);
        EXPECT_FLOAT_EQ(curve->duration, s.duration);
    }
}

TEST_F(PackTest, TheVortexWindsParticlesByTheMaterialsVector) {
    engine::ShaderDefinition d;
    d.name = "Test/Tornado";
    engine::ShaderProperty prop;
    prop.name = std::string(SceneTexts::VortexProperty);
    prop.type = engine::ShaderPropertyType::Vector;
    d.properties.push_back(prop);
    engine::Shader::Define(d);
    engine::Material* m = engine::Material::Create(engine::Shader::Find("Test/Tornado"));
    m->SetVector(SceneTexts::VortexProperty, engine::Vector4(1, 0.5f, 2, 0));
    engine::ParticleSystem* ps = SystemWith(1);
    std::vector<Particle> one = Read(ps);
    one[0].position = Vector3(0, 2, 0);
    ps->SetParticles(one);
    auto* v = ps->gameObject()->AddComponent<ParticleVortex>();
    v->vortexMaterial = engine::Ref<engine::Material>(m);
    Frames(1, 0.0f);
    // The clock is read after the frame, so the angle uses the same time as the vortex did.
    const float a = engine::Time::time() * 2.0f + 2.0f;
    const Vector3 at = Read(ps)[0].position;
    EXPECT_NEAR(at.x, std::sin(a), 1e-4f);
    // The second coordinate runs a quarter turn ahead, which keeps the particle on a circle of
    // radius 1. The constant is about 0.00005 short of half pi, within the tolerance.
    EXPECT_NEAR(at.z, std::sin(a + 1.57075f), 1e-4f);
    EXPECT_FLOAT_EQ(at.y, 2.0f);
}

// The window is open after 0.1 seconds and closed after 1.3. Enabling the object again reopens it
// at once, without waiting for a frame.
TEST_F(PackTest, ParticlesCollideOnlyDuringTheWindowAfterEachEnable) {
    engine::ParticleSystem* ps = SystemWith(1);
    ps->gameObject()->AddComponent<ParticleCollisionWindow>();
    Frames(1, 0.1f);
    EXPECT_TRUE(ps->collision().enabled);
    Frames(12, 0.1f);
    EXPECT_FALSE(ps->collision().enabled);
    ps->gameObject()->SetActive(false);
    ps->gameObject()->SetActive(true);
    EXPECT_TRUE(ps->collision().enabled);
}

}  // namespace
}  // namespace effects
