#pragma once
// What OnControllerColliderHit receives for each contact during CharacterController.Move.

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {

class CharacterController;
class Collider;
class GameObject;
class Rigidbody;
class Transform;

class ControllerColliderHit {
public:
    Ref<CharacterController> controller;
    Ref<Collider> collider;
    Vector3 point;
    Vector3 normal;
    // Unit direction of the part of the move that met the collider.
    Vector3 moveDirection;
    // How far the controller had travelled along that part when it met the collider.
    float moveLength = 0.0f;

    GameObject* gameObject() const;
    Transform* transform() const;
    Rigidbody* rigidbody() const;
};

}  // namespace engine
