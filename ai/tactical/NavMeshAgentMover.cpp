/*
 * Drives a soldier through the engine's NavMeshAgent. Init has to run first to find the agent;
 * without one, commands do nothing and queries about it answer false or 0. Stop and Resume switch
 * the agent component off and on, and the calls that go through Active respect that switch, while
 * speed, acceleration and stopping distance can be set even when stopped. Velocity is measured
 * apart from the agent, from this object's own movement.
 */
#include "ai/tactical/NavMeshAgentMover.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "engine/navigation/NavMesh.h"
#include "engine/runtime/Time.h"

namespace ai {

void NavMeshAgentMover::Describe(engine::reflection::ClassBuilder<NavMeshAgentMover, AgentMover>& c) {
    using C = NavMeshAgentMover;
    c.field("navAgent", &C::navAgent);
    c.field("lastPosition", &C::lastPosition);
    c.field("velocity", &C::velocity);
    c.field("body", &C::body);
}

// The agent comes from agentObject, but body is this component's own transform. A null agentObject
// ends in the same warning as a missing agent.
void NavMeshAgentMover::Init(engine::GameObject* agentObject) {
    body = transform();
    lastPosition = transform()->position();
    navAgent = agentObject ? agentObject->GetComponent<engine::NavMeshAgent>() : nullptr;
    if (!navAgent)
        engine::Debug::LogWarning("NavMeshAgentMover: '" + (agentObject ? agentObject->name() : std::string("(none)")) +
                                      "' has no NavMeshAgent; it will not move",
                                  this);
}

void NavMeshAgentMover::Update() {
    // While the game is paused the last velocity is kept.
    if (engine::Time::timeScale() <= 0.0f || !body) return;
    const float dt = engine::Time::deltaTime();
    const engine::Vector3 position = body->position();
    // A move of 0.1 units in 0.02 seconds gives 5 units per second; a zero frame time would divide
    // by zero.
    if (dt > 0.0f) velocity = (position - lastPosition) / dt;
    lastPosition = position;
}

bool NavMeshAgentMover::Active() const {
    const engine::NavMeshAgent* agent = navAgent.get();
    return agent && agent->enabled();
}

// A goal given while the agent is stopped is dropped, not remembered, so call Resume first.
void NavMeshAgentMover::SetDestination(engine::Vector3 goal) {
    if (Active()) navAgent->SetDestination(goal);
}

bool NavMeshAgentMover::HasArrived() const {
    if (!Active()) return false;
    const float remaining = navAgent->remainingDistance();
    if (std::isinf(remaining)) return false;
    // The distance can read 0 while a new path is still being computed, hence the pending check.
    return remaining <= 0.0f && !navAgent->pathPending();
}

bool NavMeshAgentMover::IsPathPartial() const {
    return navAgent && navAgent->pathStatus() == engine::NavMeshPathStatus::PathPartial;
}

bool NavMeshAgentMover::PathPending() const { return navAgent && navAgent->pathPending(); }
bool NavMeshAgentMover::HasPath() const { return navAgent && navAgent->hasPath(); }

// Triangulates the whole navigation mesh on each call, so a caller that needs the vertices often
// should keep them.
std::vector<engine::Vector3> NavMeshAgentMover::GetNavMeshVertices() const {
    return engine::NavMesh::CalculateTriangulation().vertices;
}

void NavMeshAgentMover::SetSpeed(float speed) {
    if (navAgent) navAgent->setSpeed(speed);
}
float NavMeshAgentMover::GetSpeed() const { return navAgent ? navAgent->speed() : 0.0f; }
void NavMeshAgentMover::SetAcceleration(float acceleration) {
    if (navAgent) navAgent->setAcceleration(acceleration);
}
float NavMeshAgentMover::GetAcceleration() const { return navAgent ? navAgent->acceleration() : 0.0f; }
void NavMeshAgentMover::SetStoppingDistance(float distance) {
    if (navAgent) navAgent->setStoppingDistance(distance);
}
float NavMeshAgentMover::GetStoppingDistance() const { return navAgent ? navAgent->stoppingDistance() : 0.0f; }

// The 0 of an inactive agent does not mean arrival; HasArrived tells the two apart.
float NavMeshAgentMover::RemainingDistance() const { return Active() ? navAgent->remainingDistance() : 0.0f; }

bool NavMeshAgentMover::IsOnOffMeshLink() const { return Active() && navAgent->isOnOffMeshLink(); }

void NavMeshAgentMover::CompleteOffMeshLink() {
    if (Active()) navAgent->CompleteOffMeshLink();
}

void NavMeshAgentMover::Stop() {
    if (navAgent) navAgent->setEnabled(false);
}

void NavMeshAgentMover::Resume() {
    if (navAgent) navAgent->setEnabled(true);
}

bool NavMeshAgentMover::HasNextOffMeshLink() const { return Active() && navAgent->nextOffMeshLinkData().valid; }

}  // namespace ai
