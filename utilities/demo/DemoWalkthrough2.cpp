/*
 * Runs a two-page show in which scripted examples move the player and a closing page pans the
 * camera. Choosing an example or pressing replay makes ExamplesPage call StartExample, which
 * resets the player, cancels old timers and schedules new steps. Most steps only change fields
 * such as walkForward, jumpHeld and lookIndex; ExampleFrame turns those into movement, jumps and
 * looks on every GUI pass. busyTimer marks how long an example lasts and hides the replay button
 * until then. In example 3 alone the visitor has control.
 */
#include "utilities/demo/DemoWalkthrough2.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "combat/weapons/fp_WeaponHandler.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Transform.h"
#include "engine/device/Screen.h"
#include "engine/gui/GUI.h"
#include "engine/log/Debug.h"
#include "engine/math/Quaternion.h"
#include "engine/runtime/Time.h"
#include "framework/events/fp_FirstPersonEventHandler.h"
#include "framework/utility/fp_AudioUtility.h"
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

void DemoWalkthrough2::Describe(engine::reflection::ClassBuilder<DemoWalkthrough2, engine::MonoBehaviour>& c) {
    using C = DemoWalkthrough2;
    c.field("player", &C::player);
    c.field("lastExample", &C::lastExample);
    c.field("walkForward", &C::walkForward);
    c.field("jumpHeld", &C::jumpHeld);
    c.field("lookIndex", &C::lookIndex);
    // Start registers for the fall event with this same constant, so the handler name and the
    // method name cannot drift apart.
    c.method(names::kLandingMethod, &C::PlayLandingSound);
}

// The position is the example number and must match the cases in StartExample and the entries of
// examplePositions and exampleRotations.
const std::vector<std::string>& DemoWalkthrough2::ExampleLabels() {
    static const std::vector<std::string> labels{"Overview", "Slide",  "Run and Jump", "Free Walk",
                                                 "Jumping",  "Blast", "Fixed View",   "Push"};
    return labels;
}

// The complete list for CancelAllTimers. A new handle must be added here and the array size
// raised, or its step could fire during a later example.
std::array<fp::fp_Timer::Handle*, 9> DemoWalkthrough2::Timers() {
    return {&exampleTimer, &busyTimer,  &stepTimer1, &stepTimer2, &stepTimer3,
            &stepTimer4,   &stepTimer5, &stepTimer6, &stepTimer7};
}

void DemoWalkthrough2::Start() {
    sceneCamera = engine::Object::FindObjectOfType<fp::fp_FirstPersonCamera>();
    demo = DemoPlayerControl::Create(this, player.get(), "DemoWalkthrough2");
    if (!demo) return;
    demo->fadeTimeStamp = Time::time();
    demo->SetInputEnabled(false);
    demo->SetFreeCursorZones(true);
    fp::fp_Utility::setLockCursor(false);
    // Indexed by lookIndex. Point 0 is not set here; examples 2 and 5 move on to another index
    // before they look anywhere.
    lookPoints[1] = Vector3(129.3f, 122.0f, -186.0f);
    lookPoints[2] = Vector3(129.3f, 85.0f, -186.0f);
    lookPoints[3] = Vector3(147.0f, 85.0f, -186.0f);
    lookPoints[4] = Vector3(12.0f, 85.0f, -214.0f);
    lookPoints[5] = Vector3(129.0f, 122.0f, -118.0f);
    lookPoints[6] = Vector3(125.175f, 106.1071f, -97.58212f);
    lookPoints[7] = Vector3(119.6f, 104.2f, -89.1f);
    lookPoints[8] = Vector3(129.0f, 112.0f, -150.0f);
    demo->ShutOffWeaponChanges();
    demo->eventHandler->FallImpact->Register(this, names::kLandingMethod, 0);
}

void DemoWalkthrough2::Update() {
    if (demo) demo->Update();
}

// The strength of the fall is ignored. Without a player the sound utility receives a null source.
void DemoWalkthrough2::PlayLandingSound(float) {
    engine::GameObject* p = player.get();
    fp::fp_AudioUtility::PlayRandomSound(p ? p->GetComponent<engine::AudioSource>() : nullptr, landingSounds);
}

void DemoWalkthrough2::OnGUI() {
    if (!demo) return;
    demo->OnGUI();
    if (demo->currentPage == 1)
        ExamplesPage();
    else if (demo->currentPage == 2)
        ClosingPage();
}

void DemoWalkthrough2::CancelAllTimers() {
    for (fp::fp_Timer::Handle* h : Timers()) h->Cancel();
}

// Each delayed step is tied to a handle, which is what lets CancelAllTimers stop it when the
// visitor changes example.
void DemoWalkthrough2::At(float seconds, fp::fp_Timer::Handle& handle, std::function<void()> step) {
    fp::fp_Timer::In(seconds, fp::fp_Timer::Callback::Lambda(this, std::move(step), "DemoWalkthrough2"), &handle);
}

// The step is empty because only the handle matters: while it is active, the replay button stays
// hidden.
void DemoWalkthrough2::Busy(float seconds) { At(seconds, busyTimer, [] {}); }

void DemoWalkthrough2::SetMotor(float acceleration, float damping) {
    demo->controller->Acceleration = acceleration;
    demo->controller->Damping = damping;
}

void DemoWalkthrough2::ExamplesPage() {
    fp::fp_FirstPersonCamera* camera = &*demo->playerCamera;  // throws when the part is gone
    // Entry set-up. Setting lastExample to -1, which no button has, makes the comparison further
    // down start example 0 in this same pass.
    if (demo->pageFirstFrame) {
        demo->pageFirstFrame = false;
        demo->SetInputEnabled(true);
        demo->Teleport(examplePositions[0], exampleRotations[0]);
        demo->selectedIndex = 0;
        camera->SnapSprings();
        demo->RefreshDefaultStates();
        demo->input->CursorAlwaysFree = true;
        demo->Teleport(examplePositions[0], exampleRotations[0]);
        demo->weaponHandler->SetWeapon(1);
        lastExample = -1;
        walkForward = false;
        lookIndex = 0;
        demo->DisableLook();
    }
    demo->DrawHeader("Physics Tour", "movement, slopes, jumps and blasts", nullptr, nextArrow.get(), {}, {}, true);

    // Replay is offered only after the scripted part has ended, and not for example 3, where the
    // visitor walks freely.
    if (demo->guiEnabled && !busyTimer.Active() && demo->selectedIndex != 3) {
        engine::GUI::setColor(engine::Color(1, 1, 1, replayAlpha));
        if (engine::GUI::Button(Rect(static_cast<float>(engine::Screen::width() / 2 - 60), 210, 120, 30),
                                names::kReplayCaption)) {
            // Forces a difference from selectedIndex, so the same example restarts a few lines
            // below.
            lastExample = -1;
            replayAlpha = 0.0f;
        }
        // Fades the button in over passes whose delta times add up to one second: at 0.02 each
        // that takes 50 passes.
        replayAlpha = std::min(1.0f, replayAlpha + Time::deltaTime());
        engine::GUI::setColor(engine::Color(1, 1, 1, demo->guiAlpha * demo->pageAlpha));
    }

    if (demo->selectedIndex != lastExample) {
        StartExample(demo->selectedIndex);
        demo->pageStartTime = Time::time();
        lastExample = demo->selectedIndex;
    }

    // Repeated on every pass, so that after the free walk the visitor's control is taken away
    // again and weapon 1 comes back in place of weapon 2.
    if (demo->selectedIndex != 3) {
        demo->DisableLook();
        demo->input->setInputEnabled(false);
        if (demo->weaponHandler->CurrentWeaponIndex() != 1) demo->weaponHandler->SetWeapon(1);
    }
    ExampleFrame(demo->selectedIndex);

    if (demo->guiEnabled) {
        // Noted before the buttons are drawn, so a click makes the two differ and the new example
        // starts on the next pass.
        lastExample = demo->selectedIndex;
        demo->selectedIndex = demo->ButtonColumn(140, 0, demo->selectedIndex, ExampleLabels(), false, true,
                                                 selectionArrowLeft.get(), selectionArrowRight.get());
    }
}

// Puts the controller back to common values first and then changes what the example needs, so
// slide, air speed and wall bounce do not carry over from the previous one.
void DemoWalkthrough2::StartExample(int example) {
    fp::fp_FirstPersonController* controller = &*demo->controller;  // throws when the part is gone
    fp::fp_FirstPersonEventHandler* hub = &*demo->eventHandler;  // throws when the part is gone
    exampleStartTime = Time::time();
    controller->Stop();
    jumpHeld = false;
    lookIndex = 0;
    replayAlpha = 0.0f;
    exampleTimer.Cancel();
    controller->Stop();
    hub->RefreshActivityStates();
    demo->input->CursorAlwaysFree = true;
    controller->Slidiness = 0.1f;
    controller->AirSpeed = 0.7f;
    controller->Acceleration = 0.18f;
    controller->WallBounce = 0.0f;
    // Must come before the switch below, which starts new timers on the same handles. Steps left
    // from the old example would otherwise fire into this one.
    CancelAllTimers();
    fp::fp_Utility::setLockCursor(true);
    demo->playerCamera->SnapSprings();
    if (demo->weaponHandler->CurrentWeapon()) demo->playerCamera->SnapSprings();
    hub->Platform->Set(nullptr);

    // The reset above also happens for an unknown number; only the array lookups and steps are
    // skipped.
    if (example < 0 || example >= kExampleCount) return;
    auto teleport = [this, example] { demo->Teleport(examplePositions[example], exampleRotations[example]); };
    switch (example) {
        case 0:
            Busy(29.0f);
            teleport();
            break;
        case 1:
            Busy(5.0f);
            teleport();
            controller->Slidiness = 1.0f;
            break;
        // A timed run: forward from 0 to 5 seconds, with the jump held from 1.75 to 2.25. From
        // 2.75 acceleration is 0, so the flight continues on its momentum. The view moves through
        // points 1, 2, 3, 4, 5 and 8, and replay becomes available after 11 seconds.
        case 2:
            controller->Damping = 1.0f;
            controller->AirSpeed = 0.0f;
            teleport();
            demo->LookAt(lookPoints[1]);
            lookIndex = 1;
            walkForward = true;
            At(1.75f, stepTimer1, [this] {
                lookIndex = 2;
                jumpHeld = true;
                demo->lookSmoothTime = 1.0f;
            });
            At(2.25f, stepTimer2, [this] {
                lookIndex = 3;
                jumpHeld = false;
                demo->lookSmoothTime = 1.0f;
            });
            At(2.75f, stepTimer3, [this] {
                lookIndex = 4;
                SetMotor(0.0f, 1.0f);
                demo->lookSmoothTime = 3.0f;
            });
            At(5.0f, stepTimer4, [this] {
                lookIndex = 5;
                walkForward = false;
                SetMotor(0.0f, 1.0f);
                demo->lookSmoothTime = 1.0f;
            });
            At(9.0f, stepTimer5, [this] {
                lookIndex = 8;
                SetMotor(0.0f, 1.0f);
            });
            At(11.0f, busyTimer, [this] { SetMotor(0.0f, 1.0f); });
            break;
        case 3:
            demo->input->CursorAlwaysFree = false;
            demo->weaponHandler->SetWeapon(2);
            teleport();
            demo->input->setInputEnabled(true);
            break;
        // The jump is held for a quarter of a second, from 1.0 to 1.25, and the example counts as
        // over at 2.0.
        case 4:
            teleport();
            At(1.0f, stepTimer1, [this] { jumpHeld = true; });
            At(1.25f, stepTimer2, [this] { jumpHeld = false; });
            Busy(2.0f);
            break;
        // Looks at point 6 with no smoothing and sets off the blast after one second. At five
        // seconds busyTimer brings the player back to the start, so the end of the example and the
        // return coincide.
        case 5:
            teleport();
            lookIndex = 6;
            demo->lookSmoothTime = 0.0f;
            At(1.0f, exampleTimer, [this] { RightBlast(); });
            At(5.0f, busyTimer, [this] {
                demo->controller->WallBounce = 0.0f;
                lookIndex = 6;
                demo->lookSmoothTime = 0.5f;
                demo->Teleport(examplePositions[5], exampleRotations[5]);
            });
            break;
        case 6:
            Busy(5.0f);
            teleport();
            break;
        case 7:
            Busy(7.0f);
            At(1.0f, exampleTimer, [this] { FrontBlast(); });
            teleport();
            break;
        default: break;
    }
}

// Carries the fields set by the timers over to the player. It runs on every pass, so input is held
// for as long as a field stays set.
void DemoWalkthrough2::ExampleFrame(int example) {
    fp::fp_FirstPersonEventHandler* hub = &*demo->eventHandler;  // throws when the part is gone
    switch (example) {
        case 0: {
            const Vector2 r = exampleRotations[0];
            // Brings a pitch above 90 into the negative range: 350 becomes -10, while 20 stays 20.
            demo->playerCamera->setPitch(r.x > 90.0f ? r.x - 360.0f : r.x);
            demo->playerCamera->setYaw(r.y);
            break;
        }
        case 2: {
            const Vector2 move = hub->InputMoveVector->Get();
            // Only the forward part is scripted; the sideways input is kept as it was.
            hub->InputMoveVector->Set(Vector2(move.x, walkForward ? 1.0f : 0.0f));
            hub->Jump->setActive(jumpHeld);
            // The run state is changed only when it disagrees with walkForward, which avoids
            // setting it again on every pass.
            if (demo->controller->StateEnabled(names::kRunState) != walkForward)
                demo->controller->SetState(names::kRunState, walkForward, true);
            demo->SmoothLookAt(lookPoints[static_cast<size_t>(lookIndex)]);
            break;
        }
        case 3:
            if (demo->guiEnabled && fp::fp_Utility::LockCursor()) {
                const float x = static_cast<float>(engine::Screen::width() / 2 - 200);
                engine::GUI::Label(Rect(x, 140, 400, 20), names::kLockedCursorHint, demo->centeredLabelStyle);
                // The second hint fades with time: alpha is 1 at the start, 0.5 after 10 seconds
                // and 0 after 20.
                engine::GUI::setColor(engine::Color(0, 0, 0, 1.0f - 0.05f * (Time::time() - exampleStartTime)));
                engine::GUI::Label(Rect(x, 170, 400, 20), names::kFreeLookHint, demo->centeredLabelStyle);
                engine::GUI::setColor(engine::Color(1, 1, 1, demo->guiAlpha));
            }
            break;
        case 4: hub->Jump->setActive(jumpHeld); break;
        case 5: demo->SmoothLookAt(lookPoints[static_cast<size_t>(lookIndex)]); break;
        default: break;
    }
}

// The offset is added in world axes, so the effect does not turn with the player. Shake and push
// happen even without a prefab; the sound needs a held weapon with an audio source.
void DemoWalkthrough2::Blast(Vector3 offset, float shake, Vector3 force) {
    fp::fp_FirstPersonController* controller = &*demo->controller;  // throws when the part is gone
    if (engine::GameObject* prefab = blastPrefab.get())
        engine::Object::Instantiate(prefab, controller->transform()->position() + offset, engine::Quaternion::identity);
    demo->eventHandler->CameraExplosionShake->Send(shake);
    controller->AddForce(force);
    if (fp::fp_Weapon* weapon = demo->weaponHandler->CurrentWeapon())
        if (auto* source = weapon->GetComponent<engine::AudioSource>()) source->PlayOneShot(blastSound.get());
}

// Turns the view slowly to point 7 while the push, far stronger than the one in FrontBlast, throws
// the player along positive x.
void DemoWalkthrough2::RightBlast() {
    lookIndex = 7;
    demo->lookSmoothTime = 3.0f;
    demo->controller->WallBounce = 0.0f;
    Blast(Vector3(3, 0, 0), 0.3f, Vector3::right * 3.0f);
}

void DemoWalkthrough2::FrontBlast() { Blast(Vector3(-3, 0, 0), 0.5f, Vector3::forward * 0.55f); }

void DemoWalkthrough2::ClosingPage() {
    if (demo->pageFirstFrame) {
        demo->pageFirstFrame = false;
        demo->SetInputEnabled(false);
        demo->FreezeAt(true, closingPosition, closingRotation);
        demo->input->CursorAlwaysFree = true;
        closingStartTime = Time::time();
        demo->eventHandler->Platform->Set(nullptr);
    }
    if (fp::fp_FirstPersonCamera* cam = sceneCamera.get()) {
        cam->setPitch(-19.3f);
        // The yaw swings 20 degrees to either side of 241.7, from 221.7 to 261.7. The added 50
        // seconds start the swing near its middle, at cos(1.5), or about 243.1 degrees. A full
        // swing takes about 209 seconds.
        cam->setYaw(241.7f + 20.0f * std::cos((Time::time() - closingStartTime + 50.0f) * 0.03f));
    }
    demo->DrawHeader("The End", "on to the free play", previousArrow.get(), finalNextArrow.get(),
                     DemoGuiBase::ButtonCallback::Lambda(this, [this] { demo->LoadLevel(0); }, "DemoWalkthrough2"),
                     {}, true);
    demo->DrawImage(closingPicture.get());
}

}  // namespace utilities
