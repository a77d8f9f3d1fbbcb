/*
 * Declares the 2D world and the states it keeps for components. Collider2DState and Body2DState
 * own the Bullet objects and remember the last pose seen, so changes can be detected by
 * comparison. Each embeds a Proxy2D that Bullet's user pointers refer to, so a state must stay at
 * its address while its objects exist. Flags such as compoundDirty and topologyDirty_ collect
 * changes until sync() acts on them.
 */
#pragma once
// Internal to the stand-in: the 2D physics scene, a second Bullet world whose bodies are held to
// the x-y plane (moving in x and y, turning about z). Shapes are slabs one unit thick around z = 0.
// As in 3D, the colliders of a body are children of its compound; triggers and static colliders
// are objects of their own.

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/physics/BulletScene.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/CollisionRules.h"
#include "engine/physics/ContactBook.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine::detail {

struct Body2DState;

struct Proxy2D {
    // The order matters: pairAllowed sorts a pair by these values.
    enum class Role : std::uint8_t { Static, Trigger, Body, Query };
    std::uint8_t dimension = 2;  // as ProxyInfo's first byte
    Role role = Role::Static;
    // Set for static and trigger proxies. Body proxies use the body field instead.
    Collider2D* collider = nullptr;
    Body2DState* body = nullptr;
};

struct Collider2DState {
    Proxy2D proxy;
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> object;
    // The body whose compound holds this collider, null while it has an object of its own. A
    // trigger on a rigidbody has attached set but body null.
    Body2DState* body = nullptr;
    Rigidbody2D* attached = nullptr;
    Vector3 position;
    float angle = 0.0f;
    // Scale baked into shape; a different Transform scale makes sync() rebuild it.
    Vector2 scale;
    std::uint64_t sequence = 0;
    bool registered = false;
    // The shape must be built again before its next use.
    bool shapeDirty = true;
    // False until the first sync after registration, which then treats the collider as moved.
    bool posed = false;
};

struct Body2DState {
    Proxy2D proxy;
    Rigidbody2D* owner = nullptr;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btSphereShape> placeholder;
    std::unique_ptr<btRigidBody> body;
    // Colliders in the compound, sorted by sequence.
    std::vector<Collider2D*> parts;
    // Pose last exchanged with the Transform, in either direction; syncBody compares against it to
    // notice outside edits.
    Vector3 position;
    float angle = 0.0f;
    // Velocity just before the last simulation step, used for the relative velocity in Enter
    // messages.
    Vector2 preVelocity;
    // Target for the next step, meaningful only while hasMovePosition is set; step() applies it
    // once and clears the flag.
    Vector2 movePosition;
    float moveRotation = 0.0f;
    bool hasMovePosition = false;
    bool hasMoveRotation = false;
    bool compoundDirty = true;
    bool inWorld = false;
    bool registered = false;
};

// After the 3D world in the fixed step.
class PhysicsWorld2D : public WorldSingleton<PhysicsWorld2D, -90> {
public:
    PhysicsWorld2D();
    ~PhysicsWorld2D();
    PhysicsWorld2D(const PhysicsWorld2D&) = delete;
    PhysicsWorld2D& operator=(const PhysicsWorld2D&) = delete;

    // Call applyGravity() after changing this.
    Vector2 gravity{0.0f, -9.81f};
    bool queriesHitTriggers = true;
    bool queriesStartInColliders = true;
    void applyGravity();
    bool layersCollide(int a, int b) const noexcept { return rules_.layersCollide(a, b); }
    void setLayersCollide(int a, int b, bool collide);
    void setIgnored(const Collider2D* a, const Collider2D* b, bool ignore);
    bool ignored(const Collider2D* a, const Collider2D* b) const;
    bool mayTouch(const Collider2D* a, const Collider2D* b) const;
    bool pairAllowed(const Proxy2D* a, const Proxy2D* b) const;

    void add(Collider2D* collider);
    void remove(Collider2D* collider);
    void shapeChanged(Collider2D* collider);
    void add(Rigidbody2D* body);
    void remove(Rigidbody2D* body);
    void bodyChanged(Rigidbody2D* body);

    // Run this before reading Bullet state directly; the queries and bounds() do so themselves,
    // while pose() and resolve() do not.
    void sync();
    void step();

    // Queries; layerMask and depth filter, nearest first.
    std::vector<RaycastHit2D> raycast(Vector2 origin, Vector2 direction, float distance, int layerMask, float minDepth,
                                      float maxDepth, bool all);
    std::vector<Collider2D*> overlapCircle(Vector2 point, float radius, int layerMask, bool firstOnly);
    Bounds bounds(const Collider2D* collider);
    Collider2D* resolve(const btCollisionObject* object, int partId, int index) const;
    btTransform pose(const Collider2D* collider) const;
    static Collider2DState* stateOf(const Collider2D* collider) noexcept { return collider->state_.get(); }

private:
    using PairRecord = ContactPair<Collider2D, ContactPoint2D>;

    void rebuildShape(Collider2D* collider, Collider2DState& s);
    void detach(Collider2D* collider, Collider2DState& s);
    void attachOwnObject(Collider2D* collider, Collider2DState& s);
    void placeOwnObject(Collider2D* collider, Collider2DState& s);
    void resolveHomes();
    void rebuildCompound(Rigidbody2D* rb, Body2DState& b);
    void syncBody(Rigidbody2D* rb, Body2DState& b);
    Vector2 velocityOf(const Collider2D* collider, bool before) const;
    void forgetPairs(const Collider2D* collider);
    void refreshPairs();
    void contacts();

    BulletScene scene_;

    // Not owned. Components have to be removed before they are destroyed.
    std::vector<Collider2D*> colliders_;
    std::vector<Rigidbody2D*> bodies_;
    CollisionRules rules_;
    ContactBook<PairRecord> contacts_;
    std::uint64_t nextSequence_ = 1;
    // Set when a collider or body is added, or when a change may move a collider to another home.
    bool topologyDirty_ = true;
};

}  // namespace engine::detail
