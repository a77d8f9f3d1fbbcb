/*
 * Drives physics, particles, lights and sound from engine callbacks. Work that spans frames runs
 * in coroutines: Explode and Push wait a frame before searching for colliders, Restore waits out a
 * delay, and Run waits out an effect's life. The references these callbacks keep are looked up in
 * OnEnable or Start, so message handlers such as Extinguish count on that having run. A detonation
 * makes a round trip: Impact spawns the explosion and asks the restorer to wait, and the restorer
 * puts the object back and sends the message that arms the detonator again.
 */
#include "utilities/effects/ParticlePhysicsEffects.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/coroutines/Waits.h"
#include "engine/input/Input.h"
#include "engine/log/Debug.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/math/Ray.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Gizmos.h"
#include "engine/render/Light.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Time.h"
#include "utilities/UtilityNames.h"

namespace utilities {

using engine::Mathf;
using engine::Quaternion;
using engine::Random;
using engine::Vector3;

namespace {

// A required sibling: following a missing one is the runtime's null-reference error.
template <class T>
T& Required(const engine::Component& self) {
    return *engine::Ref<T>(self.GetComponent<T>());
}

}  // namespace

// ---- ConeForceField ----

void ConeForceField::Describe(engine::reflection::ClassBuilder<ConeForceField, engine::MonoBehaviour>& c) {
    c.field("coneAngle", &ConeForceField::coneAngle);
    c.field("coneWidth", &ConeForceField::coneWidth);
    c.field("coneLength", &ConeForceField::coneLength);
    c.field("force", &ConeForceField::force);
}

void ConeForceField::OnEnable() { sphere_ = dynamic_cast<engine::SphereCollider*>(GetComponent<engine::Collider>()); }

// Works in the field's local space, where the axis is z, and multiplies two fades, so either one
// reaching zero cancels the push. With the defaults a body at local (0.6, 0, 3) is drawn in to
// (0.1, 0, 3): the length fade is about 0.70, the angle of 1.9 degrees gives about 0.87, and the
// force is about 6.1.
Vector3 ConeForceField::ForceFor(Vector3 bodyPosition, Vector3& at) const {
    const engine::Transform* self = transform();
    Vector3 local = self->InverseTransformPoint(bodyPosition);
    // Makes the cone coneWidth wide at its tip: a body in front and within half the width of the
    // axis counts as on it. The depth z is kept.
    local = Vector3::MoveTowards(local, Vector3(0.0f, 0.0f, local.z), coneWidth * 0.5f);
    const float angle = std::fabs(std::atan2(local.x, local.z)) * 57.29578f;
    const float falloff =
        Mathf::InverseLerp(coneLength, 0.0f, local.magnitude()) * Mathf::InverseLerp(coneAngle, 0.0f, angle);
    // The push acts a tenth of the way from the body towards the axis, so an off-axis body can
    // also be given some spin.
    at = Vector3::Lerp(bodyPosition, self->TransformPoint(Vector3(0.0f, 0.0f, local.z)), 0.1f);
    // normalized() of a zero vector is zero, so a body at the origin itself gets no force.
    return (bodyPosition - self->position()).normalized() * force * falloff;
}

void ConeForceField::FixedUpdate() {
    const engine::SphereCollider& sphere = *sphere_;
    overlaps_ = engine::Physics::OverlapSphere(transform()->position() + sphere.center(), sphere.radius());
    // Pushes go out per collider, so a body built of several colliders receives several in one
    // physics step.
    for (engine::Collider* collider : overlaps_) {
        engine::Rigidbody* body = collider->attachedRigidbody();
        if (!body) continue;
        Vector3 at;
        const Vector3 push = ForceFor(collider->transform()->position(), at);
        body->AddForceAtPosition(push, at);
    }
}

// Besides drawing, this fits the sphere to the cone: with coneLength 10 the radius and the
// centre's z both become 5, so it spans 0 to 10 along the axis. FixedUpdate reads its reach from
// the sphere, not from coneLength.
void ConeForceField::OnDrawGizmosSelected() {
    engine::SphereCollider& sphere = *sphere_;
    sphere.setRadius(coneLength * 0.5f);
    sphere.setCenter(Vector3(0.0f, 0.0f, coneLength * 0.5f));
    const engine::Transform* self = transform();
    const Quaternion rotation = self->rotation();
    engine::Gizmos::setColor(engine::Color(0.0f, 1.0f, 0.0f, 0.5f));
    const float length = 2.0f * sphere.radius();
    // Paired by index with axes: line i starts at one edge of the tip and tilts by coneAngle about
    // its own axis, so the two arrays must keep the same order.
    const Vector3 offsets[4] = {Vector3::up, Vector3::down, Vector3::right, Vector3::left};
    const Vector3 axes[4] = {Vector3::left, Vector3::right, Vector3::up, Vector3::down};
    for (int i = 0; i < 4; ++i) {
        const Vector3 from = self->position() + rotation * (offsets[i] * (coneWidth * 0.5f));
        const Vector3 along = rotation * (Quaternion::AngleAxis(coneAngle, axes[i]) * Vector3::forward);
        engine::Gizmos::DrawLine(from, from + along * length);
    }
}

// ---- ParticleEffectScale ----

void ParticleEffectScale::Describe(engine::reflection::ClassBuilder<ParticleEffectScale, engine::MonoBehaviour>& c) {
    c.field("multiplier", &ParticleEffectScale::multiplier);
}

void ParticleEffectScale::Start() {
    for (engine::ParticleSystem* system : GetComponentsInChildren<engine::ParticleSystem>()) {
        engine::MainModule& main = system->main();
        main.setStartSizeMultiplier(main.startSizeMultiplier() * multiplier);
        main.setStartSpeedMultiplier(main.startSpeedMultiplier() * multiplier);
        // Lifetime grows by the mean of the multiplier and 1: a multiplier of 2 gives 1.5 times
        // the lifetime but twice the size and speed.
        main.setStartLifetimeMultiplier(main.startLifetimeMultiplier() * Mathf::Lerp(multiplier, 1.0f, 0.5f));
        // Particles emitted before this point carry the unscaled values, so they are dropped and
        // the system starts over.
        system->Clear();
        system->Play();
    }
}

// ---- ExplosionDebrisAndFire ----

void ExplosionDebrisAndFire::Describe(
    engine::reflection::ClassBuilder<ExplosionDebrisAndFire, engine::MonoBehaviour>& c) {
    using C = ExplosionDebrisAndFire;
    c.field("debrisPrefabs", &C::debrisPrefabs);
    c.field("firePrefab", &C::firePrefab);
    c.field("debrisCount", &C::debrisCount);
    c.field("fireCount", &C::fireCount);
    c.method("AddFire", &C::AddFire);
}

void ExplosionDebrisAndFire::Start() { StartCoroutine(Explode()); }

engine::IEnumerator ExplosionDebrisAndFire::Explode() {
    const float scale = Required<ParticleEffectScale>(*this).multiplier;
    const Vector3 origin = transform()->position();
    // The count is compared as a float, so a fractional product rounds up: debrisCount 3 at scale
    // 1.5 gives 4.5 and five pieces. An empty debrisPrefabs is fine only when the product is zero,
    // since at() throws otherwise.
    for (int n = 0; static_cast<float>(n) < static_cast<float>(debrisCount) * scale; ++n) {
        const int pick = Random::Range(0, static_cast<int>(debrisPrefabs.size()));
        const engine::Transform& prefab = *debrisPrefabs.at(static_cast<std::size_t>(pick));
        engine::Object::Instantiate(&prefab, origin + Random::insideUnitSphere() * 3.0f * scale, Random::rotation());
    }
    co_await nullptr;

    const float r = 10.0f * scale;
    const Vector3 centre = transform()->position();
    // fireCount is a budget that both loops spend. Here a collider in reach gets at most one fire,
    // where a ray from the centre meets its surface; the ray tests that collider alone, so objects
    // in between do not block it.
    for (engine::Collider* collider : engine::Physics::OverlapSphere(centre, r)) {
        if (fireCount <= 0) break;
        if (!collider) continue;
        const engine::Ray ray(centre, collider->transform()->position() - centre);
        engine::RaycastHit hit;
        if (collider->Raycast(ray, hit, r)) {
            AddFire(collider->transform(), hit.point, hit.normal);
            --fireCount;
        }
    }
    // Spends the rest of the budget on random rays that grow longer with each try. At scale 1 that
    // is at most ten tries, with lengths 0 to 9; fires still left over are not lit.
    for (float d = 0.0f; fireCount > 0 && d < r; d += r * 0.1f) {
        engine::RaycastHit hit;
        if (engine::Physics::Raycast(centre + Vector3::up, Random::onUnitSphere(), hit, d)) {
            AddFire(nullptr, hit.point, hit.normal);
            --fireCount;
        }
    }
}

// Half a unit along the normal keeps the fire off the surface. Under a collider's transform it
// moves with that object; a null parent leaves it at the scene's root.
void ExplosionDebrisAndFire::AddFire(engine::Transform* parent, Vector3 point, Vector3 normal) {
    engine::Transform* fire = engine::Object::Instantiate(&*firePrefab, point + normal * 0.5f, Quaternion::identity);
    fire->SetParent(parent);
}

// ---- ExplosionImpulse ----

void ExplosionImpulse::Describe(engine::reflection::ClassBuilder<ExplosionImpulse, engine::MonoBehaviour>& c) {
    c.field("explosionForce", &ExplosionImpulse::explosionForce);
}

void ExplosionImpulse::Start() { StartCoroutine(Push()); }

engine::IEnumerator ExplosionImpulse::Push() {
    co_await nullptr;
    const float scale = Required<ParticleEffectScale>(*this).multiplier;
    const float r = 10.0f * scale;
    const Vector3 centre = transform()->position();
    // Distinct bodies are gathered first because a body with three colliders turns up three times
    // in the overlap and would get the impulse three times.
    std::vector<engine::Rigidbody*> bodies;
    for (engine::Collider* collider : engine::Physics::OverlapSphere(centre, r)) {
        engine::Rigidbody* body = collider ? collider->attachedRigidbody() : nullptr;
        if (body && std::find(bodies.begin(), bodies.end(), body) == bodies.end()) bodies.push_back(body);
    }
    for (engine::Rigidbody* body : bodies)
        body->AddExplosionForce(explosionForce * scale, centre, r, 1.0f * scale, engine::ForceMode::Impulse);
}

// ---- StartStateRestorer ----

void StartStateRestorer::Describe(engine::reflection::ClassBuilder<StartStateRestorer, engine::MonoBehaviour>& c) {
    c.method("RestoreAfter", &StartStateRestorer::RestoreAfter);
}

// The list includes this object's own transform, which is why Restore does not detach the object
// itself from its parent.
void StartStateRestorer::Start() {
    startHierarchy_.clear();
    for (engine::Transform* t : GetComponentsInChildren<engine::Transform>()) startHierarchy_.emplace_back(t);
    startPosition_ = transform()->position();
    startRotation_ = transform()->rotation();
    body_ = GetComponent<engine::Rigidbody>();
}

void StartStateRestorer::RestoreAfter(float delay) { StartCoroutine(Restore(delay)); }

engine::IEnumerator StartStateRestorer::Restore(float delay) {
    co_await engine::WaitForSeconds(delay);
    // Whatever was attached since Start, such as a fire hung here by AddFire, is let go before the
    // object jumps back, so it does not travel along.
    for (engine::Transform* t : GetComponentsInChildren<engine::Transform>(true)) {
        const bool known = std::any_of(startHierarchy_.begin(), startHierarchy_.end(),
                                       [t](const engine::Ref<engine::Transform>& r) { return r.get() == t; });
        if (!known) t->SetParent(nullptr);
    }
    transform()->setPosition(startPosition_);
    transform()->setRotation(startRotation_);
    if (engine::Rigidbody* body = body_.get()) {
        body->setVelocity(Vector3::zero);
        body->setAngularVelocity(Vector3::zero);
    }
    // Sent last, so the object is back in place and at rest before the detonator can fire again.
    gameObject()->SendMessage(names::kRearm, engine::SendMessageOptions::RequireReceiver);
}

// ---- ImpactDetonator ----

void ImpactDetonator::Describe(engine::reflection::ClassBuilder<ImpactDetonator, engine::MonoBehaviour>& c) {
    using C = ImpactDetonator;
    c.field("explosionPrefab", &C::explosionPrefab);
    c.field("detonationSpeed", &C::detonationSpeed);
    c.field("resetAfterDetonation", &C::resetAfterDetonation);
    c.field("resetDelay", &C::resetDelay);
    c.method("Rearm", &C::Rearm);
}

void ImpactDetonator::Start() { restorer_ = GetComponent<StartStateRestorer>(); }

void ImpactDetonator::OnCollisionEnter(const engine::Collision& collision) {
    // front() needs at least one contact. The values go to the coroutine as copies, since it can
    // outlive the collision object.
    if (!enabled() || collision.contacts.empty()) return;
    const engine::ContactPoint& first = collision.contacts.front();
    StartCoroutine(Impact(collision.relativeVelocity, first.point, first.normal));
}

engine::IEnumerator ImpactDetonator::Impact(Vector3 relativeVelocity, Vector3 point, Vector3 normal) {
    // Only the velocity along the contact normal counts: (3, -10, 0) against an upward normal
    // gives 10, which is not above the default detonationSpeed of 10.
    const float speed = Vector3::Project(relativeVelocity, normal).magnitude();
    if (speed > detonationSpeed && !exploded_) {
        engine::Object::Instantiate(&*explosionPrefab, point, Quaternion::LookRotation(normal));
        exploded_ = true;
        gameObject()->SendMessage(names::kOnDetonated, engine::SendMessageOptions::RequireReceiver);
        if (resetAfterDetonation) restorer_->RestoreAfter(resetDelay);
    }
    // A C++ function is a coroutine only if its body uses a co_ keyword; this one makes Impact an
    // IEnumerator.
    co_await nullptr;
}

// ---- ExtinguishableParticles ----

void ExtinguishableParticles::Describe(
    engine::reflection::ClassBuilder<ExtinguishableParticles, engine::MonoBehaviour>& c) {
    c.method("Extinguish", &ExtinguishableParticles::Extinguish);
}

void ExtinguishableParticles::Start() {
    systems_.clear();
    for (engine::ParticleSystem* s : GetComponentsInChildren<engine::ParticleSystem>()) systems_.emplace_back(s);
}

// Stops new particles but lets those in the air finish. A system destroyed since Start reads as
// null and is skipped.
void ExtinguishableParticles::Extinguish() {
    for (const auto& s : systems_)
        if (engine::ParticleSystem* system = s.get()) system->emission().enabled = false;
}

// ---- FireLightFlicker ----

void FireLightFlicker::Describe(engine::reflection::ClassBuilder<FireLightFlicker, engine::MonoBehaviour>& c) {
    c.method("Extinguish", &FireLightFlicker::Extinguish);
}

void FireLightFlicker::Start() {
    // A random offset into the noise keeps several fires from flickering in step.
    seed_ = Random::value() * 100.0f;
    light_ = GetComponent<engine::Light>();
}

void FireLightFlicker::Update() {
    if (!burning_) return;
    const float t = engine::Time::time(), s = seed_;
    light_->setIntensity(2.0f * Mathf::PerlinNoise(s + t, s + 1.0f + t));
    // The axes sample the noise at different offsets so that they move independently. Taking 0.5
    // off centres the wobble on the resting place one unit up.
    const Vector3 wobble(Mathf::PerlinNoise(s + 2.0f * t, s + 1.0f + 2.0f * t) - 0.5f,
                         Mathf::PerlinNoise(s + 2.0f + 2.0f * t, s + 3.0f + 2.0f * t) - 0.5f,
                         Mathf::PerlinNoise(s + 4.0f + 2.0f * t, s + 5.0f + 2.0f * t) - 0.5f);
    transform()->setLocalPosition(Vector3::up + wobble * 1.0f);
}

void FireLightFlicker::Extinguish() {
    burning_ = false;
    light_->setEnabled(false);
}

// ---- WaterHose ----

void WaterHose::Describe(engine::reflection::ClassBuilder<WaterHose, engine::MonoBehaviour>& c) {
    using C = WaterHose;
    c.field("maxPower", &C::maxPower);
    c.field("minPower", &C::minPower);
    c.field("changeSpeed", &C::changeSpeed);
    c.field("hoseSystems", &C::hoseSystems);
    c.field("sprayRenderer", &C::sprayRenderer);
}

void WaterHose::Update() {
    const float target = engine::Input::GetMouseButton(0) ? maxPower : minPower;
    // Eases towards the target by a share of the remaining gap: at 60 frames a second and
    // changeSpeed 5 that is a twelfth per frame.
    power_ = Mathf::Lerp(power_, target, engine::Time::deltaTime() * changeSpeed);
    if (engine::Input::GetKeyDown(engine::KeyCode::Alpha1)) sprayRenderer->setEnabled(!sprayRenderer->enabled());
    for (const auto& s : hoseSystems) {
        engine::ParticleSystem& system = *s;
        system.main().startSpeed = power_;
        // The easing only creeps up on minPower, so the cut-off sits a tenth above it. With the
        // defaults that is 5.5, reached about two thirds of a second after release from full
        // power.
        system.emission().enabled = power_ > minPower * 1.1f;
    }
}

// ---- RandomStartSound ----

void RandomStartSound::Describe(engine::reflection::ClassBuilder<RandomStartSound, engine::MonoBehaviour>& c) {
    c.field("clips", &RandomStartSound::clips);
}

void RandomStartSound::Start() {
    engine::AudioSource& source = Required<engine::AudioSource>(*this);
    const int pick = Random::Range(0, static_cast<int>(clips.size()));
    source.setClip(clips.at(static_cast<std::size_t>(pick)).get());
    source.Play();
}

// ---- HoseSprayImpact ----

void HoseSprayImpact::Describe(engine::reflection::ClassBuilder<HoseSprayImpact, engine::MonoBehaviour>& c) {
    c.field("force", &HoseSprayImpact::force);
}

void HoseSprayImpact::Start() { system_ = GetComponent<engine::ParticleSystem>(); }

void HoseSprayImpact::OnParticleCollision(engine::GameObject* other) {
    system_->GetCollisionEvents(other, events_);
    for (const engine::ParticleCollisionEvent& e : events_) {
        const engine::Component* hit = e.colliderComponent.get();
        if (engine::Rigidbody* body = hit ? hit->GetComponent<engine::Rigidbody>() : nullptr)
            body->AddForce(e.velocity * force, engine::ForceMode::Impulse);
        // Reaches the children as well, so fires hanging under the object go out. Most targets
        // need not burn, hence no receiver is required.
        if (other) other->BroadcastMessage(names::kExtinguish, engine::SendMessageOptions::DontRequireReceiver);
    }
}

// ---- TimedParticleDestroyer ----

void TimedParticleDestroyer::Describe(
    engine::reflection::ClassBuilder<TimedParticleDestroyer, engine::MonoBehaviour>& c) {
    c.field("minDuration", &TimedParticleDestroyer::minDuration);
    c.field("maxDuration", &TimedParticleDestroyer::maxDuration);
    c.method("HoldDestruction", &TimedParticleDestroyer::HoldDestruction);
}

void TimedParticleDestroyer::Start() { StartCoroutine(Run()); }

// Waits for a random stop time, switches emission off, then waits for the longest start lifetime
// so the last particles can fade before the object goes. That lifetime is read once at the
// beginning, so later changes to it are not seen.
engine::IEnumerator TimedParticleDestroyer::Run() {
    std::vector<engine::Ref<engine::ParticleSystem>> systems;
    longestLifetime_ = 0.0f;
    for (engine::ParticleSystem* s : GetComponentsInChildren<engine::ParticleSystem>()) {
        systems.emplace_back(s);
        longestLifetime_ = std::max(longestLifetime_, s->main().startLifetimeMultiplier());
    }
    const float stopTime = engine::Time::time() + Random::Range(minDuration, maxDuration);
    while (engine::Time::time() < stopTime || hold_) co_await nullptr;
    engine::Debug::Log(std::string(names::kStoppingEffect) + gameObject()->name());
    for (const auto& s : systems)
        if (engine::ParticleSystem* system = s.get()) system->emission().enabled = false;
    gameObject()->BroadcastMessage(names::kExtinguish, engine::SendMessageOptions::DontRequireReceiver);
    co_await engine::WaitForSeconds(longestLifetime_);
    engine::Object::Destroy(gameObject());
}

}  // namespace utilities
