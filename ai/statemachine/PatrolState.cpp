/*
 * Walks an agent from point to point without end. Start records Home and pulls the waypoints onto
 * the mesh; Run then repeats picking a destination, waiting for arrival and perhaps pausing.
 * NextWaypoint supplies the listed route, while TryPickWanderDestination leaves a random one in
 * Path for Run to hand to the agent. Mode is read at each pick, so a change takes effect at the
 * next point. The current waypoint lives inside the routine, which is why a new run starts the
 * route over.
 */
#include "ai/statemachine/PatrolState.h"

#include <algorithm>
#include <cmath>

#include "ai/statemachine/StateMachine.h"
#include "engine/math/Color.h"
#include "engine/math/Random.h"
#include "engine/navigation/NavMesh.h"
#include "engine/render/Gizmos.h"

namespace ai {

namespace {

constexpr float kWanderSampleDistance = 15.0f;
// "Any distance" for putting waypoints on the mesh: the mesh query needs a finite box.
constexpr float kAnyDistance = 10000.0f;

bool Enabled(const engine::NavMeshAgent* agent) { return agent && agent->enabled(); }

}  // namespace

void PatrolState::Describe(engine::reflection::ClassBuilder<PatrolState, StateBehaviourBase>& c) {
    using C = PatrolState;
    c.field("PauseChance", &C::PauseChance);
    c.field("PauseMin", &C::PauseMin);
    c.field("PauseMax", &C::PauseMax);
    c.field("WanderRadius", &C::WanderRadius);
    c.field("Waypoints", &C::Waypoints);
}

void PatrolState::Start() {
    Home = transform()->position();
    Path = engine::NavMeshPath();
    machine_ = GetComponent<StateMachine>();
    Agent = GetComponent<engine::NavMeshAgent>();
    const int mask = Agent ? Agent->areaMask() : engine::NavMesh::AllAreas;
    // This moves the waypoint objects themselves. One for which no mesh point is found stays where
    // it is.
    for (const engine::Ref<engine::Transform>& ref : Waypoints) {
        engine::Transform* waypoint = ref.get();
        if (!waypoint) continue;
        engine::NavMeshHit hit;
        if (engine::NavMesh::SamplePosition(waypoint->position(), hit, kAnyDistance, mask))
            waypoint->setPosition(hit.position);
    }
}

void PatrolState::OnValidate() {
    // Only negative values are corrected here. A PauseMin above PauseMax is left as it is, and Run
    // sorts the two when it pauses.
    PauseMin = std::max(0.0f, PauseMin);
    PauseMax = std::max(0.0f, PauseMax);
    WanderRadius = std::max(0.0f, WanderRadius);
}

void PatrolState::OnDrawGizmos() {
    engine::Gizmos::setColor(engine::Color(0.0f, 1.0f, 0.0f, 0.3f));
    // Home is not recorded before Start, so until then the sphere is drawn around the present
    // position.
    engine::Gizmos::DrawSphere(started() ? Home : transform()->position(), WanderRadius);
}

void PatrolState::OnExit() {
    if (engine::NavMeshAgent* agent = Agent.get()) agent->setIsStopped(true);
}

engine::Transform* PatrolState::NextWaypoint(engine::Transform* current) {
    // Has to come before the search: erasing afterwards would invalidate the iterator and leave
    // count too high for the wrap-around.
    std::erase_if(Waypoints, [](const engine::Ref<engine::Transform>& w) { return !w.get(); });
    if (Waypoints.empty()) return nullptr;
    const auto at = std::find_if(Waypoints.begin(), Waypoints.end(),
                                 [current](const engine::Ref<engine::Transform>& w) { return w.get() == current; });
    const auto count = static_cast<std::ptrdiff_t>(Waypoints.size());
    switch (Mode) {
        case PatrolMode::Loop:
        case PatrolMode::Reverse: {
            if (!current) return Waypoints.front().get();
            // Run stores this null as its current waypoint, so its retry a frame later begins at
            // the first one.
            if (at == Waypoints.end()) return nullptr;
            const std::ptrdiff_t i = at - Waypoints.begin();
            // With three waypoints, Loop goes from index 2 to 3 % 3 = 0 and Reverse from 0 to 2. A
            // single waypoint follows itself in both modes.
            const std::ptrdiff_t next = Mode == PatrolMode::Loop ? (i + 1) % count : (i == 0 ? count - 1 : i - 1);
            return Waypoints[static_cast<std::size_t>(next)].get();
        }
        default:
            return nullptr;
    }
}

bool PatrolState::TryPickWanderDestination() {
    engine::NavMeshAgent* agent = Agent.get();
    if (!agent) return false;
    // The circle's y becomes the offset along z, and Home's height is kept: with radius 10, (0.5,
    // -0.2) gives the offset (5, 0, -2).
    const engine::Vector2 circle = engine::Random::insideUnitCircle() * WanderRadius;
    const engine::Vector3 p = Home + engine::Vector3(circle.x, 0.0f, circle.y);
    engine::NavMeshHit hit;
    if (!engine::NavMesh::SamplePosition(p, hit, kWanderSampleDistance, agent->areaMask())) return false;
    if (!agent->CalculatePath(p, Path)) return false;
    // A path can be calculated and still end short of the point, so partial ones are turned down
    // and Run tries another point.
    return Path.status() == engine::NavMeshPathStatus::PathComplete;
}

engine::IEnumerator PatrolState::Run() {
    // A waypoint that is destroyed reads null, which counts as no current one.
    engine::Ref<engine::Transform> current;
    co_await nullptr;
    while (true) {
        engine::Vector3 destination;
        while (true) {
            if (Mode == PatrolMode::Wander) {
                if (!TryPickWanderDestination()) {
                    co_await nullptr;
                    co_await nullptr;
                    continue;
                }
                // Needs no null check: the pick succeeds only with an agent, and nothing is
                // awaited in between.
                engine::NavMeshAgent* agent = Agent.get();
                agent->SetPath(Path);
                agent->setIsStopped(false);
                destination = Path.corners().empty() ? agent->destination() : Path.corners().back();
                break;
            }
            current = NextWaypoint(current.get());
            engine::Transform* waypoint = current.get();
            if (!waypoint) {
                co_await nullptr;
                continue;
            }
            // Copied, so the walk can finish even if the waypoint is destroyed on the way.
            destination = waypoint->position();
            // Un-stopped as in Wander: leaving the state stopped the agent, and a patrol entered
            // again would otherwise never walk.
            if (engine::NavMeshAgent* agent = Agent.get(); agent && agent->enabled()) {
                agent->SetDestination(destination);
                agent->setIsStopped(false);
            }
            break;
        }
        // A disabled or missing agent ends this wait as if the point had been reached.
        while (Enabled(Agent.get())) {
            engine::NavMeshAgent* agent = Agent.get();
            // The largest value wins: stopping distance 0 and radius 0.5 give 0.6.
            const float arrival = std::max({0.2f, agent->stoppingDistance() * 1.2f, agent->radius() * 1.2f});
            const float remaining = agent->remainingDistance();
            // Negative infinity needs its own test, as it would otherwise compare as closer than
            // arrival. The straight-line distance must agree too, so a small remaining distance
            // alone does not count as having arrived.
            const bool walking = (std::isinf(remaining) && remaining < 0.0f) || remaining > arrival ||
                                 engine::Vector3::Distance(agent->transform()->position(), destination) > arrival;
            if (!walking) break;
            co_await nullptr;
        }
        if (PauseChance > engine::Random::value()) {
            co_await engine::WaitForSeconds(
                engine::Random::Range(std::min(PauseMin, PauseMax), std::max(PauseMin, PauseMax)));
            co_await nullptr;
        } else {
            // Keeps at least one frame between rounds. Without it, a lone waypoint already reached
            // would make the loop spin without ever yielding.
            co_await nullptr;
        }
    }
}

}  // namespace ai
