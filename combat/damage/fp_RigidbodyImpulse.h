#pragma once
// A one-shot push of the object's rigidbody when it starts: an impulse and a random torque.

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/reflection/ClassBuilder.h"

namespace engine {
class Rigidbody;
}

namespace fp {

class fp_RigidbodyImpulse : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<fp_RigidbodyImpulse, engine::MonoBehaviour>& c);

    void Awake() override;
    void Start() override;

    engine::Vector3 Force{0.0f, 5.0f, 0.0f};
    float RandomTorque = 0.2f;

private:
    engine::Ref<engine::Rigidbody> rigidbody_;
};

}  // namespace fp
