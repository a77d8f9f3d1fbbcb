#pragma once
// A ladder-like object. Used, it starts the player's Climb activity: the player is moved onto it
// (from below or from the top), then up and down along it with the climb input at a fixed
// distance from its surface, with gravity, weapon and normal input off. Reaching the top or the
// ground, using it again, interact, jump, crouching, a push or the object's own destruction or
// deactivation ends the climb with a small push and a dismount sound. The work is done by the
// activity's start and stop handlers.

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/coroutines/IEnumerator.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/reflection/ClassBuilder.h"
#include "framework/time/fp_Timer.h"
#include "inventory/interactables/fp_Interactable.h"
#include "player/fp_Uncopied.h"

namespace fp {

class fp_ClimbInteractable : public fp_Interactable {
public:
    static void Describe(engine::reflection::ClassBuilder<fp_ClimbInteractable, fp_Interactable>& c);

    // Mask of the distance ray: every layer but the engine's ignore-raycast layer.
    static constexpr int kLadderMask = static_cast<int>(0xFFFFFFFBu);

    struct ClimbSounds {
        engine::Ref<engine::AudioSource> AudioSource;  // unset: the player's, taken at TryInteract
        std::vector<engine::AudioClip*> MountSounds;
        std::vector<engine::AudioClip*> DismountSounds;
        float ClimbingSoundSpeed = 4.0f;
        engine::Vector2 ClimbingPitchRange{1.0f, 1.5f};
        std::vector<engine::AudioClip*> ClimbingSounds;
    };

    float MinClimbSpeed = 3.0f;
    float ClimbSpeed = 16.0f;
    float MountSpeed = 5.0f;
    float DistanceToLadder = 1.0f;
    float MaxApproachSpeed = 7.0f;
    float ReuseDelay = 1.0f;
    bool MountTurnsPitch = false;
    bool SimpleClimbing = true;
    float DismountForce = 0.2f;
    ClimbSounds Sounds;
    int PreviousWeaponIndex = 0;
    bool IsClimbing = false;
    float NextAllowedTime = 0.0f;
    engine::Vector3 LadderFacing = engine::Vector3::zero;
    engine::Vector2 MountRotation = engine::Vector2::zero;
    fp_Uncopied<fp_Timer::Handle> SoundTimer;
    engine::AudioClip* CurrentClip = nullptr;
    engine::AudioClip* LastClip = nullptr;

    void Start() override;
    bool TryInteract(fp_FirstPersonEventHandler* player) override;
    // Ends a climb on this object first.
    void OnDisable() override;
    void FixedUpdate() override;
    void Update() override;

    void OnStart_Climb();
    void PlaySound(const std::vector<engine::AudioClip*>& clips);
    engine::IEnumerator Mount();
    void OnStop_Climb();
    engine::IEnumerator LevelView();
    // Ends a climb: a start condition of Crouch that always allows it, and the ForceImpact message.
    bool CanStart_Crouch();
    void OnMessage_ForceImpact(engine::Vector3 force);
    virtual void UpdateClimbing();
    virtual engine::Vector3 GetClimbPosition();
    virtual void UpdateClimbInput();
    static float GetTopHeight(engine::Transform* t);
    void PlayClimbingSound();

private:
    void TryEndClimb();
    void IgnoreControllerCollision(bool ignore);
    float CharacterHeight() const;
    fp_Uncopied<fp_Timer::Callback> climbingSound_;
    // The player's Climb is on this object: from its start handler to its stop handler.
    bool inClimb_ = false;
};

}  // namespace fp
