#pragma once
// A scripted character that, once its trigger fires, waits, walks its agent through the waypoints
// in order (driving the Animator's "Speed" from the agent's velocity), then raises Finished and
// deactivates its object. It walks once.

#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/coroutines/Coroutine.h"
#include "engine/coroutines/IEnumerator.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/reflection/ClassBuilder.h"
#include "engine/ui/UnityEvent.h"

namespace ai {

// A trigger volume that raises Fired when a collider tagged as the player enters it.
class PlayerTriggerEvent : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<PlayerTriggerEvent, engine::MonoBehaviour>& c);
    void OnTriggerEnter(engine::Collider* other) override;
    engine::UnityEvent<> Fired;
};

class ScriptedWaypointWalker : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<ScriptedWaypointWalker, engine::MonoBehaviour>& c);
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Begin();

    engine::UnityEvent<> Started;
    engine::UnityEvent<> Walking;
    engine::UnityEvent<> Finished;
    float StartDelay = 1.0f;
    engine::Ref<PlayerTriggerEvent> StartTrigger;
    std::vector<engine::Ref<engine::GameObject>> Waypoints;
    engine::Coroutine Walk;
    engine::Ref<engine::Animator> Animator;
    engine::Ref<engine::NavMeshAgent> Agent;
    static const int SpeedHash;

private:
    engine::IEnumerator WalkRoutine();
    engine::EventAction<> begin_;
    bool begun_ = false;
};

}  // namespace ai
