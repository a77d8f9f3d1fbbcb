// Particle systems: emission, motion, expiry, playback control and collisions.

#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/physics/Physics.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Time.h"
#include "engine/testing/EngineTest.h"

namespace engine {
namespace {

class ParticleTest : public testing::EngineTest {
protected:
    void SetUp() override {
        // The base fixture is set up first, before any object is created or the frame time is
        // changed.
        testing::EngineTest::SetUp();
        Runtime::setFrameDelta(0.125f);  // exact in binary: lifetimes end on frames
        go = GameObject::Create("Sparks");
        ps = go->AddComponent<ParticleSystem>();  // plays on awake
        // The system is already playing here, so a nonzero rate would add particles that the tests
        // do not count on.
        ps->emission().rateOverTime = 0.0f;
    }
    GameObject* go = nullptr;
    ParticleSystem* ps = nullptr;
};

TEST_F(ParticleTest, ABurstLivesItsLifetimeAndIsGone) {
    // Clearing and replaying starts the cycle again at time 0, so the burst set for 0.0 falls
    // within the first step. The particles then age 0.125 s a step: seven steps leave them at
    // 0.875 s, and the eighth ends them.
    ps->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    ps->main().startLifetime = 1.0f;
    ps->main().loop = false;
    ps->emission().SetBursts({ParticleBurst(0.0f, 10.0f)});
    ps->Play();
    Runtime::step(1);
    EXPECT_EQ(ps->particleCount(), 10);
    EXPECT_TRUE(ps->isPlaying());
    Runtime::step(6);  // 0.875 s
    EXPECT_EQ(ps->particleCount(), 10);
    Runtime::step(1);  // 1 s
    EXPECT_EQ(ps->particleCount(), 0);
    // A system that does not loop stops once its cycle is over and its particles are gone.
    Runtime::step(50);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_FALSE(ps->IsAlive());
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(ParticleTest, ParticlesMoveByVelocityAndGravity) {
    ps->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    ps->main().simulationSpace = ParticleSystemSimulationSpace::World;
    ps->main().gravityModifier = 1.0f;
    go->transform()->setPosition({0.0f, 10.0f, 0.0f});
    EmitParams at;
    at.setPosition({0.0f, 10.0f, 0.0f});
    at.setVelocity({2.0f, 0.0f, 0.0f});
    at.setStartLifetime(5.0f);
    // Emit adds particles even though the system is stopped, and the steps below still move and
    // age them.
    ps->Emit(at, 1);
    Runtime::step(8);  // 1 s in steps of 1/8
    std::vector<Particle> particles;
    ASSERT_EQ(ps->GetParticles(particles), 1);
    const Particle& p = particles[0];
    EXPECT_NEAR(p.position.x, 2.0f, 1e-4f);
    // Semi-implicit steps: the drop is g * dt^2 * (1 + 2 + ... + 8).
    EXPECT_NEAR(p.position.y, 10.0f - 9.81f / 64.0f * 36.0f, 1e-3f);
    // Velocity is updated before position in each step, so eight steps drop the particle about
    // 5.52, not the 4.905 of the exact formula. The speed after one second is the same either way.
    EXPECT_NEAR(p.velocity.y, -9.81f, 1e-3f);
    EXPECT_NEAR(p.remainingLifetime, 4.0f, 1e-4f);
    EXPECT_NEAR(p.normalizedAge(), 0.2f, 1e-5f);

    // Particles written back replace the system's; those without lifetime left are dropped.
    particles[0].velocity = Vector3::zero;
    // This may reallocate the vector, after which the reference p is no longer valid. Use
    // particles[0] from here on.
    particles.push_back(particles[0]);
    particles.back().remainingLifetime = 0.0f;
    ps->SetParticles(particles);
    EXPECT_EQ(ps->particleCount(), 1);
}

TEST_F(ParticleTest, RateBurstsAndPlaybackControl) {
    ps->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    ps->main().duration = 1.0f;
    // Ten seconds outlasts the whole test, so no particle expires and a count falls only through
    // Clear.
    ps->main().startLifetime = 10.0f;
    // Sixteen a second is two whole particles per 0.125 s step, with no fraction carried over.
    ps->emission().rateOverTime = 16.0f;
    ps->emission().SetBursts({ParticleBurst(0.5f, 5.0f, 2, 0.25f)});  // at 0.5 and 0.75
    ps->Play();
    Runtime::step(8);  // one cycle: 16 by rate, 10 by the bursts
    EXPECT_EQ(ps->particleCount(), 26);
    Runtime::step(8);  // the loop's second cycle bursts again
    EXPECT_EQ(ps->particleCount(), 52);

    ps->Pause();
    EXPECT_TRUE(ps->isPaused());
    // A second of frames while paused neither emits nor ages anything.
    Runtime::step(8);
    EXPECT_EQ(ps->particleCount(), 52);
    ps->Play();
    ps->Stop();  // stop emitting; the particles live on
    Runtime::step(8);
    EXPECT_EQ(ps->particleCount(), 52);
    EXPECT_FALSE(ps->isEmitting());
    // A system counts as alive while particles remain, even when it no longer emits.
    EXPECT_TRUE(ps->IsAlive());
    ps->Clear();
    EXPECT_EQ(ps->particleCount(), 0);

    // Emission stops at maxParticles.
    ps->main().maxParticles = 7;
    // Clear has emptied the system, so seven of the twenty fit under the limit and the rest are
    // not created.
    ps->Emit(20);
    EXPECT_EQ(ps->particleCount(), 7);
}

TEST_F(ParticleTest, SimulateFastForwardsAndPauses) {
    ps->main().startLifetime = 2.0f;
    ps->emission().rateOverTime = 10.0f;
    // The third argument restarts the system: true counts one second from zero, giving 10
    // particles. The later call passes false and adds 0.5 s, giving 15. The two-second lifetime
    // keeps the earliest of them alive throughout.
    ps->Simulate(1.0f, true, true, false);
    EXPECT_EQ(ps->particleCount(), 10);
    EXPECT_TRUE(ps->isPaused());
    // Simulate leaves the system paused, so ordinary frames do not advance it, though a further
    // Simulate call does.
    Runtime::step(5);
    EXPECT_EQ(ps->particleCount(), 10);
    ps->Simulate(0.5f, true, false, false);  // on from where it is
    EXPECT_EQ(ps->particleCount(), 15);
}

TEST_F(ParticleTest, ChildSystemsFollowTheirParentsPlayAndStop) {
    GameObject* child = GameObject::Create("Child");
    // Parenting the transform is all that links the two systems; the child is not registered with
    // the parent.
    child->transform()->SetParent(go->transform());
    auto* sub = child->AddComponent<ParticleSystem>();
    ps->Stop();
    EXPECT_FALSE(sub->isPlaying());
    ps->Play();
    EXPECT_TRUE(sub->isPlaying());
    // With false, the stop applies to this system alone and the child plays on.
    ps->Stop(false);
    EXPECT_TRUE(sub->isPlaying());
}

// Put on both the emitting object and the floor, this records whom each is told about: the emitter
// hears of the floor, and the floor of the emitter.
struct CollisionReceiver : MonoBehaviour {
    std::vector<GameObject*> others;
    void OnParticleCollision(GameObject* other) override { others.push_back(other); }
};

TEST_F(ParticleTest, ParticlesBounceOffPlanesAndReportTheCollision) {
    ps->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    ps->main().simulationSpace = ParticleSystemSimulationSpace::World;
    // With no size, the particle touches the plane at its centre, which puts the intersection at y
    // = 0.
    ps->main().startSize = 0.0f;
    auto* own = go->AddComponent<CollisionReceiver>();
    GameObject* floor = GameObject::Create<CollisionReceiver>("Floor");
    ps->collision().enabled = true;
    ps->collision().bounce = 0.5f;
    ps->collision().sendCollisionMessages = true;
    ps->collision().SetPlane(0, floor->transform());
    EmitParams at;
    at.setPosition({0.0f, 0.5f, 0.0f});
    at.setVelocity({0.0f, -10.0f, 0.0f});
    at.setStartLifetime(5.0f);
    ps->Emit(at, 1);
    // At 10 units a second the particle would travel 1.25 in this step, from 0.5 to -0.75, so it
    // must cross the plane. The hit turns its speed round and halves it, from -10 to 5.
    Runtime::step(1);
    std::vector<Particle> particles;
    ps->GetParticles(particles);
    EXPECT_GE(particles[0].position.y, 0.0f);
    EXPECT_NEAR(particles[0].velocity.y, 5.0f, 1e-4f);

    std::vector<ParticleCollisionEvent> events;
    ASSERT_EQ(ps->GetCollisionEvents(floor, events), 1);
    EXPECT_NEAR(events[0].intersection.y, 0.0f, 1e-5f);
    EXPECT_EQ(events[0].normal, Vector3::up);
    ASSERT_EQ(own->others.size(), 1u);
    EXPECT_EQ(own->others[0], floor);
    ASSERT_EQ(floor->GetComponent<CollisionReceiver>()->others.size(), 1u);
    EXPECT_EQ(floor->GetComponent<CollisionReceiver>()->others[0], go);

    // Collisions found elsewhere can be put in; the next step's events replace them.
    ps->ReportCollision({{1, 2, 3}, Vector3::up, Vector3::zero, Ref<Component>(floor->transform())});
    // The reported event joins the one from the step, making two, and the receiver has been called
    // at once, without a frame. In the next step the particle is rising, so no new event appears
    // and the list empties.
    EXPECT_EQ(ps->GetCollisionEvents(floor, events), 2);
    EXPECT_EQ(own->others.size(), 2u);
    Runtime::step(1);
    EXPECT_EQ(ps->GetCollisionEvents(floor, events), 0);
}

TEST_F(ParticleTest, SubEmittersFireAtDeathAndTheRendererBoundsFollowTheParticles) {
    ps->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    GameObject* debris = GameObject::Create("Debris");
    auto* sub = debris->AddComponent<ParticleSystem>();
    // A new system plays by itself, so it is stopped to leave the deaths below as the source of
    // its particles.
    sub->Stop();
    sub->emission().SetBursts({ParticleBurst(0.0f, 3.0f)});
    sub->main().simulationSpace = ParticleSystemSimulationSpace::World;
    ps->subEmitters().enabled = true;
    ps->subEmitters().AddSubEmitter(sub, ParticleSystemSubEmitterType::Death,
                                    ParticleSystemSubEmitterProperties::InheritNothing);
    ps->main().startLifetime = 0.25f;
    ps->Emit(2);
    auto* renderer = go->AddComponent<ParticleSystemRenderer>();
    EXPECT_TRUE(renderer->hasGeometry());
    // A lifetime of 0.25 s is two steps, and the third gives the deaths time to show in the
    // sub-system. Two deaths with a burst of three each make six.
    Runtime::step(3);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_EQ(sub->particleCount(), 6);
    EXPECT_FALSE(renderer->hasGeometry());
}

}  // namespace
}  // namespace engine
