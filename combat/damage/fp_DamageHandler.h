#pragma once
// Health of anything that can be hurt and destroyed: crates, barrels, grenades, the player (its
// subclasses). Damage comes as a bare amount (the bullet's message by name) or as a record;
// at zero health the handler sends Die to its object, at once or after a random delay. Death
// plays a sound, spawns the death objects (crediting them with the cause) and destroys the
// object, or deactivates it when a respawner will bring it back.
//
// Colliders are mapped to their handler in a registry filled at Awake and by lookups (misses
// too), cleared when a scene has been loaded and by the engine's reset.

#include <unordered_map>
#include <vector>

#include "combat/damage/fp_DamageInfo.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflection/ClassBuilder.h"
#include "framework/time/fp_Timer.h"
#include "player/fp_Uncopied.h"

namespace engine {
class Collider;
struct Collision;
}  // namespace engine

namespace fp {

class fp_Respawner;

class fp_DamageHandler : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<fp_DamageHandler, engine::MonoBehaviour>& c);

    // "Not set" of the obsolete respawn settings.
    static constexpr float kUnset = -99999.0f;

    void Awake() override;
    void OnLevelWasLoaded(int level) override;
    void OnCollisionEnter(const engine::Collision& collision) override;

    // The bullet's message: a record without source, of type 0, through the record entry.
    virtual void Damage(float damage);
    virtual void Damage(const fp_DamageInfo& info);
    virtual void DieBySources(std::vector<engine::Transform*> sources);
    virtual void DieBySource(engine::Transform* source);
    virtual void Die();
    // Full health, no recorded cause; a pending delayed death is cancelled.
    virtual void Reset();
    // Despawns the bullets stuck in the object (inactive ones too).
    virtual void RemoveBulletHoles();
    void SendDieMessage();

    // The recorded causes; while none is recorded they read as the object's own transform.
    engine::Transform* Source();
    void setSource(engine::Transform* value) { source_ = value; }
    engine::Transform* OriginalSource();
    void setOriginalSource(engine::Transform* value) { originalSource_ = value; }
    // The obsolete name of Source.
    engine::Transform* Sender() { return Source(); }
    void setSender(engine::Transform* value) { setSource(value); }

    fp_Respawner* Respawner();
    // True when the last call of the record entry was taken (not ignored).
    bool LastDamageTaken() const noexcept { return lastTaken_; }

    // The handler of a collider: the registry's entry, else the nearest one on it or above it
    // (cached, a miss too). Null for null.
    static fp_DamageHandler* GetDamageHandlerOfCollider(engine::Collider* collider);
    static std::unordered_map<int, engine::Ref<fp_DamageHandler>>& Instances();
    static void ClearInstances();
    // Adds a respawner of the handler's kind when its object has none, carrying over the set
    // obsolete settings.
    static void AddRespawner(fp_DamageHandler* handler);
    // Maintenance: turns plain player handlers under first-person hubs into first-person ones
    // and makes sure every handler that asked for it has a respawner. Returns the respawners
    // added.
    static int ConvertPlayerDamageHandlers();

    float MaxHealth = 1.0f;
    std::vector<engine::Ref<engine::GameObject>> DeathSpawnObjects;
    float MinDeathDelay = 0.0f;
    float MaxDeathDelay = 0.0f;
    float CurrentHealth = 0.0f;
    bool DieAtOnce = false;
    engine::Ref<engine::AudioClip> DeathSound;
    float ImpactDamageThreshold = 10.0f;
    float ImpactDamageMultiplier = 0.0f;
    bool Respawns = false;
    float MinRespawnTime = kUnset;
    float MaxRespawnTime = kUnset;
    float RespawnCheckRadius = kUnset;
    engine::Ref<engine::AudioClip> RespawnSound;
    engine::Ref<engine::GameObject> DeathEffect;

protected:
    // Steps 1 to 6 of the record entry; false when the call was ignored (NaN amounts are).
    bool TakeDamage(const fp_DamageInfo& info);
    // The death that zero health brings: Die at once when DieAtOnce, else after the random delay.
    void ScheduleDeath();
    // The sound and the death objects of a death (with or without crediting them).
    void PlayDeathEffects(bool sendSource);
    bool CanAct() const;
    void CheckObsoleteSettings();
    bool EnsureRespawner();
    void SendDeathEvent();

    engine::Ref<engine::AudioSource> audio_;

private:
    engine::Ref<engine::Transform> source_;
    engine::Ref<engine::Transform> originalSource_;
    engine::Ref<fp_Respawner> respawner_;
    bool lastTaken_ = false;
    fp_Uncopied<fp_Timer::Handle> deathTimer_;
};

}  // namespace fp
