#pragma once
// EventDelegate: one callback of a widget's event list (a button's onClick, a tween's
// onFinished...): either a function, or a target behaviour and the name of one of its methods,
// found through the run-time description when it runs and called with the delegate's parameters
// (none by default; a change handler may be given the widget that changed). A destroyed target
// reads as an invalid delegate and is skipped.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflection/ClassBuilder.h"

namespace engine {

class EventDelegate {
public:
    using Callback = std::function<void()>;

    EventDelegate() = default;
    explicit EventDelegate(Callback callback);
    EventDelegate(MonoBehaviour* target, std::string methodName);
    EventDelegate(MonoBehaviour* target, std::string methodName, std::vector<reflection::Value> parameters);

    MonoBehaviour* target() const noexcept { return target_.get(); }
    const std::string& methodName() const noexcept { return methodName_; }
    const std::vector<reflection::Value>& parameters() const noexcept { return parameters_; }
    void Set(MonoBehaviour* target, std::string methodName);

    // Removed from its list after it ran once.
    bool oneShot = false;

    // A function, or a live target with a method of that name taking as many arguments as the
    // delegate has parameters.
    bool isValid() const;
    // Runs it; false when it is not valid. An exception from the callback is logged and swallowed,
    // so that the rest of a list still runs.
    bool Execute() const;

    // Same function (the same added entry) or the same target and method.
    bool operator==(const EventDelegate& other) const noexcept;

    // Runs every entry of the list as it was when the call began, then drops the one-shot entries.
    static void Execute(std::vector<EventDelegate>& list);
    static bool IsValid(const std::vector<EventDelegate>& list);
    // Adds an entry unless an equal one is there already; answers the entry in the list, which
    // Remove takes back.
    static EventDelegate Add(std::vector<EventDelegate>& list, Callback callback, bool oneShot = false);
    static EventDelegate Add(std::vector<EventDelegate>& list, const EventDelegate& entry, bool oneShot = false);
    // Replaces the list's entries by this one.
    static EventDelegate Set(std::vector<EventDelegate>& list, Callback callback);
    static bool Remove(std::vector<EventDelegate>& list, const EventDelegate& entry);

    // A copy of an object tree points its delegates (targets and object parameters) at the copy's objects.
    void RemapTarget(const reflection::ObjectRemap& remap);

private:
    Callback callback_;
    std::uint64_t callbackId_ = 0;  // identity of the function, which std::function cannot compare
    Ref<MonoBehaviour> target_;
    std::string methodName_;
    std::vector<reflection::Value> parameters_;
};

}  // namespace engine

// Described delegate lists follow Instantiate like references do.
template <>
struct engine::reflection::detail::ReferenceRemap<engine::EventDelegate> {
    static constexpr bool holds = true;
    static void apply(engine::EventDelegate& entry, const ObjectRemap& remap) { entry.RemapTarget(remap); }
};
