// The collider components: settings, and what they ask of the physics world.

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/physics/MouseMessages.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/ControllerColliderHit.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/TerrainCollider.h"
#include "engine/physics/TerrainData.h"
#include "engine/render/Mesh.h"
#include "engine/runtime/Time.h"

namespace engine {

using detail::PhysicsWorld;

// ---------------------------------------------------------------------------------------------
// Collider

Collider::Collider() = default;

// state_ is not copied, so the new collider has no simulation state of its own until the world
// registers it; only the settings carry over.
Collider::Collider(const Collider& other)
    : Component(other), contactOffset_(other.contactOffset_), enabled_(other.enabled_), isTrigger_(other.isTrigger_) {}

// The body runs before state_ is freed, so the world can still reach it during removal. Subclass
// members are already gone, so nothing called from here may rely on them.
Collider::~Collider() {
    if (PhysicsWorld* world = PhysicsWorld::instance()) world->remove(this);
}

void Collider::setEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    // enabled_ must be set first, because lifecycleEnabled() reports that field.
    refreshLifecycle();
}

void Collider::setIsTrigger(bool value) {
    if (isTrigger_ == value) return;
    isTrigger_ = value;
    // Sweeps and contacts treat triggers and solid colliders differently, so the change is
    // announced to the world like a new shape.
    shapeChanged();
}

void Collider::onEnabled() {
    detail::EnsureMouseMessages();
    // Enabling needs a world to join, hence get() and its reference; removal and queries use
    // instance() and accept null.
    PhysicsWorld::get().add(this);
}

void Collider::onDisabled() {
    if (PhysicsWorld* world = PhysicsWorld::instance()) world->remove(this);
}

// Common end of the shape setters. Without a world there is nothing to refresh, and the new value
// just waits in its field.
void Collider::shapeChanged() {
    if (PhysicsWorld* world = PhysicsWorld::instance()) world->shapeChanged(this);
}

Bounds Collider::bounds() const {
    PhysicsWorld* world = PhysicsWorld::instance();
    return world ? world->colliderBounds(this) : Bounds();
}

Rigidbody* Collider::attachedRigidbody() const {
    // The climb starts at the collider's own transform, so with bodies on both parent and
    // grandparent the parent's wins. A destroyed body that can still be found is skipped and the
    // climb goes on.
    for (const Transform* t = transform(); t; t = t->parent()) {
        Rigidbody* rb = t->gameObject()->GetComponent<Rigidbody>();
        if (rb && !rb->isDestroyed()) return rb;
    }
    return nullptr;
}

bool Collider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
    // Cleared first so that a miss does not leave the caller with an earlier hit's data.
    hit = RaycastHit();
    PhysicsWorld* world = PhysicsWorld::instance();
    return world && world->raycastCollider(this, ray.origin, ray.direction(), maxDistance, hit);
}

Vector3 Collider::ClosestPointOnBounds(Vector3 position) const { return bounds().ClosestPoint(position); }

// Takes position into the collider's local frame through the inverse pose, clamps it to the shape
// there and brings the result back through the pose. Without a world or a registration it returns
// position itself, just as it does for a point inside.
Vector3 Collider::ClosestPoint(Vector3 position) const {
    PhysicsWorld* world = PhysicsWorld::instance();
    if (!world || !state_ || !state_->registered) return position;
    const Bounds box = bounds();  // brings the shape up to date
    if (!state_->usable) return box.ClosestPoint(position);
    const btTransform pose = world->colliderPose(this);
    const Vector3 local = detail::FromBt(pose.inverse() * detail::ToBt(position));
    const btCollisionShape* shape = state_->shape.get();
    Vector3 nearest;
    if (const auto* b = dynamic_cast<const btBoxShape*>(shape)) {
        const Vector3 half = detail::FromBt(b->getHalfExtentsWithMargin());
        // Each axis is clamped by itself: with half extents (1, 1, 1), local (3, 0.5, -2) gives
        // (1, 0.5, -1), and a point inside is unchanged.
        nearest = Vector3::Max(Vector3::Min(local, half), -half);
    } else if (const auto* s = dynamic_cast<const btSphereShape*>(shape)) {
        const float r = s->getRadius();
        nearest = local.sqrMagnitude() <= r * r ? local : local.normalized() * r;
    } else if (const auto* c = dynamic_cast<const btCapsuleShape*>(shape)) {
        const int axis = c->getUpAxis();
        const float half = c->getHalfHeight();
        Vector3 onAxis;
        // Nearest point on the capsule's core segment; from there the test is a sphere's. With
        // half 1 and radius 0.5 along y, local (2, 0.4, 0) gives onAxis (0, 0.4, 0) and nearest
        // (0.5, 0.4, 0).
        onAxis[axis] = std::clamp(local[axis], -half, half);
        const Vector3 off = local - onAxis;
        const float r = c->getRadius();
        nearest = off.sqrMagnitude() <= r * r ? local : onAxis + off.normalized() * r;
    } else {
        return box.ClosestPoint(position);
    }
    return detail::FromBt(pose * detail::ToBt(nearest));
}

Bounds detail::PhysicsWorld::colliderBounds(const Collider* collider) {
    if (!collider->state_ || !collider->state_->registered) return Bounds();
    if (topologyDirty_) resolveHomes();
    ColliderState& s = *collider->state_;
    // A registered collider without a usable shape still answers with a zero-size box at its
    // transform's position.
    if (!s.usable || !s.shape) return Bounds(collider->transform()->position(), Vector3::zero);
    btVector3 lo, hi;
    s.shape->getAabb(colliderPose(collider), lo, hi);
    Bounds box;
    box.SetMinMax(FromBt(lo), FromBt(hi));
    return box;
}

// ---------------------------------------------------------------------------------------------
// Shapes

void BoxCollider::setCenter(Vector3 value) {
    center_ = value;
    shapeChanged();
}

void BoxCollider::setSize(Vector3 value) {
    size_ = value;
    shapeChanged();
}

void SphereCollider::setCenter(Vector3 value) {
    center_ = value;
    shapeChanged();
}

void SphereCollider::setRadius(float value) {
    radius_ = value;
    shapeChanged();
}

void CapsuleCollider::setCenter(Vector3 value) {
    center_ = value;
    shapeChanged();
}

void CapsuleCollider::setRadius(float value) {
    radius_ = value;
    shapeChanged();
}

void CapsuleCollider::setHeight(float value) {
    height_ = value;
    shapeChanged();
}

void CapsuleCollider::setDirection(int value) {
    // A bad axis is logged and dropped rather than clamped, so the old direction and shape stay.
    if (value < 0 || value > 2) {
        Debug::LogError("CapsuleCollider.direction must be 0 (x), 1 (y) or 2 (z); " + std::to_string(value) +
                            " is refused on '" + name() + "'.",
                        this);
        return;
    }
    direction_ = value;
    shapeChanged();
}

void MeshCollider::setSharedMesh(Mesh* mesh) {
    sharedMesh_ = mesh;
    shapeChanged();
}

void MeshCollider::setConvex(bool value) {
    if (convex_ == value) return;
    convex_ = value;
    shapeChanged();
}

void TerrainCollider::setTerrainData(TerrainData* data) {
    terrainData_ = data;
    shapeChanged();
}

void CharacterController::setRadius(float value) {
    radius_ = std::max(value, 0.0f);
    shapeChanged();
}

void CharacterController::setHeight(float value) {
    height_ = std::max(value, 0.0f);
    shapeChanged();
}

void CharacterController::setCenter(Vector3 value) {
    center_ = value;
    shapeChanged();
}

void CharacterController::setSlopeLimit(float value) { slopeLimit_ = std::clamp(value, 0.0f, 180.0f); }

void CharacterController::setStepOffset(float value) {
    // The limit uses the height and radius held at the time of the call, so set those first. With
    // height 2 and radius 0.5 it is 3, and a request of 4 is stored as 3.
    const float limit = height_ + 2.0f * radius_;
    if (value > limit) {
        Debug::LogWarning("CharacterController.stepOffset must be at most height + radius * 2 (" +
                              std::to_string(limit) + ") on '" + name() + "'; it is clamped.",
                          this);
        value = limit;
    }
    stepOffset_ = std::max(value, 0.0f);
}

void CharacterController::setSkinWidth(float value) { skinWidth_ = std::max(value, 0.0001f); }

void CharacterController::setMinMoveDistance(float value) { minMoveDistance_ = std::max(value, 0.0f); }

CollisionFlags CharacterController::Move(Vector3 motion) {
    // PhysicsWorld::move dereferences state_ without a test, so a controller that is inactive or
    // unregistered has to be turned away here.
    if (!lifecycleActive() || !state_ || !state_->registered) {
        Debug::LogWarning("CharacterController.Move called on inactive controller '" + name() + "'.", this);
        return CollisionFlags::None;
    }
    return PhysicsWorld::get().move(this, motion);
}

bool CharacterController::SimpleMove(Vector3 speed) {
    const float dt = Time::deltaTime();
    const float g = Physics::gravity().y;
    // On the ground the fall speed restarts at one frame of gravity rather than zero, so the move
    // keeps pressing down. With gravity -10 and dt 0.02 it is -0.2, then -0.4 on the next airborne
    // frame, which Move receives as a distance of -0.008. The caller's speed.y is ignored.
    simpleMoveFallSpeed_ = isGrounded() ? g * dt : simpleMoveFallSpeed_ + g * dt;
    Move(Vector3(speed.x * dt, simpleMoveFallSpeed_ * dt, speed.z * dt));
    return isGrounded();
}

// ---------------------------------------------------------------------------------------------
// Records

Transform* RaycastHit::transform() const {
    Collider* c = collider.get();
    if (!c) return nullptr;
    // The body's transform comes first, so the result may belong to an ancestor of the object
    // holding the collider.
    if (Rigidbody* rb = c->attachedRigidbody()) return rb->transform();
    return c->transform();
}

Rigidbody* RaycastHit::rigidbody() const {
    Collider* c = collider.get();
    return c ? c->attachedRigidbody() : nullptr;
}

GameObject* Collision::gameObject() const {
    Collider* c = collider.get();
    return c ? c->gameObject() : nullptr;
}

Transform* Collision::transform() const {
    if (Rigidbody* rb = rigidbody.get()) return rb->transform();
    Collider* c = collider.get();
    return c ? c->transform() : nullptr;
}

const ContactPoint& Collision::GetContact(int index) const {
    // The sign is tested before the cast to size_t, where -1 would become a huge index.
    if (index < 0 || index >= contactCount())
        throw std::out_of_range("Collision.GetContact: index " + std::to_string(index) + " is outside the " +
                                std::to_string(contactCount()) + " contacts.");
    return contacts[static_cast<std::size_t>(index)];
}

GameObject* ControllerColliderHit::gameObject() const {
    Collider* c = collider.get();
    return c ? c->gameObject() : nullptr;
}

Transform* ControllerColliderHit::transform() const {
    Collider* c = collider.get();
    return c ? c->transform() : nullptr;
}

Rigidbody* ControllerColliderHit::rigidbody() const {
    Collider* c = collider.get();
    return c ? c->attachedRigidbody() : nullptr;
}

}  // namespace engine
