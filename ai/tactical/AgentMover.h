#pragma once
// The movement interface through which a soldier's core and behaviours move it. The navigation
// mesh form is NavMeshAgentMover; tests give their own.

#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/math/Vector3.h"

namespace engine {
class GameObject;
}

namespace ai {

class AgentMover : public engine::MonoBehaviour {
public:
    virtual void Init(engine::GameObject* owner) = 0;
    virtual void SetDestination(engine::Vector3 goal) = 0;
    virtual bool HasArrived() const = 0;
    virtual bool IsPathPartial() const = 0;
    virtual engine::Vector3 Velocity() const = 0;
    virtual bool PathPending() const = 0;
    virtual bool HasPath() const = 0;
    virtual std::vector<engine::Vector3> GetNavMeshVertices() const = 0;
    virtual void SetSpeed(float speed) = 0;
    virtual float GetSpeed() const = 0;
    virtual void SetAcceleration(float acceleration) = 0;
    virtual float GetAcceleration() const = 0;
    virtual void SetStoppingDistance(float distance) = 0;
    virtual float GetStoppingDistance() const = 0;
    virtual float RemainingDistance() const = 0;
    virtual bool IsOnOffMeshLink() const = 0;
    virtual void CompleteOffMeshLink() = 0;
    virtual void Stop() = 0;
    virtual void Resume() = 0;
    virtual bool HasNextOffMeshLink() const = 0;
};

}  // namespace ai
