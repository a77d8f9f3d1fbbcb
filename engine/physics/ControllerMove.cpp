// CharacterController.Move: collide and slide with Bullet capsule sweeps. A move runs in three
// passes, as the engine's controller does: up (the upward part of the motion plus the step
// offset when walking), sideways (sliding along what it meets) and down (the downward part plus
// the step offset taken back). A step that ends on ground steeper than the slope limit, or higher
// than the step offset, is undone and the move made again without stepping.

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/physics/ControllerColliderHit.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/runtime/Time.h"

namespace engine::detail {
namespace {

// Caps the slides in one move; motion still left after the last one is dropped.
constexpr int kSlideIterations = 4;
// Used as a length, but some tests compare it with a squared length, where it stands for 0.001.
constexpr float kTiny = 1e-6f;

struct SweepResult {
    bool hit = false;
    float distance = 0.0f;
    Vector3 point;
    Vector3 normal;
    Collider* collider = nullptr;
};

// The obstacles a controller meets: solid colliders on layers that collide with it.
class ControllerSweep final : public btCollisionWorld::ConvexResultCallback {
public:
    ControllerSweep(PhysicsWorld& world, const CharacterController* self, Vector3 direction, float length)
        : world_(world), self_(self), direction_(direction), length_(length) {}

    // Filters whole broadphase objects. A Body proxy stands for a rigid body whose single collider
    // is not known yet, so the trigger and layer checks wait for addSingleResult.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        const auto* info = static_cast<const ProxyInfo*>(object->getUserPointer());
        if (!info || info->role == ProxyInfo::Role::Query || info->role == ProxyInfo::Role::Trigger) return false;
        if (info->role == ProxyInfo::Role::Body)
            return info->body && info->body->owner && info->body->owner->detectCollisions();
        return info->collider != self_;
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        const ShapePart where = PartOf(r.m_localShapeInfo);
        Collider* collider = world_.resolveChild(r.m_hitCollisionObject, where.part, where.index);
        // Returning the unchanged fraction discards this hit without shortening the sweep for the
        // others.
        if (!collider || collider == self_ || collider->isTrigger()) return m_closestHitFraction;
        if (!world_.collidersMayTouch(self_, collider)) return m_closestHitFraction;
        if (const auto* other = dynamic_cast<const CharacterController*>(collider); other && !other->detectCollisions())
            return m_closestHitFraction;
        const Vector3 normal = FacingNormal(r.m_hitNormalLocal, normalInWorldSpace, r.m_hitCollisionObject, direction_);
        // Touching something while moving away from it or along it does not stop the move.
        if (Vector3::Dot(normal, direction_) > -1e-4f) return m_closestHitFraction;
        if (r.m_hitFraction > m_closestHitFraction) return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        result.hit = true;
        result.distance = r.m_hitFraction * length_;
        result.point = FromBt(r.m_hitPointLocal);
        result.normal = normal;
        result.collider = collider;
        return r.m_hitFraction;
    }

    SweepResult result;

private:
    PhysicsWorld& world_;
    const CharacterController* self_;
    Vector3 direction_;
    float length_;
};

// Pushes the capsule out of what it overlaps.
class PenetrationCollector final : public btCollisionWorld::ContactResultCallback {
public:
    PenetrationCollector(PhysicsWorld& world, const CharacterController* self, const btCollisionObject* probe)
        : world_(world), self_(self), probe_(probe) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        const auto* info = static_cast<const ProxyInfo*>(object->getUserPointer());
        if (!info || info->role == ProxyInfo::Role::Query || info->role == ProxyInfo::Role::Trigger) return false;
        return info->collider != self_;
    }

    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int part0, int index0,
                             const btCollisionObjectWrapper* w1, int part1, int index1) override {
        const float depth = cp.getDistance();
        // Distance is negative while shapes overlap. Overlaps under 0.0001 are ignored, so mere
        // touching does not keep recovery going.
        if (depth >= -1e-4f) return 0;
        const bool selfFirst = w0->getCollisionObject() == probe_;
        Collider* collider = selfFirst ? world_.resolveChild(w1->getCollisionObject(), part1, index1)
                                       : world_.resolveChild(w0->getCollisionObject(), part0, index0);
        if (!collider || collider == self_ || collider->isTrigger() || !world_.collidersMayTouch(self_, collider))
            return 0;
        // The normal points from the second object toward the first.
        Vector3 n = FromBt(cp.m_normalWorldOnB);
        // The probe may be either object of the pair; the flip makes the push lead out of the
        // obstacle in both orders.
        if (!selfFirst) n = -n;
        // Sums the depth along the normal over the accepted points; count tells recover whether
        // there were any.
        push += n * (-depth);
        ++count;
        return 0;
    }

    Vector3 push;
    int count = 0;

private:
    PhysicsWorld& world_;
    const CharacterController* self_;
    const btCollisionObject* probe_;
};

}  // namespace

// Plans the path on a local center with attempt(), then writes the transform, the collider state
// and the scene object once. Velocity and flags are stored before the hits are reported, so
// handlers see the finished move.
CollisionFlags PhysicsWorld::move(CharacterController* cc, Vector3 motion) {
    ColliderState& s = *cc->state_;
    syncForQuery();
    // Notes whether the scene matched the transforms before this move. Only then may the
    // controller's own change be marked as synced at the end; otherwise changes made elsewhere
    // would be marked along with it.
    const bool wasInStep = syncedChanges_ != 0 && syncedChanges_ == TransformChanges();
    if (topologyDirty_) resolveHomes();
    if (s.shapeDirty) {
        detach(cc, s);
        rebuildShape(cc, s);
        attachOwnObject(cc, s);
    }
    Transform* t = cc->transform();
    // NaN or infinite motion is refused before it can reach the sweeps and the transform.
    if (!s.usable || !s.object || !std::isfinite(motion.x) || !std::isfinite(motion.y) || !std::isfinite(motion.z)) {
        cc->collisionFlags_ = CollisionFlags::None;
        return CollisionFlags::None;
    }
    if (motion.magnitude() < cc->minMoveDistance()) {
        // The engine's controller does not move for less, and then touches nothing.
        cc->collisionFlags_ = CollisionFlags::None;
        cc->velocity_ = Vector3::zero;
        return CollisionFlags::None;
    }

    const auto* capsule = static_cast<const btCapsuleShape*>(s.shape.get());
    const float radius = capsule->getRadius();
    // Bullet's half height covers only the cylinder, so the cap's radius is added: 0.5 plus 0.5
    // puts the feet 1 below the center.
    const float halfHeight = capsule->getHalfHeight() + radius;
    const float skin = cc->skinWidth();
    const float stepOffset = cc->stepOffset();
    // Least normal y that counts as walkable. A limit of 45 degrees gives about 0.707, so a 30
    // degree slope (0.866) passes and a 60 degree one (0.5) does not.
    const float walkableY = std::cos(cc->slopeLimit() * 3.14159265f / 180.0f);
    const Vector3 start = t->position();
    const Vector3 offset = s.shapeOffset;
    const Vector3 up = Vector3::up;

    Vector3 endCenter = start + offset;

    struct Contact {
        SweepResult sweep;
        Vector3 direction;
        float travelled;
    };

    auto sweepFrom = [&](Vector3 center, Vector3 direction, float length) {
        ControllerSweep callback(*this, cc, direction, length);
        if (length <= kTiny) return callback.result;
        const btTransform from(btQuaternion::getIdentity(), ToBt(center));
        const btTransform to(btQuaternion::getIdentity(), ToBt(center + direction * length));
        scene_.dynamics->convexSweepTest(capsule, from, to, callback, 0.0f);
        return callback.result;
    };

    // How far to go along `direction` to stop `skin` short of the surface hit at `distance`.
    auto stopShort = [&](const SweepResult& hit, Vector3 direction, float wanted) {
        // The skin is a gap along the normal, so a slanted approach stops earlier. With distance
        // 0.5 and skin 0.08, a head-on move goes 0.42 and one with facing 0.5 only 0.34. The floor
        // of 0.05 limits the holdback to 20 skins when the move is nearly parallel to the surface.
        const float facing = std::max(-Vector3::Dot(direction, hit.normal), 0.05f);
        return std::clamp(hit.distance - skin / facing, 0.0f, wanted);
    };

    // The slope of the surface under a contact; a capsule resting on an edge touches it with a
    // slanted normal although the surface it stands on is flat.
    auto surfaceUp = [&](const SweepResult& hit, Vector3 center) {
        // Shifts the probe 0.02 horizontally away from the capsule's axis, past the edge and over
        // the surface, then casts down from 0.05 above the hit. If the ray misses, the sweep's own
        // normal is used.
        Vector3 inward(hit.point.x - center.x, 0.0f, hit.point.z - center.z);
        inward = inward.sqrMagnitude() > kTiny ? inward.normalized() * 0.02f : Vector3::zero;
        RaycastHit surface;
        if (hit.collider && raycastCollider(hit.collider, hit.point + inward + up * 0.05f, -up, 0.1f, surface))
            return surface.normal.y;
        return hit.normal.y;
    };

    auto recover = [&](Vector3 center) {
        if (!cc->enableOverlapRecovery()) return center;
        // One push can lead into another obstacle, so the test is repeated, four times at most;
        // some overlap may remain. The scene object itself serves as the probe, and placeOwnObject
        // sets its place after the transform is written.
        for (int i = 0; i < 4; ++i) {
            s.object->setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
            PenetrationCollector collector(*this, cc, s.object.get());
            scene_.dynamics->contactTest(s.object.get(), collector);
            if (collector.count == 0) break;
            center += collector.push;
        }
        return center;
    };

    // Runs the three passes from the same start and leaves the result in endCenter. False means
    // the step is not allowed; contacts and flags are then already partly filled, so the caller
    // must clear them before another try.
    auto attempt = [&](bool stepping, std::vector<Contact>& contacts, CollisionFlags& flags, float& stepUsed) {
        Vector3 center = recover(start + offset);
        const float footY = center.y - halfHeight;
        const float vertical = motion.y;
        const Vector3 horizontal(motion.x, 0.0f, motion.z);
        const float stepUp = stepping ? stepOffset : 0.0f;
        stepUsed = 0.0f;

        // Up.
        const float rise = std::max(vertical, 0.0f) + stepUp;
        if (rise > kTiny) {
            const SweepResult hit = sweepFrom(center, up, rise + skin);
            float moved = rise;
            if (hit.hit && hit.distance < rise + skin) {
                moved = stopShort(hit, up, rise);
                // A ceiling met by the step lift alone is not reported; it only shortens the lift.
                if (vertical > 0.0f) {
                    flags |= CollisionFlags::Above;
                    contacts.push_back({hit, up, moved});
                }
            }
            center += up * moved;
            // Keeps the lift really gained, so the down pass takes back no more than that: under a
            // low ceiling a 0.3 step may rise only 0.1.
            stepUsed = std::min(stepUp, moved);
        }

        // Sideways, sliding along what is met.
        Vector3 remaining = horizontal;
        const Vector3 wanted = horizontal.normalized();
        float travelled = 0.0f;
        for (int i = 0; i < kSlideIterations && remaining.sqrMagnitude() > kTiny * kTiny; ++i) {
            const float length = remaining.magnitude();
            const Vector3 dir = remaining / length;
            // Looks a skin farther than the motion, so that a wall just beyond the goal still gets
            // its gap.
            const SweepResult hit = sweepFrom(center, dir, length + skin);
            if (!hit.hit) {
                center += remaining;
                travelled += length;
                break;
            }
            const float moved = stopShort(hit, dir, length);
            center += dir * moved;
            travelled += moved;
            contacts.push_back({hit, dir, travelled});
            Vector3 rest = dir * (length - moved);
            const bool walkable =
                hit.normal.y >= walkableY && hit.point.y - (center.y - halfHeight) <= stepOffset + skin;
            if (walkable) {
                // Removes the part heading into the slope, which turns level motion uphill: rest
                // (1, 0, 0) against normal (-0.5, 0.866, 0) becomes (0.75, 0.433, 0).
                rest = rest - hit.normal * Vector3::Dot(rest, hit.normal);
            } else {
                if (hit.normal.y < -0.7f)
                    flags |= CollisionFlags::Above;
                else
                    flags |= CollisionFlags::Sides;
                // The normal is flattened so that a steep slope acts as an upright wall, and the
                // cap on rest.y keeps the slide from climbing. A nearly vertical normal has no
                // usable horizontal part and is taken whole.
                Vector3 wall(hit.normal.x, 0.0f, hit.normal.z);
                wall = wall.sqrMagnitude() > kTiny ? wall.normalized() : hit.normal;
                rest = rest - wall * Vector3::Dot(rest, wall);
                rest.y = std::min(rest.y, 0.0f);
            }
            // Never slide back against the wanted direction.
            if (Vector3::Dot(Vector3(rest.x, 0.0f, rest.z), wanted) < 0.0f) break;
            remaining = rest;
        }

        // Down.
        const float drop = std::max(-vertical, 0.0f) + stepUsed;
        // With the extra skin even a drop of zero looks for ground just below the feet, so a level
        // move can still set Below.
        const SweepResult hit = sweepFrom(center, -up, drop + skin);
        if (hit.hit && hit.distance < drop + skin) {
            const float moved = stopShort(hit, -up, drop);
            center -= up * moved;
            if (hit.normal.y > 0.0f) flags |= CollisionFlags::Below;
            contacts.push_back({hit, -up, moved});
            if (stepUsed > 0.0f) {
                // Measured from the feet after recovery but before the lift. With a step offset of
                // 0.3 and feet at 0, a hit at 0.35 rejects the attempt.
                const float gained = (center.y - halfHeight) - footY;
                // Stepping may not land on anything higher than the step offset above the feet.
                if (gained > stepOffset + 1e-3f || hit.point.y - footY > stepOffset + 1e-3f) return false;
                // Steepness counts only when the move gained height; a landing at the old level or
                // lower is accepted on any slope.
                if (surfaceUp(hit, center) < walkableY && gained > 1e-3f) return false;
            }
        } else {
            center -= up * drop;
        }
        endCenter = center;
        return true;
    };

    std::vector<Contact> contacts;
    CollisionFlags flags = CollisionFlags::None;
    float stepUsed = 0.0f;
    // Puts back the earlier value on every exit, so a move made while the flag was already set
    // does not clear it.
    struct HoldSync {
        bool& flag;
        bool before;
        explicit HoldSync(bool& f) : flag(f), before(f) { flag = true; }
        ~HoldSync() { flag = before; }
    } hold(holdSync_);
    // Stepping needs ground underfoot, sideways motion and no upward motion, so a jump is not
    // lifted by the step offset.
    const bool walking = cc->isGrounded() && Vector3(motion.x, 0.0f, motion.z).sqrMagnitude() > kTiny * kTiny &&
                         motion.y <= 0.0f && stepOffset > 0.0f;
    if (!attempt(walking, contacts, flags, stepUsed)) {
        contacts.clear();
        flags = CollisionFlags::None;
        // Without stepping stepUsed stays 0, which skips both rejecting tests, so this attempt
        // cannot fail and endCenter is set.
        attempt(false, contacts, flags, stepUsed);
    }

    const Vector3 end = endCenter - offset;
    t->setPosition(end);
    s.position = t->position();
    s.rotation = t->rotation();
    s.posed = true;
    placeOwnObject(cc, s);
    // The controller's own move is in the scene already.
    if (wasInStep) syncedChanges_ = TransformChanges();
    const float dt = Time::deltaTime();
    // Taken from the distance really covered, with blocked motion and overlap recovery counted in:
    // 0.1 in 0.02 seconds gives 5, whatever motion was asked for.
    cc->velocity_ = dt > 0.0f ? (end - start) / dt : Vector3::zero;
    cc->collisionFlags_ = flags;

    // The hits are reported once the controller stands where the move left it; handlers may
    // move things, so later queries sync again.
    holdSync_ = hold.before;
    // A handler may destroy the controller; self then tests false and the remaining reports are
    // dropped. flags is a local, so the return does not touch cc.
    Ref<CharacterController> self(cc);
    for (const Contact& contact : contacts) {
        if (!self) break;
        ControllerColliderHit report;
        report.controller = cc;
        report.collider = contact.sweep.collider;
        report.point = contact.sweep.point;
        report.normal = contact.sweep.normal;
        report.moveDirection = contact.direction;
        report.moveLength = contact.travelled;
        if (!report.collider) continue;
        SendToBehaviours(cc->gameObject(), [&](MonoBehaviour* b) { b->OnControllerColliderHit(report); });
    }
    return flags;
}

}  // namespace engine::detail
