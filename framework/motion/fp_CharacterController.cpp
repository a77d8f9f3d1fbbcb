/*
 * Drives the engine's character controller for the player: it sizes the collider for standing or
 * crouching, reports its dimensions and passes movement on to it. InitCollider records the
 * standing height that ApplyColliderSize later scales, so it has to come first, while the collider
 * still has its full height. A missing collider is tolerated everywhere except in Receive_Move,
 * which throws.
 */
#include "framework/motion/fp_CharacterController.h"

#include "engine/core/GameObject.h"
#include "framework/events/fp_PlayerEventHandler.h"

namespace fp {

void fp_CharacterController::Describe(
    engine::reflection::ClassBuilder<fp_CharacterController, fp_Controller>& c) {
    using C = fp_CharacterController;
    c.method("get_Value_Radius", &C::get_Value_Radius);
    c.method("get_Value_Height", &C::get_Value_Height);
    c.method("get_Value_StepOffset", &C::get_Value_StepOffset);
    c.method("get_Value_SlopeLimit", &C::get_Value_SlopeLimit);
    c.method("Receive_Move", &C::Receive_Move);
}

engine::CharacterController* fp_CharacterController::CharacterController() {
    if (engine::CharacterController* cached = characterController_.get()) return cached;
    characterController_ = gameObject()->GetComponent<engine::CharacterController>();
    return characterController_.get();
}

void fp_CharacterController::InitCollider() {
    engine::CharacterController* cc = CharacterController();
    if (!cc) return;
    NormalHeight = cc->height();
    // The centre sits at half the height so the bottom stays at the object's origin. Height 2
    // gives centre 1 and radius 0.5; a crouch factor of 0.5 then gives height 1 and centre 0.5.
    NormalCenter = engine::Vector3::up * 0.5f * NormalHeight;
    cc->setCenter(NormalCenter);
    cc->setRadius(NormalHeight * 0.25f);
    CrouchHeight = NormalHeight * CrouchHeightFactor;
    CrouchCenter = NormalCenter * CrouchHeightFactor;
}

void fp_CharacterController::ApplyColliderSize(engine::CharacterController& cc) {
    if (UseStandingSize()) {
        cc.setHeight(NormalHeight);
        cc.setCenter(NormalCenter);
    } else {
        // Computed from the factor on each call instead of from the stored CrouchHeight, so a
        // factor changed after InitCollider still takes effect.
        cc.setHeight(NormalHeight * CrouchHeightFactor);
        cc.setCenter(NormalCenter * CrouchHeightFactor);
    }
}

void fp_CharacterController::RefreshCollider() {
    if (engine::CharacterController* cc = CharacterController()) ApplyColliderSize(*cc);
}

float fp_CharacterController::get_Value_Radius() {
    engine::CharacterController* cc = CharacterController();
    return cc ? cc->radius() : 0.0f;
}

float fp_CharacterController::get_Value_Height() {
    engine::CharacterController* cc = CharacterController();
    return cc ? cc->height() : 0.0f;
}

float fp_CharacterController::get_Value_StepOffset() {
    engine::CharacterController* cc = CharacterController();
    return cc ? cc->stepOffset() : 0.0f;
}

float fp_CharacterController::get_Value_SlopeLimit() {
    engine::CharacterController* cc = CharacterController();
    return cc ? cc->slopeLimit() : 0.0f;
}

void fp_CharacterController::Receive_Move(engine::Vector3 motion) {
    engine::CharacterController* cc = CharacterController();
    if (!cc) throw engine::NullReferenceException("fp_CharacterController.Move: the object has no CharacterController.");
    // A disabled collider drops the motion silently; only a missing one is an error.
    if (cc->enabled()) cc->Move(motion);
}

}  // namespace fp
