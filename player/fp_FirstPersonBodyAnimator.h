#pragma once
// The first-person form of the retired body animator: a player prefab may carry it, but when the
// engine wakes it, it logs the retirement error and removes itself, so no body is ever shown.

#include "engine/reflection/ClassBuilder.h"
#include "framework/components/fp_BodyAnimator.h"

namespace fp {

class fp_FirstPersonBodyAnimator : public fp_BodyAnimator {
public:
    static void Describe(engine::reflection::ClassBuilder<fp_FirstPersonBodyAnimator, fp_BodyAnimator>&) {}

    void Awake() override { Retire(this); }
};

}  // namespace fp
