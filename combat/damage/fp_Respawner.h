#pragma once
// Brings a dead object back. It answers the damage handler's Die message by scheduling a spawn
// attempt after a random time; the attempt picks the start placement or a spawn point (by tag),
// waits or searches while the spot is obstructed, then reactivates the object, plays the spawn
// effects and sends Reset, on which the damage handler restores health and this component puts
// the object at the chosen placement.
//
// Colliders are mapped to their respawner (registered at enable, found by lookups, misses
// cached), cleared when a scene has been loaded and by the engine's reset.

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "combat/damage/fp_Placement.h"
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
}

namespace fp {

class fp_Respawner : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<fp_Respawner, engine::MonoBehaviour>& c);

    enum SpawnModeType { SamePosition = 0, SpawnPoint = 1 };
    enum ObstructionSolverType { Wait = 0, AdjustPlacement = 1 };

    void Awake() override;
    void OnEnable() override;
    void OnLevelWasLoaded(int level) override;

    virtual void PlaySpawnEffects();
    // The damage handler's death message: an attempt after a random delay.
    virtual void Die();
    virtual void PickSpawnPoint();
    virtual void Spawn(engine::Vector3 position, engine::Quaternion rotation);
    virtual void Spawn();
    // Puts the object at the placement and stops its body.
    virtual void Reset();

    // Every registered respawner that is dead comes back, after its delay or at once.
    static void RespawnAll(bool delayed);
    static fp_Respawner* GetByCollider(engine::Collider* collider);
    static std::unordered_map<int, engine::Ref<fp_Respawner>>& Instances();
    static void ClearInstances();

    int SpawnMode = SamePosition;
    std::string SpawnPointTag;
    int ObstructionSolver = Wait;
    float ObstructionRadius = 1.0f;
    float MinRespawnTime = 3.0f;
    float MaxRespawnTime = 3.0f;
    float LastRespawnTime = 0.0f;
    bool SpawnOnAwake = false;
    engine::Ref<engine::AudioClip> SpawnSound;
    std::vector<engine::Ref<engine::GameObject>> SpawnFX;
    engine::Vector3 InitialPosition = engine::Vector3::zero;
    engine::Quaternion InitialRotation = engine::Quaternion::identity;
    fp_Placement Placement;

    fp_Timer::Handle& RespawnTimer() { return respawnTimer_.value; }

protected:
    // True while the player's Dead runs (the player respawner); inactive for the others.
    virtual bool IsDead() const;
    void ScheduleAttempt();

    engine::Ref<engine::AudioSource> audio_;
    bool suppressEffects_ = false;

private:
    void SpawnAtStartPlacement();

    bool registered_ = false;
    fp_Uncopied<fp_Timer::Handle> respawnTimer_;
};

}  // namespace fp
