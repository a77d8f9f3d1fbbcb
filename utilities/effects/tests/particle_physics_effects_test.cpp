// The cone field, the explosion impulse, the detonator and its restorer, the effect scale and the
// hose: what they push, spawn and switch.

#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/input/InputInjection.h"
#include "engine/log/Debug.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Light.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Time.h"
#include "engine/scene/Prefab.h"
#include "engine/testing/EngineTest.h"
#include "utilities/effects/ParticlePhysicsEffects.h"

namespace utilities::testing {
namespace {

using engine::GameObject;
using engine::Vector3;

// Counts the detonator's message to its object.
class DetonationListener : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<DetonationListener, engine::MonoBehaviour>& c) {
        // The detonator reaches this method by message, so it has to be registered under its name.
        c.method("OnDetonated", &DetonationListener::OnDetonated);
    }
    void OnDetonated() { ++count; }
    int count = 0;
};

class EffectScriptsTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Makes a frame as long as a physics step, so that stepping frames also steps the physics
        // one for one.
        engine::Runtime::setFrameDelta(engine::Time::fixedDeltaTime());
    }
    // Gravity is off so that any velocity a test reads comes from the effect under test. More than
    // one collider serves the check that a body is pushed once.
    static engine::Rigidbody* Body(Vector3 at, int colliders = 1) {
        GameObject* go = GameObject::Create("Body");
        go->transform()->setPosition(at);
        auto* body = go->AddComponent<engine::Rigidbody>();
        body->setUseGravity(false);
        for (int i = 0; i < colliders; ++i) go->AddComponent<engine::BoxCollider>()->setSize(Vector3(0.2f, 0.2f, 0.2f));
        return body;
    }
    // Matches the whole name, so "Boom(Clone)" counts spawned copies and leaves out the prefab
    // they came from.
    static int Named(const std::string& name) {
        int n = 0;
        for (const GameObject* go : engine::Object::FindObjectsOfType<GameObject>()) n += go->name() == name;
        return n;
    }
};

TEST_F(EffectScriptsTest, ConeForceIsFullNearTheAxisNoneAtItsEdgesAndPointsAwayFromTheOrigin) {
    auto* cone = GameObject::Create("Cone")->AddComponent<ConeForceField>();
    cone->coneWidth = 0.0f;  // so the angle test is the raw angle off the axis
    const float rad = 15.0f * 3.14159265f / 180.0f;
    struct Case {
        Vector3 at;
        float magnitude;
    };
    // In turn: at the tip the length fade is 0.999, giving 9.99, which is why the tolerance is
    // 0.02; at z 10 the length fade is zero; at 15 degrees the angle fade is zero; at the origin
    // there is no direction to push along.
    for (const Case c : {Case{{0, 0, 0.01f}, 10.0f}, Case{{0, 0, 10.0f}, 0.0f},
                         Case{{std::sin(rad) * 5.0f, 0, std::cos(rad) * 5.0f}, 0.0f}, Case{{0, 0, 0}, 0.0f}}) {
        Vector3 at;
        const Vector3 force = cone->ForceFor(c.at, at);
        EXPECT_NEAR(force.magnitude(), c.magnitude, 0.02f) << c.at.x << " " << c.at.z;
        EXPECT_FALSE(std::isnan(force.x) || std::isnan(at.x)) << "no NaN at the origin";
    }

    // In the scene: a body off the axis is pushed along the line from the origin to it.
    cone->coneWidth = 1.0f;
    auto* sphere = cone->gameObject()->AddComponent<engine::SphereCollider>();
    sphere->setIsTrigger(true);
    sphere->setRadius(5.0f);
    sphere->setCenter(Vector3(0, 0, 5));
    // The field looks up its sphere in OnEnable, and this sphere joined the object after the field
    // did, so the lookup is run here by hand.
    cone->OnEnable();
    // About 2.1 units from the sphere's centre, well inside its radius of 5, and off the axis by
    // more than half the cone's width, so both fades take part.
    engine::Rigidbody* body = Body(Vector3(0.6f, 0, 3.0f));
    engine::Runtime::step();
    const Vector3 v = body->velocity();
    ASSERT_GT(v.magnitude(), 0.0f);
    EXPECT_NEAR(Vector3::Angle(v, Vector3(0.6f, 0, 3.0f)), 0.0f, 0.5f);
}

TEST_F(EffectScriptsTest, ExplosionImpulsePushesABodyOnceWhateverItsColliders) {
    GameObject* blast = GameObject::Create("Blast");
    // The impulse reads its scale from this sibling and cannot run without it; the default
    // multiplier of 1 leaves force and radius as they are.
    blast->AddComponent<ParticleEffectScale>();
    blast->AddComponent<ExplosionImpulse>();
    engine::Rigidbody* single = Body(Vector3(3, 0, 0));
    // Stands as far from the blast as the single body, on the other side, so equal speeds show
    // that its three colliders earned it just one impulse.
    engine::Rigidbody* triple = Body(Vector3(-3, 0, 0), 3);
    // Push starts in Start and waits a frame before acting, so one step would not be enough.
    engine::Runtime::step(3);
    ASSERT_GT(single->velocity().magnitude(), 0.0f);
    EXPECT_NEAR(triple->velocity().magnitude(), single->velocity().magnitude(), 1e-3f);
    EXPECT_LT(triple->velocity().x, 0.0f);
}

TEST_F(EffectScriptsTest, DetonatorNeedsMoreThanItsSpeedFiresOnceAndIsPutBackArmed) {
    engine::GameObject* boom = engine::Prefab::Create("Boom", [](GameObject&) {});
    GameObject* mine = GameObject::Create("Mine");
    mine->transform()->setPosition(Vector3(1, 2, 3));
    auto* detonator = mine->AddComponent<ImpactDetonator>();
    detonator->explosionPrefab = boom->transform();
    mine->AddComponent<StartStateRestorer>();
    // OnDetonated is sent with a receiver required, and this listener is that receiver.
    auto* listener = mine->AddComponent<DetonationListener>();
    // Runs Start, in which the detonator finds its restorer and the restorer records the place to
    // return to.
    engine::Runtime::step();

    auto hit = [&](float closing) {
        engine::Collision c;
        c.relativeVelocity = Vector3(3.0f, -closing, 0.0f);  // the sideways part does not count
        engine::ContactPoint contact;
        contact.point = Vector3(1, 1.5f, 3);
        contact.normal = Vector3::up;
        c.contacts.push_back(contact);
        detonator->OnCollisionEnter(c);
        engine::Runtime::step();
    };
    // Counting the sideways 3 as well would give a speed of about 10.4 and set it off; along the
    // normal it is exactly 10.
    hit(10.0f);
    EXPECT_EQ(Named("Boom(Clone)"), 0) << "exactly the detonation speed is not enough";
    hit(10.5f);
    EXPECT_EQ(Named("Boom(Clone)"), 1);
    EXPECT_EQ(listener->count, 1);
    // Moved away so that the later return to (1, 2, 3) can be seen.
    mine->transform()->setPosition(Vector3(9, 9, 9));
    hit(50.0f);
    EXPECT_EQ(Named("Boom(Clone)"), 1) << "a second hit before it is rearmed spawns nothing";

    // Just past the default resetDelay of 10 seconds, after which the restorer has moved the mine
    // back and sent Rearm.
    engine::Runtime::runFor(10.1f);
    EXPECT_FALSE(detonator->exploded());
    EXPECT_EQ(mine->transform()->position(), Vector3(1, 2, 3));
    hit(10.5f);
    EXPECT_EQ(Named("Boom(Clone)"), 2) << "armed again";
}

TEST_F(EffectScriptsTest, ScaleGrowsLifetimesByTheMeanAndSizesAndSpeedsByTheMultiplier) {
    GameObject* effect = GameObject::Create("Effect");
    auto* system = effect->AddComponent<engine::ParticleSystem>();
    system->main().startLifetime = 4.0f;
    system->main().startSize = 1.5f;
    system->main().startSpeed = 5.0f;
    // Assigned before the first step, because Start reads the multiplier and applies it once.
    effect->AddComponent<ParticleEffectScale>()->multiplier = 2.0f;
    engine::Runtime::step();
    // The lifetime factor is the mean of 2 and 1, so 4 becomes 6, while size and speed are simply
    // doubled.
    EXPECT_FLOAT_EQ(system->main().startLifetimeMultiplier(), 6.0f);
    EXPECT_FLOAT_EQ(system->main().startSizeMultiplier(), 3.0f);
    EXPECT_FLOAT_EQ(system->main().startSpeedMultiplier(), 10.0f);
    EXPECT_TRUE(system->isPlaying());
}

TEST_F(EffectScriptsTest, AnIdleHoseEmitsNothingAndSpraysWhileTheButtonIsHeld) {
    auto* hose = GameObject::Create("Hose")->AddComponent<WaterHose>();
    auto* spray = GameObject::Create("Spray")->AddComponent<engine::ParticleSystem>();
    hose->hoseSystems.emplace_back(spray);
    // Power starts at 0 and eases up to minPower, staying under the emission threshold all the
    // way.
    engine::Runtime::runFor(5.0f);
    EXPECT_NEAR(hose->power(), hose->minPower, 0.01f);
    EXPECT_FALSE(spray->emission().enabled) << "idle power is not above 1.1 x minPower";
    engine::InputInjection::PressMouseButton(0);
    // A second of easing brings the power to nearly 20, far above the threshold of 5.5.
    engine::Runtime::runFor(1.0f);
    EXPECT_TRUE(spray->emission().enabled);
    EXPECT_FLOAT_EQ(spray->main().startSpeed.multiplier(), hose->power());
}

TEST_F(EffectScriptsTest, TheDestroyerPutsFiresOutAndGoesAfterTheLongestLifetime) {
    GameObject* effect = GameObject::Create("Fire");
    auto* system = effect->AddComponent<engine::ParticleSystem>();
    system->main().startLifetime = 2.0f;
    effect->AddComponent<ExtinguishableParticles>();
    auto* light = effect->AddComponent<engine::Light>();
    auto* flicker = effect->AddComponent<FireLightFlicker>();
    auto* destroyer = effect->AddComponent<TimedParticleDestroyer>();
    // Equal bounds take the chance out of the duration: emission stops after about 1 second, and
    // the 2-second lifetime puts the destruction at about 3.
    destroyer->minDuration = destroyer->maxDuration = 1.0f;
    engine::LogCapture log;
    // The checks fall at about 1.1, 2.1 and 3.2 seconds: just after the stop, while the particles
    // live on, and after the object is gone.
    engine::Runtime::runFor(1.1f);
    EXPECT_FALSE(system->emission().enabled);
    EXPECT_FALSE(flicker->burning()) << "the broadcast reaches every listener";
    EXPECT_FALSE(light->enabled());
    EXPECT_TRUE(log.contains(engine::LogType::Log, "Fire"));
    engine::Runtime::runFor(1.0f);
    EXPECT_TRUE(effect->activeSelf()) << "the particles live out their lifetime";
    engine::Runtime::runFor(1.1f);
    EXPECT_EQ(Named("Fire"), 0);
}

TEST_F(EffectScriptsTest, DebrisAndFiresComeOnceAndAStartSoundIsOneOfItsClips) {
    GameObject* wall = GameObject::Create("Wall");
    wall->transform()->setPosition(Vector3(4, 0, 0));
    wall->AddComponent<engine::BoxCollider>()->setSize(Vector3(1, 4, 4));
    // Flame and piece are bare objects without colliders, so the wall is what the blast's search
    // finds and the one fire must land on it.
    engine::GameObject* fire = engine::Prefab::Create("Flame", [](GameObject&) {});
    engine::GameObject* piece = engine::Prefab::Create("Piece", [](GameObject&) {});
    GameObject* blast = GameObject::Create("Blast");
    blast->AddComponent<ParticleEffectScale>();
    auto* explosion = blast->AddComponent<ExplosionDebrisAndFire>();
    explosion->debrisPrefabs = {piece->transform()};
    explosion->firePrefab = fire->transform();
    explosion->debrisCount = 3;
    explosion->fireCount = 1;
    engine::Runtime::step(3);
    EXPECT_EQ(Named("Piece(Clone)"), 3);
    ASSERT_EQ(Named("Flame(Clone)"), 1);
    // The first pass over the colliders used up the budget, so no random ray adds another fire.
    EXPECT_EQ(explosion->fireCount, 0);
    const GameObject* placed = GameObject::Find("Flame(Clone)");
    EXPECT_EQ(placed->transform()->parent(), wall->transform()) << "a fire on a collider hangs under it";
    EXPECT_NEAR(placed->transform()->position().x, 3.0f, 1e-3f) << "half a unit off the surface at x 3.5";

    GameObject* speaker = GameObject::Create("Speaker");
    auto* source = speaker->AddComponent<engine::AudioSource>();
    auto* sound = speaker->AddComponent<RandomStartSound>();
    sound->clips = {engine::AudioClip::Create("a", 1.0f), engine::AudioClip::Create("b", 1.0f)};
    engine::Runtime::step();
    EXPECT_TRUE(source->isPlaying());
    // The pick is random, so either clip is right.
    EXPECT_TRUE(source->clip() == sound->clips[0].get() || source->clip() == sound->clips[1].get());
}

TEST_F(EffectScriptsTest, SprayPushesWhatItHitsAndPutsItsFiresOutOncePerParticle) {
    GameObject* hose = GameObject::Create("Spray");
    auto* spray = hose->AddComponent<engine::ParticleSystem>();
    auto* impact = hose->AddComponent<HoseSprayImpact>();
    impact->force = 0.5f;
    engine::Rigidbody* crate = Body(Vector3(0, 0, 5));
    GameObject* burning = crate->gameObject();
    auto* flames = GameObject::Create("Flames")->AddComponent<engine::ParticleSystem>();
    // Hung under the crate before the step that runs Start, since that is when
    // ExtinguishableParticles collects the systems below it.
    flames->transform()->SetParent(burning->transform());
    burning->AddComponent<ExtinguishableParticles>();
    engine::Runtime::step();

    engine::ParticleCollisionEvent e;
    e.velocity = Vector3(0, 0, 2);
    // The spray looks for the rigidbody on the object of the collider it hit, and the crate
    // carries both.
    e.colliderComponent = burning->GetComponent<engine::BoxCollider>();
    spray->ReportCollision(e);  // two particles in one step; the message comes once
    spray->ReportCollision(e);
    impact->OnParticleCollision(burning);
    EXPECT_NEAR(crate->velocity().z, 2.0f, 1e-4f) << "two particles of 2 x 0.5 each";
    EXPECT_FALSE(flames->emission().enabled);
}

TEST_F(EffectScriptsTest, TheRestorerLetsGoOfWhatJoinedItsHierarchy) {
    GameObject* crate = GameObject::Create("Crate");
    crate->transform()->setPosition(Vector3(1, 0, 0));
    auto* restorer = crate->AddComponent<StartStateRestorer>();
    // This listener has no Rearm method, so the restorer's message finds no receiver and the error
    // checked at the end is logged.
    crate->AddComponent<DetonationListener>();
    // Start records the hierarchy here, before the arrow is attached, so the arrow counts as a
    // newcomer.
    engine::Runtime::step();
    GameObject* stuck = GameObject::Create("Arrow");
    stuck->transform()->SetParent(crate->transform());
    crate->transform()->setPosition(Vector3(7, 7, 7));
    engine::LogCapture log;
    restorer->RestoreAfter(0.5f);
    engine::Runtime::runFor(0.6f);
    EXPECT_EQ(stuck->transform()->parent(), nullptr);
    EXPECT_EQ(crate->transform()->position(), Vector3(1, 0, 0));
    EXPECT_TRUE(log.contains(engine::LogType::Error, "Rearm")) << "Rearm needs a receiver";
}

}  // namespace
}  // namespace utilities::testing
