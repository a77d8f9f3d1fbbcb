#pragma once
// A state that halts the agent on the navigation mesh when it is entered (an idle or guard
// state); nothing here moves it again, the next state's own logic does.

#include "ai/statemachine/StateBehaviourBase.h"
#include "engine/core/Ref.h"
#include "engine/navigation/NavMeshAgent.h"

namespace ai {

class StopState : public StateBehaviourBase, public IStateEnter {
public:
    static void Describe(engine::reflection::ClassBuilder<StopState, StateBehaviourBase>& c);

    void Start() override;
    void OnEnter() override;

    engine::Ref<engine::NavMeshAgent> Agent;
};

}  // namespace ai
