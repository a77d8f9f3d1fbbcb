#pragma once
// A switch that sends a configured engine message (a method name, without argument) to a
// target object on every use, with a random switch sound; no cooldown. The message goes through
// the engine's messages only, so it reaches no more than the methods the target's components
// publish.

#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/reflection/ClassBuilder.h"
#include "inventory/interactables/fp_Interactable.h"

namespace fp {

class fp_MessageSwitch : public fp_Interactable {
public:
    static void Describe(engine::reflection::ClassBuilder<fp_MessageSwitch, fp_Interactable>& c);

    engine::Ref<engine::GameObject> Target;
    std::string Message;
    engine::Ref<engine::AudioSource> Audio;
    engine::Vector2 SwitchPitchRange{1.0f, 1.5f};
    std::vector<engine::Ref<engine::AudioClip>> SwitchSounds;

    void Start() override;
    bool TryInteract(fp_FirstPersonEventHandler* player) override;
    virtual void PlaySound();
    void OnTriggerEnter(engine::Collider* other) override;
};

}  // namespace fp
