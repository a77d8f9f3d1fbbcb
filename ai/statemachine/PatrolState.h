#pragma once
// The usual initial state of a creature agent. While current, its routine walks the agent on the
// navigation mesh along Waypoints (Loop: the next one, after the last the first; Reverse: the
// previous one, before the first the last) or, in Wander, to random reachable points within
// WanderRadius of Home, pausing at a reached point with probability PauseChance for a random
// PauseMin to PauseMax seconds. Destroyed waypoints drop out of the list; with none left the
// routine retries every frame. Leaving the state stops the agent; entering again begins at the
// first waypoint.

#include <vector>

#include "ai/statemachine/StateBehaviourBase.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshPath.h"

namespace ai {

enum class PatrolMode { Loop = 0, Reverse = 1, Wander = 2 };

class PatrolState : public StateBehaviourBase, public IStateRoutine, public IStateExit {
public:
    static void Describe(engine::reflection::ClassBuilder<PatrolState, StateBehaviourBase>& c);

    // The object's machine, found in Start.
    StateMachine* Machine() const override { return machine_.get(); }
    engine::IEnumerator Run() override;
    void OnExit() override;
    // The waypoint after current (Loop) or before it (Reverse), pruning destroyed entries first;
    // the first for no current one, null for a current one not in the list or in Wander.
    engine::Transform* NextWaypoint(engine::Transform* current);
    // A random point around Home, near the mesh, to which the agent has a complete path (in Path).
    bool TryPickWanderDestination();

    void Start() override;
    void OnValidate() override;
    void OnDrawGizmos() override;

    float PauseChance = 0.3f;
    float PauseMin = 1.0f;
    float PauseMax = 3.0f;
    float WanderRadius = 10.0f;
    PatrolMode Mode = PatrolMode::Loop;
    engine::Vector3 Home;
    std::vector<engine::Ref<engine::Transform>> Waypoints;
    engine::Ref<engine::NavMeshAgent> Agent;
    engine::NavMeshPath Path;

private:
    engine::Ref<StateMachine> machine_;
};

}  // namespace ai
