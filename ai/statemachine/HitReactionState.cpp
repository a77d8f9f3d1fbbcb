/*
 * Turns accumulated damage into a short interruption. OnDamaged builds up Pressure while Update
 * drains it, and passing Threshold may switch the machine to this state. Run then holds the agent
 * still and finally sets NextAllowedTime, which OnDamaged checks before counting the next hit.
 */
#include "ai/statemachine/HitReactionState.h"

#include "ai/statemachine/StateMachine.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/runtime/Time.h"

namespace ai {

void HitReactionState::Describe(engine::reflection::ClassBuilder<HitReactionState, StateBehaviourBase>& c) {
    using C = HitReactionState;
    c.field("ReactionTime", &C::ReactionTime);
    c.field("StopDelay", &C::StopDelay);
    c.field("Threshold", &C::Threshold);
    c.field("DecayRate", &C::DecayRate);
    c.field("Chance", &C::Chance);
    c.field("CooldownMin", &C::CooldownMin);
    c.field("CooldownMax", &C::CooldownMax);
}

StateMachine* HitReactionState::Machine() const { return machine_.get(); }

void HitReactionState::Start() {
    Agent = GetComponent<engine::NavMeshAgent>();
    machine_ = GetComponent<StateMachine>();
}

void HitReactionState::Update() {
    // At the default DecayRate of 0.5, a Pressure of 0.3 is gone after 0.6 seconds.
    if (Pressure > 0.01f)
        Pressure = engine::Mathf::MoveTowards(Pressure, 0.0f, engine::Time::deltaTime() * DecayRate);
}

void HitReactionState::OnDamaged(SensorTarget*, float amount) {
    StateMachine* machine = machine_.get();
    if (engine::Time::time() < NextAllowedTime || (machine && machine->IsInStateOf<HitReactionState>())) return;
    Pressure += amount;
    if (Pressure <= Threshold) return;
    // Cleared before the chance roll, so a failed roll also uses up the pressure and the build-up
    // starts again from 0.
    Pressure = 0.0f;
    if (engine::Random::value() > Chance) return;
    if (machine) machine->SetState(this);
}

engine::IEnumerator HitReactionState::Run() {
    if (engine::NavMeshAgent* agent = Agent.get()) agent->setIsStopped(true);
    co_await engine::WaitForSeconds(StopDelay);
    ReactionStarted.Invoke();
    co_await engine::WaitForSeconds(ReactionTime);
    ReactionEnded.Invoke();
    if (engine::NavMeshAgent* agent = Agent.get()) agent->setIsStopped(false);
    // Set before the reset: once the state is left, only this time keeps OnDamaged from counting
    // hits.
    NextAllowedTime = engine::Time::time() + engine::Random::Range(CooldownMin, CooldownMax);
    if (StateMachine* machine = machine_.get()) machine->ResetToInitial();
}

}  // namespace ai
