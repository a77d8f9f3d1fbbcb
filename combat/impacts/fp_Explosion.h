#pragma once
// An explosion: on its first frame it spawns its effects, finds the colliders within its radius
// and, for each one not static and not its own, shakes the target's camera, and unless the
// target is covered pushes it and damages it with a linear falloff; then it plays its sound and
// despawns once that has ended. Whoever spawns it names the cause through the SetSource target
// event. A pooled explosion enabled again blows again.

#include <string>
#include <unordered_set>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/reflection/ClassBuilder.h"
#include "framework/events/fp_TargetEvent.h"
#include "player/fp_Uncopied.h"

namespace engine {
class Collider;
class Rigidbody;
}  // namespace engine

namespace fp {

class fp_DamageHandler;

class fp_Explosion : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<fp_Explosion, engine::MonoBehaviour>& c);

    // Every layer but 2, 4, 24, 26, 27 and 29.
    static constexpr int kTargetMask = static_cast<int>(0xD2FFFFEBu);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void SetOriginalSource(engine::Transform* source) { originalSource_ = source; }
    // Read while unset, either names the explosion itself.
    engine::Transform* Source();
    void setSource(engine::Transform* value) { source_ = value; }
    engine::Transform* OriginalSource();
    void setOriginalSource(engine::Transform* value) { originalSource_ = value; }
    // 1 at the centre, 0 at the radius, by the target's pivot; kept within [0, 1]. 0 when the
    // blast does not reach.
    float DistanceFactor();
    // A radius above 0 and finite: a blast of radius 0 reaches nothing.
    bool Reaches() const;

    virtual void Explode();
    virtual bool IsTargetCovered();
    virtual void PushRigidbody();
    virtual void PushNonRigidbody();
    virtual void ShakeTargetCamera();
    virtual void DamageTarget(float amount);
    void BroadcastDamage(float amount);

    float Radius = 15.0f;
    float Force = 1000.0f;
    float UpwardModifier = 10.0f;
    float Damage = 10.0f;
    bool CheckCover = false;
    float ShakeScale = 1.0f;
    std::string DamageMethodName = "Damage";
    bool DamageHandlersOnly = true;
    bool Exploded = false;
    engine::Ref<engine::AudioClip> ExplosionSound;
    engine::Vector2 ExplosionSoundPitch{0.8f, 1.2f};
    std::vector<engine::Ref<engine::GameObject>> EffectPrefabs;

protected:
    engine::Ref<engine::Collider> targetCollider_;
    engine::Ref<engine::Transform> targetTransform_;
    engine::Ref<engine::Rigidbody> targetRigidbody_;
    // The handler of the target being processed.
    static fp_DamageHandler* TargetDamageHandler;

private:
    engine::Ref<engine::Transform> source_;
    engine::Ref<engine::Transform> originalSource_;
    engine::Ref<engine::AudioSource> audio_;
    float distanceFactor_ = 0.0f;
    bool distanceFactorKnown_ = false;
    std::unordered_set<int> damaged_;
    // Roots shaken, and roots or bodies pushed, in this blast.
    std::unordered_set<int> shaken_;
    std::unordered_set<int> pushed_;
    fp_Uncopied<fp_TargetEvent<engine::Transform*>::Callback> setSource_;
};

}  // namespace fp
