#pragma once
// Effects placed on surfaces found by ray casts. RaycastSpawner casts forward and spawns its
// impact prefabs at the hit; in repeat mode the first hit arms a cast every frame that moves the
// same impacts to the current hit, so they follow a sweeping beam. SnapToGround drops its object
// onto the surface below when enabled. ReflectionProbeMirror keeps the probe on its object at
// the main camera's mirror image below height 0 and re-renders it each frame.

#include <vector>

#include "effects/controller/EffectEvents.h"
#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflection/ClassBuilder.h"

namespace engine {
class ReflectionProbe;
}

namespace effects {

class RaycastSpawner : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<RaycastSpawner, engine::MonoBehaviour>& c);

    float rayDistance = 100.0f;
    std::vector<engine::Ref<engine::GameObject>> spawnPrefabs;
    float normalOffset = 0.0f;
    float delay = 0.0f;
    float destroyTime = 3.0f;
    bool useHitObjectPosition = false;
    bool lookAtNormal = true;
    bool keepUnparented = true;
    bool repeat = false;
    bool destroyOnDisable = false;
    float hue = -1.0f;

    const std::vector<engine::Ref<engine::GameObject>>& instances() const noexcept { return instances_.value; }
    bool repeatArmed() const noexcept { return armed_.value; }

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void Cast();

private:
    void CastNowOrLater();
    NotCopied<std::vector<engine::Ref<engine::GameObject>>> instances_;
    NotCopied<bool> started_;
    NotCopied<bool> armed_;
};

class SnapToGround : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<SnapToGround, engine::MonoBehaviour>& c);
    float heightOffset = 0.05f;
    bool alignToNormal = false;

    void OnEnable() override;
};

class ReflectionProbeMirror : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<ReflectionProbeMirror, engine::MonoBehaviour>& c);
    void Start() override;
    void Update() override;

private:
    NotCopied<engine::Ref<engine::ReflectionProbe>> probe_;
    NotCopied<engine::Ref<engine::Transform>> camera_;
};

}  // namespace effects
