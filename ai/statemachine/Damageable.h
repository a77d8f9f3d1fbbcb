#pragma once
// Absolute health of an agent or any damageable object. Each hit (IDamageReceiver::Damage, which
// bullets reach through fp_AgentHooks) first tells the states of the object's StateMachine who
// hit it and by how much, then lets the object's IDamageModifier components change the amount
// in turn, lowers Health and raises Damaged; the killing hit sets Health to -1 and raises Died,
// and later hits are ignored until scene scripts set Health again. Health is MaxHealth from
// Start. Damage is not published as an engine message: the bullet's float message does not fit.
// A hit of no number (NaN), as given or after the modifiers, is ignored; an infinite one kills.

#include "ai/statemachine/DamageInterfaces.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflection/ClassBuilder.h"
#include "engine/ui/UnityEvent.h"

namespace ai {

class StateMachine;

class Damageable : public engine::MonoBehaviour, public IDamageReceiver {
public:
    static void Describe(engine::reflection::ClassBuilder<Damageable, engine::MonoBehaviour>& c);

    bool IsDead() const override { return Health <= 0.0f; }
    void Damage(engine::Component* source, float amount) override;

    void Awake() override;
    void Start() override;

    engine::UnityEvent<> Damaged;
    engine::UnityEvent<> Died;
    float Health = 0.0f;
    float MaxHealth = 100.0f;
    // The object's machine, found in Start; none skips the states' notification.
    engine::Ref<StateMachine> Machine;
};

}  // namespace ai
