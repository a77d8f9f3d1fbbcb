/*
 * Keeps health as a percentage, which Damage and Restore change through SetCurrent before raising
 * their events, so listeners see the new value.
 */
#include "ai/statemachine/PercentHealth.h"

#include <cmath>

#include "combat/damage/fp_DamageNames.h"
#include "engine/math/Mathf.h"

namespace ai {

void PercentHealth::Describe(engine::reflection::ClassBuilder<PercentHealth, engine::MonoBehaviour>& c) {
    using C = PercentHealth;
    c.field("Max", &C::Max);
    c.field("Percent", &C::Percent);
    c.method(fp::damage_names::kDamage, &C::Damage);
    c.method("Restore", &C::Restore);
}

void PercentHealth::SetCurrent(float value) { Percent = engine::Mathf::Clamp(value / Max * 100.0f, 0.0f, 100.0f); }

void PercentHealth::Restore() {
    SetCurrent(Max);
    Restored.Invoke();
}

void PercentHealth::Damage(float amount) {
    // A hit of no number would leave Percent no number, never dead again.
    if (IsDead() || std::isnan(amount)) return;
    // With Max 200 and Percent 50, a hit of 30 leaves 70 points, stored as 35.
    SetCurrent(Current() - amount);
    Damaged.Invoke(amount);
    // Read after the Damaged listeners have run, so one that heals can still prevent Died.
    if (IsDead()) Died.Invoke(amount);
}

}  // namespace ai
