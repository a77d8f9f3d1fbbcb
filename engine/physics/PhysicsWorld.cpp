/*
 * Keeps a Bullet scene in step with the engine's colliders, rigidbodies and joints, runs the
 * simulation and turns its contacts into script messages. Registering or changing a component
 * mostly sets dirty flags; sync later decides which body a collider belongs to, builds shapes and
 * compounds and pushes transforms into Bullet. Solid colliders under a registered body become
 * children of that body's compound, while the others get a collision object of their own. A step
 * applies requested moves, syncs, prunes pairs, rebuilds joints, adds spring forces and drag,
 * simulates, writes poses back to the transforms and sends messages last. The state objects hang
 * off the components, and Bullet's user pointers lead back to them, so they must outlive the
 * Bullet objects that refer to them.
 */
#include "engine/physics/PhysicsWorld.h"

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/TerrainCollider.h"
#include "engine/physics/TerrainData.h"
#include "engine/render/Mesh.h"
#include "engine/runtime/Time.h"

namespace engine::detail {
namespace {

// Bullet multiplies the two objects' friction; the engine averages them. sqrt(0.6) squared gives
// the engine's default 0.6 for two default materials.
constexpr float kFriction = 0.7745967f;

// Reads the ProxyInfo back from Bullet's user pointer. Callers treat a null result as an object or
// shape that belongs to no component.
ProxyInfo* InfoOf(const btCollisionObject* object) { return ProxyOf<ProxyInfo>(object); }
ProxyInfo* InfoOf(const btCollisionShape* shape) { return ProxyOf<ProxyInfo>(shape); }

// Exact on purpose: the values are checked against copies stored earlier, and a tolerance would
// let a slow drift go unnoticed.
bool Same(Vector3 a, Vector3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
bool Same(Quaternion a, Quaternion b) { return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w; }

// Relative poses come out of matrix products, so rounding must not count as movement. The limit on
// the squared distance equals 0.00001 units: parts 0.00002 apart give 4e-10 and differ. The dot
// product is taken without its sign because q and -q are the same rotation.
bool NearlySame(const btTransform& a, const btTransform& b) {
    return (a.getOrigin() - b.getOrigin()).length2() < 1e-10f &&
           std::abs(std::abs(a.getRotation().dot(b.getRotation())) - 1.0f) < 1e-7f;
}

bool IsController(const Collider* collider) { return dynamic_cast<const CharacterController*>(collider) != nullptr; }

// Walks the overlapping pairs Bullet already holds and drops those the filter no longer accepts.
// It borrows the filter, which must outlive the walk.
class PairPruner final : public btOverlapCallback {
public:
    explicit PairPruner(const btOverlapFilterCallback* filter) : filter_(filter) {}
    bool processOverlap(btBroadphasePair& pair) override {
        // Returning true tells the pair cache to delete the pair, hence the negation.
        return !filter_->needBroadphaseCollision(pair.m_pProxy0, pair.m_pProxy1);
    }

private:
    const btOverlapFilterCallback* filter_;
};

// A weight for the centre of mass rather than a true volume: it measures the bounding box, so a
// sphere of radius 1 counts as 8, not 4.19. The lower bound keeps the sum of weights above zero,
// since rebuildCompound divides by it.
float ShapeVolume(const btCollisionShape& shape) {
    btVector3 lo, hi;
    shape.getAabb(btTransform::getIdentity(), lo, hi);
    btVector3 size = hi - lo;
    return std::max(size.x() * size.y() * size.z(), 1e-9f);
}

Vector3 AbsVector(Vector3 v) { return Vector3(std::abs(v.x), std::abs(v.y), std::abs(v.z)); }

}  // namespace

// ---------------------------------------------------------------------------------------------
// The world

PhysicsWorld::PhysicsWorld() : scene_(std::make_unique<PairFilter<PhysicsWorld, ProxyInfo>>(this)) {
    scene_.dynamics->setGravity(ToBt(gravity));
    scene_.dynamics->getSolverInfo().m_numIterations = 10;
    // The engine lets a resting body sleep after well under a second.
    gDeactivationTime = 0.5f;
}

// Joints go first because their constraints refer to bodies, and bodies go before colliders
// because their compounds point at the colliders' shapes. Each remove erases its component from
// the list, which is what ends the loops.
PhysicsWorld::~PhysicsWorld() {
    // Components still registered (only when the world goes before them) lose their Bullet parts.
    while (!joints_.empty()) remove(joints_.back());
    while (!bodies_.empty()) remove(bodies_.back());
    while (!colliders_.empty()) remove(colliders_.back());
}

// Bullet hands a new world gravity to awake bodies only. The loop also reaches sleeping ones and
// keeps bodies that opted out at zero.
void PhysicsWorld::applyGravity() {
    scene_.dynamics->setGravity(ToBt(gravity));
    for (Rigidbody* rb : bodies_) {
        btRigidBody* body = rb->state_->body.get();
        if (!body) continue;
        body->setGravity(rb->useGravity() ? ToBt(gravity) : btVector3(0, 0, 0));
    }
}

// Rule changes reach Bullet's pairs at the next step (pruneFilteredPairs).
void PhysicsWorld::setLayersCollide(int a, int b, bool collide) {
    rules_.setLayersCollide(a, b, collide);
    filtersChanged_ = true;
}

void PhysicsWorld::setIgnored(const Collider* a, const Collider* b, bool ignore) {
    rules_.setIgnored(a->GetInstanceID(), b->GetInstanceID(), ignore);
    filtersChanged_ = true;
}

bool PhysicsWorld::ignored(const Collider* a, const Collider* b) const {
    return rules_.ignored(a->GetInstanceID(), b->GetInstanceID());
}

bool PhysicsWorld::collidersMayTouch(const Collider* a, const Collider* b) const {
    if (a == b) return false;
    if (!layersCollide(a->gameObject()->layer(), b->gameObject()->layer())) return false;
    return !ignored(a, b);
}

// Decides whether two broadphase entries may form a pair. A pair with a body compound is judged by
// role and body settings alone, because a compound holds many colliders that may each have their
// own layer; the layer and ignore rules are applied here just for pairs between single colliders.
bool PhysicsWorld::pairAllowed(const ProxyInfo* a, const ProxyInfo* b) const {
    using Role = ProxyInfo::Role;
    if (!a || !b || a->role == Role::Query || b->role == Role::Query) return false;
    // Order the roles: Static < Trigger < Controller < Body.
    if (static_cast<int>(a->role) > static_cast<int>(b->role)) std::swap(a, b);
    // After the ordering, a body in the pair is sure to be in b, so the switch on a's role covers
    // every combination with a body.
    if (b->role == Role::Body) {
        const BodyState* body = b->body;
        if (!body || !body->owner || !body->body) return false;
        const Rigidbody* rb = body->owner;
        const bool dynamic = !body->body->isKinematicObject();
        switch (a->role) {
            case Role::Body: {
                const BodyState* other = a->body;
                if (!other || other == body || !other->owner || !other->body) return false;
                if (!rb->detectCollisions() || !other->owner->detectCollisions()) return false;
                // Two kinematic bodies cannot push each other, so at least one side must be
                // dynamic.
                return dynamic || !other->body->isKinematicObject();
            }
            case Role::Static:
                return dynamic && rb->detectCollisions();
            case Role::Controller:
                return dynamic && rb->detectCollisions() &&
                       static_cast<const CharacterController*>(a->collider)->detectCollisions();
            case Role::Trigger:
                // A trigger does not react to the body it rides on. Kinematic bodies do set
                // triggers off, so dynamic is not asked for here.
                return a->collider->state_->attached != rb;
            default:
                return false;
        }
    }
    // Neither is a body compound: only trigger pairs, with a body or a controller on one side.
    const bool aTrigger = a->role == Role::Trigger, bTrigger = b->role == Role::Trigger;
    // Pairs of statics and controllers without a trigger stop here; Bullet computes no contacts
    // for them.
    if (!aTrigger && !bTrigger) return false;
    const ColliderState* sa = a->collider->state_.get();
    const ColliderState* sb = b->collider->state_.get();
    // Two colliders on the same body never trigger each other. The null test matters: two
    // colliders without a body both have a null attached and must not count as sharing one.
    if (sa->attached && sa->attached == sb->attached) return false;
    // Something in the pair must be able to move, so a trigger overlapping static scenery reports
    // nothing.
    const bool moving = sa->attached || sb->attached || a->role == Role::Controller || b->role == Role::Controller;
    if (!moving) return false;
    return collidersMayTouch(a->collider, b->collider);
}

// ---------------------------------------------------------------------------------------------
// Colliders

void PhysicsWorld::add(Collider* collider) {
    // The state survives remove, so a collider that is added again reuses it.
    if (!collider->state_) collider->state_ = std::make_unique<ColliderState>();
    ColliderState& s = *collider->state_;
    if (s.registered) return;
    s.registered = true;
    // The sequence number fixes the collider's place among a compound's parts and identifies it in
    // the contact records. Each registration takes a new one.
    s.sequence = nextSequence_++;
    s.proxy.collider = collider;
    // Being a trigger wins over being a controller, and everything else starts as Static even when
    // it will end up in a body's compound.
    s.proxy.role = collider->isTrigger()    ? ProxyInfo::Role::Trigger
                   : IsController(collider) ? ProxyInfo::Role::Controller
                                            : ProxyInfo::Role::Static;
    s.shapeDirty = true;
    s.posed = false;
    s.layer = collider->gameObject()->layer();
    s.terrain = dynamic_cast<TerrainCollider*>(collider);
    s.transform = collider->transform();
    colliders_.push_back(collider);
    byLayerStale_ = true;
    // The entry keeps a raw pointer to the state, which stays put on the heap while poses_ grows.
    // The final false marks the entry as never synced, so the first syncPose cannot take its early
    // exit.
    poses_.push_back({s.transform, &s, s.terrain, Vector3::zero, Quaternion::identity, Vector3::zero, false});
    posesByTransformStale_ = true;
    // Nothing enters Bullet yet; the next sync calls resolveHomes, which builds the shape and
    // finds the body.
    topologyDirty_ = true;
}

void PhysicsWorld::remove(Collider* collider) {
    if (!collider->state_ || !collider->state_->registered) return;
    ColliderState& s = *collider->state_;
    // Bullet must let go of the shape before it is freed below, so detaching comes first.
    detach(collider, s);
    forgetPairs(collider);
    std::erase(colliders_, collider);
    byLayerStale_ = true;
    std::erase_if(poses_, [&s](const SyncedPose& p) { return p.state == &s; });
    posesByTransformStale_ = true;
    s.registered = false;
    s.attached = nullptr;
    // Shapes are released before the mesh array, because a triangle mesh shape points into it.
    s.shape.reset();
    s.innerShape.reset();
    s.meshArray.reset();
    s.usable = false;
    s.shapeDirty = true;
}

void PhysicsWorld::shapeChanged(Collider* collider) {
    if (!collider->state_ || !collider->state_->registered) return;
    ColliderState& s = *collider->state_;
    const bool wasTrigger = s.proxy.role == ProxyInfo::Role::Trigger;
    // Detached at once but rebuilt later, so several changes between two syncs cost one rebuild.
    detach(collider, s);
    s.proxy.role = collider->isTrigger()    ? ProxyInfo::Role::Trigger
                   : IsController(collider) ? ProxyInfo::Role::Controller
                                            : ProxyInfo::Role::Static;
    // Trigger pairs and collision pairs lead to different messages, so pairs recorded under the
    // old kind are dropped.
    if (wasTrigger != collider->isTrigger()) forgetPairs(collider);
    s.shapeDirty = true;
    topologyDirty_ = true;
}

void PhysicsWorld::detach(Collider* collider, ColliderState& s) {
    scene_.detach(collider, s);
    byLayerStale_ = true;
}

// Gives a collider its own Bullet object. This serves solids without a body as well as triggers
// and controllers, which stay out of compounds even when a body is above them.
void PhysicsWorld::attachOwnObject(Collider* collider, ColliderState& s) {
    // Without a shape there is nothing to add, and s.object stays empty; placeOwnObject copes with
    // that.
    if (!s.usable) return;
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(s.shape.get());
    object->setUserPointer(&s.proxy);
    object->setFriction(kFriction);
    int flags = object->getCollisionFlags();
    switch (s.proxy.role) {
        case ProxyInfo::Role::Trigger:
            // Contacts are still found, which the trigger messages need, but the solver applies no
            // push.
            flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
            // A trigger attached to a body is moved after each step, so it is kinematic; any other
            // is static. This choice is why resolveHomes attaches a collider afresh when its body
            // changes.
            flags |= s.attached ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
            // Bullet skips a pair when both objects are inactive. Keeping the trigger awake lets
            // it go on reporting a body that has fallen asleep inside it.
            object->setActivationState(DISABLE_DEACTIVATION);
            break;
        case ProxyInfo::Role::Controller:
            flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
            object->setActivationState(DISABLE_DEACTIVATION);
            break;
        default:
            flags |= btCollisionObject::CF_STATIC_OBJECT;
            break;
    }
    object->setCollisionFlags(flags);
    object->setWorldTransform(colliderPose(collider));
    s.object = std::move(object);
    byLayerStale_ = true;
    // The open group and mask leave the choice of pairs to the scene's own filter rather than to
    // Bullet's bit masks.
    scene_.dynamics->addCollisionObject(s.object.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
}

void PhysicsWorld::placeOwnObject(Collider* collider, ColliderState& s) {
    if (s.object) scene_.place(*s.object, colliderPose(collider));
}

// World pose of the collider's shape. shapeOffset already includes the scale and must not be
// scaled again. With position (0,1,0), offset (1,0,0) and a quarter turn about y, the shape sits
// at (0,1,-1).
btTransform PhysicsWorld::colliderPose(const Collider* collider) const {
    const ColliderState& s = *collider->state_;
    const Transform* t = collider->transform();
    const Vector3 p = t->position();
    // Controllers and terrain ignore the transform's rotation, for their shape and for their
    // offset alike.
    if (s.upright) return btTransform(btQuaternion::getIdentity(), ToBt(p + s.shapeOffset));
    const Quaternion q = t->rotation().normalized();
    return btTransform(ToBt(q), ToBt(p + q * s.shapeOffset));
}

// Frees the old shape and builds a new one from the collider's current settings and scale. The
// caller must first have taken the old shape out of Bullet, by detaching the collider or removing
// the child from its compound.
void PhysicsWorld::rebuildShape(Collider* collider, ColliderState& s) {
    s.shapeDirty = false;
    s.shape.reset();
    s.innerShape.reset();
    s.meshArray.reset();
    s.usable = false;
    s.upright = false;
    s.shapeOffset = Vector3::zero;
    const Transform* t = collider->transform();
    // The signed scale mirrors centres and mesh vertices; sizes use the absolute one, since a
    // shape cannot have a negative extent.
    const Vector3 lossy = t->lossyScale();
    const Vector3 scale = AbsVector(lossy);
    // Remembered so that syncPose can tell a change of scale, which needs a new shape, from a
    // plain move.
    s.shapeScale = lossy;
    std::unique_ptr<btCollisionShape> shape;

    if (auto* cc = dynamic_cast<CharacterController*>(collider)) {
        const float r = std::max(cc->radius() * std::max(scale.x, scale.z), 1e-4f);
        const float h = std::max(cc->height() * scale.y, 2.0f * r);
        // Bullet's capsule height leaves out the two caps. Radius 0.5 and height 2 give a middle
        // section of 1; a scale of 2 on x makes the radius 1 and the section 0, which is a sphere.
        shape = std::make_unique<btCapsuleShape>(r, h - 2.0f * r);
        s.upright = true;
        s.shapeOffset = Vector3::Scale(cc->center(), lossy);
    } else if (auto* box = dynamic_cast<BoxCollider*>(collider)) {
        Vector3 half = AbsVector(Vector3::Scale(box->size(), scale)) * 0.5f;
        half = Vector3::Max(half, Vector3(1e-4f, 1e-4f, 1e-4f));
        auto boxShape = std::make_unique<btBoxShape>(ToBt(half));
        // A box margin lies inside the box, so a thin box needs a smaller one: a smallest half
        // extent of 0.5 gives 0.01, while 0.01 gives 0.005.
        boxShape->setMargin(std::min(0.01f, 0.5f * std::min({half.x, half.y, half.z})));
        shape = std::move(boxShape);
        s.shapeOffset = Vector3::Scale(box->center(), lossy);
    } else if (auto* sphere = dynamic_cast<SphereCollider*>(collider)) {
        // A sphere cannot be stretched, so the largest axis scale sets its radius.
        const float r = std::abs(sphere->radius()) * std::max({scale.x, scale.y, scale.z});
        shape = std::make_unique<btSphereShape>(std::max(r, 1e-4f));
        s.shapeOffset = Vector3::Scale(sphere->center(), lossy);
    } else if (auto* capsule = dynamic_cast<CapsuleCollider*>(collider)) {
        const int axis = capsule->direction();
        // The scale along the capsule's axis acts on the height, and the larger of the other two
        // acts on the radius. Radius 0.5 and height 2 along y with scale (1,3,1) give radius 0.5,
        // height 6 and a middle section of 5.
        const float axisScale = axis == 0 ? scale.x : axis == 1 ? scale.y : scale.z;
        const float crossScale = axis == 0   ? std::max(scale.y, scale.z)
                                 : axis == 1 ? std::max(scale.x, scale.z)
                                             : std::max(scale.x, scale.y);
        const float r = std::max(std::abs(capsule->radius()) * crossScale, 1e-4f);
        const float h = std::max(std::abs(capsule->height()) * axisScale, 2.0f * r);
        if (axis == 0)
            shape = std::make_unique<btCapsuleShapeX>(r, h - 2.0f * r);
        else if (axis == 2)
            shape = std::make_unique<btCapsuleShapeZ>(r, h - 2.0f * r);
        else
            shape = std::make_unique<btCapsuleShape>(r, h - 2.0f * r);
        s.shapeOffset = Vector3::Scale(capsule->center(), lossy);
    } else if (auto* meshCollider = dynamic_cast<MeshCollider*>(collider)) {
        const Mesh* mesh = meshCollider->sharedMesh();
        if (mesh) {
            const std::vector<Vector3>& vertices = mesh->vertices();
            // The triangle mesh shape reads indices and vertices through pointers, so they are
            // kept in the state. They must not be resized while that shape is alive.
            s.indices = mesh->triangles();
            s.uvs = mesh->uv();
            s.vertices.clear();
            s.vertices.reserve(vertices.size() * 3);
            for (const Vector3& v : vertices) {
                // The scale is baked into the vertices, so a change of scale means building the
                // mesh shape again.
                const Vector3 w = Vector3::Scale(v, lossy);
                s.vertices.insert(s.vertices.end(), {w.x, w.y, w.z});
            }
            const int triangleCount = static_cast<int>(s.indices.size() / 3);
            if (meshCollider->convex() && !vertices.empty()) {
                auto hull = std::make_unique<btConvexHullShape>(s.vertices.data(), static_cast<int>(vertices.size()),
                                                                static_cast<int>(3 * sizeof(float)));
                // A hull's margin is added outside its points, so a small one keeps the shape
                // close to the mesh.
                hull->setMargin(0.001f);
                hull->optimizeConvexHull();
                shape = std::move(hull);
            } else if (triangleCount > 0) {
                s.meshArray = std::make_unique<btTriangleIndexVertexArray>(
                    triangleCount, s.indices.data(), static_cast<int>(3 * sizeof(int)),
                    static_cast<int>(vertices.size()), s.vertices.data(), static_cast<int>(3 * sizeof(float)));
                shape = std::make_unique<btBvhTriangleMeshShape>(s.meshArray.get(), true);
            }
        }
    } else if (auto* terrainCollider = dynamic_cast<TerrainCollider*>(collider)) {
        const TerrainData* data = terrainCollider->terrainData();
        if (data) {
            const int res = data->heightmapResolution();
            const Vector3 size = data->size();
            TerrainHeights all = data->GetHeights(0, 0, res, res);
            // The heightfield shape does not copy its samples; this buffer has to live, unchanged
            // in size, as long as the shape.
            s.heights.resize(all.values.size());
            float lo = 0.0f, hi = 0.0f;
            for (std::size_t i = 0; i < all.values.size(); ++i) {
                s.heights[i] = all.values[i] * size.y;
                // The first sample seeds both bounds. Starting from zero would stretch the range
                // of a terrain that lies wholly above or below zero and so shift its centre.
                lo = i == 0 ? s.heights[i] : std::min(lo, s.heights[i]);
                hi = i == 0 ? s.heights[i] : std::max(hi, s.heights[i]);
            }
            auto field = std::make_unique<btHeightfieldTerrainShape>(res, res, s.heights.data(), lo, hi, 1, false);
            // Bullet places samples one unit apart, and res samples span res - 1 gaps. A width of
            // 1000 with 513 samples gives a spacing of 1.953125. Heights are already in world
            // units, so y stays 1.
            field->setLocalScaling(
                btVector3(size.x / static_cast<float>(res - 1), 1.0f, size.z / static_cast<float>(res - 1)));
            shape = std::move(field);
            s.upright = true;
            // Bullet centres a heightfield on its extents, including the middle of its height
            // range, while the terrain's position is its corner. A 200 by 200 terrain with heights
            // from 0 to 30 is shifted by (100, 15, 100).
            s.shapeOffset = Vector3(size.x * 0.5f, (lo + hi) * 0.5f, size.z * 0.5f);
            s.terrainVersion = data->heightsVersion();
        }
    }

    // No mesh, no terrain data or an unhandled type leaves usable false, which keeps the collider
    // out of Bullet.
    if (!shape) return;
    // Lets resolveChild get from a compound's child back to its collider.
    shape->setUserPointer(&s.proxy);
    s.shape = std::move(shape);
    s.usable = true;
}

// Finds the nearest registered body, starting at the collider's own object. A body that is not
// registered is passed over, so one further up can claim the collider.
Rigidbody* PhysicsWorld::findBody(const Collider* collider) const {
    for (const Transform* t = collider->transform(); t; t = t->parent()) {
        Rigidbody* rb = t->gameObject()->GetComponent<Rigidbody>();
        if (rb && rb->state_ && rb->state_->registered) return rb;
    }
    return nullptr;
}

void PhysicsWorld::resolveHomes() {
    topologyDirty_ = false;
    // Both counters are recorded so that sync notices a later change of parent or layer anywhere.
    homedParents_ = Transform::parentChangeCount();
    homedLayers_ = GameObject::layerChangeCount();
    for (std::size_t i = 0; i < colliders_.size(); ++i) {
        Collider* c = colliders_[i];
        ColliderState& s = *c->state_;
        Rigidbody* rb = findBody(c);
        // Solid colliders join the compound. Triggers and controllers keep their own object and
        // just remember the body in s.attached.
        const bool part = rb && s.proxy.role == ProxyInfo::Role::Static;
        BodyState* want = part ? rb->state_.get() : nullptr;
        const bool attachedChanged = s.attached != rb;
        s.attached = rb;
        const int layer = c->gameObject()->layer();
        const bool layerChanged = layer != s.layer;
        s.layer = layer;
        if (s.shapeDirty) {
            detach(c, s);
            rebuildShape(c, s);
            s.posed = false;
        }
        // Already at home: in the right compound, alone with an object, or without a shape to
        // attach. A changed body still goes on below even when want is unchanged.
        if (want == s.body && (want || s.object || !s.usable) && !attachedChanged) {
            if (layerChanged) {
                // Pairs were accepted under the old layer, so the proxy is refreshed to have them
                // judged again.
                if (s.object) scene_.dynamics->refreshBroadphaseProxy(s.object.get());
                if (s.body && s.body->inWorld) scene_.dynamics->refreshBroadphaseProxy(s.body->body.get());
            }
            continue;
        }
        detach(c, s);
        if (want) {
            auto& parts = want->parts;
            // Parts stay sorted by sequence, whatever order they are attached in, so the
            // compound's child order is stable. With parts 3 and 7 present, part 5 goes before 7.
            auto at =
                std::find_if(parts.begin(), parts.end(), [&](Collider* p) { return p->state_->sequence > s.sequence; });
            parts.insert(at, c);
            s.body = want;
            byLayerStale_ = true;
            // The compound is rebuilt once by syncBody, however many parts arrive in this pass.
            want->compoundDirty = true;
        } else {
            attachOwnObject(c, s);
        }
    }
}

// Brings one collider's Bullet side up to its transform. The pose entry holds its own copy of the
// last values, so an unmoved collider is dismissed without touching its larger state.
void PhysicsWorld::syncPose(SyncedPose& pose) {
    const Transform* t = pose.transform;
    // A root's local pose is its world pose, read without composing the hierarchy.
    Vector3 p, scale;
    Quaternion q;
    if (!t->parent()) {
        p = t->localPosition();
        q = t->localRotation();
        scale = t->localScale();
    } else {
        p = t->position();
        q = t->rotation();
        scale = t->lossyScale();
    }
    const bool terrainChanged = pose.terrain && pose.terrain->terrainData() &&
                                pose.terrain->terrainData()->heightsVersion() != pose.state->terrainVersion;
    if (pose.posed && Same(p, pose.position) && Same(q, pose.rotation) && Same(scale, pose.scale) && !terrainChanged)
        return;
    ColliderState& s = *pose.state;
    pose.position = p;
    pose.rotation = q;
    pose.scale = scale;
    pose.posed = true;
    const bool moved = !s.posed || !Same(p, s.position) || !Same(q, s.rotation);
    const bool scaled = s.usable && !Same(scale, s.shapeScale);
    const bool rebuild = scaled || terrainChanged;
    if (!moved && !rebuild) return;
    s.position = p;
    s.rotation = q;
    s.scale = scale;
    s.posed = true;
    Collider* c = s.proxy.collider;
    // A part does not move by itself in Bullet. If it has shifted relative to its body, syncBody
    // finds that out before the step; here a changed shape alone marks the compound.
    if (s.body) {
        if (rebuild) {
            s.shapeDirty = true;
            s.body->compoundDirty = true;
        }
        return;
    }
    if (rebuild) {
        // Detach, rebuild, attach: rebuildShape frees the shape the old object is still using, so
        // the order matters.
        detach(c, s);
        rebuildShape(c, s);
        attachOwnObject(c, s);
    } else {
        placeOwnObject(c, s);
    }
}

// Fills moved_ with the indices of poses at or below a changed transform. False means the list is
// incomplete and the caller must scan every pose.
bool PhysicsWorld::collectMoved() {
    moved_.clear();
    if (Transform::changedOverflowed()) return false;
    // The lookup table holds indices into poses_, so it is stale as soon as an entry is added or
    // erased.
    if (posesByTransformStale_) {
        posesByTransformStale_ = false;
        posesByTransform_.clear();
        for (std::size_t i = 0; i < poses_.size(); ++i)
            posesByTransform_.emplace_back(poses_[i].transform, static_cast<std::uint32_t>(i));
        std::sort(posesByTransform_.begin(), posesByTransform_.end());
    }
    // A transform's move moves every collider below it. Past a whole scan's worth of visits
    // (overlapping subtrees, a moved level root) scanning everything is cheaper.
    std::size_t budget = 2 * poses_.size() + 64;
    for (const Transform* changed : Transform::changedTransforms()) {
        if (!changed) continue;
        walk_.assign(1, changed);
        while (!walk_.empty()) {
            // With 100 poses the budget is 264, and the 265th visit gives up.
            if (budget-- == 0) return false;
            const Transform* t = walk_.back();
            walk_.pop_back();
            // Index 0 is the lowest possible for a transform, so the search lands on its first
            // entry; the loop then takes all colliders that share it.
            auto at = std::lower_bound(posesByTransform_.begin(), posesByTransform_.end(),
                                       std::pair<const Transform*, std::uint32_t>(t, 0));
            for (; at != posesByTransform_.end() && at->first == t; ++at) moved_.push_back(at->second);
            walk_.insert(walk_.end(), t->children().begin(), t->children().end());
        }
    }
    // The scan's order, so that Bullet sees the same calls in the same order.
    std::sort(moved_.begin(), moved_.end());
    // A collider below two changed transforms is found twice; 4, 2, 4 becomes 2, 4.
    moved_.erase(std::unique(moved_.begin(), moved_.end()), moved_.end());
    return true;
}

void PhysicsWorld::sync(bool beforeStep) {
    const std::uint64_t changes = TransformChanges<Transform>();
    const std::uint64_t terrainChanges = TerrainData::heightsChangeCount();
    const bool homesMoved =
        homedParents_ != Transform::parentChangeCount() || homedLayers_ != GameObject::layerChangeCount();
    // Nothing changed since the last sync, so there is nothing to do. Before a step this exit is
    // closed, because syncBody must still compare parts with their compounds. A change count of
    // zero is not taken as proof that nothing moved.
    if (!beforeStep && !topologyDirty_ && !homesMoved && changes != 0 && changes == syncedChanges_ &&
        terrainChanges == syncedTerrainChanges_)
        return;
    // Only the colliders below a changed transform can have moved; anything else that changes
    // a pose or shape (a collider or body coming, going or re-homed, a layer, terrain heights)
    // takes the whole scan.
    const bool scanAll = topologyDirty_ || homesMoved || terrainChanges != syncedTerrainChanges_ || changes == 0;
    // Homes come before poses, because syncPose treats a part of a compound differently from a
    // collider with its own object.
    if (topologyDirty_ || homesMoved) resolveHomes();
    if (scanAll || !collectMoved()) {
        for (SyncedPose& pose : poses_) syncPose(pose);
    } else {
        for (std::uint32_t i : moved_) syncPose(poses_[i]);
    }
    // Bodies come after the poses, which may just have marked compounds dirty.
    for (std::size_t i = 0; i < bodies_.size(); ++i) syncBody(bodies_[i], *bodies_[i]->state_, beforeStep);
    syncedChanges_ = TransformChanges<Transform>();
    syncedTerrainChanges_ = TerrainData::heightsChangeCount();
    // Cleared once the moves have been handled; doing so before collectMoved would lose them.
    Transform::ClearChanged();
}

// ---------------------------------------------------------------------------------------------
// Bodies

void PhysicsWorld::add(Rigidbody* rb) {
    if (!rb->state_) rb->state_ = std::make_unique<BodyState>();
    BodyState& b = *rb->state_;
    if (b.registered) return;
    b.registered = true;
    b.proxy.role = ProxyInfo::Role::Body;
    b.proxy.body = &b;
    b.owner = rb;
    BulletScene::makeBody(b, rb->mass());
    // Velocities kept in the component carry over; remove stores them there, so a body that is
    // taken out and added again goes on moving.
    b.body->setLinearVelocity(ToBt(rb->velocity_));
    b.body->setAngularVelocity(ToBt(rb->angularVelocity_));
    b.position = rb->transform()->position();
    b.rotation = rb->transform()->rotation();
    // The body exists but is not in the world yet. rebuildCompound gives it shape, mass and flags
    // and then adds it.
    b.compoundDirty = true;
    b.inWorld = false;
    bodies_.push_back(rb);
    topologyDirty_ = true;
}

void PhysicsWorld::remove(Rigidbody* rb) {
    if (!rb->state_ || !rb->state_->registered) return;
    BodyState& b = *rb->state_;
    // A constraint refers to the Bullet bodies directly, so it has to go before either of them is
    // freed.
    for (Joint* joint : joints_) {
        JointState& js = *joint->state_;
        if (js.a == &b || js.b == &b) {
            if (js.constraint) scene_.dynamics->removeConstraint(js.constraint.get());
            js.constraint.reset();
            js.a = js.b = nullptr;
            js.dirty = true;
        }
    }
    // Walks a copy, so detach is free to change b.parts during the loop.
    for (Collider* part : std::vector<Collider*>(b.parts)) {
        ColliderState& s = *part->state_;
        detach(part, s);
        forgetPairs(part);
    }
    // Triggers and controllers are not in parts but still point at this body. The next sync looks
    // for a new one.
    for (Collider* c : colliders_)
        if (c->state_->attached == rb) c->state_->attached = nullptr;
    if (b.body) {
        rb->velocity_ = FromBt(b.body->getLinearVelocity());
        rb->angularVelocity_ = FromBt(b.body->getAngularVelocity());
        if (b.inWorld) scene_.dynamics->removeRigidBody(b.body.get());
    }
    b.inWorld = false;
    // Freed in order of use: the body points at the compound, and the compound may hold the
    // placeholder.
    b.body.reset();
    b.compound.reset();
    b.placeholder.reset();
    b.parts.clear();
    b.registered = false;
    std::erase(bodies_, rb);
    topologyDirty_ = true;
}

void PhysicsWorld::bodyChanged(Rigidbody* rb) {
    // Mass, constraints, gravity use, kinematic state and sleep threshold are all read again by
    // rebuildCompound, so one flag serves every setting.
    if (rb->state_ && rb->state_->registered) rb->state_->compoundDirty = true;
}

// Bullet puts a body's origin at its centre of mass. com is measured along the body's axes in
// world units: a body at the origin with com (0,1,0), turned half way round about z, has its
// Bullet origin at (0,-1,0). writeBack does the reverse.
btTransform PhysicsWorld::bodyFrame(Vector3 position, Quaternion rotation, Vector3 com) const {
    const Quaternion q = rotation.normalized();
    return btTransform(ToBt(q), ToBt(position + q * com));
}

// Builds the body's shape from its parts and applies all its settings. It reads b.position and
// b.rotation, so syncBody stores the current pose before calling.
void PhysicsWorld::rebuildCompound(Rigidbody* rb, BodyState& b) {
    b.compoundDirty = false;
    btRigidBody* body = b.body.get();
    const btVector3 linear = body->getLinearVelocity();
    const btVector3 angular = body->getAngularVelocity();
    // Bullet needs a body out of the world while its mass, type and shape change; it is added
    // again below.
    if (b.inWorld) {
        scene_.dynamics->removeRigidBody(body);
        b.inWorld = false;
    }
    const bool kinematic = rb->isKinematic();
    const btTransform frame = ToBt(b.position, b.rotation);
    const btTransform inverseFrame = frame.inverse();

    struct Part {
        Collider* collider;
        btTransform relative;
        float volume;
    };
    std::vector<Part> parts;
    for (Collider* c : b.parts) {
        ColliderState& s = *c->state_;
        if (s.shapeDirty) {
            // The old compound still points at this shape, which rebuildShape is about to free.
            if (s.shape) b.compound->removeChildShape(s.shape.get());
            rebuildShape(c, s);
        }
        if (!s.usable) continue;
        const bool concave = s.shape->isConcave();
        // Bullet cannot simulate a moving triangle mesh, so the part is left out. The flag limits
        // the message to one per collider state.
        if (concave && !kinematic) {
            if (!s.refusedLogged)
                Debug::LogError(
                    "Non-convex MeshCollider with non-kinematic Rigidbody is not supported; the collider of '" +
                        c->gameObject()->name() +
                        "' is left out of the simulation. Make it convex or the body kinematic.",
                    c);
            s.refusedLogged = true;
            continue;
        }
        const btTransform relative = inverseFrame * colliderPose(c);
        // syncBody compares later relative poses with this one to notice a part that moved within
        // its body.
        s.childLocal = relative;
        parts.push_back({c, relative, ShapeVolume(*s.shape)});
    }

    Vector3 com;
    if (rb->centerOfMassSet_) {
        // A centre set by hand is in the body's local units, so the scale is applied.
        com = Vector3::Scale(rb->centerOfMass_, rb->transform()->lossyScale());
    } else if (!parts.empty()) {
        float total = 0.0f;
        btVector3 sum(0, 0, 0);
        // Average of the shape origins weighted by box volume: volume 1 at x = 0 and volume 3 at x
        // = 4 put the centre at x = 3.
        for (const Part& part : parts) {
            sum += part.relative.getOrigin() * part.volume;
            total += part.volume;
        }
        com = FromBt(sum / total);
    }
    b.com = com;

    auto compound = std::make_unique<btCompoundShape>();
    // Children are shifted back by com so that the compound's origin falls on the centre of mass.
    const btTransform shift(btQuaternion::getIdentity(), ToBt(-com));
    for (const Part& part : parts) compound->addChildShape(shift * part.relative, part.collider->state_->shape.get());
    btVector3 inertia(1, 1, 1);
    if (parts.empty()) {
        // Bullet needs a shape even for a body without usable parts. The inertia is then set
        // directly; mass 2 gives (2, 2, 2).
        compound->addChildShape(btTransform::getIdentity(), b.placeholder.get());
        inertia = btVector3(1, 1, 1) * rb->mass();
    } else {
        compound->calculateLocalInertia(rb->mass(), inertia);
    }
    // The body takes the new compound before the next line releases the old one.
    body->setCollisionShape(compound.get());
    b.compound = std::move(compound);

    int flags =
        body->getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (kinematic) {
        body->setMassProps(0.0f, btVector3(0, 0, 0));
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        // Must follow setMassProps: a mass of zero makes Bullet mark the body static, and writing
        // the flags afterwards undoes that.
        body->setCollisionFlags(flags);
        body->forceActivationState(DISABLE_DEACTIVATION);
    } else {
        body->setMassProps(rb->mass(), inertia);
        body->setCollisionFlags(flags);
        // Forced, because a plain activation change is ignored on a body whose deactivation is
        // disabled, as it is after being kinematic.
        body->forceActivationState(ACTIVE_TAG);
        body->setDeactivationTime(0.0f);
    }
    body->updateInertiaTensor();
    const RigidbodyConstraints c = rb->constraints();
    // A factor of 0 blocks an axis. Freezing the y position alone gives the linear factor (1, 0,
    // 1).
    auto frozen = [c](RigidbodyConstraints flag) { return (c & flag) != RigidbodyConstraints::None ? 0.0f : 1.0f; };
    body->setLinearFactor(btVector3(frozen(RigidbodyConstraints::FreezePositionX),
                                    frozen(RigidbodyConstraints::FreezePositionY),
                                    frozen(RigidbodyConstraints::FreezePositionZ)));
    body->setAngularFactor(btVector3(frozen(RigidbodyConstraints::FreezeRotationX),
                                     frozen(RigidbodyConstraints::FreezeRotationY),
                                     frozen(RigidbodyConstraints::FreezeRotationZ)));
    body->setFriction(kFriction);
    body->setRestitution(0.0f);
    // step applies drag itself, so Bullet's damping would slow the body twice.
    body->setDamping(0.0f, 0.0f);
    // The threshold is an energy per unit of mass, v * v / 2, turned into a speed: 0.005 gives
    // 0.1.
    const float sleepSpeed = std::sqrt(2.0f * std::max(rb->sleepThreshold(), 0.0f));
    body->setSleepingThresholds(sleepSpeed, sleepSpeed);
    const btTransform pose = bodyFrame(b.position, b.rotation, com);
    body->setWorldTransform(pose);
    // Bullet derives a kinematic body's velocity from the gap between these two poses, so they
    // start equal.
    body->setInterpolationWorldTransform(pose);
    // Without this flag, adding the body or changing the world's gravity would overwrite a gravity
    // of zero.
    if (rb->useGravity())
        body->setFlags(body->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    else
        body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    scene_.dynamics->addRigidBody(body, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    body->setGravity(rb->useGravity() ? ToBt(gravity) : btVector3(0, 0, 0));
    b.inWorld = true;
    if (kinematic) {
        body->setLinearVelocity(btVector3(0, 0, 0));
        body->setAngularVelocity(btVector3(0, 0, 0));
    } else {
        // Motion survives the rebuild except along frozen axes: (3, 2, 0) with the y position
        // frozen becomes (3, 0, 0).
        body->setLinearVelocity(linear * body->getLinearFactor());
        body->setAngularVelocity(angular * body->getAngularFactor());
    }
    // Joint frames are relative to the centre of mass, which may have moved.
    for (Joint* joint : joints_)
        if (joint->state_->a == &b || joint->state_->b == &b) joint->state_->dirty = true;
}

void PhysicsWorld::syncBody(Rigidbody* rb, BodyState& b, bool beforeStep) {
    if (!b.registered) return;
    const Transform* t = rb->transform();
    const Vector3 p = t->position();
    const Quaternion q = t->rotation();
    if (beforeStep && !b.compoundDirty) {
        // A part moved or turned relative to its body: rebuild the compound.
        const btTransform inverseFrame = ToBt(p, q).inverse();
        for (Collider* part : b.parts) {
            ColliderState& s = *part->state_;
            if (s.shapeDirty) {
                b.compoundDirty = true;
                break;
            }
            if (s.usable && !NearlySame(inverseFrame * colliderPose(part), s.childLocal)) {
                b.compoundDirty = true;
                break;
            }
        }
    }
    if (b.compoundDirty) {
        b.position = p;
        b.rotation = q;
        rebuildCompound(rb, b);
        return;
    }
    // writeBack stores the pose it wrote, so the result of a step is not mistaken here for a move
    // by a script.
    if (Same(p, b.position) && Same(q, b.rotation)) return;
    b.position = p;
    b.rotation = q;
    btRigidBody* body = b.body.get();
    const btTransform pose = bodyFrame(p, q, b.com);
    body->setWorldTransform(pose);
    // A kinematic body keeps its previous pose for the step, so Bullet gives it the velocity it
    // moved with; a dynamic body is teleported.
    if (!body->isKinematicObject()) {
        body->setInterpolationWorldTransform(pose);
        body->activate(true);
    }
    // Refreshes the bounds now, so the broadphase has the new place before the next step.
    if (b.inWorld) scene_.dynamics->updateSingleAabb(body);
}

void PhysicsWorld::writeBack(Rigidbody* rb, BodyState& b) {
    btRigidBody* body = b.body.get();
    // A kinematic body follows its transform rather than leading it, and a sleeping one has not
    // moved.
    if (!b.inWorld || body->isKinematicObject() || !body->isActive()) return;
    const btTransform& pose = body->getWorldTransform();
    const Quaternion q = FromBt(pose.getRotation()).normalized();
    const Vector3 p = FromBt(pose.getOrigin()) - q * b.com;
    Transform* t = rb->transform();
    t->SetPositionAndRotation(p, q);
    // Read back rather than taken from p and q: storing under a parent can round the values, and
    // the exact comparison in syncBody would then see a teleport and wake the body.
    b.position = t->position();
    b.rotation = t->rotation();
}

// ---------------------------------------------------------------------------------------------
// Joints

void PhysicsWorld::add(Joint* joint) {
    if (!joint->state_) joint->state_ = std::make_unique<JointState>();
    JointState& js = *joint->state_;
    if (js.registered) return;
    js.registered = true;
    js.dirty = true;
    joints_.push_back(joint);
}

void PhysicsWorld::remove(Joint* joint) {
    if (!joint->state_ || !joint->state_->registered) return;
    JointState& js = *joint->state_;
    if (js.constraint) scene_.dynamics->removeConstraint(js.constraint.get());
    js.constraint.reset();
    js.a = js.b = nullptr;
    js.registered = false;
    std::erase(joints_, joint);
}

void PhysicsWorld::jointChanged(Joint* joint) {
    if (joint->state_) joint->state_->dirty = true;
}

void PhysicsWorld::rebuildJoint(Joint* joint, JointState& js) {
    js.dirty = false;
    if (js.constraint) scene_.dynamics->removeConstraint(js.constraint.get());
    js.constraint.reset();
    js.a = js.b = nullptr;
    Rigidbody* own = joint->GetComponent<Rigidbody>();
    if (!own || !own->state_ || !own->state_->inWorld) return;
    Rigidbody* other = joint->connectedBody();
    if (other && (!other->state_ || !other->state_->inWorld)) return;
    js.a = own->state_.get();
    js.b = other ? other->state_.get() : nullptr;

    const Vector3 worldAnchor = own->transform()->TransformPoint(joint->anchor());
    // Worked out once. Measuring again on a later rebuild would make a spring lose the offset it
    // started with.
    if (joint->autoConfigureConnectedAnchor() && !joint->anchorsConfigured_) {
        joint->connectedAnchor_ = other ? other->transform()->InverseTransformPoint(worldAnchor) : worldAnchor;
        joint->anchorsConfigured_ = true;
    }
    if (dynamic_cast<SpringJoint*>(joint)) return;  // a force, applied each step

    btRigidBody* bodyA = js.a->body.get();
    // A joint without a second body is tied to Bullet's fixed body at the identity pose, so frameB
    // is then in world coordinates.
    btRigidBody& bodyB = js.b ? *js.b->body : btTypedConstraint::getFixedBody();
    const btTransform worldA = bodyA->getWorldTransform();
    const btTransform worldB = js.b ? js.b->body->getWorldTransform() : btTransform::getIdentity();
    // Frames at the anchor with the joint axis as x.
    Vector3 axis = joint->axis().normalized();
    // A zero axis has no direction, so the joint falls back to x.
    if (axis == Vector3::zero) axis = Vector3::right;
    const Vector3 worldAxis = own->transform()->TransformDirection(axis).normalized();
    const btQuaternion axisRotation = ToBt(Quaternion::FromToRotation(Vector3::right, worldAxis));
    const btTransform anchorWorld(axisRotation, ToBt(worldAnchor));
    // Both frames are derived from one world anchor, so the joint starts without error and nothing
    // snaps when it is built.
    const btTransform frameA = worldA.inverse() * anchorWorld;
    const btTransform frameB = worldB.inverse() * anchorWorld;
    if (auto* character = dynamic_cast<CharacterJoint*>(joint)) {
        auto cone = std::make_unique<btConeTwistConstraint>(*bodyA, bodyB, frameA, frameB);
        const float deg = SIMD_PI / 180.0f;
        // The cone-twist constraint has a single twist limit for both directions, so the wider one
        // is used: -20 and 70 allow 70 either way.
        const float twist =
            std::max(std::abs(character->lowTwistLimit().limit), std::abs(character->highTwistLimit().limit));
        cone->setLimit(std::max(character->swing1Limit().limit, 0.0f) * deg,
                       std::max(character->swing2Limit().limit, 0.0f) * deg, twist * deg);
        js.constraint = std::move(cone);
    } else {
        js.constraint = std::make_unique<btFixedConstraint>(*bodyA, bodyB, frameA, frameB);
    }
    // Bullet compares the impulse of one step, so the force is multiplied by the step length: 100
    // at 0.02 s gives 2. An infinite force leaves the joint unbreakable.
    if (std::isfinite(joint->breakForce()))
        js.constraint->setBreakingImpulseThreshold(joint->breakForce() * Time::fixedDeltaTime());
    // The second argument turns collisions between the linked bodies off, hence the negation.
    scene_.dynamics->addConstraint(js.constraint.get(), !joint->enableCollision());
}

void PhysicsWorld::applySprings(float dt) {
    (void)dt;
    for (Joint* joint : joints_) {
        auto* spring = dynamic_cast<SpringJoint*>(joint);
        JointState& js = *joint->state_;
        if (!spring || !js.a || !js.a->inWorld) continue;
        Rigidbody* own = joint->GetComponent<Rigidbody>();
        Rigidbody* other = joint->connectedBody();
        if (!own) continue;
        const Vector3 pa = own->transform()->TransformPoint(joint->anchor());
        const Vector3 pb =
            other ? other->transform()->TransformPoint(joint->connectedAnchor()) : joint->connectedAnchor();
        const Vector3 d = pb - pa;
        const float dist = d.magnitude();
        float stretch = 0.0f;
        // Inside the range plus tolerance the spring is slack. With a maximum of 2 and a tolerance
        // of 0.025, a distance of 2.02 gives 0 and 2.5 gives 0.5. Below the minimum the stretch is
        // negative and pushes the ends apart.
        if (dist > spring->maxDistance() + spring->tolerance())
            stretch = dist - spring->maxDistance();
        else if (dist < spring->minDistance() - spring->tolerance())
            stretch = dist - spring->minDistance();
        // Ends that coincide give no direction to push along.
        if (stretch == 0.0f || dist < 1e-6f) continue;
        const Vector3 dir = d / dist;
        btRigidBody* bodyA = js.a->body.get();
        btRigidBody* bodyB = js.b && js.b->inWorld ? js.b->body.get() : nullptr;
        const btVector3 relA = ToBt(pa) - bodyA->getCenterOfMassPosition();
        Vector3 relativeVelocity = -FromBt(bodyA->getVelocityInLocalPoint(relA));
        btVector3 relB(0, 0, 0);
        if (bodyB) {
            relB = ToBt(pb) - bodyB->getCenterOfMassPosition();
            relativeVelocity += FromBt(bodyB->getVelocityInLocalPoint(relB));
        }
        // Pulls the first body towards the other end. Spring 10, stretch 0.5, damper 0.2 and ends
        // parting at speed 1 give 10 * 0.5 + 0.2 * 1 = 5.2.
        const Vector3 force =
            dir * (spring->spring() * stretch + spring->damper() * Vector3::Dot(relativeVelocity, dir));
        if (!bodyA->isKinematicObject()) {
            bodyA->applyForce(ToBt(force), relA);
            bodyA->activate(true);
        }
        if (bodyB && !bodyB->isKinematicObject()) {
            // The opposite force at the other end keeps the pair's total momentum unchanged.
            bodyB->applyForce(ToBt(-force), relB);
            bodyB->activate(true);
        }
    }
}

// ---------------------------------------------------------------------------------------------
// The step

void PhysicsWorld::pruneFilteredPairs() {
    PairPruner pruner(scene_.filter.get());
    scene_.dynamics->getPairCache()->processAllOverlappingPairs(&pruner, scene_.dispatcher.get());
    // Pruning can only take pairs away. Refreshing the proxies lets the broadphase find pairs that
    // a rule change has newly allowed.
    if (filtersChanged_) {
        filtersChanged_ = false;
        scene_.refreshProxies(BulletScene::Wake::Dynamic);
    }
}

void PhysicsWorld::step() {
    const float dt = Time::fixedDeltaTime();
    if (dt <= 0.0f) return;
    // Requested moves go through the transform and reach Bullet in the sync below. A kinematic
    // body thereby gets a velocity and can push others, while a dynamic one jumps. Each request is
    // used once.
    for (Rigidbody* rb : bodies_) {
        BodyState& b = *rb->state_;
        if (b.hasMovePosition || b.hasMoveRotation) {
            Transform* t = rb->transform();
            t->SetPositionAndRotation(b.hasMovePosition ? b.movePosition : t->position(),
                                      b.hasMoveRotation ? b.moveRotation : t->rotation());
            b.hasMovePosition = b.hasMoveRotation = false;
        }
    }
    sync(true);
    pruneFilteredPairs();
    // Joints need their bodies in the world, which the sync above has seen to.
    for (Joint* joint : joints_)
        if (joint->state_->dirty) rebuildJoint(joint, *joint->state_);
    applySprings(dt);
    for (Rigidbody* rb : bodies_) {
        BodyState& b = *rb->state_;
        btRigidBody* body = b.body.get();
        if (!b.inWorld) continue;
        if (!body->isKinematicObject() && body->isActive()) {
            // Drag 5 at 0.02 s keeps 0.9 of the speed. Drag 100 would give -1 and reverse the
            // motion, so the factor stops at 0.
            const float linear = std::max(0.0f, 1.0f - rb->drag() * dt);
            const float angular = std::max(0.0f, 1.0f - rb->angularDrag() * dt);
            body->setLinearVelocity(body->getLinearVelocity() * linear);
            body->setAngularVelocity(body->getAngularVelocity() * angular);
        }
        // Kept from before the solver runs, because by the time a contact is reported the solver
        // has changed the approach speed.
        b.preVelocity = FromBt(body->getLinearVelocity());
        b.preAngularVelocity = FromBt(body->getAngularVelocity());
    }
    // Zero substeps makes Bullet advance by exactly dt, with no time carried over and no
    // interpolation.
    scene_.dynamics->stepSimulation(dt, 0, dt);
    for (Rigidbody* rb : bodies_) {
        BodyState& b = *rb->state_;
        if (!b.inWorld) continue;
        btRigidBody* body = b.body.get();
        const btVector3 w = body->getAngularVelocity();
        const float limit = rb->maxAngularVelocity();
        if (w.length2() > limit * limit) body->setAngularVelocity(w.normalized() * limit);
        writeBack(rb, b);
    }
    // Triggers riding on bodies follow them.
    for (Collider* c : colliders_) {
        ColliderState& s = *c->state_;
        // Has to follow the write-backs, since colliderPose reads the transforms they update.
        if (s.object && s.attached) placeOwnObject(c, s);
    }
    for (std::size_t i = 0; i < joints_.size(); ++i) {
        Joint* joint = joints_[i];
        JointState& js = *joint->state_;
        // Bullet disables a constraint whose impulse passed its threshold; that is the sign that
        // the joint broke.
        if (js.constraint && !js.constraint->isEnabled()) {
            scene_.dynamics->removeConstraint(js.constraint.get());
            js.constraint.reset();
            Object::Destroy(joint);
        }
    }
    // Messages come last, so the handlers see transforms, triggers and joints as they stand after
    // the step.
    dispatchContacts(collectContacts());
}

// Finds the collider behind one side of a contact. An object outside a compound has one collider;
// for a body, the contact's indices pick the child.
Collider* PhysicsWorld::resolveChild(const btCollisionObject* object, int partId, int index) const {
    const ProxyInfo* info = InfoOf(object);
    if (!info) return nullptr;
    if (info->role != ProxyInfo::Role::Body) return info->collider;
    const BodyState* b = info->body;
    if (!b || !b->compound) return nullptr;
    const btCompoundShape& compound = *b->compound;
    if (partId == -1 && index >= 0 && index < compound.getNumChildShapes()) {
        const ProxyInfo* child = InfoOf(compound.getChildShape(index));
        return child ? child->collider : nullptr;
    }
    // A mesh child reports its triangle instead of its place in the compound.
    for (int i = 0; i < compound.getNumChildShapes(); ++i)
        if (compound.getChildShape(i)->isConcave()) {
            const ProxyInfo* child = InfoOf(compound.getChildShape(i));
            return child ? child->collider : nullptr;
        }
    return nullptr;
}

PhysicsWorld::Pairs PhysicsWorld::collectContacts() {
    auto resolve = [this](const btCollisionObject* object, int partId, int index) {
        return resolveChild(object, partId, index);
    };
    auto addPoint = [](PairRecord& rec, const btManifoldPoint& pt, bool swap) {
        const Vector3 normalOnB = FromBt(pt.m_normalWorldOnB);
        ContactPoint cp;
        cp.point = FromBt((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f);
        // Bullet's normal points from its second object towards its first. With swap set it is
        // reversed, so a record may hold its colliders the other way round.
        cp.normal = swap ? -normalOnB : normalOnB;
        cp.thisCollider = rec.a;
        cp.otherCollider = rec.b;
        // Negative when the shapes overlap.
        cp.separation = pt.getDistance();
        // Adds up over the points: two upward normals with impulses 3 and 2 give (0, 5, 0).
        rec.impulse += cp.normal * pt.getAppliedImpulse();
        rec.points.push_back(cp);
    };
    return CollectPairs<PhysicsWorld, PairRecord>(*scene_.dispatcher, resolve, addPoint);
}

// Controllers report their own velocity, and a collider without a body in the world counts as
// standing still. before selects the velocity saved ahead of the solver.
Vector3 PhysicsWorld::velocityOf(const Collider* collider, bool before) const {
    if (!collider || !collider->state_) return Vector3::zero;
    if (const auto* cc = dynamic_cast<const CharacterController*>(collider)) return cc->velocity();
    const Rigidbody* rb = collider->state_->attached;
    if (!rb || !rb->state_ || !rb->state_->inWorld) return Vector3::zero;
    return before ? rb->state_->preVelocity : FromBt(rb->state_->body->getLinearVelocity());
}

void PhysicsWorld::forgetPairs(const Collider* collider) {
    if (!collider->state_) return;
    // Looked up by sequence number, so this must run before the collider is registered again and
    // gets a new one.
    contacts_.forget(collider->state_->sequence);
}

void PhysicsWorld::dispatchContacts(Pairs current) {
    static const ContactMessages<Collider, Collision> messages{
        {&MonoBehaviour::OnTriggerEnter, &MonoBehaviour::OnTriggerStay, &MonoBehaviour::OnTriggerExit},
        {&MonoBehaviour::OnCollisionEnter, &MonoBehaviour::OnCollisionStay, &MonoBehaviour::OnCollisionExit}};
    // Builds both sides' view of one contact, each with the other collider as its partner and
    // vectors of opposite sign.
    auto collisionsOf = [this](const ContactEvent<PairRecord>& e, Collider* a, Collider* b) {
        const bool enter = e.phase == ContactPhase::Enter;
        std::pair<Collision, Collision> views;
        Collision& forA = views.first;
        forA.collider = b;
        forA.rigidbody = b->attachedRigidbody();
        // The first contact uses the speeds before the solver, as those afterwards no longer show
        // the impact. If a falls at 5 onto a resting b, a sees (0, 5, 0).
        forA.relativeVelocity = velocityOf(b, enter) - velocityOf(a, enter);
        forA.impulse = e.pair.impulse;
        forA.contacts = e.pair.points;
        Collision& forB = views.second;
        forB.collider = a;
        forB.rigidbody = a->attachedRigidbody();
        forB.relativeVelocity = -forA.relativeVelocity;
        forB.impulse = -e.pair.impulse;
        forB.contacts.reserve(e.pair.points.size());
        for (const ContactPoint& p : e.pair.points)
            forB.contacts.push_back({p.point, -p.normal, p.otherCollider, p.thisCollider, p.separation});
        return views;
    };
    SendContactEvents(contacts_.advance(std::move(current)), messages, collisionsOf);
}

// Decides whether a query may report a collider; null and unregistered ones are refused.
bool QueryFilter::accepts(const Collider* collider) const {
    const ColliderState* state = collider ? PhysicsWorld::stateOf(collider) : nullptr;
    if (!state || !state->registered) return false;
    // One bit per layer: layer 5 passes when the bit worth 32 is set. Masking with 31 keeps the
    // shift between 0 and 31.
    if (!((layerMask >> (collider->gameObject()->layer() & 31)) & 1)) return false;
    return hitTriggers || !collider->isTrigger();
}

}  // namespace engine::detail
