#pragma once
// The soldier's gun, as the agent core, its behaviours and the animation driver use it: told the
// target and its sight point, cleared, asked whether it is firing, and held back by its may-fire
// flag while the body peeks from a cover pose. Bursts, volleys, reloads and grenade rules are
// filled in here by the gun's work.

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/reflection/ClassBuilder.h"

namespace ai {

class AgentGun : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<AgentGun, engine::MonoBehaviour>& c);

    virtual void SetTarget(engine::Transform* target, engine::Transform* sightPoint);
    virtual void ClearTarget();
    // True while a burst is being fired.
    virtual bool IsFiring() const { return firing; }

    engine::Ref<engine::Transform> target;
    engine::Ref<engine::Transform> targetSightPoint;
    bool firing = false;
    // Cleared by the animation driver while the body peeks from a cover pose.
    bool mayFire = true;
};

}  // namespace ai
