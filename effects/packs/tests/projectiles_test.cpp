// Projectile flight, hits, resets and settings; ray-cast placement of impacts.

#include <gtest/gtest.h>

#include "effects/packs/ProjectileMotion.h"
#include "effects/packs/RaycastPlacement.h"
#include "effects/packs/SmallEffectScripts.h"
#include "effects/packs/SceneTexts.h"
#include "effects/packs/tests/pack_fixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/ReflectionProbe.h"

namespace effects {
namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;
using testing::Frames;
using testing::PackTest;

// A wall whose near face is at z = `face`, 4 wide, 1 deep.
GameObject* Wall(float face, float x = 0.0f) {
    GameObject* go = GameObject::Create("Wall");
    go->AddComponent<engine::BoxCollider>()->setSize(Vector3(4, 4, 1));
    // The box is centred on its object, so half its depth of 1 is added: a face at 0.25 puts the
    // centre at 0.75.
    go->transform()->setPosition(Vector3(x, 0, face + 0.5f));
    return go;
}

// Hands back an inactive projectile at the origin, so a test can set fields, prefabs and handlers
// before SetActive(true) starts the flight along +z.
ProjectileMotion* Projectile(float speed = 1.0f) {
    GameObject* go = GameObject::Create("Bolt");
    go->SetActive(false);
    auto* p = go->AddComponent<ProjectileMotion>();
    p->speed = speed;
    return p;
}

TEST_F(PackTest, TheLowerSpeedLimitWinsOverALowerStartSpeed) {
    ProjectileMotion* p = Projectile(0.5f);
    p->gameObject()->SetActive(true);
    Frames(1, 0.1f);  // the frame after a reset shows the start pose
    EXPECT_FLOAT_EQ(p->transform()->position().z, 0.0f);
    Frames(10, 0.1f);
    // Ten moving frames of 0.1 make one second. The start speed of 0.5 would cover 0.5, so a
    // distance of 1 shows that the speed was raised to a limit of 1.
    EXPECT_NEAR(p->transform()->position().z, 1.0f, 1e-4f);
}

// The first frame only shows the start pose and the second one moves. At speed 1 that step is
// about 0.017, yet the wall at 0.25 counts as hit because the projectile looks ahead, and it is
// then placed on the hit point.
TEST_F(PackTest, AWallAQuarterAheadIsHitOnTheFirstMovingFrameAndReEnablingResetsIt) {
    Wall(0.25f);
    ProjectileMotion* p = Projectile();
    GameObject* impact = GameObject::Create("Impact");
    impact->SetActive(false);
    p->collisionPrefabs.emplace_back(impact);
    GameObject* glow = GameObject::Create("Glow");
    glow->transform()->SetParent(p->transform());
    p->deactivateOnCollision.emplace_back(glow);
    int events = 0;
    Vector3 reported;
    // The handler captures the counter and the point by reference, so it must not be called once
    // this test body has ended.
    p->AddCollisionEnterHandler(ProjectileCollisionHandler::Lambda([&](engine::Object*, const ProjectileCollisionInfo& i) {
        ++events;
        reported = i.Hit.point;
    }));
    p->gameObject()->SetActive(true);
    Frames(2, 1.0f / 60.0f);
    ASSERT_TRUE(p->hasHit());
    EXPECT_EQ(events, 1);
    EXPECT_NEAR(reported.z, 0.25f, 1e-3f);
    EXPECT_NEAR(p->transform()->position().z, 0.25f, 1e-3f);
    EXPECT_FALSE(glow->activeSelf());
    ASSERT_EQ(p->spawned().size(), 1u);
    // Turned to face along the wall's normal (back toward the projectile).
    EXPECT_NEAR(Vector3::Dot(p->spawned()[0]->transform()->forward(), Vector3(0, 0, -1)), 1.0f, 1e-4f);
    // The wall is still right in front of the projectile, so further frames would raise the count
    // if a hit did not end the checks.
    Frames(5, 1.0f / 60.0f);
    EXPECT_EQ(events, 1);

    // Switching off and on resets everything at once: position, the objects hidden by the hit and
    // the hit flag are checked without running a frame.
    p->gameObject()->SetActive(false);
    p->gameObject()->SetActive(true);
    EXPECT_FLOAT_EQ(p->transform()->localPosition().z, 0.0f);
    EXPECT_TRUE(glow->activeSelf());
    EXPECT_FALSE(p->hasHit());
}

TEST_F(PackTest, AProjectileStopsAtItsDistanceAndThenStillHitsWhatComesClose) {
    ProjectileMotion* p = Projectile(10.0f);
    p->distance = 3.0f;
    int events = 0;
    p->AddCollisionEnterHandler(
        ProjectileCollisionHandler::Lambda([&](engine::Object*, const ProjectileCollisionInfo&) { ++events; }));
    p->gameObject()->SetActive(true);
    // At speed 10 a frame covers 0.5, so the distance of 3 is reached after six moving frames; the
    // remaining ones must leave the projectile exactly there, where free flight would have taken
    // it past 14.
    Frames(30, 0.05f);
    EXPECT_TRUE(p->distanceReached());
    EXPECT_FLOAT_EQ(p->transform()->position().z, 3.0f);
    EXPECT_EQ(events, 0);
    Wall(3.5f);
    Frames(1, 0.05f);
    EXPECT_EQ(events, 0);  // 0.5 ahead: beyond 0.3
    // The second wall is only 0.2 ahead of the stopped projectile, so it is in reach. The first
    // wall stays in place behind it.
    Wall(3.2f);
    Frames(1, 0.05f);
    EXPECT_EQ(events, 1);
}

// A beam is recognised by the marker in its object's name, and its length scale becomes distance
// divided by start size: 10 / 2 = 5. The projectile takes over the distance and gets its own speed
// times the multiplier, 2 * 3 = 6.
TEST_F(PackTest, SettingsStretchBeamsToTheDistanceAndScaleTheBaseSpeed) {
    GameObject* root = GameObject::Create("Gun");
    auto* settings = root->AddComponent<ProjectileSettings>();
    settings->distance = 10.0f;
    settings->speedMultiplier = 3.0f;
    GameObject* bolt = GameObject::Create("Bolt");
    bolt->transform()->SetParent(root->transform());
    auto* p = bolt->AddComponent<ProjectileMotion>();
    p->speed = 2.0f;
    GameObject* beam = GameObject::Create(std::string("Core ") + std::string(SceneTexts::BeamMarker));
    beam->transform()->SetParent(root->transform());
    auto* ps = beam->AddComponent<engine::ParticleSystem>();
    ps->main().startSize = 2.0f;
    auto* renderer = beam->AddComponent<engine::ParticleSystemRenderer>();
    GameObject* other = GameObject::Create("Sparks");
    other->transform()->SetParent(root->transform());
    // The same start size as the beam, so these sparks would also get a length scale of 5 if the
    // name were not considered.
    other->AddComponent<engine::ParticleSystem>()->main().startSize = 2.0f;
    auto* otherRenderer = other->AddComponent<engine::ParticleSystemRenderer>();
    Frames(2, 0.02f);
    EXPECT_FLOAT_EQ(renderer->lengthScale(), 5.0f);
    EXPECT_FLOAT_EQ(otherRenderer->lengthScale(), 2.0f);
    EXPECT_FLOAT_EQ(p->distance, 10.0f);
    EXPECT_FLOAT_EQ(p->speed, 6.0f);
    // Two more frames apply the settings again; multiplying the current speed would give 18 or
    // more here.
    Frames(2, 0.02f);
    EXPECT_FLOAT_EQ(p->speed, 6.0f);  // from the base speed, not compounding
}

// --- placement -------------------------------------------------------------------------------

TEST_F(PackTest, RepeatModeSlidesTheSameImpactsAlongAWallAndTheZeroRotationIsIdentity) {
    Wall(5.0f);
    GameObject* prefab = GameObject::Create("Scorch");
    prefab->SetActive(false);
    GameObject* gun = GameObject::Create("Emitter");
    auto* s = gun->AddComponent<RaycastSpawner>();
    s->spawnPrefabs.emplace_back(prefab);
    s->repeat = true;
    s->lookAtNormal = false;
    // With a destroy time of 0 the impact stays alive, which the pointer comparison in the loop
    // depends on.
    s->destroyTime = 0.0f;
    Frames(1, 0.02f);
    ASSERT_EQ(s->instances().size(), 1u);
    GameObject* first = s->instances()[0].get();
    // With alignment to the normal switched off, the impact gets no rotation at all.
    EXPECT_EQ(first->transform()->rotation(), Quaternion::identity);
    EXPECT_NEAR(first->transform()->position().z, 5.0f, 1e-3f);
    EXPECT_TRUE(s->repeatArmed());
    // The wall is 4 wide and centred on x = 0, so the ray still meets it at 1.5; a value beyond 2
    // would miss it. Each step must move the existing instance rather than add another.
    for (float x : {0.5f, 1.0f, 1.5f}) {
        gun->transform()->setPosition(Vector3(x, 0, 0));
        Frames(1, 0.02f);
        ASSERT_EQ(s->instances().size(), 1u);
        EXPECT_EQ(s->instances()[0].get(), first);
        EXPECT_NEAR(first->transform()->position().x, x, 1e-3f);
    }
}

TEST_F(PackTest, ASpawnerEnabledAgainAfterItsImpactsExpiredSpawnsNewOnes) {
    Wall(2.0f);
    GameObject* prefab = GameObject::Create("Scorch");
    GameObject* gun = GameObject::Create("Emitter");
    auto* s = gun->AddComponent<RaycastSpawner>();
    s->spawnPrefabs.emplace_back(prefab);
    s->destroyTime = 0.5f;
    Frames(1, 0.02f);
    ASSERT_EQ(s->instances().size(), 1u);
    // 40 frames of 0.02 are 0.8 seconds, past the destroy time of 0.5. The list keeps its entry,
    // but the reference in it now tests false.
    Frames(40, 0.02f);
    EXPECT_FALSE(s->instances()[0]);
    gun->SetActive(false);
    gun->SetActive(true);
    // The size is still 1, so the expired entry was replaced and not added to. This happens on
    // enabling, before another frame runs.
    ASSERT_EQ(s->instances().size(), 1u);
    EXPECT_TRUE(s->instances()[0]);
}

TEST_F(PackTest, SnapToGroundLiftsAnObjectSunkIntoTheGround) {
    GameObject* ground = GameObject::Create("Ground");
    ground->AddComponent<engine::BoxCollider>()->setSize(Vector3(10, 1, 10));
    // A box 1 high centred at -0.5 has its top at y = 0, so the decal at -0.3 begins inside it.
    ground->transform()->setPosition(Vector3(0, -0.5f, 0));
    GameObject* decal = GameObject::Create("Decal");
    // Inactive until the option is set, because the snap happens on enabling and the checks below
    // run no frame.
    decal->SetActive(false);
    decal->transform()->setPosition(Vector3(1, -0.3f, 1));
    auto* snap = decal->AddComponent<SnapToGround>();
    snap->alignToNormal = true;
    decal->SetActive(true);
    // The object ends 0.05 above the surface, a lift of 0.35 in total, with its forward axis
    // pointing into the ground.
    EXPECT_NEAR(decal->transform()->position().y, 0.05f, 1e-4f);
    EXPECT_NEAR(Vector3::Dot(decal->transform()->forward(), Vector3::down), 1.0f, 1e-4f);
}

// Both probe mirrors: the placement pack's and the small scripts' main-camera one.
TEST_F(PackTest, TheMirrorProbeSitsAtTheCamerasImageBelowTheGround) {
    auto check = [](auto add, const char* name) {
        // Both mirrors are checked in one test, so the scene is emptied first; otherwise the
        // camera of the first run would still carry the main camera tag in the second.
        engine::Runtime::reset();
        GameObject* cam = GameObject::Create("Main Camera");
        cam->setTag("MainCamera");
        cam->AddComponent<engine::Camera>();
        cam->transform()->setPosition(Vector3(1, 2, 3));
        GameObject* probe = GameObject::Create("Probe");
        auto* rp = probe->AddComponent<engine::ReflectionProbe>();
        add(probe);
        // Counted after the component was added, so only renders made during the frames are
        // measured: one per frame, hence plus 2.
        const int before = rp->renderCount();
        Frames(2, 0.02f);
        // The ground is the plane y = 0, so only the sign of the height changes: (1, 2, 3) becomes
        // (1, -2, 3).
        EXPECT_EQ(probe->transform()->position(), Vector3(1, -2, 3)) << name;
        EXPECT_EQ(rp->renderCount(), before + 2) << name;
        cam->transform()->setPosition(Vector3(-4, 0.5f, 0));
        Frames(1, 0.02f);
        EXPECT_EQ(probe->transform()->position(), Vector3(-4, -0.5f, 0)) << name;
    };
    check([](GameObject* go) { go->AddComponent<ReflectionProbeMirror>(); }, "ReflectionProbeMirror");
    check([](GameObject* go) { go->AddComponent<MainCameraMirrorProbe>(); }, "MainCameraMirrorProbe");
}

}  // namespace
}  // namespace effects
