#pragma once
// A pickup of health: raises the player's Health by HealthAmount, up to MaxHealth. Refused at
// full health, and (unlike a bare health test) while the player is dead or at 0 health, so a
// player killed to exactly 0 cannot be healed back.

#include "engine/reflection/ClassBuilder.h"
#include "inventory/interactables/fp_Pickup.h"

namespace fp {

class fp_HealthPickup : public fp_Pickup {
public:
    static void Describe(engine::reflection::ClassBuilder<fp_HealthPickup, fp_Pickup>& c);

    float HealthAmount = 1.0f;

    bool TryGive(fp_FirstPersonEventHandler* player) override;
};

}  // namespace fp
