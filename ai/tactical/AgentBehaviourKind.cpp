/*
 * Turns a behaviour kind into a new component on a game object. The switch is the single place
 * where a kind meets its class, so a new kind needs a case here as well as an enum value.
 */
#include "ai/tactical/AgentBehaviourKind.h"

#include "ai/tactical/CoverBehaviours.h"
#include "ai/tactical/SimpleBehaviours.h"
#include "ai/tactical/TacticalBehaviours.h"
#include "engine/core/GameObject.h"

namespace ai {

// The component comes back without Init having been called; AgentCore::CreateBehaviour does that
// next. Nothing looks for an existing component of the same class, so two calls with Patrol ask
// for two.
AgentBehaviourBase* AddBehaviourOfKind(engine::GameObject* object, AgentBehaviourKind kind) {
    if (!object) return nullptr;
    switch (kind) {
        case AgentBehaviourKind::ApproachTarget: return object->AddComponent<ApproachTargetBehaviour>();
        case AgentBehaviourKind::CloseIn: return object->AddComponent<CloseInBehaviour>();
        case AgentBehaviourKind::Patrol: return object->AddComponent<PatrolBehaviour>();
        case AgentBehaviourKind::Wander: return object->AddComponent<WanderBehaviour>();
        case AgentBehaviourKind::Investigate: return object->AddComponent<InvestigateBehaviour>();
        case AgentBehaviourKind::Anchor: return object->AddComponent<AnchorBehaviour>();
        case AgentBehaviourKind::WanderNearAnchor: return object->AddComponent<WanderNearAnchorBehaviour>();
        case AgentBehaviourKind::Search: return object->AddComponent<SearchBehaviour>();
        case AgentBehaviourKind::LinkTraversal: return object->AddComponent<LinkTraversalBehaviour>();
        case AgentBehaviourKind::Evade: return object->AddComponent<EvadeBehaviour>();
        case AgentBehaviourKind::GrenadeThrow: return object->AddComponent<GrenadeThrowBehaviour>();
        case AgentBehaviourKind::TakeCover: return object->AddComponent<TakeCoverBehaviour>();
        case AgentBehaviourKind::Dodge: return object->AddComponent<DodgeBehaviour>();
        case AgentBehaviourKind::ScriptedMove: return object->AddComponent<ScriptedMoveBehaviour>();
        // A number cast to the enum need not be a listed kind: 20, for example, lands here and
        // gives null like None.
        case AgentBehaviourKind::None:
        default: return nullptr;
    }
}

}  // namespace ai
