/*
 * Caches the agent core's parts in a behaviour and installs behaviours that were placed by hand.
 * Start leads through Activate to Init, then hands the behaviour to the core in the slot its Role
 * names. One added at run time keeps Role 0, so its Start does nothing and its creator must call
 * Init.
 */
#include "ai/tactical/AgentBehaviourBase.h"

#include "ai/tactical/AgentAimController.h"
#include "ai/tactical/AgentAnimationDriver.h"
#include "ai/tactical/AgentCore.h"
#include "ai/tactical/AgentGun.h"
#include "ai/tactical/AgentMover.h"
#include "ai/tactical/AgentTargetRegistry.h"
#include "ai/tactical/AgentVoice.h"
#include "ai/tactical/CoverFinder.h"

namespace ai {

void AgentBehaviourBase::Describe(engine::reflection::ClassBuilder<AgentBehaviourBase, engine::MonoBehaviour>& c) {
    using C = AgentBehaviourBase;
    c.field("Agent", &C::Agent);
    c.field("Gun", &C::Gun);
    c.field("Voice", &C::Voice);
    c.field("Aim", &C::Aim);
    c.field("AnimationDriver", &C::AnimationDriver);
    c.field("CoverFinder", &C::CoverFinder);
    c.field("AgentTransform", &C::AgentTransform);
    c.field("Mover", &C::Mover);
    c.field("SightMask", &C::SightMask);
    c.field("Goal", &C::Goal);
    c.field("Role", &C::Role);
}

void AgentBehaviourBase::Start() { Activate(); }

void AgentBehaviourBase::Activate() {
    if (Role != kCombatRole && Role != kIdleRole) return;
    Init();
    AgentCore* agent = Agent.get();
    if (!agent) return;
    if (Role == kCombatRole)
        agent->SetCombatBehaviour(this);
    else
        agent->SetIdleBehaviour(this);
}

// Copies references from the core as they stand now, so a part given to the core later is seen
// only after another Init.
void AgentBehaviourBase::Init() {
    AgentCore* agent = GetComponent<AgentCore>();
    if (!agent) return;
    Agent = agent;
    Gun = agent->Gun;
    Voice = agent->Voice;
    Aim = agent->AimController;
    AnimationDriver = agent->AnimationDriver;
    CoverFinder = agent->CoverFinder;
    // The core fills CachedTransform in its Awake; until then its plain transform serves.
    AgentTransform = agent->CachedTransform ? agent->CachedTransform.get() : agent->transform();
    // The registry must exist: the agent core disables itself without one.
    if (AgentTargetRegistry* registry = AgentTargetRegistry::Instance()) SightMask = registry->SightMask();
    Mover = agent->Mover;
}

void AgentBehaviourBase::Remove() {
    // Stop comes first, while the cached references can still be used to give things back.
    Stop();
    Destroy(this);
}

}  // namespace ai
