#pragma once
// The pickup of a weapon lying in the level: one item of ItemName (the weapon's item), then the
// player wields the weapon whose object is named ItemName, and ExtraAmount units go with it under
// the weapon's name (the hub's AddAmmo). A dead player takes nothing.

#include "engine/reflection/ClassBuilder.h"
#include "inventory/interactables/fp_Pickup.h"

namespace fp {

class fp_WeaponPickup : public fp_Pickup {
public:
    static void Describe(engine::reflection::ClassBuilder<fp_WeaponPickup, fp_Pickup>& c);

    // Units handed over with the weapon; 0 or less hands nothing over.
    int ExtraAmount = 0;

    bool TryGive(fp_FirstPersonEventHandler* player) override;
};

}  // namespace fp
