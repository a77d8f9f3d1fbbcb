#pragma once
// The one service that drives every StateMachine: the registry of enabled machines, the
// per-frame update of those whose current state has OnUpdate, and the host of the current
// states' routines, on an object kept across scene loads. The engine makes it at start-up,
// before the first scene's objects wake, and again after every Runtime::reset (which destroys
// it); Instance() never makes it.
//
// Its sets keep insertion order, so seeded runs repeat. Adding and removing cost O(1) and, once
// the lists have grown, allocate nothing; each frame's pass walks a reused snapshot of the
// updated machines, so a state that switches machines during the pass does not disturb it.

#include <functional>
#include <string_view>
#include <vector>

#include "engine/coroutines/Coroutine.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflection/ClassBuilder.h"

namespace ai {

class IStateRoutine;
class StateMachine;

class StateMachineRunner : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<StateMachineRunner, engine::MonoBehaviour>& c);
    static constexpr std::string_view kObjectName = "State Machine Runner";

    // A new object named kObjectName, kept across scene loads, with the runner; it becomes
    // Instance. The engine's start-up calls it.
    static void CreateInstance();
    // The runner, or null when there is none (never made here).
    static StateMachineRunner* Instance() noexcept { return instance_.get(); }

    void Register(StateMachine* machine);
    void Unregister(StateMachine* machine);
    void AddUpdate(StateMachine* machine);
    void RemoveUpdate(StateMachine* machine);
    // Drops the bookkeeping of the other routine states of the state's machine (routines that
    // ended by themselves), stops the state's own routine, then starts state->Run() here.
    void StartRoutine(IStateRoutine* state);
    // Stops the state's routine when there is one and forgets it.
    void StopRoutine(IStateRoutine* state);

    // Over the registered machines in registration order; a null function does nothing.
    void ForEach(const std::function<void(StateMachine&)>& action) const;
    // The first registered machine that matches; null for none or a null predicate.
    StateMachine* Find(const std::function<bool(StateMachine&)>& match) const;
    // Nothing for null results; otherwise clears them and appends every match (none for a null
    // predicate).
    void FindAll(std::vector<StateMachine*>* results, const std::function<bool(StateMachine&)>& match) const;

    int MachineCount() const noexcept { return machines_.live; }
    int UpdatingCount() const noexcept { return updating_.live; }
    bool IsRegistered(const StateMachine* machine) const;
    bool IsUpdating(const StateMachine* machine) const;
    // Routines: entries kept, and whether the state has one.
    int RoutineCount() const noexcept { return routinesLive_; }
    bool HasRoutine(const IStateRoutine* state) const;

    void Update() override;
    void OnDestroy() override;

private:
    // Machines in insertion order; each machine keeps its own place. Removed places are holes
    // until enough gather to close them.
    struct MachineSet {
        std::vector<engine::Ref<StateMachine>> slots;
        int live = 0;
        bool contains(const StateMachine* machine, int slot) const;
        void add(StateMachine* machine, int StateMachine::*slot);
        void remove(StateMachine* machine, int StateMachine::*slot);
    };
    struct Routine {
        IStateRoutine* state = nullptr;  // an entry of a state that goes away is removed first
        engine::Coroutine coroutine;
    };
    void ForgetRoutine(IStateRoutine* state);

    static inline engine::Ref<StateMachineRunner> instance_;

    MachineSet machines_;
    MachineSet updating_;
    std::vector<engine::Ref<StateMachine>> snapshot_;
    std::vector<Routine> routines_;
    int routinesLive_ = 0;
};

}  // namespace ai
