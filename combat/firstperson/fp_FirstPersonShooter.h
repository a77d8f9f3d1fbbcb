#pragma once
// The shooter of a first-person firearm: in first-person view the projectiles leave from the
// first-person camera and the muzzle flash is on the weapon layer; each shot rewinds and plays
// the fire animation of the weapon model, the fire interval may come from that clip's length,
// and the recoil also pulls the weapon's springs back toward rest and can kick the camera.
// Each shot applies the recoil twice: once here, once in the weapon shooter's Fire.
//
// Hub answers (besides the weapon shooter's): CameraToggleView moves the fire point.

#include "combat/weapons/fp_WeaponShooter.h"
#include "engine/animation/AnimationClip.h"

namespace engine {
class Animation;
}

namespace fp {

class fp_FirstPersonCamera;
class fp_FirstPersonEventHandler;
class fp_FirstPersonWeapon;

class fp_FirstPersonShooter : public fp_WeaponShooter {
public:
    static void Describe(engine::reflection::ClassBuilder<fp_FirstPersonShooter, fp_WeaponShooter>& c);

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Fire() override;
    void ApplyRecoil() override;
    void RefreshFirePoint();
    void Receive_CameraToggleView() { RefreshFirePoint(); }

    fp_FirstPersonEventHandler* FirstPersonPlayer();
    fp_FirstPersonWeapon* FirstPersonWeapon();
    engine::Animation* WeaponAnimation();
    fp_FirstPersonCamera* Camera();

    float RecoilPositionReset = 0.5f;
    float RecoilRotationReset = 0.5f;
    float RecoilPositionPause = 1.0f;
    float RecoilRotationPause = 1.0f;
    float CameraRecoilRoll = 0.0f;
    float CameraRecoilPosition = 0.0f;
    engine::Ref<engine::AnimationClip> FireAnimation;

private:
    engine::Ref<fp_FirstPersonEventHandler> fpPlayer_;
    engine::Ref<fp_FirstPersonWeapon> fpWeapon_;
    engine::Ref<fp_FirstPersonCamera> camera_;
    fp_Uncopied<fp_Timer::Callback> recoil_;
};

}  // namespace fp
