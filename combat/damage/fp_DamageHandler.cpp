/*
 * Keeps an object's health and carries it from a hit to its death. Bare amounts, collisions and
 * records all pass through TakeDamage, which lowers the health and, at zero, has a Die message
 * sent at once or by a cancellable timer. Die plays the effects, then destroys the object, or
 * deactivates it if it has a respawner; Reset refills the health and cancels a death still
 * waiting. All handlers share one static registry from collider ids to handlers, so that repeated
 * lookups need no climb through the hierarchy. Awake also moves obsolete respawn settings into a
 * respawner component.
 */
#include "combat/damage/fp_DamageHandler.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "combat/damage/fp_DamageNames.h"
#include "combat/damage/fp_FirstPersonDamageHandler.h"
#include "combat/damage/fp_PlayerRespawner.h"
#include "combat/damage/fp_Respawner.h"
#include "combat/impacts/fp_BulletImpact.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "engine/math/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/reflection/Value.h"
#include "engine/runtime/FrameHooks.h"
#include "engine/runtime/Time.h"
#include "framework/events/fp_FirstPersonEventHandler.h"
#include "framework/events/fp_GlobalEvent.h"
#include "framework/events/fp_TargetEvent.h"
#include "framework/motion/fp_Gameplay.h"
#include "framework/utility/fp_Utility.h"

namespace fp {

namespace dn = damage_names;

namespace {

// The map is built on first use, and its initialiser adds the reset hook, so the hook is added
// exactly once. The 100 is reserved room, not a limit.
std::unordered_map<int, engine::Ref<fp_DamageHandler>>& Registry() {
    static std::unordered_map<int, engine::Ref<fp_DamageHandler>> instances = [] {
        engine::detail::FrameHooks::AddReset(&fp_DamageHandler::ClearInstances);
        std::unordered_map<int, engine::Ref<fp_DamageHandler>> map;
        map.reserve(100);
        return map;
    }();
    return instances;
}

std::string Named(const engine::MonoBehaviour* c, std::string_view className) {
    return std::string(className) + " on '" + c->gameObject()->name() + "'";
}

}  // namespace

void fp_DamageHandler::Describe(engine::reflection::ClassBuilder<fp_DamageHandler, engine::MonoBehaviour>& c) {
    using C = fp_DamageHandler;
    c.field("MaxHealth", &C::MaxHealth);
    c.field("DeathSpawnObjects", &C::DeathSpawnObjects);
    c.field("MinDeathDelay", &C::MinDeathDelay);
    c.field("MaxDeathDelay", &C::MaxDeathDelay);
    c.field("CurrentHealth", &C::CurrentHealth);
    c.field("DieAtOnce", &C::DieAtOnce);
    c.field("DeathSound", &C::DeathSound);
    c.field("ImpactDamageThreshold", &C::ImpactDamageThreshold);
    c.field("ImpactDamageMultiplier", &C::ImpactDamageMultiplier);
    c.field("Respawns", &C::Respawns);
    c.field("MinRespawnTime", &C::MinRespawnTime);
    c.field("MaxRespawnTime", &C::MaxRespawnTime);
    c.field("RespawnCheckRadius", &C::RespawnCheckRadius);
    c.field("RespawnSound", &C::RespawnSound);
    c.field("DeathEffect", &C::DeathEffect);
    // Damage is overloaded, so the cast picks the version that takes a bare amount for calls by
    // name.
    c.method(dn::kDamage, static_cast<void (C::*)(float)>(&C::Damage));
    c.method(dn::kDieBySources, &C::DieBySources);
    c.method(dn::kDieBySource, &C::DieBySource);
    c.method(dn::kDie, &C::Die);
    c.method(dn::kReset, &C::Reset);
    c.method("RemoveBulletHoles", &C::RemoveBulletHoles);
    c.method("SendDieMessage", &C::SendDieMessage);
}

std::unordered_map<int, engine::Ref<fp_DamageHandler>>& fp_DamageHandler::Instances() { return Registry(); }

void fp_DamageHandler::ClearInstances() { Registry().clear(); }

void fp_DamageHandler::Awake() {
    audio_ = GetComponent<engine::AudioSource>();
    // Overwrites whatever CurrentHealth was set to, so an object starts at full health.
    CurrentHealth = MaxHealth;
    CheckObsoleteSettings();
    // Only a collider on this same object is entered here; those on children are resolved by
    // GetDamageHandlerOfCollider. An entry that already exists is kept.
    if (engine::Collider* collider = GetComponent<engine::Collider>()) Registry().try_emplace(collider->GetInstanceID(), this);
}

void fp_DamageHandler::OnLevelWasLoaded(int) { ClearInstances(); }

void fp_DamageHandler::CheckObsoleteSettings() {
    if (DeathEffect)
        engine::Debug::LogWarning(Named(this, "fp_DamageHandler") +
                                  ": 'DeathEffect' is obsolete and has no effect; list the effect in 'DeathSpawnObjects'.");
    std::string used;
    // Each name is followed by a separator, and the last one is cut off after the list is
    // complete: "Respawns, MinRespawnTime, " loses its final two characters.
    auto add = [&used](bool set, std::string_view name) {
        if (!set) return;
        used += name;
        used += dn::kSettingSeparator;
    };
    add(Respawns, "Respawns");
    add(MinRespawnTime != kUnset, "MinRespawnTime");
    add(MaxRespawnTime != kUnset, "MaxRespawnTime");
    add(RespawnCheckRadius != kUnset, "RespawnCheckRadius");
    add(static_cast<bool>(RespawnSound), "RespawnSound");
    // With no obsolete setting in use there is no warning, and no respawner is added: such an
    // object is destroyed when it dies, unless it has a respawner of its own.
    if (used.empty()) return;
    used.resize(used.size() - dn::kSettingSeparator.size());
    engine::Debug::LogWarning(Named(this, "fp_DamageHandler") + ": obsolete respawn settings in use (" + used +
                              "); they have been moved to a respawner on the object.");
    EnsureRespawner();
}

// AddRespawner reads the old settings, so they may be cleared only after it has run. Clearing them
// keeps a later check from reporting them again. The result is true only if the object had no
// respawner before the call.
bool fp_DamageHandler::EnsureRespawner() {
    const bool added = Respawner() == nullptr;
    if (added) AddRespawner(this);
    Respawns = false;
    MinRespawnTime = MaxRespawnTime = RespawnCheckRadius = kUnset;
    RespawnSound = nullptr;
    return added;
}

void fp_DamageHandler::AddRespawner(fp_DamageHandler* handler) {
    if (!handler || handler->gameObject()->GetComponent<fp_Respawner>()) return;
    fp_Respawner* respawner = nullptr;
    if (dynamic_cast<fp_PlayerDamageHandler*>(handler))
        respawner = handler->gameObject()->AddComponent<fp_PlayerRespawner>();
    else
        respawner = handler->gameObject()->AddComponent<fp_Respawner>();
    if (!respawner) return;
    // Only values that differ from kUnset are carried over, so the respawner keeps its own
    // defaults for the rest.
    if (handler->MinRespawnTime != kUnset) respawner->MinRespawnTime = handler->MinRespawnTime;
    if (handler->MaxRespawnTime != kUnset) respawner->MaxRespawnTime = handler->MaxRespawnTime;
    if (handler->RespawnCheckRadius != kUnset) respawner->ObstructionRadius = handler->RespawnCheckRadius;
    if (handler->RespawnSound) respawner->SpawnSound = handler->RespawnSound;
    handler->respawner_ = respawner;
}

fp_Respawner* fp_DamageHandler::Respawner() {
    // Only a found respawner is cached; after a miss the next call searches again, so one added
    // later is noticed.
    if (!respawner_) respawner_ = GetComponent<fp_Respawner>();
    return respawner_.get();
}

engine::Transform* fp_DamageHandler::Source() {
    // The fallback is stored, not just returned: after the first read the object itself stands as
    // the recorded cause until a hit, a setter or Reset replaces it.
    if (!source_) source_ = transform();
    return source_.get();
}

engine::Transform* fp_DamageHandler::OriginalSource() {
    if (!originalSource_) originalSource_ = transform();
    return originalSource_.get();
}

bool fp_DamageHandler::CanAct() const { return enabled() && gameObject()->activeInHierarchy(); }

// The record overload is virtual, so a subclass that overrides it also receives the bare amounts.
void fp_DamageHandler::Damage(float damage) { Damage(fp_DamageInfo(damage, nullptr, 0)); }

void fp_DamageHandler::Damage(const fp_DamageInfo& info) { TakeDamage(info); }

bool fp_DamageHandler::TakeDamage(const fp_DamageInfo& info) {
    // Cleared before the first test, so that each early return leaves LastDamageTaken false.
    lastTaken_ = false;
    // NaN would make the health NaN, and no health test is ever true again: the object could
    // never die. The infinities keep their meaning (a kill, a full heal).
    if (std::isnan(info.Damage)) return false;
    // Once health is at zero neither damage nor healing is accepted; only Reset or a direct write
    // to CurrentHealth brings it back.
    if (!CanAct() || !fp_Gameplay::IsMaster() || CurrentHealth <= 0.0f) return false;
    // A hit without a source leaves the earlier cause in place, so a later anonymous hit doesn't
    // take the credit for the death.
    if (info.Source) source_ = info.Source.get();
    if (info.OriginalSource) originalSource_ = info.OriginalSource.get();
    // Source falls back to the object's own transform, so a type 4 hit is also ignored when no
    // cause has been recorded. The causes are updated before this test and stay so even if the hit
    // is ignored.
    if (info.Type == 4 && Source() == transform()) return false;
    lastTaken_ = true;
    // Capped above but not below: at health 0.5 and maximum 1, damage of -2 gives 1, while damage
    // of 2 gives -1.5.
    CurrentHealth = std::min(CurrentHealth - info.Damage, MaxHealth);
    if (fp_Gameplay::IsMultiplayer && info.Source)
        fp_GlobalEvent<engine::Transform*, engine::Transform*, float>::Send(
            dn::kDamageEvent, transform()->root(), info.OriginalSource.get(), info.Damage);
    if (CurrentHealth <= 0.0f) ScheduleDeath();
    return true;
}

// TakeDamage refuses hits at zero health, so further hits can't schedule a second death while the
// timer runs. Die goes out as a message, which lets other components on the object answer it too.
void fp_DamageHandler::ScheduleDeath() {
    if (DieAtOnce) {
        gameObject()->SendMessage(dn::kDie, engine::SendMessageOptions::RequireReceiver);
        return;
    }
    // On a handle, so that a respawn before it runs cancels it.
    fp_Timer::In(engine::Random::Range(MinDeathDelay, MaxDeathDelay),
                 fp_Timer::Callback::Method(this, &fp_DamageHandler::SendDieMessage), &deathTimer_.value);
}

void fp_DamageHandler::SendDieMessage() { gameObject()->SendMessage(dn::kDie, engine::SendMessageOptions::RequireReceiver); }

// Kills without touching the health: the cause is recorded first because Die passes it on to the
// spawned objects.
void fp_DamageHandler::DieBySource(engine::Transform* source) {
    source_ = source;
    originalSource_ = source;
    Die();
}

void fp_DamageHandler::DieBySources(std::vector<engine::Transform*> sources) {
    if (sources.size() != 2) {
        engine::Debug::LogWarning(Named(this, "fp_DamageHandler") + ": DieBySources needs exactly two sources, got " +
                                  std::to_string(sources.size()) + ".");
        return;
    }
    // The order matters: the direct cause comes first, then the one who started it, as fp_Grenade
    // sends them. A null entry later reads as the object's own transform.
    source_ = sources[0];
    originalSource_ = sources[1];
    Die();
}

void fp_DamageHandler::PlayDeathEffects(bool sendSource) {
    if (engine::AudioSource* audio = audio_.get()) {
        // The pitch follows the time scale, so at half speed the death sound is played at half
        // pitch.
        audio->setPitch(engine::Time::timeScale());
        if (DeathSound) audio->PlayOneShot(DeathSound.get());
    }
    const engine::Vector3 position = transform()->position();
    const engine::Quaternion rotation = transform()->rotation();
    // A copy: a spawned object may change the list's owner.
    const std::vector<engine::Ref<engine::GameObject>> spawns = DeathSpawnObjects;
    for (const auto& prefab : spawns) {
        if (!prefab) continue;
        auto* spawned = dynamic_cast<engine::GameObject*>(fp_Utility::Instantiate(prefab.get(), position, rotation));
        if (!spawned || !sendSource) continue;
        // If no cause was recorded, the dying object's own transform is sent.
        fp_TargetEvent<engine::Transform*>::Send(spawned->transform(), dn::kSetSource, OriginalSource());
    }
}

void fp_DamageHandler::Die() {
    if (!CanAct()) return;
    // The effects come first, while the object is still active and in place to give the sound its
    // source and the spawned objects their position.
    PlayDeathEffects(true);
    if (!Respawner()) {
        fp_Utility::Destroy(gameObject());
    } else {
        // Removed before the object is deactivated, so that it doesn't come back with its old
        // bullet holes.
        RemoveBulletHoles();
        fp_Utility::Activate(gameObject(), false);
    }
    // A lethal collision sets this flag for one death; cleared here, it lets the next life use the
    // random delay again.
    DieAtOnce = false;
    SendDeathEvent();
}

void fp_DamageHandler::SendDeathEvent() {
    if (fp_Gameplay::IsMultiplayer && fp_Gameplay::IsMaster())
        fp_GlobalEvent<engine::Transform*>::Send(dn::kDeathEvent, transform()->root());
}

void fp_DamageHandler::Reset() {
    CurrentHealth = MaxHealth;
    source_ = nullptr;
    originalSource_ = nullptr;
    // Without this, a delayed death from the previous life would strike the refilled object.
    deathTimer_.value.Cancel();
}

void fp_DamageHandler::RemoveBulletHoles() {
    for (fp_BulletImpact* bullet : GetComponentsInChildren<fp_BulletImpact>(true)) fp_Utility::Destroy(bullet->gameObject());
}

void fp_DamageHandler::OnCollisionEnter(const engine::Collision& collision) {
    // The impact grows with the square of the speed: at 10 it is 10, which doesn't pass the
    // default threshold of 10; at 12 it is 14.4, and a multiplier of 0.05 makes that 0.72 damage.
    // The default multiplier of 0 turns collision damage off.
    const float impact = 0.1f * collision.relativeVelocity.sqrMagnitude();
    if (impact <= ImpactDamageThreshold) return;
    const float damage = impact * ImpactDamageMultiplier;
    if (damage <= 0.0f) return;
    // Must be set before Damage is called, since ScheduleDeath reads it there: a lethal collision
    // skips the death delay.
    if (CurrentHealth - damage <= 0.0f) DieAtOnce = true;
    engine::Collider* other = collision.collider.get();
    Damage(fp_DamageInfo(damage, other ? other->transform() : nullptr, 3));
}

fp_DamageHandler* fp_DamageHandler::GetDamageHandlerOfCollider(engine::Collider* collider) {
    if (!collider) return nullptr;
    auto& registry = Registry();
    const int id = collider->GetInstanceID();
    if (auto it = registry.find(id); it != registry.end()) return it->second.get();
    fp_DamageHandler* found = nullptr;
    // The climb starts at the collider's own object and stops at the first handler, so a part with
    // its own handler takes its hits instead of its parent.
    for (engine::Transform* t = collider->transform(); t && !found; t = t->parent())
        found = t->gameObject()->GetComponent<fp_DamageHandler>();
    registry[id] = found;
    return found;
}

int fp_DamageHandler::ConvertPlayerDamageHandlers() {
    for (fp_PlayerDamageHandler* old : engine::Object::FindObjectsOfType<fp_PlayerDamageHandler>()) {
        // The search by base type can return first-person handlers as well; those need no
        // conversion.
        if (dynamic_cast<fp_FirstPersonDamageHandler*>(old)) continue;
        if (!old->GetComponent<fp_FirstPersonEventHandler>()) continue;
        auto* replacement = old->gameObject()->AddComponent<fp_FirstPersonDamageHandler>();
        replacement->CopySettingsFrom(*old);
        // The settings have been copied by now, and removal is immediate so that the search below
        // doesn't meet the old handler.
        engine::Object::DestroyImmediate(old);
    }
    int added = 0;
    for (fp_DamageHandler* handler : engine::Object::FindObjectsOfType<fp_DamageHandler>())
        if (handler->EnsureRespawner()) ++added;
    return added;
}

}  // namespace fp
