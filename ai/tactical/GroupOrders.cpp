/*
 * Turns a group order into behaviours on single soldiers. TryOrder walks the members and picks a
 * route or a target for each; the member adds a matching behaviour component to its own object,
 * makes it the agent's override and keeps a reference to it. ClearOrders later removes behaviours
 * through those references, for one member or, from the controller, for the whole group.
 */
#include "ai/tactical/GroupOrders.h"

#include "ai/tactical/AgentCore.h"
#include "ai/tactical/CoverBehaviours.h"
#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/math/Random.h"
#include "engine/render/Gizmos.h"

namespace ai {

void FollowPathRoute::Describe(engine::reflection::ClassBuilder<FollowPathRoute, engine::MonoBehaviour>& c) {
    c.field("Waypoints", &FollowPathRoute::Waypoints);
    c.field("drawGizmos", &FollowPathRoute::drawGizmos);
}

void FollowPathRoute::OnDrawGizmos() {
    if (!drawGizmos || Waypoints.size() < 2) return;
    engine::Gizmos::setColor(engine::Color::cyan);
    for (std::size_t i = 1; i < Waypoints.size(); ++i) {
        const engine::Transform* from = Waypoints[i - 1].get();
        const engine::Transform* to = Waypoints[i].get();
        // The first missing waypoint ends the drawing, so the rest of the route is not shown.
        if (!from || !to) return;
        engine::Gizmos::DrawLine(from->position(), to->position());
    }
}

void FormationMember::Describe(engine::reflection::ClassBuilder<FormationMember, engine::MonoBehaviour>& c) {
    using C = FormationMember;
    c.field("isMember", &C::isMember);
    c.field("acceptsPaths", &C::acceptsPaths);
    c.field("acceptsTargets", &C::acceptsTargets);
}

// The agent is looked up on the same object. Without one, an order still adds its behaviour, but
// no override is set.
void FormationMember::Awake() { agent = GetComponent<AgentCore>(); }

void FormationMember::AssignPath(const std::vector<engine::Ref<engine::Transform>>& waypoints) {
    auto* behaviour = gameObject()->AddComponent<FollowPathBehaviour>();
    pathBehaviour = behaviour;
    if (AgentCore* core = agent.get()) core->SetOverrideBehaviour(behaviour);
    behaviour->SetWaypoints(waypoints);
}

void FormationMember::AssignTarget(engine::Transform* target) {
    auto* behaviour = gameObject()->AddComponent<TargetOrderBehaviour>();
    behaviour->Init();
    targetBehaviour = behaviour;
    if (AgentCore* core = agent.get()) core->SetOverrideBehaviour(behaviour);
    behaviour->SetTarget(target);
}

void FormationMember::ClearOrders() {
    if (FollowPathBehaviour* path = pathBehaviour.get()) path->Remove();
    if (TargetOrderBehaviour* target = targetBehaviour.get()) target->Remove();
}

void AgentGroupController::Describe(
    engine::reflection::ClassBuilder<AgentGroupController, engine::MonoBehaviour>& c) {
    using C = AgentGroupController;
    c.field("members", &C::members);
    c.field("clearOnDisable", &C::clearOnDisable);
    c.method("ClearAllOrders", &C::ClearAllOrders);
}

void AgentGroupController::Awake() { leader = GetComponent<AgentCore>(); }

void AgentGroupController::OnDisable() {
    if (clearOnDisable) ClearAllOrders();
}

// True means that the leader was ready, not that anybody received an order. Targets are handed out
// in list order, each at most once.
bool AgentGroupController::TryOrder(const std::vector<FollowPathRoute*>& routes,
                                    const std::vector<engine::Transform*>& targets) {
    const AgentCore* chief = leader.get();
    if (!chief || !chief->IsActive() || !chief->IsAvailable()) return false;
    std::size_t pathsGiven = 0;
    std::size_t targetsGiven = 0;
    for (const engine::Ref<FormationMember>& ref : members) {
        FormationMember* member = ref.get();
        if (!member) continue;
        // A target is due only while more paths than targets have been given. Five members that
        // accept both, with two targets, get path, target, path, target, path. A member that
        // refuses targets takes a path instead, and the target waits for the next one that
        // accepts. With no routes the path count stays 0, so no target is given either.
        if (pathsGiven > targetsGiven && targetsGiven < targets.size() && member->acceptsTargets) {
            member->AssignTarget(targets[targetsGiven]);
            ++targetsGiven;
        } else if (member->acceptsPaths && !routes.empty()) {
            // Drawn anew for each member, so several may walk the same route.
            FollowPathRoute* route = routes[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(routes.size())))];
            // A missing route gives an empty path, which the path behaviour reports and ends.
            member->AssignPath(route ? route->Waypoints : std::vector<engine::Ref<engine::Transform>>{});
            ++pathsGiven;
        }
    }
    return true;
}

// Goes by the present member list and removes what each member remembers, including orders that
// did not come from this controller.
void AgentGroupController::ClearAllOrders() {
    for (const engine::Ref<FormationMember>& ref : members)
        if (FormationMember* member = ref.get()) member->ClearOrders();
}

}  // namespace ai
