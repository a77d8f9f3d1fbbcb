// Bringing every dead respawner back at once, at once or after its delay.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "combat/damage/fp_DamageHandler.h"
#include "combat/damage/fp_Respawner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/runtime/Runtime.h"
#include "engine/testing/EngineTest.h"

namespace fp::testing {
namespace {

using engine::GameObject;
using engine::Vector3;

// Kills, hides or merely hurts crates and checks which of them a call to RespawnAll brings back,
// where and when. Each crate gets its position and health while inactive and is then activated, so
// the spot it was made at is the start it returns to. The tests move crates and change their
// health beforehand, so that a respawn, wanted or not, shows in the position or the health. Time
// is advanced explicitly, and the waits are measured against the 3 s delay.
class RespawnAllTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Runtime::setFrameDelta(1.0f / 60.0f);
        engine::Random::InitState(3);
    }
    // A crate of 2 health that respawns 3 s after its death, at `at`.
    fp_DamageHandler* Crate(const std::string& name, Vector3 at) {
        GameObject* go = GameObject::Create(name);
        go->SetActive(false);
        go->transform()->setPosition(at);
        go->AddComponent<engine::BoxCollider>();
        auto* h = go->AddComponent<fp_DamageHandler>();
        h->MaxHealth = 2.0f;
        go->AddComponent<fp_Respawner>();
        go->SetActive(true);
        return h;
    }
    static bool Active(const fp_DamageHandler* h) { return h->gameObject()->activeSelf(); }
};

TEST_F(RespawnAllTest, AtOnceTheDeadComeBackAtTheirStartAndTheLivingStayAsTheyAre) {
    fp_DamageHandler* killed = Crate("Killed", Vector3(0, 0, 0));
    fp_DamageHandler* alsoKilled = Crate("AlsoKilled", Vector3(5, 0, 0));
    fp_DamageHandler* switchedOff = Crate("SwitchedOff", Vector3(10, 0, 0));
    fp_DamageHandler* hurt = Crate("Hurt", Vector3(15, 0, 0));
    engine::Runtime::step(1);
    // Moved before it is killed, so that a return to the start can be told from a crate that
    // simply reappears where it died.
    killed->transform()->setPosition(Vector3(0, 9, 0));
    killed->Damage(5.0f);
    alsoKilled->Damage(5.0f);
    // This crate takes no damage; being inactive is enough for RespawnAll to bring it back.
    switchedOff->gameObject()->SetActive(false);
    hurt->transform()->setPosition(Vector3(15, 9, 0));
    hurt->Damage(1.0f);
    engine::Runtime::step(5);
    ASSERT_FALSE(Active(killed));
    ASSERT_FALSE(Active(alsoKilled));

    fp_Respawner::RespawnAll(false);
    for (fp_DamageHandler* h : {killed, alsoKilled, switchedOff}) {
        SCOPED_TRACE(h->gameObject()->name());
        EXPECT_TRUE(Active(h));
        EXPECT_FLOAT_EQ(h->CurrentHealth, 2.0f);
    }
    EXPECT_EQ(killed->transform()->position(), Vector3(0, 0, 0));
    EXPECT_EQ(alsoKilled->transform()->position(), Vector3(5, 0, 0));
    EXPECT_EQ(hurt->transform()->position(), Vector3(15, 9, 0)) << "the living are left alone";
    EXPECT_FLOAT_EQ(hurt->CurrentHealth, 1.0f);

    // The respawn their deaths had scheduled does not bring them back a second time.
    killed->transform()->setPosition(Vector3(0, 7, 0));
    // One point of damage and the new height mark the second life. The wait of 3.5 s outlasts the
    // 3 s set by the first death, and a late respawn would put the crate back at height 0 with 2
    // health.
    killed->Damage(1.0f);
    engine::Runtime::runFor(3.5f);
    EXPECT_EQ(killed->transform()->position(), Vector3(0, 7, 0));
    EXPECT_FLOAT_EQ(killed->CurrentHealth, 1.0f);
}

// Counted from the death, the call comes at 2 s, so the crate is due at 2 + 3 = 5. It is still
// gone at 4 s, past the original 3, and back by 5.2.
TEST_F(RespawnAllTest, DelayedEachDeadOneWaitsItsRespawnTimeFromTheCall) {
    fp_DamageHandler* killed = Crate("Killed", Vector3(0, 0, 0));
    fp_DamageHandler* alive = Crate("Alive", Vector3(5, 0, 0));
    engine::Runtime::step(1);
    killed->Damage(5.0f);
    engine::Runtime::runFor(2.0f);
    ASSERT_FALSE(Active(killed));

    fp_Respawner::RespawnAll(true);
    EXPECT_FALSE(Active(killed));
    engine::Runtime::runFor(2.0f);
    EXPECT_FALSE(Active(killed)) << "the call's wait replaces the death's";
    engine::Runtime::runFor(1.2f);
    EXPECT_TRUE(Active(killed));
    EXPECT_FLOAT_EQ(killed->CurrentHealth, 2.0f);

    alive->transform()->setPosition(Vector3(5, 9, 0));
    engine::Runtime::runFor(3.5f);
    EXPECT_EQ(alive->transform()->position(), Vector3(5, 9, 0)) << "no respawn was scheduled for the living";
}

}  // namespace
}  // namespace fp::testing
