#pragma once
// Drops one randomly chosen piece at its place when it starts, turned at random, with a sound
// at a random pitch.

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflection/ClassBuilder.h"

namespace fp {

class fp_RandomSpawner : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<fp_RandomSpawner, engine::MonoBehaviour>& c);

    void Start() override;

    engine::Ref<engine::AudioClip> Sound;
    float SoundMinPitch = 0.8f;
    float SoundMaxPitch = 1.2f;
    std::vector<engine::Ref<engine::GameObject>> SpawnObjects;
};

}  // namespace fp
