#pragma once
// The states of a StateMachine and the small interfaces through which they take part in its
// life. A state is a StateBehaviourBase component on the machine's GameObject and implements
// only the interfaces it needs; the machine and the runner find them by dynamic_cast when they
// use them. Other notifications (damage, alerts, chase start and end) are interfaces of their
// own, broadcast through StateMachine::ForEachState.

#include "engine/core/MonoBehaviour.h"
#include "engine/reflection/ClassBuilder.h"

namespace ai {

class SensorTarget;
class StateMachine;
class StateMachineRunner;

// Called once per machine, at its first enable, on every state of its object.
class IStateInitialize {
public:
    virtual ~IStateInitialize() = default;
    virtual void Initialize() = 0;
};

// Called when the machine switches to this state.
class IStateEnter {
public:
    virtual ~IStateEnter() = default;
    virtual void OnEnter() = 0;
};

// Called when the machine switches away from this state (its routine still runs then).
class IStateExit {
public:
    virtual ~IStateExit() = default;
    virtual void OnExit() = 0;
};

// Called once per frame by the runner while this state is current.
class IStateUpdate {
public:
    virtual ~IStateUpdate() = default;
    virtual void OnUpdate() = 0;
};

// A routine the runner hosts while the state is current: started when it becomes current,
// stopped when it stops being so. A state that goes away stops its routine.
class IStateRoutine {
public:
    virtual ~IStateRoutine();
    // The owning machine; null until the state has found it.
    virtual StateMachine* Machine() const = 0;
    virtual engine::IEnumerator Run() = 0;

private:
    friend class StateMachineRunner;
    int routineSlot_ = -1;  // the runner's bookkeeping
};

// Relayed from the machine's RaycastSensor.
class ITargetSeenHandler {
public:
    virtual ~ITargetSeenHandler() = default;
    virtual void OnTargetSeen(StateMachine* machine, SensorTarget* target) = 0;
};

class ITargetLostHandler {
public:
    virtual ~ITargetLostHandler() = default;
    virtual void OnTargetLost(StateMachine* machine, SensorTarget* target) = 0;
};

// Base of every state. It has no behaviour of its own; it remembers which of the interfaces
// above its class implements, so the machine's switches cast nothing.
class StateBehaviourBase : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<StateBehaviourBase, engine::MonoBehaviour>& c);

    IStateEnter* AsEnter() const { return interfaces().enter; }
    IStateExit* AsExit() const { return interfaces().exit; }
    IStateUpdate* AsUpdate() const { return interfaces().update; }
    IStateRoutine* AsRoutine() const { return interfaces().routine; }

protected:
    StateBehaviourBase() = default;
    // A copy finds its own interfaces: the original's point into the original.
    StateBehaviourBase(const StateBehaviourBase& other) : engine::MonoBehaviour(other) {}

private:
    struct Interfaces {
        bool known = false;
        IStateEnter* enter = nullptr;
        IStateExit* exit = nullptr;
        IStateUpdate* update = nullptr;
        IStateRoutine* routine = nullptr;
    };
    const Interfaces& interfaces() const;

    mutable Interfaces interfaces_;
};

}  // namespace ai
