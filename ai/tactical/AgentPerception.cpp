#include "ai/tactical/AgentPerception.h"

#include "ai/tactical/AgentCore.h"
#include "ai/tactical/AgentNames.h"

namespace ai {

void AgentPerception::Describe(engine::reflection::ClassBuilder<AgentPerception, engine::MonoBehaviour>& c) {
    using C = AgentPerception;
    c.field("targetWeight", &C::targetWeight);
    c.field("agent", &C::agent);
    c.field("registryId", &C::registryId);
    c.field("team", &C::team);
    c.field("enemyTeams", &C::enemyTeams);
    c.field("sightOrigin", &C::sightOrigin);
    c.method("HearNoise", &C::HearNoise);
}

void AgentPerception::SetEnemies(std::span<const RegisteredTarget> enemies) {
    candidates.assign(enemies.begin(), enemies.end());  // keeps its room: no allocation once grown
    // The agent learns of its last enemy gone through this.
    if (enemies.empty())
        if (AgentCore* core = agent.get()) core->LoseTarget();
}

void AgentPerception::HearNoise(engine::Vector3 position) {
    AgentCore* core = agent.get();
    if (!core || core->Alerted) return;
    core->StartCoroutine(names::kHearNoise, position);
    core->UseInvestigateSpeed();
}

engine::Vector3 AgentPerception::SightOriginPosition() const {
    if (engine::Transform* origin = sightOrigin.get()) return origin->position();
    return transform()->position();
}

}  // namespace ai
