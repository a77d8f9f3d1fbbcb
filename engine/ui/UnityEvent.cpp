/*
 * Implements the part of UnityEvent that does not depend on the argument types: finding, storing,
 * retargeting and calling persistent listeners. Methods are looked up by name once, when a
 * listener is added, and the entry keeps the method found; the template's Invoke later hands such
 * entries to CallPersistent. Listeners are addressed by their index in persistent_, which the
 * template's list of delegates must match.
 */
#include "engine/ui/UnityEvent.h"

namespace engine {

Object* UnityEventBase::GetPersistentTarget(int index) const {
    if (index < 0 || index >= GetPersistentEventCount()) return nullptr;
    return persistent_[index].target.get();
}

std::string UnityEventBase::GetPersistentMethodName(int index) const {
    if (index < 0 || index >= GetPersistentEventCount()) return {};
    return persistent_[index].methodName;
}

void UnityEventBase::SetPersistentListenerState(int index, UnityEventCallState state) {
    if (index < 0 || index >= GetPersistentEventCount()) return;
    persistent_[index].state = state;
}

// An index out of range reads as Off, the state in which Invoke skips a listener.
UnityEventCallState UnityEventBase::GetPersistentListenerState(int index) const {
    if (index < 0 || index >= GetPersistentEventCount()) return UnityEventCallState::Off;
    return persistent_[index].state;
}

// The template's override erases the delegate at the same index before calling this. Erasing here
// alone would pair later entries with the wrong delegates.
void UnityEventBase::RemovePersistentListener(int index) {
    if (index < 0 || index >= GetPersistentEventCount()) return;
    persistent_.erase(persistent_.begin() + index);
}

// An overload taking the event's arguments wins over one taking none, whichever is found first.
// For an event with one int, SetScore(int) is chosen even if SetScore() comes earlier; the latter
// is only remembered as the fallback. Methods that return a value are passed over.
bool UnityEventBase::AddPersistentListener(Object* target, std::string_view methodName) {
    if (!target) {
        Debug::LogError("UnityEvent: a persistent listener needs a target for '" + std::string(methodName) + "'.");
        return false;
    }
    const reflection::ClassInfo& info = reflection::ClassOf(*target);
    const reflection::MethodInfo* noArguments = nullptr;
    for (const reflection::MethodInfo* m : info.findMethods(methodName)) {
        if (&m->resultType() != &reflection::TypeOf<void>()) continue;
        if (takesEventArguments(*m)) {
            // The true marks the entry as having a target, which lets Invoke tell a destroyed
            // target from a listener that never had one. No delegate is stored for it; when a
            // delegate listener is added later, the resize there fills the gap with empty ones.
            persistent_.push_back({Ref<Object>(target),
                                   true,
                                   std::string(methodName),
                                   UnityEventCallState::RuntimeOnly,
                                   Mode::EventArguments,
                                   m,
                                   {}});
            return true;
        }
        if (m->parameterCount() == 0 && !noArguments) noArguments = m;
    }
    if (noArguments) {
        persistent_.push_back({Ref<Object>(target),
                               true,
                               std::string(methodName),
                               UnityEventCallState::RuntimeOnly,
                               Mode::NoArguments,
                               noArguments,
                               {}});
        return true;
    }
    Debug::LogError("UnityEvent: " + info.name() + " has no method '" + std::string(methodName) +
                        "' that takes the event's arguments or none.",
                    target);
    return false;
}

bool UnityEventBase::AddPersistentListener(Object* target, std::string_view methodName,
                                           const reflection::Value& argument) {
    if (!target) {
        Debug::LogError("UnityEvent: a persistent listener needs a target for '" + std::string(methodName) + "'.");
        return false;
    }
    const reflection::ClassInfo& info = reflection::ClassOf(*target);
    const std::array<reflection::Value, 1> args{argument};
    for (const reflection::MethodInfo* m : info.findMethods(methodName)) {
        // The first overload that accepts the value is taken, and the value is stored in the entry
        // to be passed at each call, in place of the event's arguments.
        if (m->parameterCount() == 1 && m->accepts(args)) {
            persistent_.push_back({Ref<Object>(target), true, std::string(methodName), UnityEventCallState::RuntimeOnly,
                                   Mode::FixedArgument, m, argument});
            return true;
        }
    }
    Debug::LogError("UnityEvent: " + info.name() + " has no method '" + std::string(methodName) + "' taking a " +
                        argument.typeName() + ".",
                    target);
    return false;
}

// Only the target changes; the method found earlier stays, so the copy must be of a class that has
// it. Delegate entries are rebound afterwards by the template's override, which compares them with
// the targets set here.
void UnityEventBase::RemapTargets(const reflection::ObjectRemap& remap) {
    for (Persistent& p : persistent_) {
        Object* original = p.target.get();
        if (!original) continue;
        if (Object* copy = remap(original); copy != original) p.target = Ref<Object>(copy);
    }
}

void UnityEventBase::CallPersistent(const Persistent& p, std::span<const reflection::Value> eventArgs) {
    if (!p.method) return;
    Object* target = p.target.get();
    switch (p.mode) {
        case Mode::EventArguments:
            p.method->invoke(target, eventArgs);
            break;
        case Mode::NoArguments:
            p.method->invoke(target, std::span<const reflection::Value>());
            break;
        case Mode::FixedArgument: {
            const std::array<reflection::Value, 1> args{p.argument};
            p.method->invoke(target, args);
            break;
        }
        // Invoke calls these through their stored delegate and does not send them here.
        case Mode::Delegate:
            break;
    }
}

}  // namespace engine
