// PlayerLuaBridge on the whole player: what a record writes, what an apply makes of it, the
// inventory refill's refusal of weapon switches, the weapon and its automatic reload, the
// player actor's name, and Lua without a record.

#include <limits>
#include <source_location>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "dialogue/core/lua/DialogueLua.h"
#include "dialogue/core/lua/Lua.h"
#include "dialogue/integration/IntegrationTexts.h"
#include "dialogue/integration/firstperson/tests/persistent_player_rig.h"
#include "engine/runtime/Time.h"

namespace dialogue {
namespace {

using namespace player_texts;

// The player as the tests find it: health 73, two medkits, 20 loose bullets, one pistol clip
// holding 7 rounds, no rifle clip, and weapon 1 in hand. Expected counts below start from these.
class LuaBridgeTest : public testing::PlayerRig {
protected:
    void SetUp() override {
        PlayerRig::SetUp();
        BuildLevel();
        GiveKit();
        hub->Health->Set(73.0f);
    }
    static Lua::Result Field(std::string_view field) { return DialogueLua::GetActorField("Player", field); }
    // A result without a value and one holding nil both count as absent, which keeps a missing
    // entry apart from a recorded 0.
    static bool Missing(const Lua::Result& r) { return !r.HasReturnValue() || r.luaValue.IsNil(); }
    static int Var(const std::string& name) { return DialogueLua::GetVariable(name).AsInt(); }
    static void SetVar(const std::string& name, int value) { DialogueLua::SetVariable(name, value); }
    // The rounds in the banks of one type, in inventory order. The vector's size is thus the
    // number of such banks, and a wrong count fails the comparison as surely as wrong rounds.
    std::vector<int> Loaded(fp::fp_ItemType* type) const {
        std::vector<int> counts;
        for (const auto& bank : inventory->UnitBankInstances)
            if (bank->Type.get() == type) counts.push_back(bank->Count);
        return counts;
    }
    // Settles after applying, so a weapon switch has finished before its index is read. Tests that
    // look at the moment right after an apply call the bridge directly.
    void Apply() {
        bridge->ApplyFromLua();
        Settle();
    }
};

TEST_F(LuaBridgeTest, RecordWritesTheFieldsAndVariablesAndAnUnchangedApplyKeepsThePlayer) {
    bridge->RecordToLua();
    EXPECT_FLOAT_EQ(Field(kHealthField).AsFloat(), 73.0f);
    EXPECT_FLOAT_EQ(Field(kTotalSpaceField).AsFloat(), inventory->TotalSpace());
    EXPECT_FLOAT_EQ(Field(kUsedSpaceField).AsFloat(), inventory->UsedSpace());
    EXPECT_FLOAT_EQ(Field(kRemainingSpaceField).AsFloat(), inventory->RemainingSpace());
    EXPECT_EQ(Field(kWeaponField).AsInt(), 1);
    EXPECT_EQ(Var("Medkit"), 2);
    EXPECT_EQ(Var("Bullets"), 20);
    EXPECT_EQ(Var("PistolClip"), 1);
    EXPECT_EQ(Var("PistolClip_Ammo"), 7);
    EXPECT_EQ(Var("RifleClip"), 0);
    EXPECT_TRUE(Missing(DialogueLua::GetVariable("RifleClip_Ammo")));  // no rifle bank held

    // The address is kept because equal counts alone would also pass if the apply took the clip
    // away and gave a new one.
    const fp::fp_UnitBankInstance* bank = inventory->UnitBankInstances.front().get();
    Apply();
    EXPECT_FLOAT_EQ(hub->Health->Get(), 73.0f);
    EXPECT_EQ(inventory->GetItemCount(medkit), 2);
    EXPECT_EQ(inventory->GetUnitCount(bullets), 20);
    EXPECT_EQ(inventory->UnitBankInstances.front().get(), bank);
    EXPECT_EQ(Loaded(pistolClip), std::vector<int>{7});
    EXPECT_EQ(handler->CurrentWeaponIndex(), 1);
}

TEST_F(LuaBridgeTest, LuaCountsRemoveAndGiveItemsUnitsAndBanks) {
    bridge->RecordToLua();
    struct Case {
        const char* name;
        int value;
    } cases[] = {{"Medkit", 0}, {"Bullets", 3}, {"RifleClip", 2}, {"RifleClip_Ammo", 12}};
    for (const Case& c : cases) SetVar(c.name, c.value);
    Apply();
    EXPECT_EQ(inventory->GetItemCount(medkit), 0);
    EXPECT_EQ(inventory->GetUnitCount(bullets), 3);
    // One rounds variable serves the whole type, so both new clips get 12.
    EXPECT_EQ(Loaded(rifleClip), (std::vector<int>{12, 12}));
    EXPECT_EQ(Loaded(pistolClip), std::vector<int>{7});
    // The rifle's clip came during the refill, which wields nothing: the pistol stays.
    EXPECT_EQ(handler->CurrentWeaponIndex(), 1);
    // The refusal ended with the refill.
    EXPECT_TRUE(hub->SetWeapon->TryStart(2));
    Settle();
    EXPECT_EQ(handler->CurrentWeaponIndex(), 2);

    // There is no new record, so the other variables keep their values. The count is a target and
    // not an addition: from 0 medkits, 4 means giving four.
    SetVar("Medkit", 4);
    SetVar("PistolClip", 0);
    Apply();
    EXPECT_EQ(inventory->GetItemCount(medkit), 4);
    EXPECT_EQ(inventory->GetItemCount(pistolClip), 0);
}

TEST_F(LuaBridgeTest, ACountBelowNoneEmptiesTheItemWithoutOverflow) {
    bridge->RecordToLua();
    // Held less wanted would not fit an int here: 2 - (-2147483648) is 2147483650, one step past
    // what a plain subtraction can hold being 2147483647.
    const int lowest = std::numeric_limits<int>::min();
    for (const char* name : {"Medkit", "Bullets", "PistolClip"}) SetVar(name, lowest);
    Apply();
    EXPECT_EQ(inventory->GetItemCount(medkit), 0);
    EXPECT_EQ(inventory->GetUnitCount(bullets), 0);
    EXPECT_EQ(inventory->GetItemCount(pistolClip), 0);

    inventory->TryGiveItems(medkit, 2);
    SetVar("Medkit", -1);
    Apply();
    EXPECT_EQ(inventory->GetItemCount(medkit), 0);
}

// Gives under caps and counts what it refused; refused again and again, it gives up.
class CountingInventory : public fp::fp_Inventory {
public:
    bool TryGiveItem(fp::fp_ItemType* type, int id, std::source_location where) override {
        return Counted(fp_Inventory::TryGiveItem(type, id, where));
    }
    bool TryGiveUnitBank(fp::fp_UnitBankType* type, int units, int id, std::source_location where) override {
        return Counted(fp_Inventory::TryGiveUnitBank(type, units, id, where));
    }
    bool Counted(bool given) {
        // The 101st refusal throws, so a loop that keeps asking for a hundred million items fails
        // quickly instead of hanging the run.
        if (!given && ++refused > 100) throw std::runtime_error("asked again after refusing");
        return given;
    }
    int refused = 0;
};

// A count in a save far past the cap costs what a small one does: giving stops at the first refusal.
TEST_F(LuaBridgeTest, AHugeCountGivesUpToTheCapAndStopsAtTheFirstRefusal) {
    struct Case {
        const char* name;
        fp::fp_ItemType* type;
        bool withRounds;  // a bank's rounds known: banks given one by one with them
    } cases[] = {{"Medkit", medkit, false}, {"PistolClip", pistolClip, true}, {"PistolClip", pistolClip, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.withRounds ? " with its rounds" : ""));
        // Clears the variables of the case before. The second case leaves PistolClip_Ammo behind,
        // and with it the third would no longer be the one without known rounds.
        DialogueManager::ResetDatabase(DatabaseResetMode::ReloadAll);
        auto* store = engine::GameObject::Create("Store")->AddComponent<CountingInventory>();
        store->CapsEnabled = true;
        store->SetItemCap(c.type, 2);
        // Points the bridge at an empty store with caps, so the two items counted below can only
        // have come from this apply.
        bridge->inventory = store;
        SetVar(c.name, 100000000);
        if (c.withRounds) SetVar(std::string(c.name) + std::string(kAmmoSuffix), 4);
        EXPECT_NO_THROW(bridge->ApplyFromLua());
        EXPECT_EQ(store->GetItemCount(c.type), 2);
        EXPECT_LE(store->refused, 2) << "a refused give was asked again";
        // Clips given with known rounds hold 4, the others come full. For medkits there are no
        // banks and the loop checks nothing.
        for (const auto& bank : store->UnitBankInstances) EXPECT_EQ(bank->Count, c.withRounds ? 4 : pistolClip->Capacity);
        engine::Object::Destroy(store->gameObject());
    }
}

TEST_F(LuaBridgeTest, BanksOfAnEqualCountKeepTheirRecordsAndTakeTheLastBanksRounds) {
    inventory->SetUnitCount(inventory->UnitBankInstances.front().get(), 5);
    inventory->TryGiveUnitBank(pistolClip, 9, 0);
    ASSERT_EQ(Loaded(pistolClip), (std::vector<int>{5, 9}));
    bridge->RecordToLua();
    EXPECT_EQ(Var("PistolClip"), 2);
    // Both clips write the same variable, so the 9 of the last one replaces the 5 of the first,
    // and the apply then gives 9 to both.
    EXPECT_EQ(Var("PistolClip_Ammo"), 9);
    Apply();
    EXPECT_EQ(Loaded(pistolClip), (std::vector<int>{9, 9}));

    const fp::fp_UnitBankInstance* first = inventory->UnitBankInstances.front().get();
    SetVar("PistolClip_Ammo", 4);
    Apply();
    // Two clips held and two wanted: none is given or removed, only the rounds inside are
    // rewritten.
    EXPECT_EQ(inventory->UnitBankInstances.front().get(), first);
    EXPECT_EQ(Loaded(pistolClip), (std::vector<int>{4, 4}));
}

TEST_F(LuaBridgeTest, ATypeListedTwiceIsProcessedTwice) {
    bridge->itemTypes.push_back(medkit);
    bridge->itemTypes.push_back(nullptr);  // passed over
    bridge->RecordToLua();
    SetVar("Medkit", 5);
    Apply();
    // The first pass gives 3 on top of 2. The second has to count again and find nothing left to
    // give, otherwise there would be 8.
    EXPECT_EQ(inventory->GetItemCount(medkit), 5);
}

TEST_F(LuaBridgeTest, WeaponZeroUnarmsAndTheAutomaticReloadReturnsAfterHalfASecondOfGameTime) {
    bridge->RecordToLua();
    DialogueLua::SetActorField("Player", kWeaponField, 0);
    // Applied without settling, since settling could use up part of the half second being
    // measured.
    bridge->ApplyFromLua();
    EXPECT_FALSE(handler->ReloadAutomatically);
    engine::Runtime::runFor(0.45f);
    EXPECT_FALSE(handler->ReloadAutomatically);
    // Brings the total to 0.55 s, just past the half second, where 0.45 s was just short of it.
    engine::Runtime::runFor(0.1f);
    EXPECT_TRUE(handler->ReloadAutomatically);
    Settle();
    EXPECT_EQ(handler->CurrentWeaponIndex(), 0);

    // At time scale 0 no game time passes.
    DialogueLua::SetActorField("Player", kWeaponField, 1);
    bridge->ApplyFromLua();
    engine::Time::setTimeScale(0.0f);
    // 120 frames are about two seconds at 60 frames a second, so a timer counting frames or real
    // time would have run out here.
    engine::Runtime::step(120);
    EXPECT_FALSE(handler->ReloadAutomatically);
    engine::Time::setTimeScale(1.0f);
    engine::Runtime::runFor(0.6f);
    EXPECT_TRUE(handler->ReloadAutomatically);
    EXPECT_EQ(handler->CurrentWeaponIndex(), 1);
}

TEST_F(LuaBridgeTest, WieldRestoredWeaponPlaysTheWield) {
    bridge->RecordToLua();
    // Cleared first, so the flag can be true afterwards only if the apply wielded the pistol
    // again.
    pistol->setWielded(false);
    ASSERT_FALSE(pistol->Wielded());
    bridge->wieldRestoredWeapon = true;
    bridge->ApplyFromLua();
    EXPECT_TRUE(pistol->Wielded());
}

// Fails its first give: the bridge's refill breaks off there.
class FailingInventory : public fp::fp_Inventory {
public:
    bool TryGiveItems(fp::fp_ItemType*, int) override { throw std::runtime_error("the store room is on fire"); }
};

TEST_F(LuaBridgeTest, AnErrorInTheRefillStillEndsTheRefusalOfWeaponSwitches) {
    // With a rifle clip in the inventory there is a second weapon to switch to. Its arrival may
    // itself change the weapon in hand, so the settling comes before the record.
    inventory->TryGiveUnitBank(rifleClip, 30, 0);
    Settle();
    bridge->RecordToLua();
    SetVar("Medkit", 3);
    // The new store is empty, so a count of 3 medkits makes the refill ask for a give, and that
    // give throws.
    bridge->inventory = engine::GameObject::Create("Store")->AddComponent<FailingInventory>();
    EXPECT_THROW(bridge->ApplyFromLua(), std::runtime_error);
    // Picks whichever weapon is not in hand, so the request below is a real switch and would fail
    // if switches were still refused.
    const int other = handler->CurrentWeaponIndex() == 1 ? 2 : 1;
    EXPECT_TRUE(hub->SetWeapon->TryStart(other));
    Settle();
    EXPECT_EQ(handler->CurrentWeaponIndex(), other);
}

TEST_F(LuaBridgeTest, ApplyWithoutARecordChangesNothingWhileZeroStillRemoves) {
    bridge->RecordToLua();
    // The reset drops what was just recorded, leaving Lua as it is when nothing was ever written.
    DialogueManager::ResetDatabase(DatabaseResetMode::ReloadAll);
    ASSERT_TRUE(Missing(Field(kHealthField)));
    ASSERT_TRUE(Missing(Field(kWeaponField)));
    ASSERT_TRUE(Missing(DialogueLua::GetVariable("Medkit")));
    Apply();
    EXPECT_FLOAT_EQ(hub->Health->Get(), 73.0f);
    // Reading the missing health as 0 would have killed the player.
    EXPECT_FALSE(hub->Dead->Active());
    EXPECT_EQ(inventory->GetItemCount(medkit), 2);
    EXPECT_EQ(inventory->GetUnitCount(bullets), 20);
    EXPECT_EQ(Loaded(pistolClip), std::vector<int>{7});
    EXPECT_EQ(handler->CurrentWeaponIndex(), 1);
    EXPECT_TRUE(handler->ReloadAutomatically);  // no weapon record: untouched

    // A bank count without its rounds gives banks as the inventory gives them: full.
    SetVar("RifleClip", 1);
    // An explicit 0 removes the medkits, whereas the absent variable above left both in place.
    SetVar("Medkit", 0);
    Apply();
    EXPECT_EQ(Loaded(rifleClip), std::vector<int>{30});
    EXPECT_EQ(Loaded(pistolClip), std::vector<int>{7});
    EXPECT_EQ(inventory->GetItemCount(medkit), 0);

    // A health of 0 is a value, not a missing field: the living player dies as a lethal hit makes it.
    DialogueLua::SetActorField("Player", kHealthField, 0.0f);
    Apply();
    EXPECT_FLOAT_EQ(hub->Health->Get(), 0.0f);
    EXPECT_TRUE(hub->Dead->Active());
}

TEST_F(LuaBridgeTest, RecordAndApplyWriteTheirInformationLines) {
    engine::LogCapture log;
    bridge->RecordToLua();
    bridge->ApplyFromLua();
    EXPECT_TRUE(log.contains(engine::LogType::Log, std::string(kRecordLogLine)));
    EXPECT_TRUE(log.contains(engine::LogType::Log, std::string(kApplyLogLine)));
    EXPECT_EQ(log.count(engine::LogType::Error), 0);
}

// The player actor: the first actor marked as the player; "Player" without one or without a name.
class PlayerActorName : public testing::ConversationFixture {};

// The third case shows that an empty name on the first player actor gives "Player" and does not
// move on to the next player actor.
TEST_F(PlayerActorName, IsTheFirstPlayerActorElsePlayer) {
    struct Case {
        std::vector<std::pair<std::string, bool>> actors;
        const char* name;
    } cases[] = {
        {{{"Guard", false}, {"Hero", true}, {"Sidekick", true}}, "Hero"},
        {{{"Guard", false}}, "Player"},
        {{{"", true}, {"Hero", true}}, "Player"},
    };
    Template t = Template::WithDefaultFields();
    // Counts on across the cases, so no actor id comes up twice.
    int id = 1;
    for (const Case& c : cases) {
        auto db = std::make_unique<DialogueDatabase>("Names");
        for (const auto& [name, isPlayer] : c.actors) db->actors.push_back(t.CreateActor(id++, name, isPlayer));
        DialogueManager::ResetDatabase(DatabaseResetMode::ReloadAll);
        manager->AddDatabase(db.get());
        // A fresh bridge for each case, because a bridge keeps the name it has once found.
        auto* bridge = engine::GameObject::Create("Bridge")->AddComponent<PlayerLuaBridge>();
        EXPECT_EQ(bridge->GetActorName(), c.name);
        bridge->RecordToLua();  // nothing to record without a hub, inventory or handler
        // The manager was given a bare pointer, so the database is taken out before db destroys it
        // at the end of the pass.
        manager->RemoveDatabase(db.get());
        EXPECT_EQ(bridge->GetActorName(), c.name);  // kept for the component's life
    }
}

}  // namespace
}  // namespace dialogue
