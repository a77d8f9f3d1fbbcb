#pragma once
// A small inventory of named records set up in the inspector: item records (a count up to a
// capacity) and weapon records (an item record that also holds the ammunition loaded in the
// weapon and the name of the item that reloads it). It has no callers of its own: it registers
// with the player's first-person hub and answers the inventory events by name, so weapons,
// pickups and the HUD reach it only through the hub.
//
// The attempts with an object argument take an array of values (std::vector<Value>): the name,
// then, in an array of exactly two, an int amount. Amounts of zero or below are refused (only
// AddAmmo's -1, which fills the weapon, is allowed).

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflection/ClassBuilder.h"
#include "engine/reflection/Value.h"
#include "framework/time/fp_Timer.h"

namespace fp {

class fp_FirstPersonEventHandler;

class fp_RecordInventory : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<fp_RecordInventory, engine::MonoBehaviour>& c);

    // The name a record has until the inspector gives it one.
    static constexpr std::string_view kDefaultItemName = "Unnamed";
    // Waits of 0.1 s for a new weapon to be wielded before the current weapon is read anyway.
    static constexpr int kMaxRefreshTries = 50;
    static constexpr float kRefreshInterval = 0.1f;

    class ItemEntry {
    public:
        virtual ~ItemEntry() = default;
        virtual std::shared_ptr<ItemEntry> Clone() const { return std::make_shared<ItemEntry>(*this); }

        std::string Name = std::string(kDefaultItemName);
        int Count = 0;
        // Raised to at least 1 whenever an item is added.
        int Capacity = 1;
        // The player's death empties the record (and a weapon's loaded ammunition).
        bool ClearOnDeath = true;
    };

    class WeaponEntry : public ItemEntry {
    public:
        std::shared_ptr<ItemEntry> Clone() const override { return std::make_shared<WeaponEntry>(*this); }

        // The item record whose units reload this weapon.
        std::string ClipName;
        int Loaded = 0;
        // 0: a weapon that needs no ammunition.
        int MaxLoaded = 10;
    };

    // Orders weapon records by name, ignoring case, in the current culture.
    struct NameOrder {
        bool operator()(const std::shared_ptr<WeaponEntry>& a, const std::shared_ptr<WeaponEntry>& b) const;
    };

    fp_RecordInventory() = default;
    // A copy owns copies of the records and builds its own lookup.
    fp_RecordInventory(const fp_RecordInventory& other);

    // Inspector data. A weapon's place in Weapons (from 1), once sorted in Awake, is its number
    // for the SetWeapon activity.
    std::vector<std::shared_ptr<ItemEntry>> Items;
    std::vector<std::shared_ptr<WeaponEntry>> Weapons;

    fp_FirstPersonEventHandler* Player() const noexcept;
    WeaponEntry* CurrentWeapon() const noexcept { return currentWeapon_.get(); }
    void setCurrentWeapon(std::shared_ptr<WeaponEntry> value) { currentWeapon_ = std::move(value); }

    // False for a name that is not text or has no record (no error), else Count > 0.
    bool HaveItem(const engine::reflection::Value& name);
    // The record of that name; none, with an error naming this inventory, when there is none.
    ItemEntry* GetItemEntry(std::string_view name);
    // The record of that name when it is exactly a weapon record; else an error and none.
    WeaponEntry* GetWeaponEntry(std::string_view name);
    std::vector<std::shared_ptr<WeaponEntry>> WeaponList() const { return Weapons; }
    // Weapon records holding exactly one unit, in lookup order.
    std::vector<std::shared_ptr<WeaponEntry>> HeldWeapons();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // Hub handlers.
    bool AllowStart_SetWeapon();
    void Stopped_SetWeapon();
    void Started_Dead();
    bool Attempt_AddItem(engine::reflection::Value args);
    bool Attempt_RemoveItem(engine::reflection::Value args);
    bool Attempt_AddAmmo(engine::reflection::Value args);
    bool Attempt_RefillCurrentWeapon();
    bool Attempt_DepleteAmmo();
    int Receive_GetItemCount(std::string name);
    int get_Value_CurrentWeaponAmmoCount();
    void set_Value_CurrentWeaponAmmoCount(int value);
    int get_Value_CurrentWeaponClipCount();
    std::string get_Value_CurrentWeaponClipType();

    int RefreshTries() const noexcept { return refreshTries_; }

private:
    // Built on the first request, then kept: it fixes which records exist.
    void BuildLookup();
    ItemEntry* Find(std::string_view name);
    void RefreshCurrentWeapon();

    engine::Ref<fp_FirstPersonEventHandler> player_;
    std::unordered_map<std::string, std::shared_ptr<ItemEntry>> lookup_;
    // The lookup's records in the order they entered it.
    std::vector<std::shared_ptr<ItemEntry>> lookupOrder_;
    bool lookupBuilt_ = false;
    std::shared_ptr<WeaponEntry> currentWeapon_;
    int refreshTries_ = 0;
    fp_Timer::Callback refresh_;
};

}  // namespace fp
