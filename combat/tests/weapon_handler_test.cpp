// The weapon handler: its sorted list, the start-up wield, the SetWeapon activity's conditions
// and blocks, walking to the next and previous weapon, and firing while Attack runs.

#include <gtest/gtest.h>

#include "combat/tests/fixture/WeaponFixture.h"
#include "engine/runtime/Time.h"
#include "framework/events/fp_Attempt.h"

namespace fp::testing {
namespace {

using engine::Time;

class WeaponHandlerTest : public WeaponFixture {
protected:
    // Every weapon shares the fixture's clip; the player holds one.
    void MakeArmed(const std::vector<WeaponSetup>& weapons, int startWeapon = 0) {
        beforeWake = [this] { inventory->TryGiveUnitBank(clip, 10, 0); };
        MakePlayer(weapons, startWeapon);
    }
    void Wield(int index) {
        ASSERT_TRUE(hub->SetWeapon->TryStart(index));
        Run(0.35f);  // the switch, then the activity's pause of 0.2 s
        ASSERT_EQ(handler->CurrentWeaponIndex(), index);
    }
};

TEST_F(WeaponHandlerTest, SortsByNameIgnoringCaseAndClampsTheStartWeapon) {
    MakeArmed({{"b"}, {"A"}, {"c"}}, 5);
    ASSERT_EQ(handler->Weapons().size(), 3u);
    EXPECT_EQ(handler->Weapons()[0]->gameObject()->name(), "A");
    EXPECT_EQ(handler->Weapons()[1]->gameObject()->name(), "b");
    EXPECT_EQ(handler->Weapons()[2]->gameObject()->name(), "c");
    EXPECT_EQ(handler->StartWeapon, 3);
}

TEST_F(WeaponHandlerTest, WieldsTheStartWeaponThroughTheActivity) {
    MakeArmed({{"A"}, {"B"}}, 2);
    Steps(1);
    EXPECT_EQ(handler->CurrentWeaponIndex(), 0);  // unarmed at once
    Run(0.25f);
    EXPECT_TRUE(hub->SetWeapon->Active());
    EXPECT_EQ(handler->CurrentWeaponIndex(), 0);
    Run(0.1f);
    EXPECT_EQ(handler->CurrentWeaponIndex(), 2);
    EXPECT_TRUE(hub->CurrentWeaponWielded->Get());
    EXPECT_EQ(hub->CurrentWeaponName->Get(), "B");
    EXPECT_FALSE(WeaponNamed("A")->gameObject()->activeSelf());
}

TEST_F(WeaponHandlerTest, RefusesSwitchesItCannotMake) {
    MakeArmed({{"A"}, {"B"}});
    Wield(1);
    for (int index : {1, -1, 3}) EXPECT_FALSE(hub->SetWeapon->TryStart(index)) << index;
    hub->Reload->Start();
    EXPECT_FALSE(hub->SetWeapon->TryStart(2));
    hub->Reload->Stop();
    EXPECT_TRUE(hub->SetWeapon->TryStart(2));
}

TEST_F(WeaponHandlerTest, OnlyASwitchToAWeaponWithAmmunitionInterruptsAndBlocks) {
    MakeArmed({{"A"}, {"B", 2}, {"C"}});
    Wield(1);
    hub->Zoom->Start();
    hub->Attack->Start();
    ASSERT_TRUE(hub->SetWeapon->TryStart(2));
    EXPECT_TRUE(hub->Zoom->Active());
    EXPECT_TRUE(hub->Attack->Active());
    Run(0.35f);
    hub->Attack->Stop();

    const float start = Time::time();
    ASSERT_TRUE(hub->SetWeapon->TryStart(3));
    EXPECT_FALSE(hub->Zoom->Active());
    EXPECT_NEAR(hub->Reload->NextAllowedStartTime - start, 0.4f, 1e-4f);
    EXPECT_NEAR(hub->Attack->NextAllowedStartTime - start, 0.4f, 1e-4f);
}

TEST_F(WeaponHandlerTest, NextAndPreviousGiveUpAfterCountPlusOneTries) {
    auto* other = engine::ScriptableObject::CreateInstance<fp_UnitBankType>();
    MakeArmed({{"A"}, {"B", 1, other}, {"C", 1, other}});
    Wield(1);
    EXPECT_FALSE(hub->SetNextWeapon->Try());
    EXPECT_FALSE(hub->SetPrevWeapon->Try());
    EXPECT_EQ(handler->CurrentWeaponIndex(), 1);
    inventory->TryGiveUnitBank(other, 1, 0);  // a new item wields its first weapon
    Run(0.7f);
    EXPECT_EQ(handler->CurrentWeaponIndex(), 2);
    Wield(3);
    EXPECT_TRUE(hub->SetNextWeapon->Try());  // 4 and 5 refused, then wraps to 1
    EXPECT_EQ(hub->SetWeapon->ArgumentAs(), 1);
}

TEST_F(WeaponHandlerTest, TriesFireEveryFrameOfAttackButNotDuringASwitch) {
    MakeArmed({{"A"}, {"B"}});
    Wield(1);
    int tries = 0;
    hub->Fire->Try = fp_Attempt<>::Tryer::Lambda([&tries] {
        ++tries;
        return true;
    });
    hub->Attack->Start();
    Steps(5);
    EXPECT_EQ(tries, 5);
    hub->Attack->setActive(true);
    hub->SetWeapon->setArgument(engine::reflection::Value(2));
    hub->SetWeapon->Start();
    hub->Attack->setActive(true);
    tries = 0;
    Steps(3);
    EXPECT_EQ(tries, 0);
}

// The model's hide waits 0.1 s; showing it again within that time keeps it, whether shown
// directly or by the wielded weapon coming back on in third person.
TEST_F(WeaponHandlerTest, AThirdPersonModelShownAgainSoonStaysShown) {
    MakeArmed({{"A"}});
    Wield(1);
    fp_Weapon* weapon = WeaponNamed("A");
    engine::GameObject* model = engine::GameObject::Create("Model");
    weapon->ThirdPersonModel = model;

    weapon->ShowThirdPersonModel(false);
    Run(0.15f);
    EXPECT_FALSE(model->activeSelf());  // a hide alone goes through

    weapon->ShowThirdPersonModel(true);
    weapon->ShowThirdPersonModel(false);
    Run(0.05f);
    weapon->ShowThirdPersonModel(true);
    Run(0.1f);
    EXPECT_TRUE(model->activeSelf());

    probe->FirstPerson = false;
    weapon->setEnabled(false);  // hides the model
    Run(0.05f);
    weapon->setEnabled(true);  // shows it: the wielded weapon in third person
    Run(0.1f);
    EXPECT_TRUE(model->activeSelf());
}

}  // namespace
}  // namespace fp::testing
