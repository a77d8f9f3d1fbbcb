#pragma once
// The fast bullet of the AI side: flies straight ahead and tests each frame's path with a ray so
// that it cannot pass through thin objects. On impact it sends its damage message up the
// hierarchy of what it hit (unless that carries the ignore tag), leaves an impact effect on flesh
// or a decal-like effect elsewhere, pushes a hit rigidbody one frame later and removes itself. It
// may home in on a target and burst, without damage, once within the proximity radius. It keeps
// no link to the shooter.

#include <string>

#include "ai/tactical/AgentNames.h"
#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/coroutines/IEnumerator.h"
#include "engine/math/LayerMask.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/reflection/ClassBuilder.h"

namespace ai {

class AgentProjectile : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<AgentProjectile, engine::MonoBehaviour>& c);

    void Start() override;
    void Update() override;

    void SetProximityRadius(float r) noexcept { ProximityRadiusSquared = r * r; }
    void SetHomingTarget(engine::Transform* t);

    engine::IEnumerator ImpactRoutine();
    engine::IEnumerator LifetimeRoutine();

    std::string DamageMessage{names::kDamage};
    float Speed = 1000.0f;
    engine::LayerMask HitMask = engine::Physics::DefaultRaycastLayers;
    float Lifetime = 3.0f;
    float Damage = 16.0f;
    float ImpactForce = 100.0f;
    engine::Ref<engine::GameObject> ImpactEffect;
    float ImpactEffectLifetime = 1.0f;
    std::string FleshTag{names::kFleshTag};
    engine::Ref<engine::GameObject> DecalEffect;
    float DecalLifetime = 1.0f;
    float DestroyDelay = 0.5f;
    engine::RaycastHit Hit;
    engine::Ref<engine::Transform> CachedTransform;
    engine::Quaternion HomingRotation = engine::Quaternion::identity;
    engine::Ref<engine::Transform> HomingTarget;
    float HomingTurnRate = 3.0f;
    float ProximityRadius = 0.5f;
    float ProximityRadiusSquared = 0.0f;
    // Empty: every hit is damaged.
    std::string IgnoreTag;

private:
    void Step();
    void SpawnImpactEffect();
};

}  // namespace ai
