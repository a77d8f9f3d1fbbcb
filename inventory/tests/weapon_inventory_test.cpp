// The weapon-aware inventories: wielding what is picked up, putting away what is lost, the
// automatic reloads, spending by weapon type, and AddItem by type or by name.

#include <gtest/gtest.h>

#include "combat/tests/fixture/WeaponFixture.h"
#include "engine/log/Debug.h"
#include "engine/scene/ScriptableObject.h"

namespace fp::testing {
namespace {

using engine::reflection::Value;
using Args = std::vector<Value>;

class WeaponInventoryTest : public WeaponFixture {
protected:
    // Makes a further bank type holding the same bullets as the fixture's clip. Two weapons can
    // then use the same ammunition and still be tied to different items.
    fp_UnitBankType* NewBank(const char* name) {
        auto* type = engine::ScriptableObject::CreateInstance<fp_UnitBankType>();
        type->setName(name);
        type->UnitType = bullets;
        type->Capacity = 10;
        return type;
    }
};

// Weapon indexes count from 1 in the order given to MakePlayer, and 0 means nothing is wielded.
// The first clip starts a switch that has ended 0.35 s later; the second raises the count to 2 but
// starts none.
TEST_F(WeaponInventoryTest, TheFirstPistolIsWieldedAndASecondIsNot) {
    MakePlayer({{"Pistol"}, {"Rifle", 1, NewBank("RifleClip")}});
    engine::Runtime::runFor(0.3f);
    EXPECT_TRUE(inventory->TryGiveUnitBank(clip, 10, 0));
    EXPECT_TRUE(hub->SetWeapon->Active());
    engine::Runtime::runFor(0.35f);
    EXPECT_EQ(handler->CurrentWeaponIndex(), 1);
    EXPECT_TRUE(inventory->TryGiveUnitBank(clip, 10, 0));
    EXPECT_FALSE(hub->SetWeapon->Active());
    EXPECT_EQ(inventory->GetItemCount(clip), 2);
}

TEST_F(WeaponInventoryTest, LosingTheWieldedItemPutsItAwayAndWieldsTheNext) {
    fp_UnitBankType* rifle = NewBank("RifleClip");
    // Has to be assigned before MakePlayer, which builds the player it fills. The inventory
    // pointer is read when the function runs, not when it is assigned, so it may still be unset
    // here.
    beforeWake = [&] {
        inventory->TryGiveUnitBank(clip, 10, 0);
        inventory->TryGiveUnitBank(rifle, 10, 0);
    };
    MakePlayer({{"Pistol"}, {"Rifle", 1, rifle}}, 1);
    engine::Runtime::runFor(0.7f);
    ASSERT_EQ(handler->CurrentWeaponIndex(), 1);
    // Times below count from this removal: the pistol is away by 0.3 s, the rifle is tried at 0.35
    // s and in hand by 0.5 s, and the last look at 1.1 s comes after the check at 1.0 s, which
    // must leave it wielded.
    inventory->TryRemoveUnitBank(clip, -1);
    EXPECT_TRUE(hub->SetWeapon->Active());
    engine::Runtime::runFor(0.3f);
    EXPECT_EQ(handler->CurrentWeaponIndex(), 0);
    engine::Runtime::runFor(0.2f);  // the next weapon is tried at 0.35 s
    EXPECT_EQ(handler->CurrentWeaponIndex(), 2);
    engine::Runtime::runFor(0.6f);  // the check at 1.0 s finds the rifle's item
    EXPECT_EQ(handler->CurrentWeaponIndex(), 2);
}

TEST_F(WeaponInventoryTest, TheLastRoundAsksForAnAutomaticReloadAfterAPause) {
    beforeWake = [&] { inventory->TryGiveUnitBank(clip, 1, 0); };
    MakePlayer({{"Pistol"}}, 1);
    engine::Runtime::runFor(1.0f);  // past the check after the switch
    // Waking and the first switch may already have asked for reloads, so only the increase from
    // here on is compared.
    const int before = probe->AutoReloads;
    // Spends the only round. The reload request is still missing at 0.25 s and has come exactly
    // once by 0.35 s; no reload is carried out, so the next attempt to spend fails.
    EXPECT_TRUE(hub->DepleteAmmo->Try());
    engine::Runtime::runFor(0.25f);
    EXPECT_EQ(probe->AutoReloads, before);
    engine::Runtime::runFor(0.1f);
    EXPECT_EQ(probe->AutoReloads, before + 1);
    EXPECT_FALSE(hub->DepleteAmmo->Try());
}

// The 2 in the weapon's entry is its type. Its item is not a unit bank, so the attempt succeeds
// with nothing to take and the count reads 0.
TEST_F(WeaponInventoryTest, AWeaponWithoutAmmunitionSpendsNothing) {
    auto* knife = engine::ScriptableObject::CreateInstance<fp_ItemType>();
    beforeWake = [&] { inventory->TryGiveItem(knife, 0); };
    MakePlayer({{"Knife", 2, knife}}, 1);
    engine::Runtime::runFor(0.7f);
    ASSERT_EQ(handler->CurrentWeaponIndex(), 1);
    EXPECT_TRUE(hub->DepleteAmmo->Try());
    EXPECT_EQ(hub->CurrentWeaponAmmoCount->Get(), 0);
}

// The older first-person inventory spends from a type-2 weapon's bank and refuses a type-2 weapon
// whose item is no bank; the player inventory fires type 2 free.
TEST_F(WeaponInventoryTest, OnlyTheFirstPersonInventorySpendsForTypeTwo) {
    // The first-person inventory refuses the plain item and takes one round from the bank, 10 to
    // 9. The player inventory fires with the bank still at 10.
    auto* knife = engine::ScriptableObject::CreateInstance<fp_ItemType>();
    struct Row {
        bool firstPerson;
        bool bankItem;
        bool fires;
        int ammoAfter;
    };
    const Row rows[] = {
        {true, false, false, 0},
        {true, true, true, 9},
        {false, true, true, 10},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.firstPerson ? "first-person" : "player") + (row.bankItem ? ", bank" : ", item"));
        // Each row needs a player built with its own inventory class, so the previous one is
        // removed first. On the first row there may be none yet.
        if (root) engine::GameObject::DestroyImmediate(root);
        firstPersonInventory = row.firstPerson;
        fp_ItemType* item = row.bankItem ? static_cast<fp_ItemType*>(clip) : knife;
        // Captures the row by reference, which is sound because MakePlayer runs it within the same
        // iteration.
        beforeWake = [&] {
            if (row.bankItem)
                inventory->TryGiveUnitBank(clip, 10, 0);
            else
                inventory->TryGiveItem(knife, 0);
        };
        engine::LogCapture log;
        MakePlayer({{"Knife", 2, item}}, 1);
        engine::Runtime::runFor(0.7f);
        ASSERT_EQ(handler->CurrentWeaponIndex(), 1);
        EXPECT_EQ(hub->DepleteAmmo->Try(), row.fires);
        EXPECT_EQ(hub->CurrentWeaponAmmoCount->Get(), row.ammoAfter);
    }
}

// Both banks hold the same bullets, so a match by unit type could not tell the pistol from the
// rifle; only the item's own type does. An item that no weapon uses and a null item both give
// null.
TEST_F(WeaponInventoryTest, GetWeaponOfItemMatchesTheItemsType) {
    fp_UnitBankType* rifleClip = NewBank("RifleClip");
    auto* key = engine::ScriptableObject::CreateInstance<fp_ItemType>();
    beforeWake = [&] {
        inventory->TryGiveUnitBank(clip, 10, 0);
        inventory->TryGiveUnitBank(rifleClip, 10, 0);
        inventory->TryGiveItem(key, 0);
    };
    MakePlayer({{"Pistol"}, {"Rifle", 1, rifleClip}});
    engine::Runtime::runFor(0.1f);
    EXPECT_EQ(inventory->GetWeaponOfItem(inventory->GetItem(rifleClip)), WeaponNamed("Rifle"));
    EXPECT_EQ(inventory->GetWeaponOfItem(inventory->GetItem(clip)), WeaponNamed("Pistol"));
    // Asked again, the cached answer is the same weapon.
    EXPECT_EQ(inventory->GetWeaponOfItem(inventory->GetItem(rifleClip)), WeaponNamed("Rifle"));
    EXPECT_EQ(inventory->GetWeaponOfItem(inventory->GetItem(key)), nullptr);
    EXPECT_EQ(inventory->GetWeaponOfItem(nullptr), nullptr);
}

// The argument is a list: an item type or its name, then an amount. Unit types go through the same
// call as items, so 30 bullets by object and 30 by name add up to 60. A null or an unknown name
// returns false, and the unknown name is also logged as a warning.
TEST_F(WeaponInventoryTest, AddItemTakesATypeOrAName) {
    auto* key = engine::ScriptableObject::CreateInstance<fp_ItemType>();
    key->setName("Key");
    MakePlayer({{"Pistol"}});
    struct Row {
        Args args;
        bool result;
    };
    const Row rows[] = {
        {{Value(static_cast<engine::Object*>(key)), Value(3)}, true},
        {{Value(static_cast<engine::Object*>(bullets)), Value(30)}, true},
        {{Value(std::string("Bullets")), Value(30)}, true},
        {{Value(nullptr)}, false},
        {{Value(std::string("Nonesuch"))}, false},
    };
    engine::LogCapture log;
    for (const Row& row : rows) EXPECT_EQ(hub->AddItem->Try(Value(row.args)), row.result);
    EXPECT_EQ(inventory->GetItemCount(key), 3);
    EXPECT_EQ(inventory->GetUnitCount(bullets), 60);
    // Asked for by name, a unit type reports its units, the same 60 as GetUnitCount.
    EXPECT_EQ(hub->GetItemCount->Send(std::string("Bullets")), 60);
    EXPECT_TRUE(log.contains(engine::LogType::Warning, "Nonesuch"));
    // Removal takes the same kind of list: 2 of the 3 keys go and 1 is left.
    EXPECT_TRUE(hub->RemoveItem->Try(Value(Args{Value(std::string("Key")), Value(2)})));
    EXPECT_EQ(inventory->GetItemCount(key), 1);
}

}  // namespace
}  // namespace fp::testing

namespace fp::testing {
namespace {

// The clips are given different loads, 4 and 9, so a count still read from the previous weapon
// after the switch would show. Each run of 1.2 s outlasts the switch and the check that follows it
// at 1.0 s.
TEST_F(WeaponInventoryTest, TheAmmunitionReadFollowsASwitchBetweenTwoWeapons) {
    fp_UnitBankType* rifle = NewBank("RifleClip");
    beforeWake = [&] {
        inventory->TryGiveUnitBank(clip, 4, 0);
        inventory->TryGiveUnitBank(rifle, 9, 0);
    };
    MakePlayer({{"Pistol"}, {"Rifle", 1, rifle}}, 1);
    engine::Runtime::runFor(1.2f);
    ASSERT_EQ(handler->CurrentWeaponIndex(), 1);
    EXPECT_EQ(hub->CurrentWeaponAmmoCount->Get(), 4);
    ASSERT_TRUE(hub->SetWeapon->TryStart(2));
    engine::Runtime::runFor(1.2f);
    ASSERT_EQ(handler->CurrentWeaponIndex(), 2);
    EXPECT_EQ(hub->CurrentWeaponAmmoCount->Get(), 9);
}

}  // namespace
}  // namespace fp::testing
