#pragma once
// Turns its rigid body steadily about an axis of its own frame: a moving target for the tools.

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Rigidbody.h"

namespace meshtools {

class RigidbodySpinner : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<RigidbodySpinner, engine::MonoBehaviour>& c);

    RigidbodySpinner() = default;
    RigidbodySpinner(const RigidbodySpinner& other) : engine::MonoBehaviour(other), axis(other.axis), speed(other.speed) {}

    engine::Vector3 axis = engine::Vector3::up;
    float speed = 7.0f;  // degrees per second

    void Start() override;
    void FixedUpdate() override;

private:
    engine::Ref<engine::Rigidbody> body_;
};

}  // namespace meshtools
