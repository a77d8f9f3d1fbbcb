// The 2D components and Physics2D, over PhysicsWorld2D.

#include "engine/physics/Physics2D.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

using detail::PhysicsWorld2D;

namespace {

// Degrees in one radian. Bullet's angular velocities are multiplied by it when read and divided by
// it when written, so 180 degrees per second reaches Bullet as about 3.1416.
constexpr float kDegrees = 57.29577951f;

// Gives the Bullet body only while the state exists, is registered and holds a body. On null the
// getters below fall back to the component's own fields, and forces do nothing.
btRigidBody* LiveBody(const std::unique_ptr<detail::Body2DState>& state) {
    return state && state->registered && state->body ? state->body.get() : nullptr;
}

// A layer mask has one bit for each of the 32 layers, so 0 and 31 pass while -1 and 32 fail.
bool ValidLayer(int layer) { return layer >= 0 && layer < 32; }

}  // namespace

// ---------------------------------------------------------------------------------------------
// Colliders

Collider2D::Collider2D() = default;

// Copies the settings but not state_, so the copy does not share the other collider's
// registration.
Collider2D::Collider2D(const Collider2D& other)
    : Behaviour(other), offset_(other.offset_), isTrigger_(other.isTrigger_) {}

// instance() may be null, for example when the collider outlives the world, and then there is
// nothing to leave.
Collider2D::~Collider2D() {
    if (PhysicsWorld2D* world = PhysicsWorld2D::instance()) world->remove(this);
}

void Collider2D::onEnabled() { PhysicsWorld2D::get().add(this); }

void Collider2D::onDisabled() {
    if (PhysicsWorld2D* world = PhysicsWorld2D::instance()) world->remove(this);
}

void Collider2D::shapeChanged() {
    if (PhysicsWorld2D* world = PhysicsWorld2D::instance()) world->shapeChanged(this);
}

// Setting the value it already has returns before the world is told. setOffset() has no such check
// and reports each call.
void Collider2D::setIsTrigger(bool value) {
    if (isTrigger_ == value) return;
    isTrigger_ = value;
    shapeChanged();
}

void Collider2D::setOffset(Vector2 value) {
    offset_ = value;
    shapeChanged();
}

Bounds Collider2D::bounds() const {
    PhysicsWorld2D* world = PhysicsWorld2D::instance();
    return world ? world->bounds(this) : Bounds();
}

// Walks from the collider's own transform up to the root, so the nearest body wins. A destroyed
// body is passed over and the search goes on above it. Nothing is cached, so reparenting takes
// effect on the next call.
Rigidbody2D* Collider2D::attachedRigidbody() const {
    for (const Transform* t = transform(); t; t = t->parent()) {
        Rigidbody2D* rb = t->gameObject()->GetComponent<Rigidbody2D>();
        if (rb && !rb->isDestroyed()) return rb;
    }
    return nullptr;
}

bool Collider2D::OverlapPoint(Vector2 point) const {
    PhysicsWorld2D* world = PhysicsWorld2D::instance();
    if (!world || !state_ || !state_->registered) return false;
    // The point is tested as a circle of radius 0.0001, so a point just outside the edge still
    // counts. The whole list is needed, as other colliders may lie at the same point and this one
    // need not come first.
    const std::vector<Collider2D*> found = world->overlapCircle(point, 1e-4f, Physics2D::AllLayers, false);
    return std::find(found.begin(), found.end(), this) != found.end();
}

void BoxCollider2D::setSize(Vector2 value) {
    size_ = value;
    shapeChanged();
}

void CircleCollider2D::setRadius(float value) {
    radius_ = value;
    shapeChanged();
}

// ---------------------------------------------------------------------------------------------
// Rigidbody2D

Rigidbody2D::Rigidbody2D() = default;

// The velocities are read through the getters, so a copy made while the body is simulated takes
// its present motion and not the values last stored. Pending moves and the Bullet body stay with
// the original.
Rigidbody2D::Rigidbody2D(const Rigidbody2D& other)
    : Component(other),
      velocity_(other.velocity()),
      angularVelocity_(other.angularVelocity()),
      mass_(other.mass_),
      gravityScale_(other.gravityScale_),
      drag_(other.drag_),
      angularDrag_(other.angularDrag_),
      bodyType_(other.bodyType_),
      freezeRotation_(other.freezeRotation_) {}

Rigidbody2D::~Rigidbody2D() {
    if (PhysicsWorld2D* world = PhysicsWorld2D::instance()) world->remove(this);
}

void Rigidbody2D::onEnabled() { PhysicsWorld2D::get().add(this); }

void Rigidbody2D::onDisabled() {
    if (PhysicsWorld2D* world = PhysicsWorld2D::instance()) world->remove(this);
}

void Rigidbody2D::setBodyType(RigidbodyType2D value) {
    if (bodyType_ == value) return;
    bodyType_ = value;
    if (PhysicsWorld2D* world = PhysicsWorld2D::instance()) world->bodyChanged(this);
}

void Rigidbody2D::setMass(float value) {
    // Keeps the mass above zero, because Bullet treats a body of mass 0 as static. A value of 0 or
    // -5 is stored as 0.0001.
    mass_ = std::max(value, 1e-4f);
    if (PhysicsWorld2D* world = PhysicsWorld2D::instance()) world->bodyChanged(this);
}

// The body holds its own gravity, already scaled, so it must be set again here. With a scene
// gravity of (0, -10) and a scale of 0.5 it gets (0, -5). Without a live body only the field
// changes.
void Rigidbody2D::setGravityScale(float value) {
    gravityScale_ = value;
    if (btRigidBody* body = LiveBody(state_)) {
        const Vector2 g = PhysicsWorld2D::get().gravity;
        body->setGravity(btVector3(g.x, g.y, 0.0f) * value);
    }
}

void Rigidbody2D::setFreezeRotation(bool value) {
    freezeRotation_ = value;
    if (PhysicsWorld2D* world = PhysicsWorld2D::instance()) world->bodyChanged(this);
}

// The simulation changes the velocity inside Bullet, so a live body's value comes first. The
// stored one answers only while there is no live body.
Vector2 Rigidbody2D::velocity() const {
    if (btRigidBody* body = LiveBody(state_))
        return Vector2(body->getLinearVelocity().x(), body->getLinearVelocity().y());
    return velocity_;
}

void Rigidbody2D::setVelocity(Vector2 value) {
    velocity_ = value;
    // Only a dynamic body takes the velocity at once. Bullet does not move a sleeping body, so it
    // is woken as well.
    if (btRigidBody* body = LiveBody(state_); body && bodyType_ == RigidbodyType2D::Dynamic) {
        body->setLinearVelocity(btVector3(value.x, value.y, 0.0f));
        body->activate(true);
    }
}

float Rigidbody2D::angularVelocity() const {
    if (btRigidBody* body = LiveBody(state_)) return body->getAngularVelocity().z() * kDegrees;
    return angularVelocity_;
}

void Rigidbody2D::setAngularVelocity(float value) {
    angularVelocity_ = value;
    if (btRigidBody* body = LiveBody(state_); body && bodyType_ == RigidbodyType2D::Dynamic) {
        // The value is turned into radians, 90 becoming about 1.5708, and multiplied by the
        // angular factor, so an axis whose factor is 0 gets no spin.
        body->setAngularVelocity(btVector3(0, 0, value / kDegrees) * body->getAngularFactor());
        body->activate(true);
    }
}

Vector2 Rigidbody2D::position() const {
    const Vector3 p = transform()->position();
    return Vector2(p.x, p.y);
}

void Rigidbody2D::setPosition(Vector2 value) {
    const Vector3 p = transform()->position();
    // The transform's z is written back as it was, since it is the object's depth and the 2D value
    // has none.
    transform()->setPosition(Vector3(value.x, value.y, p.z));
}

float Rigidbody2D::rotation() const { return transform()->eulerAngles().z; }

void Rigidbody2D::setRotation(float value) {
    Vector3 euler = transform()->eulerAngles();
    euler.z = value;
    transform()->setEulerAngles(euler);
}

// For a registered body this only records the target and raises a flag, and the transform stays
// where it is. A second call before the target is used replaces the first. Without registration
// the transform moves at once.
void Rigidbody2D::MovePosition(Vector2 position) {
    if (!state_ || !state_->registered) {
        setPosition(position);
        return;
    }
    state_->movePosition = position;
    state_->hasMovePosition = true;
}

// Works like MovePosition(), with its own target and flag, so a move and a turn can be pending
// together.
void Rigidbody2D::MoveRotation(float angle) {
    if (!state_ || !state_->registered) {
        setRotation(angle);
        return;
    }
    state_->moveRotation = angle;
    state_->hasMoveRotation = true;
}

void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
    btRigidBody* body = LiveBody(state_);
    // A NaN or infinite force would spread into the body's velocity and position, so it is dropped
    // without an error.
    if (!body || bodyType_ != RigidbodyType2D::Dynamic || !std::isfinite(force.x) || !std::isfinite(force.y)) return;
    body->activate(true);
    // A force builds up and acts over the simulation step, while an impulse changes the velocity
    // at once: an impulse of 2 on a mass of 4 adds 0.5.
    if (mode == ForceMode2D::Force)
        body->applyCentralForce(btVector3(force.x, force.y, 0.0f));
    else
        body->applyCentralImpulse(btVector3(force.x, force.y, 0.0f));
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    btRigidBody* body = LiveBody(state_);
    if (!body || bodyType_ != RigidbodyType2D::Dynamic || !std::isfinite(torque)) return;
    body->activate(true);
    if (mode == ForceMode2D::Force)
        body->applyTorque(btVector3(0, 0, torque));
    else
        body->applyTorqueImpulse(btVector3(0, 0, torque));
}

bool Rigidbody2D::IsSleeping() const {
    btRigidBody* body = LiveBody(state_);
    // Only a body that Bullet has put to sleep counts. Static and kinematic bodies report false
    // even when they are at rest.
    return body && bodyType_ == RigidbodyType2D::Dynamic && body->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody2D::WakeUp() {
    if (btRigidBody* body = LiveBody(state_)) body->activate(true);
}

// ---------------------------------------------------------------------------------------------
// Records

GameObject* Collision2D::gameObject() const {
    Collider2D* c = collider.get();
    return c ? c->gameObject() : nullptr;
}

Transform* Collision2D::transform() const {
    // The body's transform comes before the collider's. For a collider on a child object this can
    // differ from gameObject(), which names the collider's own object.
    if (Rigidbody2D* rb = rigidbody.get()) return rb->transform();
    Collider2D* c = collider.get();
    return c ? c->transform() : nullptr;
}

// Looks the body up when asked, not when the ray hit, so a later change in the hierarchy changes
// the answer.
Rigidbody2D* RaycastHit2D::rigidbody() const {
    Collider2D* c = collider.get();
    return c ? c->attachedRigidbody() : nullptr;
}

Transform* RaycastHit2D::transform() const {
    Collider2D* c = collider.get();
    if (!c) return nullptr;
    if (Rigidbody2D* rb = c->attachedRigidbody()) return rb->transform();
    return c->transform();
}

// ---------------------------------------------------------------------------------------------
// Physics2D

Vector2 Physics2D::gravity() { return PhysicsWorld2D::get().gravity; }
void Physics2D::setGravity(Vector2 value) {
    PhysicsWorld2D& world = PhysicsWorld2D::get();
    // The field must be set first: applyGravity() takes no value and works from the world's state.
    world.gravity = value;
    world.applyGravity();
}
bool Physics2D::queriesHitTriggers() { return PhysicsWorld2D::get().queriesHitTriggers; }
void Physics2D::setQueriesHitTriggers(bool value) { PhysicsWorld2D::get().queriesHitTriggers = value; }
bool Physics2D::queriesStartInColliders() { return PhysicsWorld2D::get().queriesStartInColliders; }
void Physics2D::setQueriesStartInColliders(bool value) { PhysicsWorld2D::get().queriesStartInColliders = value; }

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, int layerMask, float minDepth,
                                float maxDepth) {
    std::vector<RaycastHit2D> hits =
        PhysicsWorld2D::get().raycast(origin, direction, distance, layerMask, minDepth, maxDepth, false);
    // With no hit the result has no collider, so it tests false.
    return hits.empty() ? RaycastHit2D() : hits.front();
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vector2 origin, Vector2 direction, float distance, int layerMask,
                                                float minDepth, float maxDepth) {
    return PhysicsWorld2D::get().raycast(origin, direction, distance, layerMask, minDepth, maxDepth, true);
}

Collider2D* Physics2D::OverlapPoint(Vector2 point, int layerMask) {
    std::vector<Collider2D*> found = PhysicsWorld2D::get().overlapCircle(point, 1e-4f, layerMask, true);
    return found.empty() ? nullptr : found.front();
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vector2 point, int layerMask) {
    return PhysicsWorld2D::get().overlapCircle(point, 1e-4f, layerMask, false);
}

Collider2D* Physics2D::OverlapCircle(Vector2 point, float radius, int layerMask) {
    // Written as a negated comparison so that NaN is refused together with negative radii. A
    // radius of 0 is let through.
    if (!(radius >= 0.0f)) return nullptr;
    std::vector<Collider2D*> found = PhysicsWorld2D::get().overlapCircle(point, radius, layerMask, true);
    return found.empty() ? nullptr : found.front();
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vector2 point, float radius, int layerMask) {
    if (!(radius >= 0.0f)) return {};
    return PhysicsWorld2D::get().overlapCircle(point, radius, layerMask, false);
}

void Physics2D::IgnoreCollision(Collider2D* collider1, Collider2D* collider2, bool ignore) {
    if (!collider1 || !collider2) {
        Debug::LogError("Physics2D.IgnoreCollision: both colliders must exist.");
        return;
    }
    PhysicsWorld2D::get().setIgnored(collider1, collider2, ignore);
}

bool Physics2D::GetIgnoreCollision(Collider2D* collider1, Collider2D* collider2) {
    // A null collider gives false without the error that IgnoreCollision() logs.
    return collider1 && collider2 && PhysicsWorld2D::get().ignored(collider1, collider2);
}

void Physics2D::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    if (!ValidLayer(layer1) || !ValidLayer(layer2)) {
        Debug::LogError("Physics2D.IgnoreLayerCollision: layer numbers must be between 0 and 31 (got " +
                        std::to_string(layer1) + " and " + std::to_string(layer2) + ").");
        return;
    }
    // The world stores whether two layers collide, the opposite of ignore, so the value is negated
    // here and again when read.
    PhysicsWorld2D::get().setLayersCollide(layer1, layer2, !ignore);
}

bool Physics2D::GetIgnoreLayerCollision(int layer1, int layer2) {
    // A layer outside 0..31 counts as not ignored, and no error is logged.
    if (!ValidLayer(layer1) || !ValidLayer(layer2)) return false;
    return !PhysicsWorld2D::get().layersCollide(layer1, layer2);
}

}  // namespace engine
