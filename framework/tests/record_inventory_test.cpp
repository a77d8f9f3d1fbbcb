// The record inventory: item and ammunition rules, weapon selection by sorted number, the
// lookup's duplicate rules, the death reset and the current weapon following weapon changes,
// all reached through the player's hub.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/reflection/ClassBuilder.h"
#include "engine/runtime/Runtime.h"
#include "engine/testing/EngineTest.h"
#include "framework/components/fp_RecordInventory.h"
#include "framework/events/fp_FirstPersonEventHandler.h"

namespace fp {
namespace {

using engine::GameObject;
using engine::LogCapture;
using engine::LogType;
using engine::Runtime;
using engine::reflection::Value;
using Item = fp_RecordInventory::ItemEntry;
using Weapon = fp_RecordInventory::WeaponEntry;

// The inventory attempts take an array: the name first, then an optional amount. Leaving the
// amount out is a case of its own: it means one for items and a full load for ammunition.
Value Args(std::string name) { return Value(std::vector<Value>{Value(std::move(name))}); }
Value Args(std::string name, int amount) { return Value(std::vector<Value>{Value(std::move(name)), Value(amount)}); }

std::shared_ptr<Item> MakeItem(std::string name, int count, int capacity, bool clearOnDeath = true) {
    auto item = std::make_shared<Item>();
    item->Name = std::move(name);
    item->Count = count;
    item->Capacity = capacity;
    item->ClearOnDeath = clearOnDeath;
    return item;
}

// By default a weapon has no clip record, is empty and can load 10. Tests that care about
// ammunition pass their own numbers.
std::shared_ptr<Weapon> MakeWeapon(std::string name, int count, std::string clip = "", int loaded = 0,
                                   int maxLoaded = 10) {
    auto weapon = std::make_shared<Weapon>();
    weapon->Name = std::move(name);
    weapon->Count = count;
    weapon->ClipName = std::move(clip);
    weapon->Loaded = loaded;
    weapon->MaxLoaded = maxLoaded;
    return weapon;
}

// Stands in for the weapon handler: answers which weapon is out.
class WeaponDouble : public engine::MonoBehaviour {
public:
    // C++ methods cannot be found by name at run time, so both answers are registered here under
    // the names that match the hub values CurrentWeaponWielded and CurrentWeaponName.
    static void Describe(engine::reflection::ClassBuilder<WeaponDouble, engine::MonoBehaviour>& c) {
        c.method("get_Value_CurrentWeaponWielded", &WeaponDouble::get_Value_CurrentWeaponWielded);
        c.method("get_Value_CurrentWeaponName", &WeaponDouble::get_Value_CurrentWeaponName);
    }
    // Runs when Make activates the root. The event handler was added to that root earlier, so the
    // lookup finds it.
    void OnEnable() override { transform()->root()->GetComponent<fp_FirstPersonEventHandler>()->Register(this); }
    bool get_Value_CurrentWeaponWielded() { return wielded; }
    std::string get_Value_CurrentWeaponName() { return name; }
    bool wielded = true;
    std::string name;
};

class RecordInventoryTest : public engine::testing::EngineTest {
protected:
    // The inventory wakes with the given records.
    void Make(std::vector<std::shared_ptr<Item>> items, std::vector<std::shared_ptr<Weapon>> weapons) {
        GameObject* root = GameObject::Create("Player");
        // While the root is inactive its components do not wake. That gives Make time to fill in
        // the records, which the inventory would otherwise miss when it wakes during AddComponent.
        root->SetActive(false);
        hub = root->AddComponent<fp_FirstPersonEventHandler>();
        inventory = root->AddComponent<fp_RecordInventory>();
        inventory->Items = std::move(items);
        inventory->Weapons = std::move(weapons);
        weapons_ = root->AddComponent<WeaponDouble>();
        root->SetActive(true);
    }
    // Asks through the hub, so a passing count also shows that the inventory has registered there.
    int Count(const std::string& name) { return hub->GetItemCount->Send(name); }

    fp_FirstPersonEventHandler* hub = nullptr;
    fp_RecordInventory* inventory = nullptr;
    WeaponDouble* weapons_ = nullptr;
};

TEST_F(RecordInventoryTest, AddItemFillsUpToTheCapacityThenRefuses) {
    struct Case {
        int count, capacity, amount;
        bool answer;
        int countAfter, capacityAfter;
    };
    // The answer tells whether anything was added, not whether everything fitted: 1 plus 5 with
    // capacity 3 stops at 3 and is true, while 3 plus 1 with capacity 3 changes nothing and is
    // false.
    const Case cases[] = {
        {1, 3, 5, true, 3, 3},   // capped
        {3, 3, 1, false, 3, 3},  // full
        {0, 0, 1, true, 1, 1},   // capacity 0 acts as 1 and is written back
        {1, 0, 1, false, 1, 1},  {0, 5, 2, true, 2, 5}, {1, 5, 0, false, 1, 5},  // nothing to add: refused
        {2, 5, -3, false, 2, 5},  // a negative amount is refused, not subtracted
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.count << "/" << c.capacity << " + " << c.amount);
        // Builds a new player for each case and points hub and inventory at it, so no count
        // carries over from the case before.
        Make({MakeItem("ammo", c.count, c.capacity)}, {});
        EXPECT_EQ(hub->AddItem->Try(Args("ammo", c.amount)), c.answer);
        EXPECT_EQ(Count("ammo"), c.countAfter);
        EXPECT_EQ(inventory->GetItemEntry("ammo")->Capacity, c.capacityAfter);
    }
}

TEST_F(RecordInventoryTest, AddItemWithoutAmountAddsOneAndANextOneIsRefusedAtCapacity) {
    Make({MakeItem("key", 0, 1)}, {});
    EXPECT_TRUE(hub->AddItem->Try(Args("key")));
    EXPECT_FALSE(hub->AddItem->Try(Args("key")));
    EXPECT_EQ(Count("key"), 1);
}

TEST_F(RecordInventoryTest, RemoveItemStopsAtZeroThenRefuses) {
    Make({MakeItem("ammo", 2, 5)}, {});
    EXPECT_FALSE(hub->RemoveItem->Try(Args("ammo", -4)));  // would raise the count
    EXPECT_FALSE(hub->RemoveItem->Try(Args("ammo", 0)));
    EXPECT_EQ(Count("ammo"), 2);
    // Removing 3 from 2 takes what is there and answers true. With the count at 0 the next removal
    // has nothing to take and answers false.
    EXPECT_TRUE(hub->RemoveItem->Try(Args("ammo", 3)));
    EXPECT_EQ(Count("ammo"), 0);
    EXPECT_FALSE(hub->RemoveItem->Try(Args("ammo")));
}

TEST_F(RecordInventoryTest, ArgumentsOfAnotherShapeAreRefused) {
    Make({MakeItem("ammo", 0, 5)}, {});
    const Value shapes[] = {
        Value(std::string("ammo")),                                          // not an array
        Value(std::vector<Value>{}),                                         // empty
        Value(std::vector<Value>{Value(3)}),                                 // name not text
        Value(std::vector<Value>{Value(std::string("ammo")), Value(2.0f)}),  // amount not an int
    };
    LogCapture log;
    // A wrong shape is refused quietly in all three attempts. An unknown name in a proper array is
    // different and logs an error, as the next test shows.
    for (const Value& args : shapes) {
        EXPECT_FALSE(hub->AddItem->Try(args));
        EXPECT_FALSE(hub->RemoveItem->Try(args));
        EXPECT_FALSE(hub->AddAmmo->Try(args));
    }
    EXPECT_EQ(Count("ammo"), 0);
    EXPECT_EQ(log.count(LogType::Error), 0);
    // A third element is not read as an amount.
    EXPECT_TRUE(hub->AddItem->Try(Value(std::vector<Value>{Value(std::string("ammo")), Value(4), Value(4)})));
    // The count is 1 and not 4: with three elements the array no longer has the form of name and
    // amount, so the default of one applies.
    EXPECT_EQ(Count("ammo"), 1);
}

TEST_F(RecordInventoryTest, UnknownNamesLogAnErrorInTheAttemptsAndAnswerQuietlyElsewhere) {
    Make({MakeItem("ammo", 1, 5)}, {});
    LogCapture log;
    EXPECT_FALSE(hub->AddItem->Try(Args("gold")));
    // The name exists, but as an item. The error has to say that, rather than report it as
    // unknown.
    EXPECT_FALSE(hub->AddAmmo->Try(Args("ammo")));  // not a weapon record
    ASSERT_EQ(log.count(LogType::Error), 2);
    EXPECT_TRUE(log.contains(LogType::Error, "'gold'"));
    EXPECT_TRUE(log.contains(LogType::Error, "not a weapon record"));
    log.clear();
    EXPECT_EQ(Count("gold"), 0);
    EXPECT_FALSE(inventory->HaveItem(Value(std::string("gold"))));
    EXPECT_FALSE(inventory->HaveItem(Value(7)));
    EXPECT_TRUE(inventory->HaveItem(Value(std::string("ammo"))));
    EXPECT_EQ(log.count(LogType::Error), 0);
}

TEST_F(RecordInventoryTest, AddAmmoFillsOrAddsUpToTheMaximum) {
    // There is no item record named "clips" here, so AddAmmo has to load a weapon without looking
    // for clips or spending one.
    Make({}, {MakeWeapon("pistol", 1, "clips", 8, 10), MakeWeapon("rifle", 1, "clips", 2, 30)});
    // 8 plus 4 would be 12, and the load is capped at the maximum of 10.
    EXPECT_TRUE(hub->AddAmmo->Try(Args("pistol", 4)));
    EXPECT_EQ(inventory->GetWeaponEntry("pistol")->Loaded, 10);
    EXPECT_TRUE(hub->AddAmmo->Try(Args("rifle")));
    EXPECT_EQ(inventory->GetWeaponEntry("rifle")->Loaded, 30);
    EXPECT_FALSE(hub->AddAmmo->Try(Args("pistol", -5)));  // would unload the weapon
    // The pistol is already at 10, so nothing is raised and the answer is still true. Items behave
    // differently: a full item refuses.
    EXPECT_TRUE(hub->AddAmmo->Try(Args("pistol", -1)));   // -1 fills, as when absent
    EXPECT_EQ(inventory->GetWeaponEntry("pistol")->Loaded, 10);
}

TEST_F(RecordInventoryTest, WeaponsAreNumberedByNameIgnoringCase) {
    Make({}, {MakeWeapon("b", 1), MakeWeapon("A", 0)});
    // The weapons were handed over as b, A and are sorted on waking. Weapon numbers start at 1 in
    // that order, so A is 1 and b is 2.
    ASSERT_EQ(inventory->Weapons[0]->Name, "A");
    EXPECT_FALSE(hub->SetWeapon->TryStart(1));  // A is not held
    EXPECT_FALSE(hub->SetWeapon->TryStart(3));
    EXPECT_FALSE(hub->SetWeapon->TryStart(-1));
    // 0 stands for no weapon and needs no record, so it is accepted while 1, 3 and -1 are refused.
    EXPECT_TRUE(hub->SetWeapon->TryStart(0));
    hub->SetWeapon->Stop();
    Runtime::runFor(0.3f);
    EXPECT_TRUE(hub->SetWeapon->TryStart(2));
}

TEST_F(RecordInventoryTest, CurrentWeaponFollowsACompletedWeaponChange) {
    Make({MakeItem("clips", 2, 5)}, {MakeWeapon("pistol", 1, "clips", 3, 10)});
    weapons_->name = "pistol";
    // The double says that no weapon is out yet, which keeps the inventory waiting after the
    // change has ended.
    weapons_->wielded = false;
    ASSERT_TRUE(hub->SetWeapon->TryStart(1));
    Runtime::runFor(1.05f);  // the automatic stop
    ASSERT_FALSE(hub->SetWeapon->Active());
    EXPECT_EQ(inventory->CurrentWeapon(), nullptr);  // waiting for the weapon to be out
    Runtime::runFor(0.35f);
    // The tries are counted while waiting. The check asks for at least three and not an exact
    // number, so it does not hang on frame timing.
    EXPECT_GE(inventory->RefreshTries(), 3);
    weapons_->wielded = true;
    Runtime::runFor(0.15f);
    ASSERT_NE(inventory->CurrentWeapon(), nullptr);
    // Finding the weapon sets the counter back to 0, so the next weapon change starts with its
    // full number of tries.
    EXPECT_EQ(inventory->RefreshTries(), 0);

    EXPECT_EQ(hub->CurrentWeaponClipType->Get(), "clips");
    // The loaded amount comes from the weapon record, 3, and the clip count from the item record
    // named by its clip, 2. The Set below writes to the weapon record itself.
    EXPECT_EQ(hub->CurrentWeaponAmmoCount->Get(), 3);
    EXPECT_EQ(hub->CurrentWeaponClipCount->Get(), 2);
    hub->CurrentWeaponAmmoCount->Set(7);
    EXPECT_EQ(inventory->CurrentWeapon()->Loaded, 7);
}

TEST_F(RecordInventoryTest, RefreshGivesUpWaitingAfterFiftyTries) {
    Make({}, {MakeWeapon("pistol", 1)});
    weapons_->name = "pistol";
    weapons_->wielded = false;
    // Start and Stop are called directly, so the wait for the weapon begins at once instead of
    // after the automatic stop used in the test above.
    hub->SetWeapon->Start();
    hub->SetWeapon->Stop();
    // Fifty tries end somewhere between 4.5 and 5.5 seconds, roughly a tenth of a second each.
    // After the last one the weapon is taken by its name, although the double still says it is not
    // out.
    Runtime::runFor(4.5f);
    EXPECT_EQ(inventory->CurrentWeapon(), nullptr);
    Runtime::runFor(1.0f);
    ASSERT_NE(inventory->CurrentWeapon(), nullptr);
    EXPECT_EQ(inventory->CurrentWeapon()->Name, "pistol");
}

TEST_F(RecordInventoryTest, RefillSpendsOneClipUnitThroughTheHubAndDepleteUsesAmmunition) {
    Make({MakeItem("clips", 2, 5)}, {MakeWeapon("pistol", 1, "clips", 1, 10), MakeWeapon("knife", 1, "", 0, 0)});
    EXPECT_FALSE(hub->RefillCurrentWeapon->Try());  // no current weapon
    EXPECT_FALSE(hub->DepleteAmmo->Try());

    // The list is sorted by name, so knife is index 0 and pistol index 1, the reverse of the order
    // passed to Make.
    inventory->setCurrentWeapon(std::static_pointer_cast<Weapon>(inventory->WeaponList()[1]));
    ASSERT_EQ(inventory->CurrentWeapon()->Name, "pistol");
    // The pistol holds a single round: the first call takes it from 1 to 0, and the second has
    // nothing left to use.
    EXPECT_TRUE(hub->DepleteAmmo->Try());
    EXPECT_FALSE(hub->DepleteAmmo->Try());
    EXPECT_EQ(inventory->CurrentWeapon()->Loaded, 0);
    EXPECT_TRUE(hub->RefillCurrentWeapon->Try());
    // One clip unit was spent, 2 to 1. The refill pays for the ammunition but leaves Loaded at 0.
    EXPECT_EQ(Count("clips"), 1);
    EXPECT_EQ(inventory->CurrentWeapon()->Loaded, 0);  // the asker sets the loaded amount

    inventory->setCurrentWeapon(inventory->WeaponList()[0]);
    ASSERT_EQ(inventory->CurrentWeapon()->Name, "knife");
    // The knife has a maximum load of 0, so it uses no ammunition: every call answers true and
    // Loaded does not go below 0.
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(hub->DepleteAmmo->Try());
    EXPECT_EQ(inventory->CurrentWeapon()->Loaded, 0);
    EXPECT_FALSE(hub->RefillCurrentWeapon->Try());  // full already, and no clip record ("" logs)
}

TEST_F(RecordInventoryTest, LaterRecordsOfANameWinAndWeaponsNamedLikeItemsAreDropped) {
    Make({MakeItem("ammo", 1, 5), MakeItem("ammo", 4, 5), MakeItem("grenade", 1, 3)},
         {MakeWeapon("grenade", 1), MakeWeapon("pistol", 1)});
    // This query comes before the list checks because the lookup is built on first use, as the
    // death test shows, and sorting out double names belongs to that step.
    EXPECT_EQ(Count("ammo"), 4);
    ASSERT_EQ(inventory->Items.size(), 2u);
    // Of the two ammo records the later one, with 4, remains and stands first in the list. The
    // weapon named grenade gives way to the item of that name.
    EXPECT_EQ(inventory->Items[0]->Count, 4);
    ASSERT_EQ(inventory->Weapons.size(), 1u);
    EXPECT_EQ(inventory->Weapons[0]->Name, "pistol");
    const auto held = inventory->HeldWeapons();
    ASSERT_EQ(held.size(), 1u);
    EXPECT_EQ(held[0]->Name, "pistol");
}

TEST_F(RecordInventoryTest, WithoutAHubUnderTheRootNothingRegisters) {
    GameObject* loner = GameObject::Create("Crate");
    auto* alone = loner->AddComponent<fp_RecordInventory>();
    alone->Items = {MakeItem("ammo", 1, 5)};
    EXPECT_EQ(alone->Player(), nullptr);
    // Switching off and on runs the enable and disable steps without a hub; both have to cope with
    // the null Player.
    alone->setEnabled(false);
    alone->setEnabled(true);
    EXPECT_EQ(alone->Receive_GetItemCount("ammo"), 1);  // still usable directly
}

TEST_F(RecordInventoryTest, DeathClearsTheMarkedRecordsOnceTheLookupExists) {
    Make({MakeItem("ammo", 3, 5), MakeItem("medal", 1, 1, false)}, {MakeWeapon("pistol", 1, "ammo", 6)});
    hub->Dead->Start();  // before any query: nothing is reset
    // The activity has to end before it can start a second time further down.
    hub->Dead->Stop();
    // This count is also the query that creates the lookup, so the second death is the first one
    // that finds records to reset.
    EXPECT_EQ(Count("ammo"), 3);

    hub->Dead->Start();
    EXPECT_EQ(Count("ammo"), 0);
    // The medal was made with clearOnDeath false and keeps its 1, while the pistol loses both its
    // count and its 6 loaded rounds.
    EXPECT_EQ(Count("medal"), 1);
    EXPECT_EQ(Count("pistol"), 0);
    EXPECT_EQ(inventory->GetWeaponEntry("pistol")->Loaded, 0);
}

}  // namespace
}  // namespace fp
