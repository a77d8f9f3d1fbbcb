/*
 * Registers a target's two fields for reflection and picks the transform a sensor aims at, falling
 * back when AimPoint is empty.
 */
#include "ai/statemachine/SensorTarget.h"

namespace ai {

void SensorTarget::Describe(engine::reflection::ClassBuilder<SensorTarget, engine::MonoBehaviour>& c) {
    c.field("AimPoint", &SensorTarget::AimPoint);
    c.field("Value", &SensorTarget::Value);
}

engine::Transform* SensorTarget::AimTransform() const {
    if (engine::Transform* aim = AimPoint.get()) return aim;
    return transform();
}

}  // namespace ai
