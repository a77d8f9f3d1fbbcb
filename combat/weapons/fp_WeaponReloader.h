#pragma once
// Lets a weapon be reloaded: a start condition of the player's Reload (wielded, not full,
// something in reserve), its duration and sound at the start, and a refill attempt at every
// stop (an interrupted reload refills too). Publishes the weapon's reload duration.

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflection/ClassBuilder.h"

namespace fp {

class fp_PlayerEventHandler;
class fp_Weapon;

class fp_WeaponReloader : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<fp_WeaponReloader, engine::MonoBehaviour>& c);

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    void PlaySound();

    bool AllowStart_Reload();
    void Started_Reload();
    void Stopped_Reload();
    float get_Value_CurrentWeaponReloadDuration() { return ReloadDuration; }

    engine::Ref<fp_Weapon> Weapon;
    engine::Ref<fp_PlayerEventHandler> Player;
    engine::Ref<engine::AudioSource> Audio;
    engine::Ref<engine::AudioClip> ReloadSound;
    float ReloadDuration = 1.0f;
};

}  // namespace fp
