// Beams, ray-cast placement, the ground crawler and the small physics and scene scripts.

#include <gtest/gtest.h>

#include "effects/controller/AppendHitMaterial.h"
#include "effects/controller/EffectSceneScripts.h"
#include "effects/controller/EffectShaders.h"
#include "effects/controller/EffectTexts.h"
#include "effects/controller/GroundCrawler.h"
#include "effects/controller/RaycastBeam.h"
#include "engine/audio/AudioLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/Shader.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Prefab.h"
#include "engine/testing/EngineTest.h"

namespace effects {
namespace {

using engine::GameObject;
using engine::Runtime;
using engine::Vector3;

// Shared scene: a root with the controller and a child, `part`, that carries the script under test
// and has to find the controller from there. Tests that need other objects add them on their own.
class BeamsTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        EffectShaders::Ensure();
        root = GameObject::Create("Effect");
        controller = root->AddComponent<EffectController>();
        // Counts each report and keeps its hit, so tests can tell "reported without a hit" (count
        // up, null collider) from "not reported".
        controller->AddCollisionEnterHandler(CollisionHandler::Lambda([this](engine::Object*, const CollisionInfo& info) {
            ++collisions;
            lastHit = info.Hit;
        }));
        part = GameObject::Create("Part");
        part->transform()->SetParent(root->transform());
    }
    // A cube one unit wide, so its near face lies half a unit before its centre: placed at z = 5,
    // it is hit at z = 4.5 by a ray coming from the origin.
    static GameObject* Cube(Vector3 at, const char* name) {
        GameObject* c = GameObject::CreatePrimitive(engine::PrimitiveType::Cube);
        c->setName(name);
        c->transform()->setPosition(at);
        return c;
    }
    // An overlay prefab: its own controller, whose visibility keeps it alive, and the script.
    static GameObject* OverlayPrefab() {
        return engine::Prefab::Create("Overlay", [](GameObject& o) {
            auto* own = o.AddComponent<EffectController>();
            auto* append = o.AddComponent<AppendHitMaterial>();
            append->infinite = true;
            append->lifetime = 1.0f;
            // The overlay watches its own controller, so the beam can hide and show it through
            // isVisible without touching the script.
            append->visibilitySource = engine::Ref<EffectController>(own);
            append->overlayMaterial = engine::Ref<engine::Material>(
                engine::Material::Create(engine::Shader::Find(EffectTexts::OverlayAdditiveShader)));
        });
    }
    // Counts scripts, not visible overlays: a second overlay spawned on the same object would show
    // up as 2.
    static int Overlays(GameObject* o) { return static_cast<int>(o->GetComponentsInChildren<AppendHitMaterial>().size()); }

    GameObject* root = nullptr;
    EffectController* controller = nullptr;
    GameObject* part = nullptr;
    int collisions = 0;
    engine::RaycastHit lastHit;
};

// Covers the overlay's whole path: made on A, hidden when the beam moves to B, and shown again, as
// the same object, on the return.
TEST_F(BeamsTest, SweepingFromOneObjectToAnotherAndBackReusesTheFirstOverlay) {
    GameObject* a = Cube(Vector3(-2, 0, 5), "A");
    GameObject* b = Cube(Vector3(2, 0, 5), "B");
    auto* beam = part->AddComponent<RaycastBeam>();
    beam->overlayPrefab = engine::Ref<GameObject>(OverlayPrefab());
    auto* line = part->AddComponent<engine::LineRenderer>();
    beam->lines.emplace_back(line);
    const auto aim = [&](GameObject* at) {
        part->transform()->LookAt(at->transform()->position());
        // Two steps, because a fresh beam spends its first Update without casting.
        Runtime::step(2);
    };
    aim(a);
    EXPECT_EQ(Overlays(a), 1);
    EXPECT_EQ(collisions, 1);
    // The ray slants toward x = -2 but still meets the front face: at z = 4.5 it is at x = -1.8,
    // within the cube's -2.5 to -1.5.
    EXPECT_NEAR(line->GetPosition(0).z, 4.5f, 0.01f);  // the beam ends on A's face
    EffectController* overlayA = beam->currentOverlay();
    ASSERT_NE(overlayA, nullptr);
    aim(b);
    // Hidden, not destroyed: the pointer is read again below once the beam is back on A.
    EXPECT_FALSE(overlayA->isVisible);
    EXPECT_EQ(Overlays(b), 1);
    EXPECT_EQ(collisions, 2);
    aim(a);
    EXPECT_TRUE(overlayA->isVisible);
    EXPECT_EQ(beam->currentOverlay(), overlayA);
    EXPECT_EQ(Overlays(a), 1);
    // The return to A is a third report, since the collider is compared with the last one hit, B,
    // and not with all those met before.
    EXPECT_EQ(collisions, 3);
    Runtime::step(3);  // resting on A reports nothing more
    EXPECT_EQ(collisions, 3);
}

// The part sits on the root at (1, 2, 3) and faces +z, so a length of 7 ends the line at z = 10.
// Position 0 is that far end and position 1 the origin.
TEST_F(BeamsTest, ABeamIntoEmptySpaceEndsAtItsLengthAndReportsNothing) {
    root->transform()->setPosition(Vector3(1, 2, 3));
    controller->moveDistance = 7.0f;
    auto* beam = part->AddComponent<RaycastBeam>();
    auto* line = part->AddComponent<engine::LineRenderer>();
    beam->lines.emplace_back(line);
    Runtime::step(3);
    EXPECT_EQ(line->GetPosition(0), Vector3(1, 2, 10));
    EXPECT_EQ(line->GetPosition(1), Vector3(1, 2, 3));
    EXPECT_EQ(collisions, 0);
}

TEST_F(BeamsTest, AShotShowsTheNextTextureVariantEachTime) {
    GameObject* wall = Cube(Vector3(0, 0, 5), "Wall");
    wall->transform()->setLocalScale(Vector3(10, 10, 1));
    controller->useMoveVector = true;
    part->AddComponent<engine::LineRenderer>()->setSharedMaterial(
        engine::Material::Create(engine::Shader::Find(EffectTexts::BeamShader)));
    part->AddComponent<ShotBeam>();
    std::vector<float> variants;
    // Reads through material(), the renderer's own instance, because the shot writes the variant
    // there and not into the shared material.
    const auto variant = [&] {
        return part->GetComponent<engine::LineRenderer>()->material()->GetFloat(EffectTexts::TextureVariantProperty);
    };
    Runtime::step();
    variants.push_back(variant());
    for (int i = 0; i < 3; ++i) {
        // Switching the part off and on fires at once from OnEnable, so no step is needed before
        // reading the variant.
        part->SetActive(false);
        part->SetActive(true);
        variants.push_back(variant());
    }
    // The fourth shot wraps back to 0. The four reports are one from Start and three from the
    // re-enables.
    EXPECT_EQ(variants, (std::vector<float>{0, 1, 2, 0}));
    EXPECT_EQ(collisions, 4);
}

// The root stands away from the origin on purpose: the shot must run along (0, 0, 1) from (10, 0,
// 0), which a direction that mixed in the root's position would miss.
TEST_F(BeamsTest, AShotFollowsTheMoveVectorsDirectionFromWhereverTheEffectStands) {
    root->transform()->setPosition(Vector3(10, 0, 0));
    GameObject* wall = Cube(Vector3(10, 0, 5), "Wall");
    controller->useMoveVector = true;
    controller->moveVector = Vector3(0, 0, 3);
    controller->colliderRadius = 0.5f;
    auto* line = part->AddComponent<engine::LineRenderer>();
    GameObject* hitMarker = GameObject::Create("HitMarker");
    part->AddComponent<ShotBeam>()->hitObject = engine::Ref<GameObject>(hitMarker);
    GameObject* placed = GameObject::Create("Placed");
    placed->transform()->SetParent(root->transform());
    placed->AddComponent<CollisionPointPlacer>()->backOffset = 1.0f;
    Runtime::step(2);  // the placer listens from its first update on
    EXPECT_EQ(lastHit.collider.get(), wall->GetComponent<engine::Collider>());
    // The wall's face is at z = 4.5. The line stops a radius of 0.5 short of it, and the marker
    // stands back by the default impactOffset of 0.2, at 4.3.
    EXPECT_EQ(line->GetPosition(1), Vector3(10, 0, 4));
    EXPECT_EQ(hitMarker->transform()->position(), Vector3(10, 0, 4.3f));

    // The first shot came before the placer was listening, so a second is fired for it: 4.5 less
    // the backOffset of 1 gives 3.5.
    part->SetActive(false);
    part->SetActive(true);
    EXPECT_EQ(placed->transform()->position(), Vector3(10, 0, 3.5f));
    placed->GetComponent<CollisionPointPlacer>()->backOffset = 0.0f;
    // Reports the stored hit by hand, with no new shot; at offset 0 the placer must land on the
    // hit point itself.
    controller->HandleCollision(CollisionInfo{{}, lastHit});
    EXPECT_EQ(placed->transform()->position(), lastHit.point);
}

// The two ends of the rule: a shot with nothing to aim at logs an error and reports nothing, while
// a downward shot over empty space still reports, with a null collider.
TEST_F(BeamsTest, AShotWithoutTargetOrMoveVectorFiresNothingAndADownwardShotAlwaysReports) {
    engine::LogCapture log;
    part->AddComponent<ShotBeam>();
    Runtime::step();
    EXPECT_EQ(collisions, 0);
    EXPECT_TRUE(log.contains(engine::LogType::Error, EffectTexts::NoTarget));

    part->GetComponent<ShotBeam>()->castDown = true;
    // The failed first shot still counts as started, so the re-enable fires again, now downward.
    part->SetActive(false);
    part->SetActive(true);
    EXPECT_EQ(collisions, 1);
    EXPECT_EQ(lastHit.collider.get(), nullptr);
}

// The wall has no controller of its own; its placer is told directly by the shot, which looks for
// one on the transform it hit.
TEST_F(BeamsTest, AShotOnASurfaceWithADecalPlacerMarksIt) {
    GameObject* wall = Cube(Vector3(0, 0, 5), "Wall");
    auto* placer = wall->AddComponent<HitDecalPlacer>();
    placer->decalPrefab = engine::Ref<GameObject>(engine::Prefab::Create("Decal", [](GameObject&) {}));
    controller->useMoveVector = true;
    part->AddComponent<ShotBeam>();
    Runtime::step();
    EXPECT_EQ(placer->nextRenderQueue, 3002);
    ASSERT_EQ(wall->transform()->childCount(), 1);
    // The decal becomes the wall's child and sits at the hit point on its near face.
    EXPECT_EQ(wall->transform()->GetChild(0)->position(), Vector3(0, 0, 4.5f));
}

// The copy is taken after the original has fired. Its shot must come from its own Start, in the
// step after the handler is added, and must not reach the original's handler: hence one report for
// the copy and still one for the original.
TEST_F(BeamsTest, ACopyOfALiveEffectRunsOnItsOwnControllerWithItsOwnListeners) {
    part->AddComponent<ShotBeam>()->castDown = true;
    Runtime::step();
    ASSERT_EQ(collisions, 1);
    GameObject* copy = engine::Object::Instantiate(root);
    int copied = 0;
    copy->GetComponent<EffectController>()->AddCollisionEnterHandler(
        CollisionHandler::Lambda([&](engine::Object*, const CollisionInfo&) { ++copied; }));
    Runtime::step();
    EXPECT_EQ(copied, 1);
    EXPECT_EQ(collisions, 1);
}

TEST_F(BeamsTest, TheCrawlerReachesItsEndPointAlongTheGroundAndReportsOnce) {
    // Two crawlers side by side: over ground at height 0, and over a block whose top is at 2.
    for (float groundTop : {0.0f, 2.0f}) {
        SCOPED_TRACE(groundTop);
        // Keeps the two runs apart: the grounds are 10 deep and centred at z = 0 and z = 40, so
        // neither reaches under the other's crawler.
        const float z = groundTop * 20.0f;
        GameObject* ground = GameObject::Create("Ground");
        ground->AddComponent<engine::BoxCollider>()->setSize(Vector3(30, 1, 10));
        ground->transform()->setPosition(Vector3(0, groundTop - 0.5f, z));
        GameObject* effect = GameObject::Create("Crawl");
        effect->transform()->setPosition(Vector3(0, groundTop, z));
        auto* c = effect->AddComponent<EffectController>();
        int reports = 0;
        c->AddCollisionEnterHandler(CollisionHandler::Lambda([&](engine::Object*, const CollisionInfo&) { ++reports; }));
        GameObject* target = GameObject::Create("Target");
        target->transform()->setPosition(Vector3(10, groundTop, z));
        c->target = engine::Ref<GameObject>(target);
        // The target is 10 away, but the distance caps the path at 5, so the end point is x = 5.
        // At speed 4 that takes about 1.25 s, well within the 3 s run.
        c->moveDistance = 5.0f;
        c->moveSpeed = 4.0f;
        GameObject* crawl = GameObject::Create("Crawler");
        crawl->transform()->SetParent(effect->transform());
        auto* crawler = crawl->AddComponent<GroundCrawler>();
        Runtime::step();
        target->transform()->setPosition(Vector3(10, groundTop, z + 4));  // not homing: the end point stays
        Runtime::runFor(3.0f);
        EXPECT_TRUE(crawler->arrived());
        EXPECT_EQ(reports, 1);
        const Vector3 at = effect->transform()->position();
        // Height is left out here and checked on its own below. Arrival may stop short by up to
        // the collider radius.
        EXPECT_LE(Vector3::Distance(Vector3(at.x, 0, at.z), Vector3(5, 0, z)), c->colliderRadius);
        EXPECT_NEAR(at.y, groundTop, 1e-3f);
    }
}

// Calls the handler directly with made-up speeds on either side of the limit: exactly 2 stays
// silent and 2.01 plays, so the comparison is strict.
TEST_F(BeamsTest, DebrisSoundsOnlyAboveTwoUnitsASecond) {
    GameObject* debris = GameObject::Create("Debris");
    debris->AddComponent<engine::Rigidbody>();
    debris->AddComponent<engine::AudioSource>();
    auto* d = debris->AddComponent<DebrisPhysics>();
    d->impactClips.emplace_back(engine::AudioClip::Create("Clack", 0.2f));
    engine::Collision hit;
    hit.relativeVelocity = Vector3(0, 2, 0);
    d->OnCollisionEnter(hit);
    EXPECT_EQ(engine::AudioLog::count(), 0);
    hit.relativeVelocity = Vector3(0, 2.01f, 0);
    d->OnCollisionEnter(hit);
    EXPECT_EQ(engine::AudioLog::count(), 1);
}

TEST_F(BeamsTest, ThePresetStepComesFromThePreferenceStore) {
    // No stored step gives the default pair, step 2 gives its own, and the unknown step 7 must
    // leave the receiver alone. The -1 levels set below mark "untouched".
    const struct {
        int stored;  // -1: absent
        float first, second;
    } cases[] = {{-1, 0.43f, 0.33f}, {2, 0.7f, 0.6f}, {7, -1.0f, -1.0f}};
    for (auto c : cases) {
        // The store outlives each pass, and SelectStep3 writes to it at the end, so it is emptied
        // before the next case.
        engine::PlayerPrefs::DeleteAll();
        if (c.stored >= 0) engine::PlayerPrefs::SetInt(EffectTexts::PresetLevel, c.stored);
        GameObject* target = GameObject::Create("Tuned");
        auto* receiver = target->AddComponent<PresetLevelReceiver>();
        receiver->firstLevel = receiver->secondLevel = -1.0f;
        auto* applier = GameObject::Create("Preset")->AddComponent<PresetLevelApplier>();
        applier->target = engine::Ref<GameObject>(target);
        Runtime::step();
        EXPECT_FLOAT_EQ(receiver->firstLevel, c.first) << c.stored;
        EXPECT_FLOAT_EQ(receiver->secondLevel, c.second) << c.stored;
        // Selecting a step applies it at once, without a frame in between, and also stores it.
        applier->SelectStep3();
        EXPECT_FLOAT_EQ(receiver->firstLevel, 1.0f);
        EXPECT_FLOAT_EQ(receiver->secondLevel, 1.1f);
        EXPECT_EQ(engine::PlayerPrefs::GetInt(EffectTexts::PresetLevel), 3);
    }
}

TEST_F(BeamsTest, AnEffectThatCollidesOnEnableSwitchesItselfOffEachActivation) {
    controller->afterCollision = AfterCollisionMode::Deactivate;
    controller->deactivateDelay = 0.5f;
    part->AddComponent<CollisionOnEnable>();
    // The first pass finds the root already active; the second wakes it after it has switched
    // itself off, which shows that the delay starts afresh.
    for (int activation = 0; activation < 2; ++activation) {
        root->SetActive(true);
        // Checks on both sides of the 0.5 s delay: still active at 0.4 s, off by 0.6 s.
        Runtime::runFor(0.4f);
        EXPECT_TRUE(root->activeSelf()) << activation;
        Runtime::runFor(0.2f);
        EXPECT_FALSE(root->activeSelf()) << activation;
    }
    EXPECT_EQ(collisions, 2);
}

}  // namespace
}  // namespace effects
