/*
 * Pushes the rigidbody once at Start with the force and scaled random torque, after Awake has
 * cached it; without a body nothing happens.
 */
#include "combat/damage/fp_RigidbodyImpulse.h"

#include "engine/math/Random.h"
#include "engine/physics/Rigidbody.h"

namespace fp {

void fp_RigidbodyImpulse::Describe(engine::reflection::ClassBuilder<fp_RigidbodyImpulse, engine::MonoBehaviour>& c) {
    c.field("Force", &fp_RigidbodyImpulse::Force);
    c.field("RandomTorque", &fp_RigidbodyImpulse::RandomTorque);
}

void fp_RigidbodyImpulse::Awake() { rigidbody_ = GetComponent<engine::Rigidbody>(); }

void fp_RigidbodyImpulse::Start() {
    engine::Rigidbody* body = rigidbody_.get();
    if (!body) return;
    if (Force != engine::Vector3::zero) body->AddForce(Force, engine::ForceMode::Impulse);
    // A random rotation's Euler angles, scaled by RandomTorque, give both axis and strength.
    if (RandomTorque != 0.0f) body->AddTorque(engine::Random::rotation().eulerAngles() * RandomTorque);
}

}  // namespace fp
