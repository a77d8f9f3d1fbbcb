#pragma once
// Throws a copy of a prefab from the camera along the mouse ray with the primary button.

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"

namespace meshtools {

class MouseThrowTool : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<MouseThrowTool, engine::MonoBehaviour>& c);

    MouseThrowTool() = default;
    MouseThrowTool(const MouseThrowTool& other) : engine::MonoBehaviour(other), prefab(other.prefab), speed(other.speed) {}

    engine::Ref<engine::GameObject> prefab;
    float speed = 7.0f;

    void Update() override;
};

}  // namespace meshtools
