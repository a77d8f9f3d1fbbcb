#pragma once
// What an actor carries: plain items, unit banks bound to items and internal banks of loose
// units (one per unit type), with optional per-type caps and an optional space limit. Other
// objects reach it through seven target events on its transform (fp_InventoryNames.h), so a
// pickup can find the inventory of whatever touched it by sending upwards. The lookups by type
// and by id go through two caches rebuilt only after a change.

#include <memory>
#include <source_location>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflection/ClassBuilder.h"
#include "inventory/items/fp_ItemInstance.h"
#include "inventory/items/fp_ItemType.h"
#include "inventory/items/fp_UnitBankInstance.h"

namespace fp {

class fp_Inventory : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<fp_Inventory, engine::MonoBehaviour>& c);

    struct ItemCap {
        ItemCap(fp_ItemType* type, int cap) : Type(type), Cap(cap) {}
        engine::Ref<fp_ItemType> Type;
        int Cap = -1;  // -1 unlimited
    };
    struct StartItemRecord {
        engine::Ref<fp_ItemType> Type;
        int ID = 0;
        int Amount = 0;
    };

    fp_Inventory();
    // A copy holds copies of the records, owned by itself.
    fp_Inventory(const fp_Inventory& other);
    ~fp_Inventory() override;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    virtual fp_Inventory* GetInventory() { return this; }
    virtual bool TryGiveItems(fp_ItemType* type, int amount);
    // A unit type takes `id` as the amount of units; a bank type gives a full bank.
    virtual bool TryGiveItem(fp_ItemType* type, int id, std::source_location where = std::source_location::current());
    virtual void DoAddItem(fp_ItemType* type, int id);
    virtual void DoRemoveItem(fp_ItemInstance* item);
    virtual void DoAddUnitBank(fp_UnitBankType* bankType, int id, int unitsLoaded);
    virtual void DoRemoveUnitBank(fp_UnitBankInstance* bank);
    virtual bool DoAddUnits(fp_UnitBankInstance* bank, int amount);
    virtual bool DoRemoveUnits(fp_UnitBankInstance* bank, int amount);
    virtual bool TryGiveUnits(fp_UnitType* unitType, int amount);
    virtual bool TryGiveUnits(fp_UnitBankInstance* bank, int amount);
    virtual bool TryRemoveUnits(fp_UnitType* unitType, int amount);
    virtual bool TryGiveUnitBank(fp_UnitBankType* bankType, int unitsLoaded, int id,
                                 std::source_location where = std::source_location::current());
    virtual bool TryRemoveItems(fp_ItemType* type, int amount);
    virtual bool TryRemoveItem(fp_ItemType* type, int id);
    virtual bool TryRemoveItem(fp_ItemInstance* item);
    virtual bool TryRemoveUnitBanks(fp_UnitBankType* type, int amount);
    virtual bool TryRemoveUnitBank(fp_UnitBankType* type, int id);
    virtual bool TryRemoveUnitBank(fp_UnitBankInstance* bank);
    virtual bool TryReload(fp_ItemType* type, int id);
    virtual bool TryReload(fp_ItemType* type, int id, int amount);
    virtual bool TryReload(fp_UnitBankInstance* bank);
    // Moves reserve units into the bank; -1 fills it.
    virtual bool TryReload(fp_UnitBankInstance* bank, int amount,
                           std::source_location where = std::source_location::current());
    virtual bool TryDeduct(fp_UnitBankType* type, int id, int amount);
    virtual fp_ItemInstance* GetItem(fp_ItemType* type);
    virtual fp_ItemInstance* GetItem(std::string_view name);
    virtual fp_ItemInstance* GetItemInstance(fp_ItemType* type, int id);
    virtual bool HaveItem(fp_ItemType* type, int id = -1);
    // Created (with its cap) when missing.
    virtual fp_UnitBankInstance* GetInternalUnitBank(fp_UnitType* unitType);
    virtual bool HaveInternalUnitBank(fp_UnitType* unitType);
    virtual void Refresh();
    virtual int GetItemCount(fp_ItemType* type);
    virtual void SetItemCount(fp_ItemType* type, int amount);
    virtual void SetUnitCount(fp_UnitType* unitType, int amount);
    virtual void SetUnitCount(fp_UnitBankInstance* bank, int amount);
    virtual bool TrySetUnitCount(fp_UnitType* unitType, int amount);
    virtual bool TrySetUnitCount(fp_UnitBankInstance* bank, int amount);
    virtual int GetItemCap(fp_ItemType* type);
    virtual void SetItemCap(fp_ItemType* type, int cap, bool clamp = false);
    virtual int GetUnitCount(fp_UnitType* unitType);
    virtual void SaveInitialState();
    virtual void Reset();
    virtual void Clear();
    virtual void SetTotalSpace(float value);
    // After every change; the weapon-aware inventories drop their caches here.
    virtual void SetDirty() {}

    // id < 1: the first record of the type.
    fp_ItemInstance* GetItem(fp_ItemType* type, int id, std::source_location where = std::source_location::current());

    float TotalSpace() const;
    void setTotalSpace(float value) { totalSpace_ = value; }
    float UsedSpace() const;
    void SetUsedSpace(float value);
    float RemainingSpace() const;

    std::vector<std::unique_ptr<fp_ItemInstance>> ItemInstances;
    std::vector<ItemCap> ItemCaps;
    std::vector<std::unique_ptr<fp_UnitBankInstance>> UnitBankInstances;
    std::vector<std::unique_ptr<fp_UnitBankInstance>> InternalUnitBanks;
    bool CapsEnabled = false;
    bool SpaceEnabled = false;
    int SpaceMode = 0;  // 0: a bound bank takes its own space and its units'; 1: its own only
    bool AllowOnlyListed = false;
    std::vector<StartItemRecord> StartItems;

private:
    void RegisterTargetEvents(bool add);
    // The target events' forms of the operations that take a call site.
    bool GiveItemEvent(fp_ItemType* type, int id);
    bool GiveUnitBankEvent(fp_UnitBankType* type, int units, int id);
    void RebuildTypeCache();
    // Removes the record from the list that owns it; answers whether it was there.
    template <class T>
    static bool Erase(std::vector<std::unique_ptr<T>>& list, const fp_ItemInstance* record);

    float totalSpace_ = 100.0f;
    float usedSpace_ = 0.0f;
    std::unordered_map<const fp_ItemType*, fp_ItemInstance*> itemsByType_;
    std::unordered_map<int, fp_ItemInstance*> itemsById_;
    bool itemsByTypeDirty_ = true;
    bool itemsByIdDirty_ = true;
};

}  // namespace fp
