/*
 * Keeps a rigid body's settings in fields and carries them to a Bullet body while the simulation
 * holds one. Enabling and disabling add the object to PhysicsWorld and remove it. Setters write to
 * the live btRigidBody, tell the world that something changed, or just store the value, and some
 * do several of these. Velocity getters prefer the live body and fall back on the fields. Forces
 * are not stored in fields, so one given while there is no live body, or while the body is
 * kinematic, has no later effect.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

using detail::FromBt;
using detail::PhysicsWorld;
using detail::ToBt;

namespace {

// One NaN or infinite component rejects the whole vector; in the solver it would spread into the
// pose and to bodies in contact.
bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

// Defaulted here and not in the header, where BodyState is only declared and the unique_ptr to it
// could not be destroyed.
Rigidbody::Rigidbody() = default;

// The velocities come through the getters, so the copy of a simulated body starts with its current
// motion, not with the last value assigned. state_ is left null: the two objects never share a
// Bullet body, and the copy has none until it is added to the world itself.
Rigidbody::Rigidbody(const Rigidbody& other)
    : Component(other),
      velocity_(other.velocity()),
      angularVelocity_(other.angularVelocity()),
      centerOfMass_(other.centerOfMass_),
      mass_(other.mass_),
      drag_(other.drag_),
      angularDrag_(other.angularDrag_),
      maxAngularVelocity_(other.maxAngularVelocity_),
      maxDepenetrationVelocity_(other.maxDepenetrationVelocity_),
      sleepThreshold_(other.sleepThreshold_),
      solverIterations_(other.solverIterations_),
      constraints_(other.constraints_),
      interpolation_(other.interpolation_),
      collisionDetectionMode_(other.collisionDetectionMode_),
      useGravity_(other.useGravity_),
      isKinematic_(other.isKinematic_),
      detectCollisions_(other.detectCollisions_),
      centerOfMassSet_(other.centerOfMassSet_) {}

Rigidbody::~Rigidbody() {
    if (PhysicsWorld* world = PhysicsWorld::instance()) world->remove(this);
}

void Rigidbody::onEnabled() { PhysicsWorld::get().add(this); }

void Rigidbody::onDisabled() {
    if (PhysicsWorld* world = PhysicsWorld::instance()) world->remove(this);
}

namespace {

// Null unless the state exists, is registered and holds a body. Callers take null to mean "use the
// fields" or "do nothing", so a body that exists but is not registered is never written to through
// here.
btRigidBody* LiveBody(const std::unique_ptr<detail::BodyState>& state) {
    return state && state->registered && state->body ? state->body.get() : nullptr;
}

// Without a world there is nobody to tell, and the new value simply stays in the field.
void Changed(Rigidbody* rb) {
    if (PhysicsWorld* world = PhysicsWorld::instance()) world->bodyChanged(rb);
}

}  // namespace

void Rigidbody::setMass(float value) {
    // Written as a negated >= so that NaN, which fails every comparison, is raised to the minimum
    // too. mass_ therefore stays above zero, which the division by the old mass below relies on.
    if (!(value >= 1e-7f)) value = 1e-7f;
    const float before = mass_;
    mass_ = value;
    // Forces given before the next step already see the new mass.
    if (btRigidBody* body = LiveBody(state_); body && !isKinematic_) {
        // Inertia is proportional to mass for a fixed shape, so it is scaled instead of being
        // computed again from the colliders: going from 2 to 6 triples it. Bullet keeps the
        // world-space inverse separately, hence the update that follows.
        body->setMassProps(value, body->getLocalInertia() * (value / before));
        body->updateInertiaTensor();
    }
    Changed(this);
}

// Only the field is written, here and in setAngularDrag; a negative value becomes 0.
void Rigidbody::setDrag(float value) { drag_ = std::max(value, 0.0f); }
void Rigidbody::setAngularDrag(float value) { angularDrag_ = std::max(value, 0.0f); }

void Rigidbody::setUseGravity(bool value) {
    useGravity_ = value;
    if (btRigidBody* body = LiveBody(state_)) {
        // The flag keeps Bullet from giving this body the world's gravity by itself, so the body's
        // own gravity has to be set along with it. Flag and vector must change together.
        body->setFlags(value ? body->getFlags() & ~BT_DISABLE_WORLD_GRAVITY
                             : body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body->setGravity(value ? ToBt(PhysicsWorld::get().gravity) : btVector3(0, 0, 0));
        // A sleeping body would otherwise hang in place after gravity is switched on.
        body->activate(true);
    }
}

void Rigidbody::setIsKinematic(bool value) {
    if (isKinematic_ == value) return;
    isKinematic_ = value;
    Changed(this);
    // Called after isKinematic_ has its new value, so whatever the world reads from this body in
    // either call is already current.
    if (PhysicsWorld* world = PhysicsWorld::instance()) world->filtersChanged();
}

void Rigidbody::setDetectCollisions(bool value) {
    if (detectCollisions_ == value) return;
    detectCollisions_ = value;
    if (PhysicsWorld* world = PhysicsWorld::instance()) world->filtersChanged();
}

void Rigidbody::setConstraints(RigidbodyConstraints value) {
    // The mask drops bits that name no constraint: 113 (1 + 112) is stored as 112.
    constraints_ = value & RigidbodyConstraints::FreezeAll;
    Changed(this);
}

bool Rigidbody::freezeRotation() const noexcept {
    // True only when all three rotation axes are frozen; one or two of them give false.
    return (constraints_ & RigidbodyConstraints::FreezeRotation) == RigidbodyConstraints::FreezeRotation;
}

void Rigidbody::setFreezeRotation(bool value) {
    setConstraints(value ? constraints_ | RigidbodyConstraints::FreezeRotation
                         : constraints_ & ~RigidbodyConstraints::FreezeRotation);
}

void Rigidbody::setMaxAngularVelocity(float value) { maxAngularVelocity_ = std::max(value, 0.0f); }

void Rigidbody::setSleepThreshold(float value) {
    sleepThreshold_ = std::max(value, 0.0f);
    Changed(this);
}

Vector3 Rigidbody::velocity() const {
    // The solver changes the velocity during a step, so the field is out of date while a body is
    // live.
    if (btRigidBody* body = LiveBody(state_)) return FromBt(body->getLinearVelocity());
    return velocity_;
}

void Rigidbody::setVelocity(Vector3 value) {
    if (!Finite(value)) {
        Debug::LogError("Rigidbody.velocity assigned a value that is not finite on '" + name() + "'.", this);
        return;
    }
    // Stored even when the body is kinematic or absent. In the kinematic case the getter still
    // answers from the live body, not from this field.
    velocity_ = value;
    if (btRigidBody* body = LiveBody(state_); body && !isKinematic_) {
        // setLinearVelocity does not apply the linear factor itself; without the product, a
        // velocity could be set along an axis whose factor is 0.
        body->setLinearVelocity(ToBt(value) * body->getLinearFactor());
        body->activate(true);
    }
}

Vector3 Rigidbody::angularVelocity() const {
    if (btRigidBody* body = LiveBody(state_)) return FromBt(body->getAngularVelocity());
    return angularVelocity_;
}

void Rigidbody::setAngularVelocity(Vector3 value) {
    if (!Finite(value)) {
        Debug::LogError("Rigidbody.angularVelocity assigned a value that is not finite on '" + name() + "'.", this);
        return;
    }
    angularVelocity_ = value;
    if (btRigidBody* body = LiveBody(state_); body && !isKinematic_) {
        body->setAngularVelocity(ToBt(value) * body->getAngularFactor());
        body->activate(true);
    }
}

// The pose has no copy in this class; all four accessors go straight to the transform.
Vector3 Rigidbody::position() const { return transform()->position(); }
void Rigidbody::setPosition(Vector3 value) { transform()->setPosition(value); }
Quaternion Rigidbody::rotation() const { return transform()->rotation(); }
void Rigidbody::setRotation(Quaternion value) { transform()->setRotation(value); }

void Rigidbody::MovePosition(Vector3 position) {
    if (!state_ || !state_->registered) {
        transform()->setPosition(position);
        return;
    }
    // Held in the state for the simulation to pick up, so position() does not change at once. A
    // second call before then replaces the first target.
    state_->movePosition = position;
    state_->hasMovePosition = true;
}

void Rigidbody::MoveRotation(Quaternion rotation) {
    if (!state_ || !state_->registered) {
        transform()->setRotation(rotation);
        return;
    }
    // Normalised because a quaternion of another length is not a pure rotation.
    state_->moveRotation = rotation.normalized();
    state_->hasMoveRotation = true;
}

Vector3 Rigidbody::centerOfMass() const {
    // A centre set by hand is returned as given, without the scale division below. An unregistered
    // body has no computed centre, so the field, zero unless set, is the answer.
    if (centerOfMassSet_ || !state_ || !state_->registered) return centerOfMass_;
    if (PhysicsWorld* world = PhysicsWorld::instance()) world->syncForQuery();
    const Vector3 scale = transform()->lossyScale();
    auto safe = [](float a, float b) { return b != 0.0f ? a / b : 0.0f; };
    const Vector3 com = state_->com;
    // com is an offset with the object's scale already in it, and dividing takes that out: 2 along
    // x at a scale of 4 gives 0.5. An axis scaled to 0 gives 0 instead of a division by zero.
    return Vector3(safe(com.x, scale.x), safe(com.y, scale.y), safe(com.z, scale.z));
}

void Rigidbody::setCenterOfMass(Vector3 value) {
    centerOfMass_ = value;
    centerOfMassSet_ = true;
    Changed(this);
}

void Rigidbody::ResetCenterOfMass() {
    centerOfMassSet_ = false;
    centerOfMass_ = Vector3::zero;
    Changed(this);
}

Vector3 Rigidbody::worldCenterOfMass() const {
    const Transform* t = transform();
    if (!state_ || !state_->registered) return t->position();
    if (PhysicsWorld* world = PhysicsWorld::instance()) world->syncForQuery();
    // Only the rotation is applied, since com already includes the scale; TransformPoint would
    // scale it twice.
    return t->position() + t->rotation() * state_->com;
}

Vector3 Rigidbody::inertiaTensor() const {
    btRigidBody* body = LiveBody(state_);
    if (!body || isKinematic_) return Vector3::one;
    const btVector3 inv = body->getInvInertiaDiagLocal();
    // Bullet stores inverse inertia, where 0 means the axis cannot be turned. That axis is
    // reported as 0, while an inverse of 0.25 is reported as 4.
    auto invert = [](float v) { return v != 0.0f ? 1.0f / v : 0.0f; };
    return Vector3(invert(inv.x()), invert(inv.y()), invert(inv.z()));
}

namespace {

// The body forces can act on, or null (kinematic, not simulated, or a bad vector).
btRigidBody* ForceTarget(Rigidbody* rb, const std::unique_ptr<detail::BodyState>& state, Vector3 v, const char* what) {
    if (!Finite(v)) {
        Debug::LogError(
            std::string("Rigidbody.") + what + ": the vector is not finite on '" + rb->name() + "'; it is ignored.",
            rb);
        return nullptr;
    }
    btRigidBody* body = LiveBody(state);
    if (!body || rb->isKinematic()) return nullptr;
    // Forces on a sleeping body would have no effect, so it is woken here, once for all callers.
    body->activate(true);
    return body;
}

}  // namespace

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
    btRigidBody* body = ForceTarget(this, state_, force, "AddForce");
    if (!body) return;
    const btVector3 f = ToBt(force);
    switch (mode) {
        case ForceMode::Force:
            body->applyCentralForce(f);
            break;
        case ForceMode::Acceleration:
            // Bullet divides by the mass when it integrates, so multiplying first cancels it: 3 on
            // a mass of 2 becomes a force of 6 and an acceleration of 3.
            body->applyCentralForce(f * mass_);
            break;
        case ForceMode::Impulse:
            body->applyCentralImpulse(f);
            break;
        case ForceMode::VelocityChange:
            // The force and impulse calls apply the linear factor themselves; setting the velocity
            // directly does not, so it is done here.
            body->setLinearVelocity(body->getLinearVelocity() + f * body->getLinearFactor());
            break;
    }
}

void Rigidbody::AddRelativeForce(Vector3 force, ForceMode mode) { AddForce(transform()->rotation() * force, mode); }

void Rigidbody::AddTorque(Vector3 torque, ForceMode mode) {
    btRigidBody* body = ForceTarget(this, state_, torque, "AddTorque");
    if (!body) return;
    const btVector3 t = ToBt(torque);
    // World-space inertia, recovered from the inverse that Bullet keeps. The Acceleration case
    // needs it to cancel the later product with that inverse: with an inertia of 4 about an axis,
    // a wanted 2 becomes a torque of 8.
    const btMatrix3x3 inertia = body->getInvInertiaTensorWorld().inverse();
    switch (mode) {
        case ForceMode::Force:
            body->applyTorque(t);
            break;
        case ForceMode::Acceleration:
            body->applyTorque(inertia * t);
            break;
        case ForceMode::Impulse:
            body->applyTorqueImpulse(t);
            break;
        case ForceMode::VelocityChange:
            body->setAngularVelocity(body->getAngularVelocity() + t * body->getAngularFactor());
            break;
    }
}

void Rigidbody::AddRelativeTorque(Vector3 torque, ForceMode mode) { AddTorque(transform()->rotation() * torque, mode); }

void Rigidbody::AddForceAtPosition(Vector3 force, Vector3 position, ForceMode mode) {
    btRigidBody* body = ForceTarget(this, state_, force, "AddForceAtPosition");
    if (!body || !Finite(position)) return;
    const btVector3 f = ToBt(force);
    // Bullet expects the lever arm from the centre of mass, not a world point. With an arm of zero
    // the body gets no spin.
    const btVector3 rel = ToBt(position) - body->getCenterOfMassPosition();
    switch (mode) {
        case ForceMode::Force:
            body->applyForce(f, rel);
            break;
        case ForceMode::Acceleration:
            body->applyForce(f * mass_, rel);
            break;
        case ForceMode::Impulse:
            body->applyImpulse(f, rel);
            break;
        case ForceMode::VelocityChange:
            // An impulse of f times the mass changes the linear velocity by f; the spin it adds
            // still depends on the inertia.
            body->applyImpulse(f * mass_, rel);
            break;
    }
}

void Rigidbody::AddExplosionForce(float explosionForce, Vector3 explosionPosition, float explosionRadius,
                                  float upwardsModifier, ForceMode mode) {
    if (!std::isfinite(explosionForce) || !Finite(explosionPosition) || !std::isfinite(explosionRadius)) return;
    btRigidBody* body = LiveBody(state_);
    if (!body || isKinematic_) return;
    const Vector3 nearest = ClosestPointOnBounds(explosionPosition);
    const float distance = Vector3::Distance(nearest, explosionPosition);
    if (explosionRadius > 0.0f && distance > explosionRadius) return;
    // With a radius of 10, a force of 100 and a distance of 4, the falloff is 0.6 and the force
    // 60. A radius of 0 or less skips both the cut-off and the falloff.
    const float falloff = explosionRadius > 0.0f ? 1.0f - distance / explosionRadius : 1.0f;
    // Only the direction uses the lowered centre; distance and falloff were measured from the real
    // explosion point.
    const Vector3 centre = explosionPosition - Vector3::up * upwardsModifier;
    Vector3 direction = nearest - centre;
    // When the nearest point and the centre coincide there is no direction to take, so the push
    // goes towards the centre of mass instead. If that coincides too, nothing is applied.
    if (direction.sqrMagnitude() < 1e-12f) direction = worldCenterOfMass() - centre;
    direction = direction.normalized();
    if (direction == Vector3::zero) return;
    AddForceAtPosition(direction * (explosionForce * falloff), nearest, mode);
}

Vector3 Rigidbody::GetPointVelocity(Vector3 worldPoint) const {
    btRigidBody* body = LiveBody(state_);
    if (!body) return velocity_;
    // Linear velocity plus spin crossed with the arm: a spin of 2 about y and an arm of 3 along x
    // add (0, 0, -6). Without a live body the spin is left out and the stored linear velocity is
    // returned.
    return FromBt(body->getVelocityInLocalPoint(ToBt(worldPoint) - body->getCenterOfMassPosition()));
}

Vector3 Rigidbody::GetRelativePointVelocity(Vector3 relativePoint) const {
    return GetPointVelocity(transform()->TransformPoint(relativePoint));
}

Vector3 Rigidbody::ClosestPointOnBounds(Vector3 position) const {
    bool any = false;
    Bounds all;
    for (Collider* c : GetComponentsInChildren<Collider>()) {
        // A child may carry its own rigid body, and colliders attached to that one do not count
        // here.
        if (c->attachedRigidbody() != this || !c->enabled()) continue;
        const Bounds b = c->bounds();
        // The first box replaces the default Bounds; encapsulating into the default would mix in a
        // box that belongs to no collider.
        if (!any)
            all = b;
        else
            all.Encapsulate(b);
        any = true;
    }
    return any ? all.ClosestPoint(position) : transform()->position();
}

bool Rigidbody::IsSleeping() const {
    btRigidBody* body = LiveBody(state_);
    if (!body || isKinematic_) return false;
    return body->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::Sleep() {
    btRigidBody* body = LiveBody(state_);
    if (!body || isKinematic_) return;
    // Velocities are cleared before the state changes, so a body woken later starts from rest
    // instead of resuming its old motion.
    body->setLinearVelocity(btVector3(0, 0, 0));
    body->setAngularVelocity(btVector3(0, 0, 0));
    body->setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
    if (btRigidBody* body = LiveBody(state_)) body->activate(true);
}

}  // namespace engine
