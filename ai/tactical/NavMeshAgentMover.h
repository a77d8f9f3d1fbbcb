#pragma once
// The movement interface over the engine's navigation agent. While the agent is disabled it takes
// no destination, reports 0 remaining and never arrives; Stop and Resume disable and enable it.
// It keeps its own estimate of the body's velocity from the frame's movement (held while the
// time scale is 0).

#include "ai/tactical/AgentMover.h"
#include "engine/core/Ref.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/reflection/ClassBuilder.h"

namespace ai {

class NavMeshAgentMover : public AgentMover {
public:
    static void Describe(engine::reflection::ClassBuilder<NavMeshAgentMover, AgentMover>& c);

    void Update() override;

    void Init(engine::GameObject* agentObject) override;
    void SetDestination(engine::Vector3 goal) override;
    bool HasArrived() const override;
    bool IsPathPartial() const override;
    engine::Vector3 Velocity() const override { return velocity; }
    bool PathPending() const override;
    bool HasPath() const override;
    std::vector<engine::Vector3> GetNavMeshVertices() const override;
    void SetSpeed(float speed) override;
    float GetSpeed() const override;
    void SetAcceleration(float acceleration) override;
    float GetAcceleration() const override;
    void SetStoppingDistance(float distance) override;
    float GetStoppingDistance() const override;
    float RemainingDistance() const override;
    bool IsOnOffMeshLink() const override;
    void CompleteOffMeshLink() override;
    void Stop() override;
    void Resume() override;
    bool HasNextOffMeshLink() const override;

    engine::Ref<engine::NavMeshAgent> navAgent;
    engine::Vector3 lastPosition;
    engine::Vector3 velocity;
    engine::Ref<engine::Transform> body;

private:
    bool Active() const;
};

}  // namespace ai
