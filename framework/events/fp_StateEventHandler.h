#pragma once
// A hub that ties activities to component states: when a bound activity starts, the state of
// the same name is enabled in every state target (and recursively below it); when it stops, it
// is disabled. The state targets are the actor's fp_Components that no other fp_Component sits
// above, found once when the hub wakes. Its own fields and the base's are never events.

#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/reflection/ClassBuilder.h"
#include "framework/events/fp_Activity.h"
#include "framework/events/fp_EventHandler.h"

namespace fp {

class fp_Component;

class fp_StateEventHandler : public fp_EventHandler {
public:
    static void Describe(engine::reflection::ClassBuilder<fp_StateEventHandler, fp_EventHandler>& c);

    // Builds the event table, then collects the state targets.
    void Awake() override;

    void BindStateToActivity(fp_Activity<>* activity);
    // Appends a start (stop) callback switching the activity's state on (off) in every target.
    void BindStateToActivityOnStart(fp_Activity<>* activity);
    void BindStateToActivityOnStop(fp_Activity<>* activity);
    // True for an activity with a name; else logs an error naming this hub.
    bool ActivityInitialized(const fp_Activity<>* activity) const;

    void SetState(std::string_view state, bool enabled = true, bool recursive = false, bool includeDisabled = false);
    void ResetState();
    // Brings every target's activity states in line with the activities' Active flags.
    void RefreshActivityStates();

    // Filled once, when the hub wakes.
    std::vector<engine::Ref<fp_Component>> StateTargets;

protected:
    fp_StateEventHandler() = default;
    // A copy finds its own targets when it wakes.
    fp_StateEventHandler(const fp_StateEventHandler& other) : fp_EventHandler(other) {}

private:
    void CollectStateTargets();
    void BindState(fp_Activity<>* activity, bool onStart);
    // The activities in the order of the hub's fields, with their number of table keys.
    void OrderActivities();

    std::vector<std::pair<fp_Activity<>*, int>> activityOrder_;
    bool activitiesOrdered_ = false;
};

}  // namespace fp
