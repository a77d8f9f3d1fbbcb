/*
 * Adds first-person behaviour to the weapon shooter: a fire point that follows the view, a fire
 * animation on the weapon model, and recoil on both the weapon's springs and the camera. Awake
 * settles the starting fire point and prepares the recoil callback, and RefreshFirePoint runs
 * again on enable and on each view toggle. Fire plays the animation and starts or schedules the
 * recoil before handing the shot to the base class. Weapon, camera and player are looked up on
 * first use and cached, and each may be missing.
 */
#include "combat/firstperson/fp_FirstPersonShooter.h"

#include <algorithm>

#include "combat/weapons/fp_WeaponNames.h"
#include "combat/firstperson/fp_FirstPersonWeapon.h"
#include "engine/animation/Animation.h"
#include "engine/animation/AnimationState.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "engine/math/Random.h"
#include "engine/runtime/Time.h"
#include "framework/events/fp_FirstPersonEventHandler.h"
#include "player/fp_FirstPersonCamera.h"

namespace fp {

using engine::Vector3;

void fp_FirstPersonShooter::Describe(engine::reflection::ClassBuilder<fp_FirstPersonShooter, fp_WeaponShooter>& c) {
    using C = fp_FirstPersonShooter;
    c.field("RecoilPositionReset", &C::RecoilPositionReset);
    c.field("RecoilRotationReset", &C::RecoilRotationReset);
    c.field("RecoilPositionPause", &C::RecoilPositionPause);
    c.field("RecoilRotationPause", &C::RecoilRotationPause);
    c.field("CameraRecoilRoll", &C::CameraRecoilRoll);
    c.field("CameraRecoilPosition", &C::CameraRecoilPosition);
    c.field("FireAnimation", &C::FireAnimation);
    c.method("Receive_CameraToggleView", &C::Receive_CameraToggleView);
}

fp_FirstPersonEventHandler* fp_FirstPersonShooter::FirstPersonPlayer() {
    if (!fpPlayer_) fpPlayer_ = dynamic_cast<fp_FirstPersonEventHandler*>(EventHandler());
    return fpPlayer_.get();
}

fp_FirstPersonWeapon* fp_FirstPersonShooter::FirstPersonWeapon() {
    if (!fpWeapon_) fpWeapon_ = GetComponent<fp_FirstPersonWeapon>();
    return fpWeapon_.get();
}

// Null when there is no weapon component; Fire then logs the missing animation and still shoots.
engine::Animation* fp_FirstPersonShooter::WeaponAnimation() {
    fp_FirstPersonWeapon* weapon = FirstPersonWeapon();
    return weapon ? weapon->ModelAnimation() : nullptr;
}

fp_FirstPersonCamera* fp_FirstPersonShooter::Camera() {
    if (!camera_) camera_ = Root()->GetComponentInChildren<fp_FirstPersonCamera>();
    return camera_.get();
}

void fp_FirstPersonShooter::Awake() {
    fp_WeaponShooter::Awake();
    if (!ProjectileSpawnPoint)
        if (fp_FirstPersonCamera* camera = Camera()) ProjectileSpawnPoint = camera->gameObject();
    // Kept so that RefreshFirePoint can restore it in third person after the camera has taken its
    // place.
    InitialSpawnPoint = ProjectileSpawnPoint;
    NextAllowedFireTime = engine::Time::time();
    // Keeps a delayed projectile ahead of the next shot: with a FireInterval of 0.5 the delay is
    // cut to at most 0.4.
    ProjectileDelay = std::min(ProjectileDelay, FireInterval - 0.1f);
    recoil_.value = fp_Timer::Callback::Method(this, &fp_FirstPersonShooter::ApplyRecoil);
}

void fp_FirstPersonShooter::Start() {
    fp_WeaponShooter::Start();
    // An interval of zero means one shot per run of the fire animation. This follows the base
    // Start, which puts the default state back and could overwrite a value set earlier.
    if (FireInterval == 0.0f && FireAnimation) FireInterval = FireAnimation->length();
}

void fp_FirstPersonShooter::OnEnable() {
    RefreshFirePoint();
    fp_Component::OnEnable();
}

void fp_FirstPersonShooter::OnDisable() { fp_Component::OnDisable(); }

void fp_FirstPersonShooter::RefreshFirePoint() {
    fp_FirstPersonEventHandler* p = FirstPersonPlayer();
    // The view cannot be asked for until something answers the IsFirstPerson query; until then the
    // fire point is left alone.
    if (!p || !p->IsFirstPerson || p->IsFirstPerson->Get.empty()) return;
    fp_FirstPersonCamera* camera = Camera();
    int flashLayer = 0;
    if (p->IsFirstPerson->Get()) {
        if (camera) ProjectileSpawnPoint = camera->gameObject();
        flashLayer = weapon_names::kWeaponLayer;
    } else {
        ProjectileSpawnPoint = InitialSpawnPoint;
    }
    if (engine::GameObject* flash = MuzzleFlash()) flash->setLayer(flashLayer);
    // Both markers are dropped before Refresh, so neither carries over from the other view.
    MuzzleFlashMarker = nullptr;
    ShellEjectMarker = nullptr;
    Refresh();
    // A weapon that is not the current one takes the camera as its fire point in either view,
    // overriding the choice above.
    if (camera && p->CurrentWeaponName->Get() != gameObject()->name()) ProjectileSpawnPoint = camera->gameObject();
}

void fp_FirstPersonShooter::Fire() {
    LastFireTime = engine::Time::time();
    if (engine::AnimationClip* clip = FireAnimation.get()) {
        engine::Animation* animation = WeaponAnimation();
        engine::AnimationState* state = animation ? animation->GetState(clip->name()) : nullptr;
        if (!state) {
            engine::Debug::LogError("fp_FirstPersonShooter on '" + gameObject()->name() + "': the weapon model has no animation '" +
                                    clip->name() + "'; the shot goes on without it.");
        } else {
            // Rewinding and sampling puts the model back in the clip's first pose, so a shot fired
            // while the clip still plays restarts it instead of letting it run on.
            state->setTime(0.0f);
            animation->Sample();
            animation->Play(clip->name());
        }
    }
    // Without a delay the recoil is applied before the base class fires. With one, no handle is
    // passed, so a later shot does not cancel a recoil still waiting.
    if (RecoilDelay != 0.0f)
        fp_Timer::In(RecoilDelay, recoil_.value);
    else
        ApplyRecoil();
    fp_WeaponShooter::Fire();
}

void fp_FirstPersonShooter::ApplyRecoil() {
    fp_FirstPersonWeapon* weapon = FirstPersonWeapon();
    // The reset comes before the new forces, so it acts on motion left from earlier shots and not
    // on this shot's push.
    if (weapon) weapon->ResetSprings(RecoilPositionReset, RecoilRotationReset, RecoilPositionPause, RecoilRotationPause);
    fp_FirstPersonCamera* camera = Camera();
    const float z = RecoilRotationForce.z;
    if (z != 0.0f) {
        // The roll is replaced by a random one while pitch and yaw stay fixed. With z = 10 and a
        // minimum factor of 0.5, it lies between 5 and 10 in either direction.
        Vector3 r = RecoilRotationForce;
        r.z = 0.0f;
        r = r + (engine::Random::value() < 0.5f ? Vector3::forward : Vector3::back) *
                    engine::Random::Range(z * RecoilRollMinFactor, z);
        if (weapon) weapon->AddForce(RecoilPositionForce, r);
        if (camera && CameraRecoilPosition != 0.0f) camera->AddForce2(RecoilPositionForce * CameraRecoilPosition);
        if (camera && CameraRecoilRoll != 0.0f) {
            // The camera draws its own strength and direction, so it may roll against the weapon.
            // With the same numbers and a CameraRecoilRoll of 0.2, the force is 1 to 2 either way.
            const float roll = engine::Random::Range(z * RecoilRollMinFactor, z) * CameraRecoilRoll;
            camera->AddRollForce(roll * (engine::Random::value() < 0.5f ? 1.0f : -1.0f));
        }
        return;
    }
    // With no roll configured the rotation force is used unchanged, and the camera gets at most
    // the positional push.
    if (weapon) weapon->AddForce(RecoilPositionForce, RecoilRotationForce);
    if (camera && CameraRecoilPosition != 0.0f) camera->AddForce2(RecoilPositionForce * CameraRecoilPosition);
}

}  // namespace fp
