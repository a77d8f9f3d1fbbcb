#include "ai/tactical/AgentGun.h"

namespace ai {

void AgentGun::Describe(engine::reflection::ClassBuilder<AgentGun, engine::MonoBehaviour>& c) {
    using C = AgentGun;
    c.field("target", &C::target);
    c.field("targetSightPoint", &C::targetSightPoint);
    c.field("mayFire", &C::mayFire);
}

void AgentGun::SetTarget(engine::Transform* newTarget, engine::Transform* sightPoint) {
    target = newTarget;
    targetSightPoint = sightPoint;
}

void AgentGun::ClearTarget() {
    target = nullptr;
    targetSightPoint = nullptr;
}

}  // namespace ai
