#pragma once
// The projectile of hitscan weapons. It does not fly: when it starts it casts one ray along its
// forward axis and the rest is the impact. It sticks to the hit surface as a mark, pushes a hit
// body, spawns impact effects, alerts the agents near the point, plays an impact sound, sends
// its damage up the hit object's hierarchy, and hands itself to the decal manager (or goes once
// its sound has ended). A pooled bullet enabled again hits afresh in its first frame, once the
// shooter has told it its source.

#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/reflection/ClassBuilder.h"
#include "engine/render/Renderer.h"

namespace fp {

class fp_BulletImpact : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<fp_BulletImpact, engine::MonoBehaviour>& c);

    // Every layer but 2, 4, 24, 26, 27 and 29; for a shooter on layer 30, that one too.
    static constexpr int kDefaultHitMask = static_cast<int>(0xD2FFFFEBu);
    static constexpr int kLocalPlayerHitMask = static_cast<int>(0x92FFFFEBu);
    static constexpr int kLocalPlayerLayer = 30;

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;

    void SetSource(engine::Transform* source) { Source = source; }
    void AssignSource(engine::Transform* source) { Source = source; }
    virtual void Hit();
    void RemoveWhenSilent();

    float AlertRadius = 20.0f;
    float Range = 100.0f;
    float Force = 100.0f;
    float Damage = 1.0f;
    std::string DamageMethodName = "Damage";
    engine::Ref<engine::Transform> Source;
    float ImpactPrefab3Chance = 0.5f;
    engine::Ref<engine::GameObject> ImpactPrefab1;
    engine::Ref<engine::GameObject> ImpactPrefab2;
    engine::Ref<engine::GameObject> ImpactPrefab3;
    engine::Ref<engine::GameObject> ImpactPrefab4;
    std::vector<engine::Ref<engine::GameObject>> LayerImpactPrefabs;
    std::vector<engine::Ref<engine::AudioClip>> HitSounds;
    engine::Vector2 HitSoundPitch{1.0f, 1.5f};
    std::vector<int> NoMarkLayers;
    bool Started = false;
    int HitMask = kDefaultHitMask;

private:
    void SpawnEffect(engine::GameObject* prefab);

    engine::Ref<engine::AudioSource> audio_;
    engine::Ref<engine::Renderer> renderer_;
    bool pendingHit_ = false;
};

}  // namespace fp
