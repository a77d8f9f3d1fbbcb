/*
 * Presents one agent's settings and movement state, passing the work to the NavigationWorld that
 * simulates the crowd. Enabling adds the agent to the world, and disabling or destroying it
 * removes it; path requests check state_->registered before they reach the world. Setters here
 * that change a setting store the field and then call paramsChanged. Getters read the Detour crowd
 * agent, but while state_->holding is set several answer from state_ instead.
 */
#include "engine/navigation/NavMeshAgent.h"

#include <algorithm>
#include <limits>

#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "engine/navigation/NavigationWorld.h"

namespace engine {

using detail::NavigationWorld;

namespace {

Vector3 FromFloats(const float* p) { return Vector3(p[0], p[1], p[2]); }

// The error the engine logs when an agent that is not on a mesh is asked about its path.
void NotOnMesh(const NavMeshAgent* agent, const char* what) {
    Debug::LogError(std::string("\"") + what +
                        "\" can only be called on an active agent that has been placed on a NavMesh ('" +
                        agent->name() + "').",
                    agent);
}

}  // namespace

NavMeshAgent::NavMeshAgent() : state_(std::make_unique<detail::AgentState>()) {}

// Copies the settings but gives the copy a fresh AgentState, so target, link and registration are
// not shared with other. The list is kept by hand: a new setting left out of it would silently
// take its default from the header.
NavMeshAgent::NavMeshAgent(const NavMeshAgent& other)
    : Behaviour(other),
      state_(std::make_unique<detail::AgentState>()),
      speed_(other.speed_),
      angularSpeed_(other.angularSpeed_),
      acceleration_(other.acceleration_),
      stoppingDistance_(other.stoppingDistance_),
      radius_(other.radius_),
      height_(other.height_),
      baseOffset_(other.baseOffset_),
      areaMask_(other.areaMask_),
      avoidancePriority_(other.avoidancePriority_),
      obstacleAvoidanceType_(other.obstacleAvoidanceType_),
      autoBraking_(other.autoBraking_),
      autoTraverseOffMeshLink_(other.autoTraverseOffMeshLink_),
      autoRepath_(other.autoRepath_),
      updatePosition_(other.updatePosition_),
      updateRotation_(other.updateRotation_),
      isStopped_(other.isStopped_) {}

NavMeshAgent::~NavMeshAgent() {
    // instance() is tested because the world may be absent at teardown. onDisabled may already
    // have removed this agent, so remove can be called twice for it; state_ is still alive here,
    // as members are destroyed after this body.
    if (NavigationWorld* world = NavigationWorld::instance()) world->remove(this);
}

void NavMeshAgent::onEnabled() { NavigationWorld::get().add(this); }

void NavMeshAgent::onDisabled() {
    if (NavigationWorld* world = NavigationWorld::instance()) world->remove(this);
}

// Only this is passed, so a setter must store its new value before calling here. Without a world
// there is nothing to update.
void NavMeshAgent::paramsChanged() {
    if (NavigationWorld* world = NavigationWorld::instance()) world->agentChanged(this);
}

bool NavMeshAgent::SetDestination(Vector3 target) {
    if (!state_->registered) {
        NotOnMesh(this, "SetDestination");
        return false;
    }
    return NavigationWorld::get().setDestination(this, target);
}

Vector3 NavMeshAgent::destination() const {
    if (state_->hasTarget) return state_->target;
    return transform()->position();
}

float NavMeshAgent::remainingDistance() const {
    if (!state_->registered) {
        NotOnMesh(this, "GetRemainingDistance");
        // Infinity keeps a test such as remainingDistance() <= stoppingDistance() false while the
        // agent is off the mesh.
        return std::numeric_limits<float>::infinity();
    }
    return NavigationWorld::get().remainingDistance(this);
}

bool NavMeshAgent::pathPending() const {
    if (!state_->registered || state_->holding) return false;
    const dtCrowdAgent* ag = NavigationWorld::get().crowdAgent(this);
    if (!ag) return false;
    // A route is pending from the request until Detour has a result, and again when targetReplan
    // marks the current one for recomputing.
    return ag->targetState == DT_CROWDAGENT_TARGET_REQUESTING ||
           ag->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           ag->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH || ag->targetReplan;
}

bool NavMeshAgent::hasPath() const {
    if (!state_->registered) return false;
    if (state_->holding) return state_->hasTarget;
    const dtCrowdAgent* ag = NavigationWorld::get().crowdAgent(this);
    // VALID alone is not enough: state_ must also record a target, and the corridor must contain
    // at least one polygon.
    return ag && state_->hasTarget && ag->targetState == DT_CROWDAGENT_TARGET_VALID && ag->corridor.getPathCount() > 0;
}

NavMeshPathStatus NavMeshAgent::pathStatus() const {
    if (!state_->registered) return NavMeshPathStatus::PathInvalid;
    if (state_->holding) return NavMeshPathStatus::PathComplete;
    const dtCrowdAgent* ag = NavigationWorld::get().crowdAgent(this);
    // FAILED is the only target state tested, so an agent without a target is reported by its
    // partial flag.
    if (!ag || ag->targetState == DT_CROWDAGENT_TARGET_FAILED) return NavMeshPathStatus::PathInvalid;
    return ag->partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
}

NavMeshPath NavMeshAgent::path() const {
    if (!state_->registered) return NavMeshPath();
    return NavigationWorld::get().agentPath(this);
}

bool NavMeshAgent::SetPath(const NavMeshPath& path) {
    if (!state_->registered) {
        NotOnMesh(this, "SetPath");
        return false;
    }
    return NavigationWorld::get().setPath(this, path);
}

bool NavMeshAgent::CalculatePath(Vector3 targetPosition, NavMeshPath& path) const {
    if (!state_->registered) {
        NotOnMesh(this, "CalculatePath");
        return false;
    }
    return NavigationWorld::get().calculatePath(nextPosition(), targetPosition, areaMask_, path);
}

void NavMeshAgent::ResetPath() {
    if (!state_->registered) {
        NotOnMesh(this, "ResetPath");
        return;
    }
    NavigationWorld::get().resetPath(this);
}

bool NavMeshAgent::Warp(Vector3 position) {
    // Returns false without logging, unlike Move and SetDestination.
    if (!state_->registered) return false;
    return NavigationWorld::get().warp(this, position);
}

void NavMeshAgent::Move(Vector3 offset) {
    if (!state_->registered) {
        NotOnMesh(this, "Move");
        return;
    }
    NavigationWorld::get().moveAgent(this, offset);
}

void NavMeshAgent::setIsStopped(bool value) {
    isStopped_ = value;
    paramsChanged();
}

Vector3 NavMeshAgent::velocity() const {
    if (!state_->registered) return Vector3::zero;
    const dtCrowdAgent* ag = NavigationWorld::get().crowdAgent(this);
    return ag ? FromFloats(ag->vel) : Vector3::zero;
}

void NavMeshAgent::setVelocity(Vector3 value) {
    if (!state_->registered) return;
    // Overwrites the current velocity; Detour's next step accelerates from it toward its own
    // planned velocity, so the value is not held.
    if (dtCrowdAgent* ag = NavigationWorld::get().editableAgent(this)) {
        ag->vel[0] = value.x;
        ag->vel[1] = value.y;
        ag->vel[2] = value.z;
    }
}

Vector3 NavMeshAgent::desiredVelocity() const {
    if (!state_->registered) return Vector3::zero;
    const dtCrowdAgent* ag = NavigationWorld::get().crowdAgent(this);
    // nvel is Detour's velocity after obstacle avoidance but before the acceleration limit that
    // shapes vel.
    return ag ? FromFloats(ag->nvel) : Vector3::zero;
}

Vector3 NavMeshAgent::nextPosition() const {
    // Held and crowd positions leave out the base offset, so it is added here: height 2 with
    // baseOffset 0.5 gives 2.5. Holding is checked first because heldPosition then stands in for
    // the crowd's position.
    if (state_->holding) return state_->heldPosition + Vector3::up * baseOffset_;
    if (state_->registered)
        if (const dtCrowdAgent* ag = NavigationWorld::get().crowdAgent(this))
            return FromFloats(ag->npos) + Vector3::up * baseOffset_;
    return transform()->position();
}

void NavMeshAgent::setNextPosition(Vector3 value) {
    if (state_->registered) NavigationWorld::get().setNextPosition(this, value);
}

Vector3 NavMeshAgent::steeringTarget() const {
    if (state_->holding) return state_->link.endPos;
    if (!state_->registered) return transform()->position();
    const dtCrowdAgent* ag = NavigationWorld::get().crowdAgent(this);
    if (!ag) return transform()->position();
    if (ag->ncorners > 0) return FromFloats(ag->cornerVerts);
    // Before the crowd has looked at a new path, its first turn.
    const NavMeshPath ahead = NavigationWorld::get().agentPath(this);
    // Corner 0 is where the path starts, so a turn needs at least two corners; with fewer, the
    // agent's own simulated position is returned.
    if (ahead.corners().size() > 1) return ahead.corners()[1];
    return FromFloats(ag->npos);
}

bool NavMeshAgent::isOnNavMesh() const {
    if (!state_->registered) return false;
    // A held agent counts as on the mesh even if the crowd has no entry for it.
    return state_->holding || NavigationWorld::get().crowdAgent(this) != nullptr;
}

bool NavMeshAgent::isOnOffMeshLink() const { return state_->registered && state_->onLink; }

OffMeshLinkData NavMeshAgent::currentOffMeshLinkData() const {
    if (!state_->registered || !state_->onLink) return OffMeshLinkData();
    return state_->link;
}

OffMeshLinkData NavMeshAgent::nextOffMeshLinkData() const {
    // Reports none while the agent is on a link; that link comes from currentOffMeshLinkData.
    if (!state_->registered || state_->onLink) return OffMeshLinkData();
    return NavigationWorld::get().nextLink(this);
}

void NavMeshAgent::CompleteOffMeshLink() {
    if (state_->registered) NavigationWorld::get().completeLink(this);
}

void NavMeshAgent::setSpeed(float value) {
    speed_ = value;
    paramsChanged();
}

void NavMeshAgent::setAcceleration(float value) {
    acceleration_ = value;
    paramsChanged();
}

void NavMeshAgent::setRadius(float value) {
    // A negative radius is stored as 0, so -0.3 becomes 0 before the world is told.
    radius_ = std::max(value, 0.0f);
    paramsChanged();
}

void NavMeshAgent::setHeight(float value) {
    height_ = std::max(value, 0.0f);
    paramsChanged();
}

void NavMeshAgent::setAreaMask(int value) {
    areaMask_ = value;
    paramsChanged();
}

void NavMeshAgent::setObstacleAvoidanceType(ObstacleAvoidanceType value) {
    obstacleAvoidanceType_ = value;
    paramsChanged();
}

}  // namespace engine
