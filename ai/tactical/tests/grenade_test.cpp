// The grenade's throw and warning, the explosion's shielded damage and late push, the destructible,
// and the material swap.

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "ai/tactical/AgentGrenade.h"
#include "ai/tactical/AgentHealth.h"
#include "ai/tactical/AgentPerception.h"
#include "ai/tactical/LevelHelpers.h"
#include "ai/tactical/TacticalBehaviours.h"
#include "ai/tactical/tests/TacticalFakes.h"
#include "engine/log/Debug.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshBuilder.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/runtime/Runtime.h"

namespace ai::testing {
namespace {

using engine::Vector3;

// Records both explosion messages.
class BlastReceiver : public engine::MonoBehaviour {
public:
    // Both handlers are registered by name and write to separate lists, so a test can prove which
    // of the two messages arrived and that the other did not.
    static void Describe(engine::reflection::ClassBuilder<BlastReceiver, engine::MonoBehaviour>& c) {
        c.method("Damage", &BlastReceiver::Damage);
        c.method("DamageUnscaled", &BlastReceiver::DamageUnscaled);
    }
    void Damage(float amount) { standard.push_back(amount); }
    void DamageUnscaled(float amount) { unscaled.push_back(amount); }
    // One entry per message, in order of arrival, so the size counts the hits as well as the
    // values giving the amounts.
    std::vector<float> standard, unscaled;
};

// Counts how many copies have woken. The counter is static and not reset between tests, so a test
// must read it first and compare against that value plus one. A template that carries this
// component is counted too, when the component is added to its active object, which is why the
// tests read the counter after building their templates.
class Spawned : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<Spawned, engine::MonoBehaviour>& c) {}
    void Awake() override { ++count; }
    static inline int count = 0;
};

class GrenadeTest : public TacticalTest {
protected:
    // A mask with one bit set, the wall layer. Sight, the grenade's warning and the blast share
    // it, so walls made by MakeWall are what shields in these tests.
    static constexpr int kMask = 1 << kWallLayer;
    void SetUp() override {
        TacticalTest::SetUp();
        registry->SightLayers = kMask;
        // The expected launch speed uses 4.905, half of this 9.81. Another gravity would change
        // the flight time and break those numbers.
        engine::Physics::setGravity(Vector3(0, -9.81f, 0));
    }
    static AgentGrenade* MakeGrenade(Vector3 at, float mass = 2.0f) {
        engine::GameObject* go = engine::GameObject::Create("grenade");
        go->transform()->setPosition(at);
        // The body exists and has its mass before AgentGrenade is added, because the tests use the
        // grenade's Body as soon as this function returns.
        go->AddComponent<engine::Rigidbody>()->setMass(mass);
        auto* grenade = go->AddComponent<AgentGrenade>();
        grenade->WarnMask = kMask;
        return grenade;
    }
    // A soldier whose perception is registered; settled in cover when asked.
    Soldier Listener(Vector3 at, bool inCover) {
        Soldier s = MakeSoldier(at, "listener");
        auto* eyes = s.object->AddComponent<AgentPerception>();
        // Agent and perception are linked in both directions before Wake, so both references are
        // in place when the soldier starts up. InCover is set after Wake.
        eyes->agent = s.core;
        s.core->SetPerception(eyes);
        Wake(s);
        s.core->InCover = inCover;
        return s;
    }
    static BlastReceiver* Target(Vector3 at, bool body = false) {
        engine::GameObject* go = engine::GameObject::Create("target");
        go->transform()->setPosition(at);
        go->AddComponent<engine::SphereCollider>()->setRadius(0.3f);
        // With gravity off, a speed seen later can only come from the blast and not from falling.
        // Without a body, the target takes damage but there is nothing to push.
        if (body) go->AddComponent<engine::Rigidbody>()->setUseGravity(false);
        return go->AddComponent<BlastReceiver>();
    }
    static AgentExplosion* Blast(Vector3 at, bool standard = false) {
        engine::GameObject* go = engine::GameObject::Create("blast");
        // The object stays inactive while it is set up, so the mask and the choice of message are
        // in place before the component wakes. Added to an active object, it would wake with its
        // defaults.
        go->SetActive(false);
        go->transform()->setPosition(at);
        auto* blast = go->AddComponent<AgentExplosion>();
        blast->ObstacleMask = kMask;
        blast->UseStandardMessage = standard;
        go->SetActive(true);
        return blast;
    }
};

TEST_F(GrenadeTest, AThrowOfTenMetresLeavesAtNinePointNineOnAFortyFiveDegreeArc) {
    AgentGrenade* grenade = MakeGrenade(Vector3::zero, 2.0f);
    EXPECT_FALSE(grenade->Body->useGravity()) << "held";
    grenade->TargetPoint = Vector3(10, 0, 0);
    grenade->HasTarget = true;
    grenade->transform()->LookAt(Vector3(10, 0, 0));
    const float impulse = grenade->LaunchImpulse();
    // An impulse is mass times change of speed, so dividing by the mass of 2 gives the launch
    // speed.
    const float speed = impulse / 2.0f;
    EXPECT_NEAR(speed / 1.414f, 10.0f / std::sqrt(10.0f / 4.905f), 1e-3f) << "horizontal about 7.0";
    EXPECT_NEAR(speed, 9.903f, 1e-2f);
    // LaunchImpulse also turns the grenade. After LookAt at a level target forward.y was 0, and
    // the sine of 45 degrees is sqrt(0.5).
    EXPECT_NEAR(grenade->transform()->forward().y, std::sqrt(0.5f), 1e-3f) << "pitched up 45 degrees";

    AgentGrenade* high = MakeGrenade(Vector3::zero);
    // The target is 25 up but only 10 across. The plain 45 degree formula would take the root of
    // (10 - 25) / 4.905, a negative number, and give NaN, hence the check that the result is
    // finite and positive.
    high->TargetPoint = Vector3(10, 25, 0);
    high->HasTarget = true;
    const float up = high->LaunchImpulse();
    EXPECT_TRUE(std::isfinite(up) && up > 0.0f) << "a target above d still gives a real impulse";
    // HasTarget is still false here, and the impulse is then zero, not one computed from a default
    // TargetPoint.
    EXPECT_FLOAT_EQ(MakeGrenade(Vector3::zero)->LaunchImpulse(), 0.0f) << "no target";
}

// Each soldier other than the first breaks one condition: one is not in cover, one stands behind a
// wall and one is 7.5 m away, just over the limit of 7. The first three are all 5 m away, so
// distance cannot explain the difference between them.
TEST_F(GrenadeTest, AnArmedGrenadeWarnsOnceTheUnshieldedInCoverWithinSevenMetres) {
    Soldier near = Listener(Vector3(5, 0, 0), true);
    Soldier walking = Listener(Vector3(0, 0, 5), false);
    Soldier shielded = Listener(Vector3(-5, 0, 0), true);
    Soldier far = Listener(Vector3(0, 0, -7.5f), true);
    // The wall stands halfway between the grenade and the soldier at x = -5, and leaves the line
    // to the soldier at x = 5 open.
    MakeWall(Vector3(-2.5f, 0, 0), Vector3(0.5f, 4, 4));
    engine::Runtime::step();
    AgentGrenade* grenade = MakeGrenade(Vector3::zero);
    grenade->Body->setIsKinematic(true);  // stays where it is for the distances
    grenade->ThrowAt(Vector3(10, 0, 0));
    // The two runs, 0.9 s and then 0.2 s, lie on either side of the one second arming time.
    engine::Runtime::runFor(0.9f);
    EXPECT_FALSE(near.core->MoveNearAnchor) << "not armed before 1 s";
    engine::Runtime::runFor(0.2f);
    EXPECT_TRUE(grenade->Warned);
    EXPECT_EQ(near.core->MoveNearAnchor.get(), grenade->transform());
    // 7 m of radius plus 3 m of margin make 10. Adding the margin to the stored square would give
    // 52.
    EXPECT_FLOAT_EQ(near.core->MoveNearRange, 10.0f) << "the radius plus the margin, not its square";
    EXPECT_FALSE(walking.core->MoveNearAnchor) << "reacts only in cover";
    EXPECT_FALSE(shielded.core->MoveNearAnchor);
    EXPECT_FALSE(far.core->MoveNearAnchor);
    // The field holds the squared radius by now, 7 * 7 = 49. A second squaring would make it 2401,
    // and soldiers far away would be warned.
    EXPECT_FLOAT_EQ(grenade->WarnRadius, 49.0f) << "squared once, not again";
}

// Where each soldier warned in cover goes: out of the warning circle, on its own side of the
// grenade, to a point the mesh holds; also where the mesh ends right behind the soldier.
TEST_F(GrenadeTest, SoldiersWarnedInCoverLeaveForMeshPointsOutsideTheWarningRadius) {
    // One piece of ground with its grenade and soldiers. The first five fields are the setup,
    // while warned and thrown are filled in as the test runs.
    struct Scene {
        const char* name;
        Vector3 grenade, floorCentre, floorSize;
        std::vector<Vector3> soldiers;  // from the grenade
        std::vector<Soldier> warned = {};
        AgentGrenade* thrown = nullptr;
    };
    // Both floors have their top at y = 0. The second spans x from 170 to 206.5, so behind the
    // soldier at 205 the mesh ends at most 6.5 m from the grenade at 200, still inside the circle
    // of 7. Running straight away finds no valid point there, and the goal has to lie to the side.
    // The scenes are 200 m apart, so neither grenade reaches the other's soldiers.
    Scene scenes[] = {
        {"open ground",
         Vector3::zero,
         Vector3(0, -0.5f, 0),
         Vector3(60, 1, 60),
         {Vector3(0.5f, 0, 0), Vector3(1.1f, 0, 1.1f), Vector3(0, 0, 2.5f), Vector3(-2.5f, 0, 2.5f),
          Vector3(-4.5f, 0, 0), Vector3(-3.9f, 0, -3.9f), Vector3(0, 0, -6.5f), Vector3(2.1f, 0, -2.1f)}},
        {"the mesh ends behind it",
         Vector3(200, 0, 0),
         Vector3(188.25f, -0.5f, 0),
         Vector3(36.5f, 1, 60),
         {Vector3(5, 0, 0)}},
    };
    for (Scene& scene : scenes) {
        engine::GameObject* floor = engine::GameObject::Create("floor");
        floor->transform()->setPosition(scene.floorCentre);
        floor->AddComponent<engine::BoxCollider>()->setSize(scene.floorSize);
    }
    // The floors must exist before the build, since the mesh is made from the scene. The soldiers
    // come afterwards and so take no part in it.
    ASSERT_TRUE(engine::NavMeshBuilder::BuildNavMeshFromScene());
    for (Scene& scene : scenes)
        for (Vector3 at : scene.soldiers) scene.warned.push_back(Listener(scene.grenade + at, true));
    engine::Runtime::step();
    for (Scene& scene : scenes) {
        scene.thrown = MakeGrenade(scene.grenade);
        // Kinematic bodies ignore the launch, so each grenade is armed by ThrowAt but stays at the
        // centre the distances are measured from.
        scene.thrown->Body->setIsKinematic(true);
        scene.thrown->ThrowAt(scene.grenade + Vector3(0, 0, 10));
    }
    engine::Runtime::runFor(1.1f);
    for (const Scene& scene : scenes) {
        SCOPED_TRACE(scene.name);
        ASSERT_TRUE(scene.thrown->Warned);
        // WarnRadius is stored squared, so the root brings back 7 m for comparison with a length.
        const float warning = std::sqrt(scene.thrown->WarnRadius);
        for (const Soldier& s : scene.warned) {
            const Vector3 stood = s.object->transform()->position() - scene.grenade;
            SCOPED_TRACE(::testing::Message() << "soldier at " << stood.x << ", " << stood.z);
            // The cast gives null when the soldier is doing something else, and the ASSERT below
            // stops the test before Goal is read through it.
            const auto* flee = dynamic_cast<const WanderNearAnchorBehaviour*>(s.core->CurrentBehaviour.get());
            ASSERT_NE(flee, nullptr);
            // The height is left out, so the distance is measured along the ground and a goal
            // above or below cannot pass by its height.
            const Vector3 out(flee->Goal.x - scene.grenade.x, 0, flee->Goal.z - scene.grenade.z);
            EXPECT_GT(out.magnitude(), warning) << "outside the warning radius";
            // A positive dot product means less than 90 degrees between where the soldier stood
            // and where it goes. A soldier at x = 5 needs a goal with x above 0, so it does not
            // run past the grenade.
            EXPECT_GT(Vector3::Dot(out, Vector3(stood.x, 0, stood.z)), 0.0f) << "on its own side";
            // The search radius is just 5 cm. A larger one would also accept a goal lying off the
            // mesh near its edge.
            engine::NavMeshHit hit;
            EXPECT_TRUE(engine::NavMesh::SamplePosition(flee->Goal, hit, 0.05f, engine::NavMesh::AllAreas))
                << "on the mesh";
        }
    }
}

// A drop switches gravity on and runs the fuse without arming the warning. The soldier stands 2 m
// away in cover with a clear line, so a thrown grenade would have warned it.
TEST_F(GrenadeTest, ADroppedGrenadeNeverWarnsAndWithoutAPrefabStillGoesAway) {
    Soldier near = Listener(Vector3(2, 0, 0), true);
    engine::Runtime::step();
    AgentGrenade* grenade = MakeGrenade(Vector3::zero);
    grenade->Body->setIsKinematic(true);
    // This reference turns false once the object is destroyed, whereas the raw grenade pointer
    // must not be used after that.
    engine::Ref<engine::GameObject> object = grenade->gameObject();
    engine::LogCapture log;
    grenade->Drop();
    EXPECT_TRUE(grenade->Body->useGravity());
    // 2.9 s and then 0.2 s more lie on either side of the 3 s fuse.
    engine::Runtime::runFor(2.9f);
    EXPECT_FALSE(near.core->MoveNearAnchor);
    EXPECT_TRUE(object);
    engine::Runtime::runFor(0.2f);
    EXPECT_FALSE(object) << "gone at the end of the fuse";
    EXPECT_TRUE(log.contains(engine::LogType::Warning, "no explosion prefab"));
}

TEST_F(GrenadeTest, TheBlastScalesFromTheCentreStopsAtWallsAndPushesOnlyWhatRemains) {
    BlastReceiver* centre = Target(Vector3::zero);
    BlastReceiver* half = Target(Vector3(2.5f, 0, 0), true);
    BlastReceiver* hidden = Target(Vector3(0, 0, 3), true);
    MakeWall(Vector3(0, 0, 1.5f), Vector3(4, 4, 0.3f));
    engine::GameObject* crate = engine::GameObject::Create("crate");
    crate->transform()->setPosition(Vector3(-2, 0, 0));
    crate->AddComponent<engine::SphereCollider>()->setRadius(0.3f);
    crate->AddComponent<engine::Rigidbody>()->setUseGravity(false);
    auto* destructible = crate->AddComponent<SimpleDestructible>();
    engine::GameObject* wreck = engine::GameObject::Create("wreck");
    wreck->SetActive(false);
    destructible->DestroyedPrefab = wreck;
    // Low enough for this one blast to destroy the crate, which stands 2 m from the centre. Its
    // body is then gone when the delayed push comes, the case this test is after.
    destructible->Health = 10.0f;
    engine::Ref<engine::GameObject> crateAlive = crate;

    AgentExplosion* blast = Blast(Vector3::zero);
    engine::Ref<engine::GameObject> blastObject = blast->gameObject();
    engine::Runtime::step();
    ASSERT_EQ(centre->unscaled.size(), 1u);
    EXPECT_FLOAT_EQ(centre->unscaled[0], 200.0f);
    ASSERT_EQ(half->unscaled.size(), 1u);
    EXPECT_FLOAT_EQ(half->unscaled[0], 100.0f);
    EXPECT_TRUE(centre->standard.empty()) << "the default message is the unscaled one";
    EXPECT_TRUE(hidden->unscaled.empty()) << "behind the wall";
    EXPECT_FALSE(crateAlive) << "replaced by its wreck; the push below must skip its body";
    // Damage has landed within the first step, but the push follows later, so a few more steps
    // pass before the speeds are read.
    engine::Runtime::step(3);
    EXPECT_GT(half->GetComponent<engine::Rigidbody>()->velocity().magnitude(), 0.0f) << "pushed a frame later";
    EXPECT_EQ(hidden->GetComponent<engine::Rigidbody>()->velocity().magnitude(), 0.0f);
    EXPECT_TRUE(blastObject) << "stays its 5 s";
    engine::Runtime::runFor(5.1f);
    EXPECT_FALSE(blastObject);

    // 50 m away from the first blast's objects, so the two halves of the test do not affect each
    // other.
    BlastReceiver* other = Target(Vector3(50, 0, 0));
    Blast(Vector3(50, 0, 0), true);
    engine::Runtime::step();
    EXPECT_EQ(other->standard, std::vector<float>{200.0f}) << "the standard message when asked";
}

// Both messages take from the same health: 50 - 30 - 20 = 0 leaves the barrel alive, and the next
// point brings it to -1. Death needs a value strictly below zero.
TEST_F(GrenadeTest, ADestructibleOfFiftySurvivesFiftyAndDiesAtTheNextHitIntoItsWreck) {
    engine::GameObject* go = engine::GameObject::Create("barrel");
    go->transform()->setPosition(Vector3(3, 0, 1));
    auto* barrel = go->AddComponent<SimpleDestructible>();
    engine::GameObject* wreck = engine::GameObject::Create("wreck");
    // The template is active, so its own Awake raises the counter here, before the starting value
    // is read below. Only the copy made at death then adds to it.
    wreck->AddComponent<Spawned>();
    barrel->DestroyedPrefab = wreck;
    const int before = Spawned::count;
    engine::Ref<engine::GameObject> alive = go;
    go->SendMessage("DamageUnscaled", engine::reflection::Value(30.0f));
    go->SendMessage("Damage", engine::reflection::Value(20.0f));
    EXPECT_FLOAT_EQ(barrel->Health, 0.0f);
    EXPECT_FALSE(barrel->Dead) << "0 is not below zero";
    go->SendMessage("Damage", engine::reflection::Value(1.0f));
    EXPECT_TRUE(barrel->Dead);
    // The wreck appears during the message itself, with no frame in between. The barrel's own
    // object is checked as gone after the next step.
    EXPECT_EQ(Spawned::count, before + 1);
    engine::Runtime::step();
    EXPECT_FALSE(alive);
}

// What counts is the total lost, compared strictly with a threshold of 1. The first loss of 1.0 is
// not enough, and a further 0.5 makes 1.5 and triggers the swap, though that hit alone is below
// the threshold.
TEST_F(GrenadeTest, TheMaterialSwapHappensOnceWhenTheDamageTakenPassesTheThreshold) {
    engine::GameObject* go = engine::GameObject::Create("panel");
    // Inactive until the references are set, so the swap does not wake without its health,
    // renderer and materials.
    go->SetActive(false);
    auto* health = go->AddComponent<AgentHealth>();
    auto* renderer = go->AddComponent<engine::MeshRenderer>();
    auto* swap = go->AddComponent<DamageMaterialSwap>();
    engine::Material* burnt = engine::Material::Create(engine::Shader::Find("Unlit/Color"));
    swap->Watched = health;
    swap->TargetRenderer = renderer;
    swap->Materials = {engine::Ref<engine::Material>(burnt)};
    engine::GameObject* smoke = engine::GameObject::Create("smoke");
    smoke->AddComponent<Spawned>();
    swap->EffectPrefab = smoke;
    swap->ParentEffect = true;
    go->SetActive(true);
    // One frame passes at full health before the first loss.
    engine::Runtime::step();
    const int before = Spawned::count;
    health->health -= 1.0f;
    engine::Runtime::step();
    EXPECT_FALSE(swap->Swapped) << "1 is not above the threshold";
    health->health -= 0.5f;
    engine::Runtime::step();
    EXPECT_TRUE(swap->Swapped);
    ASSERT_EQ(renderer->materials().size(), 1u);
    EXPECT_EQ(Spawned::count, before + 1);
    // With ParentEffect set, the copied effect hangs under the panel, which had no children
    // before.
    EXPECT_EQ(go->transform()->childCount(), 1);
    // The total is now 11.5, still above the threshold, yet neither the swap nor its effect may
    // repeat on the frames that follow.
    health->health -= 10.0f;
    engine::Runtime::step(3);
    EXPECT_EQ(Spawned::count, before + 1) << "once";
}

}  // namespace
}  // namespace ai::testing
