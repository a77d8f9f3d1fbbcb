#pragma once
// The click the shell's buttons and transitions play: the clip set on the sound object's
// AudioSource and played once over whatever it plays. A missing object or source is the
// null reference (NullReferenceException), which stops the caller there.

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace game {

engine::AudioSource& AudioSourceOn(const engine::Ref<engine::GameObject>& soundObject);
void PlayClickOnce(const engine::Ref<engine::GameObject>& soundObject, engine::AudioClip* clip, float volume);

}  // namespace game
