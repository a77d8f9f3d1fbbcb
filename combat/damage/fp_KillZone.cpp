/*
 * Turns a trigger contact into a lethal hit: the touched collider is resolved to its damage
 * handler and respawner, and the handler is dealt exactly the health it has left.
 */
#include "combat/damage/fp_KillZone.h"

#include "combat/damage/fp_DamageHandler.h"
#include "combat/damage/fp_Respawner.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/runtime/Time.h"
#include "framework/utility/fp_Layer.h"

namespace fp {

void fp_KillZone::Start() { fp_Layer::SetLayer(gameObject(), kLayer); }

void fp_KillZone::OnTriggerEnter(engine::Collider* other) {
    if (!other) return;
    const int layer = other->gameObject()->layer();
    if (layer == 29 || layer == 26) return;
    victim_ = fp_DamageHandler::GetDamageHandlerOfCollider(other);
    fp_DamageHandler* victim = victim_.get();
    if (!victim || victim->CurrentHealth <= 0.0f) return;
    respawner_ = fp_Respawner::GetByCollider(other);
    // An object respawned at 10.0 s is spared until 11.0 s; one without a respawner gets no grace.
    if (fp_Respawner* r = respawner_.get(); r && engine::Time::time() < r->LastRespawnTime + kRespawnGrace) return;
    victim->Damage(fp_DamageInfo(victim->CurrentHealth, victim->transform(), 1));
}

}  // namespace fp
