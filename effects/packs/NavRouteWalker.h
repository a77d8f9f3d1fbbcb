#pragma once
// NavRouteWalker walks a character along its waypoints with its navigation agent once its start
// source fires: onBegin, a wait of startDelay, onWalk, then each waypoint in turn (the next once
// within the agent's stopping distance, automatic braking off), the animator's speed parameter
// set to the agent's speed every frame, and at the end onArrive and the walker switched off.
// A walker walks once per life. The start source is any component that offers a start event.

#include <vector>

#include "effects/controller/EffectEvents.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/reflection/ClassBuilder.h"
#include "engine/ui/UnityEvent.h"

namespace effects {

// What a walker listens to for its start.
class WalkStartSource {
public:
    virtual engine::UnityEvent<>& startEvent() = 0;

protected:
    ~WalkStartSource() = default;
};

// A plain start source: scene scripts and the demo raise `onStart`.
class WalkStartTrigger : public engine::MonoBehaviour, public WalkStartSource {
public:
    static void Describe(engine::reflection::ClassBuilder<WalkStartTrigger, engine::MonoBehaviour>& c);
    engine::UnityEvent<> onStart;
    engine::UnityEvent<>& startEvent() override { return onStart; }
};

class NavRouteWalker : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<NavRouteWalker, engine::MonoBehaviour>& c);

    engine::UnityEvent<> onBegin;
    engine::UnityEvent<> onWalk;
    engine::UnityEvent<> onArrive;
    float startDelay = 1.0f;
    // A component that is a WalkStartSource; others are ignored.
    engine::Ref<engine::Component> startEventSource;
    std::vector<engine::Ref<engine::GameObject>> waypoints;

    bool walking() const noexcept { return started_.value; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void StartWalk();

private:
    engine::IEnumerator Walk();
    WalkStartSource* source() const;

    NotCopied<engine::Ref<engine::NavMeshAgent>> agent_;
    NotCopied<engine::Ref<engine::Animator>> animator_;
    NotCopied<bool> started_;
};

}  // namespace effects
