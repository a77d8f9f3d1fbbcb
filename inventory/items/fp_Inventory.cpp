/*
 * Holds plain items, unit banks bound to items, and internal unit banks that keep loose units by
 * type, and checks caps and space as things are given. The TryGive calls test the limits and pass
 * on to the DoAdd calls; those and the DoRemove calls change the lists. GetItem answers from
 * caches of raw pointers into these lists, so a change to the item or bank list must mark the
 * caches dirty before the next lookup. Awake records the contents, and Reset gives them again.
 * Other components reach the inventory through target events registered while it is enabled.
 */
#include "inventory/items/fp_Inventory.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "engine/reflection/Delegate.h"
#include "framework/events/fp_TargetEvent.h"
#include "framework/utility/fp_Utility.h"
#include "inventory/items/fp_InventoryNames.h"

namespace fp {

namespace in = inventory_names;

void fp_Inventory::Describe(engine::reflection::ClassBuilder<fp_Inventory, engine::MonoBehaviour>& c) {
    c.field("CapsEnabled", &fp_Inventory::CapsEnabled);
    c.field("SpaceEnabled", &fp_Inventory::SpaceEnabled);
    c.field("SpaceMode", &fp_Inventory::SpaceMode);
    c.field("AllowOnlyListed", &fp_Inventory::AllowOnlyListed);
}

// The reserve only spares the type cache early rehashing; it does not limit the number of types.
fp_Inventory::fp_Inventory() { itemsByType_.reserve(100); }

// Clones each record so that both inventories own their own. The lookup caches are not copied,
// since their pointers lead to the source's records.
fp_Inventory::fp_Inventory(const fp_Inventory& other)
    : engine::MonoBehaviour(other),
      ItemCaps(other.ItemCaps),
      CapsEnabled(other.CapsEnabled),
      SpaceEnabled(other.SpaceEnabled),
      SpaceMode(other.SpaceMode),
      AllowOnlyListed(other.AllowOnlyListed),
      totalSpace_(other.totalSpace_),
      usedSpace_(other.usedSpace_) {
    itemsByType_.reserve(100);
    for (const auto& item : other.ItemInstances) ItemInstances.push_back(item->Clone());
    auto copyBanks = [this](const auto& from, auto& to) {
        for (const auto& bank : from) {
            std::unique_ptr<fp_ItemInstance> copy = bank->Clone();
            // Ownership passes through a raw pointer here because Clone returns the base type;
            // emplace_back below takes it over again.
            auto* typed = static_cast<fp_UnitBankInstance*>(copy.release());
            // The copied bank must refer to the inventory that now owns it, not to the source.
            typed->Inventory = this;
            to.emplace_back(typed);
        }
    };
    copyBanks(other.UnitBankInstances, UnitBankInstances);
    copyBanks(other.InternalUnitBanks, InternalUnitBanks);
}

fp_Inventory::~fp_Inventory() = default;

float fp_Inventory::TotalSpace() const { return std::max(-1.0f, totalSpace_); }
float fp_Inventory::UsedSpace() const { return std::max(0.0f, usedSpace_); }
void fp_Inventory::SetUsedSpace(float value) { usedSpace_ = std::max(0.0f, value); }
// An overfull inventory has no room rather than negative room: 12 used of 10 gives 0, not -2.
float fp_Inventory::RemainingSpace() const { return std::max(0.0f, TotalSpace() - UsedSpace()); }

// The contents are recorded here, before Start recounts them, so Reset returns to what the object
// had when it awoke.
void fp_Inventory::Awake() { SaveInitialState(); }
void fp_Inventory::Start() { Refresh(); }
void fp_Inventory::OnEnable() { RegisterTargetEvents(true); }
void fp_Inventory::OnDisable() { RegisterTargetEvents(false); }

void fp_Inventory::RegisterTargetEvents(bool add) {
    if (!add) {
        // Only this component's callbacks: the transform is shared (a player's root carries
        // the controller's and the camera's events too).
        fp_TargetEventStore::UnregisterComponent(this);
        return;
    }
    engine::Transform* t = transform();
    using Self = fp_Inventory;
    fp_TargetEventReturn<fp_Inventory*>::Register(t, in::kGetInventory,
                                                  engine::Delegate<fp_Inventory*()>::Method(this, &Self::GetInventory));
    fp_TargetEventReturn<fp_ItemType*, int, bool>::Register(
        t, in::kTryGiveItem, engine::Delegate<bool(fp_ItemType*, int)>::Method(this, &Self::GiveItemEvent));
    fp_TargetEventReturn<fp_ItemType*, int, bool>::Register(
        t, in::kTryGiveItems, engine::Delegate<bool(fp_ItemType*, int)>::Method(this, &Self::TryGiveItems));
    fp_TargetEventReturn<fp_UnitBankType*, int, int, bool>::Register(
        t, in::kTryGiveUnitBank, engine::Delegate<bool(fp_UnitBankType*, int, int)>::Method(this, &Self::GiveUnitBankEvent));
    // The cast picks the overload that takes a unit type; the name alone is ambiguous because
    // another overload takes a bank.
    fp_TargetEventReturn<fp_UnitType*, int, bool>::Register(
        t, in::kTryGiveUnits,
        engine::Delegate<bool(fp_UnitType*, int)>::Method(this, static_cast<bool (Self::*)(fp_UnitType*, int)>(&Self::TryGiveUnits)));
    fp_TargetEventReturn<fp_UnitBankType*, int, int, bool>::Register(
        t, in::kTryDeduct, engine::Delegate<bool(fp_UnitBankType*, int, int)>::Method(this, &Self::TryDeduct));
    fp_TargetEventReturn<fp_ItemType*, int>::Register(t, in::kGetItemCount,
                                                      engine::Delegate<int(fp_ItemType*)>::Method(this, &Self::GetItemCount));
}

// These two wrappers exist in the exact shape the events call: the methods behind them take a
// further source location parameter, which a delegate of this signature cannot bind.
bool fp_Inventory::GiveItemEvent(fp_ItemType* type, int id) { return TryGiveItem(type, id); }
bool fp_Inventory::GiveUnitBankEvent(fp_UnitBankType* type, int units, int id) { return TryGiveUnitBank(type, units, id); }

// ---- Giving

bool fp_Inventory::TryGiveItems(fp_ItemType* type, int amount) {
    // A give that is refused changes nothing, so every later one would be refused too: a huge
    // amount costs no more than the items that fit.
    bool any = false;
    // The result is true once a single item went in, so a caller that needs the exact number has
    // to compare counts.
    for (int i = 0; i < amount; ++i) {
        if (!TryGiveItem(type, 0)) break;
        any = true;
    }
    return any;
}

bool fp_Inventory::TryGiveItem(fp_ItemType* type, int id, std::source_location where) {
    if (!type) {
        engine::Debug::LogError("fp_Inventory: an item type is needed to give an item (" +
                                fp_Utility::GetErrorLocation(2, false, where) + ").");
        return false;
    }
    // For a unit type the id argument is the number of units: an id of 5 adds five units to the
    // internal bank.
    if (auto* unit = dynamic_cast<fp_UnitType*>(type)) return TryGiveUnits(unit, id);
    // A bank given as an item comes loaded with its type's Capacity.
    if (auto* bank = dynamic_cast<fp_UnitBankType*>(type)) return TryGiveUnitBank(bank, bank->Capacity, id);
    if (CapsEnabled) {
        const int cap = GetItemCap(type);
        // A cap of -1 means no limit. With a cap of 3, a give at count 2 passes and one at count 3
        // is refused.
        if (cap != -1 && GetItemCount(type) >= cap) return false;
    }
    // An item that fills the space exactly still fits: 8 used plus 2 passes with a total of 10.
    if (SpaceEnabled && TotalSpace() < UsedSpace() + type->Space) return false;
    DoAddItem(type, id);
    return true;
}

bool fp_Inventory::TryGiveUnitBank(fp_UnitBankType* bankType, int unitsLoaded, int id, std::source_location where) {
    if (!bankType) {
        engine::Debug::LogError("fp_Inventory: a unit bank type is needed to give a unit bank (" +
                                fp_Utility::GetErrorLocation(1, false, where) + ").");
        return false;
    }
    if (CapsEnabled) {
        const int cap = GetItemCap(bankType);
        if (cap != -1 && GetItemCount(bankType) >= cap) return false;
        // Surplus units are cut, not refused: 40 for a capacity of 30 become 30. A capacity of -1
        // leaves the number alone.
        if (bankType->Capacity != -1) unitsLoaded = std::min(unitsLoaded, bankType->Capacity);
    }
    if (SpaceEnabled) {
        // Mode 1 counts the bank's own space only, mode 0 its units as well. A bank of space 2
        // with 30 units of 0.1 needs 2 in mode 1 and 5 in mode 0.
        if (SpaceMode == 1) {
            if (TotalSpace() < UsedSpace() + bankType->Space) return false;
        } else if (SpaceMode == 0) {
            fp_UnitType* unit = bankType->UnitType.get();
            if (!unit) {
                engine::Debug::LogError("fp_Inventory: the unit bank type '" + bankType->name() +
                                        "' has no unit type, so its space cannot be counted.");
                return false;
            }
            if (TotalSpace() < UsedSpace() + bankType->Space + unit->Space * static_cast<float>(unitsLoaded))
                return false;
        }
    }
    DoAddUnitBank(bankType, id, unitsLoaded);
    return true;
}

bool fp_Inventory::TryGiveUnits(fp_UnitType* unitType, int amount) {
    // Tested before the lookup below, which would otherwise create an empty internal bank for a
    // type that may not be held.
    if (GetItemCap(unitType) == 0) return false;
    return TryGiveUnits(GetInternalUnitBank(unitType), amount);
}

// Cuts the amount down to what fits instead of refusing it whole.
bool fp_Inventory::TryGiveUnits(fp_UnitBankInstance* bank, int amount) {
    if (!bank) return false;
    amount = std::max(0, amount);
    const float unitSpace = bank->UnitType ? bank->UnitType->Space : 0.0f;
    // With 1 space left and units of 0.25, a request for 10 becomes 4. Units in an item's bank
    // take no space in mode 1, so they skip this. Units of space 0 never reach the division,
    // because the remaining space is never below 0.
    if (SpaceEnabled && (bank->IsInternal() || SpaceMode == 0) &&
        RemainingSpace() < unitSpace * static_cast<float>(amount))
        amount = static_cast<int>(RemainingSpace() / unitSpace);
    return DoAddUnits(bank, amount);
}

// ---- Low level

void fp_Inventory::DoAddItem(fp_ItemType* type, int id) {
    ItemInstances.push_back(std::make_unique<fp_ItemInstance>(type, id));
    if (SpaceEnabled) SetUsedSpace(UsedSpace() + type->Space);
    // Both caches go stale with any change to the item or bank list, so the flags are set
    // together.
    itemsByTypeDirty_ = itemsByIdDirty_ = true;
    SetDirty();
}

// Finds the record by address, since types and ids can repeat. Erasing destroys the record, so no
// pointer to it may be used afterwards.
template <class T>
bool fp_Inventory::Erase(std::vector<std::unique_ptr<T>>& list, const fp_ItemInstance* record) {
    auto it = std::find_if(list.begin(), list.end(), [record](const auto& p) { return p.get() == record; });
    if (it == list.end()) return false;
    list.erase(it);
    return true;
}

void fp_Inventory::DoRemoveItem(fp_ItemInstance* item) {
    // Banks live in lists of their own and may take space for their units too, so they have their
    // own removal.
    if (auto* bank = dynamic_cast<fp_UnitBankInstance*>(item)) {
        DoRemoveUnitBank(bank);
        return;
    }
    // Read before the erase, which destroys the item.
    const float space = item && item->Type ? item->Type->Space : 0.0f;
    Erase(ItemInstances, item);
    itemsByTypeDirty_ = itemsByIdDirty_ = true;
    if (SpaceEnabled) SetUsedSpace(std::max(0.0f, UsedSpace() - space));
    SetDirty();
}

void fp_Inventory::DoAddUnitBank(fp_UnitBankType* bankType, int id, int unitsLoaded) {
    auto owned = std::make_unique<fp_UnitBankInstance>(bankType, id, this);
    // The raw pointer stays usable after the move, as the list then owns the same object.
    fp_UnitBankInstance* bank = owned.get();
    UnitBankInstances.push_back(std::move(owned));
    itemsByTypeDirty_ = itemsByIdDirty_ = true;
    if (SpaceEnabled && !bank->IsInternal()) SetUsedSpace(UsedSpace() + bankType->Space);
    bank->TryGiveUnits(unitsLoaded);
    // The units' space follows bank->Count, what the bank really holds, not the number asked for.
    if (SpaceEnabled && !bank->IsInternal() && SpaceMode == 0 && bankType->UnitType)
        SetUsedSpace(UsedSpace() + bankType->UnitType->Space * static_cast<float>(bank->Count));
    SetDirty();
}

void fp_Inventory::DoRemoveUnitBank(fp_UnitBankInstance* bank) {
    if (!bank) return;
    // Neither lookup cache holds internal banks, so removing one leaves the caches valid.
    if (bank->IsInternal()) {
        Erase(InternalUnitBanks, bank);
    } else {
        // The new total is worked out while the bank still exists and stored after the erase. It
        // takes off what DoAddUnitBank put on: the bank's own space and, in mode 0, that of its
        // units.
        float used = usedSpace_;
        if (SpaceEnabled) {
            used -= bank->Type ? bank->Type->Space : 0.0f;
            if (SpaceMode == 0 && bank->UnitType) used -= bank->UnitType->Space * static_cast<float>(bank->Count);
        }
        Erase(UnitBankInstances, bank);
        itemsByTypeDirty_ = itemsByIdDirty_ = true;
        if (SpaceEnabled) usedSpace_ = used;
    }
    SetDirty();
}

bool fp_Inventory::DoAddUnits(fp_UnitBankInstance* bank, int amount) { return bank->DoAddUnits(amount); }
bool fp_Inventory::DoRemoveUnits(fp_UnitBankInstance* bank, int amount) { return bank->DoRemoveUnits(amount); }

// ---- Removing

bool fp_Inventory::TryRemoveUnits(fp_UnitType* unitType, int amount) {
    return DoRemoveUnits(GetInternalUnitBank(unitType), amount);
}

// Removes up to amount records and is true if at least one went: asking for 5 with 2 held removes
// 2 and returns true.
bool fp_Inventory::TryRemoveItems(fp_ItemType* type, int amount) {
    bool any = false;
    for (int i = 0; i < amount; ++i)
        if (TryRemoveItem(type, -1)) any = true;
    return any;
}

// An id below 1 takes the record that the type cache holds for this type.
bool fp_Inventory::TryRemoveItem(fp_ItemType* type, int id) { return TryRemoveItem(GetItem(type, id)); }

bool fp_Inventory::TryRemoveItem(fp_ItemInstance* item) {
    if (!item) return false;
    DoRemoveItem(item);
    SetDirty();
    return true;
}

bool fp_Inventory::TryRemoveUnitBanks(fp_UnitBankType* type, int amount) {
    bool any = false;
    for (int i = 0; i < amount; ++i)
        if (TryRemoveUnitBank(type, -1)) any = true;
    return any;
}

bool fp_Inventory::TryRemoveUnitBank(fp_UnitBankType* type, int id) {
    // The cast gives null for a missing record or a plain item, and the overload called here then
    // returns false.
    return TryRemoveUnitBank(dynamic_cast<fp_UnitBankInstance*>(GetItem(type, id)));
}

bool fp_Inventory::TryRemoveUnitBank(fp_UnitBankInstance* bank) {
    if (!bank) return false;
    DoRemoveUnitBank(bank);
    SetDirty();
    return true;
}

// ---- Units between banks

bool fp_Inventory::TryReload(fp_ItemType* type, int id) { return TryReload(type, id, -1); }
// An amount of -1 asks for a full capacity of units.
bool fp_Inventory::TryReload(fp_ItemType* type, int id, int amount) {
    return TryReload(dynamic_cast<fp_UnitBankInstance*>(GetItem(type, id)), amount);
}
bool fp_Inventory::TryReload(fp_UnitBankInstance* bank) { return TryReload(bank, -1); }

// Moves units from the internal bank of the same unit type, the reserve, into this bank. For
// example, with capacity 30, count 10 and reserve 50, 30 units are taken; if the bank accepts 20
// of them, the other 10 go back and the reserve ends at 30.
bool fp_Inventory::TryReload(fp_UnitBankInstance* bank, int amount, std::source_location where) {
    if (!bank || bank->IsInternal() || bank->ID == -1) {
        engine::Debug::LogWarning("fp_Inventory: only a unit bank bound to an item can be reloaded (" +
                                  fp_Utility::GetErrorLocation(1, false, where) + ").");
        return false;
    }
    const int before = bank->Count;
    if (before >= bank->Capacity()) return false;
    fp_UnitType* unit = bank->UnitType.get();
    // Creates an empty internal bank if the type has none yet; the reserve is then 0 and the
    // reload ends here.
    const int reserve = GetUnitCount(unit);
    if (reserve < 1) return false;
    if (amount == -1) amount = bank->Capacity();
    TryRemoveUnits(unit, amount);
    // Measured from the reserve itself, so only units that really left it are loaded or returned.
    const int taken = std::max(0, reserve - GetUnitCount(unit));
    if (!DoAddUnits(bank, taken)) {
        // The bank took nothing, so the units are offered back to the reserve.
        TryGiveUnits(unit, taken);
        return false;
    }
    const int added = std::max(0, bank->Count - before);
    if (added < 1) return false;
    if (taken > added) TryGiveUnits(unit, taken - added);
    return true;
}

bool fp_Inventory::TryDeduct(fp_UnitBankType* type, int id, int amount) {
    // An id of 0 or below means whichever bank the type cache holds for this type.
    fp_ItemInstance* record = id <= 0 ? GetItem(type) : GetItem(type, id);
    auto* bank = dynamic_cast<fp_UnitBankInstance*>(record);
    if (!bank) return false;
    if (!DoRemoveUnits(bank, amount)) return false;
    if (bank->Count > 0) return true;
    // Removal destroys the bank, so this has to be the last use of it.
    if (fp_UnitBankType* bankType = bank->BankType(); bankType && bankType->RemoveWhenDepleted) DoRemoveUnitBank(bank);
    return true;
}

// ---- Queries

void fp_Inventory::RebuildTypeCache() {
    itemsByType_.clear();
    // try_emplace keeps the first entry for a type: the earliest record in a list wins, and plain
    // items come before banks.
    for (const auto& item : ItemInstances) itemsByType_.try_emplace(item->Type.get(), item.get());
    for (const auto& bank : UnitBankInstances) itemsByType_.try_emplace(bank->Type.get(), bank.get());
    itemsByTypeDirty_ = false;
}

fp_ItemInstance* fp_Inventory::GetItem(fp_ItemType* type) {
    if (itemsByTypeDirty_) RebuildTypeCache();
    if (!type) return nullptr;
    auto found = itemsByType_.find(type);
    if (found == itemsByType_.end()) return nullptr;
    // A null entry is not trusted as an answer; the cache is rebuilt once and asked again.
    if (!found->second) {
        RebuildTypeCache();
        found = itemsByType_.find(type);
        return found == itemsByType_.end() ? nullptr : found->second;
    }
    return found->second;
}

fp_ItemInstance* fp_Inventory::GetItem(fp_ItemType* type, int id, std::source_location where) {
    if (!type) {
        engine::Debug::LogError("fp_Inventory: an item type is needed to find an item (" +
                                fp_Utility::GetErrorLocation(1, true, where) + ").");
        return nullptr;
    }
    if (id < 1) return GetItem(type);
    // The id cache is emptied on the first lookup after a change and then filled one found id at a
    // time. Misses are not stored.
    if (itemsByIdDirty_) {
        itemsById_.clear();
        itemsByIdDirty_ = false;
    }
    auto found = itemsById_.find(id);
    if (found == itemsById_.end()) {
        fp_ItemInstance* record = GetItemInstance(type, id);
        if (record) itemsById_.emplace(id, record);
        return record;
    }
    // The cache is keyed by id alone. If a record of one type is stored under id 7, asking for id
    // 7 of another type logs the warning and falls back to a search of the lists, which can still
    // find it.
    if (found->second && found->second->Type.get() == type) return found->second;
    engine::Debug::LogWarning("fp_Inventory: the id " + std::to_string(id) + " belongs to an item of another type than '" +
                              type->name() + "'.");
    return GetItemInstance(type, id);
}

fp_ItemInstance* fp_Inventory::GetItem(std::string_view name) {
    // The first match wins, in the order internal banks, item banks, plain items. An internal bank
    // goes by the name of its unit type.
    for (const auto& bank : InternalUnitBanks)
        if (bank->UnitType && bank->UnitType->name() == name) return bank.get();
    for (const auto& bank : UnitBankInstances)
        if (bank->Type && bank->Type->name() == name) return bank.get();
    for (const auto& item : ItemInstances)
        if (item->Type && item->Type->name() == name) return item.get();
    return nullptr;
}

fp_ItemInstance* fp_Inventory::GetItemInstance(fp_ItemType* type, int id) {
    // Banks are searched before plain items, and an id of -1 matches any record of the type.
    for (const auto& bank : UnitBankInstances)
        if (bank->Type.get() == type && (id == -1 || bank->ID == id)) return bank.get();
    for (const auto& item : ItemInstances)
        if (item->Type.get() == type && (id == -1 || item->ID == id)) return item.get();
    return nullptr;
}

bool fp_Inventory::HaveItem(fp_ItemType* type, int id) { return type && GetItem(type, id); }

// Finds the internal bank of a unit type or creates it, so even a plain count can add an empty
// bank; HaveInternalUnitBank asks without creating. The pointer survives later growth of the list,
// because the list holds owning pointers and not the banks themselves.
fp_UnitBankInstance* fp_Inventory::GetInternalUnitBank(fp_UnitType* unitType) {
    for (const auto& bank : InternalUnitBanks)
        if (typeid(*bank) == typeid(fp_UnitBankInstance) && !bank->Type && bank->UnitType.get() == unitType)
            return bank.get();
    SetDirty();
    auto bank = fp_UnitBankInstance::FromUnitType(unitType, this);
    // A new bank starts with the current cap as its capacity; later changes arrive through
    // SetItemCap or Refresh.
    bank->SetCapacity(GetItemCap(unitType));
    InternalUnitBanks.push_back(std::move(bank));
    return InternalUnitBanks.back().get();
}

bool fp_Inventory::HaveInternalUnitBank(fp_UnitType* unitType) {
    return std::any_of(InternalUnitBanks.begin(), InternalUnitBanks.end(), [unitType](const auto& bank) {
        return typeid(*bank) == typeid(fp_UnitBankInstance) && !bank->Type && bank->UnitType.get() == unitType;
    });
}

// Brings the internal banks' capacities in line with the caps, then adds up the used space anew
// from the records instead of adjusting the running total.
void fp_Inventory::Refresh() {
    for (const auto& bank : InternalUnitBanks) bank->SetCapacity(GetItemCap(bank->UnitType.get()));
    if (!SpaceEnabled) return;
    float used = 0.0f;
    for (const auto& item : ItemInstances) used += item->Type ? item->Type->Space : 0.0f;
    for (const auto& bank : UnitBankInstances) {
        const float own = bank->Type ? bank->Type->Space : 0.0f;
        const float units = bank->UnitType ? bank->UnitType->Space * static_cast<float>(bank->Count) : 0.0f;
        if (SpaceMode == 1) used += own;
        else if (SpaceMode == 0) used += own + units;
    }
    // Loose units take space in either mode, in line with the test in TryGiveUnits.
    for (const auto& bank : InternalUnitBanks)
        used += bank->UnitType ? bank->UnitType->Space * static_cast<float>(bank->Count) : 0.0f;
    SetUsedSpace(used);
}

int fp_Inventory::GetItemCount(fp_ItemType* type) {
    // Units are counted singly from the internal bank; those loaded in item banks are not
    // included.
    if (auto* unit = dynamic_cast<fp_UnitType*>(type)) return GetUnitCount(unit);
    int count = 0;
    for (const auto& item : ItemInstances)
        if (item->Type.get() == type) ++count;
    for (const auto& bank : UnitBankInstances)
        if (bank->Type.get() == type) ++count;
    return count;
}

void fp_Inventory::SetItemCount(fp_ItemType* type, int amount) {
    if (auto* unit = dynamic_cast<fp_UnitType*>(type)) {
        // Units leave here with the limits still on, so their cap and space still apply.
        SetUnitCount(unit, amount);
        return;
    }
    // A count below 0 empties the item; taken as 0 first, so the difference cannot overflow.
    amount = std::max(0, amount);
    // Both limits are off while the difference is given or removed, so a count above the cap can
    // be set; the saved values are put back at the end.
    const bool caps = CapsEnabled, space = SpaceEnabled;
    CapsEnabled = SpaceEnabled = false;
    const int count = GetItemCount(type);
    if (amount > count) TryGiveItems(type, amount - count);
    else if (amount < count) TryRemoveItems(type, count - amount);
    CapsEnabled = caps;
    SpaceEnabled = space;
}

void fp_Inventory::SetUnitCount(fp_UnitType* unitType, int amount) { TrySetUnitCount(GetInternalUnitBank(unitType), amount); }

// Empties the bank and refills it directly, without the cap and space tests of the TryGive calls.
// If the refill fails, the old count is restored.
void fp_Inventory::SetUnitCount(fp_UnitBankInstance* bank, int amount) {
    if (!bank) return;
    amount = std::max(0, amount);
    if (bank->Count == amount) return;
    const int old = bank->Count;
    if (!DoRemoveUnits(bank, bank->Count)) bank->Count = old;
    if (amount == 0) return;
    if (!DoAddUnits(bank, amount)) bank->Count = old;
}

bool fp_Inventory::TrySetUnitCount(fp_UnitType* unitType, int amount) {
    return TrySetUnitCount(GetInternalUnitBank(unitType), amount);
}

// Replaces the count like SetUnitCount, but refills through TryGiveUnits and so under the limits.
// Going from 5 to 12 removes 5 and gives 12; if that is refused, the 5 are put back.
bool fp_Inventory::TrySetUnitCount(fp_UnitBankInstance* bank, int amount) {
    if (!bank) return false;
    amount = std::max(0, amount);
    if (bank->Count == amount) return true;
    const int old = bank->Count;
    if (!DoRemoveUnits(bank, bank->Count)) bank->Count = old;
    if (amount == 0) return true;
    // An internal bank goes by its unit type, which adds the test for a cap of 0.
    const bool given = bank->IsInternal() ? TryGiveUnits(bank->UnitType.get(), amount) : TryGiveUnits(bank, amount);
    if (!given) {
        bank->Count = old;
        return false;
    }
    return true;
}

// Returns -1 for no limit. With AllowOnlyListed on, a type missing from ItemCaps gets 0 and so
// cannot be given.
int fp_Inventory::GetItemCap(fp_ItemType* type) {
    if (!CapsEnabled) return -1;
    for (const ItemCap& cap : ItemCaps)
        if (cap.Type.get() == type) return cap.Cap;
    return AllowOnlyListed ? 0 : -1;
}

// Changes the listed cap or adds one. With clamp, what is held above it goes at once: a cap of 2
// with 5 held removes 3, while -1 removes nothing.
void fp_Inventory::SetItemCap(fp_ItemType* type, int cap, bool clamp) {
    SetDirty();
    auto entry = std::find_if(ItemCaps.begin(), ItemCaps.end(), [type](const ItemCap& c) { return c.Type.get() == type; });
    if (entry != ItemCaps.end()) entry->Cap = cap;
    else ItemCaps.emplace_back(type, cap);
    if (auto* unit = dynamic_cast<fp_UnitType*>(type)) {
        for (const auto& bank : InternalUnitBanks) {
            if (bank->UnitType.get() != unit) continue;
            // The bank keeps its own copy of the cap as capacity, so it has to be told of the
            // change.
            bank->SetCapacity(cap);
            if (clamp) bank->ClampToCapacity();
        }
        return;
    }
    if (clamp && cap != -1) {
        // A cap below 0 lets none be given, so the clamp keeps none; the difference stays in range.
        const int keep = std::max(0, cap);
        const int count = GetItemCount(type);
        if (count > keep) TryRemoveItems(type, count - keep);
    }
}

int fp_Inventory::GetUnitCount(fp_UnitType* unitType) { return GetInternalUnitBank(unitType)->Count; }

void fp_Inventory::SaveInitialState() {
    // Loose units need no id and plain items no amount, so those fields hold 0 and 1; Reset does
    // not read them for these kinds.
    for (const auto& bank : InternalUnitBanks) StartItems.push_back({bank->UnitType.get(), 0, bank->Count});
    for (const auto& bank : UnitBankInstances) StartItems.push_back({bank->Type.get(), bank->ID, bank->Count});
    for (const auto& item : ItemInstances) StartItems.push_back({item->Type.get(), item->ID, 1});
}

void fp_Inventory::Reset() {
    // Emptied first, because the gives below add to what is held. They pass the usual caps and
    // space tests, so an entry that no longer fits is left out or cut down.
    Clear();
    for (const StartItemRecord& record : StartItems) {
        fp_ItemType* type = record.Type.get();
        // An entry whose type no longer exists is skipped.
        if (!type) continue;
        if (auto* bank = dynamic_cast<fp_UnitBankType*>(type)) TryGiveUnitBank(bank, record.Amount, record.ID);
        else if (auto* unit = dynamic_cast<fp_UnitType*>(type)) TryGiveUnits(unit, record.Amount);
        else TryGiveItem(type, record.ID);
    }
}

void fp_Inventory::Clear() {
    // Each removal shortens its list, so the loops run from the end and the indices still to come
    // stay valid.
    for (int i = static_cast<int>(InternalUnitBanks.size()) - 1; i >= 0; --i) DoRemoveUnitBank(InternalUnitBanks[i].get());
    for (int i = static_cast<int>(UnitBankInstances.size()) - 1; i >= 0; --i) DoRemoveUnitBank(UnitBankInstances[i].get());
    for (int i = static_cast<int>(ItemInstances.size()) - 1; i >= 0; --i) DoRemoveItem(ItemInstances[i].get());
}

void fp_Inventory::SetTotalSpace(float value) {
    SetDirty();
    // A negative total becomes 0, which leaves no room for anything that takes space while
    // SpaceEnabled is on.
    totalSpace_ = std::max(0.0f, value);
}

}  // namespace fp
