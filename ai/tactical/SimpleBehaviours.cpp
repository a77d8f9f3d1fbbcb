/*
 * Sets the Goal for two simple orders, closing in on a target and walking a list of waypoints.
 * Think only chooses the Goal and does not move the agent itself.
 */
#include "ai/tactical/SimpleBehaviours.h"

#include <string>

#include "ai/tactical/AgentCore.h"
#include "engine/log/Debug.h"
#include "engine/physics/Physics.h"

namespace ai {

void ApproachTargetBehaviour::Describe(
    engine::reflection::ClassBuilder<ApproachTargetBehaviour, AgentBehaviourBase>& c) {
    c.field("EngageDistanceSqr", &ApproachTargetBehaviour::EngageDistanceSqr);
}

void ApproachTargetBehaviour::Init() {
    AgentBehaviourBase::Init();
    // Squared once per Init, for the comparison in Think: an EngageDistance of 10 gives 100.
    if (AgentCore* agent = Agent.get()) EngageDistanceSqr = agent->EngageDistance * agent->EngageDistance;
}

void ApproachTargetBehaviour::Think() {
    AgentCore* agent = Agent.get();
    if (!agent) return;
    if (engine::Transform* home = agent->HomePoint.get()) {
        Goal = home->position();
        return;
    }
    engine::Transform* target = agent->Target.get();
    if (!target) return;
    const engine::Vector3 targetPosition = target->position();
    // Either reason keeps it coming: too far, or something on SightMask crosses the line. With a
    // limit of 100, a target 8 m off measures 64, so the agent stands if the line is clear.
    if ((AgentTransform->position() - targetPosition).sqrMagnitude() > EngageDistanceSqr ||
        engine::Physics::Linecast(agent->SightOriginPosition(), targetPosition, SightMask))
        Goal = targetPosition;
    else
        Goal = AgentTransform->position();
}

void FollowPathBehaviour::Describe(engine::reflection::ClassBuilder<FollowPathBehaviour, AgentBehaviourBase>& c) {
    using C = FollowPathBehaviour;
    c.field("Moving", &C::Moving);
    c.field("NextIndex", &C::NextIndex);
    c.field("ArrivalDistanceSqr", &C::ArrivalDistanceSqr);
    c.field("Waypoints", &C::Waypoints);
}

void FollowPathBehaviour::Think() {
    if (Waypoints.empty()) {
        engine::Debug::LogError("FollowPathBehaviour on '" + name() + "' has no waypoints to follow", this);
        return;
    }
    AgentCore* agent = Agent.get();
    if (!agent) return;
    if (Moving) {
        if ((Goal - AgentTransform->position()).sqrMagnitude() < ArrivalDistanceSqr) {
            Moving = false;
            // NextIndex is already one past the waypoint just reached. With two waypoints, it is 1
            // while walking to the first and 2 while walking to the second, so arrival there ends
            // the walk.
            if (NextIndex >= static_cast<int>(Waypoints.size())) Remove();
        }
        return;
    }
    if (NextIndex >= static_cast<int>(Waypoints.size())) return;
    ArrivalDistanceSqr = agent->PatrolArrivalDistance * agent->PatrolArrivalDistance;
    engine::Transform* waypoint = Waypoints[static_cast<std::size_t>(NextIndex)].get();
    if (waypoint)
        Goal = waypoint->position();
    else
        engine::Debug::LogError("FollowPathBehaviour on '" + name() + "': waypoint " + std::to_string(NextIndex) +
                                    " is missing; the goal stays",
                                this);
    // Set for a missing waypoint too: the old goal, if already reached, counts as an arrival at
    // the next step and the walk goes on.
    Moving = true;
    ++NextIndex;
}

}  // namespace ai
