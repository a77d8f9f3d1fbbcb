/*
 * Runs one blast per activation: OnEnable clears the state and listens for the cause, the next
 * Update calls Explode, and later ones wait for the sound before destroying the object. Explode
 * walks the colliders in reach and hands the current one to the virtual shake, cover, push and
 * damage steps through the target members rather than as an argument. Those steps share one cached
 * DistanceFactor, which has to be invalidated whenever the target changes.
 */
#include "combat/impacts/fp_Explosion.h"

#include <algorithm>
#include <cmath>

#include "combat/damage/fp_DamageHandler.h"
#include "combat/damage/fp_DamageNames.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "engine/math/Ray.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflection/Value.h"
#include "engine/runtime/Time.h"
#include "framework/time/fp_TimeUtility.h"
#include "framework/utility/fp_Utility.h"
#include "player/fp_PlayerNames.h"

namespace fp {

// Shared by all explosions and meaningful only inside the loop of Explode, which clears it
// afterwards so that no pointer to a handler outlives the blast.
fp_DamageHandler* fp_Explosion::TargetDamageHandler = nullptr;

void fp_Explosion::Describe(engine::reflection::ClassBuilder<fp_Explosion, engine::MonoBehaviour>& c) {
    using C = fp_Explosion;
    c.field("Radius", &C::Radius);
    c.field("Force", &C::Force);
    c.field("UpwardModifier", &C::UpwardModifier);
    c.field("Damage", &C::Damage);
    c.field("CheckCover", &C::CheckCover);
    c.field("ShakeScale", &C::ShakeScale);
    c.field("DamageMethodName", &C::DamageMethodName);
    c.field("DamageHandlersOnly", &C::DamageHandlersOnly);
    c.field("ExplosionSound", &C::ExplosionSound);
    c.field("ExplosionSoundPitch", &C::ExplosionSoundPitch);
    c.field("EffectPrefabs", &C::EffectPrefabs);
    c.method("SetOriginalSource", &C::SetOriginalSource);
}

void fp_Explosion::Awake() { audio_ = GetComponent<engine::AudioSource>(); }

// Each activation is a new blast: a pooled explosion used again blows again.
void fp_Explosion::OnEnable() {
    source_ = transform();
    originalSource_ = nullptr;
    // The blast waits for Update, which leaves the spawner time to send the SetSource event once
    // this object is enabled and registered.
    Exploded = false;
    damaged_.clear();
    auto& cb = setSource_.value;
    // Built once and kept, so that OnDisable unregisters the same callback that was registered
    // here.
    if (cb.empty()) cb = fp_TargetEvent<engine::Transform*>::Callback::Method(this, &fp_Explosion::SetOriginalSource);
    fp_TargetEvent<engine::Transform*>::Register(transform(), damage_names::kSetSource, cb);
}

void fp_Explosion::OnDisable() {
    source_ = nullptr;
    originalSource_ = nullptr;
    fp_TargetEvent<engine::Transform*>::Unregister(transform(), damage_names::kSetSource, setSource_.value);
}

void fp_Explosion::Update() {
    if (!Exploded) {
        Explode();
        return;
    }
    engine::AudioSource* audio = audio_.get();
    // First tested on the update after the blast, when the sound has been started; without an
    // audio source the object goes at that point.
    if (!audio || !audio->isPlaying()) fp_Utility::Destroy(gameObject());
}

engine::Transform* fp_Explosion::Source() {
    if (!source_) source_ = transform();
    return source_.get();
}

engine::Transform* fp_Explosion::OriginalSource() {
    if (!originalSource_) originalSource_ = transform();
    return originalSource_.get();
}

bool fp_Explosion::Reaches() const { return Radius > 0.0f && std::isfinite(Radius); }

// Linear falloff: with a radius of 15, a pivot 6 away gives 1 - 6 / 15 = 0.6, so a Damage of 10
// becomes 6. A pivot 18 away would give -0.2 and is raised to 0. A missing target counts as lying
// at the radius, which also gives 0.
float fp_Explosion::DistanceFactor() {
    if (!distanceFactorKnown_) {
        engine::Transform* target = targetTransform_.get();
        const float distance = target ? (transform()->position() - target->position()).magnitude() : Radius;
        // Kept within [0, 1]: a large collider whose pivot lies outside is neither healed nor pulled.
        // A blast without a reach (radius 0, negative or NaN) reaches nothing, not even its centre.
        distanceFactor_ = Reaches() ? std::clamp(1.0f - distance / Radius, 0.0f, 1.0f) : 0.0f;
        distanceFactorKnown_ = true;
    }
    return distanceFactor_;
}

void fp_Explosion::Explode() {
    Exploded = true;
    const engine::Vector3 centre = transform()->position();
    // Walks a copy, so a change to EffectPrefabs while the effects spawn cannot invalidate the
    // loop.
    for (const auto& prefab : std::vector<engine::Ref<engine::GameObject>>(EffectPrefabs))
        if (prefab) fp_Utility::Instantiate(prefab.get(), centre, transform()->rotation());
    damaged_.clear();
    shaken_.clear();
    pushed_.clear();
    engine::Collider* own = GetComponent<engine::Collider>();
    // Held as Refs because handling one target may remove another; an entry that reads null at its
    // turn is skipped.
    std::vector<engine::Ref<engine::Collider>> targets;
    if (Reaches())
        for (engine::Collider* c : engine::Physics::OverlapSphere(centre, Radius, kTargetMask)) targets.emplace_back(c);
    for (const auto& ref : targets) {
        engine::Collider* collider = ref.get();
        if (!collider || collider->gameObject()->isStatic()) continue;
        // The cached factor belongs to the previous collider; left in place, this target would be
        // shaken, pushed and damaged by the wrong distance.
        distanceFactorKnown_ = false;
        if (collider == own) continue;
        targetCollider_ = collider;
        targetTransform_ = collider->transform();
        // The shake and the push go to the target's root (or body) once per blast, however many
        // of its colliders lie within: the player's controller and trigger capsule are one player.
        const int root = collider->transform()->root()->GetInstanceID();
        // Shaking comes before the cover test, so a covered target still feels the blast. The
        // first collider found for a root sets the strength.
        if (shaken_.insert(root).second) ShakeTargetCamera();
        // A covered collider is left out of pushed_, so another collider of the same target that
        // lies in the open can still bring the push.
        if (IsTargetCovered()) continue;
        targetRigidbody_ = collider->GetComponent<engine::Rigidbody>();
        if (engine::Rigidbody* body = targetRigidbody_.get()) {
            if (pushed_.insert(body->GetInstanceID()).second) PushRigidbody();
        } else if (pushed_.insert(root).second) {
            PushNonRigidbody();
        }
        // A handler takes precedence. Without one, the damage is broadcast only if
        // DamageHandlersOnly is off; by default such a collider takes none.
        TargetDamageHandler = fp_DamageHandler::GetDamageHandlerOfCollider(collider);
        if (TargetDamageHandler)
            DamageTarget(DistanceFactor() * Damage);
        else if (!DamageHandlersOnly)
            BroadcastDamage(DistanceFactor() * Damage);
    }
    TargetDamageHandler = nullptr;
    if (engine::AudioSource* audio = audio_.get()) {
        audio->setClip(ExplosionSound.get());
        // Scaling by the time scale slows the sound with the game: at 0.5, the default range of
        // 0.8 to 1.2 becomes 0.4 to 0.6.
        audio->setPitch(engine::Random::Range(ExplosionSoundPitch.x, ExplosionSoundPitch.y) * engine::Time::timeScale());
        if (!audio->playOnAwake()) audio->Play();
    }
}

// Casts one ray at the centre of the target's bounds and one at the middle of their top; the
// target is open if either strikes it first. Someone behind a low wall is blocked at the centre
// but still hit if the top shows. The ray is 1 longer than the radius, and a missing target counts
// as covered.
bool fp_Explosion::IsTargetCovered() {
    if (!CheckCover) return false;
    engine::Collider* target = targetCollider_.get();
    if (!target) return true;
    const engine::Vector3 from = transform()->position();
    const engine::Bounds bounds = target->bounds();
    engine::RaycastHit hit;
    if (engine::Physics::Raycast(engine::Ray(from, bounds.center - from), hit, Radius + 1.0f) && hit.collider.get() == target)
        return false;
    const engine::Vector3 top(bounds.center.x, bounds.max().y, bounds.center.z);
    if (engine::Physics::Raycast(engine::Ray(from, top - from), hit, Radius + 1.0f) && hit.collider.get() == target)
        return false;
    return true;
}

void fp_Explosion::PushRigidbody() {
    engine::Rigidbody* body = targetRigidbody_.get();
    if (!body || body->isKinematic()) return;
    // Only a body with something within 1 below its pivot gets the upward lift; one in the air is
    // pushed without it.
    const bool grounded = engine::Physics::Raycast(engine::Ray(targetTransform_->position(), engine::Vector3::down), 1.0f);
    // Dividing by the time scale strengthens the push in slow motion: a Force of 1000 at 0.5
    // becomes 2000 before the second divisor.
    body->AddExplosionForce(Force / engine::Time::timeScale() / fp_TimeUtility::AdjustedTimeScale(), transform()->position(),
                            Radius, grounded ? UpwardModifier : 0.0f);
}

void fp_Explosion::PushNonRigidbody() {
    engine::Transform* target = targetTransform_.get();
    const engine::Vector3 away = (target->position() - transform()->position()).normalized();
    // With no body to push, the root is sent a vector instead: a Force of 1000 at a factor of 0.6
    // gives a length of 1000 * 0.001 * 0.6 = 0.6.
    fp_TargetEvent<engine::Vector3>::Send(target->root(), names::kForceEvent, away * Force * 0.001f * DistanceFactor());
}

void fp_Explosion::ShakeTargetCamera() {
    fp_TargetEvent<float>::Send(targetTransform_->root(), names::kExplosionShakeEvent, DistanceFactor() * ShakeScale);
}

void fp_Explosion::DamageTarget(float amount) {
    fp_DamageHandler* handler = TargetDamageHandler;
    // Several colliders can share a handler; it is damaged once per blast, by the amount of the
    // first uncovered one, not by their sum.
    if (!handler || !damaged_.insert(handler->GetInstanceID()).second) return;
    handler->Damage(fp_DamageInfo(amount, Source(), OriginalSource(), 5));
}

// Unlike DamageTarget this keeps no record of who was told, so it runs for each uncovered collider
// without a handler.
void fp_Explosion::BroadcastDamage(float amount) {
    if (engine::Collider* c = targetCollider_.get())
        c->gameObject()->BroadcastMessage(DamageMethodName, engine::reflection::Value(amount),
                                          engine::SendMessageOptions::DontRequireReceiver);
}

}  // namespace fp
