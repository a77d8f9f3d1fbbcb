/*
 * Carries activity changes over to component states by two routes. Callbacks bound to an activity
 * push its state when it starts or stops, while RefreshActivityStates reads the Active flags and
 * pushes them again. Both reach the components in StateTargets, so Awake must have filled that
 * list before either has an effect, and both use the activity's event name as the state name.
 */
#include "framework/events/fp_StateEventHandler.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "framework/components/fp_Component.h"

namespace fp {

void fp_StateEventHandler::Describe(engine::reflection::ClassBuilder<fp_StateEventHandler, fp_EventHandler>& c) {
    c.field("StateTargets", &fp_StateEventHandler::StateTargets);
    c.method("BindStateToActivity", &fp_StateEventHandler::BindStateToActivity);
    c.method("BindStateToActivityOnStart", &fp_StateEventHandler::BindStateToActivityOnStart);
    c.method("BindStateToActivityOnStop", &fp_StateEventHandler::BindStateToActivityOnStop);
    c.method("ResetState", &fp_StateEventHandler::ResetState);
    c.method("RefreshActivityStates", &fp_StateEventHandler::RefreshActivityStates);
}

void fp_StateEventHandler::Awake() {
    fp_EventHandler::Awake();
    CollectStateTargets();
}

void fp_StateEventHandler::CollectStateTargets() {
    StateTargets.clear();
    // Components below another state-aware component get their states through its recursion.
    for (fp_Component* component : transform()->root()->GetComponentsInChildren<fp_Component>(true)) {
        // Only the transform that Parent() returns is tested, not those further up. Two components
        // on one object both become targets when that parent holds none.
        engine::Transform* parent = component->Parent();
        if (!parent || !parent->GetComponent<fp_Component>()) StateTargets.emplace_back(component);
    }
}

bool fp_StateEventHandler::ActivityInitialized(const fp_Activity<>* activity) const {
    if (!activity) {
        engine::Debug::LogError("fp_StateEventHandler " + ToString() + ": an activity to bind a state to is missing.",
                                this);
        return false;
    }
    // The event name becomes the state name, so without one there would be no state to switch.
    if (activity->EventName().empty()) {
        engine::Debug::LogError("fp_StateEventHandler " + ToString() + ": an activity to bind a state to has no name.",
                                this);
        return false;
    }
    return true;
}

void fp_StateEventHandler::BindStateToActivity(fp_Activity<>* activity) {
    BindStateToActivityOnStart(activity);
    BindStateToActivityOnStop(activity);
}

void fp_StateEventHandler::BindStateToActivityOnStart(fp_Activity<>* activity) { BindState(activity, true); }

void fp_StateEventHandler::BindStateToActivityOnStop(fp_Activity<>* activity) { BindState(activity, false); }

// The flag picks the callback list and is also the value sent: for "Run", starting calls
// SetState("Run", true, true, false) and stopping calls SetState("Run", false, true, false).
void fp_StateEventHandler::BindState(fp_Activity<>* activity, bool onStart) {
    if (!ActivityInitialized(activity)) return;
    // The name as it is now: a later rename of the activity does not move the binding.
    auto callback = fp_Activity<>::Callback::Lambda(
        this, [this, state = activity->EventName(), onStart] { SetState(state, onStart, true, false); },
        "fp_StateEventHandler");
    if (onStart)
        activity->StartCallbacks += callback;
    else
        activity->StopCallbacks += callback;
}

void fp_StateEventHandler::SetState(std::string_view state, bool enabled, bool recursive, bool includeDisabled) {
    // A reference that yields null is skipped but stays in the list, so the remaining targets
    // still get the state.
    for (const engine::Ref<fp_Component>& target : StateTargets)
        if (fp_Component* component = target.get()) component->SetState(state, enabled, recursive, includeDisabled);
}

void fp_StateEventHandler::ResetState() {
    for (const engine::Ref<fp_Component>& target : StateTargets)
        if (fp_Component* component = target.get()) component->ResetState();
}

void fp_StateEventHandler::RefreshActivityStates() {
    // Built on the first refresh that finds the hub initialized and reused afterwards, so events
    // entering the table later are not picked up.
    if (!activitiesOrdered_) OrderActivities();
    // Once per key of each activity, in table order; the repeats change nothing.
    for (const auto& [activity, keys] : activityOrder_)
        for (int visit = 0; visit < keys; ++visit)
            for (const engine::Ref<fp_Component>& target : StateTargets)
                if (fp_Component* component = target.get())
                    component->SetState(activity->EventName(), activity->Active(), true, false);
}

void fp_StateEventHandler::OrderActivities() {
    // Returns with the flag still false, so the next refresh tries again; until then the list is
    // empty and a refresh does nothing.
    if (!Initialized()) return;
    activitiesOrdered_ = true;
    activityOrder_.clear();
    // The table is keyed by method name; its events were created in field order.
    for (const engine::reflection::FieldInfo* field : GetFields(*this)) {
        // One event can sit under several keys. The break after the first name match lists it once
        // per field, and the size of PrefixTable supplies the count: 3 entries there mean 3
        // visits, and 0 mean the activity is not refreshed. A field that matches no event adds
        // nothing.
        for (const auto& [key, event] : Events()) {
            if (event->EventName() != field->name()) continue;
            if (auto* activity = dynamic_cast<fp_Activity<>*>(event))
                activityOrder_.emplace_back(activity, static_cast<int>(activity->PrefixTable().size()));
            break;
        }
    }
}

}  // namespace fp
