#pragma once
// An item that holds countable units (a magazine and its cartridges), or, without an item type,
// an inventory's internal bank of loose units. The raw Try* operations only count; the Do*
// operations also keep the owner's used space and mark it dirty.

#include <memory>

#include "engine/core/Ref.h"
#include "inventory/items/fp_ItemInstance.h"
#include "inventory/items/fp_ItemType.h"

namespace fp {

class fp_Inventory;

class fp_UnitBankInstance : public fp_ItemInstance {
public:
    // A bank bound to an item of the bank type.
    fp_UnitBankInstance(fp_UnitBankType* bankType, int id, fp_Inventory* inventory);
    // An internal bank of loose units.
    static std::unique_ptr<fp_UnitBankInstance> FromUnitType(fp_UnitType* unitType, fp_Inventory* inventory);

    std::unique_ptr<fp_ItemInstance> Clone() const override {
        return std::unique_ptr<fp_ItemInstance>(new fp_UnitBankInstance(*this));
    }

    virtual bool TryRemoveUnits(int amount);
    // A partial fill answers true; the surplus is dropped.
    virtual bool TryGiveUnits(int amount);
    virtual bool IsInternal() const { return !Type; }
    virtual bool DoAddUnits(int amount);
    virtual bool DoRemoveUnits(int amount);
    // Cuts Count to Capacity; answers the units cut off.
    virtual int ClampToCapacity();

    // The bank type's capacity (also stored) when bound, else the stored one; -1 unlimited.
    int Capacity();
    void SetCapacity(int value);
    fp_UnitBankType* BankType() const;

    engine::Ref<fp_UnitType> UnitType;
    int Count = 0;
    fp_Inventory* Inventory = nullptr;  // the owner, which holds this record
    bool LastResult = false;
    int PreviousCount = 0;

protected:
    fp_UnitBankInstance(const fp_UnitBankInstance&) = default;

private:
    fp_UnitBankInstance(fp_UnitType* unitType, fp_Inventory* inventory);
    // Units × unit space, the change the owner's used space takes for `delta` units.
    void AccountSpace(int delta);
    int storedCapacity_ = -1;
};

}  // namespace fp
