#pragma once
// What an agent knows of its enemies, and the switch to the chase. Targets holds the sensor
// targets seen and not yet lost (in the order seen); LastKnownPosition is where the last one was
// lost, or where a hit or an alert came from. A sighting, a hit or an alert switches the machine
// to this state, at once or, during a hit reaction, as soon as it ends. While the chase is
// current the agent may run at ChaseSpeed and close in to ChaseStoppingDistance; leaving it
// clears LastKnownPosition and gives the agent back its own speed and stopping distance. Enter
// and exit are told to the machine's IChaseStartListener and IChaseEndListener states.
// MeleeChaseState is the form placed on agents.

#include <optional>
#include <vector>

#include "ai/statemachine/ChaseInterfaces.h"
#include "ai/statemachine/DamageInterfaces.h"
#include "ai/statemachine/StateBehaviourBase.h"
#include "engine/core/Ref.h"
#include "engine/coroutines/Coroutine.h"
#include "engine/math/Vector3.h"
#include "engine/navigation/NavMeshAgent.h"

namespace ai {

class ChaseState : public StateBehaviourBase,
                   public IStateEnter,
                   public IStateExit,
                   public ITargetSeenHandler,
                   public ITargetLostHandler,
                   public IDamageListener,
                   public IAlertListener {
public:
    static void Describe(engine::reflection::ClassBuilder<ChaseState, StateBehaviourBase>& c);

    // The object's machine, found in Start.
    StateMachine* Machine() const { return machine_.get(); }
    bool HasTargets() const;
    bool Knows(const SensorTarget* target) const;
    // A target drawn uniformly from Targets; null when there is none.
    SensorTarget* GetRandomTarget();
    // Each writes the agent's value only when it differs.
    void ApplyChaseSpeed();
    void RestoreSpeed();
    void ApplyChaseStoppingDistance();
    void RestoreStoppingDistance();

    void OnTargetSeen(StateMachine* machine, SensorTarget* target) override;
    void OnTargetLost(StateMachine* machine, SensorTarget* target) override;
    void OnDamaged(SensorTarget* attacker, float amount) override;
    void OnAlerted(SensorTarget* target) override;
    void OnEnter() override;
    void OnExit() override;
    void Start() override;

    float ChaseSpeed = 8.0f;
    float ChaseStoppingDistance = 0.5f;
    engine::Ref<engine::NavMeshAgent> Agent;
    // Destroyed targets drop out when the set is next read.
    std::vector<engine::Ref<SensorTarget>> Targets;
    std::optional<engine::Vector3> LastKnownPosition;
    float DefaultSpeed = 0.0f;
    float DefaultStoppingDistance = 0.0f;
    // The pending switch to the chase, while it waits.
    engine::Coroutine WatchRoutine;

protected:
    void PruneTargets() const;
    void Watch();
    engine::IEnumerator WatchBody();

    engine::Ref<StateMachine> machine_;
};

}  // namespace ai
