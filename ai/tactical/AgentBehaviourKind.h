#pragma once
// The behaviours an agent core creates, and the one factory that maps each kind to its class.
//
//   0 ApproachTargetBehaviour   5 WanderBehaviour            10 WanderNearAnchorBehaviour
//   1 TakeCoverBehaviour        6 ScriptedMoveBehaviour      11 SearchBehaviour
//   2 CloseInBehaviour          7 InvestigateBehaviour       12 LinkTraversalBehaviour
//   3 DodgeBehaviour            8 none                       13 EvadeBehaviour
//   4 PatrolBehaviour           9 AnchorBehaviour            14 GrenadeThrowBehaviour

namespace engine {
class GameObject;
}

namespace ai {

class AgentBehaviourBase;

enum class AgentBehaviourKind {
    ApproachTarget = 0,
    TakeCover = 1,
    CloseIn = 2,
    Dodge = 3,
    Patrol = 4,
    Wander = 5,
    ScriptedMove = 6,
    Investigate = 7,
    None = 8,
    Anchor = 9,
    WanderNearAnchor = 10,
    Search = 11,
    LinkTraversal = 12,
    Evade = 13,
    GrenadeThrow = 14,
};

// Adds the kind's component to the object; null for kind 8 and unknown kinds.
AgentBehaviourBase* AddBehaviourOfKind(engine::GameObject* object, AgentBehaviourKind kind);

}  // namespace ai
