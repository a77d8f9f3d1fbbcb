#pragma once
// The event hub of an actor. A concrete hub declares one event field per event (an activity,
// attempt, message or value, held in an fp_EventSlot) and publishes them in its description
// with EventField; when it wakes it creates the event objects, named after their fields, and
// keeps a table from method names (prefix + event name) to events. Components register with
// the hub (as a rule when enabled) and unregister (when disabled): registering binds every
// described method of the component whose name is a table key and whose signature fits
// exactly. The hub never calls components itself.
//
//     class PlayerHub : public fp::fp_EventHandler {
//     public:
//         static void Describe(engine::reflection::ClassBuilder<PlayerHub, fp::fp_EventHandler>& c) {
//             EventField(c, "Jump", &PlayerHub::Jump);
//             EventField(c, "Health", &PlayerHub::Health);
//         }
//         fp::fp_EventSlot<fp::fp_Activity<>> Jump;
//         fp::fp_EventSlot<fp::fp_Value<float>> Health;
//     };
//
// A component answering them describes methods such as "Started_Jump" (no parameter, no
// result) and "get_Value_Health" (no parameter, returns float); see fp_EventNames.h.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflection/ClassBuilder.h"
#include "framework/events/fp_Event.h"

namespace fp {

// An event field of a hub: owns the event object the hub creates when it wakes. A copy of a
// hub (Instantiate) starts with empty slots and creates its own events when it wakes.
template <class E>
class fp_EventSlot {
public:
    fp_EventSlot() = default;
    fp_EventSlot(const fp_EventSlot&) {}
    fp_EventSlot& operator=(const fp_EventSlot&) = delete;

    E* get() const noexcept { return event_.get(); }
    E* operator->() const { return checked(); }
    E& operator*() const { return *checked(); }
    explicit operator bool() const noexcept { return event_ != nullptr; }
    void reset(std::unique_ptr<E> event) noexcept { event_ = std::move(event); }

private:
    E* checked() const {
        if (!event_) throw engine::NullReferenceException("The event has not been created: the hub has not woken.");
        return event_.get();
    }
    std::unique_ptr<E> event_;
};

class fp_EventHandler : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<fp_EventHandler, engine::MonoBehaviour>& c);

    // The bindable methods of one component class, found once and kept for the run.
    class ScriptMethodCache {
    public:
        explicit ScriptMethodCache(const engine::reflection::ClassInfo& cls) : Methods(CollectMethods(cls)) {}
        std::vector<const engine::reflection::MethodInfo*> Methods;
        // Instance methods of the class and its bases (a redeclared one once, the most-derived)
        // whose names contain a supported prefix and not the exclusion marker.
        static std::vector<const engine::reflection::MethodInfo*> CollectMethods(
            const engine::reflection::ClassInfo& cls);
    };

    // Builds the event table and registers the targets that registered before. Subclasses
    // that override it call it first.
    void Awake() override;

    // Binds the target's methods; before the hub wakes, queues the target.
    void Register(engine::Object* target);
    // Removes every handler of the target from every event.
    void Unregister(engine::Object* target);

    bool Initialized() const noexcept { return initialized_; }
    // Method name -> event; one key per prefix of each event.
    const std::map<std::string, fp_Event*, std::less<>>& Events() const noexcept { return events_; }
    const std::vector<engine::Ref<engine::Object>>& PendingTargets() const noexcept { return pendingTargets_; }

    // The fields the hub turns into events: those declared by the concrete hub classes, most
    // derived first, stopping above the hub bases. Logs a warning when there are none.
    static std::vector<const engine::reflection::FieldInfo*> GetFields(const engine::Object& hub);
    // Exact types, no conversions. Logs the error and answers false when they differ.
    static bool CheckSignature(const engine::reflection::MethodInfo& method,
                               const engine::reflection::TypeInfo& expectedParameter,
                               const engine::reflection::TypeInfo* expectedReturn);
    static const ScriptMethodCache& GetScriptMethods(const engine::Object& target);
    static const std::vector<std::string_view>& SupportedPrefixes();
    // Up to and including the first underscore at index 4 or later; empty without one.
    static std::string_view PrefixOf(std::string_view methodName);

    // Publishes an event field in a hub's description (declaration order).
    template <class Hub, class Base, class E, class C>
    static void EventField(engine::reflection::ClassBuilder<Hub, Base>& c, std::string_view name,
                           fp_EventSlot<E> C::*member);

protected:
    fp_EventHandler() = default;
    fp_EventHandler(const fp_EventHandler& other) : engine::MonoBehaviour(other) {}

private:
    using Factory = fp_Event* (*)(const engine::reflection::FieldInfo&, engine::Object*);
    static std::unordered_map<const engine::reflection::TypeInfo*, Factory>& Factories();
    template <class E>
    static fp_Event* CreateInSlot(const engine::reflection::FieldInfo& field, engine::Object* hub);
    void BuildEventTable();

    bool initialized_ = false;
    std::map<std::string, fp_Event*, std::less<>> events_;
    std::vector<engine::Ref<engine::Object>> pendingTargets_;
};

template <class E>
fp_Event* fp_EventHandler::CreateInSlot(const engine::reflection::FieldInfo& field, engine::Object* hub) {
    auto* slot = field.address<fp_EventSlot<E>>(hub);
    if (!slot) return nullptr;
    slot->reset(std::make_unique<E>(field.name()));
    return slot->get();
}

template <class Hub, class Base, class E, class C>
void fp_EventHandler::EventField(engine::reflection::ClassBuilder<Hub, Base>& c, std::string_view name,
                                 fp_EventSlot<E> C::*member) {
    static_assert(std::is_base_of_v<fp_Event, E>, "an event field holds an event kind");
    c.field(name, member);
    Factories()[&engine::reflection::TypeOf<fp_EventSlot<E>>()] = &CreateInSlot<E>;
}

}  // namespace fp
