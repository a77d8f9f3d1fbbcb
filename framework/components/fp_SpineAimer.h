#pragma once
// A retired component, as fp_BodyAnimator: when the engine wakes it, it logs one error and
// removes itself, leaving its object and the object's other components as they were.

#include "engine/core/MonoBehaviour.h"
#include "engine/reflection/ClassBuilder.h"

namespace fp {

class fp_SpineAimer : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<fp_SpineAimer, engine::MonoBehaviour>& c);

    void Awake() override;
};

}  // namespace fp
