#include "inventory/interactables/fp_UnitPickup.h"

#include "framework/events/fp_FirstPersonEventHandler.h"

namespace fp {

void fp_UnitPickup::Describe(engine::reflection::ClassBuilder<fp_UnitPickup, fp_Pickup>& c) {
    c.field("Amount", &fp_UnitPickup::Amount);
}

bool fp_UnitPickup::TryGive(fp_FirstPersonEventHandler* player) {
    if (player->Dead->Active()) return false;
    for (int i = 0; i < Amount; ++i) {
        if (TryGiveOne(player)) continue;
        if (!TryReloadEmpty(player)) return false;
        TryGiveOne(player);
        return true;
    }
    TryReloadEmpty(player);
    return true;
}

bool fp_UnitPickup::TryReloadEmpty(fp_FirstPersonEventHandler* player) {
    if (player->CurrentWeaponAmmoCount->Get() > 0) return false;
    if (player->CurrentWeaponClipType->Get() != ItemName) return false;
    return player->Reload->TryStart();
}

}  // namespace fp
