#pragma once
// Plays the audio source on its object.

#include "dialogue/ui/legacy/GUIEffect.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioSource;
}

namespace dialogue {

class AudioEffect : public GUIEffect {
public:
    void Awake() override;
    engine::IEnumerator Play() override;

private:
    engine::Ref<engine::AudioSource> audioSource_;
};

}  // namespace dialogue
