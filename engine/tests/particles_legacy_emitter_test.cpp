// The legacy particle emitter and the occlusion portal's record.

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/render/OcclusionPortal.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Time.h"
#include "engine/testing/EngineTest.h"

namespace engine {
namespace {

class LegacyEmitterTest : public testing::EngineTest {};

TEST_F(LegacyEmitterTest, EmitsAtItsRateAndLiveParticlesAgeOutOnceStopped) {
    Runtime::setFrameDelta(0.1f);
    auto* emitter = GameObject::Create("Smoke")->AddComponent<ParticleEmitter>();
    // Equal minimum and maximum leave no random spread, so each 0.1 s step adds exactly two
    // particles.
    emitter->minEmission = emitter->maxEmission = 20.0f;
    emitter->minEnergy = emitter->maxEnergy = 1.0f;
    Runtime::step(5);  // 0.5 s at 20 a second
    EXPECT_EQ(emitter->particleCount(), 10);
    emitter->setEmit(false);
    // The clock now reaches 1.2 s. Particles from the first steps are past their second while
    // those born near 0.5 s are not, so only loose bounds are checked.
    Runtime::step(7);  // the first of them have lived their second
    EXPECT_GT(emitter->particleCount(), 0);
    EXPECT_LT(emitter->particleCount(), 10);
    // At 1.8 s even the last particle, born by 0.5 s, is over its lifetime.
    Runtime::step(6);
    EXPECT_EQ(emitter->particleCount(), 0);
}

TEST_F(LegacyEmitterTest, AnInactiveObjectOrAFrozenClockEmitsNothing) {
    Runtime::setFrameDelta(0.1f);
    GameObject* go = GameObject::Create("Smoke");
    auto* emitter = go->AddComponent<ParticleEmitter>();
    go->SetActive(false);
    Runtime::step(5);
    EXPECT_EQ(emitter->particleCount(), 0);
    // The object is active again before the clock is frozen, so the second zero can come only from
    // the time scale.
    go->SetActive(true);
    Time::setTimeScale(0.0f);
    Runtime::step(5);
    EXPECT_EQ(emitter->particleCount(), 0);
}

TEST_F(LegacyEmitterTest, PortalWritesAreRecordedWithTheirTime) {
    Runtime::setFrameDelta(0.1f);
    auto* portal = GameObject::Create("Gate")->AddComponent<OcclusionPortal>();
    EXPECT_TRUE(portal->open());
    Runtime::step(3);
    portal->setOpen(false);
    // One entry means that neither creating the portal nor reading its state is logged. The ASSERT
    // also protects the indexing below.
    ASSERT_EQ(OcclusionPortal::log().size(), 1u);
    EXPECT_FALSE(OcclusionPortal::log()[0].open);
    EXPECT_EQ(OcclusionPortal::log()[0].objectName, "Gate");
    EXPECT_NEAR(OcclusionPortal::log()[0].time, 0.3f, 1e-5f);
    EXPECT_FALSE(portal->open());
}

}  // namespace
}  // namespace engine
