/*
 * Starts a fuse each time the object is enabled, and launches and spins its rigidbody if it has
 * one. When the fuse ends, Detonate sends the object a DieBySources message, which a damage
 * handler on it answers. Disabling the grenade first cancels the fuse.
 */
#include "combat/damage/fp_Grenade.h"

#include <vector>

#include "combat/damage/fp_DamageNames.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflection/Value.h"

namespace fp {

void fp_Grenade::Describe(engine::reflection::ClassBuilder<fp_Grenade, engine::MonoBehaviour>& c) {
    using C = fp_Grenade;
    c.field("LifeTime", &C::LifeTime);
    c.field("LaunchForce", &C::LaunchForce);
    c.field("RandomTorque", &C::RandomTorque);
    c.method("SetSource", &C::SetSource);
    c.method("Detonate", &C::Detonate);
}

void fp_Grenade::Awake() { rigidbody_ = GetComponent<engine::Rigidbody>(); }

void fp_Grenade::OnEnable() {
    fp_Timer::In(LifeTime, fp_Timer::Callback::Method(this, &fp_Grenade::Detonate), &fuse_.value);
    engine::Rigidbody* body = rigidbody_.get();
    if (!body) return;
    if (LaunchForce != 0.0f) body->AddForce(transform()->forward() * LaunchForce, engine::ForceMode::Impulse);
    if (RandomTorque != 0.0f) body->AddTorque(engine::Random::rotation().eulerAngles() * RandomTorque);
}

void fp_Grenade::OnDisable() { fuse_.value.Cancel(); }

void fp_Grenade::Detonate() {
    // The receiver insists on exactly two entries in this order: the grenade as the direct cause,
    // then the recorded source, which may be null.
    const std::vector<engine::Transform*> sources{transform(), source_.get()};
    gameObject()->SendMessage(damage_names::kDieBySources, engine::reflection::Value(sources),
                              engine::SendMessageOptions::DontRequireReceiver);
}

}  // namespace fp
