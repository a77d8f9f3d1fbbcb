/*
 * Runs a one-time scripted walk that a player trigger sets off. The trigger's event calls Begin,
 * which starts a coroutine that goes through the waypoints and raises an event at each stage. The
 * listener is attached only while the walker is enabled.
 */
#include "ai/navigation/ScriptedWaypointWalker.h"

#include "ai/creature/CreatureNames.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"

namespace ai {

const int ScriptedWaypointWalker::SpeedHash = engine::Animator::StringToHash("Speed");

void PlayerTriggerEvent::Describe(engine::reflection::ClassBuilder<PlayerTriggerEvent, engine::MonoBehaviour>&) {}

void PlayerTriggerEvent::OnTriggerEnter(engine::Collider* other) {
    if (other && other->gameObject()->CompareTag(creature_names::kPlayerTag)) Fired.Invoke();
}

void ScriptedWaypointWalker::Describe(
    engine::reflection::ClassBuilder<ScriptedWaypointWalker, engine::MonoBehaviour>& c) {
    c.field("StartDelay", &ScriptedWaypointWalker::StartDelay);
    c.method("Begin", &ScriptedWaypointWalker::Begin);
}

void ScriptedWaypointWalker::OnEnable() {
    // Kept in a member so that OnDisable can remove the same action that was added here.
    begin_ = engine::EventAction<>::Method(this, &ScriptedWaypointWalker::Begin, "Begin");
    if (PlayerTriggerEvent* trigger = StartTrigger.get()) trigger->Fired.AddListener(begin_);
}

void ScriptedWaypointWalker::OnDisable() {
    if (PlayerTriggerEvent* trigger = StartTrigger.get()) trigger->Fired.RemoveListener(begin_);
}

void ScriptedWaypointWalker::Start() {
    Agent = GetComponent<engine::NavMeshAgent>();
    Animator = GetComponentInChildren<engine::Animator>();
}

void ScriptedWaypointWalker::Begin() {
    // The handle ends when the walk does; the flag keeps it to one walk.
    if (begun_) return;
    begun_ = true;
    Walk = StartCoroutine(WalkRoutine());
}

engine::IEnumerator ScriptedWaypointWalker::WalkRoutine() {
    Started.Invoke();
    co_await engine::WaitForSeconds(StartDelay);
    Walking.Invoke();
    // Without auto braking the agent doesn't slow down before each waypoint.
    if (engine::NavMeshAgent* agent = Agent.get()) agent->setAutoBraking(false);
    for (std::size_t i = 0; i < Waypoints.size(); ++i) {
        const engine::GameObject* waypoint = Waypoints[i].get();
        engine::NavMeshAgent* agent = Agent.get();
        // A missing waypoint is skipped and the walk goes on to the next.
        if (!waypoint || !agent) continue;
        const engine::Vector3 target = waypoint->transform()->position();
        agent->SetDestination(target);
        // The agent is fetched again every frame because it may disappear while the coroutine is
        // suspended. If it does, the remaining waypoints are skipped and the walk still finishes.
        while (Agent.get() && engine::Vector3::Distance(transform()->position(), target) > Agent->stoppingDistance()) {
            if (engine::Animator* animator = Animator.get()) animator->SetFloat(SpeedHash, Agent->velocity().magnitude());
            co_await nullptr;
        }
    }
    // Raised before the object is deactivated, since deactivation stops its coroutines.
    Finished.Invoke();
    gameObject()->SetActive(false);
}

}  // namespace ai
