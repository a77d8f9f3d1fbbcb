#pragma once
// The chase placed on creature agents. Its routine, while current: picks a known target at
// random (or, with none seen, runs at chase speed to the last known position and then resets
// the machine); offers it to the object's IChaseAction components in turn (an action that
// handles it ends this engagement); runs to it at chase speed (the destination is set once and
// not refreshed); when it arrived within AttackRange it attacks: AttackStarted, the agent stops,
// PreAttackDelay, a TurnDuration turn to the target, AttackHit and DamageMessage with a random
// DamageMin to DamageMax sent to the target (a receiver required), PostAttackDelay,
// AttackEnded; then, with RepositionAfterAttack, a run of at most RepositionTime to a random
// reachable point within RepositionRadius (at the agent's own height). With no target and no
// last known position left it resets the machine to its initial state.

#include <string>

#include "ai/statemachine/ChaseState.h"
#include "combat/damage/fp_DamageNames.h"
#include "engine/navigation/NavMeshPath.h"
#include "engine/ui/UnityEvent.h"

namespace ai {

class MeleeChaseState : public ChaseState, public IStateRoutine {
public:
    static void Describe(engine::reflection::ClassBuilder<MeleeChaseState, ChaseState>& c);

    StateMachine* Machine() const override { return machine_.get(); }
    engine::IEnumerator Run() override;
    void Awake() override;

    // fp_DamageHandler::Damage(float) and PercentHealth::Damage(float) take it.
    std::string DamageMessage = std::string(fp::damage_names::kDamage);
    float AttackRange = 1.65f;
    float DamageMin = 10.0f;
    float DamageMax = 20.0f;
    float TurnDuration = 0.5f;
    float PreAttackDelay = 0.5f;
    float PostAttackDelay = 0.5f;
    engine::UnityEvent<> AttackStarted;
    engine::UnityEvent<> AttackHit;
    engine::UnityEvent<> AttackEnded;
    bool RepositionAfterAttack = false;
    float RepositionRadius = 8.0f;
    float RepositionTime = 1.5f;
    engine::NavMeshPath Path;
    // The object's IChaseAction components, gathered at each engagement.
    std::vector<engine::Ref<engine::Component>> Actions;

private:
    bool handled_ = false;
};

}  // namespace ai
