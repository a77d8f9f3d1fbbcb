#pragma once
// A pickup of Amount single units (cartridges) of ItemName. A refusal part-way keeps the units
// already given; it still counts as taken when it could reload an empty wielded weapon of the
// same clip type.

#include "engine/reflection/ClassBuilder.h"
#include "inventory/interactables/fp_Pickup.h"

namespace fp {

class fp_UnitPickup : public fp_Pickup {
public:
    static void Describe(engine::reflection::ClassBuilder<fp_UnitPickup, fp_Pickup>& c);

    int Amount = 1;

    bool TryGive(fp_FirstPersonEventHandler* player) override;
    // Starts a reload when the wielded weapon is empty and its clip type is ItemName.
    bool TryReloadEmpty(fp_FirstPersonEventHandler* player);
};

}  // namespace fp
