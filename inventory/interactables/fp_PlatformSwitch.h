#pragma once
// A switch that calls a moving platform to its other end (waypoint 1 when it rests at 0, else
// 0), with a random switch sound and a cooldown. Used like any interactable, or walked into when
// it is a trigger; an object the player carries does not set it off.

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/reflection/ClassBuilder.h"
#include "inventory/interactables/fp_Interactable.h"
#include "inventory/interactables/fp_MovingPlatform.h"

namespace fp {

class fp_PlatformSwitch : public fp_Interactable {
public:
    static void Describe(engine::reflection::ClassBuilder<fp_PlatformSwitch, fp_Interactable>& c);

    float Cooldown = 0.0f;
    engine::Ref<fp_MovingPlatform> TargetPlatform;
    engine::Ref<engine::AudioSource> Audio;
    engine::Vector2 SwitchPitchRange{1.0f, 1.5f};
    std::vector<engine::Ref<engine::AudioClip>> SwitchSounds;
    float NextAllowedTime = 0.0f;

    void Start() override;
    bool TryInteract(fp_FirstPersonEventHandler* player) override;
    virtual void PlaySound();
    void OnTriggerEnter(engine::Collider* other) override;
};

// Shared by the switches: a random clip of `sounds` once at a random pitch; false without a source.
bool PlaySwitchSound(engine::AudioSource* audio, const std::vector<engine::Ref<engine::AudioClip>>& sounds,
                     engine::Vector2 pitchRange);
// Shared by the switches' trigger use: the player at the root of `other`, unless it carries `other`.
fp_FirstPersonEventHandler* SwitchTriggerPlayer(fp_Interactable& self, engine::Collider* other);
// The object's AudioSource, added when it has none.
engine::AudioSource* OwnAudioSource(engine::GameObject* go);

}  // namespace fp
