/*
 * Keeps named item and weapon records and answers the player hub's events by changing or reading
 * their counts. Requests by name go through one lookup, built from both lists on first use; lists,
 * lookup and current weapon share the same record objects, so a count changed through one is seen
 * through the others. Awake finds the hub and sorts the weapons, which the registration and the
 * weapon numbers rely on. When a weapon switch stops, a timed poll waits for the weapon to be
 * wielded and then stores its record, on which the ammunition handlers work.
 */
#include "framework/components/fp_RecordInventory.h"

#include <algorithm>
#include <optional>
#include <typeinfo>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "engine/text/StringCompare.h"
#include "framework/events/fp_FirstPersonEventHandler.h"

namespace fp {
namespace {

using engine::reflection::Value;
using ValueArray = std::vector<Value>;

// The decoded argument of an attempt. An empty amount leaves the choice of default to the handler:
// 1 unit for items, -1 for ammunition.
struct ItemRequest {
    std::string name;
    std::optional<int> amount;  // only in an array of exactly two
};

// An array whose first element is text; a second element, in an array of two, must be an int.
std::optional<ItemRequest> ReadRequest(const Value& args) {
    if (!args.is<ValueArray>()) return std::nullopt;
    const ValueArray& array = args.get<ValueArray>();
    if (array.empty() || !array[0].is<std::string>()) return std::nullopt;
    ItemRequest request{array[0].get<std::string>(), std::nullopt};
    // One element, or three and more, leaves the amount empty, so the extra values are ignored. A
    // pair with a non-int second element is refused as a whole rather than falling back to the
    // default.
    if (array.size() == 2) {
        if (!array[1].is<int>()) return std::nullopt;
        request.amount = array[1].get<int>();
    }
    return request;
}

// Compares the exact run-time type, so a class derived from WeaponEntry would not count as a
// weapon. Callers rely on a true result for their static casts.
bool IsWeaponRecord(const fp_RecordInventory::ItemEntry& entry) {
    return typeid(entry) == typeid(fp_RecordInventory::WeaponEntry);
}

}  // namespace

// The text names are independent of the C++ names: renaming a method leaves its described name as
// it was until the string is changed too.
void fp_RecordInventory::Describe(engine::reflection::ClassBuilder<fp_RecordInventory, engine::MonoBehaviour>& c) {
    using I = fp_RecordInventory;
    c.field("Items", &I::Items);
    c.field("Weapons", &I::Weapons);
    c.method("AllowStart_SetWeapon", &I::AllowStart_SetWeapon);
    c.method("Stopped_SetWeapon", &I::Stopped_SetWeapon);
    c.method("Started_Dead", &I::Started_Dead);
    c.method("Attempt_AddItem", &I::Attempt_AddItem);
    c.method("Attempt_RemoveItem", &I::Attempt_RemoveItem);
    c.method("Attempt_AddAmmo", &I::Attempt_AddAmmo);
    c.method("Attempt_RefillCurrentWeapon", &I::Attempt_RefillCurrentWeapon);
    c.method("Attempt_DepleteAmmo", &I::Attempt_DepleteAmmo);
    c.method("Receive_GetItemCount", &I::Receive_GetItemCount);
    c.method("get_Value_CurrentWeaponAmmoCount", &I::get_Value_CurrentWeaponAmmoCount);
    c.method("set_Value_CurrentWeaponAmmoCount", &I::set_Value_CurrentWeaponAmmoCount);
    c.method("get_Value_CurrentWeaponClipCount", &I::get_Value_CurrentWeaponClipCount);
    c.method("get_Value_CurrentWeaponClipType", &I::get_Value_CurrentWeaponClipType);
}

bool fp_RecordInventory::NameOrder::operator()(const std::shared_ptr<WeaponEntry>& a,
                                               const std::shared_ptr<WeaponEntry>& b) const {
    // Two missing records compare false both ways and so count as equal, which keeps this a valid
    // strict ordering for the sort.
    if (!a || !b) return a && !b;  // missing records last
    return engine::StringCompare::Compare(a->Name, b->Name, true) < 0;
}

// Only the two lists are carried over. The hub reference, lookup, current weapon and retry state
// start at their defaults, so the copy never points at the source's records. Missing entries stay
// as nulls to keep the positions.
fp_RecordInventory::fp_RecordInventory(const fp_RecordInventory& other) : engine::MonoBehaviour(other) {
    for (const auto& item : other.Items) Items.push_back(item ? item->Clone() : nullptr);
    for (const auto& weapon : other.Weapons)
        Weapons.push_back(weapon ? std::static_pointer_cast<WeaponEntry>(weapon->Clone()) : nullptr);
}

fp_FirstPersonEventHandler* fp_RecordInventory::Player() const noexcept { return player_.get(); }

// The search starts at the root of the hierarchy, so the hub need not sit on this object or below
// it.
void fp_RecordInventory::Awake() {
    player_ = transform()->root()->GetComponentInChildren<fp_FirstPersonEventHandler>();
    // Stable, so records of equal names keep their inspector order (the later one wins).
    std::stable_sort(Weapons.begin(), Weapons.end(), NameOrder{});
}

void fp_RecordInventory::OnEnable() {
    if (fp_FirstPersonEventHandler* player = Player()) player->Register(this);
}

void fp_RecordInventory::OnDisable() {
    if (fp_FirstPersonEventHandler* player = Player()) player->Unregister(this);
}

void fp_RecordInventory::BuildLookup() {
    if (lookupBuilt_) return;
    lookupBuilt_ = true;
    // From the last record to the first: within a list the last of a name wins, and a weapon
    // named like an item is dropped.
    auto walk = [this](auto& list) {
        // The test runs before the decrement, so index 0 is still visited and an empty list ends
        // at once. Going backwards also makes the erase harmless to the walk, since only entries
        // already visited shift. With A, B, A the last A and then B are recorded, and the first A
        // is erased.
        for (std::size_t i = list.size(); i-- > 0;) {
            const auto& record = list[i];
            if (!record) continue;
            if (lookup_.contains(record->Name)) {
                list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
                continue;
            }
            lookup_.emplace(record->Name, record);
            lookupOrder_.push_back(record);
        }
    };
    // Items must go first: that is what lets an item's name shut out a weapon of the same name.
    walk(Items);
    walk(Weapons);
}

// Logs nothing on a miss, which suits queries; the Get functions add the error. Names match
// exactly, including case, unlike the sort order. The pointer is owned by the lookup's record.
fp_RecordInventory::ItemEntry* fp_RecordInventory::Find(std::string_view name) {
    BuildLookup();
    auto it = lookup_.find(std::string(name));
    return it == lookup_.end() ? nullptr : it->second.get();
}

bool fp_RecordInventory::HaveItem(const Value& name) {
    if (!name.is<std::string>()) return false;
    const ItemEntry* record = Find(name.get<std::string>());
    return record && record->Count > 0;
}

fp_RecordInventory::ItemEntry* fp_RecordInventory::GetItemEntry(std::string_view name) {
    ItemEntry* record = Find(name);
    if (!record)
        engine::Debug::LogError("fp_RecordInventory " + ToString() + ": no record named '" + std::string(name) + "'.",
                                this);
    return record;
}

fp_RecordInventory::WeaponEntry* fp_RecordInventory::GetWeaponEntry(std::string_view name) {
    // Uses the silent search so that a miss logs one error, the weapon-specific one.
    ItemEntry* record = Find(name);
    if (!record) {
        engine::Debug::LogError(
            "fp_RecordInventory " + ToString() + ": no weapon record named '" + std::string(name) + "'.", this);
        return nullptr;
    }
    if (!IsWeaponRecord(*record)) {
        engine::Debug::LogError(
            "fp_RecordInventory " + ToString() + ": the record '" + std::string(name) + "' is not a weapon record.",
            this);
        return nullptr;
    }
    return static_cast<WeaponEntry*>(record);
}

std::vector<std::shared_ptr<fp_RecordInventory::WeaponEntry>> fp_RecordInventory::HeldWeapons() {
    BuildLookup();
    std::vector<std::shared_ptr<WeaponEntry>> held;
    for (const auto& record : lookupOrder_)
        if (IsWeaponRecord(*record) && record->Count == 1)
            held.push_back(std::static_pointer_cast<WeaponEntry>(record));
    return held;
}

// Number 0 is always allowed once the argument is present. Otherwise the number is 1-based: with
// three weapons, 3 checks Weapons[2] and 4 is refused. The weapon must also have a count above
// zero.
bool fp_RecordInventory::AllowStart_SetWeapon() {
    fp_FirstPersonEventHandler* player = Player();
    if (!player || !player->SetWeapon) return false;
    const std::optional<int> weapon = player->SetWeapon->ArgumentAs();
    if (!weapon) return false;
    if (*weapon == 0) return true;
    if (*weapon < 0 || *weapon > static_cast<int>(Weapons.size())) return false;
    const auto& record = Weapons[static_cast<std::size_t>(*weapon - 1)];
    return record && HaveItem(Value(record->Name));
}

void fp_RecordInventory::Stopped_SetWeapon() { RefreshCurrentWeapon(); }

// Runs on the stop of a weapon switch and then calls itself through the timer while nothing is
// wielded. With 50 tries of 0.1 s it waits about 5 seconds before reading the name regardless.
void fp_RecordInventory::RefreshCurrentWeapon() {
    fp_FirstPersonEventHandler* player = Player();
    if (!player) return;
    if (!player->CurrentWeaponWielded->Get() && refreshTries_ < kMaxRefreshTries) {
        ++refreshTries_;
        if (refresh_.empty())
            refresh_ =
                fp_Timer::Callback::Method(this, &fp_RecordInventory::RefreshCurrentWeapon, "RefreshCurrentWeapon");
        fp_Timer::In(kRefreshInterval, refresh_);
        return;
    }
    // Reset so the next switch gets its full number of tries.
    refreshTries_ = 0;
    const std::string name = player->CurrentWeaponName->Get();
    // An empty name keeps the previous current weapon, whereas a name without a weapon record
    // clears it.
    if (name.empty()) return;
    WeaponEntry* record = GetWeaponEntry(name);
    // GetWeaponEntry returns a raw pointer, so the shared one is taken from the lookup. The key
    // must exist there, because the record was just found under it.
    currentWeapon_ = record ? std::static_pointer_cast<WeaponEntry>(lookup_.at(name)) : nullptr;
}

void fp_RecordInventory::Started_Dead() {
    if (!lookupBuilt_) return;
    // No null check is needed, since missing records never enter the lookup order.
    for (const auto& record : lookupOrder_) {
        if (!record->ClearOnDeath) continue;
        record->Count = 0;
        if (IsWeaponRecord(*record)) static_cast<WeaponEntry&>(*record).Loaded = 0;
    }
}

// Succeeds when at least one unit fits and drops the rest: with a count of 3, a capacity of 5 and
// an amount of 4, the count becomes 5 and the result is true. A full record gives false.
bool fp_RecordInventory::Attempt_AddItem(Value args) {
    const std::optional<ItemRequest> request = ReadRequest(args);
    if (!request) return false;
    const int amount = request->amount.value_or(1);
    if (amount <= 0) return false;  // a negative amount would take units away and report success
    ItemEntry* record = GetItemEntry(request->name);
    if (!record) return false;
    // Done before the full check, so a record set up with capacity 0 can still take one unit.
    record->Capacity = std::max(1, record->Capacity);
    if (record->Count >= record->Capacity) return false;
    // Counted in 64 bits: a huge amount must not wrap.
    record->Count =
        static_cast<int>(std::min<long long>(static_cast<long long>(record->Count) + amount, record->Capacity));
    return true;
}

bool fp_RecordInventory::Attempt_RemoveItem(Value args) {
    const std::optional<ItemRequest> request = ReadRequest(args);
    if (!request) return false;
    const int amount = request->amount.value_or(1);
    if (amount <= 0) return false;  // a negative amount would raise the count past the capacity
    ItemEntry* record = GetItemEntry(request->name);
    if (!record) return false;
    if (record->Count <= 0) return false;
    // Removing more than is held empties the record and still succeeds: 2 minus 5 gives 0. Both
    // operands are positive here, so the subtraction cannot overflow.
    record->Count = std::max(record->Count - amount, 0);
    return true;
}

// A given amount is added up to the maximum: 7 loaded plus 5 with a maximum of 10 gives 10. The
// weapon is chosen by name and need not be the current one.
bool fp_RecordInventory::Attempt_AddAmmo(Value args) {
    const std::optional<ItemRequest> request = ReadRequest(args);
    if (!request) return false;
    const int amount = request->amount.value_or(-1);
    // -1 fills the weapon; any other amount must add something.
    if (amount != -1 && amount <= 0) return false;
    WeaponEntry* record = GetWeaponEntry(request->name);
    if (!record) return false;
    if (amount == -1)
        record->Loaded = record->MaxLoaded;
    else
        record->Loaded =
            static_cast<int>(std::min<long long>(static_cast<long long>(amount) + record->Loaded, record->MaxLoaded));
    return true;
}

// The checks come before the spending, so a weapon already full costs no clip unit. Loaded is not
// changed here; the result is that of the removal, false when no unit is left.
bool fp_RecordInventory::Attempt_RefillCurrentWeapon() {
    WeaponEntry* weapon = CurrentWeapon();
    if (!weapon) return false;
    if (!GetItemEntry(weapon->ClipName)) return false;
    if (weapon->Loaded >= weapon->MaxLoaded) return false;
    fp_FirstPersonEventHandler* player = Player();
    // A name alone in the array means an amount of 1 in Attempt_RemoveItem.
    if (!player) return false;
    // One clip unit is spent through the hub, normally by this inventory's own handler.
    return player->RemoveItem->Try(Value(ValueArray{Value(weapon->ClipName)}));
}

bool fp_RecordInventory::Attempt_DepleteAmmo() {
    WeaponEntry* weapon = CurrentWeapon();
    if (!weapon) return false;
    if (weapon->Loaded > 0) {
        --weapon->Loaded;
        return true;
    }
    // With nothing loaded, a shot is granted only to a weapon that needs no ammunition, and
    // nothing is counted down.
    return weapon->MaxLoaded == 0;
}

// An unknown name counts as 0 without an error, so it can be asked freely.
int fp_RecordInventory::Receive_GetItemCount(std::string name) {
    const ItemEntry* record = Find(name);
    return record ? record->Count : 0;
}

int fp_RecordInventory::get_Value_CurrentWeaponAmmoCount() {
    const WeaponEntry* weapon = CurrentWeapon();
    return weapon ? weapon->Loaded : 0;
}

void fp_RecordInventory::set_Value_CurrentWeaponAmmoCount(int value) {
    if (WeaponEntry* weapon = CurrentWeapon()) weapon->Loaded = value;
}

int fp_RecordInventory::get_Value_CurrentWeaponClipCount() {
    const WeaponEntry* weapon = CurrentWeapon();
    if (!weapon) return 0;
    // Searched silently, so a weapon whose clip has no record reads as 0 here, while refilling it
    // logs an error.
    const ItemEntry* clip = Find(weapon->ClipName);
    return clip ? clip->Count : 0;
}

std::string fp_RecordInventory::get_Value_CurrentWeaponClipType() {
    const WeaponEntry* weapon = CurrentWeapon();
    return weapon ? weapon->ClipName : std::string();
}

}  // namespace fp
