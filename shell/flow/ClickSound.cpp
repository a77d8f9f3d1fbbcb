/*
 * Finds the AudioSource on a sound object, leaves the given clip set on it and plays that clip
 * once at the caller's volume.
 */
#include "shell/flow/ClickSound.h"

namespace game {

using namespace engine;

AudioSource& AudioSourceOn(const Ref<GameObject>& soundObject) {
    const Ref<AudioSource> source = soundObject->GetComponent<AudioSource>();
    return *source;
}

void PlayClickOnce(const Ref<GameObject>& soundObject, AudioClip* clip, float volume) {
    AudioSource& source = AudioSourceOn(soundObject);
    source.setClip(clip);
    source.PlayOneShot(clip, volume);
}

}  // namespace game
