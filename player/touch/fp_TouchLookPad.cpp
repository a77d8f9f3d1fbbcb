/*
 * Converts the movement of one held finger into LookDelta, which AxisQuery reports for the two
 * look axes, and eases the view's pitch to 0 when the pad is free. A release starts a timer whose
 * callback sets AutoLevelAllowed; a new press clears the flag and cancels the timer. AutoLevel
 * runs on each Update and does its work only while no finger is held.
 */
#include "player/touch/fp_TouchLookPad.h"

#include "engine/device/Application.h"
#include "engine/runtime/Time.h"
#include "framework/events/fp_FirstPersonEventHandler.h"
#include "framework/events/fp_GlobalEvent.h"
#include "player/fp_PlayerNames.h"
#include "player/input/fp_InputManager.h"
#include "player/touch/fp_TouchUIManager.h"

namespace fp {

using engine::Vector2;

void fp_TouchLookPad::Describe(engine::reflection::ClassBuilder<fp_TouchLookPad, fp_TouchControl>& c) {
    using C = fp_TouchLookPad;
    c.field("AutoLevelSpeed", &C::AutoLevelSpeed);
    c.field("AutoLevelDelay", &C::AutoLevelDelay);
    c.field("LevelWhenIdle", &C::LevelWhenIdle);
    c.field("Sensitivity", &C::Sensitivity);
    c.method("TouchesMoved", &C::TouchesMoved);
    c.method("TouchesStationary", &C::TouchesStationary);
    c.method("AxisQuery", &C::AxisQuery);
    c.method("AllowAutoLevel", &C::AllowAutoLevel);
}

// Only the settings are copied. The two handlers are bound to the other pad, so Awake makes new
// ones, and the copy starts with no timer and levelling not allowed.
fp_TouchLookPad::fp_TouchLookPad(const fp_TouchLookPad& other)
    : fp_TouchControl(other),
      AutoLevelSpeed(other.AutoLevelSpeed),
      AutoLevelDelay(other.AutoLevelDelay),
      LevelWhenIdle(other.LevelWhenIdle),
      Sensitivity(other.Sensitivity) {}

void fp_TouchLookPad::Awake() {
    fp_TouchControl::Awake();
    query_.value = fp_MobileInputManager::AxisQueryHandler::Method(this, &fp_TouchLookPad::AxisQuery);
    allow_.value = fp_Timer::Callback::Method(this, &fp_TouchLookPad::AllowAutoLevel);
}

void fp_TouchLookPad::OnEnable() {
    if (!Started) return;
    fp_TouchControl::OnEnable();
    fp_MobileInputManager::LookAxisQuery() += query_.value;
}

void fp_TouchLookPad::OnDisable() {
    fp_TouchControl::OnDisable();
    fp_MobileInputManager::LookAxisQuery() -= query_.value;
}

void fp_TouchLookPad::AutoLevel() {
    if (TouchId() != -1) return;
    // Without this the last drag would go on turning the view after the finger has left.
    LookDelta = Vector2::zero;
    if (AutoLevelSpeed == 0.0f || !AutoLevelAllowed) return;
    fp_TouchUIManager* manager = Manager.get();
    fp_FirstPersonEventHandler* player = manager ? manager->Player.get() : nullptr;
    if (!player || player->Climb->Active()) return;
    // The type comparison is exact, so a class derived from the suspending one does not stop
    // levelling, and a null SuspendingInteractable turns this check off.
    if (fp_Interactable* using_ = player->Interactable->Get();
        using_ && SuspendingInteractable && typeid(*using_) == *SuspendingInteractable)
        return;
    if (player->Zoom->Active()) return;
    if (engine::Application::isEditor() && !fp_GlobalEventReturn<bool>::Send(names::kTouchUIEnabled)) return;
    if (fp_GlobalEventReturn<bool>::Send(names::kAimAssistLocked)) return;
    const bool moving = fp_InputManager::GetAxisRaw(names::kMoveHorizontal) != 0.0f ||
                        fp_InputManager::GetAxisRaw(names::kMoveVertical) != 0.0f;
    if (!moving && !LevelWhenIdle) return;
    const Vector2 r = player->Rotation->Get();
    const float rate = moving ? AutoLevelSpeed : AutoLevelSpeed * 0.5f;
    // Only the pitch, x, is eased; y keeps its value. At speed 2.75 and a 0.02 s frame the share
    // is 0.055, so a pitch of 20 becomes 18.9 while moving and 19.45 at the half rate.
    player->Rotation->Set(Vector2::Lerp(r, Vector2(0.0f, r.y), engine::Time::deltaTime() * rate));
}

void fp_TouchLookPad::TouchesBegan(const fp_TouchInfo& touch) {
    if (TouchId() != -1 || !IsTouchOver(touch)) return;
    fp_TouchControl::TouchesBegan(touch);
    AutoLevelAllowed = false;
    // A timer left over from the last release could fire during this press and let levelling begin
    // the moment the finger lifts, without the delay.
    AutoLevelTimer.Cancel();
}

void fp_TouchLookPad::TouchesMoved(const fp_TouchInfo& touch) {
    if (touch.FingerId != TouchId()) return;
    // With the default sensitivity a drag of 40 across and 20 up gives 40 * 0.25 * 0.3 = 3 and 20
    // * 0.25 * 0.2 = 1.
    LookDelta = Vector2(touch.DeltaPosition.x * 0.25f * Sensitivity.x, touch.DeltaPosition.y * 0.25f * Sensitivity.y);
}

void fp_TouchLookPad::TouchesStationary(const fp_TouchInfo& touch) {
    // A finger that rests sends no new movement, so the previous delta has to be cleared or the
    // view would keep turning.
    if (touch.FingerId == TouchId()) LookDelta = Vector2::zero;
}

void fp_TouchLookPad::TouchesEnded(const fp_TouchInfo& touch) {
    if (touch.FingerId != TouchId()) return;
    fp_TouchControl::TouchesEnded(touch);
    if (AutoLevelSpeed != 0.0f) fp_Timer::In(AutoLevelDelay, allow_.value, &AutoLevelTimer);
}

void fp_TouchLookPad::DropTouch() {
    LookDelta = Vector2::zero;
    fp_TouchControl::DropTouch();
}

float fp_TouchLookPad::AxisQuery(std::string axis) {
    if (axis == names::kLookHorizontal) return LookDelta.x;
    if (axis == names::kLookVertical) return LookDelta.y;
    return 0.0f;
}

}  // namespace fp
