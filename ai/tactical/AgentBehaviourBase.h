#pragma once
// Base of the components through which a soldier acts: the agent core runs one at a time, calls
// Init when it takes it into use, Think at each decision step, Tick every frame and Stop when it
// leaves it (Stop may come twice in a row, and Init again later), and walks to its Goal.
// Init caches the agent's parts; without an AgentCore on the object it changes nothing.

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/reflection/ClassBuilder.h"

namespace ai {

class AgentAimController;
class AgentAnimationDriver;
class AgentCore;
class AgentGun;
class AgentMover;
class AgentVoice;
class CoverFinder;

class AgentBehaviourBase : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<AgentBehaviourBase, engine::MonoBehaviour>& c);

    // Roles of a behaviour placed in scene data.
    static constexpr int kIdleRole = 1;
    static constexpr int kCombatRole = 2;

    void Start() override;
    // Role 1 or 2: Init, then install as the agent's idle or combat behaviour.
    void Activate();
    virtual void Init();
    virtual void Think() {}
    virtual void Tick() {}
    virtual void Stop() {}
    // Stops and destroys the behaviour.
    void Remove();

    engine::Ref<AgentCore> Agent;
    engine::Ref<AgentGun> Gun;
    engine::Ref<AgentVoice> Voice;
    engine::Ref<AgentAimController> Aim;
    engine::Ref<AgentAnimationDriver> AnimationDriver;
    engine::Ref<ai::CoverFinder> CoverFinder;
    engine::Ref<engine::Transform> AgentTransform;
    engine::Ref<AgentMover> Mover;
    int SightMask = 0;
    engine::Vector3 Goal;
    int Role = 0;
};

}  // namespace ai
