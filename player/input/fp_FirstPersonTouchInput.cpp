/*
 * Replaces several of the base class's handlers with versions that suit on-screen buttons, while
 * Update, its order and its tests stay those of the base. Start adjusts the camera, the zoom
 * timing and the look rule. Some handlers ask whether the touch interface is on and choose their
 * button query by the answer. Two hub handlers keep zoom and reload apart: one refuses a zoom
 * during a reload, the other ends a zoom when a reload starts.
 */
#include "player/input/fp_FirstPersonTouchInput.h"

#include "engine/core/Transform.h"
#include "engine/input/Cursor.h"
#include "engine/runtime/Time.h"
#include "framework/events/fp_FirstPersonEventHandler.h"
#include "framework/events/fp_GlobalEvent.h"
#include "player/fp_FirstPersonCamera.h"
#include "player/fp_PlayerNames.h"
#include "player/input/fp_InputManager.h"

namespace fp {

using engine::Vector2;

void fp_FirstPersonTouchInput::Describe(
    engine::reflection::ClassBuilder<fp_FirstPersonTouchInput, fp_FirstPersonInput>& c) {
    c.method("AllowStart_Zoom", &fp_FirstPersonTouchInput::AllowStart_Zoom);
    c.method("Started_Reload", &fp_FirstPersonTouchInput::Started_Reload);
}

fp_FirstPersonCamera* fp_FirstPersonTouchInput::PlayerCamera() {
    if (fp_FirstPersonCamera* cached = camera_.get()) return cached;
    camera_ = Root()->GetComponentInChildren<fp_FirstPersonCamera>();
    return camera_.get();
}

bool fp_FirstPersonTouchInput::TouchUIEnabled() { return fp_GlobalEventReturn<bool>::Send(names::kTouchUIEnabled); }

void fp_FirstPersonTouchInput::Start() {
    if (fp_FirstPersonCamera* camera = PlayerCamera()) {
        const engine::Vector3 euler = camera->transform()->eulerAngles();
        camera->SetRotation(Vector2(euler.x, euler.y), false, true);
    }
    if (fp_FirstPersonEventHandler* player = Player()) {
        // HandleCamera toggles on a query that can stay true over many frames, so the zoom needs
        // these quarter-second limits.
        player->Zoom->setMinPause(0.25f);
        player->Zoom->setMinDuration(0.25f);
    }
    // While this is set, the base look methods return zero whenever the cursor is free. It is
    // cleared whatever was configured, so that looking works without a locked cursor.
    FreeCursorStopsLook = false;
}

void fp_FirstPersonTouchInput::HandleInteract() {
    fp_FirstPersonEventHandler* player = Player();
    // With nothing to interact with, neither a start nor a stop is tried.
    if (!player->CanInteract->Get()) return;
    const bool pressed = TouchUIEnabled() ? fp_InputManager::GetButtonAny(names::kInteract)
                                          : fp_InputManager::GetButtonUp(names::kInteract);
    TryStartOrStop(*player->Interact, pressed);
}

void fp_FirstPersonTouchInput::HandleRun() {
    fp_FirstPersonEventHandler* player = Player();
    if (fp_InputManager::GetButtonAny(names::kRun)) {
        // Runs after HandleMove and replaces its value; (0, 1) is full forward, so the run button
        // alone moves the player.
        player->InputMoveVector->Set(TouchUIEnabled() ? Vector2(0.0f, 1.0f)
                                                      : Vector2(fp_InputManager::GetAxisRaw(names::kMoveHorizontal),
                                                                fp_InputManager::GetAxisRaw(names::kMoveVertical)));
        player->Run->TryStart();
    } else {
        player->Run->TryStop();
    }
}

void fp_FirstPersonTouchInput::HandleJump() {
    // The any query also covers the frame of the release, so Stop comes one frame later than in
    // the base.
    if (fp_InputManager::GetButtonAny(names::kJump))
        Player()->Jump->TryStart();
    else
        Player()->Jump->Stop();
}

void fp_FirstPersonTouchInput::HandleAttack() {
    fp_FirstPersonEventHandler* player = Player();
    // Returns before either attempt, so during a reload this handler leaves the attack as it is.
    if (player->Reload->Active()) return;
    TryStartOrStop(*player->Attack, fp_InputManager::GetButtonAny(names::kAttack));
}

void fp_FirstPersonTouchInput::HandleReload() {
    if (fp_InputManager::GetButtonAny(names::kReload)) Player()->Reload->TryStart();
}

void fp_FirstPersonTouchInput::HandleCamera() {
    fp_FirstPersonEventHandler* player = Player();
    const bool pressed = TouchUIEnabled() ? fp_InputManager::GetButtonAny(names::kZoom)
                                          : fp_InputManager::GetButtonDown(names::kZoom);
    // The time test holds back both directions. Without it, a button held for ten frames would ask
    // for ten changes of zoom.
    if (!pressed || engine::Time::time() < player->Zoom->NextAllowedStartTime) return;
    if (player->Zoom->Active())
        player->Zoom->TryStop();
    else
        player->Zoom->TryStart();
}

void fp_FirstPersonTouchInput::HandlePause() {
    if (!fp_InputManager::GetButtonAny(names::kPause)) return;
    fp_FirstPersonEventHandler* player = Player();
    if (player) player->Pause->Set(!player->Pause->Get());
}

void fp_FirstPersonTouchInput::HandleCursorLock() {
    if (TouchUIEnabled()) return;
    StoreMouseGuiPosition();
    // The cursor is hidden exactly when it is locked. This sets the engine's cursor itself, where
    // the base goes through fp_Utility.
    auto lock = [](bool locked) {
        engine::Cursor::setLockState(locked ? engine::CursorLockMode::Locked : engine::CursorLockMode::None);
        engine::Cursor::setVisible(!locked);
    };
    if (CursorAlwaysFree) {
        lock(false);
        return;
    }
    // One call settles both cases: a press in a free zone unlocks, a press elsewhere locks.
    if (AnyMouseButtonHeld()) lock(!MouseInFreeZone());
    if (fp_InputManager::GetButtonUp(names::kConfirm) || fp_InputManager::GetButtonUp(names::kConfirmAlt))
        lock(engine::Cursor::lockState() != engine::CursorLockMode::Locked);
}

// Tests the weapon's maximum ammunition, not what is loaded: a maximum of 0 refuses the zoom,
// while an empty weapon with a maximum of 30 may still zoom.
bool fp_FirstPersonTouchInput::AllowStart_Zoom() {
    fp_FirstPersonEventHandler* player = Player();
    return player->CurrentWeaponWielded->Get() && !player->Reload->Active() &&
           player->CurrentWeaponMaxAmmoCount->Get() != 0;
}

// AllowStart_Zoom holds back new zooms only, so one already running is ended here.
void fp_FirstPersonTouchInput::Started_Reload() { Player()->Zoom->Stop(); }

}  // namespace fp
