#pragma once
// Orders for a group of soldiers: the leader's controller hands routes and targets to its members
// (a route first, then a target, alternately while targets last); each member turns its order
// into an override behaviour of its agent; a route is a list of waypoints in the level.

#include <vector>

#include "ai/tactical/SimpleBehaviours.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/reflection/ClassBuilder.h"

namespace ai {

class AgentCore;
class TargetOrderBehaviour;

class FollowPathRoute : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<FollowPathRoute, engine::MonoBehaviour>& c);
    void OnDrawGizmos() override;
    const std::vector<engine::Ref<engine::Transform>>& waypoints() const noexcept { return Waypoints; }

    std::vector<engine::Ref<engine::Transform>> Waypoints;
    bool drawGizmos = true;
};

class FormationMember : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<FormationMember, engine::MonoBehaviour>& c);
    void Awake() override;

    void AssignPath(const std::vector<engine::Ref<engine::Transform>>& waypoints);
    void AssignTarget(engine::Transform* target);
    // Only the newest order of each kind is remembered, so only that one is cleared.
    void ClearOrders();

    bool isMember = true;
    bool acceptsPaths = true;
    bool acceptsTargets = true;
    engine::Ref<AgentCore> agent;
    engine::Ref<FollowPathBehaviour> pathBehaviour;
    engine::Ref<TargetOrderBehaviour> targetBehaviour;
};

class AgentGroupController : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<AgentGroupController, engine::MonoBehaviour>& c);
    void Awake() override;
    void OnDisable() override;

    // Only the leader's availability counts; false (nothing given) when it is busy, dead or gone.
    bool TryOrder(const std::vector<FollowPathRoute*>& routes, const std::vector<engine::Transform*>& targets);
    void ClearAllOrders();

    std::vector<engine::Ref<FormationMember>> members;
    engine::Ref<AgentCore> leader;
    bool clearOnDisable = false;
};

}  // namespace ai
