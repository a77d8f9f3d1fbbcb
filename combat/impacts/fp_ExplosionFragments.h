#pragma once
// Loose pieces (rigidbodies under one parent) that fly apart: each time the object is enabled
// the pieces go back to their arrangement at Awake, are blasted apart and vanish one by one, and
// the object despawns once its lifetime has passed and its sound is silent.

#include <unordered_map>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/reflection/ClassBuilder.h"

namespace fp {

class fp_ExplosionFragments : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<fp_ExplosionFragments, engine::MonoBehaviour>& c);

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void MarkDone() { Done = true; }

    float Radius = 2.0f;
    float Force = 10.0f;
    float UpwardModifier = 1.0f;
    std::vector<engine::Ref<engine::AudioClip>> FragmentSounds;
    engine::Vector2 FragmentSoundPitch{0.8f, 1.2f};
    float Lifetime = 5.0f;
    bool Done = false;

private:
    struct RestPose {
        engine::Vector3 localPosition;
        engine::Quaternion localRotation;
    };
    engine::Ref<engine::AudioSource> audio_;
    std::vector<engine::Ref<engine::Transform>> pieces_;
    // By the piece's instance id.
    std::unordered_map<int, RestPose> restPoses_;
};

}  // namespace fp
