/*
 * Flies a grenade, warns the agents near it and blasts what the explosion reaches. ThrowAt aims
 * and launches, Drop only lets go, and both light the same single fuse. A launch also arms the
 * grenade, after which Update sends one round of warnings through the target registry. When the
 * fuse ends, Explode spawns the explosion prefab and destroys the grenade, so the blast runs on an
 * object of its own. The blast sends its damage as a named message, which SimpleDestructible can
 * answer.
 */
#include "ai/tactical/AgentGrenade.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "ai/tactical/AgentNames.h"
#include "ai/tactical/AgentPerception.h"
#include "ai/tactical/AgentTargetRegistry.h"
#include "engine/core/Transform.h"
#include "engine/coroutines/Waits.h"
#include "engine/log/Debug.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Gizmos.h"

namespace ai {

// --- AgentGrenade ----------------------------------------------------------------------------

void AgentGrenade::Describe(engine::reflection::ClassBuilder<AgentGrenade, engine::MonoBehaviour>& c) {
    using C = AgentGrenade;
    c.field("FuseTime", &C::FuseTime);
    c.field("ExplosionPrefab", &C::ExplosionPrefab);
    c.field("WarnRadius", &C::WarnRadius);
    c.field("ArmDelay", &C::ArmDelay);
    c.field("WarnMask", &C::WarnMask);
    c.field("FleeMargin", &C::FleeMargin);
    c.method(names::kGrenadeThrow, &C::ThrowAt);
    c.method(names::kGrenadeDrop, &C::Drop);
}

void AgentGrenade::Awake() {
    Body = GetComponent<engine::Rigidbody>();
    if (engine::Rigidbody* body = Body.get())
        body->setUseGravity(false);
    else
        engine::Debug::LogWarning("AgentGrenade on '" + gameObject()->name() +
                                  "' has no Rigidbody; it will not fly, only go off");
}

void AgentGrenade::ThrowAt(engine::Vector3 target) {
    TargetPoint = target;
    engine::Transform* own = transform();
    engine::Debug::DrawLine(own->position(), target, engine::Color::red);
    // Looking at the target's x and z but at the grenade's own height keeps the forward axis
    // level, as LaunchImpulse needs before it pitches up.
    own->LookAt(engine::Vector3(target.x, own->position().y, target.z));
    if (engine::Rigidbody* body = Body.get()) body->setUseGravity(true);
    HasTarget = true;
    Launch();
}

// Lets go without impulse or arming, so a grenade that is only dropped goes off without a warning.
// A fuse that already burns keeps its countdown.
void AgentGrenade::Drop() {
    if (engine::Rigidbody* body = Body.get()) body->setUseGravity(true);
    transform()->SetParent(nullptr);
    if (!fuseLit_) StartCoroutine(Fuse());
}

float AgentGrenade::LaunchImpulse() {
    engine::Rigidbody* body = Body.get();
    if (!HasTarget || !body) return 0.0f;
    const engine::Vector3 from = transform()->position();
    const float d = engine::Vector2::Distance(engine::Vector2(from.x, from.z), engine::Vector2(TargetPoint.x, TargetPoint.z));
    const float g = engine::Physics::gravity().y;
    // This changes the transform, so a second call would pitch by another 45 degrees. Launch must
    // call LaunchImpulse before it reads the forward axis it pushes along.
    transform()->Rotate(-45.0f, 0.0f, 0.0f);
    // Without gravity no arc lands anywhere: the throw keeps no speed rather than an endless one.
    if (!(g < 0.0f)) return 0.0f;
    // On a 45 degree path the height after t seconds is d - 0.5 * |g| * t * t; solving for the
    // target's height gives t. With d = 10, a level target and g = -10, t = sqrt(10 / 5) = 1.414.
    const float t = std::sqrt(std::fabs(((TargetPoint.y - from.y) - d) / (-0.5f * g)));
    if (!(t > 0.0f)) return 0.0f;
    // d / t is the horizontal speed, and 1.414 (the root of 2) turns it into speed along the path.
    // In the example that is 10, which over level ground carries 10 * 10 / 10 = 10.
    return d / t * 1.414f * body->mass();
}

void AgentGrenade::Launch() {
    const float impulse = LaunchImpulse();
    if (engine::Rigidbody* body = Body.get())
        body->AddForce(transform()->forward() * impulse, engine::ForceMode::Impulse);
    if (!fuseLit_) StartCoroutine(Fuse());
    StartCoroutine(Arming());
}

engine::IEnumerator AgentGrenade::Fuse() {
    fuseLit_ = true;
    co_await engine::WaitForSeconds(FuseTime);
    Explode();
}

// Runs beside the fuse: with ArmDelay 1 and FuseTime 3, agents have about 2 seconds after the
// warning. With an ArmDelay longer than the fuse the grenade is gone before it warns.
engine::IEnumerator AgentGrenade::Arming() {
    co_await engine::WaitForSeconds(ArmDelay);
    Armed = true;
}

void AgentGrenade::Update() {
    if (Armed) WarnAgents();
}

void AgentGrenade::WarnAgents() {
    if (Warned) return;
    // The field keeps the square for the distance test; agents flee by the distance itself.
    const float fleeRange = std::fabs(WarnRadius) + FleeMargin;
    // Warned lets this happen once: 7 becomes 49, and a second pass would make it 2401. fleeRange
    // is taken first, 7 + 3 = 10. Agents that come near after this single pass are not warned.
    WarnRadius *= WarnRadius;
    Warned = true;
    engine::GameObject* holder = engine::GameObject::FindGameObjectWithTag(names::kRegistryTag);
    AgentTargetRegistry* registry = holder ? holder->GetComponent<AgentTargetRegistry>() : nullptr;
    if (!registry) return;
    const engine::Rigidbody* body = Body.get();
    const engine::Vector3 here = body ? body->position() : transform()->position();
    for (const RegisteredTarget& record : registry->GetAllTargets()) {
        engine::Transform* target = record.Transform.get();
        AgentPerception* perception = record.Owner.get();
        if (!target || !perception) continue;
        const engine::Vector3 at = target->position();
        if (!((here - at).sqrMagnitude() < WarnRadius)) continue;
        if (engine::Physics::Linecast(at, transform()->position(), WarnMask.value)) continue;
        perception->OnGrenadeWarning(transform(), fleeRange);
    }
}

void AgentGrenade::Explode() {
    engine::Transform* own = transform();
    if (engine::GameObject* prefab = ExplosionPrefab.get())
        engine::Object::Instantiate(prefab, own->position(), own->rotation());
    else
        engine::Debug::LogWarning("AgentGrenade on '" + gameObject()->name() +
                                  "' has no explosion prefab; it vanishes without a blast");
    Destroy(gameObject());
}

// --- AgentExplosion --------------------------------------------------------------------------

void AgentExplosion::Describe(engine::reflection::ClassBuilder<AgentExplosion, engine::MonoBehaviour>& c) {
    using C = AgentExplosion;
    c.field("DamageMessage", &C::DamageMessage);
    c.field("Radius", &C::Radius);
    c.field("Force", &C::Force);
    c.field("UpwardsModifier", &C::UpwardsModifier);
    c.field("MaxDamage", &C::MaxDamage);
    c.field("ObstacleMask", &C::ObstacleMask);
    c.field("DestroyDelay", &C::DestroyDelay);
    c.field("ScaleByDistance", &C::ScaleByDistance);
    c.field("ShowGizmo", &C::ShowGizmo);
    c.field("UseStandardMessage", &C::UseStandardMessage);
}

// With Radius 5 and MaxDamage 200, a distance of 2 gives 200 * (1 - 0.4) = 120. A collider can
// touch the sphere while its position lies outside, say at 6; the clamp then gives 0 instead of
// -40.
float AgentExplosion::DamageAt(float distance) const {
    if (!ScaleByDistance) return MaxDamage;
    if (!(Radius > 0.0f)) return 0.0f;
    // Full at the centre, nothing at the edge.
    return MaxDamage * std::max(0.0f, 1.0f - distance / Radius);
}

engine::IEnumerator AgentExplosion::Blast() {
    const engine::Vector3 centre = transform()->position();
    const std::string message = UseStandardMessage ? std::string(names::kStandardDamage) : DamageMessage;
    std::vector<engine::Ref<engine::Rigidbody>> bodies;
    for (engine::Collider* collider : engine::Physics::OverlapSphere(centre, Radius)) {
        engine::Ref<engine::Collider> alive = collider;
        if (!alive) continue;
        const engine::Vector3 at = collider->transform()->position();
        if (engine::Physics::Linecast(centre, at, ObstacleMask.value)) continue;
        engine::GameObject* object = collider->gameObject();
        // Taken before the damage, which may destroy the object.
        engine::Rigidbody* body = object->GetComponent<engine::Rigidbody>();
        object->SendMessage(message, engine::reflection::Value(DamageAt(engine::Vector3::Distance(centre, at))),
                            engine::SendMessageOptions::DontRequireReceiver);
        if (body) bodies.emplace_back(body);
    }
    // After this wait, a body destroyed by the damage reads as null through its Ref and is
    // skipped. A wreck spawned by the damage is not in the list, so it gets no push.
    co_await nullptr;
    for (const engine::Ref<engine::Rigidbody>& ref : bodies)
        if (engine::Rigidbody* body = ref.get())
            body->AddExplosionForce(Force, centre, Radius, UpwardsModifier, engine::ForceMode::Impulse);
    Destroy(gameObject(), DestroyDelay);
}

void AgentExplosion::OnDrawGizmos() {
    if (!ShowGizmo) return;
    engine::Gizmos::setColor(engine::Color::yellow);
    engine::Gizmos::DrawWireSphere(transform()->position(), Radius);
}

// --- SimpleDestructible ----------------------------------------------------------------------

void SimpleDestructible::Describe(engine::reflection::ClassBuilder<SimpleDestructible, engine::MonoBehaviour>& c) {
    using C = SimpleDestructible;
    c.field("Health", &C::Health);
    c.field("DestroyedPrefab", &C::DestroyedPrefab);
    c.field("Dead", &C::Dead);
    c.method(names::kStandardDamage, &C::Damage);
    c.method(names::kDamageUnscaled, &C::DamageUnscaled);
}

// Only health below zero kills: 50 damage on 50 health leaves 0, and the object stands until the
// next hit. Dead keeps further hits from spawning a second wreck before the object is gone.
void SimpleDestructible::Damage(float amount) {
    Health -= amount;
    if (Health < 0.0f && !Dead) Die();
}

void SimpleDestructible::Die() {
    Dead = true;
    engine::Transform* own = transform();
    if (engine::GameObject* prefab = DestroyedPrefab.get())
        engine::Object::Instantiate(prefab, own->position(), own->rotation());
    Destroy(gameObject());
}

}  // namespace ai
