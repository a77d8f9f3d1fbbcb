#pragma once
// The shooter of a player's weapon: answers the player's Fire attempt (tried by the handler
// every frame while Attack runs), spends ammunition through DepleteAmmo, fires or clicks dry,
// kicks the weapon's springs for recoil and aims every volley at the player's LookPoint. A dry
// click disables firing until Attack stops, so an empty weapon clicks once per pull.

#include "combat/weapons/fp_Shooter.h"
#include "combat/weapons/fp_Weapon.h"
#include "engine/audio/AudioClip.h"

namespace fp {

class fp_PlayerEventHandler;

class fp_WeaponShooter : public fp_Shooter {
public:
    static void Describe(engine::reflection::ClassBuilder<fp_WeaponShooter, fp_Shooter>& c);

    fp_WeaponShooter() = default;
    fp_WeaponShooter(const fp_WeaponShooter&) = default;

    void Awake() override;
    void LateUpdate() override;
    void Fire() override;
    void ShowMuzzleFlash() override;
    virtual void ApplyRecoil();
    virtual void DryFire();
    void DryFireForwarder() { DryFire(); }

    // Hub answers.
    bool Attempt_Fire();
    void Stopped_Attack();

    // The rotation from the fire position toward the look point.
    engine::Quaternion AimRotation();
    fp_Weapon* Weapon();
    fp_PlayerEventHandler* Player();

    float TapFireInterval = 0.1f;
    float LastFireTime = 0.0f;
    float SavedProjectileDelay = 0.0f;
    engine::Vector3 RecoilPositionForce{0, 0, -0.035f};
    engine::Vector3 RecoilRotationForce{-10, 0, 0};
    float RecoilRollMinFactor = 0.5f;
    float DryFireForceFactor = -0.1f;
    float RecoilDelay = 0.0f;
    float MuzzleFlashPitchTolerance = 180.0f;
    bool AttackStateOn = false;
    float WeaponPitch = 0.0f;
    float AimPitch = 0.0f;
    engine::Ref<engine::AudioClip> DryFireSound;
    bool ThirdPersonShot = false;

private:
    engine::Ref<fp_Weapon> weapon_;
    engine::Ref<fp_PlayerEventHandler> player_;
    fp_Uncopied<fp_Timer::Callback> recoil_;
};

}  // namespace fp
