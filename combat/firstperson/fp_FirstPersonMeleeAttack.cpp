/*
 * Runs a melee swing as a chain of timers: TryAttack winds up, Swing starts the motion,
 * CheckImpact casts a ray, and then either Impact or EndSwing leads to ResetAttack. The weapon
 * supplies the visible states and spring forces, while the shooter on the same object delivers the
 * damage. Awake must run first, because it finds or adds that shooter and copies the attack timing
 * into it. Each stage schedules the next through a stored handle, which lets a new attack cancel
 * the tail of the previous one.
 */
#include "combat/firstperson/fp_FirstPersonMeleeAttack.h"

#include "combat/firstperson/fp_FirstPersonNames.h"
#include "combat/firstperson/fp_FirstPersonShooter.h"
#include "combat/firstperson/fp_FirstPersonWeapon.h"
#include "combat/impacts/fp_BulletImpact.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "engine/math/Random.h"
#include "engine/math/Ray.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Time.h"
#include "framework/components/fp_State.h"
#include "framework/events/fp_FirstPersonEventHandler.h"
#include "player/fp_FirstPersonCamera.h"

namespace fp {

namespace fn = firstperson_names;

void fp_FirstPersonMeleeAttack::Describe(engine::reflection::ClassBuilder<fp_FirstPersonMeleeAttack, fp_Component>& c) {
    using C = fp_FirstPersonMeleeAttack;
    c.field("PullState", &C::PullState);
    c.field("SwingState", &C::SwingState);
    c.field("SwingDelay", &C::SwingDelay);
    c.field("SwingDuration", &C::SwingDuration);
    c.field("AttackRate", &C::AttackRate);
    c.field("SwingSoftForceFrames", &C::SwingSoftForceFrames);
    c.field("SwingPositionSoftForce", &C::SwingPositionSoftForce);
    c.field("SwingRotationSoftForce", &C::SwingRotationSoftForce);
    c.field("ImpactTime", &C::ImpactTime);
    c.field("ImpactGroupPositionForce", &C::ImpactGroupPositionForce);
    c.field("ImpactWeaponPositionForce", &C::ImpactWeaponPositionForce);
    c.field("ImpactGroupAngleForce", &C::ImpactGroupAngleForce);
    c.field("ImpactWeaponAngleForce", &C::ImpactWeaponAngleForce);
    c.field("PickRandomState", &C::PickRandomState);
    c.field("SwingSounds", &C::SwingSounds);
    c.field("SwingPitchRange", &C::SwingPitchRange);
    c.method("Receive_CameraToggleView", &C::Receive_CameraToggleView);
    c.method("Swing", &C::Swing);
    c.method("CheckImpact", &C::CheckImpact);
    c.method("EndSwing", &C::EndSwing);
    c.method("ResetAttack", &C::ResetAttack);
}

fp_FirstPersonMeleeAttack::fp_FirstPersonMeleeAttack() : PullState(fn::kPullState), SwingState(fn::kSwingState) {}

// Looked up on first use and cached. It stays null while the event handler is missing or of
// another type, and the callers check for that.
fp_FirstPersonEventHandler* fp_FirstPersonMeleeAttack::Player() {
    if (!player_) player_ = dynamic_cast<fp_FirstPersonEventHandler*>(EventHandler());
    return player_.get();
}

fp_FirstPersonWeapon* fp_FirstPersonMeleeAttack::Weapon() {
    if (!weapon_) weapon_ = GetComponent<fp_FirstPersonWeapon>();
    return weapon_.get();
}

fp_FirstPersonCamera* fp_FirstPersonMeleeAttack::Camera() {
    if (!camera_) camera_ = Root()->GetComponentInChildren<fp_FirstPersonCamera>();
    return camera_.get();
}

// Reads the impact component from the projectile prefab, not from a spawned projectile, so that
// the swing's ray and the shooter's bullet share one range.
fp_BulletImpact* fp_FirstPersonMeleeAttack::ProjectileImpact() {
    fp_WeaponShooter* shooter = Shooter();
    engine::GameObject* prefab = shooter ? shooter->ProjectilePrefab.get() : nullptr;
    fp_BulletImpact* impact = prefab ? prefab->GetComponent<fp_BulletImpact>() : nullptr;
    if (prefab && !impact)
        engine::Debug::LogWarning("fp_FirstPersonMeleeAttack on '" + gameObject()->name() +
                                  "': the shooter's projectile has no fp_BulletImpact; the swing reaches 2 units.");
    return impact;
}

void fp_FirstPersonMeleeAttack::Awake() {
    fp_Component::Awake();
    const std::string where = "fp_FirstPersonMeleeAttack on '" + gameObject()->name() + "'";
    fp_WeaponShooter* shooter = GetComponent<fp_WeaponShooter>();
    if (!shooter) {
        engine::Debug::LogWarning(where + " needs an fp_WeaponShooter on its object; one is added.");
        shooter = gameObject()->AddComponent<fp_WeaponShooter>();
    } else if (auto* firearm = dynamic_cast<fp_FirstPersonShooter*>(shooter)) {
        // The firearm component stays on the object but disabled; from here on only the newly
        // added plain shooter is used.
        firearm->setEnabled(false);
        engine::Debug::LogWarning(where + ": a firearm's fp_FirstPersonShooter cannot strike; it is disabled and a plain "
                                          "fp_WeaponShooter is added.");
        shooter = gameObject()->AddComponent<fp_WeaponShooter>();
    }
    shooter_ = shooter;
    // Both intervals follow AttackRate, so the shooter fires no faster than the swings come,
    // whether Attack is held or tapped.
    shooter->FireInterval = AttackRate;
    shooter->TapFireInterval = AttackRate;
    shooter->ProjectileDelay = SwingDelay;
    shooter->ProjectileScale = 1.0f;
    shooter->ProjectileCount = 1;
    shooter->ProjectileSpread = 0.0f;
    if (!shooter->ProjectilePrefab) engine::Debug::LogWarning(where + ": the shooter has no projectile; a hit does no damage.");
    // The shooter's Start puts its default state back: make the swing's timing that default.
    shooter->RefreshDefaultState();
}

void fp_FirstPersonMeleeAttack::OnEnable() {
    RefreshFirePoint();
    fp_Component::OnEnable();
}

// No player has a body animator (it retired), so the fire point is the camera in either view.
void fp_FirstPersonMeleeAttack::RefreshFirePoint() {
    // Without a shooter, player or camera the fire point stays as it was.
    fp_WeaponShooter* shooter = Shooter();
    if (!shooter || !Player()) return;
    if (fp_FirstPersonCamera* camera = Camera()) shooter->ProjectileSpawnPoint = camera->gameObject();
}

void fp_FirstPersonMeleeAttack::Update() {
    fp_Component::Update();
    TryAttack();
}

void fp_FirstPersonMeleeAttack::TryAttack() {
    fp_FirstPersonEventHandler* player = Player();
    fp_FirstPersonWeapon* weapon = Weapon();
    // No swing starts while a weapon change is under way or before the weapon is wielded.
    if (!player || !player->Attack->Active() || player->SetWeapon->Active() || !weapon || !weapon->Wielded()) return;
    const float now = engine::Time::time();
    if (now < nextAttack_) return;
    // The previous swing's end and reset run now, so that they never clear this swing's state later.
    Timers& t = timers_.value;
    const bool ending = t.end.Active();
    if (ending || t.reset.Active()) {
        t.end.Cancel();
        t.reset.Cancel();
        // Only a pending end needs this: when just the reset is pending, EndSwing or Impact has
        // already stopped the springs.
        if (ending) weapon->StopSprings();
        ResetAttack();
    }
    // With the defaults and a start at 10.0, Swing comes at 10.5, the impact test at 10.61, the
    // end of a miss at 11.0 and its reset at 11.05. The next attack is allowed at 11.0, before
    // that reset, which is why leftover timers are cancelled above.
    nextAttack_ = now + AttackRate;
    if (PickRandomState) PickAttackState();
    weapon->SetState(PullState, true);
    weapon->Refresh();
    fp_Timer::In(SwingDelay, fp_Timer::Callback::Method(this, &fp_FirstPersonMeleeAttack::Swing), &t.swing);
}

void fp_FirstPersonMeleeAttack::PickAttackState() {
    const int n = static_cast<int>(States.size());
    if (n == 0) return;
    // The upper bound is exclusive, so with five states the draw covers indices 0 to 3 and leaves
    // out the last. A repeat of the previous pick is drawn again half the time, which makes it
    // rarer without ruling it out: one in seven here instead of one in four.
    int i = engine::Random::Range(0, n - 1);
    while (n >= 2 && i == lastPicked_ && engine::Random::value() < 0.5f) i = engine::Random::Range(0, n - 1);
    lastPicked_ = i;
    // This sets the state on the attack component itself, not on the weapon; ResetAttack undoes
    // it.
    if (const auto& state = States[static_cast<std::size_t>(i)]) SetState(state->Name, true);
}

void fp_FirstPersonMeleeAttack::Swing() {
    if (!SwingSounds.empty())
        if (engine::AudioSource* audio = Audio()) {
            // Scaling by the time scale deepens the sound in slow motion: at half speed the
            // default range of 0.5 to 1.5 becomes 0.25 to 0.75.
            audio->setPitch(engine::Random::Range(SwingPitchRange.x, SwingPitchRange.y) * engine::Time::timeScale());
            audio->setClip(SwingSounds[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(SwingSounds.size())))].get());
            if (gameObject()->activeInHierarchy()) audio->Play();
        }
    if (fp_FirstPersonWeapon* weapon = Weapon()) {
        // The wind-up state is switched off before the swing state goes on, and one Refresh
        // applies both changes.
        weapon->SetState(PullState, false);
        weapon->SetState(SwingState, true);
        weapon->Refresh();
        weapon->AddGroupSoftForce(SwingPositionSoftForce, SwingRotationSoftForce, SwingSoftForceFrames);
    }
    // ImpactTime counts from the start of the swing, not from the start of the wind-up.
    fp_Timer::In(ImpactTime, fp_Timer::Callback::Method(this, &fp_FirstPersonMeleeAttack::CheckImpact), &timers_.value.impact);
}

void fp_FirstPersonMeleeAttack::CheckImpact() {
    // From the eyes, along the view: the swinging model points anywhere.
    fp_FirstPersonCamera* camera = Camera();
    engine::Camera* main = engine::Camera::main();
    // Falls back from the player's camera to the main camera, then to this object's own transform,
    // so there is always a ray to cast.
    engine::Transform* view = camera ? camera->transform() : main ? main->transform() : Transform();
    const engine::Ray ray(view->position(), view->forward());
    fp_BulletImpact* impact = ProjectileImpact();
    const float range = impact ? impact->Range : 2.0f;
    engine::RaycastHit hit;
    // On a miss the swing plays out its remaining time, 0.5 - 0.11 = 0.39 seconds with the
    // defaults. On a hit EndSwing is never scheduled, because Impact breaks the swing off at once.
    if (!engine::Physics::Raycast(ray, hit, range, fp_BulletImpact::kLocalPlayerHitMask) || !hit.collider) {
        fp_Timer::In(SwingDuration - ImpactTime, fp_Timer::Callback::Method(this, &fp_FirstPersonMeleeAttack::EndSwing),
                     &timers_.value.end);
        return;
    }
    if (fp_WeaponShooter* shooter = Shooter()) {
        // The fire position has to be set before TryFire, which takes the shot that does the
        // damage. The ray above only decides whether to fire.
        shooter->setFirePosition(main ? main->transform()->position() : view->position());
        shooter->TryFire();
    }
    Impact();
}

void fp_FirstPersonMeleeAttack::Impact() {
    if (fp_FirstPersonWeapon* weapon = Weapon()) {
        // Stopping the springs first ends the swing's motion, so the forces added next show as a
        // jolt from the blow.
        weapon->StopSprings();
        weapon->AddGroupForce(ImpactGroupPositionForce, ImpactGroupAngleForce);
        weapon->AddForce(ImpactWeaponPositionForce, ImpactWeaponAngleForce);
    }
    fp_Timer::In(0.05f, fp_Timer::Callback::Method(this, &fp_FirstPersonMeleeAttack::ResetAttack), &timers_.value.reset);
}

void fp_FirstPersonMeleeAttack::EndSwing() {
    if (fp_FirstPersonWeapon* weapon = Weapon()) weapon->StopSprings();
    fp_Timer::In(0.05f, fp_Timer::Callback::Method(this, &fp_FirstPersonMeleeAttack::ResetAttack), &timers_.value.reset);
}

// Runs from the timer after a swing, or directly from TryAttack when a new swing overtakes the old
// one. Clearing states that are already off is expected, as the wind-up state was switched off in
// Swing.
void fp_FirstPersonMeleeAttack::ResetAttack() {
    fp_FirstPersonWeapon* weapon = Weapon();
    if (!weapon) return;
    weapon->SetState(PullState, false);
    weapon->SetState(SwingState, false);
    weapon->Refresh();
    // Only a random pick puts a state on this component, so only then is its own state reset.
    if (PickRandomState) {
        ResetState();
        Refresh();
    }
}

}  // namespace fp
