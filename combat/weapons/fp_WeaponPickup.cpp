/*
 * Gives the item first and only then tries to wield the weapon and hand over the extra units, so a
 * refused item changes nothing else.
 */
#include "combat/weapons/fp_WeaponPickup.h"

#include "framework/events/fp_FirstPersonEventHandler.h"

namespace fp {

void fp_WeaponPickup::Describe(engine::reflection::ClassBuilder<fp_WeaponPickup, fp_Pickup>& c) {
    c.field("ExtraAmount", &fp_WeaponPickup::ExtraAmount);
}

bool fp_WeaponPickup::TryGive(fp_FirstPersonEventHandler* player) {
    if (player->Dead->Active()) return false;
    if (!fp_Pickup::TryGive(player)) return false;
    // Neither try can undo the pickup: their results are ignored.
    player->SetWeaponByName->Try(ItemName);
    if (ExtraAmount <= 0) return true;
    using engine::reflection::Value;
    player->AddAmmo->Try(Value(std::vector<Value>{Value(ItemName), Value(ExtraAmount)}));
    return true;
}

}  // namespace fp
