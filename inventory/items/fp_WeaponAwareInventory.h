#pragma once
// The player's inventory that knows the player's weapons: each weapon names its item with an
// fp_ItemIdentifier, so picking up an item can wield its weapon, firing spends the weapon's
// bank, reloading draws loose units from the reserve and losing an item puts its weapon away.
// It sits beside the player's hub and weapon handler and answers the hub's ammunition and item
// events. fp_FirstPersonInventory and fp_PlayerInventory are this one implementation with
// their four differences given as a policy.
//
// AddItem and RemoveItem take an array: an item type, or a text naming one (exact asset name,
// among the types this inventory knows, then every loaded item-type asset), then optionally an
// int amount in an array of exactly two.

#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "combat/weapons/fp_Weapon.h"
#include "combat/weapons/fp_WeaponHandler.h"
#include "engine/core/Ref.h"
#include "engine/reflection/Value.h"
#include "engine/render/Texture2D.h"
#include "framework/time/fp_Timer.h"
#include "inventory/items/fp_Inventory.h"
#include "inventory/items/fp_ItemIdentifier.h"
#include "player/fp_Uncopied.h"

namespace fp {

class fp_PlayerEventHandler;

class fp_WeaponAwareInventory : public fp_Inventory {
public:
    static void Describe(engine::reflection::ClassBuilder<fp_WeaponAwareInventory, fp_Inventory>& c);

    // Where the two player inventories differ.
    struct Policy {
        bool warnOnAwake = false;
        const char* missingComponentsMessage = "";
        // A weapon of type 2 fires without spending anything.
        bool freeTypeTwo = false;
    };
    struct AutoWieldSettings {
        bool Always = false;
        bool IfUnarmed = true;
        bool IfOutOfAmmo = true;
        bool IfNotPresent = true;
        bool FirstTimeOnly = true;
    };
    struct MiscSettings {
        bool ResetOnDeath = true;
    };

    static constexpr float kNextWeaponDelay = 0.35f;
    static constexpr float kMissingWeaponCheckDelay = 1.0f;
    static constexpr float kAutoReloadDelay = 0.3f;

    explicit fp_WeaponAwareInventory(Policy policy);
    fp_WeaponAwareInventory(const fp_WeaponAwareInventory& other);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void DoAddItem(fp_ItemType* type, int id) override;
    void DoRemoveItem(fp_ItemInstance* item) override;
    void DoAddUnitBank(fp_UnitBankType* bankType, int id, int unitsLoaded) override;
    void DoRemoveUnitBank(fp_UnitBankInstance* bank) override;
    bool DoAddUnits(fp_UnitBankInstance* bank, int amount) override;
    bool DoRemoveUnits(fp_UnitBankInstance* bank, int amount) override;
    void Refresh() override;
    void SetDirty() override { currentInstance_ = nullptr; }

    virtual fp_ItemInstance* CurrentWeaponInstance();
    virtual fp_ItemIdentifier* GetItemIdentifier(fp_Weapon* weapon);
    // Always false; for a real weapon index it first warns, naming the weapon.
    virtual bool MissingIdentifierError(int weaponIndex = 0);
    virtual void TryWieldNewItem(fp_ItemType* type, bool alreadyHad);
    virtual fp_Weapon* GetWeaponOfItem(fp_ItemInstance* item);
    virtual void UnwieldMissingWeapon();
    virtual void TryWield(fp_ItemInstance* item);
    virtual void UnwieldIfCurrent(fp_ItemInstance* item);
    bool TryWieldByUnit(fp_UnitType* unitType);

    fp_ItemInstance* GetItemOfWeapon(fp_Weapon* weapon);
    fp_UnitBankInstance* GetUnitBankOfWeapon(fp_Weapon* weapon);
    int GetUnitCount(fp_Weapon* weapon);
    int GetReserveCount(fp_Weapon* weapon);
    using fp_Inventory::GetUnitCount;
    fp_ItemIdentifier* CurrentWeaponIdentifier();
    // An item type by exact asset name: the types this inventory knows, then the loaded assets.
    fp_ItemType* FindItemType(std::string_view name);

    // Hub answers.
    bool AllowStart_SetWeapon();
    bool Attempt_DepleteAmmo();
    bool Attempt_RefillCurrentWeapon();
    void Started_Dead();
    int get_Value_CurrentWeaponAmmoCount();
    void set_Value_CurrentWeaponAmmoCount(int value);
    int get_Value_CurrentWeaponMaxAmmoCount();
    int get_Value_CurrentWeaponClipCount();
    int Receive_GetItemCount(std::string name);
    bool Attempt_AddItem(engine::reflection::Value argument);
    bool Attempt_RemoveItem(engine::reflection::Value argument);
    engine::Texture2D* get_Value_CurrentAmmoIcon();
    // A weapon (by object name, else by item name) and optionally an int amount (absent fills
    // its bank): units are loaded into the weapon's bank, what does not fit goes to the reserve.
    // False when nothing names a bank held here, for an amount below 1, or when nothing went in.
    bool Attempt_AddAmmo(engine::reflection::Value argument);
    // The asset name of the wielded weapon's unit type; empty without one.
    std::string get_Value_CurrentWeaponClipType();
    // Forwarders nothing calls.
    void ForwardDead() { Started_Dead(); }
    int ForwardMaxAmmoCount() { return get_Value_CurrentWeaponMaxAmmoCount(); }

    void TryAutoReload();
    void TrySetNextWeapon();

    fp_PlayerEventHandler* Player();
    fp_WeaponHandler* WeaponHandler();
    const Policy& GetPolicy() const noexcept { return policy_; }

    AutoWieldSettings AutoWield;
    MiscSettings Misc;
    std::unordered_set<int> ItemTypesSeen;  // by the types' instance ids

private:
    struct Request {
        fp_ItemType* type = nullptr;
        int amount = 1;
    };
    // False (with a warning for an unknown name) when the argument names no item type.
    bool ReadRequest(const engine::reflection::Value& argument, Request& request, std::string_view event);
    void BuildWeaponTables();

    Policy policy_;
    engine::Ref<fp_PlayerEventHandler> player_;
    engine::Ref<fp_WeaponHandler> weaponHandler_;
    fp_ItemInstance* currentInstance_ = nullptr;
    engine::Ref<fp_Weapon> currentInstanceWeapon_;
    bool tablesBuilt_ = false;
    std::unordered_map<int, engine::Ref<fp_ItemIdentifier>> weaponIdentifiers_;       // weapon id -> identifier
    std::unordered_map<int, std::vector<engine::Ref<fp_Weapon>>> weaponsByUnitType_;  // unit type id -> weapons
    std::unordered_map<const fp_ItemInstance*, engine::Ref<fp_Weapon>> weaponsByItem_;
    struct Callbacks {
        fp_Timer::Callback autoReload, nextWeapon, missingCheck;
    };
    fp_Uncopied<Callbacks> callbacks_;
};

class fp_FirstPersonInventory : public fp_WeaponAwareInventory {
public:
    static void Describe(engine::reflection::ClassBuilder<fp_FirstPersonInventory, fp_WeaponAwareInventory>& c);
    fp_FirstPersonInventory();
    fp_FirstPersonInventory(const fp_FirstPersonInventory&) = default;
};

class fp_PlayerInventory : public fp_WeaponAwareInventory {
public:
    static void Describe(engine::reflection::ClassBuilder<fp_PlayerInventory, fp_WeaponAwareInventory>& c);
    fp_PlayerInventory();
    fp_PlayerInventory(const fp_PlayerInventory&) = default;
    int GetUnitCapacity(fp_Weapon* weapon);
};

}  // namespace fp
