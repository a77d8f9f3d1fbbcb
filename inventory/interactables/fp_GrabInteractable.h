#pragma once
// A loose physics object the player can pick up and carry in front of the camera. Used, it is
// pulled into the hold position (after the weapon is put away) and follows the camera with lag
// from movement and look input, bounces on footsteps, wobbles and turns back to its grab
// rotation. While carried no weapon but the holster may be drawn, the camera looks down less far
// and the player may walk slower. Using it again drops it, attack throws it, and it drops by
// itself when it keeps sticking on an obstacle, or when it is destroyed or deactivated.
// Without a Rigidbody or Collider it disables itself.

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/coroutines/IEnumerator.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflection/ClassBuilder.h"
#include "engine/render/Texture.h"
#include "engine/render/Texture2D.h"
#include "framework/time/fp_Timer.h"
#include "inventory/interactables/fp_Interactable.h"
#include "player/fp_Uncopied.h"

namespace fp {

class fp_InteractManager;

class fp_GrabInteractable : public fp_Interactable {
public:
    static void Describe(engine::reflection::ClassBuilder<fp_GrabInteractable, fp_Interactable>& c);

    // Mask of the obstruction rays: every layer but the engine's ignore-raycast layer.
    static constexpr int kObstructionMask = static_cast<int>(0xFFFFFFFBu);

    std::string GrabText;
    engine::Ref<engine::Texture> GrabCrosshair;  // none hides the crosshair while carrying
    float BobStepBounce = 0.015f;
    float ImpactBounce = 5.0f;
    float Stiffness = 0.5f;
    float ShakeSpeed = 0.1f;
    engine::Vector3 ShakeAmplitude{1.0f, 1.0f, 1.0f};
    float ThrowStrength = 6.0f;
    bool ThrowSpin = true;
    float PlayerSlowdown = 0.0f;
    int MaxObstructionFrames = 20;  // 0: never dropped by itself
    engine::Vector3 CurrentShake = engine::Vector3::zero;
    engine::Vector3 SwayRotation = engine::Vector3::zero;
    engine::Vector2 LookInput = engine::Vector2::zero;
    engine::Vector3 PositionLag = engine::Vector3::zero;
    engine::Vector3 RotationLag = engine::Vector3::zero;
    float BounceOffset = 0.0f;
    engine::Vector3 CarryRotation{1.0f, 1.0f, 1.0f};
    engine::Ref<engine::Collider> LastObstacle;
    int ObstructionFrames = 0;
    engine::Vector3 CarryOffset{0.0f, -0.5f, 1.5f};
    float CarryPitchLimit = 0.0f;
    engine::Vector3 EffectiveCarryOffset = engine::Vector3::zero;
    bool PullingIn = false;
    float PullInDuration = 0.0f;
    float PullInProgress = 0.0f;
    engine::Ref<fp_InteractManager> InteractManager;
    engine::Ref<engine::AudioSource> PlayerAudio;
    int PreviousWeaponIndex = 0;
    bool IsGrabbed = false;
    float SavedPitchLimit = 0.0f;
    bool SavedUseGravity = true;
    float SavedDrag = 0.0f;
    float SavedAngularDrag = 0.0f;
    engine::Vector2 SoundPitchRange{1.0f, 1.5f};
    std::vector<engine::AudioClip*> GrabSounds;
    std::vector<engine::AudioClip*> DropSounds;
    std::vector<engine::AudioClip*> ThrowSounds;
    fp_Uncopied<fp_Timer::Handle> BusyTimer;

    void Start() override;
    bool TryInteract(fp_FirstPersonEventHandler* player) override;
    void FinishInteraction() override;
    // Carried, it is let go first.
    void OnDisable() override;
    void FixedUpdate() override;
    void Update() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnCollisionStay(const engine::Collision& collision) override;

    virtual void UpdateInput();
    virtual void UpdateShake();
    virtual void UpdatePosition();
    virtual void UpdateRotation();
    virtual void UpdateSlowdown();
    virtual void DampenLag();
    virtual void StartGrab();
    virtual void StopGrab();
    virtual engine::IEnumerator PullIn();
    virtual void StoreCarryRotation();
    virtual void OnBobStep();
    virtual void OnImpact(float strength);
    virtual void OnStop_SetWeapon();
    virtual bool CanStart_SetWeapon();
    virtual void RestorePitchLimit();

private:
    bool Carried() const;
    void StartPullIn();
    engine::Collider* ControllerCollider() const;
    struct Callbacks {
        fp_Timer::Callback bobStep, restorePitch, nothing;
    };
    fp_Uncopied<Callbacks> callbacks_;
    fp_Uncopied<engine::Ref<engine::Texture2D>> emptyCrosshair_;
};

}  // namespace fp
