/*
 * Turns the player's Fire attempt into a shot or a dry click. A due attempt first spends
 * ammunition, then Fire adds the recoil and leaves the volley to fp_Shooter, which asks the
 * getters installed in Awake for seed, position and rotation. Fire and DryFire both stamp
 * LastFireTime, from which Stopped_Attack works out the wait before the next shot.
 */
#include "combat/weapons/fp_WeaponShooter.h"

#include <cmath>

#include "combat/weapons/fp_WeaponNames.h"
#include "engine/math/Random.h"
#include "engine/reflection/Messages.h"
#include "engine/runtime/Time.h"
#include "framework/events/fp_PlayerEventHandler.h"
#include "framework/motion/fp_Gameplay.h"
#include "framework/utility/fp_MathUtility.h"

namespace fp {

using engine::Quaternion;
using engine::Vector3;

void fp_WeaponShooter::Describe(engine::reflection::ClassBuilder<fp_WeaponShooter, fp_Shooter>& c) {
    using C = fp_WeaponShooter;
    c.field("TapFireInterval", &C::TapFireInterval);
    c.field("RecoilPositionForce", &C::RecoilPositionForce);
    c.field("RecoilRotationForce", &C::RecoilRotationForce);
    c.field("RecoilRollMinFactor", &C::RecoilRollMinFactor);
    c.field("DryFireForceFactor", &C::DryFireForceFactor);
    c.field("RecoilDelay", &C::RecoilDelay);
    c.field("MuzzleFlashPitchTolerance", &C::MuzzleFlashPitchTolerance);
    c.field("DryFireSound", &C::DryFireSound);
    c.method("Attempt_Fire", &C::Attempt_Fire);
    c.method("Stopped_Attack", &C::Stopped_Attack);
}

fp_Weapon* fp_WeaponShooter::Weapon() {
    if (!weapon_) weapon_ = GetComponent<fp_Weapon>();
    return weapon_.get();
}

fp_PlayerEventHandler* fp_WeaponShooter::Player() {
    if (!player_) player_ = dynamic_cast<fp_PlayerEventHandler*>(EventHandler());
    return player_.get();
}

Quaternion fp_WeaponShooter::AimRotation() {
    fp_PlayerEventHandler* player = Player();
    // Without a player the difference is zero, and the identity rotation is returned. The same
    // test keeps a zero direction, which has no rotation, away from LookRotation.
    const Vector3 d = (player ? player->LookPoint->Get() : firePosition_) - firePosition_;
    if (d == Vector3::zero) return Quaternion::identity;
    return fp_MathUtility::NaNSafeQuaternion(Quaternion::LookRotation(d), Quaternion(0, 0, 0, 0));
}

void fp_WeaponShooter::Awake() {
    if (!ProjectileSpawnPoint)
        if (fp_Weapon* weapon = Weapon(); weapon && weapon->ThirdPersonModel) ProjectileSpawnPoint = weapon->ThirdPersonModel;
    GetSpawnSeed = SeedGetter::Function(&fp_Shooter::RandomSeed, "RandomSeed", "fp_Shooter");
    // Both lambdas read the state at the time of the call, so a volley follows the current fire
    // position and look point.
    GetSpawnPosition = PositionGetter::Lambda(this, [this] { return firePosition_; });
    GetSpawnRotation = RotationGetter::Lambda(this, [this] { return AimRotation(); });
    fp_Shooter::Awake();
    NextAllowedFireTime = engine::Time::time();
    // Keeps the delay at least 0.1 below FireInterval: an interval of 0.5 turns a delay of 0.6
    // into 0.4. The saved copy is what Fire puts back after a shot.
    ProjectileDelay = SavedProjectileDelay = std::min(ProjectileDelay, FireInterval - 0.1f);
    RefreshDefaultState();
    recoil_.value = fp_Timer::Callback::Method(this, &fp_WeaponShooter::ApplyRecoil);
}

void fp_WeaponShooter::LateUpdate() {
    fp_PlayerEventHandler* player = Player();
    // While no getter answers IsFirstPerson, the whole step is skipped, the base's LateUpdate
    // included.
    if (!player || player->IsFirstPerson->Get.empty()) return;
    if (!player->IsFirstPerson->Get() && ThirdPersonShot) ThirdPersonShot = false;
    fp_Weapon* weapon = Weapon();
    AttackStateOn = weapon && weapon->StateManager()->IsEnabled(player->Attack->EventName());
    fp_Shooter::LateUpdate();
}

bool fp_WeaponShooter::Attempt_Fire() {
    // Tested before DepleteAmmo, so the tries made every frame between two shots neither spend
    // ammunition nor click.
    if (!FireDue()) return false;
    fp_PlayerEventHandler* player = Player();
    if (player && player->DepleteAmmo->Try()) {
        Fire();
        return true;
    }
    DryFire();
    return false;
}

void fp_WeaponShooter::Fire() {
    fp_PlayerEventHandler* player = Player();
    // In multiplayer, the shot of a player who is not local goes without delay. The zero holds for
    // this call only, as the last line restores the saved delay.
    if (static_cast<bool>(fp_Gameplay::IsMultiplayer) && player && !player->IsLocal->Get()) ProjectileDelay = 0.0f;
    LastFireTime = engine::Time::time();
    if (player && !player->IsFirstPerson->Get()) ThirdPersonShot = true;
    if (RecoilDelay != 0.0f) fp_Timer::In(RecoilDelay, recoil_.value);
    else ApplyRecoil();
    fp_Shooter::Fire();
    ProjectileDelay = SavedProjectileDelay;
}

void fp_WeaponShooter::ApplyRecoil() {
    Vector3 r = RecoilRotationForce;
    // The roll gets a random side and strength: a z of 4 with a factor of 0.5 gives 2 to 4, either
    // way. A z of 0 means no roll.
    if (r.z != 0.0f) {
        const float side = engine::Random::value() < 0.5f ? 1.0f : -1.0f;
        r.z = side * engine::Random::Range(r.z * RecoilRollMinFactor, r.z);
    }
    if (fp_Weapon* weapon = Weapon()) weapon->AddForce(RecoilPositionForce, r);
}

void fp_WeaponShooter::DryFire() {
    if (engine::AudioSource* audio = Audio(); audio && DryFireSound) {
        audio->setPitch(engine::Time::timeScale());
        audio->PlayOneShot(DryFireSound.get());
    }
    // Long enough to outlast a pull of the trigger; Stopped_Attack is what ends the block.
    DisableFiring(10000000.0f);
    LastFireTime = engine::Time::time();
    // The default factor of -0.1 reverses the kick at a tenth of its strength, so a z force of
    // -0.035 becomes 0.0035.
    if (fp_Weapon* weapon = Weapon())
        weapon->AddForce(RecoilPositionForce * DryFireForceFactor, RecoilRotationForce * DryFireForceFactor);
}

void fp_WeaponShooter::Stopped_Attack() {
    // Otherwise the wait is what remains of TapFireInterval: with 0.1, stopping 0.04 after the
    // last shot leaves 0.06. Later stops give zero or less.
    if (FireInterval == 0.0f) EnableFiring();
    else DisableFiring(TapFireInterval - (engine::Time::time() - LastFireTime));
}

void fp_WeaponShooter::ShowMuzzleFlash() {
    engine::GameObject* flash = ExistingMuzzleFlash();
    if (!flash) return;
    fp_PlayerEventHandler* player = Player();
    // In third person, outside the attack state, the model may point away from the shot; beyond
    // the tolerance only the flash's light is shown. A tolerance of 180 turns the check off.
    if (MuzzleFlashPitchTolerance != 180.0f && player && !player->IsFirstPerson->Get() && !AttackStateOn) {
        // The shift by 90 moves the jump from 360 to 0 away from level aim: pitches of 350 and 10
        // become 80 and 100, which differ by 20 and not by 340.
        WeaponPitch = Transform()->eulerAngles().x + 90.0f;
        if (WeaponPitch >= 360.0f) WeaponPitch -= 360.0f;
        AimPitch = SpawnRotation.eulerAngles().x + 90.0f;
        if (AimPitch >= 360.0f) AimPitch -= 360.0f;
        if (std::fabs(WeaponPitch - AimPitch) > MuzzleFlashPitchTolerance) {
            flash->SendMessage(weapon_names::kShootLightOnly, engine::SendMessageOptions::DontRequireReceiver);
            return;
        }
    }
    fp_Shooter::ShowMuzzleFlash();
}

}  // namespace fp
