#pragma once
// A chase action: with probability Chance, and not again before a random CooldownMin to
// CooldownMax seconds from the start of the last call, the agent stops, turns to the target
// (at most one second), and after CallDelay alerts the states (IAlertListener) of every other
// registered machine whose object is within HelpRadius; after RecoverDelay it may move again
// (an agent that was stopped before stays stopped). It never handles the target, so the chase
// goes on after it. A call refused by chance starts no cooldown.

#include <vector>

#include "ai/statemachine/ChaseInterfaces.h"
#include "ai/statemachine/StateBehaviourBase.h"
#include "engine/core/Ref.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/ui/UnityEvent.h"

namespace ai {

class CallForHelpAction : public StateBehaviourBase, public IChaseAction {
public:
    static void Describe(engine::reflection::ClassBuilder<CallForHelpAction, StateBehaviourBase>& c);

    bool CanRun(SensorTarget* target) override { return Ready && !Busy; }
    engine::IEnumerator Run(SensorTarget* target, std::function<void()> handled) override;
    StateMachine* Machine() const { return machine_.get(); }
    void Start() override;

    float Chance = 0.45f;
    float CooldownMin = 4.0f;
    float CooldownMax = 10.0f;
    float HelpRadius = 25.0f;
    float CallDelay = 0.5f;
    float RecoverDelay = 0.5f;
    bool FaceTarget = true;
    engine::UnityEvent<> CallStarted;
    engine::UnityEvent<> CallMade;
    engine::UnityEvent<> CallEnded;
    engine::Ref<engine::NavMeshAgent> Agent;
    bool Ready = true;
    bool Busy = false;

private:
    engine::IEnumerator Cooldown();

    engine::Ref<StateMachine> machine_;
};

}  // namespace ai
