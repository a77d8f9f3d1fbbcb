/*
 * Ties a one-shot coroutine to an external event: enabling the component subscribes StartWalk,
 * disabling it unsubscribes, and the first call sets started_ and launches Walk. Awake has to
 * store the agent and animator before Walk reads them, which happens after the delay. From then on
 * the coroutine gives control back once per frame while the character is under way.
 */
#include "effects/packs/NavRouteWalker.h"

#include "effects/packs/SceneTexts.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"

namespace effects {

namespace {
// The local static hashes the name on the first call, and later frames reuse the number.
int speedHash() {
    static const int hash = engine::Animator::StringToHash(SceneTexts::WalkSpeedParameter);
    return hash;
}
}  // namespace

void WalkStartTrigger::Describe(engine::reflection::ClassBuilder<WalkStartTrigger, engine::MonoBehaviour>&) {}

void NavRouteWalker::Describe(engine::reflection::ClassBuilder<NavRouteWalker, engine::MonoBehaviour>& c) {
    c.field("startDelay", &NavRouteWalker::startDelay);
    c.method("StartWalk", &NavRouteWalker::StartWalk);
}

void NavRouteWalker::Awake() {
    agent_ = engine::Ref<engine::NavMeshAgent>(GetComponent<engine::NavMeshAgent>());
    animator_ = engine::Ref<engine::Animator>(GetComponentInChildren<engine::Animator>());
}

// The cast goes sideways from component to interface and gives null both for an empty reference
// and for a component without the interface, so one test in the callers covers both.
WalkStartSource* NavRouteWalker::source() const { return dynamic_cast<WalkStartSource*>(startEventSource.get()); }

void NavRouteWalker::OnEnable() {
    if (WalkStartSource* s = source())
        s->startEvent().AddListener(engine::UnityEvent<>::Action::Method(this, &NavRouteWalker::StartWalk, "StartWalk"));
}

// Builds the action from the same object, method and name as OnEnable, so that the listener can be
// matched. The source is looked up again, so startEventSource has to hold the same component as
// when the walker was enabled.
void NavRouteWalker::OnDisable() {
    if (WalkStartSource* s = source())
        s->startEvent().RemoveListener(engine::UnityEvent<>::Action::Method(this, &NavRouteWalker::StartWalk, "StartWalk"));
}

void NavRouteWalker::StartWalk() {
    // The flag is not cleared when the walk ends, so repeated events cannot start a second
    // coroutine.
    if (started_) return;
    started_ = true;
    StartCoroutine(Walk());
}

engine::IEnumerator NavRouteWalker::Walk() {
    onBegin.Invoke();
    co_await engine::WaitForSeconds(startDelay);
    onWalk.Invoke();
    engine::NavMeshAgent* agent = agent_.value.get();
    engine::Animator* animator = animator_.value.get();
    // The walk needs its agent and animator; without them it ends at the start.
    if (!agent || !animator) co_return;
    std::size_t index = 0;
    // With braking on, the agent would slow down before every waypoint instead of passing through
    // it.
    agent->setAutoBraking(false);
    for (;;) {
        // An empty list lands here at once. onArrive comes before the deactivation, so its
        // listeners still find the object active.
        if (index >= waypoints.size()) {
            onArrive.Invoke();
            gameObject()->SetActive(false);
            co_return;
        }
        engine::GameObject* point = waypoints[index].get();
        if (!point) {
            ++index;
            continue;
        }
        agent->SetDestination(point->transform()->position());
        for (;;) {
            // Tested before the first yield: with a stopping distance of 0.5, a point 0.4 away
            // counts as reached and the next one is taken in the same frame.
            if (engine::Vector3::Distance(transform()->position(), point->transform()->position()) <=
                agent->stoppingDistance())
                break;
            animator->SetFloat(speedHash(), agent->velocity().magnitude());
            co_yield nullptr;
        }
        ++index;
    }
}

}  // namespace effects
