#pragma once
// Runs one agent's behaviours: exactly one StateBehaviourBase of its GameObject is current at a
// time. Updates and routines of the current state are driven by the global StateMachineRunner;
// the machine relays its sibling RaycastSensor's seen and lost events to its states.
//
// SetState(next), in this order: nothing when next is already current; the runner stops
// updating the machine; the leaving state gets OnExit, its routine is stopped and it joins
// History (the last HistoryLimit kept); next becomes current and gets OnEnter; the runner
// updates the machine when next has OnUpdate and starts next's routine when it has one.
// SetState may be called at any time, also from a state's own routine or notification.

#include <array>
#include <type_traits>
#include <vector>

#include "ai/statemachine/StateBehaviourBase.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflection/ClassBuilder.h"

namespace engine::reflection {
class ClassInfo;
}

namespace ai {

class SensorTarget;
class StateMachineRunner;

class StateMachine : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<StateMachine, engine::MonoBehaviour>& c);
    static constexpr int HistoryLimit = 50;

    StateMachine() = default;
    // A copy (Instantiate) takes the scene data only: no history, not yet in the runner's sets.
    StateMachine(const StateMachine& other)
        : engine::MonoBehaviour(other),
          InitialState(other.InitialState),
          CurrentState(other.CurrentState),
          States(other.States),
          Initialized(other.Initialized) {}

    void SetState(StateBehaviourBase* next);
    // SetState(InitialState); none set leaves the machine without a state.
    void ResetToInitial();
    // The current state is of that class or one derived from it; false without a current state.
    bool IsInState(const engine::reflection::ClassInfo& type) const;
    template <class T>
    bool IsInStateOf() const {
        return dynamic_cast<const T*>(CurrentState.get()) != nullptr;
    }
    // Calls action on every state of States that is a T, in list order; a null one does nothing.
    template <class T, class F>
    void ForEachState(F&& action) const {
        if constexpr (std::is_constructible_v<bool, F&>)
            if (!static_cast<bool>(action)) return;
        for (const engine::Ref<StateBehaviourBase>& ref : States)
            if (T* state = dynamic_cast<T*>(ref.get())) action(*state);
    }
    // The runner's per-frame call: the current state's OnUpdate, when it has one.
    void UpdateCurrent();
    void RelayTargetSeen(SensorTarget* target);
    void RelayTargetLost(SensorTarget* target);

    // The states left, oldest first (destroyed ones read null).
    std::vector<StateBehaviourBase*> History() const;
    int HistoryCount() const noexcept { return historyCount_; }

    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

    engine::Ref<StateBehaviourBase> InitialState;
    // Normally the same as InitialState in scene data; null is no state.
    engine::Ref<StateBehaviourBase> CurrentState;
    // Every state of the object, in component order, gathered at the first enable.
    std::vector<engine::Ref<StateBehaviourBase>> States;
    bool Initialized = false;

private:
    friend class StateMachineRunner;

    void PushHistory(StateBehaviourBase* left);
    void ResumeCurrent(StateMachineRunner& runner);

    std::array<engine::Ref<StateBehaviourBase>, HistoryLimit> history_{};
    int historyStart_ = 0;
    int historyCount_ = 0;
    // The runner's places of this machine in its two sets.
    int registeredSlot_ = -1;
    int updatingSlot_ = -1;
    // The state UpdateCurrent last looked at and its update interface.
    engine::Ref<StateBehaviourBase> updatedState_;
    IStateUpdate* updatedInterface_ = nullptr;
};

}  // namespace ai
