#pragma once
// The touch UI's click sound.

#include "engine/audio/AudioClip.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflection/ClassBuilder.h"

namespace fp {

class fp_TouchUIManager;

// A click through the touch UI's audio source when its control is pressed (PlayOn 0) or
// released (PlayOn 1).
class fp_TouchUISound : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<fp_TouchUISound, engine::MonoBehaviour>& c);

    void Awake() override;
    void OnTouchPress();
    void OnTouchRelease();
    // Silent without a clip, a manager or its audio source.
    void Play();

    engine::Ref<engine::AudioClip> Clip;
    int PlayOn = 0;
    engine::Ref<fp_TouchUIManager> Manager;
};

}  // namespace fp
