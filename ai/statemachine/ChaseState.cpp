/*
 * Turns sightings, hits and alerts into a switch to the chase. Their handlers note what they
 * learned and call Watch, which keeps at most one WatchBody waiting until the machine is out of
 * its hit reaction and then sets this state. Only a sighting adds to Targets; a loss removes its
 * target and, like a hit or an alert, records a position. Start must run first, since it finds the
 * machine and saves the agent's own speed and stopping distance, which OnExit writes back.
 */
#include "ai/statemachine/ChaseState.h"

#include <algorithm>

#include "ai/statemachine/HitReactionState.h"
#include "ai/statemachine/SensorTarget.h"
#include "ai/statemachine/StateMachine.h"
#include "engine/math/Random.h"

namespace ai {

void ChaseState::Describe(engine::reflection::ClassBuilder<ChaseState, StateBehaviourBase>& c) {
    c.field("ChaseSpeed", &ChaseState::ChaseSpeed);
    c.field("ChaseStoppingDistance", &ChaseState::ChaseStoppingDistance);
}

void ChaseState::Start() {
    Agent = GetComponent<engine::NavMeshAgent>();
    if (engine::NavMeshAgent* agent = Agent.get()) {
        DefaultSpeed = agent->speed();
        DefaultStoppingDistance = agent->stoppingDistance();
    }
    machine_ = GetComponent<StateMachine>();
}

// Const, so that HasTargets can drop dead entries while it answers; the cast is valid as long as
// the object itself was not created const.
void ChaseState::PruneTargets() const {
    auto& targets = const_cast<std::vector<engine::Ref<SensorTarget>>&>(Targets);
    std::erase_if(targets, [](const engine::Ref<SensorTarget>& t) { return !t.get(); });
}

bool ChaseState::HasTargets() const {
    PruneTargets();
    return !Targets.empty();
}

// Needs no pruning: a dead entry yields null, which never equals the non-null target.
bool ChaseState::Knows(const SensorTarget* target) const {
    return target && std::any_of(Targets.begin(), Targets.end(),
                                 [target](const engine::Ref<SensorTarget>& t) { return t.get() == target; });
}

SensorTarget* ChaseState::GetRandomTarget() {
    PruneTargets();
    if (Targets.empty()) return nullptr;
    // The upper bound is excluded for integers: three targets give 0, 1 or 2.
    const int index = engine::Random::Range(0, static_cast<int>(Targets.size()));
    return Targets[static_cast<std::size_t>(index)].get();
}

void ChaseState::ApplyChaseSpeed() {
    if (engine::NavMeshAgent* agent = Agent.get(); agent && agent->speed() != ChaseSpeed) agent->setSpeed(ChaseSpeed);
}

void ChaseState::RestoreSpeed() {
    if (engine::NavMeshAgent* agent = Agent.get(); agent && agent->speed() != DefaultSpeed)
        agent->setSpeed(DefaultSpeed);
}

void ChaseState::ApplyChaseStoppingDistance() {
    if (engine::NavMeshAgent* agent = Agent.get(); agent && agent->stoppingDistance() != ChaseStoppingDistance)
        agent->setStoppingDistance(ChaseStoppingDistance);
}

void ChaseState::RestoreStoppingDistance() {
    if (engine::NavMeshAgent* agent = Agent.get(); agent && agent->stoppingDistance() != DefaultStoppingDistance)
        agent->setStoppingDistance(DefaultStoppingDistance);
}

void ChaseState::OnTargetSeen(StateMachine*, SensorTarget* target) {
    if (!target) return;
    if (!Knows(target)) Targets.emplace_back(target);
    Watch();
}

void ChaseState::OnTargetLost(StateMachine*, SensorTarget* target) {
    if (!target) return;
    LastKnownPosition = target->transform()->position();
    std::erase_if(Targets, [target](const engine::Ref<SensorTarget>& t) { return t.get() == target; });
}

void ChaseState::OnDamaged(SensorTarget* attacker, float) {
    if (!attacker) return;
    LastKnownPosition = attacker->transform()->position();
    Watch();
}

void ChaseState::OnAlerted(SensorTarget* target) {
    if (!target) return;
    LastKnownPosition = target->transform()->position();
    Watch();
}

void ChaseState::OnEnter() {
    if (StateMachine* machine = machine_.get())
        machine->ForEachState<IChaseStartListener>([](IChaseStartListener& l) { l.OnChaseStarted(); });
}

void ChaseState::OnExit() {
    LastKnownPosition.reset();
    RestoreStoppingDistance();
    RestoreSpeed();
    if (StateMachine* machine = machine_.get())
        machine->ForEachState<IChaseEndListener>([](IChaseEndListener& l) { l.OnChaseEnded(); });
}

void ChaseState::Watch() {
    // Pending means still waiting: a switch that happened at once leaves nothing pending.
    if (WatchRoutine.isRunning() || !machine_.get() || !gameObject()->activeInHierarchy()) return;
    WatchRoutine = StartCoroutine(WatchBody());
    // StartCoroutine can run the body to its end before it returns; the assignment above then
    // stores a finished handle over the null the body had set.
    if (!WatchRoutine.isRunning()) WatchRoutine = nullptr;
}

engine::IEnumerator ChaseState::WatchBody() {
    co_await engine::WaitUntil([this] {
        const StateMachine* machine = machine_.get();
        return !machine || !machine->IsInStateOf<HitReactionState>();
    });
    // Cleared before the switch, so that an event raised during SetState can start a new watch.
    WatchRoutine = nullptr;
    if (StateMachine* machine = machine_.get()) machine->SetState(this);
}

}  // namespace ai
