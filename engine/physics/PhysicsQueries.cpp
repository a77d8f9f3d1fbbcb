// The scene queries of PhysicsWorld: rays, sweeps and overlaps on Bullet, with the engine's layer
// masks and trigger handling.

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <LinearMath/btAabbUtil2.h>

#include <algorithm>
#include <bit>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/TerrainCollider.h"
#include "engine/physics/TerrainData.h"

namespace engine::detail {
namespace {

// Bullet works in floats: an "infinite" query stops at 100 km.
constexpr float kMaxQueryDistance = 100000.0f;

// Overlapping deeper than this where a sweep starts counts as starting inside.
constexpr float kStartInside = -1e-3f;

// Marks the shape and object of a running query, so that ProxyWanted() and ColliderOf() never take
// the probe for a collider. It holds nothing about a particular query, so one instance serves them
// all.
ProxyInfo gQueryProxy{3, ProxyInfo::Role::Query, nullptr, nullptr};

// The cast is unchecked: the user pointer of every collision object must be null or point to a
// ProxyInfo.
const ProxyInfo* InfoOf(const btCollisionObject* object) {
    return object ? static_cast<const ProxyInfo*>(object->getUserPointer()) : nullptr;
}

bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// The coarse test, made before any shape is looked at. An object without a ProxyInfo is skipped. A
// body's compound may hold colliders with different layers and trigger flags, so it passes here
// and the collectors filter each child once they know which one was hit.
bool ProxyWanted(const btBroadphaseProxy* proxy, const QueryFilter& filter) {
    const ProxyInfo* info = InfoOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    if (!info || info->role == ProxyInfo::Role::Query) return false;
    if (info->role == ProxyInfo::Role::Body) return true;  // children are checked one by one
    return filter.accepts(info->collider);
}

// Only terrain and non-convex meshes are tested triangle by triangle. A convex mesh is hit as a
// hull, so it has no triangle to report.
bool HasTriangles(const Collider* collider) {
    if (dynamic_cast<const TerrainCollider*>(collider)) return true;
    const auto* mesh = dynamic_cast<const MeshCollider*>(collider);
    return mesh && !mesh->convex();
}

// Barycentric coordinates and uv of a point on a mesh or terrain triangle.
void FillTriangleData(PhysicsWorld& world, const Collider* collider, int triangle, RaycastHit& hit) {
    const ColliderState& s = *PhysicsWorld::stateOf(collider);
    // Set before the checks below, so the index is kept even when the coordinates cannot be worked
    // out.
    hit.triangleIndex = triangle;
    // The stored vertices are in the collider's local space, so the world hit point is brought
    // there first.
    btVector3 local = world.colliderPose(collider).inverse() * ToBt(hit.point);
    if (const auto* terrain = dynamic_cast<const TerrainCollider*>(collider)) {
        if (const TerrainData* data = terrain->terrainData()) {
            const Vector3 size = data->size();
            // shapeOffset moves the point from the shape's origin to the terrain's corner, from
            // which the uv runs. A point 25 along a terrain 100 wide gets 0.25, and a size of 0
            // gives 0 instead of a division by zero.
            const Vector3 corner = Vector3(FromBt(local)) + s.shapeOffset;
            hit.textureCoord = Vector2(size.x > 0 ? corner.x / size.x : 0.0f, size.z > 0 ? corner.z / size.z : 0.0f);
        }
        return;
    }
    // Each triangle owns three indices in a row: triangle 2 reads entries 6 to 8, so the list
    // needs at least 9. Other numbers leave the coordinates at their defaults.
    if (triangle < 0 || static_cast<std::size_t>(triangle) * 3 + 2 >= s.indices.size()) return;
    const int i0 = s.indices[triangle * 3], i1 = s.indices[triangle * 3 + 1], i2 = s.indices[triangle * 3 + 2];
    auto vertex = [&](int i) { return Vector3(s.vertices[i * 3], s.vertices[i * 3 + 1], s.vertices[i * 3 + 2]); };
    const Vector3 a = vertex(i0), b = vertex(i1), c = vertex(i2), p = FromBt(local);
    const Vector3 v0 = b - a, v1 = c - a, v2 = p - a;
    const float d00 = Vector3::Dot(v0, v0), d01 = Vector3::Dot(v0, v1), d11 = Vector3::Dot(v1, v1);
    const float d20 = Vector3::Dot(v2, v0), d21 = Vector3::Dot(v2, v1);
    // This is the square of twice the triangle's area. Near zero the triangle is a line or a
    // point, and the divisions below would give huge or undefined weights.
    const float denom = d00 * d11 - d01 * d01;
    if (std::abs(denom) < 1e-12f) return;
    // v and w are the weights of b and c, and u takes the rest. With a at (0,0,0), b at (1,0,0), c
    // at (0,1,0) and the point at (0.25,0.5,0), v is 0.25, w is 0.5 and u is 0.25.
    const float v = (d11 * d20 - d01 * d21) / denom;
    const float w = (d00 * d21 - d01 * d20) / denom;
    const float u = 1.0f - v - w;
    hit.barycentricCoordinate = Vector3(u, v, w);
    // vertices holds three floats per vertex, so the uvs are used only when there is exactly one
    // for each vertex.
    if (s.uvs.size() == s.vertices.size() / 3) hit.textureCoord = s.uvs[i0] * u + s.uvs[i1] * v + s.uvs[i2] * w;
}

// The hit a ray or sweep result makes; mesh and terrain hits get their triangle's data.
RaycastHit MakeHit(PhysicsWorld& world, Collider* collider, float distance, Vector3 point, Vector3 normal,
                   ShapePart where) {
    RaycastHit hit;
    hit.distance = distance;
    hit.point = point;
    hit.normal = normal;
    hit.collider = collider;
    // Stands for no triangle, and stays so for primitives, convex meshes and results without a
    // part.
    hit.triangleIndex = -1;
    if (HasTriangles(collider) && where.part != -1) FillTriangleData(world, collider, where.index, hit);
    return hit;
}

// What a ray or a sweep found: the nearest hit, or for all hits the nearest of each collider.
class HitList {
public:
    explicit HitList(bool all) : all_(all) {}
    bool all() const noexcept { return all_; }

    // A mesh can report several triangles, so only its nearest hit is kept: distances 5 and then 3
    // leave 3. A replaced hit keeps its place in the list, so the order is that of first reports
    // and not of distance.
    void keepPerCollider(const RaycastHit& hit) {
        Collider* collider = hit.collider.get();
        auto same =
            std::find_if(hits_.begin(), hits_.end(), [&](const RaycastHit& h) { return h.collider.get() == collider; });
        if (same == hits_.end())
            hits_.push_back(hit);
        else if (hit.distance < same->distance)
            *same = hit;
    }
    // Overwrites without comparing, so the caller must pass only hits no farther than the last
    // one.
    void setNearest(const RaycastHit& hit) {
        nearest_ = hit;
        found_ = true;
    }
    // Records that something was hit without storing it. This suits only queries that hand
    // deliver() no hit to fill, since nearest_ stays at its default.
    void setFound() { found_ = true; }
    // Gives the query's answer: the hits to `all` when it asked for all, else the nearest to `hit`.
    bool deliver(RaycastHit* hit, std::vector<RaycastHit>* all) {
        // The list is moved out, so deliver() can be called only once for each query.
        if (all) {
            *all = std::move(hits_);
            return !all->empty();
        }
        // On a miss the caller's hit is left as it is; the queries reset it before they start.
        if (hit && found_) *hit = nearest_;
        return found_;
    }

private:
    bool all_;
    RaycastHit nearest_;
    std::vector<RaycastHit> hits_;
    bool found_ = false;
};

// Collects ray hits: the nearest one, or the nearest per collider.
class RayCollector final : public btCollisionWorld::RayResultCallback {
public:
    // The direction must have length 1 and the length must be that of the ray given to Bullet,
    // because distances and points are worked out from both. The filter is kept by reference and
    // must outlive the collector.
    RayCollector(PhysicsWorld& world, const QueryFilter& filter, Vector3 origin, Vector3 direction, float length,
                 bool all)
        : result(all), world_(world), filter_(filter), origin_(origin), direction_(direction), length_(length) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override { return ProxyWanted(proxy, filter_); }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        const ShapePart where = PartOf(r.m_localShapeInfo);
        Collider* collider = world_.resolveChild(r.m_collisionObject, where.part, where.index);
        // A refused collider must leave the fraction alone. Lowering it would shorten the ray and
        // hide the accepted colliders behind it.
        if (!filter_.accepts(collider)) return m_closestHitFraction;
        // A yes-or-no query is answered by any hit: a fraction of zero makes the broadphase skip the
        // rest, and the hit itself is never read.
        if (anyHit) {
            m_collisionObject = r.m_collisionObject;
            result.setFound();
            m_closestHitFraction = 0;
            return m_closestHitFraction;
        }
        // Bullet reports a fraction of the ray: 0.25 on a ray 40 long is a distance of 10.
        const float distance = r.m_hitFraction * length_;
        const RaycastHit hit =
            MakeHit(world_, collider, distance, origin_ + direction_ * distance,
                    FacingNormal(r.m_hitNormalLocal, normalInWorldSpace, r.m_collisionObject, direction_), where);
        // When all hits are wanted the fraction is never lowered, so that colliders farther along
        // are still reported.
        if (result.all()) {
            result.keepPerCollider(hit);
            return m_closestHitFraction;
        }
        m_collisionObject = r.m_collisionObject;
        result.setNearest(hit);
        // Cuts the ray at this hit. Bullet then passes over anything farther, which is what lets
        // setNearest() overwrite without comparing.
        m_closestHitFraction = r.m_hitFraction;
        return m_closestHitFraction;
    }

    HitList result;
    bool anyHit = false;

private:
    PhysicsWorld& world_;
    const QueryFilter& filter_;
    Vector3 origin_;
    Vector3 direction_;
    float length_;
};

// Collects sweep hits, leaving out the colliders the shape started inside.
class SweepCollector final : public btCollisionWorld::ConvexResultCallback {
public:
    // The filter and the excluded list are kept by reference, so both must live until the sweep is
    // done.
    SweepCollector(PhysicsWorld& world, const QueryFilter& filter, const std::vector<Collider*>& excluded,
                   Vector3 direction, float length, bool all)
        : result(all), world_(world), filter_(filter), excluded_(excluded), direction_(direction), length_(length) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override { return ProxyWanted(proxy, filter_); }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        const ShapePart where = PartOf(r.m_localShapeInfo);
        Collider* collider = world_.resolveChild(r.m_hitCollisionObject, where.part, where.index);
        if (!filter_.accepts(collider)) return m_closestHitFraction;
        // The shape already overlaps these at the start, so they are passed over without
        // shortening the sweep.
        if (std::find(excluded_.begin(), excluded_.end(), collider) != excluded_.end()) return m_closestHitFraction;
        // The distance is how far the shape travelled. The hit point is used as a world position
        // in spite of its name, while the normal may still need turning into world space.
        const RaycastHit hit =
            MakeHit(world_, collider, r.m_hitFraction * length_, FromBt(r.m_hitPointLocal),
                    FacingNormal(r.m_hitNormalLocal, normalInWorldSpace, r.m_hitCollisionObject, direction_), where);
        if (result.all()) {
            result.keepPerCollider(hit);
            return m_closestHitFraction;
        }
        // Drops a hit beyond the nearest so far, because setNearest() would otherwise replace the
        // nearer one.
        if (r.m_hitFraction > m_closestHitFraction) return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        result.setNearest(hit);
        return r.m_hitFraction;
    }

    HitList result;

private:
    PhysicsWorld& world_;
    const QueryFilter& filter_;
    const std::vector<Collider*>& excluded_;
    Vector3 direction_;
    float length_;
};

// The collider a contact reports, from the innermost shape that names one.
Collider* ColliderOf(PhysicsWorld& world, const btCollisionObjectWrapper* wrap, int part, int index) {
    // Climbs from the innermost wrapper to its parents, so a compound's child shape is asked
    // before the compound itself. If no shape names a collider, the part and index are resolved
    // through the collision object.
    for (const btCollisionObjectWrapper* w = wrap; w; w = w->m_parent) {
        const auto* info = w->m_shape ? static_cast<const ProxyInfo*>(w->m_shape->getUserPointer()) : nullptr;
        if (info && info->role != ProxyInfo::Role::Query && info->collider) return info->collider;
    }
    return world.resolveChild(wrap->getCollisionObject(), part, index);
}

// Collects the colliders that a probe overlaps, each one once however many contact points it has.
class OverlapCollector final : public btCollisionWorld::ContactResultCallback {
public:
    OverlapCollector(PhysicsWorld& world, const QueryFilter& filter, const btCollisionObject* probe, float threshold,
                     bool firstOnly)
        : world_(world), filter_(filter), probe_(probe), threshold_(threshold), firstOnly_(firstOnly) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        // Stops further objects from being tested once one is found. The contacts of the object in
        // hand still come in, so a body with several colliders can put more than one in the list.
        if (firstOnly_ && !found.empty()) return false;
        return ProxyWanted(proxy, filter_);
    }

    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int part0, int index0,
                             const btCollisionObjectWrapper* w1, int part1, int index1) override {
        // The distance is negative when the shapes overlap. With a threshold of 0 touching is
        // enough; with -0.001 an overlap of 0.0005 is ignored and one of 0.002 counts.
        if (cp.getDistance() > threshold_) return 0;
        // The probe may be on either side of the contact, and the collider is taken from the
        // other.
        const bool probeFirst = w0->getCollisionObject() == probe_;
        Collider* collider = probeFirst ? ColliderOf(world_, w1, part1, index1) : ColliderOf(world_, w0, part0, index0);
        if (!filter_.accepts(collider)) return 0;
        if (std::find(found.begin(), found.end(), collider) == found.end()) found.push_back(collider);
        return 0;
    }

    std::vector<Collider*> found;

private:
    PhysicsWorld& world_;
    const QueryFilter& filter_;
    const btCollisionObject* probe_;
    float threshold_;
    bool firstOnly_;
};

// Tests the shape at one pose with a temporary object that is never added to the world. It does
// not sync transforms itself, so the caller must have done so. The shape is altered while this
// runs, in spite of the const.
std::vector<Collider*> OverlapNow(PhysicsWorld& world, const btCollisionShape& shape, const btTransform& pose,
                                  const QueryFilter& filter, float threshold, bool firstOnly) {
    btCollisionObject probe;
    auto& mutableShape = const_cast<btCollisionShape&>(shape);
    void* previous = mutableShape.getUserPointer();
    mutableShape.setUserPointer(&gQueryProxy);
    probe.setCollisionShape(&mutableShape);
    probe.setWorldTransform(pose);
    probe.setUserPointer(&gQueryProxy);
    OverlapCollector collector(world, filter, &probe, threshold, firstOnly);
    world.dynamics()->contactTest(&probe, collector);
    // The shape may belong to the caller or to a collider whose own mark is in that pointer. Left
    // on the query's mark, it would no longer name its collider.
    mutableShape.setUserPointer(previous);
    return std::move(collector.found);
}

}  // namespace

// Turns the normal to point against the ray or sweep, as a triangle hit from behind can give one
// pointing along it. For a direction of (0,0,1), a normal of (0,0,1) becomes (0,0,-1).
Vector3 FacingNormal(const btVector3& normal, bool normalInWorldSpace, const btCollisionObject* object,
                     Vector3 direction) {
    const Vector3 n = FromBt(WorldNormal(normal, normalInWorldSpace, object)).normalized();
    return Vector3::Dot(n, direction) > 0.0f ? -n : n;
}

bool PhysicsWorld::raycast(Vector3 origin, Vector3 direction, float maxDistance, const QueryFilter& filter,
                           RaycastHit* hit, std::vector<RaycastHit>* all) {
    // The outputs are cleared before any check, so a refused query leaves no old results behind.
    if (hit) *hit = RaycastHit();
    if (all) all->clear();
    const Vector3 dir = direction.normalized();
    // The distance test is negated so that NaN fails it along with zero and negative values.
    if (dir == Vector3::zero || !Finite(origin) || !Finite(dir) || !(maxDistance > 0.0f)) return false;
    const float length = std::min(maxDistance, kMaxQueryDistance);
    // Must come before any test: both paths below read poses and boxes from the simulation, which
    // could be out of date.
    syncForQuery();
    RayCollector collector(*this, filter, origin, dir, length, all != nullptr);
    // With nowhere to put a hit the caller wants only yes or no, so the first accepted hit can end
    // the search.
    collector.anyHit = hit == nullptr && all == nullptr;
    if (!queriesHitBackfaces) collector.m_flags |= btTriangleRaycastCallback::kF_FilterBackfaces;
    const btVector3 from = ToBt(origin), to = ToBt(origin + dir * length);
    if (!collector.anyHit || !anyHitAmongFew(filter, from, to, collector))
        scene_.dynamics->rayTest(from, to, collector);
    return collector.result.deliver(hit, all);
}

// A yes-or-no ray over layers that hold a few colliders of many (a line of sight against the
// walls among a crowd) tests those directly: the broadphase would walk every collider near the
// ray, of any layer, to filter them out one by one. Any hit answers it, so the order the
// colliders are tried in changes nothing. False when the broadphase must answer: the layers
// hold many colliders, or one is part of a body's compound.
bool PhysicsWorld::anyHitAmongFew(const QueryFilter& filter, const btVector3& from, const btVector3& to,
                                  btCollisionWorld::RayResultCallback& callback) {
    constexpr std::size_t kFew = 64;
    // The lists by layer are built only when needed, and again after the colliders or the layer of
    // a GameObject have changed.
    if (byLayerStale_ || byLayerLayers_ != GameObject::layerChangeCount()) {
        byLayerStale_ = false;
        byLayerLayers_ = GameObject::layerChangeCount();
        bodyLayers_ = 0;
        for (std::vector<LayerEntry>& layer : byLayer_) layer.clear();
        for (Collider* c : colliders_) {
            // The mask keeps the number within 0..31, and so within byLayer_ and the shift below.
            const int layer = c->gameObject()->layer() & 31;
            const ColliderState& s = *c->state_;
            if (s.body) bodyLayers_ |= 1u << layer;
            if (s.object) byLayer_[layer].push_back({s.object.get(), c});
        }
    }
    const auto mask = static_cast<std::uint32_t>(filter.layerMask);
    // A collider that is part of a body is not tested on its own here, so one such layer in the
    // mask sends the whole query to the broadphase.
    if (mask & bodyLayers_) return false;
    std::size_t selected = 0;
    // Each round clears the lowest set bit, so a mask of binary 1010 visits layers 1 and 3 only.
    for (std::uint32_t bits = mask; bits; bits &= bits - 1) selected += byLayer_[std::countr_zero(bits)].size();
    // Direct tests must be few both in number and in share: at most 64, and at most a quarter of
    // all colliders. 10 selected of 40 pass, 10 of 39 do not.
    if (selected > kFew || selected * 4 > colliders_.size()) return false;
    const btTransform fromPose(btQuaternion::getIdentity(), from), toPose(btQuaternion::getIdentity(), to);
    // The callback answers a yes-or-no query by setting its fraction to zero, as the broadphase reads it.
    for (std::uint32_t bits = mask; bits && callback.m_closestHitFraction > 0; bits &= bits - 1) {
        for (const LayerEntry& entry : byLayer_[std::countr_zero(bits)]) {
            // The broadphase box holds the shape with a margin: a ray that misses it misses the shape.
            const btBroadphaseProxy* proxy = entry.object->getBroadphaseHandle();
            btScalar along = 1;
            btVector3 normal;
            if (!proxy || !btRayAabb(from, to, proxy->m_aabbMin, proxy->m_aabbMax, along, normal)) continue;
            // The lists sort by layer alone, so the filter must still judge the collider, its
            // trigger flag included.
            if (!filter.accepts(entry.collider)) continue;
            btCollisionWorld::rayTestSingle(fromPose, toPose, const_cast<btCollisionObject*>(entry.object),
                                            entry.object->getCollisionShape(), entry.object->getWorldTransform(),
                                            callback);
            if (callback.m_closestHitFraction == 0) break;
        }
    }
    // True means that the question was answered, not that something was hit; the collector holds
    // that.
    return true;
}

// Casts against one collider alone, whatever its layer and whether or not it is a trigger. It goes
// around the broadphase, so nothing in front of the collider can block the ray.
bool PhysicsWorld::raycastCollider(const Collider* collider, Vector3 origin, Vector3 direction, float maxDistance,
                                   RaycastHit& hit) {
    hit = RaycastHit();
    const Vector3 dir = direction.normalized();
    if (dir == Vector3::zero || !Finite(origin) || !(maxDistance > 0.0f)) return false;
    syncForQuery();
    // Read after the sync, so that the checks see the state the ray will meet.
    if (!collider->state_ || !collider->state_->registered || !collider->state_->usable) return false;
    ColliderState& s = *collider->state_;
    const float length = std::min(maxDistance, kMaxQueryDistance);
    QueryFilter filter{Physics::AllLayers, true};
    RayCollector collector(*this, filter, origin, dir, length, false);
    if (!queriesHitBackfaces) collector.m_flags |= btTriangleRaycastCallback::kF_FilterBackfaces;
    // A temporary object carries the collider's shape at its own pose, because a part of a body's
    // compound has no separate object to test.
    btCollisionObject probe;
    probe.setCollisionShape(s.shape.get());
    const btTransform pose = colliderPose(collider);
    probe.setWorldTransform(pose);
    const btTransform from(btQuaternion::getIdentity(), ToBt(origin));
    const btTransform to(btQuaternion::getIdentity(), ToBt(origin + dir * length));
    // The collider's own proxy names the collider itself, also for a part of a body.
    ProxyInfo own{3, ProxyInfo::Role::Static, const_cast<Collider*>(collider), nullptr};
    probe.setUserPointer(&own);
    btCollisionWorld::rayTestSingle(from, to, &probe, s.shape.get(), pose, collector);
    return collector.result.deliver(&hit, nullptr);
}

// Moves a convex shape along a line in two passes: an overlap test at the start finds the
// colliders to leave out, then the sweep gathers hits on the rest.
bool PhysicsWorld::sweep(const btConvexShape& shape, const btTransform& from, Vector3 direction, float maxDistance,
                         const QueryFilter& filter, RaycastHit* hit, std::vector<RaycastHit>* all) {
    if (hit) *hit = RaycastHit();
    if (all) all->clear();
    const Vector3 dir = direction.normalized();
    if (dir == Vector3::zero || !Finite(FromBt(from.getOrigin())) || !(maxDistance > 0.0f)) return false;
    const float length = std::min(maxDistance, kMaxQueryDistance);
    syncForQuery();
    // All overlapped colliders are needed, hence no stop at the first. The small depth allowance
    // keeps a shape that merely rests on a surface able to hit it.
    const std::vector<Collider*> inside = OverlapNow(*this, shape, from, filter, kStartInside, false);
    SweepCollector collector(*this, filter, inside, dir, length, all != nullptr);
    // The end pose copies the start, rotation included, so the shape slides without turning.
    btTransform to = from;
    to.setOrigin(from.getOrigin() + ToBt(dir * length));
    auto& mutableShape = const_cast<btConvexShape&>(shape);
    void* previous = mutableShape.getUserPointer();
    // Marked again for the sweep, since OverlapNow() has put the old pointer back.
    mutableShape.setUserPointer(&gQueryProxy);
    scene_.dynamics->convexSweepTest(&shape, from, to, collector, 0.0f);
    mutableShape.setUserPointer(previous);
    return collector.result.deliver(hit, all);
}

std::vector<Collider*> PhysicsWorld::overlap(const btCollisionShape& shape, const btTransform& pose,
                                             const QueryFilter& filter, bool firstOnly) {
    // A centre that is not finite finds nothing and logs no error.
    if (!Finite(FromBt(pose.getOrigin()))) return {};
    syncForQuery();
    // The threshold of 0 makes touching count as overlapping, unlike the deeper limit used at the
    // start of a sweep.
    return OverlapNow(*this, shape, pose, filter, 0.0f, firstOnly);
}

}  // namespace engine::detail
