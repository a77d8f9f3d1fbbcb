#pragma once
// The three small behaviours: standing still, closing in on the target until it is near and in
// sight, and walking a list of waypoints given by a formation order.

#include <vector>

#include "ai/tactical/AgentBehaviourBase.h"

namespace ai {

// Does nothing: the agent stays where it is.
class IdleBehaviour : public AgentBehaviourBase {
public:
    static void Describe(engine::reflection::ClassBuilder<IdleBehaviour, AgentBehaviourBase>& c) {}
};

// Holds the HomePoint when there is one; else goes for the target until within the engage
// distance with a clear line from the eyes, then stops to fight.
class ApproachTargetBehaviour : public AgentBehaviourBase {
public:
    static void Describe(engine::reflection::ClassBuilder<ApproachTargetBehaviour, AgentBehaviourBase>& c);
    void Init() override;
    void Think() override;

    float EngageDistanceSqr = 0.0f;
};

// Each waypoint in turn, the next one a decision step after reaching the last (strictly closer
// than the patrol arrival distance); after the last it removes itself.
class FollowPathBehaviour : public AgentBehaviourBase {
public:
    static void Describe(engine::reflection::ClassBuilder<FollowPathBehaviour, AgentBehaviourBase>& c);
    void Start() override { Init(); }
    void Think() override;
    void SetWaypoints(std::vector<engine::Ref<engine::Transform>> waypoints) { Waypoints = std::move(waypoints); }

    bool Moving = false;
    int NextIndex = 0;
    float ArrivalDistanceSqr = 0.0f;
    std::vector<engine::Ref<engine::Transform>> Waypoints;
};

}  // namespace ai
