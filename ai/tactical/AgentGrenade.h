#pragma once
// The soldiers' thrown grenade and what it leaves: a rigidbody launched on a 45° arc with the
// impulse that lands it on its target point, warning the agents near it once armed, and after its
// fuse an explosion that damages what it can reach, pushes the bodies it hit a frame later and
// removes itself; and a small destructible that the explosion's damage replaces by its wreck.

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/coroutines/IEnumerator.h"
#include "engine/math/LayerMask.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflection/ClassBuilder.h"

namespace ai {

class AgentGrenade : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<AgentGrenade, engine::MonoBehaviour>& c);

    void Awake() override;
    void Update() override;

    void ThrowAt(engine::Vector3 target);
    void Drop();
    void Launch();
    // The impulse of the 45° throw through TargetPoint (0 without a target); pitches the grenade.
    float LaunchImpulse();
    void WarnAgents();
    void Explode();

    float FuseTime = 3.0f;
    engine::Ref<engine::GameObject> ExplosionPrefab;
    engine::Vector3 TargetPoint;
    float WarnRadius = 7.0f;
    float ArmDelay = 1.0f;
    engine::LayerMask WarnMask;
    bool HasTarget = false;
    bool Warned = false;
    bool Armed = false;
    engine::Ref<engine::Rigidbody> Body;
    float FleeMargin = 3.0f;

private:
    engine::IEnumerator Fuse();
    engine::IEnumerator Arming();
    bool fuseLit_ = false;
};

class AgentExplosion : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<AgentExplosion, engine::MonoBehaviour>& c);

    void Start() override { StartCoroutine(Blast()); }
    void OnDrawGizmos() override;
    // What the explosion does to a collider at this distance.
    float DamageAt(float distance) const;

    std::string DamageMessage{"DamageUnscaled"};
    float Radius = 5.0f;
    float Force = 10.0f;
    float UpwardsModifier = 10.0f;
    float MaxDamage = 200.0f;
    engine::LayerMask ObstacleMask;
    float DestroyDelay = 5.0f;
    bool ScaleByDistance = true;
    bool ShowGizmo = false;
    bool UseStandardMessage = false;

private:
    engine::IEnumerator Blast();
};

class SimpleDestructible : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<SimpleDestructible, engine::MonoBehaviour>& c);

    void Damage(float amount);
    void DamageUnscaled(float amount) { Damage(amount); }
    void Die();

    float Health = 50.0f;
    engine::Ref<engine::GameObject> DestroyedPrefab;
    bool Dead = false;
};

}  // namespace ai
