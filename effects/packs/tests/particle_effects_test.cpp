// Particle trails, the trail spawner, collision decals and the attractor.

#include <cmath>

#include <gtest/gtest.h>

#include "effects/packs/ColorHueUtility.h"
#include "effects/packs/CurveAnimators.h"
#include "effects/packs/ParticleEffects.h"
#include "effects/packs/TrailLines.h"
#include "effects/packs/tests/pack_fixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/runtime/Time.h"

namespace effects {
namespace {

using engine::Color;
using engine::GameObject;
using engine::ParticleSystem;
using engine::ParticleSystemSimulationSpace;
using engine::Vector3;
using testing::Frames;
using testing::PackTest;

// Emission is off, so the particles are the ones a test emits itself. Their 10 s lifetime outlasts
// the frames run here, so when a trail goes while its particle was left alone, the particle's
// death is not the cause. World space lets positions be compared directly.
ParticleSystem* QuietSystem(const char* name, ParticleSystemSimulationSpace space = ParticleSystemSimulationSpace::World) {
    auto* ps = GameObject::Create(name)->AddComponent<ParticleSystem>();
    ps->emission().enabled = false;
    ps->main().startLifetime = 10.0f;
    ps->main().simulationSpace = space;
    return ps;
}

// The seed is set by hand because the trail scripts identify a particle by it, and the tests look
// trails up with the same number. Zero velocity keeps the particle where it was put.
void EmitAt(ParticleSystem* ps, Vector3 at, std::uint32_t seed, float size = 1.0f) {
    engine::EmitParams p;
    p.setPosition(at);
    p.setRandomSeed(seed);
    p.setStartSize(size);
    p.setVelocity(Vector3::zero);
    ps->Emit(p, 1);
}

// The frame count is used in the failure message alone. It does not step anything.
void ExpectColour(Color a, Color b, const char* what, int frames) {
    EXPECT_NEAR(a.r, b.r, 1e-4f) << what << " after " << frames;
    EXPECT_NEAR(a.g, b.g, 1e-4f) << what << " after " << frames;
    EXPECT_NEAR(a.b, b.b, 1e-4f) << what << " after " << frames;
    EXPECT_NEAR(a.a, b.a, 1e-4f) << what << " after " << frames;
}

TEST_F(PackTest, EachParticleGetsATrailThatRecordsFromItsSecondFrame) {
    ParticleSystem* ps = QuietSystem("Sparks");
    auto* trails = ps->gameObject()->AddComponent<ParticleTrails>();
    // The first number is the width at the end and the second the width at the start, both
    // multiplied by the particle's size. With size 0.5 the line runs from 1 x 0.5 = 0.5 to 2 x 0.5
    // = 1.
    trails->width = engine::Vector2(2, 1);
    Frames(1, 0.1f);
    EmitAt(ps, Vector3(1, 0, 0), 11, 0.5f);
    EmitAt(ps, Vector3(-1, 0, 0), 12, 0.5f);  // no rotation either: the seed tells them apart
    Frames(1, 0.1f);
    // The two particles share size, velocity and rotation. Matching them by anything but the seed
    // could give one trail instead of two.
    ASSERT_EQ(trails->trailCount(), 2u);
    engine::LineRenderer* line = trails->trailOf(11);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->gameObject()->name(), "11");
    EXPECT_EQ(line->gameObject()->GetComponent<PhysicsTrailLine>(), nullptr) << "nothing recorded in the first frame";
    // This is the second frame of the trail's life, when recording begins and the physics line is
    // added.
    Frames(1, 0.1f);
    const PhysicsTrailLine* physics = line->gameObject()->GetComponent<PhysicsTrailLine>();
    ASSERT_NE(physics, nullptr);
    EXPECT_TRUE(physics->smooth) << "the settings are copied";
    EXPECT_FLOAT_EQ(physics->force.y, 0.01f);
    EXPECT_FLOAT_EQ(physics->emitTime, 2.0f);
    EXPECT_TRUE(line->useWorldSpace());
    EXPECT_FLOAT_EQ(line->startWidth(), 0.5f) << "1 x size";
    EXPECT_FLOAT_EQ(line->endWidth(), 1.0f) << "2 x size";
    EXPECT_EQ(line->transform()->position(), Vector3(1, 0, 0));
}

TEST_F(PackTest, TrailObjectsLiveFourSecondsByDefaultAndGoWithTheScript) {
    ParticleSystem* ps = QuietSystem("Sparks");
    auto* trails = ps->gameObject()->AddComponent<ParticleTrails>();
    Frames(1, 0.1f);
    EmitAt(ps, Vector3::zero, 3);
    Frames(1, 0.1f);
    // A reference, not a raw pointer, because the test goes on to ask whether the object has been
    // destroyed.
    engine::Ref<engine::LineRenderer> line(trails->trailOf(3));
    // One frame has already run since the particle was emitted, so 38 more make 39 x 0.1 = 3.9 s.
    // Two further frames pass the 4 s limit. The particle lives for 10 s, so it is the trail's own
    // limit that ends it.
    Frames(38, 0.1f);
    EXPECT_TRUE(line) << "3.9 s";
    Frames(2, 0.1f);
    EXPECT_FALSE(line) << "4.1 s";
    EmitAt(ps, Vector3::zero, 4);
    Frames(1, 0.1f);
    engine::Ref<engine::LineRenderer> other(trails->trailOf(4));
    // Switching the script off must remove its trails even though the particle is alive and the
    // trail is only 0.1 s old.
    trails->setEnabled(false);
    Frames(1, 0.1f);
    EXPECT_FALSE(other);
    EXPECT_EQ(trails->trailCount(), 0u);
}

// A trail object can outlive its particle. When a new particle arrives with the same seed, the
// spawner takes up the object that is still there and does not make a second one.
TEST_F(PackTest, ASpawnerReusesTheLiveTrailOfASeedAndFollowsItsParticle) {
    GameObject* prefab = GameObject::Create("TrailPrefab");
    prefab->AddComponent<engine::LineRenderer>()->setWidthMultiplier(2.0f);
    prefab->SetActive(false);
    ParticleSystem* ps = QuietSystem("Sparks");
    auto* spawner = ps->gameObject()->AddComponent<ParticleTrailSpawner>();
    spawner->trailPrefab = engine::Ref<GameObject>(prefab);
    Frames(1, 0.1f);
    EmitAt(ps, Vector3(0, 2, 0), 7, 0.5f);
    Frames(1, 0.1f);
    GameObject* trail = spawner->trailOf(7);
    ASSERT_NE(trail, nullptr);
    EXPECT_FLOAT_EQ(trail->GetComponent<engine::LineRenderer>()->widthMultiplier(), 1.0f) << "2 x start size";
    Frames(1, 0.1f);
    EXPECT_EQ(trail->transform()->position(), Vector3(0, 2, 0));
    // An empty span with a count of 0 removes every particle while the trail object stays in the
    // scene.
    ps->SetParticles(std::span<const engine::Particle>(), 0);
    EmitAt(ps, Vector3(0, 3, 0), 7);
    Frames(1, 0.1f);
    EXPECT_EQ(spawner->trailOf(7), trail) << "the same seed, the same live object";
    EXPECT_EQ(spawner->trailCount(), 1u);
    // The object is destroyed behind the spawner's back, which leaves an entry for something that
    // is gone. The particles are cleared too, so that no new trail is made for seed 7.
    engine::Object::DestroyImmediate(trail);
    ps->SetParticles(std::span<const engine::Particle>(), 0);
    // The entry need not vanish at once: 1.1 s of frames gives the periodic clean-up time to run.
    Frames(11, 0.1f);
    EXPECT_EQ(spawner->trailCount(), 0u) << "the clean-up dropped it";
}

// A spawned trail shows the prefab line's colours times its particle's colour, the same in every
// frame it follows the particle: a tint below white stays that tint instead of sinking to black.
TEST_F(PackTest, ASpawnedTrailKeepsItsColoursTimesItsParticlesColourFrameAfterFrame) {
    // The channels differ between start and end, so swapping the two ends or the channels would
    // fail.
    const Color startColour(1.0f, 0.5f, 0.25f, 1.0f), endColour(0.5f, 1.0f, 1.0f, 0.5f);
    GameObject* prefab = GameObject::Create("TrailPrefab");
    auto* prefabLine = prefab->AddComponent<engine::LineRenderer>();
    prefabLine->setStartColor(startColour);
    prefabLine->setEndColor(endColour);
    prefab->SetActive(false);
    ParticleSystem* ps = QuietSystem("Sparks");
    auto* spawner = ps->gameObject()->AddComponent<ParticleTrailSpawner>();
    spawner->trailPrefab = engine::Ref<GameObject>(prefab);
    Frames(1, 0.1f);
    const struct {
        std::uint32_t seed;
        // For seed 22 the red is 128/255 = 0.502 and the green 64/255 = 0.251. The start colour
        // should then be 1 x 0.502 in red and 0.5 x 0.251 = 0.125 in green.
        engine::Color32 particle;
    } cases[] = {{21, engine::Color32(255, 255, 255, 255)}, {22, engine::Color32(128, 64, 255, 200)}};
    for (const auto& c : cases) {
        engine::EmitParams p;
        p.setRandomSeed(c.seed);
        p.setStartColor(c.particle);
        p.setVelocity(Vector3::zero);
        ps->Emit(p, 1);
    }
    Frames(1, 0.1f);  // the trails are made
    // The second round checks after 31 frames of following. Multiplying the tint into the last
    // result each frame would leave red near 0.502 to the power of 30, which is practically zero,
    // while the first round alone could miss it.
    for (int frames : {1, 30}) {
        Frames(frames, 0.1f);
        for (const auto& c : cases) {
            GameObject* trail = spawner->trailOf(c.seed);
            ASSERT_NE(trail, nullptr) << c.seed;
            const auto* line = trail->GetComponent<engine::LineRenderer>();
            const Color tint = static_cast<Color>(c.particle);
            ExpectColour(line->startColor(), startColour * tint, "start", frames);
            ExpectColour(line->endColor(), endColour * tint, "end", frames);
        }
    }
}

// A live trail effect copied mid-way: the copy's particle carries the seed of one of the
// original's trails, and each keeps to its own. Also for a copy made under an inactive parent and
// woken later. The copied children that were the original's trail objects go when the copy wakes.
TEST_F(PackTest, ACopiedParticleTrailsKeepsToItsOwnTrails) {
    for (const bool wokenLater : {false, true}) {
        SCOPED_TRACE(wokenLater ? "copied under an inactive parent" : "copied live");
        ParticleSystem* ps = QuietSystem("Sparks");
        auto* trails = ps->gameObject()->AddComponent<ParticleTrails>();
        // A white tint: the trails show their particles' colour.
        trails->trailMaterial = engine::Ref<engine::Material>(testing::PackMaterial());
        Frames(1, 0.1f);
        EmitAt(ps, Vector3(1, 0, 0), 11);
        Frames(2, 0.1f);
        engine::Ref<engine::LineRenderer> theirs(trails->trailOf(11));
        ASSERT_TRUE(theirs);
        const Color colour = theirs->startColor();
        GameObject* parent = GameObject::Create("Holder");
        // Under an inactive parent the copy's scripts do not run until the parent is switched on,
        // so waking happens well after copying.
        parent->SetActive(!wokenLater);
        // Instantiating a component copies its whole object, children included, and returns the
        // matching component on the copy. The trail objects are children, so a copy of the
        // original's trail comes along.
        auto* copy = engine::Object::Instantiate(trails, parent->transform());
        EXPECT_EQ(copy->trailCount(), 0u) << "starts with no trails";
        if (wokenLater) {
            Frames(2, 0.1f);
            EXPECT_EQ(copy->transform()->childCount(), 1) << "the copied trail waits in the sleeping copy";
            parent->SetActive(true);
        }
        auto* copySystem = copy->GetComponent<ParticleSystem>();
        // Green, a different position and the same seed: if either script picked up the other's
        // trail, the position or the colour checks below would show it.
        copySystem->main().startColor = Color(0, 1, 0, 1);
        EmitAt(copySystem, Vector3(5, 0, 0), 11);
        Frames(2, 0.1f);
        engine::LineRenderer* mine = copy->trailOf(11);
        ASSERT_NE(mine, nullptr);
        EXPECT_NE(mine, theirs.get());
        EXPECT_EQ(mine->transform()->parent(), copy->transform());
        EXPECT_EQ(mine->transform()->position(), Vector3(5, 0, 0));
        // One child means that the copy's own new trail is there and the trail brought over by
        // copying is not.
        EXPECT_EQ(copy->transform()->childCount(), 1) << "the original's trail copied with the object is gone";
        EXPECT_EQ(theirs->transform()->position(), Vector3(1, 0, 0)) << "the original's trail stays with its particle";
        ExpectColour(theirs->startColor(), colour, "the original's colour", 4);
        // Both ways of ending the copy are tried, because switching off a trail script destroys
        // the trails it holds. Had the copy kept the original's entries, it would destroy them
        // here.
        copy->setEnabled(false);
        engine::Object::Destroy(copy->gameObject());
        Frames(1, 0.1f);
        EXPECT_TRUE(theirs) << "switching off or destroying the copy leaves the original's trails";
        EXPECT_EQ(trails->trailCount(), 1u);
        // Both objects are removed and a frame is run, so the next pass starts without them.
        engine::Object::Destroy(ps->gameObject());
        engine::Object::Destroy(parent);
        Frames(1, 0.1f);
    }
}

// The same ownership rule for the spawner, whose trails are made from a prefab. The copy must
// start with an empty table and build its own entry for seed 7, leaving the original's entry in
// place.
TEST_F(PackTest, ACopiedTrailSpawnerKeepsToItsOwnTrails) {
    GameObject* prefab = GameObject::Create("TrailPrefab");
    prefab->AddComponent<engine::LineRenderer>();
    prefab->SetActive(false);
    ParticleSystem* ps = QuietSystem("Sparks");
    auto* spawner = ps->gameObject()->AddComponent<ParticleTrailSpawner>();
    spawner->trailPrefab = engine::Ref<GameObject>(prefab);
    Frames(1, 0.1f);
    EmitAt(ps, Vector3(0, 2, 0), 7);
    Frames(2, 0.1f);
    GameObject* theirs = spawner->trailOf(7);
    ASSERT_NE(theirs, nullptr);
    auto* copy = engine::Object::Instantiate(spawner);
    EXPECT_EQ(copy->trailCount(), 0u) << "starts with no trails";
    auto* copySystem = copy->GetComponent<ParticleSystem>();
    copySystem->main().startColor = Color(0, 1, 0, 1);
    EmitAt(copySystem, Vector3(0, 5, 0), 7);
    Frames(2, 0.1f);
    GameObject* mine = copy->trailOf(7);
    ASSERT_NE(mine, nullptr);
    EXPECT_NE(mine, theirs);
    EXPECT_EQ(mine->transform()->position(), Vector3(0, 5, 0));
    EXPECT_EQ(theirs->transform()->position(), Vector3(0, 2, 0)) << "the original's trail stays with its particle";
    // The original's particle and the prefab's line are both white, so the product is white. Green
    // here would mean that the copy's particle had coloured this trail.
    ExpectColour(theirs->GetComponent<engine::LineRenderer>()->startColor(), Color::white, "the original's colour", 2);
    EXPECT_EQ(spawner->trailOf(7), theirs);
}

// Holds the parts of one decal set-up: drops that collide, the script on them, and a second system
// that receives the decals. Collisions are fed in through Hit, so no collider or real impact is
// needed.
struct DecalScene {
    ParticleSystem* drops;
    ParticleSystem* decals;
    ParticleCollisionDecals* script;
    GameObject* ground;
    void Hit(Vector3 normal, Vector3 velocity, Vector3 at = Vector3(0, 0, 0)) const {
        engine::ParticleCollisionEvent e;
        e.intersection = at;
        // Normalised here so that callers can pass a direction of any non-zero length.
        e.normal = normal.normalized();
        e.velocity = velocity;
        e.colliderComponent = engine::Ref<engine::Component>(ground->transform());
        // The event is stored on the drops before the script is called, because the call passes
        // just the object that was hit. The point, normal and velocity are in the stored event.
        drops->ReportCollision(e);
        script->OnParticleCollision(ground);
    }
};

DecalScene MakeDecals(bool waitForRest) {
    DecalScene s;
    s.decals = QuietSystem("Decals");
    s.drops = QuietSystem("Drops");
    // The drops are switched off while the script's fields are set, so it wakes with its decal
    // system and its rest mode already known.
    s.drops->gameObject()->SetActive(false);
    s.script = s.drops->gameObject()->AddComponent<ParticleCollisionDecals>();
    s.script->decalParticles = engine::Ref<ParticleSystem>(s.decals);
    s.script->waitForRest = waitForRest;
    s.drops->gameObject()->SetActive(true);
    s.ground = GameObject::Create("Ground");
    return s;
}

TEST_F(PackTest, DecalsLieOnGroundUpToTheirAngleNotOnWalls) {
    DecalScene s = MakeDecals(false);
    // This normal is at 90 degrees to up, too steep for a decal.
    s.Hit(Vector3(1, 0, 0), Vector3::zero);
    EXPECT_EQ(s.decals->particleCount(), 0) << "a wall";
    // Tilting up by 30 degrees gives the normal (0.5, 0.866, 0). The drop's speed of 5 does not
    // matter here because waitForRest is off.
    const float rad = 30.0f * 3.14159265f / 180.0f;
    s.Hit(Vector3(std::sin(rad), std::cos(rad), 0), Vector3(0, -5, 0), Vector3(0, 1, 0));
    ASSERT_EQ(s.decals->particleCount(), 1) << "a 30 degree slope";
    std::vector<engine::Particle> out;
    s.decals->GetParticles(out);
    EXPECT_NEAR((out[0].position - Vector3(0, 1, 0)).magnitude(), 0.03f, 1e-4f) << "lifted off the surface";
}

// No frames run in this test, so CheckResting is called by hand after each hit. The rest limit
// compares squared speeds: 0.4 gives 0.16, above 0.1, and 0.3 gives 0.09, below it.
TEST_F(PackTest, WaitingForRestRejectsMovingDropsAndDecalsTooClose) {
    DecalScene s = MakeDecals(true);
    s.Hit(Vector3::up, Vector3(0, 0.4f, 0));
    s.script->CheckResting();
    EXPECT_EQ(s.decals->particleCount(), 0) << "0.4 is above the square root of 0.1";
    s.Hit(Vector3::up, Vector3(0, 0.3f, 0));
    s.script->CheckResting();
    ASSERT_EQ(s.decals->particleCount(), 1) << "resting";
    // This drop is at rest, so its distance of 0.02 from the first decal is the one reason to
    // refuse it.
    s.Hit(Vector3::up, Vector3::zero, Vector3(0.02f, 0, 0));
    s.script->CheckResting();
    EXPECT_EQ(s.decals->particleCount(), 1) << "a live decal lies within minDecalDistance";
    s.Hit(Vector3::up, Vector3::zero, Vector3(1, 0, 0));
    s.script->CheckResting();
    EXPECT_EQ(s.decals->particleCount(), 2) << "far enough";
}

TEST_F(PackTest, FollowingAStandingTargetLeavesTheParticlesAlone) {
    for (bool follow : {true, false}) {
        ParticleSystem* ps = QuietSystem("Dust");
        GameObject* target = GameObject::Create("Target");
        target->transform()->setPosition(Vector3(0, 5, 0));
        auto* attractor = ps->gameObject()->AddComponent<ParticleAttractor>();
        attractor->target = engine::Ref<engine::Transform>(target->transform());
        attractor->followTargetMotion = follow;
        // The particle is emitted after this frame, otherwise the jump of the target from the
        // origin to y = 5 would count as motion and move it.
        Frames(1, 0.1f);  // the target point moves once, from the origin
        EmitAt(ps, Vector3::zero, 1);
        // With following off, the pull adds 0.1 in each of the two frames, giving 0.2 upward. With
        // following on, a target that stands still adds nothing.
        Frames(2, 0.1f);
        std::vector<engine::Particle> out;
        ps->GetParticles(out);
        ASSERT_EQ(out.size(), 1u);
        if (follow)
            EXPECT_EQ(out[0].velocity, Vector3::zero);
        else
            EXPECT_NEAR(out[0].velocity.y, 0.2f, 1e-4f) << "pulled toward the target";
    }
}

TEST_F(PackTest, WithATargetTheHeadIsDrawnTowardItOverTheParticlesLife) {
    ParticleSystem* ps = QuietSystem("Sparks");
    GameObject* target = GameObject::Create("Target");
    target->transform()->setPosition(Vector3(4, 0, 0));
    auto* trails = ps->gameObject()->AddComponent<ParticleTrails>();
    trails->target = engine::Ref<GameObject>(target);
    Frames(1, 0.1f);
    EmitAt(ps, Vector3::zero, 5);
    Frames(1, 0.1f);
    std::vector<engine::Particle> particles;
    ps->GetParticles(particles);
    // GetParticles hands back copies, so the change takes effect once SetParticles writes them
    // back. Half of the 10 s life left puts the particle at t = 0.5.
    particles[0].remainingLifetime = particles[0].startLifetime * 0.5f;
    ps->SetParticles(particles);
    Frames(1, 0.1f);
    const float x = trails->trailOf(5)->transform()->position().x;
    // Half of the way to x = 4 is 2. The step then covers 0.5 x 0.1 of the remaining 2, which adds
    // 0.1 and gives 2.1. The tolerance of 0.002 is small enough to tell 2.1 from 2.
    EXPECT_NEAR(x, 2.0f + 2.0f * 0.5f * 0.1f, 2e-3f) << "half way, then t x dt of the rest";
}

TEST_F(PackTest, RecolouringCopiesATrailMaterialOnceAndHandsGradientsTheHue) {
    ParticleSystem* ps = QuietSystem("Sparks");
    auto* trails = ps->gameObject()->AddComponent<ParticleTrails>();
    // Red and not the default white, because white has no saturation and would look the same at
    // every hue.
    engine::Material* shared = testing::PackMaterial(engine::Color::red);
    trails->trailMaterial = engine::Ref<engine::Material>(shared);
    auto* gradient = ps->gameObject()->AddComponent<ShaderColorGradient>();
    ColorHueUtility::ChangeObjectHue(ps->gameObject(), 1.0f / 3.0f);
    engine::Material* copy = trails->trailMaterial.get();
    // The first hue change gives the script a material of its own. Other users of the shared one
    // keep their red.
    EXPECT_NE(copy, shared);
    EXPECT_NEAR(copy->GetColor(Name(ShaderPropertyName::TintColor)).g, 1.0f, 1e-4f);
    EXPECT_NEAR(shared->GetColor(Name(ShaderPropertyName::TintColor)).r, 1.0f, 1e-4f) << "the shared one is left alone";
    EXPECT_FLOAT_EQ(gradient->hue, 1.0f / 3.0f);
    // A second change must recolour the copy that is already there. Copying again on every change
    // would pile up materials while a hue slider is dragged.
    ColorHueUtility::ChangeObjectHue(ps->gameObject(), 0.5f);
    EXPECT_EQ(trails->trailMaterial.get(), copy) << "copied once (mend)";
    EXPECT_FLOAT_EQ(gradient->hue, 0.5f);
}

}  // namespace
}  // namespace effects
