/*
 * Adds what a first-person player sees and feels of damage to the player's handler. Both Damage
 * overrides call the base first and then ask LastDamageTaken whether the hit counted, because the
 * entries return nothing. A bare amount also runs through the record override, which shows it on
 * the HUD, so the bare one adds only the jolt. Death blocks input and Reset allows it again. The
 * hub, camera and controller are looked up on first use and cached, and the component is
 * registered with the hub only between OnEnable and OnDisable.
 */
#include "combat/damage/fp_FirstPersonDamageHandler.h"

#include <cmath>
#include <memory>

#include "engine/core/Transform.h"
#include "engine/device/Application.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/runtime/Time.h"
#include "framework/events/fp_FirstPersonEventHandler.h"
#include "framework/time/fp_TimeUtility.h"
#include "framework/utility/fp_3DUtility.h"
#include "player/fp_FirstPersonCamera.h"

namespace fp {

void fp_FirstPersonDamageHandler::Describe(
    engine::reflection::ClassBuilder<fp_FirstPersonDamageHandler, fp_PlayerDamageHandler>& c) {
    using C = fp_FirstPersonDamageHandler;
    c.field("HeadImpactFactor", &C::HeadImpactFactor);
    c.field("HitAngle", &C::HitAngle);
    c.field("HitAngleFactor", &C::HitAngleFactor);
    c.method("RefreshColliders", &C::RefreshColliders);
    c.method("Stopped_Dead", &C::Stopped_Dead);
    c.method("Stopped_Climb", &C::Stopped_Climb);
}

fp_FirstPersonEventHandler* fp_FirstPersonDamageHandler::FirstPersonPlayer() {
    if (!fpPlayer_) fpPlayer_ = GetComponent<fp_FirstPersonEventHandler>();
    return fpPlayer_.get();
}

fp_FirstPersonCamera* fp_FirstPersonDamageHandler::Camera() {
    if (!camera_) camera_ = GetComponentInChildren<fp_FirstPersonCamera>();
    return camera_.get();
}

engine::Collider* fp_FirstPersonDamageHandler::ControllerCollider() {
    // Searched from the root, so the controller may sit on another object of the player's
    // hierarchy.
    if (!controllerCollider_) controllerCollider_ = transform()->root()->GetComponentInChildren<engine::CharacterController>();
    return controllerCollider_.get();
}

void fp_FirstPersonDamageHandler::OnEnable() {
    if (fp_FirstPersonEventHandler* player = FirstPersonPlayer()) player->Register(this);
    RefreshColliders();
}

void fp_FirstPersonDamageHandler::OnDisable() {
    if (fp_FirstPersonEventHandler* player = FirstPersonPlayer()) player->Unregister(this);
}

void fp_FirstPersonDamageHandler::Damage(const fp_DamageInfo& info) {
    if (!CanAct()) return;
    fp_DamageHandler::Damage(info);
    // Ignored damage (dead, not the master, own type 4) shows nothing and jolts nothing.
    if (!LastDamageTaken()) return;
    fp_FirstPersonEventHandler* player = FirstPersonPlayer();
    if (!player) return;
    player->HudDamage->Send(std::make_shared<fp_DamageInfo>(info));
    // Without a source there is no direction to jolt toward, but the HUD has already been told of
    // the hit.
    if (!info.Source) return;
    const engine::Transform* view = Camera() ? Camera()->transform() : transform();
    HitAngle = fp_3DUtility::LookAtAngleHorizontal(view->position(), view->forward(), info.Source->position());
    const float a = std::abs(HitAngle);
    // The jolt grows with the angle: 0 straight ahead, 0.495 at 15 degrees, 0.99 at 30 and 1
    // beyond. At the default HeadImpactFactor, 10 damage from 90 degrees gives a jolt of 0.2.
    HitAngleFactor = a > 30.0f ? 1.0f : engine::Mathf::Lerp(0.0f, 1.0f, a * 0.033f);
    const float jolt = info.Damage * HeadImpactFactor * HitAngleFactor;
    player->HeadImpact->Send(HitAngle < 0.0f ? jolt : -jolt);
}

void fp_FirstPersonDamageHandler::Damage(float damage) {
    if (!CanAct()) return;
    // The record entry already shows this hit on the HUD, once.
    fp_DamageHandler::Damage(damage);
    if (!LastDamageTaken()) return;
    // A bare amount has no direction, so the side is picked at random with even odds.
    if (fp_FirstPersonEventHandler* player = FirstPersonPlayer())
        player->HeadImpact->Send(engine::Random::value() < 0.5f ? HeadImpactFactor * damage : -HeadImpactFactor * damage);
}

void fp_FirstPersonDamageHandler::Die() {
    fp_PlayerDamageHandler::Die();
    // The base death may have deactivated the object; in that case the input setting is left
    // alone.
    if (!CanAct()) return;
    if (fp_FirstPersonEventHandler* player = FirstPersonPlayer()) player->InputAllowed->Set(false);
}

void fp_FirstPersonDamageHandler::Reset() {
    fp_PlayerDamageHandler::Reset();
    if (!engine::Application::isPlaying()) return;
    if (fp_FirstPersonEventHandler* player = FirstPersonPlayer()) {
        player->InputAllowed->Set(true);
        player->HudDamage->Send(nullptr);
    }
    RefreshColliders();
}

void fp_FirstPersonDamageHandler::RefreshColliders() {
    engine::Collider* controller = ControllerCollider();
    // Disabled colliders are skipped here and in the loop, so the pairs are set again at the
    // moments when they may be back on: enabling, Reset and the ends of Dead and Climb.
    if (!controller || !controller->enabled()) return;
    for (engine::Collider* c : BodyColliders())
        if (c->enabled()) engine::Physics::IgnoreCollision(controller, c, true);
}

void fp_FirstPersonDamageHandler::Update() {
    fp_FirstPersonEventHandler* player = FirstPersonPlayer();
    // Asked again each frame until the scale is back at 1; a scale above 1 is left as it is.
    if (player && player->Dead->Active() && engine::Time::timeScale() < 1.0f) fp_TimeUtility::FadeTimeScale(1.0f, 0.05f);
}

}  // namespace fp
