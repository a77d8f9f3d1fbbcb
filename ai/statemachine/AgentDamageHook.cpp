/*
 * Connects the code that lands hits to the damage receivers through one stateless function, so
 * installing it again just sets the same pointer.
 */
#include "ai/statemachine/AgentDamageHook.h"

#include "ai/statemachine/DamageInterfaces.h"
#include "combat/impacts/fp_AgentHooks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace ai {

bool DamageAgentReceiver(engine::GameObject* hitObject, engine::Transform* source, float amount) {
    if (!hitObject) return false;
    IDamageReceiver* receiver = hitObject->GetComponent<IDamageReceiver>();
    if (!receiver) return false;
    receiver->Damage(source, amount);
    // True means a receiver was found, even one that ignores the hit, as a dead Damageable does.
    return true;
}

void InstallAgentDamageHook() { fp::fp_AgentHooks::SetDamageHandler(&DamageAgentReceiver); }

}  // namespace ai
