/*
 * Turns hits on a soldier's body parts into lost shield and health, and finally into death. A
 * receiver on a body part passes the amount, scaled or plain, to the AgentHealth it refers to,
 * which several receivers can share. There a hit is filtered, wakes the perception, is charged to
 * shield and health, and leads to Die once health is down to zero. Update runs down the waits
 * before the shield refills and before another evade is allowed.
 */
#include "ai/tactical/AgentHealth.h"

#include <algorithm>
#include <cmath>

#include "ai/tactical/AgentCore.h"
#include "ai/tactical/AgentNames.h"
#include "ai/tactical/AgentPerception.h"
#include "ai/tactical/AgentVoice.h"
#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/runtime/Time.h"

namespace ai {

void AgentHealth::Describe(engine::reflection::ClassBuilder<AgentHealth, engine::MonoBehaviour>& c) {
    using C = AgentHealth;
    c.field("health", &C::health);
    c.field("shield", &C::shield);
    c.field("shieldAbsorbs", &C::shieldAbsorbs);
    c.field("shieldRegenDelay", &C::shieldRegenDelay);
    c.field("shieldRegenRate", &C::shieldRegenRate);
    c.field("perception", &C::perception);
    c.field("agent", &C::agent);
    c.field("ragdollBodies", &C::ragdollBodies);
    c.field("ragdollColliders", &C::ragdollColliders);
    c.field("deathDisabledA", &C::deathDisabledA);
    c.field("deathDisabledB", &C::deathDisabledB);
    c.field("deathDisabledC", &C::deathDisabledC);
    c.field("evadeMinDamage", &C::evadeMinDamage);
    c.field("evadeEnabled", &C::evadeEnabled);
    c.field("evadeChance", &C::evadeChance);
    c.field("evadeCountdown", &C::evadeCountdown);
    c.field("evadeCooldown", &C::evadeCooldown);
    c.field("sendDeathMessage", &C::sendDeathMessage);
    c.method("ApplyDamage", &C::ApplyDamage);
    c.method("DamageOncePerFrame", &C::DamageOncePerFrame);
}

void AgentHealth::Awake() {
    voice = GetComponent<AgentVoice>();
    if (shield < 0.0f) shield = 0.1f;
    // The starting shield is also the ceiling for regeneration, so a soldier that starts at 0 has
    // nothing to refill.
    maxShield = shield;
}

void AgentHealth::Update() {
    const float dt = engine::Time::deltaTime();
    regenCountdown -= dt;
    evadeCountdown -= dt;
    hitThisFrame = false;
    // With the defaults, a shield knocked to 0 waits 5 s, then climbs by 10 a second and is back
    // at 25 after another 2.5 s.
    if (regenCountdown < 0.0f && shield < maxShield) {
        shield = engine::Mathf::Clamp(shield + shieldRegenRate * dt, 0.0f, maxShield);
        // Clamp returns maxShield itself at the top, so the exact comparison holds; the outer test
        // then keeps this from repeating until shield is lost again.
        if (shield == maxShield)
            if (AgentCore* core = agent.get()) core->SetUnharmed(true);
    }
}

void AgentHealth::Wake() {
    if (AgentPerception* p = perception.get()) p->Scan(true);
}

bool AgentHealth::Ignores(float amount) const noexcept {
    // The dead take no more: a second lethal hit must not side-step or die again. A hit of no
    // number would make the health no number, which no test of death is ever true of.
    return dead_ || std::isnan(amount);
}

void AgentHealth::ApplyDamage(float amount) {
    if (Ignores(amount)) return;
    Wake();
    TakeDamage(amount);
    // Runs before the test of death, so the killing hit reaches it too. DamageOncePerFrame makes
    // no such call.
    if (AgentCore* core = agent.get()) core->SideStepCheck();
    if (health <= 0.0f) Die();
}

engine::IEnumerator AgentHealth::DamageOncePerFrame(float amount) {
    if (Ignores(amount)) co_return;
    Wake();
    // The flag belongs to the soldier, not to the body part, so the first receiver to arrive
    // decides the amount: three parts hit for 30 in one frame cost 30, not 90.
    if (!hitThisFrame) {
        TakeDamage(amount);
        if (health <= 0.0f) Die();
        hitThisFrame = true;
    }
    // Started on a receiver, which can outlive this component (the corpse keeps its parts).
    engine::Ref<AgentHealth> self(this);
    co_await nullptr;
    if (AgentHealth* h = self.get()) h->hitThisFrame = false;
}

// Charges the hit but leaves the test of death to the caller. From shield 25 and health 100, a hit
// of 40 leaves 0 and 85 with shieldAbsorbs, 0 and 60 without; a hit of 10 leaves 15 and 100, or 15
// and 90.
void AgentHealth::TakeDamage(float amount) {
    if (std::isnan(amount)) return;
    AgentCore* core = agent.get();
    const bool shieldBefore = shield > 0.0f;
    bool broken = false;
    if (shieldAbsorbs) {
        if (shield >= amount) {
            shield -= amount;
        } else {
            broken = true;
            health -= amount - shield;
            shield = 0.0f;
            if (core) core->SetUnharmed(false);
        }
    } else {
        if (amount > shield) {
            broken = true;
            if (core) core->SetUnharmed(false);
        }
        shield = std::max(shield - amount, 0.0f);
        health -= amount;
    }
    AgentVoice* v = voice.get();
    // Hits on an already empty shield set broken as well; shieldBefore limits the line to a hit
    // that found some shield left.
    if (broken && v && core && core->HasCover() && shieldBefore) v->PlayShieldBreak();
    regenCountdown = shieldRegenDelay;
    if (v) v->PlayPain();
    // Health is already reduced here, so a lethal hit never triggers an evade.
    if (health > 0.0f && amount > evadeMinDamage && evadeEnabled && engine::Random::value() < evadeChance &&
        evadeCountdown < 0.0f) {
        if (core) core->Evade();
        evadeCountdown = evadeCooldown;
    }
}

void AgentHealth::Die() {
    if (dead_) return;
    // Set before the calls below, so that damage or another Die arriving from inside them is
    // ignored.
    dead_ = true;
    // Must precede the disabling below, because SwitchToRagdoll does nothing on a disabled
    // component.
    SwitchToRagdoll();
    if (AgentCore* core = agent.get()) core->Die();
    setEnabled(false);
}

void AgentHealth::SwitchToRagdoll() {
    if (!enabled()) return;
    for (const engine::Ref<engine::Rigidbody>& body : ragdollBodies)
        if (engine::Rigidbody* b = body.get()) b->setIsKinematic(false);
    for (const engine::Ref<engine::Collider>& collider : ragdollColliders)
        if (engine::Collider* c = collider.get()) c->setEnabled(true);
    if (engine::Behaviour* a = deathDisabledA.get()) a->setEnabled(false);
    engine::Behaviour* b = deathDisabledB.get();
    // With no second behaviour assigned the message is sent even if sendDeathMessage is off.
    if (!b || sendDeathMessage)
        gameObject()->SendMessage(names::kRagdollMessage, engine::SendMessageOptions::DontRequireReceiver);
    else
        b->setEnabled(false);
    if (engine::Behaviour* c = deathDisabledC.get()) c->setEnabled(false);
    setEnabled(false);
}

void AgentDamageReceiver::Describe(engine::reflection::ClassBuilder<AgentDamageReceiver, engine::MonoBehaviour>& c) {
    using C = AgentDamageReceiver;
    c.field("damageMultiplier", &C::damageMultiplier);
    c.field("health", &C::health);
    c.field("oncePerFrame", &C::oncePerFrame);
    c.method(names::kDamage, &C::Damage);
    c.method(names::kDamageWithForce, &C::DamageWithForce);
    c.method(names::kDamageUnscaled, &C::DamageUnscaled);
    c.method(names::kTrackRecentDamage, &C::TrackRecentDamage);
    c.method("PushNextFrame", &C::PushNextFrame);
}

void AgentDamageReceiver::Awake() { body = GetComponent<engine::Rigidbody>(); }

void AgentDamageReceiver::Damage(float amount) {
    AgentHealth* h = health.get();
    if (!h) return;
    const float scaled = amount * damageMultiplier;
    StartCoroutine(names::kTrackRecentDamage, engine::reflection::Value(scaled));
    h->ApplyDamage(scaled);
}

void AgentDamageReceiver::DamageWithForce(float amount, float force, engine::Vector3 direction) {
    AgentHealth* h = health.get();
    if (!h) return;
    // The push ignores damageMultiplier, and the length of direction scales it along with force.
    StartCoroutine(PushNextFrame(direction * force));
    const float scaled = amount * damageMultiplier;
    StartCoroutine(names::kTrackRecentDamage, engine::reflection::Value(scaled));
    h->ApplyDamage(scaled);
}

void AgentDamageReceiver::DamageUnscaled(float amount) {
    AgentHealth* h = health.get();
    if (!h) return;
    if (oncePerFrame)
        StartCoroutine(h->DamageOncePerFrame(amount));
    else
        h->ApplyDamage(amount);
}

// Each hit takes back its own share a frame later, so overlapping hits add up: 10 and 15 in one
// frame read as 25, then 0.
engine::IEnumerator AgentDamageReceiver::TrackRecentDamage(float value) {
    recentDamage += value;
    co_await nullptr;
    recentDamage -= value;
}

// The wait lets a lethal hit free the ragdoll first; a body that is still kinematic does not
// respond to an impulse.
engine::IEnumerator AgentDamageReceiver::PushNextFrame(engine::Vector3 force) {
    co_await nullptr;
    if (engine::Rigidbody* b = body.get()) b->AddForce(force, engine::ForceMode::Impulse);
}

}  // namespace ai
