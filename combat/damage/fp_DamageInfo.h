#pragma once
// The damage record: an amount, what caused it and who first did, and a damage type. The
// player's HudDamage message carries it (as a shared pointer; null clears the display).

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace fp {

struct fp_DamageInfo {
    // The first cause is the direct one.
    fp_DamageInfo(float damage, engine::Transform* source, int type = 0)
        : Damage(damage), Source(source), OriginalSource(source), Type(type) {}
    fp_DamageInfo(float damage, engine::Transform* source, engine::Transform* originalSource, int type = 0)
        : Damage(damage), Source(source), OriginalSource(originalSource), Type(type) {}

    // A negative amount heals.
    float Damage = 0.0f;
    engine::Ref<engine::Transform> Source;
    engine::Ref<engine::Transform> OriginalSource;
    int Type = 0;
};

}  // namespace fp
