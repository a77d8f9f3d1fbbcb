/*
 * Keeps the lists of registered and updating machines and of running routines, and runs the update
 * pass over them. Each member stores its own index in a list, which makes lookup and removal
 * direct, and that index is checked against the entry before use. Removal leaves a hole; when
 * there are too many, the list is packed in order and the stored indexes are rewritten. Callbacks
 * may change the lists at any time, so walks go by index or over a snapshot, and an index is not
 * kept across a call that can run state code.
 */
#include "ai/statemachine/StateMachineRunner.h"

#include <string>

#include "ai/statemachine/StateMachine.h"
#include "engine/core/GameObject.h"
#include "engine/runtime/FrameHooks.h"

namespace ai {

namespace {

// Machines call the runner, so this file is in every program that has one: the runner is made
// at start-up and after every reset.
const bool registered = [] {
    // Static initialisation only stores the hook; the object itself is made when the engine runs
    // its start-up hooks.
    engine::detail::FrameHooks::AddStartup(&StateMachineRunner::CreateInstance);
    return true;
}();

// Holes are closed once they outnumber the live entries (and are more than a few).
constexpr int kFewHoles = 32;

}  // namespace

void StateMachineRunner::Describe(engine::reflection::ClassBuilder<StateMachineRunner, engine::MonoBehaviour>&) {}

void StateMachineRunner::CreateInstance() {
    (void)registered;
    engine::GameObject* go = engine::GameObject::Create(std::string(kObjectName));
    engine::Object::DontDestroyOnLoad(go);
    instance_ = go->AddComponent<StateMachineRunner>();
}

// States can outlive the runner, so their slots go back to -1 before the list is cleared.
void StateMachineRunner::OnDestroy() {
    for (Routine& r : routines_)
        if (r.state) r.state->routineSlot_ = -1;
    routines_.clear();
    routinesLive_ = 0;
}

// ---------------------------------------------------------------------------------------------
// The machine sets

bool StateMachineRunner::MachineSet::contains(const StateMachine* machine, int slot) const {
    // An index alone proves nothing: a machine may still carry one from an earlier runner. The
    // entry at that place must also refer to this machine.
    return slot >= 0 && static_cast<std::size_t>(slot) < slots.size() &&
           slots[static_cast<std::size_t>(slot)].get() == machine;
}

// The member pointer selects which of the machine's two indexes belongs to this set, so one
// implementation serves both. Adding a machine that is already in changes nothing and keeps its
// place.
void StateMachineRunner::MachineSet::add(StateMachine* machine, int StateMachine::*slot) {
    if (!machine || contains(machine, machine->*slot)) return;
    machine->*slot = static_cast<int>(slots.size());
    slots.emplace_back(machine);
    ++live;
}

void StateMachineRunner::MachineSet::remove(StateMachine* machine, int StateMachine::*slot) {
    if (!machine || !contains(machine, machine->*slot)) return;
    slots[static_cast<std::size_t>(machine->*slot)].reset();
    machine->*slot = -1;
    --live;
    const int holes = static_cast<int>(slots.size()) - live;
    // Packing needs more than 32 holes and more holes than live entries. From 70 machines,
    // removing down to 35 leaves 35 holes and does nothing; one more removal gives 36 holes
    // against 34 live, and the list shrinks to 34.
    if (holes <= kFewHoles || holes <= live) return;
    // Close the holes in order; machines destroyed without leaving go too.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < slots.size(); ++i) {
        StateMachine* m = slots[i].get();
        if (!m) continue;
        // kept never passes i, so an entry is moved down only over a place already visited.
        m->*slot = static_cast<int>(kept);
        slots[kept++] = slots[i];
    }
    slots.resize(kept);
    // Machines destroyed without a removal were still counted as live, so the count is taken
    // afresh from what was kept.
    live = static_cast<int>(kept);
}

void StateMachineRunner::Register(StateMachine* machine) { machines_.add(machine, &StateMachine::registeredSlot_); }

void StateMachineRunner::Unregister(StateMachine* machine) {
    machines_.remove(machine, &StateMachine::registeredSlot_);
}

void StateMachineRunner::AddUpdate(StateMachine* machine) { updating_.add(machine, &StateMachine::updatingSlot_); }

void StateMachineRunner::RemoveUpdate(StateMachine* machine) {
    updating_.remove(machine, &StateMachine::updatingSlot_);
}

bool StateMachineRunner::IsRegistered(const StateMachine* machine) const {
    return machine && machines_.contains(machine, machine->registeredSlot_);
}

bool StateMachineRunner::IsUpdating(const StateMachine* machine) const {
    return machine && updating_.contains(machine, machine->updatingSlot_);
}

// ---------------------------------------------------------------------------------------------
// Routines

bool StateMachineRunner::HasRoutine(const IStateRoutine* state) const {
    const int slot = state ? state->routineSlot_ : -1;
    return slot >= 0 && static_cast<std::size_t>(slot) < routines_.size() &&
           routines_[static_cast<std::size_t>(slot)].state == state;
}

// Drops the entry only; the coroutine is not stopped here. Packing follows the same rule as the
// machine sets and rewrites routineSlot_ of each state it moves.
void StateMachineRunner::ForgetRoutine(IStateRoutine* state) {
    if (!HasRoutine(state)) return;
    Routine& entry = routines_[static_cast<std::size_t>(state->routineSlot_)];
    entry.state = nullptr;
    entry.coroutine = nullptr;
    state->routineSlot_ = -1;
    --routinesLive_;
    const int holes = static_cast<int>(routines_.size()) - routinesLive_;
    if (holes <= kFewHoles || holes <= routinesLive_) return;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < routines_.size(); ++i) {
        if (!routines_[i].state) continue;
        routines_[i].state->routineSlot_ = static_cast<int>(kept);
        // Skips moving an entry onto itself, which could empty its coroutine handle.
        if (kept != i) routines_[kept] = std::move(routines_[i]);
        ++kept;
    }
    routines_.resize(kept);
}

// Also called from the destructor of IStateRoutine, so it may use the pointer and its slot but
// must not call the state's virtual methods.
void StateMachineRunner::StopRoutine(IStateRoutine* state) {
    if (!HasRoutine(state)) return;
    // The handle is copied first because ForgetRoutine clears the entry and may move the others.
    engine::Coroutine coroutine = routines_[static_cast<std::size_t>(state->routineSlot_)].coroutine;
    ForgetRoutine(state);
    if (coroutine) StopCoroutine(coroutine);
}

void StateMachineRunner::StartRoutine(IStateRoutine* state) {
    if (!state) return;
    // The states of the machine's object; a state that has not found its machine yet is on it.
    const StateMachine* machine = state->Machine();
    const engine::GameObject* object = machine ? machine->gameObject() : nullptr;
    if (!object)
        if (auto* component = dynamic_cast<const engine::Component*>(state)) object = component->gameObject();
    if (object)
        for (StateBehaviourBase* sibling : object->GetComponents<StateBehaviourBase>())
            if (IStateRoutine* routine = sibling->AsRoutine(); routine && routine != state) ForgetRoutine(routine);
    // Starting a state that already has a routine restarts it. ForgetRoutine above may have packed
    // the list, but it updated this state's slot as well.
    StopRoutine(state);
    engine::Coroutine coroutine = StartCoroutine(state->Run());
    // The routine may have ended, or switched its machine away, inside its first run.
    Routine entry{state, std::move(coroutine)};
    // The index is read only now because the first run inside StartCoroutine may itself start or
    // stop routines and change the length of the list.
    state->routineSlot_ = static_cast<int>(routines_.size());
    routines_.push_back(std::move(entry));
    ++routinesLive_;
}

// ---------------------------------------------------------------------------------------------
// Queries and the pass

void StateMachineRunner::ForEach(const std::function<void(StateMachine&)>& action) const {
    if (!action) return;
    // By index, on a held reference: the action may register or unregister machines.
    for (std::size_t i = 0; i < machines_.slots.size(); ++i)
        if (const engine::Ref<StateMachine> ref = machines_.slots[i]; StateMachine* m = ref.get()) action(*m);
}

StateMachine* StateMachineRunner::Find(const std::function<bool(StateMachine&)>& match) const {
    if (!match) return nullptr;
    for (std::size_t i = 0; i < machines_.slots.size(); ++i)
        if (StateMachine* m = machines_.slots[i].get(); m && match(*m)) return m;
    return nullptr;
}

void StateMachineRunner::FindAll(std::vector<StateMachine*>* results,
                                 const std::function<bool(StateMachine&)>& match) const {
    if (!results) return;
    // Clearing comes before the predicate check, so a null predicate leaves an empty list and not
    // the results of an earlier call.
    results->clear();
    if (!match) return;
    for (std::size_t i = 0; i < machines_.slots.size(); ++i)
        if (StateMachine* m = machines_.slots[i].get(); m && match(*m)) results->push_back(m);
}

void StateMachineRunner::Update() {
    // clear keeps the capacity for the next frame. The snapshot holds references, so a machine
    // destroyed by an earlier one in the pass reads null and is skipped, while one first added
    // during the pass waits until the next frame.
    snapshot_.clear();
    for (const engine::Ref<StateMachine>& ref : updating_.slots)
        if (ref.get()) snapshot_.push_back(ref);
    for (const engine::Ref<StateMachine>& ref : snapshot_)
        if (StateMachine* machine = ref.get()) machine->UpdateCurrent();
}

}  // namespace ai
