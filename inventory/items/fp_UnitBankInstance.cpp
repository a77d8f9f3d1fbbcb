/*
 * Counts the units in one bank and keeps the owning inventory's used space in step. TryGiveUnits
 * and TryRemoveUnits change Count alone; DoAddUnits and DoRemoveUnits wrap them, record
 * PreviousCount and LastResult, and hand the difference to AccountSpace before marking the owner
 * dirty. A null Type marks an internal bank, whose limit is storedCapacity_.
 */
#include "inventory/items/fp_UnitBankInstance.h"

#include <algorithm>
#include <limits>

#include "inventory/items/fp_Inventory.h"

namespace fp {

fp_UnitBankInstance::fp_UnitBankInstance(fp_UnitBankType* bankType, int id, fp_Inventory* inventory)
    : fp_ItemInstance(bankType, id), UnitType(bankType ? bankType->UnitType.get() : nullptr), Inventory(inventory) {}

fp_UnitBankInstance::fp_UnitBankInstance(fp_UnitType* unitType, fp_Inventory* inventory)
    : fp_ItemInstance(nullptr, 0), UnitType(unitType), Inventory(inventory) {}

std::unique_ptr<fp_UnitBankInstance> fp_UnitBankInstance::FromUnitType(fp_UnitType* unitType, fp_Inventory* inventory) {
    return std::unique_ptr<fp_UnitBankInstance>(new fp_UnitBankInstance(unitType, inventory));
}

fp_UnitBankType* fp_UnitBankInstance::BankType() const { return dynamic_cast<fp_UnitBankType*>(Type.get()); }

// A bound item whose type is not an fp_UnitBankType gets -1, unlimited. The stored value is
// overwritten on each bound call.
int fp_UnitBankInstance::Capacity() {
    if (Type) {
        fp_UnitBankType* bank = BankType();
        storedCapacity_ = bank ? bank->Capacity : -1;
    }
    return storedCapacity_;
}

void fp_UnitBankInstance::SetCapacity(int value) { storedCapacity_ = std::max(-1, value); }

// With capacity 10 and Count 7, giving 5 finds room for 3: Count becomes 10 and the answer is
// true.
bool fp_UnitBankInstance::TryGiveUnits(int amount) {
    if (fp_UnitBankType* bank = BankType(); Type && bank && !bank->AcceptsUnits) return false;
    const int capacity = Capacity();
    if (capacity != -1 && Count >= capacity) return false;
    amount = std::max(0, amount);
    if (amount == 0) return false;
    // Cut to what fits before adding: the room left, or, unlimited, what an int can still hold.
    const long long limit = capacity != -1 ? capacity : std::numeric_limits<int>::max();
    // Done in long long, since subtracting a negative Count from the int maximum would overflow an
    // int.
    const long long room = limit - Count;
    if (room <= 0) return false;
    Count += static_cast<int>(std::min<long long>(amount, room));
    return true;
}

bool fp_UnitBankInstance::TryRemoveUnits(int amount) {
    if (Count <= 0) return false;
    amount = std::max(0, amount);
    if (amount == 0) return false;
    Count = std::max(0, Count - amount);
    return true;
}

// Internal banks count too, as Refresh counts them: otherwise repeated gives of loose units
// pass the space limit.
void fp_UnitBankInstance::AccountSpace(int delta) {
    // Relies on the LastResult that the Do* caller has just set: a refused change costs no space.
    if (!Inventory || !Inventory->SpaceEnabled || !LastResult || !UnitType) return;
    // A bank bound to an item is charged for units only in SpaceMode 0. At Space 0.5, removing
    // four units gives delta -4 and takes 2.0 off.
    if (!IsInternal() && Inventory->SpaceMode != 0) return;
    Inventory->SetUsedSpace(Inventory->UsedSpace() + UnitType->Space * static_cast<float>(delta));
}

bool fp_UnitBankInstance::DoAddUnits(int amount) {
    PreviousCount = Count;
    LastResult = TryGiveUnits(amount);
    AccountSpace(Count - PreviousCount);
    if (Inventory) Inventory->SetDirty();
    return LastResult;
}

bool fp_UnitBankInstance::DoRemoveUnits(int amount) {
    PreviousCount = Count;
    LastResult = TryRemoveUnits(amount);
    AccountSpace(Count - PreviousCount);
    if (Inventory) Inventory->SetDirty();
    return LastResult;
}

int fp_UnitBankInstance::ClampToCapacity() {
    const int before = Count;
    const int capacity = Capacity();
    if (capacity != -1) Count = std::clamp(Count, 0, capacity);
    Count = std::max(0, Count);
    return before - Count;
}

}  // namespace fp
