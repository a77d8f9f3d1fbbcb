#pragma once
// UnityEvent: the engine's event of the UI and of scene data. It holds persistent listeners,
// set up as scene data (a target object and one of its described methods, by name, called with
// the event's arguments, with none, or with one fixed argument; or a delegate), and run-time
// listeners added by code. Invoke calls the persistent listeners in order, then the run-time
// ones, on the lists as they were when the call began: a listener that removes itself, or
// another, is still called this time and not the next; one added during the call waits for
// the next. A listener whose target was destroyed is skipped. What a listener throws passes to
// the caller.
//
// Events with arguments are declared as their own classes by the code that raises them, as
// the engine's serialisable events are: `class ScoreEvent : public UnityEvent<int> {};`.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/log/Debug.h"
#include "engine/reflection/ClassBuilder.h"
#include "engine/reflection/Delegate.h"
#include "engine/reflection/Value.h"

namespace engine {

// A listener of an event with these arguments: a delegate (Delegate::Method, ::Lambda, ...).
template <class... Args>
using EventAction = Delegate<void(Args...)>;

enum class UnityEventCallState { Off = 0, EditorAndRuntime = 1, RuntimeOnly = 2 };

// What every UnityEvent shares: the persistent listeners' bookkeeping.
class UnityEventBase {
public:
    virtual ~UnityEventBase() = default;

    int GetPersistentEventCount() const noexcept { return static_cast<int>(persistent_.size()); }
    // Null for an index out of range or a destroyed target.
    Object* GetPersistentTarget(int index) const;
    std::string GetPersistentMethodName(int index) const;
    void SetPersistentListenerState(int index, UnityEventCallState state);
    UnityEventCallState GetPersistentListenerState(int index) const;
    virtual void RemovePersistentListener(int index);

    // A described method of the target's class taking the event's arguments, or none. False,
    // with an error in the log, when the class has no such method.
    bool AddPersistentListener(Object* target, std::string_view methodName);
    // A described method taking exactly one parameter of the argument's type, always called
    // with that argument.
    bool AddPersistentListener(Object* target, std::string_view methodName, const reflection::Value& argument);

    virtual int runtimeListenerCount() const noexcept = 0;

    // Points persistent listeners at the copies of their targets (used by Instantiate).
    virtual void RemapTargets(const reflection::ObjectRemap& remap);

protected:
    enum class Mode { EventArguments, NoArguments, FixedArgument, Delegate };
    struct Persistent {
        Ref<Object> target;
        bool hasTarget = false;
        std::string methodName;
        UnityEventCallState state = UnityEventCallState::RuntimeOnly;
        Mode mode = Mode::NoArguments;
        const reflection::MethodInfo* method = nullptr;
        reflection::Value argument;
    };

    // Whether the method takes exactly the event's arguments.
    virtual bool takesEventArguments(const reflection::MethodInfo& method) const = 0;
    // Calls a persistent listener found by name; `eventArgs` are the event's arguments.
    static void CallPersistent(const Persistent& p, std::span<const reflection::Value> eventArgs);

    std::vector<Persistent> persistent_;
};

template <class... Args>
class UnityEvent : public UnityEventBase {
public:
    using Action = EventAction<Args...>;

    UnityEvent() = default;
    // Copies (an instantiated object's events) keep the persistent listeners only, as run-time
    // listeners are not part of the object's data.
    UnityEvent(const UnityEvent& other) : UnityEventBase(other), calls_(other.calls_) {}
    UnityEvent& operator=(const UnityEvent& other) {
        UnityEventBase::operator=(other);
        calls_ = other.calls_;
        return *this;
    }

    void AddListener(const Action& call) { runtime_ += call; }
    // Removes every occurrence of the listener.
    void RemoveListener(const Action& call) {
        for (int before = runtime_.count() + 1; runtime_.count() < before;) {
            before = runtime_.count();
            runtime_ -= call;
        }
    }
    // The run-time listeners only; persistent ones stay.
    void RemoveAllListeners() { runtime_ = Action(); }
    int runtimeListenerCount() const noexcept override { return runtime_.count(); }

    // A persistent listener given as a delegate (what scene data wires up in code).
    void AddPersistentListener(const Action& call) {
        for (const auto& entry : call.entries()) {
            Persistent p;
            p.mode = Mode::Delegate;
            p.hasTarget = !entry.isStatic();
            if (Object* t = entry.target()) p.target = Ref<Object>(t);
            p.methodName = entry.functionName();
            p.method = entry.method();
            persistent_.push_back(std::move(p));
            calls_.resize(persistent_.size());
            calls_.back() = SingleOf(call, entry);
        }
    }
    using UnityEventBase::AddPersistentListener;

    void Invoke(Args... args) {
        // Snapshots: listeners may change either list while they run.
        const std::vector<Persistent> persistent = persistent_;
        const std::vector<Action> calls = calls_;
        const Action runtime = runtime_;
        for (std::size_t i = 0; i < persistent.size(); ++i) {
            const Persistent& p = persistent[i];
            if (p.state == UnityEventCallState::Off) continue;
            if (p.mode == Mode::Delegate) {
                if (i < calls.size()) calls[i](args...);
                continue;
            }
            if (p.hasTarget && !p.target) continue;
            std::array<reflection::Value, sizeof...(Args)> values{reflection::Value::Borrow(args)...};
            CallPersistent(p, values);
        }
        runtime(args...);
    }

    void RemovePersistentListener(int index) override {
        if (index >= 0 && index < static_cast<int>(calls_.size())) calls_.erase(calls_.begin() + index);
        UnityEventBase::RemovePersistentListener(index);
    }

    void RemapTargets(const reflection::ObjectRemap& remap) override {
        UnityEventBase::RemapTargets(remap);
        for (std::size_t i = 0; i < persistent_.size() && i < calls_.size(); ++i) {
            Persistent& p = persistent_[i];
            if (p.mode != Mode::Delegate || !p.method || !p.target) continue;
            // A described method is rebound to the copy of its target.
            if (calls_[i].empty() || p.target.get() != calls_[i].entries()[0].target())
                calls_[i] = Action::FromMethod(p.target.get(), *p.method);
        }
    }

protected:
    bool takesEventArguments(const reflection::MethodInfo& method) const override { return Action::Fits(method); }

private:
    static Action SingleOf(const Action& chain, const typename Action::Entry& entry) {
        // The chain minus every other entry: the delegate holding just this one.
        Action single = chain;
        for (const auto& other : chain.entries())
            if (!(other == entry)) single.remove(other);
        return single;
    }

    Action runtime_;
    std::vector<Action> calls_;  // the delegate of each persistent listener given as one
};

}  // namespace engine

namespace engine::reflection::detail {

// Instantiate points the persistent listeners of a copied event at the copies of their targets.
template <class M>
requires std::is_base_of_v<engine::UnityEventBase, M>
struct ReferenceRemap<M> {
    static constexpr bool holds = true;
    static void apply(M& event, const ObjectRemap& remap) { event.RemapTargets(remap); }
};

}  // namespace engine::reflection::detail
