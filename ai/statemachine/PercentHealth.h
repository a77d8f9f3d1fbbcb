#pragma once
// Health as a percentage of Max, read by the creature AI and game scripts: Current() and
// SetCurrent are the health in points (SetCurrent clamps Percent to [0, 100]); 0.01 % or less is
// dead. Damage(float) is published as the engine message "Damage" (bullets and melee attacks
// send it): ignored when dead, else it lowers the health, raises Damaged(amount) and, when now
// dead, Died(amount); a hit of no number (NaN) is ignored. Restore heals fully and raises
// Restored. Max must be above 0.

#include "engine/core/MonoBehaviour.h"
#include "engine/reflection/ClassBuilder.h"
#include "engine/ui/UnityEvent.h"

namespace ai {

class PercentHealthDamagedEvent : public engine::UnityEvent<float> {};
class PercentHealthDiedEvent : public engine::UnityEvent<float> {};

class PercentHealth : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<PercentHealth, engine::MonoBehaviour>& c);

    float Current() const noexcept { return Max * Percent / 100.0f; }
    void SetCurrent(float value);
    bool IsDead() const noexcept { return Percent <= 0.01f; }
    void Restore();
    void Damage(float amount);
    PercentHealthDamagedEvent& DamagedEvent() noexcept { return Damaged; }

    float Max = 100.0f;
    float Percent = 100.0f;
    PercentHealthDamagedEvent Damaged;
    PercentHealthDiedEvent Died;
    engine::UnityEvent<> Restored;
};

}  // namespace ai
