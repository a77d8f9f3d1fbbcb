#pragma once
// The thrower of the first-person player's grenades: the throw leaves from an origin beside the
// main camera, the look-down pose is off while the attack runs, the weapon shows its thrown
// state once the grenade has left the hand and comes back a second later when there is another
// one, and after the last grenade the next weapon is tried (holstering when that is refused).
// The follow-up step of the small timed steps is RewindAnimation.
//
// Hub answers (in place of the thrower's): the start of Attack and the Refill on its stop.

#include "combat/weapons/fp_WeaponThrower.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {
class Animation;
class Transform;
}  // namespace engine

namespace fp {

class fp_FirstPersonShooter;
class fp_FirstPersonWeapon;

class fp_FirstPersonWeaponThrower : public fp_WeaponThrower {
public:
    static void Describe(engine::reflection::ClassBuilder<fp_FirstPersonWeaponThrower, fp_WeaponThrower>& c);

    void Start() override;
    void Started_Attack();
    void Stopped_Attack();

    virtual void RewindAnimation();
    void AfterThrow();
    void TrySetNextWeapon();
    void ReadyNext();
    void StartWeaponSwitch();
    void ThirdPersonReady() { RewindAnimation(); }

    fp_FirstPersonWeapon* FirstPersonWeapon();
    fp_FirstPersonShooter* FirstPersonShooter();
    // Made on first use under the main camera, then reused.
    engine::Transform* ThrowOrigin();
    engine::Animation* WeaponAnimation();

    engine::Vector3 ThrowOffset{0.35f, 0.0f, 0.0f};
    fp_Uncopied<fp_Timer::Handle> ThrowTimer;
    fp_Uncopied<fp_Timer::Handle> NextWeaponTimer;
    fp_Uncopied<fp_Timer::Handle> ReadyTimer;
    fp_Uncopied<fp_Timer::Handle> ThirdPersonReadyTimer;

private:
    bool savedLookDown_ = false;
    engine::Ref<engine::Transform> throwOrigin_;
};

}  // namespace fp
