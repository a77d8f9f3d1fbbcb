#pragma once
// What OnCollisionEnter/Stay/Exit receive: the other collider of a touching pair, seen from the
// receiver, with the contact points of this step.

#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct ContactPoint {
    Vector3 point;
    // Points away from the other collider, toward this one.
    Vector3 normal;
    Ref<Collider> thisCollider;
    Ref<Collider> otherCollider;
    // Negative while the shapes overlap.
    float separation = 0.0f;
};

class Collision {
public:
    // The other body's velocity minus this one's, at the moment the contact began (Enter) or in
    // this step (Stay, Exit).
    Vector3 relativeVelocity;
    // The impulse the contact applied in this step.
    Vector3 impulse;
    Ref<Collider> collider;
    Ref<Rigidbody> rigidbody;
    std::vector<ContactPoint> contacts;

    // The other collider's object, and the other rigid body's transform (else the collider's).
    GameObject* gameObject() const;
    Transform* transform() const;
    int contactCount() const noexcept { return static_cast<int>(contacts.size()); }
    // Throws std::out_of_range for a bad index.
    const ContactPoint& GetContact(int index) const;
};

}  // namespace engine
