/*
 * Moves a projectile by one step per frame, with Start and Update sharing the same step. The step
 * casts a ray over the distance it is about to cover and passes a hit to the impact coroutine
 * through the member Hit. That coroutine disables the component, which ends the stepping. A second
 * coroutine, begun in Start, caps the object's life.
 */
#include "ai/tactical/AgentProjectile.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/runtime/Time.h"

namespace ai {

void AgentProjectile::Describe(engine::reflection::ClassBuilder<AgentProjectile, engine::MonoBehaviour>& c) {
    using C = AgentProjectile;
    c.field("DamageMessage", &C::DamageMessage);
    c.field("Speed", &C::Speed);
    c.field("HitMask", &C::HitMask);
    c.field("Lifetime", &C::Lifetime);
    c.field("Damage", &C::Damage);
    c.field("ImpactForce", &C::ImpactForce);
    c.field("ImpactEffect", &C::ImpactEffect);
    c.field("ImpactEffectLifetime", &C::ImpactEffectLifetime);
    c.field("FleshTag", &C::FleshTag);
    c.field("DecalEffect", &C::DecalEffect);
    c.field("DecalLifetime", &C::DecalLifetime);
    c.field("DestroyDelay", &C::DestroyDelay);
    c.field("HomingTarget", &C::HomingTarget);
    c.field("HomingTurnRate", &C::HomingTurnRate);
    c.field("ProximityRadius", &C::ProximityRadius);
    c.field("IgnoreTag", &C::IgnoreTag);
    c.method("ImpactRoutine", &C::ImpactRoutine);
    c.method("LifetimeRoutine", &C::LifetimeRoutine);
    c.method("SetHomingTarget", &C::SetHomingTarget);
}

void AgentProjectile::Start() {
    // Step returns at once without the cached transform, so it is set first; the first stretch is
    // then flown and tested in the starting frame.
    CachedTransform = transform();
    Step();
    StartCoroutine(LifetimeRoutine());
}

void AgentProjectile::Update() { Step(); }

// Derives the squared radius from ProximityRadius again, so a radius given through
// SetProximityRadius lasts only if it is set after this call.
void AgentProjectile::SetHomingTarget(engine::Transform* t) {
    HomingTarget = t;
    ProximityRadiusSquared = ProximityRadius * ProximityRadius;
}

void AgentProjectile::Step() {
    engine::Transform* own = CachedTransform.get();
    if (!own || !enabled() || isDestroyed()) return;
    const float step = Speed * engine::Time::deltaTime();
    // The ray is exactly as long as the coming move (Speed 1000 and a frame of 0.02 s give 20
    // units), so the rays of successive frames leave no gap.
    if (engine::Physics::Raycast(own->position(), own->forward(), Hit, step, HitMask.value)) {
        own->setPosition(Hit.point);
        StartCoroutine(ImpactRoutine());
    } else {
        own->Translate(engine::Vector3::forward * step);
    }
    if (engine::Transform* homing = HomingTarget.get(); homing && !isDestroyed()) {
        const engine::Vector3 toTarget = homing->position() - own->position();
        HomingRotation = engine::Quaternion::LookRotation(toTarget);
        // The turn follows the move and so steers the next frame. A rate of 3 at 0.02 s closes 6%
        // of the remaining angle.
        own->setRotation(engine::Quaternion::Slerp(own->rotation(), HomingRotation,
                                                   HomingTurnRate * engine::Time::deltaTime()));
        if (toTarget.sqrMagnitude() < ProximityRadiusSquared) {
            SpawnImpactEffect();
            Destroy(gameObject());
        }
    }
}

void AgentProjectile::SpawnImpactEffect() {
    engine::Transform* own = CachedTransform.get();
    if (!own || !ImpactEffect) return;
    Instantiate(ImpactEffect.get(), own->position(), own->rotation());
}

engine::IEnumerator AgentProjectile::ImpactRoutine() {
    const engine::RaycastHit hit = Hit;
    engine::Collider* collider = hit.collider.get();
    if (!collider) co_return;
    const engine::Vector3 direction = CachedTransform->forward();
    // Only the message is withheld from an ignored hit; effect, push and removal still follow.
    const bool ignored = !IgnoreTag.empty() && collider->CompareTag(IgnoreTag);
    // Up the hierarchy: a body part's receiver first, else the owner above the hit collider
    // (the player's trigger capsule is a child of the object holding its damage handler).
    if (!ignored)
        collider->SendMessageUpwards(DamageMessage, engine::reflection::Value(Damage),
                                     engine::SendMessageOptions::DontRequireReceiver);
    // The collider is asked for again because a receiver of the message may have destroyed it.
    // Flesh without an ImpactEffect falls through to the decal.
    if (ImpactEffect && hit.collider && hit.collider->CompareTag(FleshTag)) {
        engine::GameObject* effect = Instantiate(ImpactEffect.get(), hit.point, CachedTransform->rotation());
        Destroy(effect, ImpactEffectLifetime);
    } else if (DecalEffect) {
        engine::GameObject* decal = Instantiate(DecalEffect.get(), hit.point + hit.normal * 0.01f,
                                                engine::Quaternion::LookRotation(hit.normal));
        Destroy(decal, DecalLifetime);
    }
    setEnabled(false);
    co_await nullptr;
    if (engine::Collider* c = hit.collider.get())
        if (engine::Rigidbody* body = c->attachedRigidbody())
            body->AddForceAtPosition(direction * ImpactForce, hit.point, engine::ForceMode::Impulse);
    // LifetimeRoutine keeps counting: with the defaults, a hit 2.8 s after Start is removed at 3.0
    // s, not at about 3.3 s.
    Destroy(gameObject(), DestroyDelay);
}

engine::IEnumerator AgentProjectile::LifetimeRoutine() {
    co_await engine::WaitForSeconds(Lifetime);
    if (HomingTarget) SpawnImpactEffect();
    Destroy(gameObject());
}

}  // namespace ai
