/*
 * Turns the input manager's answers into the player's behaviour once a frame. Update settles the
 * cursor lock and the pause first, then, unless the game is paused or input is switched off, asks
 * the hub's activities to start or stop and sets its move vector. The hub in turn calls back here
 * for the move, look and pause values. Smoothed look keeps a history of samples between frames and
 * is worked out when asked for, not in Update. The action handlers use the hub unchecked, so they
 * must run behind Update's test.
 */
#include "player/input/fp_FirstPersonInput.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/device/Screen.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/math/Mathf.h"
#include "engine/runtime/Time.h"
#include "framework/events/fp_FirstPersonEventHandler.h"
#include "framework/motion/fp_Gameplay.h"
#include "framework/time/fp_TimeUtility.h"
#include "framework/utility/fp_MathUtility.h"
#include "framework/utility/fp_Utility.h"
#include "player/fp_PlayerNames.h"
#include "player/input/fp_InputManager.h"

namespace fp {

using engine::Vector2;

namespace {
// Upper bound for LookSmoothingSteps; the buffer holds one entry more, because a sample is added
// after trimming to the step count.
constexpr std::size_t kMostSmoothingSteps = 20;
}

void fp_FirstPersonInput::Describe(engine::reflection::ClassBuilder<fp_FirstPersonInput, fp_Component>& c) {
    using C = fp_FirstPersonInput;
    c.field("LookSensitivity", &C::LookSensitivity);
    c.field("LookSmoothingSteps", &C::LookSmoothingSteps);
    c.field("LookSmoothingWeight", &C::LookSmoothingWeight);
    c.field("LookAcceleration", &C::LookAcceleration);
    c.field("LookAccelerationThreshold", &C::LookAccelerationThreshold);
    c.field("InvertVerticalLook", &C::InvertVerticalLook);
    c.field("CursorAlwaysFree", &C::CursorAlwaysFree);
    c.field("FreeCursorStopsLook", &C::FreeCursorStopsLook);
    c.method("get_Value_InputMoveVector", &C::get_Value_InputMoveVector);
    c.method("set_Value_InputMoveVector", &C::set_Value_InputMoveVector);
    c.method("get_Value_InputClimb", &C::get_Value_InputClimb);
    c.method("get_Value_InputAllowed", &C::get_Value_InputAllowed);
    c.method("set_Value_InputAllowed", &C::set_Value_InputAllowed);
    c.method("get_Value_Pause", &C::get_Value_Pause);
    c.method("set_Value_Pause", &C::set_Value_Pause);
    c.method("get_Value_InputSmoothLook", &C::get_Value_InputSmoothLook);
    c.method("get_Value_InputRawLook", &C::get_Value_InputRawLook);
    c.method("Receive_InputGetButton", &C::Receive_InputGetButton);
    c.method("Receive_InputGetButtonUp", &C::Receive_InputGetButtonUp);
    c.method("Receive_InputGetButtonDown", &C::Receive_InputGetButtonDown);
}

// Room for the longest smoothing, so the buffer never grows while playing.
fp_FirstPersonInput::fp_FirstPersonInput() { LookSmoothingBuffer.reserve(kMostSmoothingSteps + 1); }

// Copies the settings and the input switch only. The look history, the last frame number, the move
// vector and the cached hub start fresh, so a copy looks for the hub under its own root.
fp_FirstPersonInput::fp_FirstPersonInput(const fp_FirstPersonInput& other)
    : fp_Component(other),
      LookSensitivity(other.LookSensitivity),
      LookSmoothingSteps(other.LookSmoothingSteps),
      LookSmoothingWeight(other.LookSmoothingWeight),
      LookAcceleration(other.LookAcceleration),
      LookAccelerationThreshold(other.LookAccelerationThreshold),
      InvertVerticalLook(other.InvertVerticalLook),
      CursorFreeZones(other.CursorFreeZones),
      CursorAlwaysFree(other.CursorAlwaysFree),
      FreeCursorStopsLook(other.FreeCursorStopsLook),
      inputEnabled_(other.inputEnabled_) {
    LookSmoothingBuffer.reserve(kMostSmoothingSteps + 1);
}

// A search that finds nothing stores null, so the next call searches again and a hub that appears
// later is still picked up.
fp_FirstPersonEventHandler* fp_FirstPersonInput::Player() {
    if (fp_FirstPersonEventHandler* cached = player_.get()) return cached;
    player_ = Root()->GetComponentInChildren<fp_FirstPersonEventHandler>();
    return player_.get();
}

void fp_FirstPersonInput::OnEnable() {
    if (fp_FirstPersonEventHandler* player = Player()) player->Register(this);
}

void fp_FirstPersonInput::OnDisable() {
    if (fp_FirstPersonEventHandler* player = Player()) player->Unregister(this);
}

void fp_FirstPersonInput::Update() {
    // Cursor and pause come before the test, so the player can still free the cursor and unpause
    // while the rest is held back. Pause is read after HandlePause, so a press that pauses also
    // stops the actions of that frame.
    HandleCursorLock();
    HandlePause();
    fp_FirstPersonEventHandler* player = Player();
    if (!player || player->Pause->Get() || !inputEnabled_) return;
    HandleInteract();
    // Must come before HandleRun, whose touch version overwrites the move vector set here.
    HandleMove();
    HandleRun();
    HandleJump();
    HandleCrouch();
    HandleAttack();
    HandleReload();
    HandleWeaponSelect();
    HandleCamera();
}

void fp_FirstPersonInput::TryStartOrStop(fp_Activity<>& activity, bool start) {
    if (start)
        activity.TryStart();
    else
        activity.TryStop();
}

void fp_FirstPersonInput::HandleInteract() {
    // The down query is true in the frame of the press alone, so that frame tries to start and the
    // following ones try to stop, even with the key still held.
    TryStartOrStop(*Player()->Interact, fp_InputManager::GetButtonDown(names::kInteract));
}

void fp_FirstPersonInput::HandleMove() {
    Player()->InputMoveVector->Set(
        Vector2(fp_InputManager::GetAxisRaw(names::kMoveHorizontal), fp_InputManager::GetAxisRaw(names::kMoveVertical)));
}

void fp_FirstPersonInput::HandleRun() {
    TryStartOrStop(*Player()->Run, fp_InputManager::GetButton(names::kRun));
}

void fp_FirstPersonInput::HandleJump() {
    // Without the key this calls Stop, not TryStop as the other held actions do.
    if (fp_InputManager::GetButton(names::kJump))
        Player()->Jump->TryStart();
    else
        Player()->Jump->Stop();
}

void fp_FirstPersonInput::HandleCrouch() {
    TryStartOrStop(*Player()->Crouch, fp_InputManager::GetButton(names::kCrouch));
}

void fp_FirstPersonInput::HandleAttack() {
    // With the cursor free neither a start nor a stop is tried, so clicks made then start no
    // attack.
    if (!fp_Utility::LockCursor()) return;
    TryStartOrStop(*Player()->Attack, fp_InputManager::GetButton(names::kAttack));
}

void fp_FirstPersonInput::HandleReload() {
    if (fp_InputManager::GetButtonDown(names::kReload)) Player()->Reload->TryStart();
}

void fp_FirstPersonInput::HandleWeaponSelect() {
    fp_FirstPersonEventHandler* player = Player();
    if (fp_InputManager::GetButtonDown(names::kPrevWeapon)) player->SetPrevWeapon->Try();
    if (fp_InputManager::GetButtonDown(names::kNextWeapon)) player->SetNextWeapon->Try();
    // Weapons 1 to 10 sit on the digit row, with 10 on the zero key: digit 3 gives Alpha0 + 3,
    // digit 10 gives Alpha0 + 0. This needs consecutive key codes for the digits. The keys are
    // read directly, so rebinding does not reach them.
    for (int digit = 1; digit <= 10; ++digit) {
        const auto key = static_cast<engine::KeyCode>(static_cast<int>(engine::KeyCode::Alpha0) + digit % 10);
        if (engine::Input::GetKeyDown(key)) player->SetWeapon->TryStart(digit);
    }
    // Holstering uses the same activity as weapon 0, a number the loop above never sends.
    if (fp_InputManager::GetButtonDown(names::kHolster)) player->SetWeapon->TryStart(0);
}

void fp_FirstPersonInput::HandleCamera() {
    fp_FirstPersonEventHandler* player = Player();
    TryStartOrStop(*player->Zoom, fp_InputManager::GetButton(names::kZoom));
    if (fp_InputManager::GetButtonDown(names::kToggleView)) player->CameraToggleView->Send();
}

void fp_FirstPersonInput::HandlePause() {
    if (fp_InputManager::GetButtonDown(names::kPause)) {
        // The hub is tested here because this runs ahead of Update's own test.
        fp_FirstPersonEventHandler* player = Player();
        if (player) player->Pause->Set(!player->Pause->Get());
    }
}

void fp_FirstPersonInput::StoreMouseGuiPosition() {
    const engine::Vector3 mouse = engine::Input::mousePosition();
    // The free zones count y from the top: on a screen 1080 high, a mouse y of 1000 becomes 80.
    mouseGuiPosition_ = Vector2(mouse.x, static_cast<float>(engine::Screen::height()) - mouse.y);
}

// With no zones this is false, so a held mouse button then locks the cursor wherever it is.
bool fp_FirstPersonInput::MouseInFreeZone() const {
    return std::any_of(CursorFreeZones.begin(), CursorFreeZones.end(),
                       [&](const engine::Rect& zone) { return zone.Contains(mouseGuiPosition_); });
}

bool fp_FirstPersonInput::AnyMouseButtonHeld() {
    return engine::Input::GetMouseButton(0) || engine::Input::GetMouseButton(1) || engine::Input::GetMouseButton(2);
}

void fp_FirstPersonInput::HandleCursorLock() {
    // Stored first, since the zone test below reads it.
    StoreMouseGuiPosition();
    if (CursorAlwaysFree) {
        if (fp_Utility::LockCursor()) fp_Utility::setLockCursor(false);
        return;
    }
    if (AnyMouseButtonHeld()) {
        if (MouseInFreeZone()) {
            if (fp_Utility::LockCursor()) fp_Utility::setLockCursor(false);
        } else if (!fp_Utility::LockCursor()) {
            fp_Utility::setLockCursor(true);
        }
    }
    // Comes after the mouse rule, so when both apply in one frame it flips the state that rule has
    // just set.
    if (fp_InputManager::GetButtonUp(names::kConfirm) || fp_InputManager::GetButtonUp(names::kConfirmAlt) ||
        fp_InputManager::GetButtonUp(names::kCancel))
        fp_Utility::setLockCursor(!fp_Utility::LockCursor());
}

Vector2 fp_FirstPersonInput::SmoothedMouseLook() {
    // Returns before the frame is recorded, so no sample enters the history while the cursor is
    // free.
    if (FreeCursorStopsLook && !fp_Utility::LockCursor()) return Vector2::zero;
    // Several readers may ask within one frame; a second pass would push another sample and change
    // the result.
    if (LastLookFrame == engine::Time::frameCount()) return SmoothedLook;
    LastLookFrame = engine::Time::frameCount();
    const float scale = engine::Time::timeScale();
    LookInput = Vector2(fp_InputManager::GetAxisRaw(names::kLookHorizontal) * scale,
                        fp_InputManager::GetAxisRaw(names::kLookVertical) * scale);
    // The limited values are written back to the fields, so a setting of 50 steps reads 20
    // afterwards.
    LookSmoothingSteps = std::clamp(LookSmoothingSteps, 1, static_cast<int>(kMostSmoothingSteps));
    LookSmoothingWeight = engine::Mathf::Clamp01(LookSmoothingWeight);
    // Trims before the push, in a loop because the setting can drop by several steps during play.
    // With 10 steps the buffer ends up with at most 11 entries.
    while (LookSmoothingBuffer.size() > static_cast<std::size_t>(LookSmoothingSteps))
        LookSmoothingBuffer.erase(LookSmoothingBuffer.begin());
    LookSmoothingBuffer.push_back(LookInput);
    const float delta = Delta();
    Vector2 sum = Vector2::zero;
    float weight = 1.0f;
    float total = 0.0f;
    // Walks from newest to oldest and leaves out index 0, so 11 entries give 10 weighted samples,
    // and a first sample on its own gives zero. With a smoothing weight of 0.5 and a delta of 1, a
    // newest sample of 4 and one of 2 before it count 1 and 0.5: 5 / 1.5 is about 3.33.
    for (std::size_t i = LookSmoothingBuffer.size() - 1; i > 0; --i) {
        sum += LookSmoothingBuffer[i] * weight;
        total += weight;
        weight *= LookSmoothingWeight / delta;
    }
    // The divisor is at least 1, which covers the first sample, where total is still 0.
    SmoothedLook = fp_MathUtility::NaNSafeVector2(sum / engine::Mathf::Max(1.0f, total), Vector2::zero);
    float acceleration = 0.0f;
    if (LookAcceleration) {
        const float speed = SmoothedLook.magnitude() / delta;
        // Above the threshold the whole speed, not just the excess, is added to the sensitivity: a
        // speed of 2 with a sensitivity of 5 multiplies the look by 7.
        if (speed > LookAccelerationThreshold) acceleration = speed;
    }
    SmoothedLook.x *= LookSensitivity.x + acceleration;
    SmoothedLook.y *= LookSensitivity.y + acceleration;
    if (!InvertVerticalLook) SmoothedLook.y = -SmoothedLook.y;
    return SmoothedLook;
}

// Takes the axes without smoothing, sensitivity, time scale or inversion, and reads them anew at
// each call.
Vector2 fp_FirstPersonInput::RawMouseLook() {
    if (FreeCursorStopsLook && !fp_Utility::LockCursor()) return Vector2::zero;
    RawLookInput = Vector2(fp_InputManager::GetAxisRaw(names::kLookHorizontal),
                           fp_InputManager::GetAxisRaw(names::kLookVertical));
    return RawLookInput;
}

void fp_FirstPersonInput::set_Value_InputMoveVector(Vector2 value) {
    // A NaN or infinite axis counts as 0: kept, it would stop the player's motor for good.
    value = fp_MathUtility::FiniteOrZero(value);
    // Forward and sideways together give (1, 1), cut to about (0.71, 0.71), so a diagonal is no
    // longer than a straight move. Shorter input such as (0.5, 0) keeps its size.
    MoveInput = value.sqrMagnitude() > 1.0f ? value.normalized() : value;
}

// Read straight from the axis, so it does not depend on MoveInput or on inputEnabled_.
float fp_FirstPersonInput::get_Value_InputClimb() { return fp_InputManager::GetAxisRaw(names::kMoveVertical); }

bool fp_FirstPersonInput::get_Value_Pause() { return fp_TimeUtility::Paused(); }

void fp_FirstPersonInput::set_Value_Pause(bool value) {
    fp_TimeUtility::SetPaused(fp_Gameplay::IsMultiplayer ? false : value);
}

// These three go straight to the manager, so they also answer while the game is paused or input is
// switched off.
bool fp_FirstPersonInput::Receive_InputGetButton(std::string action) { return fp_InputManager::GetButton(action); }
bool fp_FirstPersonInput::Receive_InputGetButtonUp(std::string action) { return fp_InputManager::GetButtonUp(action); }
bool fp_FirstPersonInput::Receive_InputGetButtonDown(std::string action) {
    return fp_InputManager::GetButtonDown(action);
}

}  // namespace fp
