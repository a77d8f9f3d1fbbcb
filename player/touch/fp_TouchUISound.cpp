/*
 * Plays a clip once through the audio source held by the touch UI's manager, which Awake takes
 * from the root object. The press and release methods each compare PlayOn with their own number,
 * so a value other than 0 or 1 makes neither of them play.
 */
#include "player/touch/fp_TouchUISound.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "player/touch/fp_TouchUIManager.h"

namespace fp {

void fp_TouchUISound::Describe(engine::reflection::ClassBuilder<fp_TouchUISound, engine::MonoBehaviour>& c) {
    c.field("Clip", &fp_TouchUISound::Clip);
    c.field("PlayOn", &fp_TouchUISound::PlayOn);
    c.method("OnTouchPress", &fp_TouchUISound::OnTouchPress);
    c.method("OnTouchRelease", &fp_TouchUISound::OnTouchRelease);
}

void fp_TouchUISound::Awake() { Manager = transform()->root()->GetComponent<fp_TouchUIManager>(); }

void fp_TouchUISound::OnTouchPress() {
    if (PlayOn == 0) Play();
}

void fp_TouchUISound::OnTouchRelease() {
    if (PlayOn == 1) Play();
}

void fp_TouchUISound::Play() {
    fp_TouchUIManager* manager = Manager.get();
    // Fetched at each play, because the manager may find or create its source after this object's
    // Awake.
    engine::AudioSource* source = manager ? manager->AudioSource.get() : nullptr;
    if (!Clip || !source) return;
    source->PlayOneShot(Clip.get());
}

}  // namespace fp
