#pragma once
// Internal to the stand-in: the Bullet scene behind the physics components. Game code uses
// Physics, the colliders and Rigidbody; only the physics sources include this header.
//
// Every collider gets its own Bullet shape, built at world scale. A collider that moves with a
// Rigidbody (non-trigger, at or below the body) is a child of that body's compound shape; every
// other collider (static colliders, triggers, character controllers) is a collision object of
// its own. Broadphase pairs are filtered by one callback that applies the engine's rules (layer
// matrix, ignored pairs, which pairs report at all); compound children are filtered one by one.

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/physics/BulletScene.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/CollisionRules.h"
#include "engine/physics/ContactBook.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

namespace engine {
class TerrainCollider;
}

namespace engine::detail {

inline btVector3 ToBt(Vector3 v) { return btVector3(v.x, v.y, v.z); }
inline Vector3 FromBt(const btVector3& v) { return Vector3(v.x(), v.y(), v.z()); }
inline btQuaternion ToBt(Quaternion q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline Quaternion FromBt(const btQuaternion& q) { return Quaternion(q.x(), q.y(), q.z(), q.w()); }
inline btTransform ToBt(Vector3 p, Quaternion q) { return btTransform(ToBt(q.normalized()), ToBt(p)); }

struct BodyState;

// What a Bullet shape or collision object stands for; their user pointers point at one.
// The first byte tells 3D proxies from 2D ones (Proxy2D), since Bullet's compound filter is global.
struct ProxyInfo {
    enum class Role : std::uint8_t { Static, Trigger, Controller, Body, Query };
    std::uint8_t dimension = 3;
    Role role = Role::Static;
    Collider* collider = nullptr;
    BodyState* body = nullptr;
};

struct ColliderState {
    ProxyInfo proxy;
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionShape> innerShape;  // the mesh a scaled or hull shape is made of
    std::unique_ptr<btTriangleIndexVertexArray> meshArray;
    std::vector<float> vertices;  // world-scaled, in the collider's frame
    std::vector<int> indices;
    std::vector<Vector2> uvs;
    std::vector<float> heights;
    std::unique_ptr<btCollisionObject> object;            // own object, when not part of a body
    BodyState* body = nullptr;                            // the compound it is a child of
    Rigidbody* attached = nullptr;                        // the body it moves with (triggers included)
    btTransform childLocal = btTransform::getIdentity();  // relative to the body's transform
    Vector3 shapeOffset;  // from the transform's origin to the shape's, in the transform's rotated frame
    Vector3 position;
    Quaternion rotation;
    Vector3 scale;
    Vector3 shapeScale;
    std::uint64_t sequence = 0;
    std::uint64_t terrainVersion = 0;
    int layer = 0;
    TerrainCollider* terrain = nullptr;  // set for terrain colliders, whose data may change
    const Transform* transform = nullptr;
    bool upright = false;  // ignores the transform's rotation (controllers, terrains)
    bool registered = false;
    bool posed = false;
    bool shapeDirty = true;
    bool usable = false;  // a shape could be built
    bool refusedLogged = false;
};

struct BodyState {
    ProxyInfo proxy;
    Rigidbody* owner = nullptr;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btSphereShape> placeholder;
    std::unique_ptr<btRigidBody> body;
    std::vector<Collider*> parts;
    Vector3 com;  // centre of mass from the transform's origin, in its rotated frame
    Vector3 position;
    Quaternion rotation;
    Vector3 preVelocity;
    Vector3 preAngularVelocity;
    Vector3 movePosition;
    Quaternion moveRotation;
    bool hasMovePosition = false;
    bool hasMoveRotation = false;
    bool compoundDirty = true;
    bool inWorld = false;
    bool registered = false;
};

struct JointState {
    std::unique_ptr<btTypedConstraint> constraint;
    BodyState* a = nullptr;
    BodyState* b = nullptr;
    bool dirty = true;
    bool registered = false;
};

// The transforms' change count, when the Transform keeps one: a query then skips the sync while no
// transform changed since the last one. Without it (0) every query compares every collider's pose.
template <class T = Transform>
std::uint64_t TransformChanges() {
    if constexpr (requires { T::changeCount(); })
        return static_cast<std::uint64_t>(T::changeCount());
    else
        return 0;
}

// A ray's or sweep's hit normal: world space, unit length, facing against the direction of travel.
Vector3 FacingNormal(const btVector3& normal, bool normalInWorldSpace, const btCollisionObject* object,
                     Vector3 direction);

// A query's layer mask and trigger handling.
struct QueryFilter {
    int layerMask = Physics::DefaultRaycastLayers;
    bool hitTriggers = true;
    bool accepts(const Collider* collider) const;
};

// First in the fixed step, so that fixed-step waits see this step's contacts.
class PhysicsWorld : public WorldSingleton<PhysicsWorld, -100> {
public:
    static ColliderState* stateOf(const Collider* collider) noexcept { return collider->state_.get(); }

    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // Settings.
    Vector3 gravity{0.0f, -9.81f, 0.0f};
    bool queriesHitTriggers = true;
    bool queriesHitBackfaces = false;
    bool autoSyncTransforms = true;
    float bounceThreshold = 2.0f;
    float defaultContactOffset = 0.01f;
    void applyGravity();
    bool layersCollide(int a, int b) const noexcept { return rules_.layersCollide(a, b); }
    void setLayersCollide(int a, int b, bool collide);
    void setIgnored(const Collider* a, const Collider* b, bool ignore);
    bool ignored(const Collider* a, const Collider* b) const;
    // Whether two colliders may touch at all (matrix, ignored pairs, their bodies).
    bool collidersMayTouch(const Collider* a, const Collider* b) const;
    bool pairAllowed(const ProxyInfo* a, const ProxyInfo* b) const;
    void filtersChanged() noexcept { filtersChanged_ = true; }

    // Components.
    void add(Collider* collider);
    void remove(Collider* collider);
    void shapeChanged(Collider* collider);
    void add(Rigidbody* body);
    void remove(Rigidbody* body);
    void bodyChanged(Rigidbody* body);
    void add(Joint* joint);
    void remove(Joint* joint);
    void jointChanged(Joint* joint);

    // Pushes transforms moved by code into Bullet; before a step it also re-checks which body
    // each collider moves with.
    void sync(bool beforeStep);
    void syncForQuery() {
        if (holdSync_) return;
        if (autoSyncTransforms)
            sync(false);
        else if (topologyDirty_)
            resolveHomes();
    }
    void step();

    // Queries.
    bool raycast(Vector3 origin, Vector3 direction, float maxDistance, const QueryFilter& filter, RaycastHit* hit,
                 std::vector<RaycastHit>* all);
    bool raycastCollider(const Collider* collider, Vector3 origin, Vector3 direction, float maxDistance,
                         RaycastHit& hit);
    bool sweep(const btConvexShape& shape, const btTransform& from, Vector3 direction, float maxDistance,
               const QueryFilter& filter, RaycastHit* hit, std::vector<RaycastHit>* all);
    std::vector<Collider*> overlap(const btCollisionShape& shape, const btTransform& pose, const QueryFilter& filter,
                                   bool firstOnly);

    // Character controllers.
    CollisionFlags move(CharacterController* controller, Vector3 motion);

    // Pose and bounds of a collider as its transform places it now.
    btTransform colliderPose(const Collider* collider) const;
    Bounds colliderBounds(const Collider* collider);
    Collider* resolveChild(const btCollisionObject* object, int partId, int index) const;

    btDiscreteDynamicsWorld* dynamics() noexcept { return scene_.dynamics.get(); }

private:
    struct PairRecord : ContactPair<Collider, ContactPoint> {
        Vector3 impulse;  // on a
    };
    using Pairs = ContactBook<PairRecord>::Pairs;

    void rebuildShape(Collider* collider, ColliderState& state);
    void placeOwnObject(Collider* collider, ColliderState& state);
    void detach(Collider* collider, ColliderState& state);
    void attachOwnObject(Collider* collider, ColliderState& state);
    void resolveHomes();
    Rigidbody* findBody(const Collider* collider) const;
    void rebuildCompound(Rigidbody* body, BodyState& state);
    btTransform bodyFrame(Vector3 position, Quaternion rotation, Vector3 com) const;
    void syncBody(Rigidbody* body, BodyState& state, bool beforeStep);
    void writeBack(Rigidbody* body, BodyState& state);
    void rebuildJoint(Joint* joint, JointState& state);
    void applySprings(float dt);
    void pruneFilteredPairs();
    Pairs collectContacts();
    void dispatchContacts(Pairs current);
    Vector3 velocityOf(const Collider* collider, bool before) const;
    void forgetPairs(const Collider* collider);

    BulletScene scene_;

    std::vector<Collider*> colliders_;
    // The colliders' states and last synced poses, in the same order, packed for the sync's scan.
    struct SyncedPose {
        const Transform* transform;
        ColliderState* state;
        TerrainCollider* terrain;
        Vector3 position;
        Quaternion rotation;
        Vector3 scale;
        bool posed;
    };
    std::vector<SyncedPose> poses_;
    void syncPose(SyncedPose& pose);
    // The poses below the transforms changed since the last sync, into moved_; false when
    // they cannot be told apart from the rest (the change list overflowed, or the walk would
    // visit more than a whole scan).
    bool collectMoved();
    // The poses' indices by transform, sorted, for finding the colliders below a moved transform;
    // rebuilt after a collider came or went.
    std::vector<std::pair<const Transform*, std::uint32_t>> posesByTransform_;
    bool posesByTransformStale_ = true;
    std::vector<const Transform*> walk_;  // reused by collectMoved
    std::vector<std::uint32_t> moved_;    // the poses collectMoved found, in registration order
    // The colliders by layer, for the yes-or-no rays whose layers hold few of them; listed again after
    // a collider came, went or got a new Bullet object, a body took a part, or a layer changed.
    bool anyHitAmongFew(const QueryFilter& filter, const btVector3& from, const btVector3& to,
                        btCollisionWorld::RayResultCallback& callback);
    struct LayerEntry {
        const btCollisionObject* object;
        Collider* collider;
    };
    std::vector<LayerEntry> byLayer_[32];
    std::uint32_t bodyLayers_ = 0;  // the layers holding a part of a body's compound
    bool byLayerStale_ = true;
    std::uint64_t byLayerLayers_ = 0;
    std::vector<Rigidbody*> bodies_;
    std::vector<Joint*> joints_;
    CollisionRules rules_;
    ContactBook<PairRecord> contacts_;
    std::uint64_t nextSequence_ = 1;
    bool topologyDirty_ = true;
    // The parent and layer change counts at the last resolveHomes: a step re-homes colliders
    // only when one of them moved on, or a collider or body came or went.
    std::uint64_t homedParents_ = 0;
    std::uint64_t homedLayers_ = 0;
    bool filtersChanged_ = false;
    bool holdSync_ = false;                   // inside a controller's move: the scene is in step already
    std::uint64_t syncedChanges_ = 0;         // the transforms' change count at the last sync
    std::uint64_t syncedTerrainChanges_ = 0;  // the terrains' height change count at the last sync
};

}  // namespace engine::detail
