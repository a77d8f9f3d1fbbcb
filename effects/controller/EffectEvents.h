#pragma once
// The effect controller's event records and handler lists. A handler list is an engine
// delegate: adding or removing makes a new chain, a raise walks the chain it began with, and a
// handler whose target was destroyed is skipped. So a handler may remove itself (or another)
// while the event is being raised.

#include "engine/physics/RaycastHit.h"
#include "engine/reflection/Delegate.h"

namespace effects {

// The platform's empty event argument.
struct EventArgs {
    static const EventArgs Empty;
};
inline const EventArgs EventArgs::Empty{};

// A collision reported to an effect controller; `Hit` is all zero, without a collider, when the
// collision has no surface.
struct CollisionInfo : EventArgs {
    engine::RaycastHit Hit;
};

using CollisionHandler = engine::Delegate<void(engine::Object* sender, const CollisionInfo& info)>;
using DeactivatedHandler = engine::Delegate<void(engine::Object* sender, const EventArgs& e)>;

// Run-time state left out of copies: Object::Instantiate copies a component's settings, and the
// copy starts with its own fresh state (flags, found objects, handlers), as a new script does.
template <class T>
struct NotCopied {
    T value{};
    NotCopied() = default;
    NotCopied(const NotCopied&) {}
    NotCopied& operator=(const NotCopied&) { return *this; }
    NotCopied& operator=(const T& v) {
        value = v;
        return *this;
    }
    operator T&() noexcept { return value; }
    operator const T&() const noexcept { return value; }
    T* operator->() noexcept { return &value; }
    const T* operator->() const noexcept { return &value; }
};

}  // namespace effects
