/*
 * Hands over units one by one and counts each success in given_, so after a refusal UnitsLeft is
 * right for the next contact: 4 taken of 10 leaves 6.
 */
#include "inventory/interactables/fp_UnitPickup.h"

#include "framework/events/fp_FirstPersonEventHandler.h"

namespace fp {

void fp_UnitPickup::Describe(engine::reflection::ClassBuilder<fp_UnitPickup, fp_Pickup>& c) {
    c.field("Amount", &fp_UnitPickup::Amount);
}

bool fp_UnitPickup::TryGive(fp_FirstPersonEventHandler* player) {
    if (player->Dead->Active()) return false;
    for (int left = UnitsLeft(); left > 0; --left) {
        if (TryGiveOne(player)) {
            ++given_.value;
            continue;
        }
        // A refused unit ends the give; if a reload starts, one more unit is tried and the pickup
        // counts as taken whatever is left.
        if (!TryReloadEmpty(player)) return false;
        if (TryGiveOne(player)) ++given_.value;
        return true;
    }
    TryReloadEmpty(player);
    return true;
}

void fp_UnitPickup::Respawn() {
    fp_Pickup::Respawn();
    given_.value = 0;
}

bool fp_UnitPickup::TryReloadEmpty(fp_FirstPersonEventHandler* player) {
    if (player->CurrentWeaponAmmoCount->Get() > 0) return false;
    if (player->CurrentWeaponClipType->Get() != ItemName) return false;
    return player->Reload->TryStart();
}

}  // namespace fp
