#pragma once
// The selectors' target events: a usable became the target, or stopped being it. Subscribing is
// guarded, so handlers may come and go from any thread; raising runs the chain as it stood when
// the raise began, so a handler that unsubscribes (or subscribes another) changes only later raises.

#include <mutex>

#include "engine/reflection/Delegate.h"

namespace dialogue {

class Usable;

using SelectedUsableObjectEvent = engine::Delegate<void(Usable*)>;
using DeselectedUsableObjectEvent = engine::Delegate<void(Usable*)>;

class UsableEventList {
public:
    UsableEventList() = default;
    // A copied selector (a prefab instance) starts without subscribers, as run-time handlers are
    // not part of its data.
    UsableEventList(const UsableEventList&) {}
    UsableEventList& operator=(const UsableEventList&) { return *this; }

    void Add(const engine::Delegate<void(Usable*)>& handler) {
        std::lock_guard lock(mutex_);
        handlers_ += handler;
    }
    void Remove(const engine::Delegate<void(Usable*)>& handler) {
        std::lock_guard lock(mutex_);
        handlers_ -= handler;
    }
    void Raise(Usable* usable) const {
        engine::Delegate<void(Usable*)> snapshot;
        {
            std::lock_guard lock(mutex_);
            snapshot = handlers_;
        }
        if (snapshot) snapshot(usable);
    }
    int count() const {
        std::lock_guard lock(mutex_);
        return handlers_.count();
    }

private:
    mutable std::mutex mutex_;
    engine::Delegate<void(Usable*)> handlers_;
};

}  // namespace dialogue
