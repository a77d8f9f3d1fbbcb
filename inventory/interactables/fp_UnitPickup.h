#pragma once
// A pickup of Amount single units (cartridges) of ItemName. The units it hands over leave it: a
// refusal part-way keeps the rest for a later contact, and the pickup goes once it is empty (or
// when what fitted could reload an empty wielded weapon of the same clip type). A respawn brings
// back the full Amount.

#include "engine/reflection/ClassBuilder.h"
#include "inventory/interactables/fp_Pickup.h"
#include "player/fp_Uncopied.h"

namespace fp {

class fp_UnitPickup : public fp_Pickup {
public:
    static void Describe(engine::reflection::ClassBuilder<fp_UnitPickup, fp_Pickup>& c);

    int Amount = 1;

    bool TryGive(fp_FirstPersonEventHandler* player) override;
    void Respawn() override;
    // Starts a reload when the wielded weapon is empty and its clip type is ItemName.
    bool TryReloadEmpty(fp_FirstPersonEventHandler* player);
    // What the pickup still holds: Amount less what it handed over since it (re)appeared.
    int UnitsLeft() const { return Amount - given_.value; }

private:
    // A copy is a new pickup and starts full.
    fp_Uncopied<int> given_;
};

}  // namespace fp
