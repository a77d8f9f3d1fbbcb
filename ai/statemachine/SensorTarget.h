#pragma once
// What a RaycastSensor can see: the sensor looks at AimPoint, or at the object itself without
// one. Value is the largest angle, in degrees, at which the target counts as looking at an
// agent (GazeApproachAction reads it).

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/reflection/ClassBuilder.h"

namespace ai {

class SensorTarget : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<SensorTarget, engine::MonoBehaviour>& c);

    // AimPoint, or the target's own transform.
    engine::Transform* AimTransform() const;

    engine::Ref<engine::Transform> AimPoint;
    float Value = 45.0f;
};

}  // namespace ai
