#pragma once
// Turns the held Attack of a melee weapon (a knife, a club) into timed swings: a wind-up state,
// a swing driven by spring soft forces, an impact test by ray at a fixed moment of the swing and,
// on a hit, damage delivered by firing the weapon's shooter, whose hitscan bullet does the harm.
//
// Hub answers: CameraToggleView moves the fire point.

#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "framework/components/fp_Component.h"
#include "framework/time/fp_Timer.h"
#include "player/fp_Uncopied.h"

namespace fp {

class fp_BulletImpact;
class fp_FirstPersonCamera;
class fp_FirstPersonEventHandler;
class fp_FirstPersonWeapon;
class fp_WeaponShooter;

class fp_FirstPersonMeleeAttack : public fp_Component {
public:
    static void Describe(engine::reflection::ClassBuilder<fp_FirstPersonMeleeAttack, fp_Component>& c);

    fp_FirstPersonMeleeAttack();
    fp_FirstPersonMeleeAttack(const fp_FirstPersonMeleeAttack&) = default;

    void Awake() override;
    void OnEnable() override;
    void Update() override;

    void TryAttack();
    void PickAttackState();
    void Swing();
    void CheckImpact();
    void Impact();
    void EndSwing();
    void ResetAttack();
    void RefreshFirePoint();
    void Receive_CameraToggleView() { RefreshFirePoint(); }

    fp_FirstPersonEventHandler* Player();
    fp_FirstPersonWeapon* Weapon();
    fp_WeaponShooter* Shooter() const { return shooter_.get(); }
    fp_FirstPersonCamera* Camera();
    fp_BulletImpact* ProjectileImpact();
    float NextAllowedAttackTime() const noexcept { return nextAttack_; }
    int LastPickedState() const noexcept { return lastPicked_; }

    std::string PullState;
    std::string SwingState;
    float SwingDelay = 0.5f;
    float SwingDuration = 0.5f;
    float AttackRate = 1.0f;
    int SwingSoftForceFrames = 50;
    engine::Vector3 SwingPositionSoftForce{-0.5f, -0.1f, 0.3f};
    engine::Vector3 SwingRotationSoftForce{50.0f, -25.0f, 0.0f};
    float ImpactTime = 0.11f;
    engine::Vector3 ImpactGroupPositionForce{0.01f, 0.03f, -0.05f};
    engine::Vector3 ImpactWeaponPositionForce = engine::Vector3::zero;
    engine::Vector3 ImpactGroupAngleForce = engine::Vector3::zero;
    engine::Vector3 ImpactWeaponAngleForce{0.0f, 0.0f, 10.0f};
    bool PickRandomState = true;
    std::vector<engine::Ref<engine::AudioClip>> SwingSounds;
    engine::Vector2 SwingPitchRange{0.5f, 1.5f};

private:
    float nextAttack_ = 0.0f;
    int lastPicked_ = -1;
    struct Timers {
        fp_Timer::Handle swing, impact, end, reset;
    };
    fp_Uncopied<Timers> timers_;
    engine::Ref<fp_FirstPersonEventHandler> player_;
    engine::Ref<fp_FirstPersonWeapon> weapon_;
    engine::Ref<fp_WeaponShooter> shooter_;
    engine::Ref<fp_FirstPersonCamera> camera_;
};

}  // namespace fp
