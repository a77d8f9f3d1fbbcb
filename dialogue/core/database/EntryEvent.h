#pragma once
// The engine event an entry invokes when it is shown. Its listeners are delegates registered by
// scene objects (a destroyed listener's entry is skipped); they belong to the scene, so copies of
// the data start with none.

#include "engine/reflection/Delegate.h"

namespace dialogue {

class EntryEvent {
public:
    using Listener = engine::Delegate<void()>;

    EntryEvent() = default;
    EntryEvent(const EntryEvent&) {}
    EntryEvent& operator=(const EntryEvent&) { return *this; }

    void AddListener(const Listener& listener) { listeners_ += listener; }
    void RemoveListener(const Listener& listener) { listeners_ -= listener; }
    void RemoveAllListeners() { listeners_ = nullptr; }
    int GetListenerCount() const { return listeners_.count(); }
    // Runs the listeners in order, on the chain as it was when the call began.
    void Invoke() const { listeners_(); }

private:
    Listener listeners_;
};

}  // namespace dialogue
