/*
 * Caches the object's navigation agent at Start and stops it on entry; without an agent, entering
 * does nothing.
 */
#include "ai/statemachine/StopState.h"

namespace ai {

void StopState::Describe(engine::reflection::ClassBuilder<StopState, StateBehaviourBase>& c) {
    c.field("Agent", &StopState::Agent);
}

void StopState::Start() { Agent = GetComponent<engine::NavMeshAgent>(); }

void StopState::OnEnter() {
    if (engine::NavMeshAgent* agent = Agent.get()) agent->setIsStopped(true);
}

}  // namespace ai
