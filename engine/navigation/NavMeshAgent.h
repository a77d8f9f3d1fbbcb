#pragma once
// An agent that walks the navigation mesh, one of a crowd that steers around one another.
// While enabled and on the mesh it follows its path each frame (scaled time), moving its
// transform (updatePosition) and turning it toward where it goes (updateRotation).

#include <limits>
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshPath.h"
#include "engine/navigation/OffMeshLink.h"

namespace engine {

enum class ObstacleAvoidanceType {
    NoObstacleAvoidance = 0,
    LowQualityObstacleAvoidance = 1,
    MedQualityObstacleAvoidance = 2,
    GoodQualityObstacleAvoidance = 3,
    HighQualityObstacleAvoidance = 4,
};

// The link an agent is on or will reach; `valid` is false when there is none.
struct OffMeshLinkData {
    bool valid = false;
    bool activated = false;
    OffMeshLinkType linkType = OffMeshLinkType::LinkTypeManual;
    Vector3 startPos;
    Vector3 endPos;
    Ref<OffMeshLink> offMeshLink;
};

namespace detail {
struct AgentState;
class NavigationWorld;
}  // namespace detail

class NavMeshAgent : public Behaviour {
public:
    NavMeshAgent();
    NavMeshAgent(const NavMeshAgent& other);
    ~NavMeshAgent() override;

    // Asks for a path to the point of the mesh nearest to target. False (with an error) when the
    // agent is not on the mesh, and when no point of the mesh is near the target.
    bool SetDestination(Vector3 target);
    Vector3 destination() const;
    void setDestination(Vector3 value) { SetDestination(value); }
    // Along the path from the agent to the destination; infinite while it is not known.
    float remainingDistance() const;
    bool pathPending() const;
    bool hasPath() const;
    NavMeshPathStatus pathStatus() const;
    NavMeshPath path() const;
    // Follows the given path (made by CalculatePath); false when it is invalid or stale.
    bool SetPath(const NavMeshPath& path);
    bool CalculatePath(Vector3 targetPosition, NavMeshPath& path) const;
    void ResetPath();
    // Moves the agent to the mesh point nearest to position, dropping its path.
    bool Warp(Vector3 position);
    // Moves by the offset along the mesh surface.
    void Move(Vector3 offset);

    bool isStopped() const noexcept { return isStopped_; }
    void setIsStopped(bool value);
    // The engine's older forms of isStopped.
    void Stop() { setIsStopped(true); }
    void Resume() { setIsStopped(false); }

    Vector3 velocity() const;
    void setVelocity(Vector3 value);
    Vector3 desiredVelocity() const;
    // The simulated position, which the transform follows when updatePosition is set.
    Vector3 nextPosition() const;
    void setNextPosition(Vector3 value);
    // The next corner of the path.
    Vector3 steeringTarget() const;
    bool isOnNavMesh() const;

    bool isOnOffMeshLink() const;
    OffMeshLinkData currentOffMeshLinkData() const;
    OffMeshLinkData nextOffMeshLinkData() const;
    // Puts an agent that is on a link at its end, and lets it go on.
    void CompleteOffMeshLink();
    bool autoTraverseOffMeshLink() const noexcept { return autoTraverseOffMeshLink_; }
    void setAutoTraverseOffMeshLink(bool value) noexcept { autoTraverseOffMeshLink_ = value; }
    bool autoRepath() const noexcept { return autoRepath_; }
    void setAutoRepath(bool value) noexcept { autoRepath_ = value; }

    float speed() const noexcept { return speed_; }
    void setSpeed(float value);
    // Degrees per second.
    float angularSpeed() const noexcept { return angularSpeed_; }
    void setAngularSpeed(float value) noexcept { angularSpeed_ = value; }
    float acceleration() const noexcept { return acceleration_; }
    void setAcceleration(float value);
    float stoppingDistance() const noexcept { return stoppingDistance_; }
    void setStoppingDistance(float value) noexcept { stoppingDistance_ = value; }
    bool autoBraking() const noexcept { return autoBraking_; }
    void setAutoBraking(bool value) noexcept { autoBraking_ = value; }
    float radius() const noexcept { return radius_; }
    void setRadius(float value);
    float height() const noexcept { return height_; }
    void setHeight(float value);
    // From the mesh surface up to the transform's origin.
    float baseOffset() const noexcept { return baseOffset_; }
    void setBaseOffset(float value) noexcept { baseOffset_ = value; }
    int areaMask() const noexcept { return areaMask_; }
    void setAreaMask(int value);
    bool updatePosition() const noexcept { return updatePosition_; }
    void setUpdatePosition(bool value) noexcept { updatePosition_ = value; }
    bool updateRotation() const noexcept { return updateRotation_; }
    void setUpdateRotation(bool value) noexcept { updateRotation_ = value; }
    ObstacleAvoidanceType obstacleAvoidanceType() const noexcept { return obstacleAvoidanceType_; }
    void setObstacleAvoidanceType(ObstacleAvoidanceType value);
    int avoidancePriority() const noexcept { return avoidancePriority_; }
    void setAvoidancePriority(int value) noexcept { avoidancePriority_ = value; }

private:
    friend class detail::NavigationWorld;

    void onEnabled() override;
    void onDisabled() override;
    void paramsChanged();

    std::unique_ptr<detail::AgentState> state_;
    float speed_ = 3.5f;
    float angularSpeed_ = 120.0f;
    float acceleration_ = 8.0f;
    float stoppingDistance_ = 0.0f;
    float radius_ = 0.5f;
    float height_ = 2.0f;
    float baseOffset_ = 0.0f;
    int areaMask_ = NavMesh::AllAreas;
    int avoidancePriority_ = 50;
    ObstacleAvoidanceType obstacleAvoidanceType_ = ObstacleAvoidanceType::HighQualityObstacleAvoidance;
    bool autoBraking_ = true;
    bool autoTraverseOffMeshLink_ = true;
    bool autoRepath_ = true;
    bool updatePosition_ = true;
    bool updateRotation_ = true;
    bool isStopped_ = false;
};

}  // namespace engine
