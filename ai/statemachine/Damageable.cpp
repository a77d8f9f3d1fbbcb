/*
 * Applies hits to a health value in a fixed order: listeners, modifiers, subtraction, events.
 * Listeners get the amount as given, while modifiers work on the copy in record.
 */
#include "ai/statemachine/Damageable.h"

#include <cmath>
#include <vector>

#include "ai/statemachine/AgentDamageHook.h"
#include "ai/statemachine/SensorTarget.h"
#include "ai/statemachine/StateMachine.h"
#include "engine/core/GameObject.h"

namespace ai {

void Damageable::Describe(engine::reflection::ClassBuilder<Damageable, engine::MonoBehaviour>& c) {
    using C = Damageable;
    c.field("Health", &C::Health);
    c.field("MaxHealth", &C::MaxHealth);
    c.field("Machine", &C::Machine);
}

void Damageable::Awake() { InstallAgentDamageHook(); }

void Damageable::Start() {
    // Health is 0 until this runs, so an earlier hit is ignored like one on a dead object.
    Health = MaxHealth;
    Machine = GetComponent<StateMachine>();
}

void Damageable::Damage(engine::Component* source, float amount) {
    struct Record {
        float amount;
        engine::Ref<SensorTarget> attacker;
    } record{amount, nullptr};
    // A hit of no number would make Health no number, never at or below 0 again.
    if (Health <= 0.0f || std::isnan(amount)) return;
    if (source) record.attacker = source->GetComponent<SensorTarget>();
    if (StateMachine* machine = Machine.get())
        machine->ForEachState<IDamageListener>(
            [&](IDamageListener& listener) { listener.OnDamaged(record.attacker.get(), amount); });
    for (IDamageModifier* modifier : GetComponents<IDamageModifier>()) modifier->ModifyDamage(record.amount);
    // So would a modifier's (an immunity times an infinite hit).
    if (std::isnan(record.amount)) return;
    Health -= record.amount;
    Damaged.Invoke();
    // Read again after Damaged, whose listeners may have raised Health and so prevented the death.
    // A hit of 50 on 30 gives -20, which is then set to -1.
    if (Health <= 0.0f) {
        Health = -1.0f;
        Died.Invoke();
    }
}

}  // namespace ai
