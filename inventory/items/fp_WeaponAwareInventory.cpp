/*
 * Ties an inventory's records to the weapons of the handler on the same object. A weapon leads to
 * its fp_ItemIdentifier, whose Type and ID lead to the item or bank held here; the hub answers
 * follow that path to count, spend, reload and allow weapon switches. The Do* overrides run the
 * base operation and then wield, unwield or schedule a reload through the player's hub. Lookups
 * are cached, and the record of the wielded weapon is dropped by SetDirty because records come and
 * go. Awake must run before anything is removed, as it fills the timer callbacks that removals
 * schedule.
 */
#include "inventory/items/fp_WeaponAwareInventory.h"

#include <algorithm>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/device/Application.h"
#include "engine/log/Debug.h"
#include "engine/scene/Resources.h"
#include "framework/events/fp_PlayerEventHandler.h"
#include "framework/motion/fp_Gameplay.h"

namespace fp {

using engine::reflection::Value;

namespace {
bool Playing() { return engine::Application::isPlaying(); }
}  // namespace

// The names are plain text, so renaming a C++ method does not rename its entry; both have to be
// changed together.
void fp_WeaponAwareInventory::Describe(
    engine::reflection::ClassBuilder<fp_WeaponAwareInventory, fp_Inventory>& c) {
    using C = fp_WeaponAwareInventory;
    c.method("AllowStart_SetWeapon", &C::AllowStart_SetWeapon);
    c.method("Attempt_DepleteAmmo", &C::Attempt_DepleteAmmo);
    c.method("Attempt_RefillCurrentWeapon", &C::Attempt_RefillCurrentWeapon);
    c.method("Started_Dead", &C::Started_Dead);
    c.method("get_Value_CurrentWeaponAmmoCount", &C::get_Value_CurrentWeaponAmmoCount);
    c.method("set_Value_CurrentWeaponAmmoCount", &C::set_Value_CurrentWeaponAmmoCount);
    c.method("get_Value_CurrentWeaponMaxAmmoCount", &C::get_Value_CurrentWeaponMaxAmmoCount);
    c.method("get_Value_CurrentWeaponClipCount", &C::get_Value_CurrentWeaponClipCount);
    c.method("Receive_GetItemCount", &C::Receive_GetItemCount);
    c.method("Attempt_AddItem", &C::Attempt_AddItem);
    c.method("Attempt_RemoveItem", &C::Attempt_RemoveItem);
    c.method("get_Value_CurrentAmmoIcon", &C::get_Value_CurrentAmmoIcon);
    c.method("Attempt_AddAmmo", &C::Attempt_AddAmmo);
    c.method("get_Value_CurrentWeaponClipType", &C::get_Value_CurrentWeaponClipType);
}

void fp_FirstPersonInventory::Describe(
    engine::reflection::ClassBuilder<fp_FirstPersonInventory, fp_WeaponAwareInventory>&) {}
void fp_PlayerInventory::Describe(engine::reflection::ClassBuilder<fp_PlayerInventory, fp_WeaponAwareInventory>&) {}

// The policy values are, in order, the warning on Awake, the error text for missing components and
// free firing for weapons of type 2. This class warns and makes type 2 spend units;
// fp_PlayerInventory does the reverse.
fp_FirstPersonInventory::fp_FirstPersonInventory()
    : fp_WeaponAwareInventory({true,
                               "fp_FirstPersonInventory needs a player event hub and a weapon handler on its object.",
                               false}) {}

fp_PlayerInventory::fp_PlayerInventory()
    : fp_WeaponAwareInventory({false, "fp_PlayerInventory needs a player event hub and a weapon handler on its object.",
                               true}) {}

// Zero means that no bank is held for the weapon, while -1 means a bank without a limit, so
// callers must not treat the two alike.
int fp_PlayerInventory::GetUnitCapacity(fp_Weapon* weapon) {
    fp_UnitBankInstance* bank = GetUnitBankOfWeapon(weapon);
    return bank ? bank->Capacity() : 0;
}

fp_WeaponAwareInventory::fp_WeaponAwareInventory(Policy policy) : policy_(policy) {}

// Copies only settings and policy. The component references, weapon tables, record pointers, seen
// types and callbacks start empty, because they belong to the source's own object and records; the
// copy finds its own on first use and binds its callbacks in Awake.
fp_WeaponAwareInventory::fp_WeaponAwareInventory(const fp_WeaponAwareInventory& other)
    : fp_Inventory(other), AutoWield(other.AutoWield), Misc(other.Misc), policy_(other.policy_) {}

// Looked up on first use and again whenever the reference is empty, so it can be called before
// Awake. The answer may be null, and callers check for it.
fp_PlayerEventHandler* fp_WeaponAwareInventory::Player() {
    if (!player_) player_ = GetComponent<fp_PlayerEventHandler>();
    return player_.get();
}

fp_WeaponHandler* fp_WeaponAwareInventory::WeaponHandler() {
    if (!weaponHandler_) weaponHandler_ = GetComponent<fp_WeaponHandler>();
    return weaponHandler_.get();
}

void fp_WeaponAwareInventory::Awake() {
    if (policy_.warnOnAwake)
        engine::Debug::LogWarning("fp_FirstPersonInventory on '" + gameObject()->name() +
                                  "' is the older form of fp_PlayerInventory; it keeps working.");
    fp_Inventory::Awake();
    Callbacks& cb = callbacks_.value;
    // The callbacks are bound to this instance and kept as members, so the removal and unwield
    // paths schedule the same callback objects each time.
    cb.autoReload = fp_Timer::Callback::Method(this, &fp_WeaponAwareInventory::TryAutoReload);
    cb.nextWeapon = fp_Timer::Callback::Method(this, &fp_WeaponAwareInventory::TrySetNextWeapon);
    cb.missingCheck = fp_Timer::Callback::Method(this, &fp_WeaponAwareInventory::UnwieldMissingWeapon);
    if (!Player() || !WeaponHandler()) engine::Debug::LogError(policy_.missingComponentsMessage);
}

void fp_WeaponAwareInventory::OnEnable() {
    fp_Inventory::OnEnable();
    // Registration comes before the weapon check, so that this inventory is already on the hub
    // when UnwieldMissingWeapon asks it to start SetWeapon.
    if (fp_PlayerEventHandler* p = Player()) p->Register(this);
    UnwieldMissingWeapon();
}

void fp_WeaponAwareInventory::OnDisable() {
    fp_Inventory::OnDisable();
    if (fp_PlayerEventHandler* p = Player()) p->Unregister(this);
}

// ---- Weapons and their items

void fp_WeaponAwareInventory::BuildWeaponTables() {
    fp_WeaponHandler* handler = WeaponHandler();
    // Before the player wakes its weapons are not listed yet.
    if (!handler || !handler->gameObject()->activeInHierarchy()) return;
    // Set only past the early return, so a call made too soon leaves the tables unbuilt and the
    // next lookup tries again.
    tablesBuilt_ = true;
    for (const auto& ref : handler->Weapons()) {
        fp_Weapon* weapon = ref.get();
        if (!weapon) continue;
        fp_ItemIdentifier* identifier = weapon->GetComponent<fp_ItemIdentifier>();
        if (!identifier) continue;
        weaponIdentifiers_[weapon->GetInstanceID()] = identifier;
        auto* bankType = dynamic_cast<fp_UnitBankType*>(identifier->Type.get());
        if (bankType && bankType->UnitType) weaponsByUnitType_[bankType->UnitType->GetInstanceID()].emplace_back(weapon);
    }
}

// Answers from the table first, then asks the weapon itself and remembers the result, which covers
// weapons that were absent when the table was built. Outside play, and for a null weapon, the
// answer is null.
fp_ItemIdentifier* fp_WeaponAwareInventory::GetItemIdentifier(fp_Weapon* weapon) {
    if (!Playing() || !weapon) return nullptr;
    if (!tablesBuilt_) BuildWeaponTables();
    auto found = weaponIdentifiers_.find(weapon->GetInstanceID());
    if (found != weaponIdentifiers_.end() && found->second) return found->second.get();
    fp_ItemIdentifier* identifier = weapon->GetComponent<fp_ItemIdentifier>();
    if (!identifier || !identifier->Type) return nullptr;
    weaponIdentifiers_[weapon->GetInstanceID()] = identifier;
    return identifier;
}

fp_ItemInstance* fp_WeaponAwareInventory::GetItemOfWeapon(fp_Weapon* weapon) {
    fp_ItemIdentifier* identifier = GetItemIdentifier(weapon);
    return identifier ? GetItem(identifier->Type.get()) : nullptr;
}

fp_UnitBankInstance* fp_WeaponAwareInventory::GetUnitBankOfWeapon(fp_Weapon* weapon) {
    // Null both when the weapon's item is not held and when it is held as a plain item; the
    // counting methods below turn either case into 0.
    return dynamic_cast<fp_UnitBankInstance*>(GetItemOfWeapon(weapon));
}

int fp_WeaponAwareInventory::GetUnitCount(fp_Weapon* weapon) {
    fp_UnitBankInstance* bank = GetUnitBankOfWeapon(weapon);
    return bank ? bank->Count : 0;
}

// Counts the loose units of the type this weapon's bank takes, not the units loaded in the bank.
// Weapons that share a unit type therefore report the same reserve.
int fp_WeaponAwareInventory::GetReserveCount(fp_Weapon* weapon) {
    fp_UnitBankInstance* bank = GetUnitBankOfWeapon(weapon);
    return bank ? fp_Inventory::GetUnitCount(bank->UnitType.get()) : 0;
}

// Searches the handler's weapons for one whose held item has the same Type, and caches the hit by
// record address. IDs are not compared, so with two records of one type the first matching weapon
// is returned for both. On a miss nothing is cached, and the next call searches again.
fp_Weapon* fp_WeaponAwareInventory::GetWeaponOfItem(fp_ItemInstance* item) {
    if (!item) return nullptr;
    auto cached = weaponsByItem_.find(item);
    if (cached != weaponsByItem_.end() && cached->second) return cached->second.get();
    fp_WeaponHandler* handler = WeaponHandler();
    if (!handler) {
        engine::Debug::LogError("fp_WeaponAwareInventory on '" + gameObject()->name() + "' has no weapon handler.");
        return nullptr;
    }
    int index = 0;
    for (const auto& ref : handler->Weapons()) {
        ++index;
        fp_ItemInstance* record = GetItemOfWeapon(ref.get());
        engine::Debug::Log("Weapon " + std::to_string(index) + " maps to " +
                           (record && record->Type ? record->Type->name() : std::string("(no item)")));
        if (record && record->Type.get() == item->Type.get()) {
            weaponsByItem_[item] = ref;
            return ref.get();
        }
    }
    return nullptr;
}

fp_ItemIdentifier* fp_WeaponAwareInventory::CurrentWeaponIdentifier() {
    if (!Playing()) return nullptr;
    fp_WeaponHandler* handler = WeaponHandler();
    return handler ? GetItemIdentifier(handler->CurrentWeapon()) : nullptr;
}

fp_ItemInstance* fp_WeaponAwareInventory::CurrentWeaponInstance() {
    fp_WeaponHandler* handler = WeaponHandler();
    // Index 0 means unarmed. The cached record is cleared here so that it cannot survive putting
    // the weapon away.
    if (Playing() && (!handler || handler->CurrentWeaponIndex() == 0)) {
        currentInstance_ = nullptr;
        return nullptr;
    }
    // The cache holds for the weapon it was found for: a switch between two weapons passes no
    // unarmed frame, so it must not keep the previous weapon's record.
    fp_Weapon* weapon = handler ? handler->CurrentWeapon() : nullptr;
    if (currentInstance_ && currentInstanceWeapon_.get() == weapon) return currentInstance_;
    currentInstance_ = nullptr;
    currentInstanceWeapon_ = weapon;
    fp_ItemIdentifier* identifier = CurrentWeaponIdentifier();
    if (!identifier) {
        // Index 0 makes this call silent: only indices from 1 up produce the warning.
        MissingIdentifierError(0);
        return nullptr;
    }
    // Matches by both type and ID. A null result is stored too, but the cache test above needs a
    // non-null record, so the lookup repeats on the next call.
    currentInstance_ = GetItem(identifier->Type.get(), identifier->ID);
    return currentInstance_;
}

bool fp_WeaponAwareInventory::MissingIdentifierError(int weaponIndex) {
    fp_WeaponHandler* handler = WeaponHandler();
    if (!Playing() || !handler || weaponIndex < 1) return false;
    const auto& weapons = handler->Weapons();
    if (weaponIndex < 1 || weaponIndex > static_cast<int>(weapons.size())) return false;
    // Weapon indices are 1-based and the list is 0-based: index 3 reads weapons[2].
    fp_Weapon* weapon = weapons[weaponIndex - 1].get();
    engine::Debug::LogWarning("The weapon '" + (weapon ? weapon->gameObject()->name() : std::string()) +
                              "' has no fp_ItemIdentifier naming its item; the inventory cannot use it.");
    return false;
}

// ---- Adding and removing

void fp_WeaponAwareInventory::DoAddItem(fp_ItemType* type, int id) {
    // Asked before the base class adds the item; afterwards the new item itself would be found and
    // nothing would ever look new.
    const bool alreadyHad = HaveItem(type, fp_Gameplay::IsMultiplayer ? -1 : id);
    fp_Inventory::DoAddItem(type, id);
    TryWieldNewItem(type, alreadyHad);
}

void fp_WeaponAwareInventory::DoAddUnitBank(fp_UnitBankType* bankType, int id, int unitsLoaded) {
    const bool alreadyHad = HaveItem(bankType, fp_Gameplay::IsMultiplayer ? -1 : id);
    fp_Inventory::DoAddUnitBank(bankType, id, unitsLoaded);
    TryWieldNewItem(bankType, alreadyHad);
}

bool fp_WeaponAwareInventory::DoAddUnits(fp_UnitBankInstance* bank, int amount) {
    if (!bank) return false;
    fp_UnitType* unit = bank->UnitType.get();
    // Read before the units go in, because TryWieldNewItem needs to know whether the reserve was
    // empty until now.
    const int reserveBefore = fp_Inventory::GetUnitCount(unit);
    if (!fp_Inventory::DoAddUnits(bank, amount)) return false;
    // Loading a weapon's own bank ends here. Only loose units arriving in the reserve can cause a
    // weapon to be wielded or reloaded.
    if (!bank->IsInternal()) return true;
    TryWieldNewItem(unit, reserveBefore != 0);
    fp_WeaponHandler* handler = WeaponHandler();
    if (Playing() && handler && handler->CurrentWeaponIndex() == 0) return true;
    // If the wielded weapon uses these units and its bank is empty, a reload is tried at once.
    // With 0 loaded and 12 units picked up it reloads; with 1 still loaded it does not.
    if (auto* current = dynamic_cast<fp_UnitBankInstance*>(CurrentWeaponInstance());
        current && current->UnitType.get() == unit && current->Count == 0)
        if (fp_PlayerEventHandler* p = Player()) p->AutoReload->Try();
    return true;
}

bool fp_WeaponAwareInventory::DoRemoveUnits(fp_UnitBankInstance* bank, int amount) {
    const bool result = fp_Inventory::DoRemoveUnits(bank, amount);
    // Tests the remaining count rather than the result, so a removal refused because the bank is
    // already empty schedules the reload try as well.
    if (bank && bank->Count == 0) fp_Timer::In(kAutoReloadDelay, callbacks_.value.autoReload);
    return result;
}

void fp_WeaponAwareInventory::DoRemoveItem(fp_ItemInstance* item) {
    // Comes before the base removal, since it reads the record's Type and ID to tell whether the
    // wielded weapon depends on it.
    UnwieldIfCurrent(item);
    // The map is keyed by address. An entry left behind could match a later record allocated at
    // the same place and return the wrong weapon.
    weaponsByItem_.erase(item);
    fp_Inventory::DoRemoveItem(item);
}

void fp_WeaponAwareInventory::DoRemoveUnitBank(fp_UnitBankInstance* bank) {
    UnwieldIfCurrent(bank);
    weaponsByItem_.erase(bank);
    fp_Inventory::DoRemoveUnitBank(bank);
}

void fp_WeaponAwareInventory::Refresh() {
    fp_Inventory::Refresh();
    // The base refresh may change what is held, so the wielded weapon is checked against the
    // result afterwards.
    UnwieldMissingWeapon();
}

// ---- Wielding

void fp_WeaponAwareInventory::TryWieldNewItem(fp_ItemType* type, bool alreadyHad) {
    if (!type) return;
    // The type is recorded before the early returns below, so an item given before the hub is
    // initialized already counts as seen and will not trigger FirstTimeOnly later.
    const bool seenBefore = !ItemTypesSeen.insert(type->GetInstanceID()).second;
    fp_WeaponHandler* handler = WeaponHandler();
    fp_PlayerEventHandler* player = Player();
    if (!handler || !player || !player->Initialized()) return;
    const int index = handler->CurrentWeaponIndex();
    fp_Weapon* current = handler->CurrentWeapon();
    const bool wield = AutoWield.Always || (AutoWield.IfUnarmed && index < 1) ||
                       (AutoWield.IfOutOfAmmo && index >= 1 && current && current->WeaponType != 2 &&
                        player->CurrentWeaponAmmoCount->Get() < 1) ||
                       (AutoWield.IfNotPresent && !AutoWield.FirstTimeOnly && !alreadyHad) ||
                       (AutoWield.FirstTimeOnly && !seenBefore);
    if (!wield) return;
    // A loose unit type belongs to no weapon directly; it is matched through the weapons whose
    // banks take it.
    if (auto* unit = dynamic_cast<fp_UnitType*>(type)) TryWieldByUnit(unit);
    else TryWield(GetItem(type));
}

void fp_WeaponAwareInventory::TryWield(fp_ItemInstance* item) {
    fp_WeaponHandler* handler = WeaponHandler();
    fp_PlayerEventHandler* player = Player();
    if (!Playing() || !item || !handler || !player || player->Dead->Active() || !handler->isActiveAndEnabled()) return;
    const auto& weapons = handler->Weapons();
    for (std::size_t i = 0; i < weapons.size(); ++i) {
        fp_ItemIdentifier* identifier = GetItemIdentifier(weapons[i].get());
        if (!identifier || identifier->Type.get() != item->Type.get()) continue;
        // An identifier ID of 0 accepts a record with any ID; otherwise both must agree, so ID 2
        // rejects a record with ID 5.
        if (identifier->ID != 0 && identifier->ID != item->ID) continue;
        player->SetWeapon->TryStart(static_cast<int>(i) + 1);
        // Stops at the first match even if the hub refuses the switch, unlike TryWieldByUnit,
        // which goes on to the next weapon.
        return;
    }
}

bool fp_WeaponAwareInventory::TryWieldByUnit(fp_UnitType* unitType) {
    fp_WeaponHandler* handler = WeaponHandler();
    fp_PlayerEventHandler* player = Player();
    if (!handler || !player || !unitType) return false;
    if (!tablesBuilt_) BuildWeaponTables();
    auto found = weaponsByUnitType_.find(unitType->GetInstanceID());
    if (found == weaponsByUnitType_.end()) return false;
    for (const auto& weapon : found->second) {
        const int index = handler->GetWeaponIndex(weapon.get());
        // TryStart can be refused, for instance by AllowStart_SetWeapon when the weapon's item is
        // not held, so the other weapons sharing the unit get their turn.
        if (index > 0 && player->SetWeapon->TryStart(index)) return true;
    }
    return false;
}

void fp_WeaponAwareInventory::UnwieldIfCurrent(fp_ItemInstance* item) {
    fp_WeaponHandler* handler = WeaponHandler();
    fp_PlayerEventHandler* player = Player();
    if (!Playing() || !handler || !player || !item || handler->CurrentWeaponIndex() == 0) return;
    fp_ItemIdentifier* identifier = CurrentWeaponIdentifier();
    if (!identifier) {
        MissingIdentifierError(0);
        return;
    }
    if (item->Type.get() != identifier->Type.get()) return;
    if (identifier->ID != 0 && identifier->ID != item->ID) return;
    // An empty argument is read as index 0 by AllowStart_SetWeapon, which means no weapon. Start
    // is used instead of TryStart because the item is about to go.
    player->SetWeapon->setArgument(Value());
    player->SetWeapon->Start(0.0f);
    // A dead player gets no replacement weapon. The later missing-weapon check is scheduled either
    // way and puts away a weapon whose item is still not held by then.
    if (!player->Dead->Active()) fp_Timer::In(kNextWeaponDelay, callbacks_.value.nextWeapon);
    fp_Timer::In(kMissingWeaponCheckDelay, callbacks_.value.missingCheck);
}

// Puts the wielded weapon away when its item is not held or when it has no identifier. It is
// reached from OnEnable, Refresh and the delayed check, and does nothing outside play or when
// unarmed.
void fp_WeaponAwareInventory::UnwieldMissingWeapon() {
    fp_WeaponHandler* handler = WeaponHandler();
    fp_PlayerEventHandler* player = Player();
    if (!Playing() || !handler || !player || handler->CurrentWeaponIndex() <= 0) return;
    fp_ItemIdentifier* identifier = CurrentWeaponIdentifier();
    if (identifier && HaveItem(identifier->Type.get(), identifier->ID)) return;
    if (!identifier) MissingIdentifierError(handler->CurrentWeaponIndex());
    player->SetWeapon->TryStart(0);
}

void fp_WeaponAwareInventory::TryAutoReload() {
    if (fp_PlayerEventHandler* p = Player()) p->AutoReload->Try();
}

void fp_WeaponAwareInventory::TrySetNextWeapon() {
    if (fp_PlayerEventHandler* p = Player()) p->SetNextWeapon->Try();
}

// ---- Hub answers

bool fp_WeaponAwareInventory::AllowStart_SetWeapon() {
    fp_PlayerEventHandler* player = Player();
    fp_WeaponHandler* handler = WeaponHandler();
    if (!player || !handler) return false;
    const int index = player->SetWeapon->ArgumentAs().value_or(0);
    if (index == 0) return true;
    const auto& weapons = handler->Weapons();
    if (index < 0 || index > static_cast<int>(weapons.size())) return false;
    fp_Weapon* weapon = weapons[index - 1].get();
    fp_ItemIdentifier* identifier = GetItemIdentifier(weapon);
    // A null list entry ends here too, because GetItemIdentifier answers null for it. That is what
    // allows weapon to be dereferenced below.
    if (!identifier) return MissingIdentifierError(index);
    if (!HaveItem(identifier->Type.get(), identifier->ID)) return false;
    // A weapon of type 3 must also have a unit loaded. If its bank is empty, a reload is tried and
    // its success decides the switch.
    if (weapon->WeaponType != 3) return true;
    if (GetUnitCount(weapon) >= 1) return true;
    if (dynamic_cast<fp_UnitBankType*>(identifier->Type.get())) return TryReload(identifier->Type.get(), identifier->ID);
    engine::Debug::LogError("fp_WeaponAwareInventory on '" + gameObject()->name() + "': the thrown weapon '" +
                            weapon->gameObject()->name() + "' needs a unit bank item.");
    return false;
}

bool fp_WeaponAwareInventory::Attempt_DepleteAmmo() {
    fp_ItemIdentifier* identifier = CurrentWeaponIdentifier();
    if (!identifier) return MissingIdentifierError(0);
    // The handler needs no null check here: an identifier was found, and CurrentWeaponIdentifier
    // finds one only through the handler.
    fp_Weapon* current = WeaponHandler()->CurrentWeapon();
    if (policy_.freeTypeTwo && current && current->WeaponType == 2) return true;
    // Tops up from the reserve before the unit is spent. The result is ignored, since TryDeduct
    // settles whether firing is possible.
    if (current && current->WeaponType == 3) TryReload(dynamic_cast<fp_UnitBankInstance*>(CurrentWeaponInstance()));
    return TryDeduct(dynamic_cast<fp_UnitBankType*>(identifier->Type.get()), identifier->ID, 1);
}

bool fp_WeaponAwareInventory::Attempt_RefillCurrentWeapon() {
    fp_ItemIdentifier* identifier = CurrentWeaponIdentifier();
    if (!identifier) return MissingIdentifierError(0);
    auto* bankType = dynamic_cast<fp_UnitBankType*>(identifier->Type.get());
    return bankType && TryReload(bankType, identifier->ID);
}

// Forgetting the seen types lets FirstTimeOnly wield them anew in the next life. The cached record
// is dropped before Reset so that it cannot point at something Reset removes.
void fp_WeaponAwareInventory::Started_Dead() {
    ItemTypesSeen.clear();
    currentInstance_ = nullptr;
    if (Misc.ResetOnDeath) Reset();
}

int fp_WeaponAwareInventory::get_Value_CurrentWeaponAmmoCount() {
    auto* bank = dynamic_cast<fp_UnitBankInstance*>(CurrentWeaponInstance());
    return bank ? bank->Count : 0;
}

void fp_WeaponAwareInventory::set_Value_CurrentWeaponAmmoCount(int value) {
    if (auto* bank = dynamic_cast<fp_UnitBankInstance*>(CurrentWeaponInstance())) bank->TryGiveUnits(value);
}

int fp_WeaponAwareInventory::get_Value_CurrentWeaponMaxAmmoCount() {
    auto* bank = dynamic_cast<fp_UnitBankInstance*>(CurrentWeaponInstance());
    return bank ? bank->Capacity() : 0;
}

int fp_WeaponAwareInventory::get_Value_CurrentWeaponClipCount() {
    auto* bank = dynamic_cast<fp_UnitBankInstance*>(CurrentWeaponInstance());
    return bank ? fp_Inventory::GetUnitCount(bank->UnitType.get()) : 0;
}

int fp_WeaponAwareInventory::Receive_GetItemCount(std::string name) {
    fp_ItemInstance* record = GetItem(std::string_view(name));
    if (!record) return 0;
    // An internal bank has no Type, so its count has to be asked for by its unit type.
    if (auto* bank = dynamic_cast<fp_UnitBankInstance*>(record); bank && bank->IsInternal())
        return GetItemCount(bank->UnitType.get());
    return GetItemCount(record->Type.get());
}

// Goes from the nearest source to the widest, and the first exact name match wins: records held,
// then caps, start items and the weapons' identifiers. The scan over loaded assets comes last, so
// it runs only for a name unknown to this inventory.
fp_ItemType* fp_WeaponAwareInventory::FindItemType(std::string_view name) {
    for (const auto& bank : InternalUnitBanks)
        if (bank->UnitType && bank->UnitType->name() == name) return bank->UnitType.get();
    for (const auto& bank : UnitBankInstances)
        if (bank->Type && bank->Type->name() == name) return bank->Type.get();
    for (const auto& item : ItemInstances)
        if (item->Type && item->Type->name() == name) return item->Type.get();
    for (const ItemCap& cap : ItemCaps)
        if (cap.Type && cap.Type->name() == name) return cap.Type.get();
    for (const StartItemRecord& start : StartItems)
        if (start.Type && start.Type->name() == name) return start.Type.get();
    if (fp_WeaponHandler* handler = WeaponHandler())
        for (const auto& weapon : handler->Weapons())
            if (fp_ItemIdentifier* id = GetItemIdentifier(weapon.get()); id && id->Type && id->Type->name() == name)
                return id->Type.get();
    for (fp_ItemType* type : engine::Resources::FindObjectsOfTypeAll<fp_ItemType>())
        if (type && type->name() == name) return type;
    return nullptr;
}

bool fp_WeaponAwareInventory::ReadRequest(const Value& argument, Request& request, std::string_view event) {
    if (!argument.is<std::vector<Value>>()) return false;
    const auto& array = argument.get<std::vector<Value>>();
    if (array.empty()) return false;
    const Value& first = array[0];
    // The first element may be text or an object. Anything else, or an object that is not an item
    // type, leaves type null and is refused without a warning.
    if (first.is<std::string>()) {
        const std::string& name = first.get<std::string>();
        request.type = FindItemType(name);
        if (!request.type) {
            engine::Debug::LogWarning(std::string(event) + ": there is no item type named '" + name + "'.");
            return false;
        }
    } else if (first.isObject()) {
        request.type = dynamic_cast<fp_ItemType*>(first.object());
    }
    if (!request.type) return false;
    // The amount stays at 1 unless there are exactly two elements and the second is an int: a name
    // with 5 gives 5, while a name with 2.5, or with two further values, gives 1.
    if (array.size() == 2 && array[1].is<int>()) request.amount = array[1].get<int>();
    return true;
}

bool fp_WeaponAwareInventory::Attempt_AddItem(Value argument) {
    Request r;
    if (!ReadRequest(argument, r, "AddItem")) return false;
    // Unit types go through the unit calls, so the amount counts loose units instead of item
    // records.
    if (auto* unit = dynamic_cast<fp_UnitType*>(r.type)) return TryGiveUnits(unit, r.amount);
    return TryGiveItems(r.type, r.amount);
}

bool fp_WeaponAwareInventory::Attempt_RemoveItem(Value argument) {
    Request r;
    if (!ReadRequest(argument, r, "RemoveItem")) return false;
    if (auto* unit = dynamic_cast<fp_UnitType*>(r.type)) return TryRemoveUnits(unit, r.amount);
    return TryRemoveItems(r.type, r.amount);
}

engine::Texture2D* fp_WeaponAwareInventory::get_Value_CurrentAmmoIcon() {
    fp_ItemInstance* item = CurrentWeaponInstance();
    auto* bankType = item ? dynamic_cast<fp_UnitBankType*>(item->Type.get()) : nullptr;
    return bankType && bankType->UnitType ? bankType->UnitType->Icon.get() : nullptr;
}

}  // namespace fp

namespace fp {

// Loads a named weapon's bank and sends the surplus to the reserve. With capacity 10, Count 4 and
// amount 15, room is 6: six units are loaded and nine go in as loose units.
bool fp_WeaponAwareInventory::Attempt_AddAmmo(Value argument) {
    if (!argument.is<std::vector<Value>>()) return false;
    const auto& array = argument.get<std::vector<Value>>();
    if (array.empty() || !array[0].is<std::string>()) return false;
    const std::string& name = array[0].get<std::string>();
    fp_UnitBankInstance* bank = nullptr;
    if (fp_WeaponHandler* handler = WeaponHandler())
        for (const engine::Ref<fp_Weapon>& weapon : handler->Weapons())
            if (weapon && weapon->gameObject()->name() == name) {
                bank = GetUnitBankOfWeapon(weapon.get());
                break;
            }
    // Also reached when a weapon matched by name but its bank is not held; the same text is then
    // tried as an item type name.
    if (!bank)
        if (fp_ItemType* type = FindItemType(name)) bank = dynamic_cast<fp_UnitBankInstance*>(GetItem(type));
    // A unit type's name can lead to an internal bank, which is the reserve itself and not a
    // weapon's bank, so it is refused.
    if (!bank || bank->IsInternal()) return false;

    const int capacity = bank->Capacity();
    const int room = capacity < 0 ? std::numeric_limits<int>::max() : std::max(0, capacity - bank->Count);
    const bool fill = array.size() < 2 || !array[1].is<int>();
    // Without an int amount the request is exactly the room left, so nothing spills over. A full
    // bank gives 0, which the next line turns into false.
    const int amount = fill ? room : array[1].get<int>();
    if (amount < 1) return false;
    const int loaded = std::min(amount, room);
    bool added = loaded > 0 && TryGiveUnits(bank, loaded);
    if (const int rest = amount - loaded; rest > 0 && bank->UnitType)
        added = TryGiveUnits(bank->UnitType.get(), rest) || added;
    return added;
}

std::string fp_WeaponAwareInventory::get_Value_CurrentWeaponClipType() {
    auto* bank = dynamic_cast<fp_UnitBankInstance*>(CurrentWeaponInstance());
    if (!bank || !bank->UnitType) return {};
    return bank->UnitType->name();
}

}  // namespace fp
