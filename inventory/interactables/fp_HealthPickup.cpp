/*
 * Offers HealthAmount as a tunable field and adds it to the Health value on the player's hub,
 * reporting whether it was taken.
 */
#include "inventory/interactables/fp_HealthPickup.h"

#include <algorithm>

#include "framework/events/fp_FirstPersonEventHandler.h"

namespace fp {

void fp_HealthPickup::Describe(engine::reflection::ClassBuilder<fp_HealthPickup, fp_Pickup>& c) {
    c.field("HealthAmount", &fp_HealthPickup::HealthAmount);
}

bool fp_HealthPickup::TryGive(fp_FirstPersonEventHandler* player) {
    const float health = player->Health->Get();
    const float max = player->MaxHealth->Get();
    if (player->Dead->Active() || health <= 0.0f || health >= max) return false;
    // At 95 of 100, an amount of 10 gives 100.
    player->Health->Set(std::min(max, health + HealthAmount));
    return true;
}

}  // namespace fp
