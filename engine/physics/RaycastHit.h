#pragma once
// The result of a physics query: where a collider was hit, its surface normal there and how far
// along the query. A miss leaves every field zero and the collider null.

#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;

struct RaycastHit {
    Vector3 point;
    Vector3 normal;
    // Barycentric coordinates of the point in the hit triangle of a mesh or terrain; zero otherwise.
    Vector3 barycentricCoordinate;
    float distance = 0.0f;
    // The triangle of a MeshCollider's mesh or of a terrain; -1 for other shapes, 0 on a miss.
    int triangleIndex = 0;
    // The mesh's first uv channel at the point (MeshCollider), or the terrain's normalised
    // position; zero for other shapes.
    Vector2 textureCoord;
    Ref<Collider> collider;

    // The attached rigid body's transform when there is one, else the collider's; null on a miss.
    Transform* transform() const;
    Rigidbody* rigidbody() const;
};

}  // namespace engine
