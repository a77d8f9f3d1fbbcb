/*
 * Steers the first-person player for the walkthroughs through component references gathered once,
 * in the constructor. Create is the way in: it gives out an object only if all five parts were
 * found, and methods such as Teleport, FreezeAt and LookAt rely on that and use the references
 * unchecked. FreezeAt stores the player's position and RestorePlayer returns to it; OnPageChanged
 * calls the latter by itself while a position is stored, so a page need not undo its own freeze.
 * The gaze methods share lookPoint, which lets a smooth turn start where the last look ended.
 */
#include "utilities/demo/DemoPlayerControl.h"

#include <limits>

#include "combat/firstperson/fp_FirstPersonShooter.h"
#include "combat/firstperson/fp_FirstPersonWeapon.h"
#include "combat/weapons/fp_WeaponHandler.h"
#include "engine/core/Transform.h"
#include "engine/device/Screen.h"
#include "engine/runtime/Time.h"
#include "framework/events/fp_FirstPersonEventHandler.h"
#include "engine/log/Debug.h"
#include "framework/utility/fp_Layer.h"
#include "framework/utility/fp_Utility.h"
#include "player/fp_FirstPersonCamera.h"
#include "player/fp_FirstPersonController.h"
#include "player/input/fp_FirstPersonInput.h"
#include "utilities/UtilityNames.h"

namespace utilities {

using engine::Vector2;
using engine::Vector3;

namespace {
constexpr int kWeaponCameraLayer = 31;
}

// The controller and input must sit on the player object itself, while the camera, weapon handler
// and event handler may also sit below it. A null player leaves every reference empty.
DemoPlayerControl::DemoPlayerControl(engine::GameObject* playerObject) : player(playerObject) {
    if (playerObject) {
        controller = playerObject->GetComponent<fp::fp_FirstPersonController>();
        playerCamera = playerObject->GetComponentInChildren<fp::fp_FirstPersonCamera>();
        weaponHandler = playerObject->GetComponentInChildren<fp::fp_WeaponHandler>();
        input = playerObject->GetComponent<fp::fp_FirstPersonInput>();
        eventHandler = playerObject->GetComponentInChildren<fp::fp_FirstPersonEventHandler>();
    }
    // The same limit as in OnPageChanged: at 1023 pixels the panel starts closed, at 1024 open.
    if (engine::Screen::width() < 1024) panelExpanded = false;
}

// Keeps the last shooter for as long as it is enabled and its object active, and otherwise
// searches the player again, so a shooter switched off along with its weapon is not handed out.
// Can return null.
fp::fp_FirstPersonShooter* DemoPlayerControl::CurrentShooter() {
    if (fp::fp_FirstPersonShooter* s = cachedShooter.get(); s && s->enabled() && s->gameObject()->activeSelf())
        return s;
    engine::GameObject* p = player.get();
    cachedShooter = p ? p->GetComponentInChildren<fp::fp_FirstPersonShooter>() : nullptr;
    return cachedShooter.get();
}

fp::fp_FirstPersonWeapon* DemoPlayerControl::CurrentFirstPersonWeapon() const {
    fp::fp_WeaponHandler* handler = weaponHandler.get();
    // The cast yields null both for no weapon and for a weapon of another kind, so callers need a
    // single test.
    return handler ? dynamic_cast<fp::fp_FirstPersonWeapon*>(handler->CurrentWeapon()) : nullptr;
}

void DemoPlayerControl::SetInputEnabled(bool enabled) {
    engine::GameObject* p = player.get();
    // Looks the component up afresh instead of using input, and does nothing if the player or the
    // component is gone.
    if (auto* found = p ? p->GetComponent<fp::fp_FirstPersonInput>() : nullptr) found->setEnabled(enabled);
}

void DemoPlayerControl::Teleport(Vector3 position, Vector2 rotation) {
    controller->SetPosition(position);
    playerCamera->SetRotation(rotation);
}

void DemoPlayerControl::FreezeAt(bool freezeViewToo, Vector3 position, Vector2 rotation) {
    // Has to be read before Teleport, or RestorePlayer would bring the player back to the freeze
    // spot. Only the position is kept, not the view. A second freeze without a restore in between
    // overwrites it with the place the player was frozen at.
    savedPosition = controller->transform()->position();
    Teleport(position, rotation);
    controller->SetState(names::kFreezeState, true, false, false);
    controller->Stop();
    // Without this the camera and input stay out of the freeze state and only the controller is
    // held.
    if (freezeViewToo) {
        playerCamera->SetState(names::kFreezeState, true, false, false);
        input->SetState(names::kFreezeState, true, false, false);
    }
}

// Lifts the freeze state from all three parts, whether or not FreezeAt had included the view. The
// camera keeps the rotation it has.
void DemoPlayerControl::RestorePlayer() {
    controller->transform()->setPosition(savedPosition);
    // Zero marks that nothing is stored, which keeps the next page change from moving the player
    // back again.
    savedPosition = Vector3::zero;
    controller->SetState(names::kFreezeState, false);
    playerCamera->SetState(names::kFreezeState, false);
    input->SetState(names::kFreezeState, false);
    input->Refresh();
}

void DemoPlayerControl::RefreshDefaultStates() {
    if (fp::fp_FirstPersonController* c = controller.get()) c->RefreshDefaultState();
    // The weapon and shooter are handled inside the camera's branch, so without a camera they are
    // skipped as well. ResetStates follows the same pattern.
    if (fp::fp_FirstPersonCamera* cam = playerCamera.get()) {
        cam->RefreshDefaultState();
        if (fp::fp_Weapon* w = weaponHandler ? weaponHandler->CurrentWeapon() : nullptr) w->RefreshDefaultState();
        if (fp::fp_FirstPersonShooter* s = CurrentShooter()) s->RefreshDefaultState();
    }
    if (fp::fp_FirstPersonInput* in = input.get()) in->RefreshDefaultState();
}

void DemoPlayerControl::ResetStates() {
    if (fp::fp_FirstPersonController* c = controller.get()) c->ResetState();
    if (fp::fp_FirstPersonCamera* cam = playerCamera.get()) {
        cam->ResetState();
        if (fp::fp_Weapon* w = weaponHandler ? weaponHandler->CurrentWeapon() : nullptr) w->ResetState();
        if (fp::fp_FirstPersonShooter* s = CurrentShooter()) s->ResetState();
    }
    if (fp::fp_FirstPersonInput* in = input.get()) in->ResetState();
}

// Applies the presets to the wielded weapon and its shooter. With no weapon wielded nothing
// happens, not even for the shooter preset. That preset may be null, and the shooter is refreshed
// all the same.
void DemoPlayerControl::ApplyWeaponPreset(const engine::TextAsset* weaponPreset, const engine::TextAsset* shooterPreset,
                                          bool blend) {
    fp::fp_Weapon* weapon = weaponHandler ? weaponHandler->CurrentWeapon() : nullptr;
    if (!weapon) return;
    weapon->ApplyPreset(weaponPreset);
    auto* held = dynamic_cast<fp::fp_FirstPersonWeapon*>(weapon);
    // Without blending, springs, pivot and zoom are snapped so that the weapon does not swing over
    // from its old pose. Only a first-person weapon has these, hence the cast.
    if (!blend && held) {
        held->SnapSprings();
        held->SnapPivot();
        held->SnapZoom();
    }
    weapon->Refresh();
    if (shooterPreset)
        if (fp::fp_FirstPersonShooter* s = CurrentShooter()) s->ApplyPreset(shooterPreset);
    if (fp::fp_FirstPersonShooter* s = CurrentShooter()) s->Refresh();
}

void DemoPlayerControl::DisableLook() {
    input->setInputEnabled(false);
    input->LookSensitivity = Vector2::zero;
    if (fp::fp_FirstPersonWeapon* held = CurrentFirstPersonWeapon()) held->LookSwayRotation = Vector3::zero;
}

// Copies the transform's rotation into the camera's own pitch and yaw, so that both hold the same
// gaze.
void DemoPlayerControl::ApplyLookFromTransform() {
    const Vector3 angles = playerCamera->transform()->eulerAngles();
    // Euler angles come as 0 to 360, while the pitch is signed: 350 becomes -10, and 30 stays 30.
    playerCamera->setPitch(angles.x > 90.0f ? angles.x - 360.0f : angles.x);
    playerCamera->setYaw(angles.y);
}

void DemoPlayerControl::LookAt(Vector3 point) {
    // Stored so that a following SmoothLookAt starts from this point.
    lookPoint = point;
    playerCamera->transform()->LookAt(point);
    ApplyLookFromTransform();
}

// Moves the looked-at point, not the angles, toward the target. It is meant for one call per
// frame, since each call advances by deltaTime; lookVelocity carries the motion from one call to
// the next, and lookSmoothTime is roughly the time needed to arrive.
void DemoPlayerControl::SmoothLookAt(Vector3 point) {
    lookPoint = Vector3::SmoothDamp(lookPoint, point, lookVelocity, lookSmoothTime,
                                    std::numeric_limits<float>::infinity(), engine::Time::deltaTime());
    LookAt(lookPoint);
}

void DemoPlayerControl::SetCameraShake(float speed, Vector3 amplitude) {
    playerCamera->ShakeSpeed = speed;
    playerCamera->ShakeAmplitude = amplitude;
}

void DemoPlayerControl::SetTitleSway() { SetCameraShake(0.0727273f, Vector3(-10.0f, 10.0f, 0.0f)); }

void DemoPlayerControl::SetFreeCursorZones(bool overColumn) {
    const float w = static_cast<float>(engine::Screen::width());
    // These cover the two arrow boxes of DrawHeader: its area starts 400 left of the middle and 30
    // down, and the boxes lie at 30 and 690 across and 10 down inside it. At a width of 1024 the
    // zones start at 142 and 802. Moving the boxes means changing these numbers too.
    input->CursorFreeZones = {engine::Rect(w * 0.5f - 370.0f, 40, 80, 80), engine::Rect(w * 0.5f + 290.0f, 40, 80, 80)};
    if (overColumn) input->CursorFreeZones.emplace_back(0.0f, 0.0f, 150.0f, static_cast<float>(engine::Screen::height()));
}

void DemoPlayerControl::ShutOffWeaponChanges() {
    eventHandler->SetWeapon->Disallow(10000000.0f);
    // An attempt whose Try returns false is refused, which blocks stepping to the previous or next
    // weapon. OnPageChanged still sets the weapon, as it calls the handler directly.
    const auto never = fp::fp_Attempt<>::Tryer::Lambda([] { return false; }, "DemoPlayerControl");
    eventHandler->SetPrevWeapon->Try = never;
    eventHandler->SetNextWeapon->Try = never;
}

bool DemoPlayerControl::CheckPlayer(engine::MonoBehaviour* walkthrough, const engine::GameObject* playerObject,
                                    std::string_view className) {
    if (playerObject) return true;
    fp::fp_Utility::Activate(walkthrough->gameObject(), false);
    engine::Debug::LogWarning(std::string(className) + std::string(names::kMissingPlayer), walkthrough);
    return false;
}

// The names are string literals, so the returned view stays valid after this object is destroyed.
std::string_view DemoPlayerControl::MissingPart() const {
    if (!controller) return "fp_FirstPersonController";
    if (!playerCamera) return "fp_FirstPersonCamera";
    if (!weaponHandler) return "fp_WeaponHandler";
    if (!input) return "fp_FirstPersonInput";
    if (!eventHandler) return "fp_FirstPersonEventHandler";
    return {};
}

// Checks for the player first and then for its parts, since the parts can only be looked for
// through a constructed object. When one is missing that object is destroyed on return, along with
// its fade texture. Callers must expect null.
std::unique_ptr<DemoPlayerControl> DemoPlayerControl::Create(engine::MonoBehaviour* walkthrough,
                                                             engine::GameObject* playerObject,
                                                             std::string_view className) {
    if (!CheckPlayer(walkthrough, playerObject, className)) return nullptr;
    auto demo = std::make_unique<DemoPlayerControl>(playerObject);
    if (const std::string_view missing = demo->MissingPart(); !missing.empty()) {
        fp::fp_Utility::Activate(walkthrough->gameObject(), false);
        engine::Debug::LogError(std::string(className) + ": the player '" + playerObject->name() + "' has no " +
                                    std::string(missing) + "; the walkthrough switches itself off.",
                                walkthrough);
        return nullptr;
    }
    return demo;
}

// Runs while the page is invisible, so the weapon change and the jump back are not seen through
// the page's own GUI. The base version goes first to reset the page's data.
void DemoPlayerControl::OnPageChanged() {
    DemoGuiBase::OnPageChanged();
    eventHandler->RefreshActivityStates();
    weaponHandler->SetWeapon(0);
    eventHandler->CameraShake->Stop();
    // Drops a bob callback that the page being left may have set, so it does not fire on the next
    // page.
    playerCamera->BobStep = nullptr;
    playerCamera->SnapSprings();
    // Asked for after SetWeapon, so this works on whatever the handler reports as wielded by then,
    // and is skipped if that is no first-person weapon.
    if (fp::fp_FirstPersonWeapon* held = CurrentFirstPersonWeapon()) {
        held->SetPivotVisible(false);
        held->SnapSprings();
        fp::fp_Layer::SetLayer(held->gameObject(), kWeaponCameraLayer, true);
    }
    panelExpanded = engine::Screen::width() > 1023;
    // True only after a FreezeAt that has not been undone; a player who was never frozen stays
    // where they are.
    if (savedPosition != Vector3::zero) RestorePlayer();
}

}  // namespace utilities
