/*
 * Runs a throw as a chain of timers. Started_Attack picks the spawn point for the current view and
 * schedules AfterThrow by the shooter's projectile delay. AfterThrow then branches on view and
 * remaining ammo: to a short third-person rewind, to ReadyNext, or to the attempt at the next
 * weapon. Stopped_Attack works apart from these timers, refilling and restoring the look-down
 * setting.
 */
#include "combat/firstperson/fp_FirstPersonWeaponThrower.h"

#include "combat/firstperson/fp_FirstPersonNames.h"
#include "combat/firstperson/fp_FirstPersonShooter.h"
#include "combat/firstperson/fp_FirstPersonWeapon.h"
#include "engine/animation/Animation.h"
#include "engine/animation/AnimationState.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "framework/events/fp_PlayerEventHandler.h"

namespace fp {

namespace fn = firstperson_names;
using Self = fp_FirstPersonWeaponThrower;

void fp_FirstPersonWeaponThrower::Describe(engine::reflection::ClassBuilder<Self, fp_WeaponThrower>& c) {
    c.field("ThrowOffset", &Self::ThrowOffset);
    c.method("Started_Attack", &Self::Started_Attack);
    c.method("Stopped_Attack", &Self::Stopped_Attack);
    c.method("AfterThrow", &Self::AfterThrow);
    c.method("TrySetNextWeapon", &Self::TrySetNextWeapon);
    c.method("ReadyNext", &Self::ReadyNext);
    c.method("StartWeaponSwitch", &Self::StartWeaponSwitch);
    c.method("ThirdPersonReady", &Self::ThirdPersonReady);
    c.method("RewindAnimation", &Self::RewindAnimation);
}

// The casts give null when the weapon or shooter is missing or of another type, so callers have to
// test the result.
fp_FirstPersonWeapon* Self::FirstPersonWeapon() { return dynamic_cast<fp_FirstPersonWeapon*>(Weapon()); }
fp_FirstPersonShooter* Self::FirstPersonShooter() { return dynamic_cast<fp_FirstPersonShooter*>(Shooter()); }

engine::Animation* Self::WeaponAnimation() {
    fp_FirstPersonWeapon* weapon = FirstPersonWeapon();
    return weapon ? weapon->ModelAnimation() : nullptr;
}

engine::Transform* Self::ThrowOrigin() {
    if (!throwOrigin_) {
        engine::GameObject* origin = engine::GameObject::Create(std::string(fn::kThrowOriginName));
        // Without a main camera at this moment the origin stays unparented, and the throw offset
        // then counts from the world origin. The object is made once, so a camera that appears
        // later does not adopt it.
        if (engine::Camera* main = engine::Camera::main()) origin->transform()->SetParent(main->transform());
        throwOrigin_ = origin->transform();
    }
    return throwOrigin_.get();
}

void Self::Start() {
    fp_WeaponThrower::Start();
    // Read here, before an attack can clear the flag. Reading it in Started_Attack would save
    // false if a second start came before the stop.
    if (fp_FirstPersonWeapon* weapon = FirstPersonWeapon()) savedLookDown_ = weapon->LookDownEnabled;
}

void Self::Started_Attack() {
    fp_WeaponThrower::Started_Attack();
    fp_PlayerEventHandler* player = Player();
    fp_WeaponShooter* shooter = Shooter();
    fp_FirstPersonWeapon* weapon = FirstPersonWeapon();
    if (!player || !shooter) return;
    if (player->IsFirstPerson->Get()) {
        engine::Transform* origin = ThrowOrigin();
        shooter->ProjectileSpawnPoint = origin->gameObject();
        // Written at every first-person throw, so a changed ThrowOffset counts from the next one.
        // The default places the origin 0.35 units to the camera's right.
        origin->setLocalPosition(ThrowOffset);
        origin->setLocalEulerAngles(engine::Vector3::zero);
    } else if (weapon) {
        shooter->ProjectileSpawnPoint = weapon->ThirdPersonModel;
    }
    if (weapon) weapon->LookDownEnabled = false;
    fp_Timer::In(shooter->ProjectileDelay, fp_Timer::Callback::Method(this, &Self::AfterThrow), &ThrowTimer.value);
}

void Self::AfterThrow() {
    fp_PlayerEventHandler* player = Player();
    fp_FirstPersonWeapon* weapon = FirstPersonWeapon();
    if (!player) return;
    const bool firstPerson = player->IsFirstPerson->Get();
    // Third person leaves early only while ammo remains. The last throw goes on below in both
    // views, since the next weapon has to be tried either way.
    if (HaveAmmo() && !firstPerson) {
        fp_Timer::In(0.5f, fp_Timer::Callback::Method(this, &Self::ThirdPersonReady), &ThirdPersonReadyTimer.value);
        return;
    }
    if (weapon) {
        weapon->SetState(fn::kThrownState, true);
        weapon->Refresh();
    }
    if (HaveAmmo())
        fp_Timer::In(1.0f, fp_Timer::Callback::Method(this, &Self::ReadyNext), &ReadyTimer.value);
    else
        fp_Timer::In(1.0f, fp_Timer::Callback::Method(this, &Self::TrySetNextWeapon));
}

void Self::ReadyNext() {
    // Rewinding comes before rendering is switched on, so the weapon does not reappear in the end
    // pose of the throw.
    RewindAnimation();
    if (fp_FirstPersonWeapon* weapon = FirstPersonWeapon()) {
        weapon->setRendering(true);
        weapon->SetState(fn::kThrownState, false);
        weapon->Refresh();
    }
}

void Self::TrySetNextWeapon() {
    fp_PlayerEventHandler* player = Player();
    // A refused attempt is followed by the switch half a second later, 1.5 s after AfterThrow. An
    // accepted one needs nothing more.
    if (player && !player->SetNextWeapon->Try())
        fp_Timer::In(0.5f, fp_Timer::Callback::Method(this, &Self::StartWeaponSwitch), &NextWeaponTimer.value);
}

void Self::StartWeaponSwitch() {
    RewindAnimation();
    if (fp_PlayerEventHandler* player = Player()) player->SetWeapon->Start();
}

void Self::RewindAnimation() {
    fp_PlayerEventHandler* player = Player();
    if (!player || !player->IsFirstPerson->Get()) return;
    engine::Animation* animation = WeaponAnimation();
    fp_FirstPersonShooter* shooter = FirstPersonShooter();
    if (!animation || !shooter || !shooter->FireAnimation) return;
    // The time is set first because Sample poses the model from the current state times. Sample
    // does so at once, and Stop ends playback before a frame can advance it, so the clip is not
    // seen running.
    if (engine::AnimationState* state = animation->GetState(shooter->FireAnimation->name())) state->setTime(0.0f);
    animation->Play();
    animation->Sample();
    animation->Stop();
}

void Self::Stopped_Attack() {
    Refill();
    if (fp_FirstPersonWeapon* weapon = FirstPersonWeapon()) weapon->LookDownEnabled = savedLookDown_;
}

}  // namespace fp
