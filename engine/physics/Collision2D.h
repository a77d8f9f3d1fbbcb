#pragma once
// What OnCollisionEnter2D/Stay2D/Exit2D receive, seen from the receiver.

#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

namespace engine {

class Collider2D;
class GameObject;
class Rigidbody2D;
class Transform;

struct ContactPoint2D {
    Vector2 point;
    // Points away from the other collider, toward this one.
    Vector2 normal;
    Ref<Collider2D> collider;       // the other one
    Ref<Collider2D> otherCollider;  // this one
    float separation = 0.0f;
};

class Collision2D {
public:
    Ref<Collider2D> collider;       // the other collider
    Ref<Collider2D> otherCollider;  // the receiver's own
    Ref<Rigidbody2D> rigidbody;
    Ref<Rigidbody2D> otherRigidbody;
    // The other body's velocity minus this one's.
    Vector2 relativeVelocity;
    std::vector<ContactPoint2D> contacts;

    GameObject* gameObject() const;
    Transform* transform() const;
    int contactCount() const noexcept { return static_cast<int>(contacts.size()); }
};

}  // namespace engine
