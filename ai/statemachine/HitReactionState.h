#pragma once
// A flinch. Every hit the agent takes (IDamageListener) adds to Pressure, which drains at
// DecayRate per second all the time; once Pressure passes Threshold it is cleared and, with
// probability Chance, the state takes over the machine: the agent stops, after StopDelay
// ReactionStarted, after ReactionTime ReactionEnded, the agent moves again, a cooldown of
// CooldownMin to CooldownMax seconds begins and the machine returns to its initial state.
// Hits during the reaction and the cooldown are not counted. The chase waits for the reaction
// to end before it takes over.

#include "ai/statemachine/DamageInterfaces.h"
#include "ai/statemachine/StateBehaviourBase.h"
#include "engine/core/Ref.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/ui/UnityEvent.h"

namespace ai {

class HitReactionState : public StateBehaviourBase, public IStateRoutine, public IDamageListener {
public:
    static void Describe(engine::reflection::ClassBuilder<HitReactionState, StateBehaviourBase>& c);

    // The object's machine, found in Start.
    StateMachine* Machine() const override;
    engine::IEnumerator Run() override;
    void OnDamaged(SensorTarget* attacker, float amount) override;

    void Start() override;
    void Update() override;

    engine::UnityEvent<> ReactionStarted;
    engine::UnityEvent<> ReactionEnded;
    float ReactionTime = 1.0f;
    float StopDelay = 0.3f;
    float Threshold = 0.4f;
    float DecayRate = 0.5f;
    float Chance = 0.5f;
    float CooldownMin = 2.0f;
    float CooldownMax = 4.0f;
    float NextAllowedTime = 0.0f;
    float Pressure = 0.0f;
    engine::Ref<engine::NavMeshAgent> Agent;

private:
    engine::Ref<StateMachine> machine_;
};

}  // namespace ai
