#pragma once
// ProjectileMotion: flies an effect straight ahead from where it was enabled, casting a short ray
// ahead each frame; on a hit it stops there, spawns its impact prefabs, switches some parts off
// and raises CollisionEnter. Without a hit it stops at `distance`. Enabling or disabling resets
// it, so pooled projectiles fly again; the frame after a reset is skipped so the start pose is
// drawn once. A stopped projectile keeps casting: what comes within 0.3 ahead still counts.
//
// ProjectileSettings sets distance, layers and speed of the projectile below it from one place
// and stretches beam particles to the distance; ProjectileForceMultiplier hands a force factor
// to the force effects the projectile spawns.

#include <vector>

#include "effects/controller/EffectEvents.h"
#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/LayerMask.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/RaycastHit.h"
#include "engine/reflection/ClassBuilder.h"

namespace effects {

struct ProjectileCollisionInfo : EventArgs {
    engine::RaycastHit Hit;
};

using ProjectileCollisionHandler =
    engine::Delegate<void(engine::Object* sender, const ProjectileCollisionInfo& info)>;

class ProjectileMotion : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<ProjectileMotion, engine::MonoBehaviour>& c);

    float distance = 30.0f;
    float speed = 1.0f;
    float speedDamping = 0.0f;
    float minSpeed = 1.0f;
    float startDelay = 0.0f;
    engine::LayerMask collisionLayers = engine::LayerMask(-1);
    std::vector<engine::Ref<engine::GameObject>> collisionPrefabs;
    float collisionOffset = 0.0f;
    float collisionDestroyTime = 5.0f;
    bool keepSpawnsUnparented = true;
    std::vector<engine::Ref<engine::GameObject>> deactivateOnCollision;
    float hue = -1.0f;

    // The objects spawned by the last hit.
    const std::vector<engine::Ref<engine::GameObject>>& spawned() const noexcept { return spawned_.value; }
    bool hasHit() const noexcept { return hit_.value; }
    bool distanceReached() const noexcept { return distanceReached_.value; }

    // Handlers run on the main thread, in the order added.
    void AddCollisionEnterHandler(const ProjectileCollisionHandler& handler) { collisionEnter_.value += handler; }
    void RemoveCollisionEnterHandler(const ProjectileCollisionHandler& handler) { collisionEnter_.value -= handler; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void ResetFlight();
    void HandleHit(const engine::RaycastHit& hit);

    NotCopied<std::vector<engine::Ref<engine::GameObject>>> spawned_;
    NotCopied<engine::Vector3> startLocalPosition_;
    NotCopied<engine::Vector3> currentWorldPosition_;
    NotCopied<engine::Quaternion> startRotation_;
    NotCopied<bool> hit_;
    NotCopied<bool> distanceReached_;
    NotCopied<float> currentSpeed_;
    NotCopied<float> elapsed_;
    NotCopied<bool> started_;
    NotCopied<bool> skipNextFrame_;
    NotCopied<ProjectileCollisionHandler> collisionEnter_;
};

class ProjectileSettings : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<ProjectileSettings, engine::MonoBehaviour>& c);

    float distance = 30.0f;
    float speedMultiplier = 1.0f;
    engine::LayerMask collisionLayers = engine::LayerMask(-1);

    void Start() override;
    void Update() override;

private:
    NotCopied<float> baseSpeed_;
};

class ProjectileForceMultiplier : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<ProjectileForceMultiplier, engine::MonoBehaviour>& c);

    float forceMultiplier = 1.0f;

    void Update() override;
};

}  // namespace effects
