#pragma once
// Fills fp_AgentHooks' damage hook: a bullet's hit on an object with an IDamageReceiver calls its
// Damage(source, amount) and answers true; false when the object has none. Damageable and
// HitZone set it whenever one wakes, as fp_AgentHooks' own reset empties it.

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace ai {

void InstallAgentDamageHook();
bool DamageAgentReceiver(engine::GameObject* hitObject, engine::Transform* source, float amount);

}  // namespace ai
