#pragma once
// The 3D physics scene's global settings and queries. Queries see transforms moved by code at once
// (autoSyncTransforms) and never report a collider that the query shape overlaps where it starts.
// Layer masks select the layers of the colliders' objects; triggers are hit when the call's
// QueryTriggerInteraction says so, or by queriesHitTriggers when it says UseGlobal.

#include <limits>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Collider;

enum class QueryTriggerInteraction { UseGlobal = 0, Ignore = 1, Collide = 2 };

class Physics {
public:
    static constexpr int IgnoreRaycastLayer = 1 << 2;
    static constexpr int DefaultRaycastLayers = ~IgnoreRaycastLayer;
    static constexpr int AllLayers = -1;
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    // (0, -9.81, 0) at start.
    static Vector3 gravity();
    static void setGravity(Vector3 value);
    // True at start.
    static bool queriesHitTriggers();
    static void setQueriesHitTriggers(bool value);
    // False at start: rays pass through the back of mesh triangles.
    static bool queriesHitBackfaces();
    static void setQueriesHitBackfaces(bool value);
    static bool autoSyncTransforms();
    static void setAutoSyncTransforms(bool value);
    // Pushes transforms moved by code into the simulation now.
    static void SyncTransforms();
    static float bounceThreshold();
    static void setBounceThreshold(float value);
    static float defaultContactOffset();
    static void setDefaultContactOffset(float value);

    static bool Raycast(Vector3 origin, Vector3 direction, float maxDistance = kInfinity,
                        int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction queryTriggerInteraction = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hitInfo, float maxDistance = kInfinity,
                        int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction queryTriggerInteraction = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Ray& ray, float maxDistance = kInfinity, int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction queryTriggerInteraction = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Ray& ray, RaycastHit& hitInfo, float maxDistance = kInfinity,
                        int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction queryTriggerInteraction = QueryTriggerInteraction::UseGlobal);
    // One hit per collider, in the order the scene reports them (not sorted by distance).
    static std::vector<RaycastHit> RaycastAll(
        const Ray& ray, float maxDistance = kInfinity, int layerMask = DefaultRaycastLayers,
        QueryTriggerInteraction queryTriggerInteraction = QueryTriggerInteraction::UseGlobal);
    static std::vector<RaycastHit> RaycastAll(
        Vector3 origin, Vector3 direction, float maxDistance = kInfinity, int layerMask = DefaultRaycastLayers,
        QueryTriggerInteraction queryTriggerInteraction = QueryTriggerInteraction::UseGlobal);

    static bool Linecast(Vector3 start, Vector3 end, int layerMask = DefaultRaycastLayers,
                         QueryTriggerInteraction queryTriggerInteraction = QueryTriggerInteraction::UseGlobal);
    static bool Linecast(Vector3 start, Vector3 end, RaycastHit& hitInfo, int layerMask = DefaultRaycastLayers,
                         QueryTriggerInteraction queryTriggerInteraction = QueryTriggerInteraction::UseGlobal);

    // distance is how far the sphere's centre travelled before it touched.
    static bool SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hitInfo,
                           float maxDistance = kInfinity, int layerMask = DefaultRaycastLayers,
                           QueryTriggerInteraction queryTriggerInteraction = QueryTriggerInteraction::UseGlobal);
    static bool SphereCast(const Ray& ray, float radius, float maxDistance = kInfinity,
                           int layerMask = DefaultRaycastLayers,
                           QueryTriggerInteraction queryTriggerInteraction = QueryTriggerInteraction::UseGlobal);
    static bool SphereCast(const Ray& ray, float radius, RaycastHit& hitInfo, float maxDistance = kInfinity,
                           int layerMask = DefaultRaycastLayers,
                           QueryTriggerInteraction queryTriggerInteraction = QueryTriggerInteraction::UseGlobal);
    static std::vector<RaycastHit> SphereCastAll(
        const Ray& ray, float radius, float maxDistance = kInfinity, int layerMask = DefaultRaycastLayers,
        QueryTriggerInteraction queryTriggerInteraction = QueryTriggerInteraction::UseGlobal);
    static std::vector<RaycastHit> SphereCastAll(
        Vector3 origin, float radius, Vector3 direction, float maxDistance = kInfinity,
        int layerMask = DefaultRaycastLayers,
        QueryTriggerInteraction queryTriggerInteraction = QueryTriggerInteraction::UseGlobal);

    // A capsule between the centres of its two end spheres, point1 and point2.
    static bool CapsuleCast(Vector3 point1, Vector3 point2, float radius, Vector3 direction,
                            float maxDistance = kInfinity, int layerMask = DefaultRaycastLayers,
                            QueryTriggerInteraction queryTriggerInteraction = QueryTriggerInteraction::UseGlobal);
    static bool CapsuleCast(Vector3 point1, Vector3 point2, float radius, Vector3 direction, RaycastHit& hitInfo,
                            float maxDistance = kInfinity, int layerMask = DefaultRaycastLayers,
                            QueryTriggerInteraction queryTriggerInteraction = QueryTriggerInteraction::UseGlobal);
    static std::vector<RaycastHit> CapsuleCastAll(
        Vector3 point1, Vector3 point2, float radius, Vector3 direction, float maxDistance = kInfinity,
        int layerMask = DefaultRaycastLayers,
        QueryTriggerInteraction queryTriggerInteraction = QueryTriggerInteraction::UseGlobal);

    // Colliders touching or inside the shape, in the order the scene reports them.
    static std::vector<Collider*> OverlapSphere(
        Vector3 position, float radius, int layerMask = AllLayers,
        QueryTriggerInteraction queryTriggerInteraction = QueryTriggerInteraction::UseGlobal);
    static std::vector<Collider*> OverlapBox(
        Vector3 center, Vector3 halfExtents, Quaternion orientation = Quaternion::identity, int layerMask = AllLayers,
        QueryTriggerInteraction queryTriggerInteraction = QueryTriggerInteraction::UseGlobal);
    static std::vector<Collider*> OverlapCapsule(
        Vector3 point0, Vector3 point1, float radius, int layerMask = AllLayers,
        QueryTriggerInteraction queryTriggerInteraction = QueryTriggerInteraction::UseGlobal);
    static bool CheckSphere(Vector3 position, float radius, int layerMask = DefaultRaycastLayers,
                            QueryTriggerInteraction queryTriggerInteraction = QueryTriggerInteraction::UseGlobal);
    static bool CheckBox(Vector3 center, Vector3 halfExtents, Quaternion orientation = Quaternion::identity,
                         int layerMask = DefaultRaycastLayers,
                         QueryTriggerInteraction queryTriggerInteraction = QueryTriggerInteraction::UseGlobal);
    static bool CheckCapsule(Vector3 start, Vector3 end, float radius, int layerMask = DefaultRaycastLayers,
                             QueryTriggerInteraction queryTriggerInteraction = QueryTriggerInteraction::UseGlobal);

    // Contacts and triggers between the two colliders stop (or start again).
    static void IgnoreCollision(Collider* collider1, Collider* collider2, bool ignore = true);
    static bool GetIgnoreCollision(Collider* collider1, Collider* collider2);
    // The layer collision matrix; layers outside 0..31 are refused with an error.
    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layer1, int layer2);
};

}  // namespace engine
