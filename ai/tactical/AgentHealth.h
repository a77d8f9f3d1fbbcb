#pragma once
// A tactical soldier's life. Damage arrives at AgentDamageReceiver components on the body parts
// (each with a multiplier) as engine messages from projectiles, bullets and explosions:
// `Damage(float)` (what fp_BulletImpact sends up the hit hierarchy and fp_Explosion broadcasts),
// `DamageWithForce(amount, force, direction)` (the push lands a frame later) and
// `DamageUnscaled(float)` (no multiplier; only the first hit of a frame counts).
//
// AgentHealth keeps a regenerating shield (absorbing, or lowered alongside health), plays pain and
// shield-break lines, wakes the perception, may make the soldier side-step or evade, and at zero
// health frees the ragdoll and tells the agent core once. After the lethal hit further damage is
// ignored, so overlapping hits in one frame report a single death. A hit of no number (NaN) is
// ignored; an infinite one kills.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/coroutines/IEnumerator.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflection/ClassBuilder.h"

namespace ai {

class AgentCore;
class AgentPerception;
class AgentVoice;

class AgentHealth : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<AgentHealth, engine::MonoBehaviour>& c);

    void Awake() override;
    void Update() override;

    void ApplyDamage(float amount);
    engine::IEnumerator DamageOncePerFrame(float amount);
    void TakeDamage(float amount);
    void Die();
    void SwitchToRagdoll();
    bool IsDead() const noexcept { return dead_; }

    float health = 100.0f;
    float shield = 25.0f;
    float maxShield = 25.0f;
    bool shieldAbsorbs = false;
    float shieldRegenDelay = 5.0f;
    float regenCountdown = 0.0f;
    float shieldRegenRate = 10.0f;
    engine::Ref<AgentPerception> perception;
    engine::Ref<AgentCore> agent;
    engine::Ref<AgentVoice> voice;
    std::vector<engine::Ref<engine::Rigidbody>> ragdollBodies;
    std::vector<engine::Ref<engine::Collider>> ragdollColliders;
    engine::Ref<engine::Behaviour> deathDisabledA;
    engine::Ref<engine::Behaviour> deathDisabledB;
    engine::Ref<engine::Behaviour> deathDisabledC;
    bool hitThisFrame = false;
    float evadeMinDamage = 1.0f;
    bool evadeEnabled = false;
    float evadeChance = 0.5f;
    float evadeCountdown = 1.0f;
    float evadeCooldown = 1.0f;
    bool sendDeathMessage = false;

private:
    void Wake();
    bool Ignores(float amount) const noexcept;
    bool dead_ = false;
};

class AgentDamageReceiver : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<AgentDamageReceiver, engine::MonoBehaviour>& c);

    void Awake() override;

    void Damage(float amount);
    void DamageWithForce(float amount, float force, engine::Vector3 direction);
    void DamageUnscaled(float amount);
    engine::IEnumerator TrackRecentDamage(float value);
    engine::IEnumerator PushNextFrame(engine::Vector3 force);

    float damageMultiplier = 1.0f;
    engine::Ref<engine::Rigidbody> body;
    engine::Ref<AgentHealth> health;
    bool oncePerFrame = true;
    float recentDamage = 0.0f;
};

}  // namespace ai
