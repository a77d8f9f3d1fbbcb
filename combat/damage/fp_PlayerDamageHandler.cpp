/*
 * Keeps the player's health and carries the player into death and back without destroying the
 * object. Fall impacts become ordinary damage, and a health write that reaches zero schedules a
 * death. Die switches the body colliders and the input component off and drives the hub's
 * activities; Reset undoes this after the base class has done its own reset. Both work on the same
 * cached component lists, so what one turns off the other finds again.
 */
#include "combat/damage/fp_PlayerDamageHandler.h"

#include <algorithm>
#include <cmath>

#include "combat/damage/fp_DamageNames.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Transform.h"
#include "engine/device/Application.h"
#include "engine/physics/Collider.h"
#include "framework/events/fp_PlayerEventHandler.h"
#include "framework/motion/fp_Gameplay.h"
#include "framework/utility/fp_AudioUtility.h"
#include "framework/utility/fp_Utility.h"
#include "player/input/fp_FirstPersonInput.h"

namespace fp {

void fp_PlayerDamageHandler::Describe(engine::reflection::ClassBuilder<fp_PlayerDamageHandler, fp_DamageHandler>& c) {
    using C = fp_PlayerDamageHandler;
    c.field("AllowFallDamage", &C::AllowFallDamage);
    c.field("FallImpactThreshold", &C::FallImpactThreshold);
    c.field("DeathOnFallImpactThreshold", &C::DeathOnFallImpactThreshold);
    c.field("FallImpactPitch", &C::FallImpactPitch);
    c.field("FallImpactSounds", &C::FallImpactSounds);
    c.method("get_Value_Health", &C::get_Value_Health);
    c.method("set_Value_Health", &C::set_Value_Health);
    c.method("get_Value_MaxHealth", &C::get_Value_MaxHealth);
    c.method("Receive_FallImpact", &C::Receive_FallImpact);
}

fp_PlayerEventHandler* fp_PlayerDamageHandler::Player() {
    if (!player_) player_ = GetComponent<fp_PlayerEventHandler>();
    return player_.get();
}

engine::Behaviour* fp_PlayerDamageHandler::SwitchedComponent() {
    // The flag records the search itself, so a player without an input component is not searched
    // again on later calls.
    if (!switchedLooked_) {
        switchedLooked_ = true;
        switched_ = transform()->root()->GetComponentInChildren<fp_FirstPersonInput>(true);
    }
    return switched_.get();
}

std::vector<engine::Collider*> fp_PlayerDamageHandler::BodyColliders() {
    // The list is gathered once, so colliders added to the hierarchy later are not switched. Empty
    // references are left out of the returned copy.
    if (!bodyCollidersBuilt_) {
        bodyCollidersBuilt_ = true;
        for (engine::Collider* c : fp_Utility::GetChildComponentList<engine::Collider>(transform()))
            if (c->gameObject()->layer() == damage_names::kBodyLayer) bodyColliders_.emplace_back(c);
    }
    std::vector<engine::Collider*> out;
    for (const auto& c : bodyColliders_)
        if (c) out.push_back(c.get());
    return out;
}

void fp_PlayerDamageHandler::OnEnable() {
    if (fp_PlayerEventHandler* player = Player()) player->Register(this);
}

void fp_PlayerDamageHandler::OnDisable() {
    if (fp_PlayerEventHandler* player = Player()) player->Unregister(this);
}

void fp_PlayerDamageHandler::Start() {
    // Remembers whether the input component was on to begin with; Reset gives back this state
    // rather than simply switching it on.
    if (engine::Behaviour* b = SwitchedComponent()) savedEnabled_ = b->enabled();
}

void fp_PlayerDamageHandler::set_Value_Health(float value) {
    // A non-finite health could never be tested again; such a write is ignored.
    if (!std::isfinite(value)) return;
    // Read before the write: a second write of zero finds the player already dead and schedules
    // nothing.
    const bool alive = CurrentHealth > 0.0f;
    // Only the upper end is capped. With MaxHealth 10, a write of 15 stores 10, while a write of
    // -3 stores -3 and counts as dead.
    CurrentHealth = std::min(value, MaxHealth);
    // Written to zero, the living player dies as a lethal hit would make it, once.
    if (alive && CurrentHealth <= 0.0f && CanAct() && fp_Gameplay::IsMaster()) ScheduleDeath();
}

void fp_PlayerDamageHandler::OnFallImpact(float impact) {
    fp_PlayerEventHandler* player = Player();
    // The threshold itself does not hurt: at 0.15, an impact of exactly 0.15 is ignored.
    if ((player && player->Dead->Active()) || !AllowFallDamage || impact <= FallImpactThreshold) return;
    std::vector<engine::AudioClip*> clips;
    for (const auto& clip : FallImpactSounds) clips.push_back(clip.get());
    fp_AudioUtility::PlayRandomSound(audio_.get(), clips, FallImpactPitch);
    // The impact is a fraction of full health: with MaxHealth 10, an impact of 0.3 costs 3. With
    // DeathOnFallImpactThreshold set, the same impact costs all 10.
    const float damage = DeathOnFallImpactThreshold ? MaxHealth : MaxHealth * impact;
    Damage(fp_DamageInfo(std::abs(damage), transform(), transform(), 2));
}

void fp_PlayerDamageHandler::Die() {
    if (!CanAct()) return;
    PlayDeathEffects(false);
    for (engine::Collider* c : BodyColliders()) c->setEnabled(false);
    if (engine::Behaviour* b = SwitchedComponent(); b && b->enabled()) b->setEnabled(false);
    if (fp_PlayerEventHandler* player = Player()) {
        // The argument goes in before Start, so that the weapon change begins with 0 as its
        // target.
        player->SetWeapon->setArgument(engine::reflection::Value(0));
        player->SetWeapon->Start();
        player->Dead->Start();
        player->Run->Stop();
        player->Jump->Stop();
        player->Crouch->Stop();
        player->Zoom->Stop();
        player->Attack->Stop();
        player->Reload->Stop();
        player->Climb->Stop();
        player->Interact->Stop();
    }
    // Sent last, when the colliders, the input component and the hub's activities are already in
    // their dead state.
    SendDeathEvent();
}

void fp_PlayerDamageHandler::Reset() {
    fp_DamageHandler::Reset();
    // Outside play only the base reset applies; the hub and the components stay as they are.
    if (!engine::Application::isPlaying()) return;
    if (fp_PlayerEventHandler* player = Player()) {
        // Ending Dead also reaches fp_RagdollHandler::Stopped_Dead, which takes the body out of
        // its ragdoll.
        player->Dead->Stop();
        player->Stop->Send();
    }
    for (engine::Collider* c : BodyColliders()) c->setEnabled(true);
    // A component that was off at Start stays off, and one already switched on again is not
    // touched.
    if (engine::Behaviour* b = SwitchedComponent(); b && !b->enabled()) b->setEnabled(savedEnabled_);
}

// Copies the settings and the current health, but not the cached components, which belong to the
// other object. Health is assigned directly, so copying a zero does not schedule a death as
// set_Value_Health could.
void fp_PlayerDamageHandler::CopySettingsFrom(const fp_PlayerDamageHandler& o) {
    MaxHealth = o.MaxHealth;
    DeathSpawnObjects = o.DeathSpawnObjects;
    MinDeathDelay = o.MinDeathDelay;
    MaxDeathDelay = o.MaxDeathDelay;
    CurrentHealth = o.CurrentHealth;
    DieAtOnce = o.DieAtOnce;
    DeathSound = o.DeathSound;
    ImpactDamageThreshold = o.ImpactDamageThreshold;
    ImpactDamageMultiplier = o.ImpactDamageMultiplier;
    Respawns = o.Respawns;
    MinRespawnTime = o.MinRespawnTime;
    MaxRespawnTime = o.MaxRespawnTime;
    RespawnCheckRadius = o.RespawnCheckRadius;
    RespawnSound = o.RespawnSound;
    DeathEffect = o.DeathEffect;
    AllowFallDamage = o.AllowFallDamage;
    FallImpactThreshold = o.FallImpactThreshold;
    DeathOnFallImpactThreshold = o.DeathOnFallImpactThreshold;
    FallImpactPitch = o.FallImpactPitch;
    FallImpactSounds = o.FallImpactSounds;
}

}  // namespace fp
