#pragma once
// A target's membership in the registry and, for a soldier, its senses. This declares what the
// registry, the agent core and the behaviours use of it; the perception's own scanning,
// remembering, choosing and hearing rules are filled in here by the senses' work.
//
// The registry reads `targetWeight` (alive while >= 0), `registryId` and `enemyTeams`, hands the
// hostile candidates to `SetEnemies` and noises to `HearNoise`; the agent core reads
// `enemyTeams`, `SightOriginPosition` and `currentTarget` (a strike hurts the object of the
// current target's record).

#include <span>
#include <vector>

#include "ai/tactical/RegisteredTarget.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/reflection/ClassBuilder.h"

namespace ai {

class AgentCore;

class AgentPerception : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<AgentPerception, engine::MonoBehaviour>& c);

    // The hostile registered targets, in registration order; the registry calls it after every
    // register, unregister and refreshing team change. Keeps them as the candidates; none left
    // makes the agent lose its target.
    virtual void SetEnemies(std::span<const RegisteredTarget> enemies);
    // A noise at the point (the registry's alerts): an agent that is not alerted yet starts its
    // core's HearNoise routine with the point and walks at its investigate speed.
    virtual void HearNoise(engine::Vector3 position);
    // Where sight tests start: `sightOrigin`, else the own position.
    virtual engine::Vector3 SightOriginPosition() const;

    // Others divide their distance by it when ranking; below 0 marks a dead target.
    float targetWeight = 1.0f;
    engine::Ref<AgentCore> agent;
    int registryId = 0;
    int team = 0;
    std::vector<int> enemyTeams;
    std::vector<RegisteredTarget> candidates;
    // The chosen enemy; its Owner is null while there is none.
    RegisteredTarget currentTarget;
    engine::Ref<engine::Transform> sightOrigin;
};

}  // namespace ai
