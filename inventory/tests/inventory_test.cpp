// The inventory: unit arithmetic of banks, giving and removing by kind, caps and space, reload
// and deduct, the start contents and the target events.

#include <climits>
#include <memory>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "engine/scene/ScriptableObject.h"
#include "engine/testing/EngineTest.h"
#include "framework/events/fp_TargetEvent.h"
#include "inventory/items/fp_Inventory.h"
#include "inventory/items/fp_InventoryNames.h"
#include "inventory/items/fp_ItemType.h"
#include "inventory/items/fp_UnitBankInstance.h"

namespace fp {
namespace {

using engine::GameObject;
using engine::ScriptableObject;

// Runs one inventory on a bare actor through direct calls, and reads counts, return values and
// logged messages back. The item types made in the setup are linked: loose bullets are the reserve
// from which the clip's banks reload. The tests go from a single bank's sums to the inventory's
// limits, then to reloading, resetting and the target events sent from a child object. Many
// expected values sit at the edges of int, where a plain sum or negation would overflow.
class InventoryTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        bullets = ScriptableObject::CreateInstance<fp_UnitType>();
        bullets->setName("Bullets");
        clip = ScriptableObject::CreateInstance<fp_UnitBankType>();
        clip->setName("Pistol");
        clip->UnitType = bullets;
        clip->Capacity = 30;
        key = ScriptableObject::CreateInstance<fp_ItemType>();
        key->setName("Key");
        go = GameObject::Create("Actor");
        inventory = go->AddComponent<fp_Inventory>();
    }

    fp_UnitType* bullets = nullptr;
    fp_UnitBankType* clip = nullptr;
    fp_ItemType* key = nullptr;
    GameObject* go = nullptr;
    fp_Inventory* inventory = nullptr;
};

// Bank sums: holding, capacity, accepts, amount -> count, result.
TEST_F(InventoryTest, BankArithmetic) {
    struct Row {
        int held, capacity;
        bool accepts;
        // A row does one thing: a remove other than 0 chooses TryRemoveUnits, otherwise
        // TryGiveUnits runs with give, even if that is 0.
        int give, remove;
        int count;
        bool result;
    };
    // A capacity of -1 stands for no limit, which still leaves int's own. Holding 1 and given
    // INT_MAX, such a bank has room for INT_MAX - 1 and ends at INT_MAX exactly; adding the full
    // amount first would overflow. The result is true as soon as some units moved, so 8 of 10
    // given 5 takes 2 and succeeds.
    const Row rows[] = {
        {8, 10, true, 5, 0, 10, true},    // partial fill is a success
        {10, 10, true, 1, 0, 10, false},  // full
        {3, 10, true, 0, 7, 0, true},     // removing more than held empties
        {0, 10, true, 0, 1, 0, false},    // nothing to remove
        {0, 10, false, 5, 0, 0, false},   // refuses every unit
        {0, -1, true, 1000, 0, 1000, true},
        // At the int limit the room left is cut before the add, never after it.
        {8, 10, true, INT_MAX, 0, 10, true},
        {1, -1, true, INT_MAX, 0, INT_MAX, true},
        {INT_MAX, -1, true, INT_MAX, 0, INT_MAX, false},  // an unlimited bank holding all an int can
        {5, INT_MAX, true, INT_MAX, 0, INT_MAX, true},
    };
    for (const Row& r : rows) {
        // Capacity and AcceptsUnits belong to the type and not to the bank, so a row makes its own
        // type and leaves the shared clip untouched.
        auto* type = ScriptableObject::CreateInstance<fp_UnitBankType>();
        type->UnitType = bullets;
        type->Capacity = r.capacity;
        type->AcceptsUnits = r.accepts;
        fp_UnitBankInstance bank(type, 0, inventory);
        bank.Count = r.held;
        const bool result = r.remove ? bank.TryRemoveUnits(r.remove) : bank.TryGiveUnits(r.give);
        EXPECT_EQ(bank.Count, r.count) << r.held << "+" << r.give << "-" << r.remove;
        EXPECT_EQ(result, r.result) << r.held << "+" << r.give << "-" << r.remove;
    }
    inventory->TryGiveUnits(bullets, INT_MAX);  // loose units given the limit twice
    inventory->TryGiveUnits(bullets, INT_MAX);
    EXPECT_EQ(inventory->GetUnitCount(bullets), INT_MAX);
    // A bank made from a unit type alone has no capacity to be cut to: clamping answers 0 and the
    // 40 units stay.
    auto internal = fp_UnitBankInstance::FromUnitType(bullets, inventory);
    internal->Count = 40;
    EXPECT_EQ(internal->ClampToCapacity(), 0);
    EXPECT_EQ(internal->Count, 40);
}

TEST_F(InventoryTest, GivingByKind) {
    // The second argument changes its meaning with the kind of item. For a unit type it is the
    // number of units, here 30 loose bullets; for the clip below it is an ID, and the bank is
    // found again under ID 0.
    EXPECT_TRUE(inventory->TryGiveItem(bullets, 30));
    EXPECT_EQ(inventory->GetUnitCount(bullets), 30);
    EXPECT_TRUE(inventory->TryGiveItem(clip, 0));
    auto* bank = dynamic_cast<fp_UnitBankInstance*>(inventory->GetItem(clip));
    ASSERT_NE(bank, nullptr);
    // The call named no amount of units, yet the bank is expected to hold 30, its type's Capacity.
    EXPECT_EQ(bank->Count, 30);
    EXPECT_EQ(inventory->GetItem(clip, 0), bank);
    EXPECT_TRUE(inventory->TryGiveItems(key, 3));
    EXPECT_EQ(inventory->GetItemCount(key), 3);
    // Lookup by name reaches loose units too: what it finds under the unit type's name is the
    // internal bank that holds them.
    EXPECT_EQ(inventory->GetItem("Bullets"), inventory->GetInternalUnitBank(bullets));
    engine::LogCapture log;
    EXPECT_FALSE(inventory->TryGiveItem(nullptr, 0));
    EXPECT_EQ(log.count(engine::LogType::Error), 1);
}

TEST_F(InventoryTest, CapsAndAllowOnlyListed) {
    inventory->CapsEnabled = true;
    EXPECT_TRUE(inventory->TryGiveItem(key, 0));  // unlisted: unlimited
    // The key already held does not count as a listing, so a further one is refused until
    // SetItemCap enters the type. With a cap of 2 and one key held, one more fits and the next is
    // refused.
    inventory->AllowOnlyListed = true;
    EXPECT_FALSE(inventory->TryGiveItem(key, 0));
    inventory->SetItemCap(key, 2);
    EXPECT_TRUE(inventory->TryGiveItem(key, 0));
    EXPECT_FALSE(inventory->TryGiveItem(key, 0));
    inventory->SetItemCap(bullets, 0);
    EXPECT_FALSE(inventory->TryGiveUnits(bullets, 5));
    // The refused units must not leave an empty internal bank behind.
    EXPECT_FALSE(inventory->HaveInternalUnitBank(bullets));
}

// Loose units are counted in the used space as Refresh counts them.
TEST_F(InventoryTest, LooseUnitsTakeSpace) {
    inventory->SpaceEnabled = true;
    inventory->SetTotalSpace(10);
    inventory->SetUsedSpace(8);
    bullets->Space = 0.5f;
    // No bullets were given before, so the internal bank asked for here starts empty.
    fp_UnitBankInstance* loose = inventory->GetInternalUnitBank(bullets);
    // Free space is 10 - 8 = 2 and a bullet takes 0.5, so 4 of the 10 fit. A partial give still
    // answers true; the second one finds no room and answers false.
    EXPECT_TRUE(inventory->TryGiveUnits(loose, 10));
    EXPECT_EQ(loose->Count, 4);
    EXPECT_FLOAT_EQ(inventory->UsedSpace(), 10.0f);
    EXPECT_FALSE(inventory->TryGiveUnits(loose, 10));
    EXPECT_EQ(loose->Count, 4);
}

// Counts set past caps and space; a count below 0, to the lowest an int holds, empties the item.
TEST_F(InventoryTest, SetItemCountIgnoresCapsAndEmptiesBelowZero) {
    // With a cap of 1, no total space and keys that take 1 each, an ordinary give would be
    // refused. The counts of 3 and 5 below can be reached just because SetItemCount passes over
    // these limits.
    inventory->CapsEnabled = inventory->SpaceEnabled = true;
    inventory->SetItemCap(key, 1);
    inventory->SetTotalSpace(0);
    key->Space = 1.0f;
    struct Row {
        int held, amount, count;
    };
    // The lowest values guard the sums: -INT_MIN does not fit in an int, and neither does 3 -
    // INT_MIN. INT_MIN + 1 can be negated, but 2 - (INT_MIN + 1) would still overflow. Such
    // amounts must end at 0 like a plain -1.
    const Row rows[] = {{5, 3, 3},       {1, 3, 3},       {3, 0, 0},          {3, -1, 0},
                        {3, INT_MIN, 0}, {0, INT_MIN, 0}, {2, INT_MIN + 1, 0}};
    for (const Row& r : rows) {
        inventory->SetItemCount(key, r.held);
        ASSERT_EQ(inventory->GetItemCount(key), r.held);
        inventory->SetItemCount(key, r.amount);
        EXPECT_EQ(inventory->GetItemCount(key), r.count) << r.held << " set to " << r.amount;
    }
    // Setting a count must leave both switches as they were, or later gives would escape the
    // limits.
    EXPECT_TRUE(inventory->CapsEnabled && inventory->SpaceEnabled);

    // The limits are switched off so that they play no part in the ordinary give of two clips.
    // Banks and loose units are then emptied the same way as plain items.
    inventory->CapsEnabled = inventory->SpaceEnabled = false;
    inventory->TryGiveItems(clip, 2);
    inventory->SetItemCount(clip, INT_MIN);
    EXPECT_EQ(inventory->GetItemCount(clip), 0);
    inventory->SetItemCount(bullets, 40);
    inventory->SetItemCount(bullets, INT_MIN);
    EXPECT_EQ(inventory->GetUnitCount(bullets), 0);
}

// A clamping cap below 0 gives none and keeps none, however low.
TEST_F(InventoryTest, AClampingCapBelowZeroKeepsNone) {
    inventory->CapsEnabled = true;
    for (int cap : {-2, INT_MIN}) {
        // On the second pass the cap of -2 is still in place, and the keys can be refilled because
        // SetItemCount ignores caps.
        inventory->SetItemCount(key, 3);
        // The true asks for clamping, which cuts what is already held; the give afterwards shows
        // that the cap also holds for new items.
        inventory->SetItemCap(key, cap, true);
        EXPECT_EQ(inventory->GetItemCount(key), 0) << cap;
        EXPECT_FALSE(inventory->TryGiveItem(key, 0)) << cap;
    }
}

TEST_F(InventoryTest, ReloadAndDeduct) {
    inventory->TryGiveUnitBank(clip, 10, 0);
    auto* bank = dynamic_cast<fp_UnitBankInstance*>(inventory->GetItem(clip));
    inventory->TryGiveUnits(bullets, 50);
    // The bank has 10 of 30 and takes the missing 20 from the 50 loose bullets, which leaves 30.
    EXPECT_TRUE(inventory->TryReload(bank));
    EXPECT_EQ(bank->Count, 30);
    EXPECT_EQ(inventory->GetUnitCount(bullets), 30);
    EXPECT_FALSE(inventory->TryReload(bank));  // full

    bank->Count = 10;
    inventory->SetUnitCount(bullets, 5);
    // The bank lacks 20 but the reserve has 5, so it takes those, ends at 15 and still counts as
    // reloaded.
    EXPECT_TRUE(inventory->TryReload(bank));
    EXPECT_EQ(bank->Count, 15);
    EXPECT_EQ(inventory->GetUnitCount(bullets), 0);
    EXPECT_FALSE(inventory->TryReload(bank));  // empty reserve

    engine::LogCapture log;
    // The internal bank is itself the reserve, so reloading it is refused, with a warning.
    EXPECT_FALSE(inventory->TryReload(inventory->GetInternalUnitBank(bullets)));
    EXPECT_EQ(log.count(engine::LogType::Warning), 1);

    clip->RemoveWhenDepleted = true;
    // The bank holds 15, so taking 14 leaves 1 and the clip stays. The last unit empties it, and
    // RemoveWhenDepleted then takes the clip out, which leaves the third call nothing to deduct
    // from.
    EXPECT_TRUE(inventory->TryDeduct(clip, 0, 14));
    EXPECT_TRUE(inventory->HaveItem(clip));
    EXPECT_TRUE(inventory->TryDeduct(clip, 0, 1));
    EXPECT_FALSE(inventory->HaveItem(clip));
    EXPECT_FALSE(inventory->TryDeduct(clip, 0, 1));
}

TEST_F(InventoryTest, ResetRestoresTheStartContents) {
    GameObject* other = GameObject::Create("Other");
    // The object is kept inactive while its contents are written straight into the lists, so that
    // they are there when it is activated. They are what Reset must bring back.
    other->SetActive(false);
    auto* start = other->AddComponent<fp_Inventory>();
    start->ItemInstances.push_back(std::make_unique<fp_ItemInstance>(key, 7));
    auto bank = std::make_unique<fp_UnitBankInstance>(clip, 0, start);
    bank->Count = 12;
    start->UnitBankInstances.push_back(std::move(bank));
    other->SetActive(true);
    // Moves the contents away from the start in three ways: two more keys, nine loose bullets that
    // were not there, and a clip drained from 12 to 0. Reset must undo them all and keep the first
    // key's ID of 7.
    start->TryGiveItems(key, 2);
    start->TryGiveUnits(bullets, 9);
    start->TryDeduct(clip, 0, 12);
    start->Reset();
    EXPECT_EQ(start->GetItemCount(key), 1);
    EXPECT_EQ(start->GetItem(key)->ID, 7);
    EXPECT_EQ(dynamic_cast<fp_UnitBankInstance*>(start->GetItem(clip))->Count, 12);
    EXPECT_EQ(start->GetUnitCount(bullets), 0);
}

TEST_F(InventoryTest, TargetEventsReachTheInventoryUntilDisabled) {
    GameObject* hand = GameObject::Create("Hand");
    // The events are sent from a child that has no inventory, so an answer has to come from
    // further up the hierarchy.
    hand->transform()->SetParent(go->transform());
    namespace n = inventory_names;
    EXPECT_EQ(fp_TargetEventReturn<fp_Inventory*>::SendUpwards(hand->transform(), n::kGetInventory), inventory);
    // The extra parentheses keep the preprocessor from splitting the template arguments at their
    // commas into several macro arguments.
    EXPECT_TRUE((fp_TargetEventReturn<fp_ItemType*, int, bool>::SendUpwards(hand->transform(), n::kTryGiveItem, key, 0)));
    EXPECT_TRUE((fp_TargetEventReturn<fp_ItemType*, int, bool>::SendUpwards(hand->transform(), n::kTryGiveItems, key, 2)));
    EXPECT_TRUE((fp_TargetEventReturn<fp_UnitBankType*, int, int, bool>::SendUpwards(hand->transform(), n::kTryGiveUnitBank,
                                                                                    clip, 5, 0)));
    EXPECT_TRUE((fp_TargetEventReturn<fp_UnitType*, int, bool>::SendUpwards(hand->transform(), n::kTryGiveUnits, bullets, 4)));
    EXPECT_TRUE((fp_TargetEventReturn<fp_UnitBankType*, int, int, bool>::SendUpwards(hand->transform(), n::kTryDeduct, clip,
                                                                                    0, 1)));
    // One key and then two more make 3. The clip came with 5 units and gave up 1, so it has 4, and
    // the 4 loose bullets do not add to it.
    EXPECT_EQ((fp_TargetEventReturn<fp_ItemType*, int>::SendUpwards(hand->transform(), n::kGetItemCount, key)), 3);
    EXPECT_EQ(dynamic_cast<fp_UnitBankInstance*>(inventory->GetItem(clip))->Count, 4);
    // Once the inventory is disabled nothing answers, and a send with a return value yields that
    // type's default: a null pointer, or 0 for the count.
    inventory->setEnabled(false);
    EXPECT_EQ(fp_TargetEventReturn<fp_Inventory*>::SendUpwards(hand->transform(), n::kGetInventory), nullptr);
    EXPECT_EQ((fp_TargetEventReturn<fp_ItemType*, int>::SendUpwards(hand->transform(), n::kGetItemCount, key)), 0);
}

}  // namespace
}  // namespace fp
