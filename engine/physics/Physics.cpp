/*
 * Forwards the public physics calls to the one shared PhysicsWorld, which holds the settings and
 * does the searching. A query turns its layer mask and trigger choice into a QueryFilter, builds a
 * temporary Bullet shape if it has a volume, and hands both to the world's raycast, sweep or
 * overlap. Single-hit forms pass a RaycastHit to fill and the "All" forms pass a list, with null
 * for whichever is not wanted. Radii, box sizes and layer numbers are checked or adjusted here
 * before the world sees them.
 */
#include "engine/physics/Physics.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include <cmath>
#include <string>

#include "engine/log/Debug.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {

using detail::PhysicsWorld;
using detail::QueryFilter;

// The world's queriesHitTriggers setting is the default, and an explicit Ignore or Collide
// overrides it. With the setting on, Ignore still gives false. The setting is read on every query,
// so a change applies from the next one.
QueryFilter Filter(int layerMask, QueryTriggerInteraction interaction) {
    PhysicsWorld& world = PhysicsWorld::get();
    bool triggers = world.queriesHitTriggers;
    if (interaction == QueryTriggerInteraction::Ignore) triggers = false;
    if (interaction == QueryTriggerInteraction::Collide) triggers = true;
    return QueryFilter{layerMask, triggers};
}

// Layers are bits of a 32-bit mask, so 0 to 31 are the usable numbers.
bool ValidLayer(int layer) { return layer >= 0 && layer < 32; }

// A capsule between two sphere centres: its shape and its pose (Bullet's capsules run along y).
struct Capsule {
    btCapsuleShape shape;
    btTransform pose;
};

// The height given to Bullet is the distance between the sphere centres, without the caps. Points
// (0,0,0) and (0,2,0) with radius 0.5 give height 2 and a pose centred at (0,1,0), so the whole
// capsule is 3 tall.
Capsule MakeCapsule(Vector3 point1, Vector3 point2, float radius) {
    const Vector3 axis = point2 - point1;
    const float length = axis.magnitude();
    // Points that nearly coincide have no usable direction, and dividing by their length could
    // give infinities or NaN. The identity turn serves instead, since such a capsule is
    // practically a sphere.
    const Quaternion turn =
        length > 1e-6f ? Quaternion::FromToRotation(Vector3::up, axis / length) : Quaternion::identity;
    return Capsule{btCapsuleShape(std::max(radius, 1e-4f), length), detail::ToBt((point1 + point2) * 0.5f, turn)};
}

}  // namespace

Vector3 Physics::gravity() { return PhysicsWorld::get().gravity; }
// Storing the value is not enough: applyGravity() must follow, and it has to come after the
// assignment to see the new vector.
void Physics::setGravity(Vector3 value) {
    PhysicsWorld& world = PhysicsWorld::get();
    world.gravity = value;
    world.applyGravity();
}
bool Physics::queriesHitTriggers() { return PhysicsWorld::get().queriesHitTriggers; }
void Physics::setQueriesHitTriggers(bool value) { PhysicsWorld::get().queriesHitTriggers = value; }
bool Physics::queriesHitBackfaces() { return PhysicsWorld::get().queriesHitBackfaces; }
void Physics::setQueriesHitBackfaces(bool value) { PhysicsWorld::get().queriesHitBackfaces = value; }
bool Physics::autoSyncTransforms() { return PhysicsWorld::get().autoSyncTransforms; }
void Physics::setAutoSyncTransforms(bool value) { PhysicsWorld::get().autoSyncTransforms = value; }
void Physics::SyncTransforms() { PhysicsWorld::get().sync(false); }
float Physics::bounceThreshold() { return PhysicsWorld::get().bounceThreshold; }
void Physics::setBounceThreshold(float value) { PhysicsWorld::get().bounceThreshold = value; }
float Physics::defaultContactOffset() { return PhysicsWorld::get().defaultContactOffset; }
void Physics::setDefaultContactOffset(float value) {
    // Zero, negative and NaN values all fail this test and silently leave the old offset in place.
    if (value > 0.0f) PhysicsWorld::get().defaultContactOffset = value;
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                      QueryTriggerInteraction interaction) {
    // Both outputs are null because the caller wants only the yes or no answer.
    return PhysicsWorld::get().raycast(origin, direction, maxDistance, Filter(layerMask, interaction), nullptr,
                                       nullptr);
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hitInfo, float maxDistance, int layerMask,
                      QueryTriggerInteraction interaction) {
    return PhysicsWorld::get().raycast(origin, direction, maxDistance, Filter(layerMask, interaction), &hitInfo,
                                       nullptr);
}

bool Physics::Raycast(const Ray& ray, float maxDistance, int layerMask, QueryTriggerInteraction interaction) {
    return Raycast(ray.origin, ray.direction(), maxDistance, layerMask, interaction);
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hitInfo, float maxDistance, int layerMask,
                      QueryTriggerInteraction interaction) {
    return Raycast(ray.origin, ray.direction(), hitInfo, maxDistance, layerMask, interaction);
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask,
                                            QueryTriggerInteraction interaction) {
    return RaycastAll(ray.origin, ray.direction(), maxDistance, layerMask, interaction);
}

// The returned bool is dropped, as an empty list already says that nothing was hit. The hits are
// returned in the order the world left them, with no sorting here.
std::vector<RaycastHit> Physics::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                                            QueryTriggerInteraction interaction) {
    std::vector<RaycastHit> hits;
    PhysicsWorld::get().raycast(origin, direction, maxDistance, Filter(layerMask, interaction), nullptr, &hits);
    return hits;
}

// The segment becomes a ray with a length limit: from (0,0,0) to (0,3,4) the limit is 5. The
// direction is passed unnormalised, so this relies on the world's raycast measuring maxDistance in
// world units and not in multiples of the direction.
bool Physics::Linecast(Vector3 start, Vector3 end, int layerMask, QueryTriggerInteraction interaction) {
    const Vector3 d = end - start;
    return Raycast(start, d, d.magnitude(), layerMask, interaction);
}

bool Physics::Linecast(Vector3 start, Vector3 end, RaycastHit& hitInfo, int layerMask,
                       QueryTriggerInteraction interaction) {
    const Vector3 d = end - start;
    return Raycast(start, d, hitInfo, d.magnitude(), layerMask, interaction);
}

bool Physics::SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hitInfo, float maxDistance,
                         int layerMask, QueryTriggerInteraction interaction) {
    // Cleared before the radius test, so a rejected call cannot leave the caller with an earlier
    // hit.
    hitInfo = RaycastHit();
    // Written as a negation so that NaN is refused along with negative radii; std::max below would
    // let NaN through. A radius of 0 passes and is raised to 0.0001, which keeps the shape from
    // being degenerate.
    if (!(radius >= 0.0f)) return false;
    btSphereShape shape(std::max(radius, 1e-4f));
    return PhysicsWorld::get().sweep(shape, detail::ToBt(origin, Quaternion::identity), direction, maxDistance,
                                     Filter(layerMask, interaction), &hitInfo, nullptr);
}

bool Physics::SphereCast(const Ray& ray, float radius, float maxDistance, int layerMask,
                         QueryTriggerInteraction interaction) {
    // The full form needs somewhere to write its hit, so a local one is filled and discarded.
    RaycastHit hit;
    return SphereCast(ray.origin, radius, ray.direction(), hit, maxDistance, layerMask, interaction);
}

bool Physics::SphereCast(const Ray& ray, float radius, RaycastHit& hitInfo, float maxDistance, int layerMask,
                         QueryTriggerInteraction interaction) {
    return SphereCast(ray.origin, radius, ray.direction(), hitInfo, maxDistance, layerMask, interaction);
}

std::vector<RaycastHit> Physics::SphereCastAll(const Ray& ray, float radius, float maxDistance, int layerMask,
                                               QueryTriggerInteraction interaction) {
    return SphereCastAll(ray.origin, radius, ray.direction(), maxDistance, layerMask, interaction);
}

std::vector<RaycastHit> Physics::SphereCastAll(Vector3 origin, float radius, Vector3 direction, float maxDistance,
                                               int layerMask, QueryTriggerInteraction interaction) {
    std::vector<RaycastHit> hits;
    // A bad radius gives an empty list, the same answer as a sweep that met nothing.
    if (!(radius >= 0.0f)) return hits;
    btSphereShape shape(std::max(radius, 1e-4f));
    PhysicsWorld::get().sweep(shape, detail::ToBt(origin, Quaternion::identity), direction, maxDistance,
                              Filter(layerMask, interaction), nullptr, &hits);
    return hits;
}

bool Physics::CapsuleCast(Vector3 point1, Vector3 point2, float radius, Vector3 direction, float maxDistance,
                          int layerMask, QueryTriggerInteraction interaction) {
    RaycastHit hit;
    return CapsuleCast(point1, point2, radius, direction, hit, maxDistance, layerMask, interaction);
}

bool Physics::CapsuleCast(Vector3 point1, Vector3 point2, float radius, Vector3 direction, RaycastHit& hitInfo,
                          float maxDistance, int layerMask, QueryTriggerInteraction interaction) {
    hitInfo = RaycastHit();
    if (!(radius >= 0.0f)) return false;
    // The capsule must be a named local, as the sweep uses its shape and pose by way of this
    // object.
    Capsule capsule = MakeCapsule(point1, point2, radius);
    return PhysicsWorld::get().sweep(capsule.shape, capsule.pose, direction, maxDistance,
                                     Filter(layerMask, interaction), &hitInfo, nullptr);
}

std::vector<RaycastHit> Physics::CapsuleCastAll(Vector3 point1, Vector3 point2, float radius, Vector3 direction,
                                                float maxDistance, int layerMask, QueryTriggerInteraction interaction) {
    std::vector<RaycastHit> hits;
    if (!(radius >= 0.0f)) return hits;
    Capsule capsule = MakeCapsule(point1, point2, radius);
    PhysicsWorld::get().sweep(capsule.shape, capsule.pose, direction, maxDistance, Filter(layerMask, interaction),
                              nullptr, &hits);
    return hits;
}

std::vector<Collider*> Physics::OverlapSphere(Vector3 position, float radius, int layerMask,
                                              QueryTriggerInteraction interaction) {
    if (!(radius >= 0.0f)) return {};
    btSphereShape shape(std::max(radius, 1e-4f));
    return PhysicsWorld::get().overlap(shape, detail::ToBt(position, Quaternion::identity),
                                       Filter(layerMask, interaction), false);
}

std::vector<Collider*> Physics::OverlapBox(Vector3 center, Vector3 halfExtents, Quaternion orientation, int layerMask,
                                           QueryTriggerInteraction interaction) {
    // Negative half extents are mirrored and thin ones widened, so (-2, 0, 0.5) becomes (2,
    // 0.0001, 0.5). A flat box therefore still has some volume to test with.
    const Vector3 half =
        Vector3::Max(Vector3(std::abs(halfExtents.x), std::abs(halfExtents.y), std::abs(halfExtents.z)),
                     Vector3(1e-4f, 1e-4f, 1e-4f));
    btBoxShape shape(detail::ToBt(half));
    // Bullet keeps a box's margin inside its half extents, so the margin must stay smaller than
    // the thinnest one. It is 0.01 for halves of 0.02 and up, and half the thinnest below that: a
    // half of 0.0001 gives 0.00005.
    shape.setMargin(std::min(0.01f, 0.5f * std::min({half.x, half.y, half.z})));
    return PhysicsWorld::get().overlap(shape, detail::ToBt(center, orientation), Filter(layerMask, interaction), false);
}

std::vector<Collider*> Physics::OverlapCapsule(Vector3 point0, Vector3 point1, float radius, int layerMask,
                                               QueryTriggerInteraction interaction) {
    if (!(radius >= 0.0f)) return {};
    Capsule capsule = MakeCapsule(point0, point1, radius);
    return PhysicsWorld::get().overlap(capsule.shape, capsule.pose, Filter(layerMask, interaction), false);
}

bool Physics::CheckSphere(Vector3 position, float radius, int layerMask, QueryTriggerInteraction interaction) {
    if (!(radius >= 0.0f)) return false;
    btSphereShape shape(std::max(radius, 1e-4f));
    // Only whether the list is empty matters here, and the last argument is true where
    // OverlapSphere passes false.
    return !PhysicsWorld::get()
                .overlap(shape, detail::ToBt(position, Quaternion::identity), Filter(layerMask, interaction), true)
                .empty();
}

bool Physics::CheckBox(Vector3 center, Vector3 halfExtents, Quaternion orientation, int layerMask,
                       QueryTriggerInteraction interaction) {
    // Going through OverlapBox gives the same mirroring, minimum size and margin, so the two
    // always agree on a box.
    return !OverlapBox(center, halfExtents, orientation, layerMask, interaction).empty();
}

bool Physics::CheckCapsule(Vector3 start, Vector3 end, float radius, int layerMask,
                           QueryTriggerInteraction interaction) {
    if (!(radius >= 0.0f)) return false;
    Capsule capsule = MakeCapsule(start, end, radius);
    return !PhysicsWorld::get().overlap(capsule.shape, capsule.pose, Filter(layerMask, interaction), true).empty();
}

// The pair is stored by the world, and passing false for ignore undoes an earlier call. A null
// collider is logged and changes nothing.
void Physics::IgnoreCollision(Collider* collider1, Collider* collider2, bool ignore) {
    if (!collider1 || !collider2) {
        Debug::LogError("Physics.IgnoreCollision: both colliders must exist.");
        return;
    }
    PhysicsWorld::get().setIgnored(collider1, collider2, ignore);
}

bool Physics::GetIgnoreCollision(Collider* collider1, Collider* collider2) {
    // Unlike the setter, a null collider is not logged here; it simply counts as not ignored.
    if (!collider1 || !collider2) return false;
    return PhysicsWorld::get().ignored(collider1, collider2);
}

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    if (!ValidLayer(layer1) || !ValidLayer(layer2)) {
        Debug::LogError("Physics.IgnoreLayerCollision: layer numbers must be between 0 and 31 (got " +
                        std::to_string(layer1) + " and " + std::to_string(layer2) + ").");
        return;
    }
    // The world records which layers collide, the opposite sense to ignore, hence the negation
    // here and in the getter.
    PhysicsWorld::get().setLayersCollide(layer1, layer2, !ignore);
}

bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
    if (!ValidLayer(layer1) || !ValidLayer(layer2)) {
        Debug::LogError("Physics.GetIgnoreLayerCollision: layer numbers must be between 0 and 31 (got " +
                        std::to_string(layer1) + " and " + std::to_string(layer2) + ").");
        // False also means that the layers are not ignored, so only the logged error tells a bad
        // layer number from a real answer.
        return false;
    }
    return !PhysicsWorld::get().layersCollide(layer1, layer2);
}

}  // namespace engine
