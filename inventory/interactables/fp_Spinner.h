#pragma once
// Turns its object continuously about its own axes (a pickup model, a fan).

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/reflection/ClassBuilder.h"

namespace fp {

class fp_Spinner : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<fp_Spinner, engine::MonoBehaviour>& c);

    // Degrees per second of game time about the local x, y and z axes.
    engine::Vector3 RotationSpeed{0.0f, 90.0f, 0.0f};
    engine::Ref<engine::Transform> Transform;

    void Start() override { Transform = transform(); }
    void Update() override;
};

}  // namespace fp
