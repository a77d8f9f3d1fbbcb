/*
 * Switches an agent between its states and tells the runner what to drive. SetState does the
 * bookkeeping of a switch, while OnEnable and OnDisable attach the current state to the runner and
 * detach it without a switch. Exit and enter callbacks can run arbitrary state code, including
 * another SetState or the end of the runner, so the code looks up the runner and the current state
 * again after them. Sensor events pass through the relay methods to every state that handles them,
 * current or not.
 */
#include "ai/statemachine/StateMachine.h"

#include "ai/statemachine/RaycastSensor.h"
#include "ai/statemachine/StateMachineRunner.h"
#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/reflection/ClassInfo.h"

namespace ai {

// ---------------------------------------------------------------------------------------------
// States

IStateRoutine::~IStateRoutine() {
    // A routine must not outlive its state: it would run on a state that is gone.
    if (StateMachineRunner* runner = StateMachineRunner::Instance()) runner->StopRoutine(this);
}

void StateBehaviourBase::Describe(engine::reflection::ClassBuilder<StateBehaviourBase, engine::MonoBehaviour>&) {}

// Does the casts at the first question and keeps the answers, nulls included. That question must
// come after construction: in a base constructor dynamic_cast does not see the derived class yet,
// and the nulls would be kept for good.
const StateBehaviourBase::Interfaces& StateBehaviourBase::interfaces() const {
    if (!interfaces_.known) {
        // The getters are const but hand out mutable interfaces, hence the const_cast. Each cast
        // goes sideways, from this base to an interface that the concrete class also inherits.
        auto* self = const_cast<StateBehaviourBase*>(this);
        interfaces_.enter = dynamic_cast<IStateEnter*>(self);
        interfaces_.exit = dynamic_cast<IStateExit*>(self);
        interfaces_.update = dynamic_cast<IStateUpdate*>(self);
        interfaces_.routine = dynamic_cast<IStateRoutine*>(self);
        interfaces_.known = true;
    }
    return interfaces_;
}

// ---------------------------------------------------------------------------------------------
// Machine

void StateMachine::Describe(engine::reflection::ClassBuilder<StateMachine, engine::MonoBehaviour>& c) {
    using C = StateMachine;
    c.field("InitialState", &C::InitialState);
    c.field("CurrentState", &C::CurrentState);
    c.field("States", &C::States);
    c.field("Initialized", &C::Initialized);
    c.method("ResetToInitial", &C::ResetToInitial);
}

void StateMachine::SetState(StateBehaviourBase* next) {
    if (CurrentState.get() == next) return;
    StateMachineRunner* runner = StateMachineRunner::Instance();
    // The machine leaves the update set even when the next state needs updates too. AddUpdate then
    // appends it, so a machine that switches moves to the end of the update order.
    if (runner) runner->RemoveUpdate(this);
    // A destroyed state reads null here: it gets no OnExit and no place in the history.
    if (StateBehaviourBase* leaving = CurrentState.get()) {
        if (IStateExit* exit = leaving->AsExit()) exit->OnExit();
        if (IStateRoutine* routine = leaving->AsRoutine(); routine && (runner = StateMachineRunner::Instance()))
            runner->StopRoutine(routine);
        PushHistory(leaving);
    }
    CurrentState = next;
    if (next)
        if (IStateEnter* enter = next->AsEnter()) enter->OnEnter();
    // OnEnter may have switched again: what is current now is driven.
    StateBehaviourBase* current = CurrentState.get();
    // If OnEnter switched on, the nested SetState has already attached the newer state to the
    // runner; going on would attach it a second time and restart its routine.
    if (current != next || !current) return;
    runner = StateMachineRunner::Instance();
    if (!runner) return;
    if (current->AsUpdate()) runner->AddUpdate(this);
    if (IStateRoutine* routine = current->AsRoutine()) runner->StartRoutine(routine);
}

// When the initial state is already current this changes nothing: it is not left and entered
// again.
void StateMachine::ResetToInitial() { SetState(InitialState.get()); }

bool StateMachine::IsInState(const engine::reflection::ClassInfo& type) const {
    const StateBehaviourBase* current = CurrentState.get();
    return current && type.isInstance(current);
}

void StateMachine::UpdateCurrent() {
    StateBehaviourBase* current = CurrentState.get();
    if (!current) return;
    // Refreshes the cached interface only when the state has changed. The interface may be null,
    // since a machine can switch to a state without OnUpdate after the runner took its list for
    // the frame.
    if (updatedState_.get() != current) {
        updatedState_ = current;
        updatedInterface_ = current->AsUpdate();
    }
    if (updatedInterface_) updatedInterface_->OnUpdate();
}

void StateMachine::RelayTargetSeen(SensorTarget* target) {
    ForEachState<ITargetSeenHandler>([&](ITargetSeenHandler& h) { h.OnTargetSeen(this, target); });
}

void StateMachine::RelayTargetLost(SensorTarget* target) {
    ForEachState<ITargetLostHandler>([&](ITargetLostHandler& h) { h.OnTargetLost(this, target); });
}

// Writes into a ring of HistoryLimit places. With 50 entries and start 0, the next state
// overwrites place 0 and start becomes 1; History then reads places 1 to 49 and ends with 0, the
// newest.
void StateMachine::PushHistory(StateBehaviourBase* left) {
    if (historyCount_ < HistoryLimit) {
        history_[static_cast<std::size_t>((historyStart_ + historyCount_) % HistoryLimit)] = left;
        ++historyCount_;
        return;
    }
    history_[static_cast<std::size_t>(historyStart_)] = left;  // over the oldest
    historyStart_ = (historyStart_ + 1) % HistoryLimit;
}

std::vector<StateBehaviourBase*> StateMachine::History() const {
    std::vector<StateBehaviourBase*> out;
    out.reserve(static_cast<std::size_t>(historyCount_));
    for (int i = 0; i < historyCount_; ++i)
        out.push_back(history_[static_cast<std::size_t>((historyStart_ + i) % HistoryLimit)].get());
    return out;
}

// Attaches the current state without calling OnEnter. After a disable the routine begins anew from
// Run() and does not continue where it stopped.
void StateMachine::ResumeCurrent(StateMachineRunner& runner) {
    StateBehaviourBase* current = CurrentState.get();
    if (!current) return;
    if (current->AsUpdate()) runner.AddUpdate(this);
    if (IStateRoutine* routine = current->AsRoutine()) runner.StartRoutine(routine);
}

void StateMachine::OnEnable() {
    StateMachineRunner* runner = StateMachineRunner::Instance();
    if (!runner) {
        engine::Debug::LogError("StateMachine on '" + gameObject()->name() +
                                    "' was enabled while no StateMachineRunner exists; its states are not driven.",
                                this);
        // Initialized is still false after a first enable that ends here, so a later enable with a
        // runner gathers and initializes the states.
        return;
    }
    // Registration comes before Initialize, so states can already find their machine through the
    // runner.
    runner->Register(this);
    if (!Initialized) {
        for (StateBehaviourBase* state : GetComponents<StateBehaviourBase>()) States.emplace_back(state);
        ForEachState<IStateInitialize>([](IStateInitialize& s) { s.Initialize(); });
        Initialized = true;
    }
    // Initialize may have destroyed the runner.
    if ((runner = StateMachineRunner::Instance())) ResumeCurrent(*runner);
}

void StateMachine::Start() {
    RaycastSensor* sensor = GetComponent<RaycastSensor>();
    if (!sensor) return;
    sensor->AddTargetLostHandler(RaycastSensor::Handler::Method(this, &StateMachine::RelayTargetLost, "RelayTargetLost"));
    sensor->AddTargetSeenHandler(RaycastSensor::Handler::Method(this, &StateMachine::RelayTargetSeen, "RelayTargetSeen"));
}

// Detaches the machine but leaves CurrentState as it is, without OnExit or a history entry, so the
// next OnEnable can resume the same state.
void StateMachine::OnDisable() {
    StateMachineRunner* runner = StateMachineRunner::Instance();
    if (!runner) return;  // gone first while the application or the scene shuts down
    runner->Unregister(this);
    runner->RemoveUpdate(this);
    if (StateBehaviourBase* current = CurrentState.get())
        if (IStateRoutine* routine = current->AsRoutine()) runner->StopRoutine(routine);
}

}  // namespace ai
