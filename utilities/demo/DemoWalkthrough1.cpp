/*
 * Drives a seven-page tour of a first-person player through a DemoPlayerControl, which holds the
 * player's parts and the page state. Start creates that helper, and Update, OnGUI and OnDisable do
 * nothing without it. Update handles keys and the effect timer; OnGUI draws the current page and
 * also does its work, starting with a set-up on the page's first pass. On pages 2, 4, 5 and 7 a
 * button or key only changes demo->selectedIndex, and a later pass that sees it differ from the
 * last applied value switches weapon, state or preset. Pages 3 and 6 act in the same pass that
 * draws the button.
 */
#include "utilities/demo/DemoWalkthrough1.h"

#include <string>

#include "combat/firstperson/fp_FirstPersonShooter.h"
#include "combat/firstperson/fp_FirstPersonWeapon.h"
#include "combat/weapons/fp_WeaponHandler.h"
#include "engine/core/Transform.h"
#include "engine/device/Screen.h"
#include "engine/gui/GUI.h"
#include "engine/input/Input.h"
#include "engine/log/Debug.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/runtime/Time.h"
#include "framework/events/fp_FirstPersonEventHandler.h"
#include "framework/utility/fp_Utility.h"
#include "player/fp_FirstPersonCamera.h"
#include "player/fp_FirstPersonController.h"
#include "player/input/fp_FirstPersonInput.h"
#include "utilities/UtilityNames.h"

namespace utilities {

using engine::Rect;
using engine::Time;
using engine::Vector2;
using engine::Vector3;

namespace {

// Example 0 passes this to Attack->Stop just after ExamplesPage has passed 0.5, so the larger
// value is the one sent last.
constexpr float kForever = 10000000.0f;

}  // namespace

// The quoted names are independent of the C++ identifiers, so renaming a member leaves its
// registered name as it was. "StepReaction" is also the name given to the bob callback in example
// 6; keep the two equal.
void DemoWalkthrough1::Describe(engine::reflection::ClassBuilder<DemoWalkthrough1, engine::MonoBehaviour>& c) {
    using C = DemoWalkthrough1;
    c.field("player", &C::player);
    c.field("lastExample", &C::lastExample);
    c.field("weaponLayerOn", &C::weaponLayerOn);
    c.method("StepReaction", &C::StepReaction);
}

// The position in this list is the example number: entry 0 is the reset and entry 7 carries
// kExampleStates[7], the state that ApplyExample(7) sets. The list has eleven entries, so the
// table must be readable up to index 10. It is built on the first call and shared afterwards.
const std::vector<std::string>& DemoWalkthrough1::ExampleLabels() {
    static const std::vector<std::string> labels = [] {
        std::vector<std::string> l{"State Reset"};
        for (int i = 1; i <= 10; ++i) l.emplace_back(names::kExampleStates[i]);
        return l;
    }();
    return labels;
}

// When Create gives nothing, demo stays null and the tour stays idle. Otherwise the player begins
// without input and with a free cursor, ready for the title page. The Register call here is paired
// with the Unregister in OnDisable.
void DemoWalkthrough1::Start() {
    demo = DemoPlayerControl::Create(this, player.get(), "DemoWalkthrough1");
    if (!demo) return;
    demo->eventHandler->Register(this);
    demo->fadeTimeStamp = Time::time();
    demo->SetInputEnabled(false);
    demo->SetFreeCursorZones(true);
    fp::fp_Utility::setLockCursor(false);
    demo->playerCamera->FieldOfView = 20.0f;
    demo->playerCamera->SnapZoom();
    demo->playerCamera->PositionOffset = Vector3(0.0f, 1.75f, 0.1f);
    // The tour gets a source of its own on the camera object, so PlaySound can stop and repitch it
    // without touching the player's other sources.
    audioSource = demo->playerCamera->gameObject()->AddComponent<engine::AudioSource>();
    demo->ShutOffWeaponChanges();
}

// Both checks are needed: demo is null if Start found no player control, and the event handler may
// already be gone when the object is disabled.
void DemoWalkthrough1::OnDisable() {
    if (demo && demo->eventHandler) demo->eventHandler->Unregister(this);
}

// Runs the helper's own update first, so the page number tested below is the one that update
// leaves behind.
void DemoWalkthrough1::Update() {
    if (!demo) return;
    demo->Update();
    // The title page shows no weapon, so weapon 0 is asked for again as long as the handler still
    // reports a current one.
    if (demo->currentPage == 1 && demo->weaponHandler->CurrentWeapon()) demo->weaponHandler->SetWeapon(0);
    if (demo->currentPage == 2) {
        using engine::Input;
        using engine::KeyCode;
        // A reference, so the keys below write straight into the selection; ExamplesPage notices
        // the change on its next pass. With two keys in one frame the later test builds on the
        // earlier one: 3 together with E gives 4.
        int& sel = demo->selectedIndex;
        if (Input::GetKeyDown(KeyCode::Backspace)) sel = 0;
        // Relies on the digit key codes being consecutive: i = 3 tests Alpha0 + 3, the key for 3.
        // The 0 key stands for example 10 and is handled after the loop.
        for (int i = 1; i <= 9; ++i)
            if (Input::GetKeyDown(static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + i))) sel = i;
        if (Input::GetKeyDown(KeyCode::Alpha0)) sel = 10;
        // Q and E wrap within 1 to 10 and never land on the reset. From 1, Q computes 0 and goes
        // to 10; from 10, E computes 11 and goes to 1. From the reset at 0, Q gives 10 and E gives
        // 1. Only Backspace picks 0 by key.
        if (Input::GetKeyDown(KeyCode::Q)) sel = sel - 1 < 1 ? 10 : sel - 1;
        if (Input::GetKeyDown(KeyCode::E)) sel = sel + 1 > 10 ? 1 : sel + 1;
    }
    demo->input->FreeCursorStopsLook = false;
    // The timer set by the "Wide Quake" button changes the camera's field of view when it fires.
    // Leaving page 3 cancels it, or it would overwrite the view of whichever page is shown by
    // then.
    if (demo->currentPage != 3 && effectTimer.Active()) effectTimer.Cancel();
}

// Tests and clears the page's flag in one step, so the set-up block of a page runs once per raised
// flag. Call it once per pass: a second call in the same pass returns false.
bool DemoWalkthrough1::FirstFrame() {
    if (!demo->pageFirstFrame) return false;
    demo->pageFirstFrame = false;
    return true;
}

// Without previous, the back arrow's texture is passed as null; only the title page does that. An
// empty next callback leaves the next arrow to DrawHeader, and page 7 passes one to load a level
// instead.
void DemoWalkthrough1::Header(const std::string& title, const std::string& text, bool previous,
                              const DemoGuiBase::ButtonCallback& next) {
    demo->DrawHeader(title, text, previous ? previousArrow.get() : nullptr, nextArrow.get(), next, {}, true);
}

void DemoWalkthrough1::CornerPanel(const engine::Ref<engine::Texture>& panel) {
    demo->DrawCornerPanel(panel.get(), panelTab.get(), panelHint.get());
}

// The helper draws before the page does. A page number outside 1 to 7 draws nothing further.
void DemoWalkthrough1::OnGUI() {
    if (!demo) return;
    demo->OnGUI();
    switch (demo->currentPage) {
        case 1: TitlePage(); break;
        case 2: ExamplesPage(); break;
        case 3: EffectsPage(); break;
        case 4: MousePage(); break;
        case 5: WeaponPage(); break;
        case 6: LayerPage(); break;
        case 7: PresetPage(); break;
        default: break;
    }
}

// Shows the player from the overview spot with a narrow field of view, no weapon and no input.
// SnapZoom follows the FieldOfView change so that the new value applies at once instead of being
// zoomed to.
void DemoWalkthrough1::TitlePage() {
    if (FirstFrame()) {
        demo->SetInputEnabled(false);
        demo->playerCamera->FieldOfView = 20.0f;
        demo->playerCamera->SnapZoom();
        demo->weaponHandler->SetWeapon(0);
        demo->FreezeAt(true, overviewPosition, overviewRotation);
        // Moves the page's start 20 seconds into the past, so anything timed from it sees an old
        // page: a start of 25 becomes 5.
        demo->pageStartTime -= 20.0f;
        demo->RefreshDefaultStates();
        demo->input->CursorAlwaysFree = true;
    }
    demo->input->CursorAlwaysFree = true;
    demo->SetTitleSway();
    Header("Feature Tour", "the first-person framework's player, camera and weapons", false);
}

// --- Page 2: weapon and state examples -------------------------------------------------------

void DemoWalkthrough1::ExamplesPage() {
    fp::fp_FirstPersonEventHandler* hub = &*demo->eventHandler;  // throws when the part is gone
    // Entry set-up: weapon 3, the start position, the freeze state off and the base state on. The
    // weapon is picked before the states and snaps, so those reach the new weapon and not the one
    // held on the previous page.
    if (FirstFrame()) {
        audioSource->Stop();
        demo->SetInputEnabled(true);
        demo->Teleport(examplesPosition, examplesRotation);
        // Every visit begins at the reset. If lastExample still holds a number from an earlier
        // visit, the comparison below differs at once and example 0 is applied in this same pass.
        demo->selectedIndex = 0;
        demo->weaponHandler->SetWeapon(3);
        hub->SetState(names::kFreezeState, false, true);
        hub->SetState(names::kExamplesBaseState, true, true);
        if (fp::fp_FirstPersonWeapon* held = demo->CurrentFirstPersonWeapon()) held->SnapZoom();
        demo->playerCamera->SnapZoom();
        demo->playerCamera->SnapSprings();
        demo->input->CursorAlwaysFree = true;
    }
    // Runs once per change of selection. It first undoes what the old example left behind, then
    // applies the new one.
    if (demo->selectedIndex != lastExample) {
        fp::fp_Utility::setLockCursor(true);
        demo->ResetStates();
        hub->Attack->Stop(0.5f);
        // Only example 6 installs a bob step callback. Without this line its thuds and jolts would
        // go on in the examples that follow.
        demo->playerCamera->BobStep = nullptr;
        demo->playerCamera->SnapSprings();
        // lastExample still names the example being left. After example 9 the held weapon's zoom,
        // springs and pivot are snapped too, before the next example swaps or reuses it.
        if (lastExample == 9)
            if (fp::fp_FirstPersonWeapon* held = demo->CurrentFirstPersonWeapon()) {
                held->SnapZoom();
                held->SnapSprings();
                held->SnapPivot();
            }
        // Must come before lastExample is updated, because SwitchWeapon reads lastExample to
        // decide how the old weapon leaves.
        ApplyExample(demo->selectedIndex);
        lastExample = demo->selectedIndex;
    }
    Header("Examples", "weapons and player states; keys 1 to 0, Q and E", true);
    if (demo->guiEnabled)
        demo->selectedIndex = demo->ButtonColumn(140, 0, demo->selectedIndex, ExampleLabels(), false, true,
                                                 selectionArrowLeft.get(), selectionArrowRight.get());
    // The hint is shown only while the cursor is locked. Its alpha stays at 1 unless a level is
    // loading, when it follows guiAlpha; the colour is set back afterwards for whatever is drawn
    // next. On a screen 1280 wide the label runs from 440 to 840.
    if (demo->guiEnabled && fp::fp_Utility::LockCursor()) {
        engine::GUI::setColor(engine::Color(1, 1, 1, demo->loadingLevel ? demo->guiAlpha : 1.0f));
        engine::GUI::Label(Rect(static_cast<float>(engine::Screen::width() / 2 - 200), 140, 400, 20),
                           names::kLockedCursorHint, demo->centeredLabelStyle);
        engine::GUI::setColor(engine::Color(1, 1, 1, demo->guiAlpha));
    }
}

// Puts the player in a state with a given weapon. Input changes at once, but the weapon and state
// follow from a timer, after 0.2 seconds with animate and after 0 without, so the old weapon has
// time to be lowered.
void DemoWalkthrough1::SwitchWeapon(int index, std::string_view state, bool inputOn, bool animate) {
    demo->SetInputEnabled(inputOn);
    fp::fp_FirstPersonEventHandler* hub = &*demo->eventHandler;  // throws when the part is gone
    fp::fp_WeaponHandler* handler = &*demo->weaponHandler;  // throws when the part is gone
    // With the weapon already in hand there is nothing to lower or raise, so the state is set
    // right away and no timer is started.
    if (handler->CurrentWeaponIndex() == index) {
        hub->SetState(state, true, true);
        return;
    }
    if (fp::fp_Weapon* weapon = handler->CurrentWeapon()) {
        auto* held = dynamic_cast<fp::fp_FirstPersonWeapon*>(weapon);
        // Coming from the reset, a first-person weapon jumps to its exit position. In the other
        // cases it is lowered by Wield(false), but only if the switch is animated.
        if (lastExample == 0 && held)
            held->SnapToExit();
        else if (animate)
            weapon->Wield(false);
    }
    // The callback runs after this call has returned, when the text behind the view may be gone,
    // so it keeps a string of its own.
    const std::string stateName(state);
    fp::fp_Timer::In(animate ? 0.2f : 0.0f, fp::fp_Timer::Callback::Lambda(this, [this, index, animate, stateName] {
                         demo->weaponHandler->SetWeapon(index);
                         // The weapon is fetched again because SetWeapon has just changed it. It
                         // may be null, as after a switch to weapon 0, and then there is nothing
                         // to raise.
                         if (fp::fp_Weapon* w = demo->weaponHandler->CurrentWeapon(); animate && w) w->Wield(true);
                         // The states are cleared after the new weapon is in place and before the
                         // new state is set, so the example starts from the default states with
                         // only its own on top.
                         demo->eventHandler->ResetState();
                         demo->eventHandler->SetState(stateName, true, true);
                     }, "SwitchWeapon"),
                     &weaponSwitchTimer);
}

// Sets the scene for one example: weapon, state, input, position and camera. Examples that
// teleport do so at once, while SwitchWeapon may still be waiting for its timer, so the player is
// already at the new spot when the weapon appears.
void DemoWalkthrough1::ApplyExample(int example) {
    fp::fp_FirstPersonController* controller = &*demo->controller;  // throws when the part is gone
    fp::fp_FirstPersonCamera* camera = &*demo->playerCamera;  // throws when the part is gone
    fp::fp_FirstPersonEventHandler* hub = &*demo->eventHandler;  // throws when the part is gone
    // The range check keeps the table from being read with a bad index. Example 0 does not use
    // this value; it sets the base state by its own name.
    const std::string_view state = example >= 1 && example <= 10 ? names::kExampleStates[example] : "";
    switch (example) {
        case 0:
            demo->SetInputEnabled(true);
            hub->Attack->Stop(kForever);
            controller->Stop();
            // Among the examples only number 6 uses weapon 5. Coming back from it, the reset
            // changes to weapon 1; otherwise the current weapon stays and its zoom and springs are
            // snapped back.
            if (demo->weaponHandler->CurrentWeaponIndex() == 5) {
                demo->weaponHandler->SetWeapon(1);
                hub->SetState(names::kExamplesBaseState, true, true);
            } else {
                camera->SnapZoom();
                hub->SetState(names::kExamplesBaseState, true, true);
                if (fp::fp_FirstPersonWeapon* held = demo->CurrentFirstPersonWeapon()) {
                    held->SnapSprings();
                    held->SnapZoom();
                }
            }
            break;
        case 1: SwitchWeapon(3, state, true, true); break;
        case 2: SwitchWeapon(1, state, true, true); break;
        case 3: SwitchWeapon(4, state, true, true); break;
        case 4:
            SwitchWeapon(2, state, true, true);
            controller->Stop();
            demo->Teleport(example4Position, example4Rotation);
            break;
        case 5:
            // Examples 5 and 8 switch to weapon 0 with input off, so the visitor watches instead
            // of steering.
            SwitchWeapon(0, state, false, true);
            controller->Stop();
            demo->Teleport(example5Position, example5Rotation);
            break;
        case 6:
            SwitchWeapon(5, state, true, false);
            controller->Stop();
            demo->Teleport(example6Position, example6Rotation);
            // Installed here and removed by ExamplesPage on the next change of example.
            camera->BobStep = fp::fp_FirstPersonCamera::BobStepCallback::Method(this, &DemoWalkthrough1::StepReaction,
                                                                                "StepReaction");
            break;
        case 7:
            // Not animated, so the weapon is neither lowered nor raised and the swap is scheduled
            // with no delay. Examples 6 and 7 both do this.
            SwitchWeapon(3, state, true, false);
            demo->FreezeControllerAt(overviewPosition, overviewRotation);
            controller->Stop();
            break;
        case 8:
            controller->Stop();
            SwitchWeapon(0, state, false, true);
            controller->Stop();
            demo->Teleport(example8Position, example8Rotation);
            camera->StopSprings();
            camera->Refresh();
            break;
        case 9:
            SwitchWeapon(1, state, true, true);
            controller->Stop();
            demo->Teleport(example9Position, example9Rotation);
            camera->SnapSprings();
            camera->SnapZoom();
            // Waits 0.3 seconds, longer than the 0.2 of the weapon switch above, so that the
            // shooter found is the new weapon 1 and not the one being put away. Both lookups are
            // repeated when the timer fires, since the weapon may have changed by then.
            fp::fp_Timer::In(0.3f, fp::fp_Timer::Callback::Lambda(this, [this] {
                                 if (!demo->weaponHandler->CurrentWeapon()) return;
                                 if (fp::fp_FirstPersonShooter* s = demo->CurrentShooter()) {
                                     s->MuzzleFlashOffset = Vector3(0.0025736f, -0.08131379f, 1.66267f);
                                     s->Refresh();
                                 }
                             }, "MuzzleFlashOffset"));
            break;
        case 10:
            SwitchWeapon(2, state, true, true);
            demo->Teleport(examplesPosition, examplesRotation);
            controller->Stop();
            break;
        default: break;
    }
}

// Adds a small camera twist and a weapon twist to each step, then a thud. The weapon part is
// skipped with empty hands.
void DemoWalkthrough1::StepReaction() {
    demo->playerCamera->AddRotationForce(Vector3(0.0f, -1.0f, 0.0f));
    if (fp::fp_FirstPersonWeapon* held = demo->CurrentFirstPersonWeapon())
        held->AddForce(Vector3::zero, Vector3(-0.3f, 0.0f, 0.0f));
    // The pitch follows the time scale, so slow motion at 0.5 plays the thud at half pitch.
    // Nothing is stopped first, so quick steps can overlap, unlike sounds started through
    // PlaySound.
    audioSource->setPitch(Time::timeScale());
    audioSource->PlayOneShot(thudSound.get());
}

// --- Page 3: camera effects ----------------------------------------------------------------

void DemoWalkthrough1::ApplyPresets(const Preset& camera, const Preset& inputPreset, const Preset& controllerPreset) {
    // An empty preset means "leave this part as it is". Pages 4, 5 and 6 pass an empty controller
    // preset and so keep the controller's current settings.
    if (camera) demo->playerCamera->ApplyPreset(camera.get());
    if (inputPreset) demo->input->ApplyPreset(inputPreset.get());
    if (controllerPreset) demo->controller->ApplyPreset(controllerPreset.get());
}

// Cuts off the sound still playing, so a new effect replaces the old one instead of mixing with
// it.
void DemoWalkthrough1::PlaySound(engine::AudioClip* clip) {
    audioSource->Stop();
    audioSource->setPitch(Time::timeScale());
    audioSource->PlayOneShot(clip);
}

// Sets up weapon 1 without player input, then hands a pressed button to EffectButton in the same
// pass.
void DemoWalkthrough1::EffectsPage() {
    if (FirstFrame()) {
        demo->SetInputEnabled(false);
        demo->ResetStates();
        ApplyPresets(effectsCameraPreset, effectsInputPreset, effectsControllerPreset);
        demo->weaponHandler->SetWeapon(1);
        demo->playerCamera->SnapZoom();
        demo->Teleport(effectsPagePosition, effectsPageRotation);
        demo->arrowY = -100.0f;
        demo->input->CursorAlwaysFree = true;
    }
    Header("Camera Effects", "earthquakes, impacts and blasts", true);
    if (demo->guiEnabled) {
        // Cleared on every pass, so 0 or more after ButtonList counts as a press in this pass.
        // Because no choice is remembered, the same effect can be fired again and again.
        demo->selectedIndex = -1;
        static const std::vector<std::string> labels{"Earthquake", "Impact", "Blast", "Wide Quake"};
        demo->selectedIndex = demo->ButtonList(150, demo->selectedIndex, labels, selectionArrowLeft.get());
        if (demo->selectedIndex >= 0) {
            EffectButton(demo->selectedIndex);
            demo->pageStartTime = Time::time();
        }
    }
    CornerPanel(effectsPanel);
}

// Each effect applies its presets before sending its event, so the camera reacts with the right
// settings. arrowHoldUntil is set to match the length of the effect: now for the impact, one
// second later for the blast and nine seconds later for the quakes.
void DemoWalkthrough1::EffectButton(int button) {
    fp::fp_FirstPersonEventHandler* hub = &*demo->eventHandler;  // throws when the part is gone
    fp::fp_FirstPersonCamera* camera = &*demo->playerCamera;  // throws when the part is gone
    fp::fp_FirstPersonController* controller = &*demo->controller;  // throws when the part is gone
    const float now = Time::time();
    switch (button) {
        case 0:
            ApplyPresets(effectsCameraPreset, effectsInputPreset, effectsControllerPreset);
            hub->CameraShake->TryStart(Vector3(0.2f, 0.2f, 10.0f));
            demo->arrowHoldUntil = now + 9.0f;
            PlaySound(quakeSound.get());
            break;
        case 1:
            // Ends a running earthquake first, so the single jolt is not lost in it. The blast
            // below does the same.
            hub->CameraShake->Stop();
            ApplyPresets(impactCameraPreset, impactInputPreset, effectsControllerPreset);
            hub->CameraVerticalJolt->Send(1.0f);
            demo->arrowHoldUntil = now;
            PlaySound(thudSound.get());
            break;
        case 2: {
            hub->CameraShake->Stop();
            ApplyPresets(impactCameraPreset, impactInputPreset, blastControllerPreset);
            hub->CameraExplosionShake->Send(1.0f);
            // The push differs each time: x may go either way, while z lies between -1.5 and -0.5
            // and so always has the same sign. The upward part is fixed at 0.5.
            controller->AddForce(engine::Random::Range(-1.5f, 1.5f), 0.5f, engine::Random::Range(-1.5f, -0.5f));
            demo->arrowHoldUntil = now + 1.0f;
            PlaySound(blastSound.get());
            // The prefab is optional; shake, push and sound have already happened without it.
            if (engine::GameObject* prefab = blastPrefab.get()) {
                engine::Transform* t = controller->transform();
                Vector3 at = t->TransformPoint(Vector3::forward);
                // The spot lies one unit ahead of the controller, but its height is taken from the
                // controller's position plus 1, whatever the tilt: a controller at y 20.08 gives
                // 21.08.
                at.y = t->position().y + 1.0f;
                engine::Object::Instantiate(prefab, at, engine::Quaternion::identity);
            }
            break;
        }
        case 3:
            ApplyPresets(effectsCameraPreset, effectsInputPreset, effectsControllerPreset);
            hub->CameraShake->TryStart(Vector3(0.25f, 0.2f, 10.0f));
            demo->arrowHoldUntil = now + 9.0f;
            PlaySound(quakeSound.get());
            camera->FieldOfView = 80.0f;
            camera->EarthquakeRollFactor = 6.5f;
            camera->Zoom();
            // Restores the view and the roll after the same nine seconds that arrowHoldUntil
            // allows. The handle lets Update cancel this when the visitor leaves the page.
            fp::fp_Timer::In(9.0f, fp::fp_Timer::Callback::Lambda(this, [this] {
                                 demo->playerCamera->FieldOfView = 60.0f;
                                 demo->playerCamera->EarthquakeRollFactor = 0.0f;
                                 demo->playerCamera->Zoom();
                             }, "FieldOfViewReturn"),
                             &effectTimer);
            break;
        default: break;
    }
}

// --- Pages 4 to 7 ----------------------------------------------------------------------------

void DemoWalkthrough1::MousePage() {
    // Entry n of both tables belongs to button n, so the order must follow the labels "Raw",
    // "Smooth" and "Accelerated" below.
    const Preset* cameraPresets[3] = {&mouseCameraPreset0, &mouseCameraPreset1, &mouseCameraPreset2};
    const Preset* inputPresets[3] = {&mouseInputPreset0, &mouseInputPreset1, &mouseInputPreset2};
    if (FirstFrame()) {
        demo->ResetStates();
        audioSource->Stop();
        demo->SetInputEnabled(true);
        demo->FreezeAt(false, mousePagePosition, mousePageRotation);
        demo->weaponHandler->SetWeapon(0);
        demo->input->CursorAlwaysFree = true;
        ApplyPresets(mouseCameraPreset0, mouseInputPreset0, {});
        // The first presets were applied just above, so the current selection is noted as done and
        // the block below waits for a change.
        pageSelection_ = demo->selectedIndex;
    }
    const int sel = demo->selectedIndex;
    // The range check protects the three-entry tables, since selectedIndex is shared by all pages
    // and can be -1 after the effects page. Pages 5 and 7 guard their tables in the same way.
    if (sel != pageSelection_ && sel >= 0 && sel < 3) {
        demo->eventHandler->ResetState();
        ApplyPresets(*cameraPresets[sel], *inputPresets[sel], {});
        demo->pageStartTime = Time::time();
        pageSelection_ = sel;
    }
    Header("Mouse Look", "sensitivity, smoothing and acceleration", true);
    if (demo->guiEnabled) {
        static const std::vector<std::string> labels{"Raw", "Smooth", "Accelerated"};
        demo->selectedIndex = demo->ButtonColumn(200, 150, demo->selectedIndex, labels, true, demo->selectedIndex != 2,
                                                 selectionArrowLeft.get(), selectionArrowRight.get());
        // The acceleration toggle works only with the third choice. The GUI's enabled flag is
        // saved and put back, so that greying it out does not spread to later controls.
        const bool usable = demo->selectedIndex == 2;
        const bool wasEnabled = engine::GUI::enabled();
        engine::GUI::setEnabled(usable);
        demo->input->LookAcceleration =
            demo->ButtonToggle("Acceleration", demo->input->LookAcceleration, usable, toggleArrow.get(),
                               Rect(static_cast<float>(engine::Screen::width() / 2 + 110), 215, 90, 40));
        engine::GUI::setEnabled(wasEnabled);
    }
    CornerPanel(mousePanel);
}

// Lets the visitor compare three presets on weapon 3. The tables and pageSelection_ work as on the
// mouse page.
void DemoWalkthrough1::WeaponPage() {
    const Preset* presets[3] = {&weaponPreset0, &weaponPreset1, &weaponPreset2};
    if (FirstFrame()) {
        demo->ResetStates();
        ApplyPresets(weaponPageCameraPreset, weaponPageInputPreset, {});
        demo->playerCamera->SnapZoom();
        demo->FreezeAt(true, overviewPosition, weaponPageRotation);
        demo->input->CursorAlwaysFree = true;
        // The weapon is picked before its preset is applied, because ApplyWeaponPreset is given no
        // weapon. The snaps come last, so the weapon rests in the preset's pose from the first
        // pass.
        demo->weaponHandler->SetWeapon(3);
        demo->ApplyWeaponPreset(weaponPreset0.get(), nullptr, true);
        // This state goes to the held weapon alone and not through the event handler, so the
        // camera and controller are not put into it.
        if (fp::fp_Weapon* w = demo->weaponHandler->CurrentWeapon()) w->SetState(names::kWeaponFeelState, true, false);
        demo->weaponHandler->SetWeaponLayer(31);
        if (fp::fp_FirstPersonWeapon* held = demo->CurrentFirstPersonWeapon()) {
            held->SnapZoom();
            held->SnapSprings();
            held->SnapPivot();
        }
        pageSelection_ = demo->selectedIndex;
    }
    const int sel = demo->selectedIndex;
    if (sel != pageSelection_ && sel >= 0 && sel < 3) {
        demo->ApplyWeaponPreset(presets[sel]->get(), nullptr, true);
        demo->pageStartTime = Time::time();
        pageSelection_ = sel;
    }
    Header("Weapon Feel", "springs, sway and bob of the held weapon", true);
    if (demo->guiEnabled) {
        static const std::vector<std::string> labels{"Light", "Steady", "Heavy"};
        demo->selectedIndex = demo->ButtonColumn(200, 150, demo->selectedIndex, labels, true, true,
                                                 selectionArrowLeft.get(), selectionArrowRight.get());
    }
    CornerPanel(weaponPanel);
}

void DemoWalkthrough1::LayerPage() {
    if (FirstFrame()) {
        demo->ResetStates();
        demo->SetInputEnabled(true);
        ApplyPresets(layerPageCameraPreset, layerPageInputPreset, {});
        demo->weaponHandler->SetWeapon(3);
        demo->ApplyWeaponPreset(layerPageWeaponPreset.get(), nullptr, true);
        demo->playerCamera->SnapZoom();
        // The flag and the layer must agree: false goes with layer 0 and true with 31. Both are
        // reset on entry, so the toggle never shows the choice of an earlier visit.
        weaponLayerOn = false;
        demo->FreezeControllerAt(layerPagePosition, layerPageRotation);
        demo->weaponHandler->SetWeaponLayer(0);
        demo->input->CursorAlwaysFree = true;
    }
    Header("Weapon Layer", "the weapon drawn by its own camera, over the world", true);
    if (demo->guiEnabled) {
        const bool on = demo->ButtonToggle("Weapon Camera", weaponLayerOn, true, toggleArrow.get(),
                                           Rect(static_cast<float>(engine::Screen::width() / 2 - 45), 180, 100, 40));
        // Acts only when the toggle flips. The player is frozen at the same spot again, so both
        // ways of drawing are seen from one viewpoint.
        if (on != weaponLayerOn) {
            weaponLayerOn = on;
            demo->FreezeControllerAt(layerPagePosition, layerPageRotation);
            demo->weaponHandler->SetWeaponLayer(on ? 31 : 0);
            demo->pageStartTime = Time::time();
        }
    }
    CornerPanel(weaponPanel);
}

// Applies one of four weapon presets to weapon 1, which stays the selected weapon throughout; only
// its settings change.
void DemoWalkthrough1::PresetPage() {
    const Preset* presets[4] = {&presetExample0, &presetExample1, &presetExample2, &presetExample3};
    if (FirstFrame()) {
        demo->ResetStates();
        demo->SetInputEnabled(false);
        ApplyPresets(presetPageCameraPreset, presetPageInputPreset, presetPageControllerPreset);
        demo->FreezeControllerAt(overviewPosition, overviewRotation);
        demo->weaponHandler->SetWeapon(1);
        // The page's own preset goes first as a base and the first example on top of it. Swapping
        // the two would let the base overwrite values the example sets.
        demo->ApplyWeaponPreset(presetPageWeaponPreset.get(), nullptr, true);
        demo->ApplyWeaponPreset(presetExample0.get(), nullptr, true);
        if (fp::fp_FirstPersonWeapon* held = demo->CurrentFirstPersonWeapon()) held->SetPivotVisible(true);
        demo->input->CursorAlwaysFree = true;
        demo->weaponHandler->SetWeaponLayer(31);
        pageSelection_ = demo->selectedIndex;
    }
    const int sel = demo->selectedIndex;
    if (sel != pageSelection_ && sel >= 0 && sel < 4) {
        demo->ApplyWeaponPreset(presets[sel]->get(), nullptr, true);
        demo->pageStartTime = Time::time();
        pageSelection_ = sel;
    }
    Header("Weapon Presets", "whole weapons from preset texts", true,
           DemoGuiBase::ButtonCallback::Lambda(this, [this] { demo->LoadLevel(2); }, "DemoWalkthrough1"));
    if (demo->guiEnabled) {
        static const std::vector<std::string> labels{"Pistol", "Rifle", "Shotgun", "Launcher"};
        demo->selectedIndex = demo->ButtonColumn(200, 150, demo->selectedIndex, labels, true, true,
                                                 selectionArrowLeft.get(), selectionArrowRight.get());
    }
    CornerPanel(presetPanel);
}

// Fills the texture members only, so the sounds and the blast prefab must be set separately. The
// weapon panel also serves the layer page, which has no panel member of its own.
void UseOneArtSet(DemoWalkthrough1& tour, engine::Texture* arrow, engine::Texture* tab, engine::Texture* panel) {
    tour.previousArrow = tour.nextArrow = arrow;
    tour.selectionArrowLeft = tour.selectionArrowRight = tour.toggleArrow = arrow;
    tour.panelTab = tab;
    tour.panelHint = tour.mousePanel = tour.effectsPanel = tour.weaponPanel = tour.presetPanel = panel;
}

// Writes through pointers to the tour's members. The four lists together cover every Preset
// member; one added to the class must be added here too, or it stays empty and ApplyPresets skips
// it. With a single preset per kind, the choices on pages 4, 5 and 7 all apply the same settings.
void UseOnePresetPerKind(DemoWalkthrough1& tour, const DemoWalkthrough1::Preset& camera,
                         const DemoWalkthrough1::Preset& input, const DemoWalkthrough1::Preset& controller,
                         const DemoWalkthrough1::Preset& weapon) {
    for (auto* p : {&tour.effectsCameraPreset, &tour.impactCameraPreset, &tour.mouseCameraPreset0,
                    &tour.mouseCameraPreset1, &tour.mouseCameraPreset2, &tour.weaponPageCameraPreset,
                    &tour.layerPageCameraPreset, &tour.presetPageCameraPreset})
        *p = camera;
    for (auto* p : {&tour.effectsInputPreset, &tour.impactInputPreset, &tour.mouseInputPreset0,
                    &tour.mouseInputPreset1, &tour.mouseInputPreset2, &tour.weaponPageInputPreset,
                    &tour.layerPageInputPreset, &tour.presetPageInputPreset})
        *p = input;
    for (auto* p : {&tour.effectsControllerPreset, &tour.blastControllerPreset, &tour.presetPageControllerPreset})
        *p = controller;
    for (auto* p : {&tour.weaponPreset0, &tour.weaponPreset1, &tour.weaponPreset2, &tour.layerPageWeaponPreset,
                    &tour.presetPageWeaponPreset, &tour.presetExample0, &tour.presetExample1, &tour.presetExample2,
                    &tour.presetExample3})
        *p = weapon;
}

}  // namespace utilities
