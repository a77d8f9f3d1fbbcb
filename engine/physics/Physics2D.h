#pragma once
// The 2D physics scene's settings and queries. A ray with a zero direction tests the point at its
// origin; with queriesStartInColliders a ray reports a collider it starts inside at distance 0.

#include <limits>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

namespace engine {

class Collider2D;
class Rigidbody2D;
class Transform;

struct RaycastHit2D {
    Vector2 point;
    Vector2 normal;
    float distance = 0.0f;
    // The distance as a fraction of the query's length.
    float fraction = 0.0f;
    Ref<Collider2D> collider;

    Rigidbody2D* rigidbody() const;
    Transform* transform() const;
    // A hit tests true, as the engine's hit converts to a boolean.
    explicit operator bool() const noexcept { return collider.get() != nullptr; }
};

class Physics2D {
public:
    static constexpr int IgnoreRaycastLayer = 1 << 2;
    static constexpr int DefaultRaycastLayers = ~IgnoreRaycastLayer;
    static constexpr int AllLayers = -1;
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    static Vector2 gravity();
    static void setGravity(Vector2 value);
    static bool queriesHitTriggers();
    static void setQueriesHitTriggers(bool value);
    static bool queriesStartInColliders();
    static void setQueriesStartInColliders(bool value);

    // minDepth and maxDepth bound the z of the colliders' objects.
    static RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance = kInfinity,
                                int layerMask = DefaultRaycastLayers, float minDepth = -kInfinity,
                                float maxDepth = kInfinity);
    // Every collider on the ray, nearest first.
    static std::vector<RaycastHit2D> RaycastAll(Vector2 origin, Vector2 direction, float distance = kInfinity,
                                                int layerMask = DefaultRaycastLayers, float minDepth = -kInfinity,
                                                float maxDepth = kInfinity);
    static Collider2D* OverlapPoint(Vector2 point, int layerMask = DefaultRaycastLayers);
    static std::vector<Collider2D*> OverlapPointAll(Vector2 point, int layerMask = DefaultRaycastLayers);
    static Collider2D* OverlapCircle(Vector2 point, float radius, int layerMask = DefaultRaycastLayers);
    static std::vector<Collider2D*> OverlapCircleAll(Vector2 point, float radius, int layerMask = DefaultRaycastLayers);

    static void IgnoreCollision(Collider2D* collider1, Collider2D* collider2, bool ignore = true);
    static bool GetIgnoreCollision(Collider2D* collider1, Collider2D* collider2);
    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layer1, int layer2);
};

}  // namespace engine
