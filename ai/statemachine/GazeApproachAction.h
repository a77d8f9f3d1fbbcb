#pragma once
// A chase action that approaches a target only while it is watched: the agent stops, turns to
// the target, raises Noticed and pauses NoticeDelay, then walks towards it (stopping distance
// FollowStoppingDistance) for as long as the target looks at it (the gaze angle stays below the
// target's Value), is farther than MinDistance, has not hurt the agent and stays visible to the
// agent's RaycastSensor. Losing sight calls `handled`, so the chase does not run at the target
// itself; after TimeLimit it gives up (GaveUp, GiveUpDelay) and resets the machine. Each target
// is dealt with once; one that has hurt the agent is never approached.

#include <limits>
#include <utility>
#include <vector>

#include "ai/statemachine/ChaseInterfaces.h"
#include "ai/statemachine/DamageInterfaces.h"
#include "ai/statemachine/StateBehaviourBase.h"
#include "engine/core/Ref.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/ui/UnityEvent.h"

namespace ai {

class RaycastSensor;

class GazeApproachAction : public StateBehaviourBase, public IChaseAction, public IDamageListener {
public:
    static void Describe(engine::reflection::ClassBuilder<GazeApproachAction, StateBehaviourBase>& c);

    bool CanRun(SensorTarget* target) override { return !IsDone(target); }
    engine::IEnumerator Run(SensorTarget* target, std::function<void()> handled) override;
    void OnDamaged(SensorTarget* attacker, float amount) override;
    // Degrees between the way the target's AimPoint faces and the way to it from the agent, as
    // seen from the target: 0 looking straight at the agent, 180 straight away; 0 without an
    // AimPoint.
    float GazeAngle(const SensorTarget* target) const;
    bool IsDone(const SensorTarget* target) const;
    // Damage from the attacker so far; 0 when it has not hurt the agent.
    float HurtBy(const SensorTarget* attacker) const;
    bool WasHurtBy(const SensorTarget* attacker) const;
    StateMachine* Machine() const { return machine_.get(); }
    void Start() override;

    engine::Ref<engine::NavMeshAgent> Agent;
    engine::Ref<RaycastSensor> Sensor;
    std::vector<std::pair<engine::Ref<SensorTarget>, float>> Hurt;
    std::vector<engine::Ref<SensorTarget>> Done;
    bool TurnFirst = true;
    engine::UnityEvent<> Noticed;
    engine::UnityEvent<> GaveUp;
    bool WaitForGaze = false;
    float MinDistance = 2.0f;
    float FollowStoppingDistance = 5.0f;
    float TurnRate = 2.0f;
    float NoticeDelay = 1.2f;
    float GiveUpDelay = 1.5f;
    float TimeLimit = std::numeric_limits<float>::infinity();
    bool StopOnStart = true;

private:
    engine::Ref<StateMachine> machine_;
};

}  // namespace ai
