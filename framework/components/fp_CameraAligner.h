#pragma once
// Turns its object to the world orientation of a target transform (by default the main
// camera's, taken at start-up), without roll. Runs after the frame's updates, so it follows a
// target that moved in them.

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/reflection/ClassBuilder.h"

namespace fp {

class fp_CameraAligner : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<fp_CameraAligner, engine::MonoBehaviour>& c);

    // None: the main camera's at start-up; still none without one (then only the roll goes).
    engine::Ref<engine::Transform> Target;
    engine::Ref<engine::Transform> CachedTransform;

    void Awake() override;
    void LateUpdate() override;
};

}  // namespace fp
