/*
 * Mirrors 2D colliders and rigidbodies into a Bullet world and carries the results back to their
 * Transforms. Registering or changing a component mostly sets dirty flags; sync() does the
 * deferred work, first giving colliders a home, then rebuilding shapes, then compounds. step()
 * applies pending moves, syncs, simulates, writes the poses of awake dynamic bodies back and sends
 * contact messages. Queries call sync() first, so they see Transform edits made since the last
 * step. Bullet objects and shapes point at the proxies inside the component states, which is how a
 * hit is traced back to its collider.
 */
#include "engine/physics/PhysicsWorld2D.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/runtime/Time.h"

namespace engine::detail {
namespace {

// Shapes reach from z = -0.5 to 0.5 and are placed at z = 0 whatever the Transform's z, so objects
// at different depths still meet. Depth counts in queries alone, through Accepts2D.
constexpr float kHalfThickness = 0.5f;
// Degrees per radian: divide by it on the way into Bullet, multiply on the way out. 90 degrees
// becomes about 1.5708.
constexpr float kDegrees = 57.29577951f;

Proxy2D* InfoOf(const btCollisionObject* object) { return ProxyOf<Proxy2D>(object); }

float ZAngle(const Transform* t) { return t->eulerAngles().z; }

btTransform Planar(Vector2 p, float degrees) {
    return btTransform(btQuaternion(btVector3(0, 0, 1), degrees / kDegrees), btVector3(p.x, p.y, 0.0f));
}

// Shared by the temporary probes of the queries. Its Query role makes pairAllowed and the
// collectors' needsCollision turn it down, and it carries no collider that could be returned as a
// hit.
Proxy2D gQuery2D{2, Proxy2D::Role::Query, nullptr, nullptr};

}  // namespace

PhysicsWorld2D::PhysicsWorld2D() : scene_(std::make_unique<PairFilter<PhysicsWorld2D, Proxy2D>>(this)) {
    scene_.dynamics->setGravity(btVector3(gravity.x, gravity.y, 0.0f));
}

// remove() erases its argument from the list, which is what ends these loops. Bodies go first, so
// the colliders are already free of them when their own turn comes.
PhysicsWorld2D::~PhysicsWorld2D() {
    while (!bodies_.empty()) remove(bodies_.back());
    while (!colliders_.empty()) remove(colliders_.back());
}

// Must be called after gravity is assigned, since the field alone does not reach Bullet. Bodies
// carry BT_DISABLE_WORLD_GRAVITY, so the world's setGravity passes them by and each gets its own
// scaled value: a gravityScale of 2 turns -9.81 into -19.62.
void PhysicsWorld2D::applyGravity() {
    scene_.dynamics->setGravity(btVector3(gravity.x, gravity.y, 0.0f));
    for (Rigidbody2D* rb : bodies_)
        if (btRigidBody* body = rb->state_->body.get())
            body->setGravity(btVector3(gravity.x, gravity.y, 0.0f) * rb->gravityScale());
}

// Unlike the 3D world, rule changes reach Bullet's pairs at once, waking every object.
void PhysicsWorld2D::setLayersCollide(int a, int b, bool collide) {
    rules_.setLayersCollide(a, b, collide);
    refreshPairs();
}

// The rule is stored by instance ID rather than by pointer, and so does not depend on either
// collider being registered.
void PhysicsWorld2D::setIgnored(const Collider2D* a, const Collider2D* b, bool ignore) {
    rules_.setIgnored(a->GetInstanceID(), b->GetInstanceID(), ignore);
    refreshPairs();
}

void PhysicsWorld2D::refreshPairs() { scene_.refreshProxies(BulletScene::Wake::All); }

bool PhysicsWorld2D::ignored(const Collider2D* a, const Collider2D* b) const {
    return rules_.ignored(a->GetInstanceID(), b->GetInstanceID());
}

bool PhysicsWorld2D::mayTouch(const Collider2D* a, const Collider2D* b) const {
    return a != b && layersCollide(a->gameObject()->layer(), b->gameObject()->layer()) && !ignored(a, b);
}

// Decides whether Bullet may pair two objects. When a body is involved the answer is for the whole
// compound and consults neither layers nor ignored pairs, as its colliders can differ in both.
// Objects with a single collider get the full mayTouch check.
bool PhysicsWorld2D::pairAllowed(const Proxy2D* a, const Proxy2D* b) const {
    using Role = Proxy2D::Role;
    if (!a || !b || a->role == Role::Query || b->role == Role::Query) return false;
    // Orders the pair by the enum values Static, Trigger, Body, so that a body, if there is one,
    // is always b. Reordering Role would break the switch below.
    if (static_cast<int>(a->role) > static_cast<int>(b->role)) std::swap(a, b);
    if (b->role == Role::Body) {
        const Body2DState* body = b->body;
        // A body whose state has been reset has no owner or Bullet body and pairs with nothing.
        if (!body || !body->owner || !body->body) return false;
        const bool dynamic = body->owner->bodyType() == RigidbodyType2D::Dynamic;
        switch (a->role) {
            case Role::Body:
                // Two bodies need at least one dynamic side; two kinematic ones pass through each
                // other.
                return a->body != body && a->body && a->body->owner &&
                       (dynamic || a->body->owner->bodyType() == RigidbodyType2D::Dynamic);
            case Role::Static:
                return dynamic;
            case Role::Trigger:
                // A trigger does not react to the body it is attached to, though it does to
                // others, dynamic or not.
                return a->collider->state_->attached != body->owner;
            default:
                return false;
        }
    }
    // Trigger pairs need a body on one side.
    if (a->role != Role::Trigger && b->role != Role::Trigger) return false;
    const Collider2DState* sa = a->collider->state_.get();
    const Collider2DState* sb = b->collider->state_.get();
    if (sa->attached && sa->attached == sb->attached) return false;
    // Two triggers with no body, or a trigger and a plain static collider, never report each
    // other. One side has to be attached to a rigidbody.
    if (!sa->attached && !sb->attached) return false;
    return mayTouch(a->collider, b->collider);
}

// ---------------------------------------------------------------------------------------------

void PhysicsWorld2D::add(Collider2D* collider) {
    // The state outlives remove() and is reused on the next add, so the fields that matter are set
    // again here.
    if (!collider->state_) collider->state_ = std::make_unique<Collider2DState>();
    Collider2DState& s = *collider->state_;
    if (s.registered) return;
    s.registered = true;
    // A fresh number per registration. It is the key under which contacts_ forgets pairs and also
    // fixes the order of children in a compound.
    s.sequence = nextSequence_++;
    s.proxy.collider = collider;
    s.proxy.role = collider->isTrigger() ? Proxy2D::Role::Trigger : Proxy2D::Role::Static;
    s.shapeDirty = true;
    s.posed = false;
    colliders_.push_back(collider);
    // No Bullet object is made yet. The next sync() finds the collider's home and builds its
    // shape.
    topologyDirty_ = true;
}

void PhysicsWorld2D::remove(Collider2D* collider) {
    if (!collider->state_ || !collider->state_->registered) return;
    Collider2DState& s = *collider->state_;
    // Detaching and forgetting come before the resets below: Bullet holds the shape by raw
    // pointer, so it must be out of the world or compound before it is freed.
    detach(collider, s);
    forgetPairs(collider);
    std::erase(colliders_, collider);
    s.registered = false;
    s.attached = nullptr;
    s.shape.reset();
    s.shapeDirty = true;
}

void PhysicsWorld2D::shapeChanged(Collider2D* collider) {
    if (!collider->state_ || !collider->state_->registered) return;
    Collider2DState& s = *collider->state_;
    // Read before the role is overwritten. Recorded pairs are dropped only when the collider
    // switches between trigger and solid, as the two kinds send different messages; a mere resize
    // keeps its ongoing contacts.
    const bool wasTrigger = s.proxy.role == Proxy2D::Role::Trigger;
    detach(collider, s);
    s.proxy.role = collider->isTrigger() ? Proxy2D::Role::Trigger : Proxy2D::Role::Static;
    if (wasTrigger != collider->isTrigger()) forgetPairs(collider);
    s.shapeDirty = true;
    topologyDirty_ = true;
}

void PhysicsWorld2D::detach(Collider2D* collider, Collider2DState& s) { scene_.detach(collider, s); }

// Gives the collider's world placement from its Transform, not from Bullet, with the offset scaled
// first and then turned about z.
btTransform PhysicsWorld2D::pose(const Collider2D* collider) const {
    const Transform* t = collider->transform();
    const Vector3 p = t->position();
    const float angle = ZAngle(t);
    const Vector3 scale = t->lossyScale();
    const Vector2 offset(collider->offset().x * scale.x, collider->offset().y * scale.y);
    const float rad = angle / kDegrees;
    // With position (1, 2), offset (1, 0), scale (2, 1) and 90 degrees, the scaled offset (2, 0)
    // turns into (0, 2) and the centre lands at (1, 4).
    const Vector2 turned(offset.x * std::cos(rad) - offset.y * std::sin(rad),
                         offset.x * std::sin(rad) + offset.y * std::cos(rad));
    return Planar(Vector2(p.x, p.y) + turned, angle);
}

// Bakes the Transform's scale into a new Bullet shape. The old shape is freed at once, so callers
// must first take it out of whatever uses it. A collider that is neither box nor circle ends up
// with no shape, which callers have to check for.
void PhysicsWorld2D::rebuildShape(Collider2D* collider, Collider2DState& s) {
    s.shapeDirty = false;
    s.shape.reset();
    const Vector3 scale = collider->transform()->lossyScale();
    // Remembered so that sync() can tell when the baked scale is out of date.
    s.scale = Vector2(scale.x, scale.y);
    if (auto* box = dynamic_cast<BoxCollider2D*>(collider)) {
        // The absolute value lets mirrored objects with negative scale work, and the floor keeps a
        // zero size from giving a degenerate box. Size 2 at scale -3 gives a half extent of 3.
        const float hx = std::max(std::abs(box->size().x * scale.x) * 0.5f, 1e-4f);
        const float hy = std::max(std::abs(box->size().y * scale.y) * 0.5f, 1e-4f);
        auto shape = std::make_unique<btBoxShape>(btVector3(hx, hy, kHalfThickness));
        // Keeps the margin at no more than half the smallest half extent, so thin boxes are not
        // swallowed by it: a half extent of 0.01 gets 0.005 instead of 0.01.
        shape->setMargin(std::min(0.01f, 0.5f * std::min(hx, hy)));
        s.shape = std::move(shape);
    } else if (auto* circle = dynamic_cast<CircleCollider2D*>(collider)) {
        // A circle cannot become an ellipse, so the larger axis scale wins: radius 0.5 at scale
        // (2, 3) gives 1.5.
        const float r = std::max(std::abs(circle->radius()) * std::max(std::abs(scale.x), std::abs(scale.y)), 1e-4f);
        s.shape = std::make_unique<btCylinderShapeZ>(btVector3(r, r, kHalfThickness));
    }
    // Lets resolve() and PointCollector get from a compound's child shape back to its collider.
    if (s.shape) s.shape->setUserPointer(&s.proxy);
}

// Gives a collider that is not part of a compound its own collision object. Without a shape it
// does nothing, and the collider stays out of the world.
void PhysicsWorld2D::attachOwnObject(Collider2D* collider, Collider2DState& s) {
    if (!s.shape) return;
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(s.shape.get());
    object->setUserPointer(&s.proxy);
    int flags = object->getCollisionFlags();
    if (s.proxy.role == Proxy2D::Role::Trigger) {
        // Contacts are still detected and reported but push nothing.
        flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        flags |= s.attached ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
        // Bullet skips a pair when both objects are inactive. Keeping the trigger active means a
        // body that falls asleep inside it still counts as touching.
        object->setActivationState(DISABLE_DEACTIVATION);
    } else {
        flags |= btCollisionObject::CF_STATIC_OBJECT;
    }
    object->setCollisionFlags(flags);
    object->setWorldTransform(pose(collider));
    s.object = std::move(object);
    scene_.dynamics->addCollisionObject(s.object.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
}

void PhysicsWorld2D::placeOwnObject(Collider2D* collider, Collider2DState& s) {
    if (s.object) scene_.place(*s.object, pose(collider));
}

// Finds the nearest registered rigidbody at or above each collider in the hierarchy, and moves the
// collider into that body's compound or gives it an object of its own.
void PhysicsWorld2D::resolveHomes() {
    topologyDirty_ = false;
    for (Collider2D* c : colliders_) {
        Collider2DState& s = *c->state_;
        Rigidbody2D* rb = nullptr;
        for (const Transform* t = c->transform(); t && !rb; t = t->parent()) {
            Rigidbody2D* candidate = t->gameObject()->GetComponent<Rigidbody2D>();
            if (candidate && candidate->state_ && candidate->state_->registered) rb = candidate;
        }
        // Triggers are attached to a body but never join its compound, because their no-response
        // flag belongs to a whole collision object and would affect the solid parts too.
        Body2DState* want = rb && s.proxy.role == Proxy2D::Role::Static ? rb->state_.get() : nullptr;
        const bool attachedChanged = s.attached != rb;
        s.attached = rb;
        if (s.shapeDirty) {
            detach(c, s);
            rebuildShape(c, s);
        }
        // Skips a collider already in its right place, or one with no shape to place. A changed
        // attachment forces a new object even when want stays null, since attachOwnObject picks
        // the trigger's flags from s.attached.
        if (want == s.body && (want || s.object || !s.shape) && !attachedChanged) continue;
        detach(c, s);
        if (want) {
            want->parts.push_back(c);
            // Child order follows registration order, however the colliders happened to be moved
            // between bodies.
            std::sort(want->parts.begin(), want->parts.end(),
                      [](Collider2D* x, Collider2D* y) { return x->state_->sequence < y->state_->sequence; });
            s.body = want;
            want->compoundDirty = true;
        } else {
            attachOwnObject(c, s);
        }
    }
}

// Brings Bullet up to date with the Transforms. It costs little when nothing changed, and so can
// run before each query as well as in step().
void PhysicsWorld2D::sync() {
    if (topologyDirty_) resolveHomes();
    for (Collider2D* c : colliders_) {
        Collider2DState& s = *c->state_;
        const Transform* t = c->transform();
        const Vector3 p = t->position();
        const float angle = ZAngle(t);
        const Vector3 scale = t->lossyScale();
        const bool scaled = s.shape && (scale.x != s.scale.x || scale.y != s.scale.y);
        const bool moved =
            !s.posed || p.x != s.position.x || p.y != s.position.y || p.z != s.position.z || angle != s.angle;
        s.position = p;
        s.angle = angle;
        s.posed = true;
        if (s.body) {
            // A collider inside a compound is only marked here. Its old shape is still a child
            // there, and rebuildCompound takes it out before freeing it.
            if (scaled) {
                s.shapeDirty = true;
                s.body->compoundDirty = true;
            }
            continue;
        }
        if (scaled) {
            // The object points at the old shape, so it has to go before the rebuild frees that
            // shape.
            detach(c, s);
            rebuildShape(c, s);
            attachOwnObject(c, s);
        } else if (moved) {
            placeOwnObject(c, s);
        }
    }
    // Comes after the collider pass, which may have set the compoundDirty flags that syncBody acts
    // on.
    for (Rigidbody2D* rb : bodies_) syncBody(rb, *rb->state_);
}

void PhysicsWorld2D::add(Rigidbody2D* rb) {
    if (!rb->state_) rb->state_ = std::make_unique<Body2DState>();
    Body2DState& b = *rb->state_;
    if (b.registered) return;
    b.registered = true;
    b.owner = rb;
    b.proxy.role = Proxy2D::Role::Body;
    b.proxy.body = &b;
    // The body is created here but enters the world only when syncBody builds its compound, which
    // the default compoundDirty = true brings about on the next sync.
    BulletScene::makeBody(b, rb->mass());
    // Starts from the velocity stored in the component, which remove() writes back, so motion
    // survives unregistering and registering again.
    b.body->setLinearVelocity(btVector3(rb->velocity_.x, rb->velocity_.y, 0.0f));
    b.body->setAngularVelocity(btVector3(0, 0, rb->angularVelocity_ / kDegrees));
    b.position = rb->transform()->position();
    b.angle = ZAngle(rb->transform());
    bodies_.push_back(rb);
    // Colliders on this object or below it may now belong to this body.
    topologyDirty_ = true;
}

void PhysicsWorld2D::remove(Rigidbody2D* rb) {
    if (!rb->state_ || !rb->state_->registered) return;
    Body2DState& b = *rb->state_;
    // Walks a copy, so the loop does not depend on b.parts staying unchanged while parts are being
    // detached.
    for (Collider2D* part : std::vector<Collider2D*>(b.parts)) {
        detach(part, *part->state_);
        forgetPairs(part);
    }
    // Attached triggers are not in parts, so all colliders are searched; otherwise they would keep
    // a pointer to a body that is gone.
    for (Collider2D* c : colliders_)
        if (c->state_->attached == rb) c->state_->attached = nullptr;
    if (b.body) {
        const btVector3 v = b.body->getLinearVelocity();
        rb->velocity_ = Vector2(v.x(), v.y());
        rb->angularVelocity_ = b.body->getAngularVelocity().z() * kDegrees;
        // Has to happen before the state is reset below, which destroys the Bullet body.
        if (b.inWorld) scene_.dynamics->removeRigidBody(b.body.get());
    }
    b = Body2DState();
    std::erase(bodies_, rb);
    topologyDirty_ = true;
}

void PhysicsWorld2D::bodyChanged(Rigidbody2D* rb) {
    if (rb->state_ && rb->state_->registered) rb->state_->compoundDirty = true;
}

// Rebuilds the compound and reapplies mass, flags, factors and gravity. The body leaves the world
// first and is added again at the end, because Bullet sorts bodies by their static or dynamic kind
// when they are added. Velocities are saved up front and restored last.
void PhysicsWorld2D::rebuildCompound(Rigidbody2D* rb, Body2DState& b) {
    b.compoundDirty = false;
    btRigidBody* body = b.body.get();
    const btVector3 linear = body->getLinearVelocity(), angular = body->getAngularVelocity();
    if (b.inWorld) {
        scene_.dynamics->removeRigidBody(body);
        b.inWorld = false;
    }
    const btTransform frame = Planar(Vector2(b.position.x, b.position.y), b.angle);
    auto compound = std::make_unique<btCompoundShape>();
    for (Collider2D* c : b.parts) {
        Collider2DState& s = *c->state_;
        if (s.shapeDirty) {
            // The old compound still refers to this shape, which rebuildShape is about to free.
            if (s.shape) b.compound->removeChildShape(s.shape.get());
            rebuildShape(c, s);
        }
        // Children are stored relative to the body: with the body at (1, 0), unrotated, and a
        // collider at (3, 0), the child sits at (2, 0).
        if (s.shape) compound->addChildShape(frame.inverse() * pose(c), s.shape.get());
    }
    btVector3 inertia(1, 1, 1);
    // A body without usable colliders still needs a shape in Bullet, so it gets the placeholder
    // and keeps the unit inertia set above.
    if (compound->getNumChildShapes() == 0)
        compound->addChildShape(btTransform::getIdentity(), b.placeholder.get());
    else
        compound->calculateLocalInertia(rb->mass(), inertia);
    // The body must point at the new compound before the next line frees the old one.
    body->setCollisionShape(compound.get());
    b.compound = std::move(compound);
    // Both flags are cleared so that a body switched from kinematic to dynamic does not stay
    // kinematic.
    int flags =
        body->getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    const bool dynamic = rb->bodyType() == RigidbodyType2D::Dynamic;
    if (dynamic) {
        body->setMassProps(rb->mass(), inertia);
        body->setCollisionFlags(flags);
        body->forceActivationState(ACTIVE_TAG);
    } else {
        body->setMassProps(0.0f, btVector3(0, 0, 0));
        // Order matters: setMassProps with zero mass marks the body static, and this call replaces
        // that with kinematic alone.
        body->setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        body->forceActivationState(DISABLE_DEACTIVATION);
    }
    body->updateInertiaTensor();
    // These factors hold the body to the plane: no movement along z, and no turning about x or y.
    // Freezing rotation also blocks z.
    body->setLinearFactor(btVector3(1, 1, 0));
    body->setAngularFactor(btVector3(0, 0, rb->freezeRotation() ? 0.0f : 1.0f));
    body->setFriction(0.6f);
    body->setRestitution(0.0f);
    body->setWorldTransform(frame);
    body->setInterpolationWorldTransform(frame);
    // Set before addRigidBody, which would otherwise give the body the world's unscaled gravity.
    body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    scene_.dynamics->addRigidBody(body, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    body->setGravity(btVector3(gravity.x, gravity.y, 0.0f) * rb->gravityScale());
    b.inWorld = true;
    // Only dynamic bodies keep their earlier motion. The angular factor also removes spin from a
    // body whose rotation has just been frozen.
    body->setLinearVelocity(dynamic ? btVector3(linear.x(), linear.y(), 0.0f) : btVector3(0, 0, 0));
    body->setAngularVelocity(dynamic ? btVector3(0, 0, angular.z()) * body->getAngularFactor() : btVector3(0, 0, 0));
}

void PhysicsWorld2D::syncBody(Rigidbody2D* rb, Body2DState& b) {
    if (!b.registered) return;
    const Transform* t = rb->transform();
    const Vector3 p = t->position();
    const float angle = ZAngle(t);
    if (b.compoundDirty) {
        b.position = p;
        b.angle = angle;
        rebuildCompound(rb, b);
        return;
    }
    // step() stores the pose it wrote, so a body moved by the simulation matches here and is left
    // alone. A difference means the Transform was changed from outside. A change in z alone is
    // ignored.
    if (p.x == b.position.x && p.y == b.position.y && angle == b.angle) return;
    b.position = p;
    b.angle = angle;
    const btTransform frame = Planar(Vector2(p.x, p.y), angle);
    b.body->setWorldTransform(frame);
    // A dynamic body is teleported: resetting the interpolation pose adds no velocity, and it is
    // woken. For a kinematic body the old pose is kept, since Bullet derives its velocity from the
    // gap: 0.1 units in a 0.02 s step is 5 units per second.
    if (rb->bodyType() == RigidbodyType2D::Dynamic) {
        b.body->setInterpolationWorldTransform(frame);
        b.body->activate(true);
    }
    // Queries can run between steps, so the broadphase box must follow the body right away.
    if (b.inWorld) scene_.dynamics->updateSingleAabb(b.body.get());
}

void PhysicsWorld2D::step() {
    const float dt = Time::fixedDeltaTime();
    // With no time to advance, pending moves stay pending for a later step.
    if (dt <= 0.0f) return;
    for (Rigidbody2D* rb : bodies_) {
        Body2DState& b = *rb->state_;
        if (!b.hasMovePosition && !b.hasMoveRotation) continue;
        Transform* t = rb->transform();
        Vector3 p = t->position();
        // Pending moves go through the Transform, keeping its z, so that sync() below hands them
        // to Bullet like any other edit.
        if (b.hasMovePosition) p = Vector3(b.movePosition.x, b.movePosition.y, p.z);
        Vector3 euler = t->eulerAngles();
        if (b.hasMoveRotation) euler.z = b.moveRotation;
        t->SetPositionAndRotation(p, Quaternion::Euler(euler));
        b.hasMovePosition = b.hasMoveRotation = false;
    }
    sync();
    for (Rigidbody2D* rb : bodies_) {
        Body2DState& b = *rb->state_;
        if (!b.inWorld) continue;
        btRigidBody* body = b.body.get();
        if (rb->bodyType() == RigidbodyType2D::Dynamic && body->isActive()) {
            // Drag 2 with a step of 0.02 keeps 0.96 of the velocity. The floor at 0 stops a large
            // drag from reversing the motion.
            body->setLinearVelocity(body->getLinearVelocity() * std::max(0.0f, 1.0f - rb->drag() * dt));
            body->setAngularVelocity(body->getAngularVelocity() * std::max(0.0f, 1.0f - rb->angularDrag() * dt));
        }
        const btVector3 v = body->getLinearVelocity();
        // Saved because the solver changes velocities during the step, while Enter messages report
        // the speed before impact.
        b.preVelocity = Vector2(v.x(), v.y());
    }
    // Zero substeps makes Bullet take exactly one step of dt, with no time accumulated between
    // calls.
    scene_.dynamics->stepSimulation(dt, 0, dt);
    for (Rigidbody2D* rb : bodies_) {
        Body2DState& b = *rb->state_;
        btRigidBody* body = b.body.get();
        if (!b.inWorld || rb->bodyType() != RigidbodyType2D::Dynamic || !body->isActive()) continue;
        const btTransform& frame = body->getWorldTransform();
        Transform* t = rb->transform();
        const Vector3 p = t->position();
        Vector3 euler = t->eulerAngles();
        btScalar yaw, pitch, roll;
        frame.getBasis().getEulerZYX(yaw, pitch, roll);
        // Only the z angle comes from Bullet; the Transform's own x and y angles and its z
        // position are preserved.
        euler.z = yaw * kDegrees;
        t->SetPositionAndRotation(Vector3(frame.getOrigin().x(), frame.getOrigin().y(), p.z), Quaternion::Euler(euler));
        // Read back from the Transform rather than from Bullet, so rounding in the conversion is
        // not taken for an outside move by the next sync.
        b.position = t->position();
        b.angle = ZAngle(t);
    }
    // Triggers attached to a body have their own objects, which Bullet does not move along with
    // it, so they are put at the new Transform poses here.
    for (Collider2D* c : colliders_) {
        Collider2DState& s = *c->state_;
        if (s.object && s.attached) placeOwnObject(c, s);
    }
    contacts();
}

// Maps a Bullet object, with a child index for compounds, to a collider. Returns null for foreign
// or unresolvable objects, which callers must handle.
Collider2D* PhysicsWorld2D::resolve(const btCollisionObject* object, int partId, int index) const {
    const Proxy2D* info = InfoOf(object);
    if (!info || info->dimension != 2) return nullptr;
    if (info->role != Proxy2D::Role::Body) return info->collider;
    const btCompoundShape* compound = info->body ? info->body->compound.get() : nullptr;
    // Bullet reports a compound's child as part -1 with the child's index; anything else does not
    // name one collider.
    if (!compound || partId != -1 || index < 0 || index >= compound->getNumChildShapes()) return nullptr;
    const auto* child = static_cast<const Proxy2D*>(compound->getChildShape(index)->getUserPointer());
    return child ? child->collider : nullptr;
}

// Returns the attached body's linear velocity, without any share from its spin, and zero for a
// collider with no body in the world.
Vector2 PhysicsWorld2D::velocityOf(const Collider2D* collider, bool before) const {
    const Rigidbody2D* rb = collider && collider->state_ ? collider->state_->attached : nullptr;
    if (!rb || !rb->state_ || !rb->state_->inWorld) return Vector2::zero;
    if (before) return rb->state_->preVelocity;
    const btVector3 v = rb->state_->body->getLinearVelocity();
    return Vector2(v.x(), v.y());
}

void PhysicsWorld2D::forgetPairs(const Collider2D* collider) {
    if (!collider->state_) return;
    contacts_.forget(collider->state_->sequence);
}

// Turns the manifolds left by the step into pairs of colliders, lets contacts_ compare them with
// what it remembers, and sends the resulting messages.
void PhysicsWorld2D::contacts() {
    static const ContactMessages<Collider2D, Collision2D> messages{
        {&MonoBehaviour::OnTriggerEnter2D, &MonoBehaviour::OnTriggerStay2D, &MonoBehaviour::OnTriggerExit2D},
        {&MonoBehaviour::OnCollisionEnter2D, &MonoBehaviour::OnCollisionStay2D, &MonoBehaviour::OnCollisionExit2D}};
    auto resolveContact = [this](const btCollisionObject* object, int partId, int index) {
        return resolve(object, partId, index);
    };
    auto addPoint = [](PairRecord& rec, const btManifoldPoint& pt, bool swap) {
        // Bullet's normal points from its object B towards A, so it is negated when the record
        // holds the two the other way round.
        const btVector3 n = swap ? -pt.m_normalWorldOnB : pt.m_normalWorldOnB;
        const btVector3 mid = (pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f;
        rec.points.push_back({Vector2(mid.x(), mid.y()), Vector2(n.x(), n.y()), rec.b, rec.a, pt.getDistance()});
    };
    auto collisionsOf = [this](const ContactEvent<PairRecord>& e, Collider2D* a, Collider2D* b) {
        const bool enter = e.phase == ContactPhase::Enter;
        std::pair<Collision2D, Collision2D> views;
        Collision2D& forA = views.first;
        forA.collider = b;
        forA.otherCollider = a;
        forA.rigidbody = b->attachedRigidbody();
        forA.otherRigidbody = a->attachedRigidbody();
        // Velocity of the other collider as seen from the receiver. If a moves at (5, 0) into a
        // resting b, a is told (-5, 0) and b is told (5, 0).
        forA.relativeVelocity = velocityOf(b, enter) - velocityOf(a, enter);
        forA.contacts = e.pair.points;
        Collision2D& forB = views.second;
        forB.collider = a;
        forB.otherCollider = b;
        forB.rigidbody = a->attachedRigidbody();
        forB.otherRigidbody = b->attachedRigidbody();
        forB.relativeVelocity = forA.relativeVelocity * -1.0f;
        // The second view is a mirror of the first: normals are negated and the two colliders of
        // each point change places.
        for (const ContactPoint2D& p : e.pair.points)
            forB.contacts.push_back({p.point, p.normal * -1.0f, p.otherCollider, p.collider, p.separation});
        return views;
    };
    auto current = CollectPairs<PhysicsWorld2D, PairRecord>(*scene_.dispatcher, resolveContact, addPoint);
    SendContactEvents(contacts_.advance(std::move(current)), messages, collisionsOf);
}

// ---------------------------------------------------------------------------------------------
// Queries

namespace {

// Filter shared by all queries. A mask of 4 accepts layer 2 only, and both depth limits are
// inclusive, compared with the Transform's z.
bool Accepts2D(const Collider2D* c, int layerMask, bool triggers, float minDepth, float maxDepth) {
    if (!c || !PhysicsWorld2D::stateOf(c) || !PhysicsWorld2D::stateOf(c)->registered) return false;
    if (!((layerMask >> (c->gameObject()->layer() & 31)) & 1)) return false;
    if (c->isTrigger() && !triggers) return false;
    const float z = c->transform()->position().z;
    return z >= minDepth && z <= maxDepth;
}

class PointCollector final : public btCollisionWorld::ContactResultCallback {
public:
    PointCollector(PhysicsWorld2D& world, const btCollisionObject* probe, int mask, bool triggers, float minDepth,
                   float maxDepth, bool firstOnly)
        : world_(world),
          probe_(probe),
          mask_(mask),
          triggers_(triggers),
          minDepth_(minDepth),
          maxDepth_(maxDepth),
          firstOnly_(firstOnly) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        // Once a first match is enough and has been found, the remaining objects are not tested.
        if (firstOnly_ && !found.empty()) return false;
        const Proxy2D* info = InfoOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return info && info->role != Proxy2D::Role::Query;
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int part0, int index0,
                             const btCollisionObjectWrapper* w1, int part1, int index1) override {
        // A positive distance means the shapes are near each other but apart.
        if (cp.getDistance() > 0.0f) return 0;
        const bool probeFirst = w0->getCollisionObject() == probe_;
        const btCollisionObjectWrapper* other = probeFirst ? w1 : w0;
        Collider2D* c = nullptr;
        // Bullet wraps a compound's child in a wrapper whose parent is the body. Walking upwards
        // finds the innermost shape that carries a collider, and resolve() is the fallback.
        for (const btCollisionObjectWrapper* w = other; w && !c; w = w->m_parent) {
            const auto* info = w->m_shape ? static_cast<const Proxy2D*>(w->m_shape->getUserPointer()) : nullptr;
            if (info && info->dimension == 2 && info->collider) c = info->collider;
        }
        if (!c)
            c = world_.resolve(other->getCollisionObject(), probeFirst ? part1 : part0, probeFirst ? index1 : index0);
        if (!Accepts2D(c, mask_, triggers_, minDepth_, maxDepth_)) return 0;
        // One collider can give several contact points but is listed once.
        if (std::find(found.begin(), found.end(), c) == found.end()) found.push_back(c);
        return 0;
    }
    std::vector<Collider2D*> found;

private:
    PhysicsWorld2D& world_;
    const btCollisionObject* probe_;
    int mask_;
    bool triggers_;
    float minDepth_, maxDepth_;
    bool firstOnly_;
};

class Ray2DCollector final : public btCollisionWorld::RayResultCallback {
public:
    Ray2DCollector(PhysicsWorld2D& world, int mask, bool triggers, float minDepth, float maxDepth)
        : world_(world), mask_(mask), triggers_(triggers), minDepth_(minDepth), maxDepth_(maxDepth) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const Proxy2D* info = InfoOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return info && info->role != Proxy2D::Role::Query;
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        const ShapePart where = PartOf(r.m_localShapeInfo);
        Collider2D* c = world_.resolve(r.m_collisionObject, where.part, where.index);
        // The fraction is returned unchanged on both paths, so Bullet does not shorten the ray and
        // hits further away are still reported. Picking the nearest is left to raycast().
        if (!Accepts2D(c, mask_, triggers_, minDepth_, maxDepth_)) return m_closestHitFraction;
        const btVector3 n = WorldNormal(r.m_hitNormalLocal, normalInWorldSpace, r.m_collisionObject);
        hits.push_back({c, r.m_hitFraction, Vector2(n.x(), n.y()).normalized()});
        return m_closestHitFraction;
    }
    struct Hit {
        Collider2D* collider;
        float fraction;
        Vector2 normal;
    };
    std::vector<Hit> hits;

private:
    PhysicsWorld2D& world_;
    int mask_;
    bool triggers_;
    float minDepth_, maxDepth_;
};

}  // namespace

std::vector<Collider2D*> PhysicsWorld2D::overlapCircle(Vector2 point, float radius, int layerMask, bool firstOnly) {
    sync();
    // A zero or negative radius becomes a tiny sphere, which serves as a point test.
    btSphereShape shape(std::max(radius, 1e-4f));
    shape.setUserPointer(&gQuery2D);
    btCollisionObject probe;
    probe.setCollisionShape(&shape);
    probe.setUserPointer(&gQuery2D);
    probe.setWorldTransform(Planar(point, 0.0f));
    PointCollector collector(*this, &probe, layerMask, queriesHitTriggers, -Physics2D::kInfinity, Physics2D::kInfinity,
                             firstOnly);
    scene_.dynamics->contactTest(&probe, collector);
    return std::move(collector.found);
}

std::vector<RaycastHit2D> PhysicsWorld2D::raycast(Vector2 origin, Vector2 direction, float distance, int layerMask,
                                                  float minDepth, float maxDepth, bool all) {
    std::vector<RaycastHit2D> out;
    // A non-finite origin or a negative distance gives an empty result without touching Bullet.
    if (!std::isfinite(origin.x) || !std::isfinite(origin.y) || distance < 0.0f) return out;
    sync();
    const Vector2 dir = direction.normalized();
    // What the ray starts inside of, when that counts (always for a point test).
    std::vector<Collider2D*> inside;
    // A zero direction turns the call into a point test, which looks for colliders around the
    // origin whatever queriesStartInColliders says.
    if (queriesStartInColliders || dir == Vector2::zero) {
        btSphereShape shape(1e-4f);
        shape.setUserPointer(&gQuery2D);
        btCollisionObject probe;
        probe.setCollisionShape(&shape);
        probe.setUserPointer(&gQuery2D);
        probe.setWorldTransform(Planar(origin, 0.0f));
        PointCollector collector(*this, &probe, layerMask, queriesHitTriggers, minDepth, maxDepth, !all);
        scene_.dynamics->contactTest(&probe, collector);
        inside = std::move(collector.found);
    }
    for (Collider2D* c : inside) {
        RaycastHit2D hit;
        hit.point = origin;
        // A collider that contains the origin has no surface hit, so the normal faces back along
        // the ray. Fraction and distance keep their defaults.
        hit.normal = dir == Vector2::zero ? Vector2::zero : dir * -1.0f;
        hit.collider = c;
        out.push_back(hit);
    }
    if (dir == Vector2::zero || (!all && !out.empty())) return out;
    // An infinite distance is allowed, but Bullet needs a finite end point.
    const float length = std::min(distance, 100000.0f);
    Ray2DCollector collector(*this, layerMask, queriesHitTriggers, minDepth, maxDepth);
    scene_.dynamics->rayTest(btVector3(origin.x, origin.y, 0.0f),
                             btVector3(origin.x + dir.x * length, origin.y + dir.y * length, 0.0f), collector);
    // Bullet reports hits in broadphase order, not by distance.
    std::sort(collector.hits.begin(), collector.hits.end(),
              [](const auto& x, const auto& y) { return x.fraction < y.fraction; });
    for (const auto& h : collector.hits) {
        // Drops colliders already listed, either because the ray starts inside them or because a
        // nearer hit was taken.
        if (std::any_of(out.begin(), out.end(), [&](const RaycastHit2D& o) { return o.collider.get() == h.collider; }))
            continue;
        RaycastHit2D hit;
        hit.fraction = h.fraction;
        // A fraction of 0.25 on a ray of length 10 is a distance of 2.5.
        hit.distance = h.fraction * length;
        hit.point = origin + dir * hit.distance;
        hit.normal = h.normal;
        hit.collider = h.collider;
        out.push_back(hit);
        if (!all) break;
    }
    return out;
}

// The box is flat, lying at the Transform's z; the slab's thickness in Bullet is left out.
// Unregistered or shapeless colliders give a default Bounds.
Bounds PhysicsWorld2D::bounds(const Collider2D* collider) {
    if (!collider->state_ || !collider->state_->registered) return Bounds();
    sync();
    const Collider2DState& s = *collider->state_;
    if (!s.shape) return Bounds();
    btVector3 lo, hi;
    s.shape->getAabb(pose(collider), lo, hi);
    const float z = collider->transform()->position().z;
    Bounds box;
    box.SetMinMax(Vector3(lo.x(), lo.y(), z), Vector3(hi.x(), hi.y(), z));
    return box;
}

}  // namespace engine::detail
