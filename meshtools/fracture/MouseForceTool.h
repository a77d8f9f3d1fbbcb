#pragma once
// Drags a rigid body with the primary button: the point grabbed is pulled toward the mouse at
// the grab depth by an impulse per physics step that grows with the distance, without a cap.

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Rigidbody.h"

namespace meshtools {

class MouseForceTool : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<MouseForceTool, engine::MonoBehaviour>& c);

    MouseForceTool() = default;
    MouseForceTool(const MouseForceTool& other) : engine::MonoBehaviour(other), strength(other.strength) {}

    float strength = 25.0f;

    void Update() override;
    void FixedUpdate() override;

    engine::Rigidbody* grabbed() const noexcept { return grabbed_.get(); }

private:
    engine::Ref<engine::Rigidbody> grabbed_;
    engine::Vector3 anchor_;
    float grabDistance_ = 0.0f;
};

}  // namespace meshtools
