#pragma once
// Small scripts that effect scenes combine with the effects: timed destruction and replacement,
// debris with physics and impact sounds, an animator fed by movement speed, a trigger that swaps
// two objects for the tag EffectTexts::TriggerTagE, and the five-step preset whose choice the
// preference store keeps under EffectTexts::PresetLevel.

#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/animation/Animator.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflection/ClassBuilder.h"

namespace effects {

class DelayedDestroy : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<DelayedDestroy, engine::MonoBehaviour>& c);
    float delay = 1.5f;
    bool destroyRoot = false;
    void Start() override;
};

class ReplaceWithPrefabs : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<ReplaceWithPrefabs, engine::MonoBehaviour>& c);
    std::vector<engine::Ref<engine::GameObject>> prefabs;
    void Replace();
};

class DebrisPhysics : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<DebrisPhysics, engine::MonoBehaviour>& c);
    float disableChanceThreshold = 1.0f;
    std::vector<engine::Ref<engine::AudioClip>> impactClips;

    void Awake() override;
    void OnEnable() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void PlayRandomClip();

private:
    engine::Ref<engine::Rigidbody> body_;
    engine::Ref<engine::AudioSource> source_;
};

class AnimatorSpeedFromMotion : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<AnimatorSpeedFromMotion, engine::MonoBehaviour>& c);
    std::string speedParameter;
    AnimatorSpeedFromMotion();

    void Start() override;
    void Update() override;
    void LateUpdate() override;

private:
    engine::Ref<engine::Animator> animator_;
    engine::Vector3 previous_;
};

class TagTriggerSwap : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<TagTriggerSwap, engine::MonoBehaviour>& c);
    engine::Ref<engine::GameObject> objectToShow;
    engine::Ref<engine::GameObject> objectToHide;
    void OnTriggerEnter(engine::Collider* other) override;

private:
    bool triggered_ = false;
};

// What PresetLevelApplier writes into: the two level parameters of an effect's tuning.
// Scripts that tune by the preset derive from it and react in SetLevels.
class PresetLevelReceiver : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<PresetLevelReceiver, engine::MonoBehaviour>& c);
    float firstLevel = 0.0f;
    float secondLevel = 0.0f;
    virtual void SetLevels(float first, float second) {
        firstLevel = first;
        secondLevel = second;
    }
};

class PresetLevelApplier : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<PresetLevelApplier, engine::MonoBehaviour>& c);
    engine::Ref<engine::GameObject> target;

    void Start() override;
    void SelectStep0() { Select(0); }
    void SelectStep1() { Select(1); }
    void SelectStep2() { Select(2); }
    void SelectStep3() { Select(3); }
    void SelectStep4() { Select(4); }

private:
    void Select(int step);
    // Writes the step's pair; false (nothing written) for a step outside 0..4.
    bool Apply(int step);
};

}  // namespace effects
