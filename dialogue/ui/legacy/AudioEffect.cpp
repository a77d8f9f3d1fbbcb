/*
 * Looks up the audio source once on waking; Play starts it if there is one, then waits a frame.
 */
#include "dialogue/ui/legacy/AudioEffect.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"

namespace dialogue {

void AudioEffect::Awake() { audioSource_ = GetComponent<engine::AudioSource>(); }

engine::IEnumerator AudioEffect::Play() {
    if (audioSource_) audioSource_->Play();
    co_await nullptr;
}

}  // namespace dialogue
