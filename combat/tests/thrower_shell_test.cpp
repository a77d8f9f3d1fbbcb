// The thrower's cap, attack end and minimum-duration hand-over; ejected shells' rest pose and
// removal; the gizmo box and the render queues.

#include <gtest/gtest.h>

#include "combat/tests/fixture/WeaponFixture.h"
#include "combat/weapons/fp_EjectedShell.h"
#include "combat/weapons/fp_GizmoBox.h"
#include "combat/weapons/fp_MaterialRenderQueue.h"
#include "combat/weapons/fp_WeaponThrower.h"
#include "engine/core/Transform.h"
#include "engine/log/DebugDrawLog.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Gizmos.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/runtime/Time.h"
#include "engine/scene/ScriptableObject.h"

namespace fp::testing {
namespace {

using engine::Time;
using engine::Vector3;

// Fixture for a player who carries one throwable weapon. SetUp only stores hooks; MakeGrenadier
// extends them and then builds the player, so a test calls it before touching hub, handler,
// inventory or thrower.
class ThrowerTest : public WeaponFixture {
protected:
    void SetUp() override {
        WeaponFixture::SetUp();
        grenades = engine::ScriptableObject::CreateInstance<fp_UnitType>();
        grenades->setName("Grenades");
        grenade = engine::ScriptableObject::CreateInstance<fp_UnitBankType>();
        grenade->setName("Grenade");
        grenade->UnitType = grenades;
        grenade->Capacity = 1;
        // A 0.4 s delay is below FireInterval - 0.1 = 0.9, so the clamp in fp_Shooter::Awake
        // leaves it as it is and the tests can count on a throw at 0.4 s.
        configureShooter = [](fp_WeaponShooter& s) {
            s.FireInterval = 1.0f;
            s.ProjectileDelay = 0.4f;
        };
        beforeWake = [this] {
            // The pointer ends on the last weapon object; with the single weapon made here, that
            // is the grenade's thrower.
            for (engine::GameObject* go : weaponObjects) thrower = go->AddComponent<fp_WeaponThrower>();
        };
    }
    // loaded is the unit count inside the grenade bank, reserve the loose units beside it that a
    // reload draws on.
    void MakeGrenadier(int loaded, int reserve) {
        // The earlier hook is copied and captured by value, because the new lambda replaces
        // beforeWake; calling the member from inside it would make it call itself without end.
        auto give = beforeWake;
        beforeWake = [this, give, loaded, reserve] {
            give();
            inventory->TryGiveUnitBank(grenade, loaded, 0);
            inventory->TryGiveUnits(grenades, reserve);
        };
        MakePlayer({{"Grenade", 3, grenade}}, 1);
        // A value different from the thrower's 1.0 lets the tests tell whose minimum is in force
        // and whether this one comes back.
        hub->Attack->setMinDuration(0.25f);  // before the weapon is wielded
    }
    fp_UnitType* grenades = nullptr;
    fp_UnitBankType* grenade = nullptr;
    fp_WeaponThrower* thrower = nullptr;
};

// Follows one throw from wielding to refill, with one unit in the bank and two in reserve.
TEST_F(ThrowerTest, CapsItsItemAndEndsTheAttackAfterTheThrow) {
    MakeGrenadier(1, 2);
    Run(0.4f);
    ASSERT_EQ(handler->CurrentWeaponIndex(), 1);
    EXPECT_EQ(inventory->GetItemCap(grenade), 1);
    // The bank given before waking already fills the cap of 1, so a second one is refused.
    EXPECT_FALSE(inventory->TryGiveUnitBank(grenade, 1, 0));
    Run(0.3f);
    ASSERT_TRUE(hub->Attack->TryStart());
    EXPECT_FLOAT_EQ(hub->Attack->MinDuration(), 1.0f);  // the thrower's minimum applies
    // 0.85 s is still short of the 0.9 s end; the next 0.1 s brings the total to 0.95 s, past it
    // but short of FireInterval, so no second shot can fall due.
    Run(0.85f);
    EXPECT_TRUE(hub->Attack->Active());
    Run(0.1f);  // d + 0.5 = 0.9 s
    EXPECT_FALSE(hub->Attack->Active());
    EXPECT_EQ(ProjectileProbe::Times().size(), 1u);
    // Of three units in all, one was thrown and one loaded again, which leaves 1 in the bank and 1
    // in reserve.
    EXPECT_EQ(hub->CurrentWeaponAmmoCount->Get(), 1);  // refilled on the attack's stop
    EXPECT_EQ(hub->CurrentWeaponClipCount->Get(), 1);
    EXPECT_FALSE(hub->Reload->TryStart());  // never reloaded by hand
}

// Starts with an empty bank and a single loose unit: loading it moves that unit over, so the bank
// shows 1 and the reserve 0.
TEST_F(ThrowerTest, AnEmptyGrenadeBankReloadsFromTheReserveAndDisableGivesTheMinimumBack) {
    MakeGrenadier(0, 1);
    Run(0.4f);
    EXPECT_EQ(handler->CurrentWeaponIndex(), 1);  // the switch loaded it
    EXPECT_EQ(hub->CurrentWeaponAmmoCount->Get(), 1);
    EXPECT_EQ(hub->CurrentWeaponClipCount->Get(), 0);
    // Disabling restores the 0.25 s that MakeGrenadier set before wielding and clears the saved
    // copy to 0.
    thrower->setEnabled(false);
    EXPECT_FLOAT_EQ(hub->Attack->MinDuration(), 0.25f);
    EXPECT_FLOAT_EQ(thrower->SavedAttackMinDuration, 0.0f);
}

// With no unit in the bank and none in reserve the start-up switch is refused, and the index stays
// at 0, unarmed.
TEST_F(ThrowerTest, AThrownWeaponWithNothingToLoadIsNotWielded) {
    MakeGrenadier(0, 0);
    Run(0.4f);
    EXPECT_EQ(handler->CurrentWeaponIndex(), 0);
}

// Checks that the thrower's bank pointer follows the inventory through a reset and a removal.
TEST_F(ThrowerTest, AForgottenBankIsFoundAgainAndARemovedOneIsNeverKept) {
    MakeGrenadier(1, 0);
    Run(0.4f);
    fp_UnitBankInstance* bank = thrower->UnitBank();
    ASSERT_NE(bank, nullptr);
    hub->Dead->Start();  // forgets the bank; the inventory resets to its start items
    hub->Dead->Stop();
    // The bank is asked for again instead of reusing the local pointer, which dates from before
    // the reset.
    EXPECT_NE(thrower->UnitBank(), nullptr);
    inventory->TryRemoveUnitBank(thrower->UnitBank());
    // After the removal the getter has to give null, not the old pointer, and a reload without a
    // bank reports failure.
    EXPECT_EQ(thrower->UnitBank(), nullptr);
    EXPECT_FALSE(thrower->ReloadFromBank());
}

// Fixture with a floor and a steady 1/60 s frame, so that run times map to a known number of
// frames.
class ShellTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Runtime::setFrameDelta(1.0f / 60.0f);
        engine::GameObject* floor = engine::GameObject::Create("Floor");
        // A box of height 1 centred at -0.5 has its top at y = 0, within reach of the 1-unit ray
        // that DecideRestPose casts from a shell at 0.3.
        floor->transform()->setPosition(Vector3(0, -0.5f, 0));
        floor->AddComponent<engine::BoxCollider>()->setSize(Vector3(20, 1, 20));
    }
    // The body goes on before the shell component, whose Awake caches the Rigidbody it finds.
    // Being kinematic, it keeps the given tilt until the rest check instead of falling over.
    fp_EjectedShell* MakeShell(Vector3 euler) {
        engine::GameObject* go = engine::GameObject::Create("Shell");
        go->transform()->setPosition(Vector3(0, 0.3f, 0));
        go->transform()->setRotation(engine::Quaternion::Euler(euler));
        body = go->AddComponent<engine::Rigidbody>();
        body->setIsKinematic(true);
        return go->AddComponent<fp_EjectedShell>();
    }
    engine::Rigidbody* body = nullptr;
};

TEST_F(ShellTest, AShellOnItsEndFreezesItsTiltAtTheRestCheck) {
    fp_EjectedShell* shell = MakeShell(Vector3(-90, 0, 0));
    // With LifeTime 10 the rest check is due at 10 * 0.25 = 2.5 s, so 2.4 s lies before it and 2.6
    // s after it.
    engine::Runtime::runFor(2.4f);
    EXPECT_TRUE(shell->RestAction.empty());
    engine::Runtime::runFor(0.2f);
    EXPECT_FALSE(shell->RestAction.empty());
    // 80 is FreezeRotationX and FreezeRotationZ combined, as DecideRestPose sets them; turning
    // about Y stays free.
    EXPECT_EQ(static_cast<int>(body->constraints()), 80);
}

// An X angle of 0 is 270 degrees from the upright 270, far over the limit of 55, so the shell
// takes the flat pose without any constraint.
TEST_F(ShellTest, AShellOnItsSideSettlesFlatAndIsRemovedHalfASecondAfterItsLife) {
    // A Ref is needed, as the shell is destroyed during the test: the Ref then tests false, where
    // a raw pointer would dangle.
    engine::Ref<fp_EjectedShell> shell(MakeShell(Vector3(0, 0, 90)));
    engine::Runtime::runFor(2.6f);
    EXPECT_FALSE(shell->RestAction.empty());
    EXPECT_EQ(static_cast<int>(body->constraints()), 0);
    // 2.6 + 7.5 = 10.1 s is past the life of 10 s but before the removal at 10.5 s.
    engine::Runtime::runFor(7.5f);  // past LifeTime: shrinking
    ASSERT_TRUE(shell);
    EXPECT_LT(shell->transform()->localScale().x, 1.0f);
    engine::Runtime::runFor(0.5f);  // LifeTime + 0.5 s
    EXPECT_FALSE(shell);
}

TEST_F(ShellTest, APooledShellReturnsStillWithANewLife) {
    fp_EjectedShell* shell = MakeShell(Vector3(0, 0, 90));
    // A dynamic body can carry the velocity set below, which OnEnable then has to clear.
    body->setIsKinematic(false);
    engine::Runtime::runFor(3.0f);
    ASSERT_FALSE(shell->RestAction.empty());
    body->setVelocity(Vector3(1, 2, 3));
    // Switching the object off and on runs OnEnable again, as reuse from a pool does.
    shell->gameObject()->SetActive(false);
    shell->gameObject()->SetActive(true);
    EXPECT_TRUE(shell->RestAction.empty());
    EXPECT_EQ(body->velocity(), Vector3::zero);
    EXPECT_FLOAT_EQ(shell->RemoveTime, Time::time() + shell->LifeTime);
}

class MarkerTest : public engine::testing::EngineTest {};

// Draws once with nothing selected and once with the marker selected.
TEST_F(MarkerTest, TheGizmoBoxDrawsACubeAndAForwardLineInTheSelectionColour) {
    engine::GameObject* go = engine::GameObject::Create("Marker");
    go->transform()->setPosition(Vector3(1, 2, 3));
    auto* box = go->AddComponent<fp_GizmoBox>();
    engine::DebugDrawLog::Clear();
    engine::Gizmos::DrawGizmosPass();
    auto cubes = engine::DebugDrawLog::OfKind(engine::DebugDrawKind::GizmoCube);
    ASSERT_EQ(cubes.size(), 1u);
    EXPECT_TRUE(cubes[0].color == box->GizmoColor);
    EXPECT_TRUE(cubes[0].matrix == go->transform()->localToWorldMatrix());
    ASSERT_EQ(engine::DebugDrawLog::OfKind(engine::DebugDrawKind::GizmoLine).size(), 1u);
    engine::DebugDrawLog::Clear();
    engine::Gizmos::DrawGizmosPass({go});
    cubes = engine::DebugDrawLog::OfKind(engine::DebugDrawKind::GizmoCube);
    // The selected object is drawn by both callbacks, the normal one first, so index 1 holds the
    // selection's cube.
    ASSERT_EQ(cubes.size(), 2u);
    EXPECT_TRUE(cubes[1].color == box->SelectedGizmoColor);
}

TEST_F(MarkerTest, TheRenderQueuesSetOnlyTheMaterialsBothListsHave) {
    engine::GameObject* go = engine::GameObject::Create("Model");
    // Kept inactive until RenderQueues is filled in, because the component reads the list only
    // once, in Awake.
    go->SetActive(false);
    auto* renderer = go->AddComponent<engine::MeshRenderer>();
    engine::Shader* shader = engine::Shader::Find("Standard");
    // Two separate materials against one queue: the loop stops after index 0 and the second
    // material keeps its own queue.
    renderer->setSharedMaterials({engine::Material::Create(shader), engine::Material::Create(shader)});
    go->AddComponent<fp_MaterialRenderQueue>()->RenderQueues = {3100};
    go->SetActive(true);
    const auto materials = renderer->materials();
    EXPECT_EQ(materials[0]->renderQueue(), 3100);
    EXPECT_NE(materials[1]->renderQueue(), 3100);
}

}  // namespace
}  // namespace fp::testing
