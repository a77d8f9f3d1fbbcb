#pragma once
// The touch UI camera's marker component.

#include "engine/core/MonoBehaviour.h"
#include "engine/reflection/ClassBuilder.h"

namespace fp {

// Marks the touch UI's camera and sorts its transparent objects orthographically.
class fp_TouchCameraSortMode : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<fp_TouchCameraSortMode, engine::MonoBehaviour>&) {}
    void Start() override;
};

}  // namespace fp
