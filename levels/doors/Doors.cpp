/*
 * Runs the doors' opening and closing as coroutines written once in DoorBehaviour, with the steps
 * of a feature compiled in where a class has the matching field. Operate reads closed to pick the
 * sequence; Open and Close switch colliders, play a sound and a clip, wait, then write the flags
 * the next request reads. AutoClose links the two: Open starts it as its last step, and both
 * sequences stop a pending countdown when they begin. Trigger, release and flicker classes add
 * coroutines beside these, while OneShotDoor has a sequence of its own that keeps no state.
 */
#include "levels/doors/Doors.h"

#include <array>
#include <type_traits>

#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "levels/LevelNames.h"
#include "levels/LevelSteps.h"

namespace game {
namespace {

using engine::IEnumerator;
using engine::WaitForSeconds;
using level_names::kAutoClose;

// The family's features, told by the fields a class has.
template <class D>
concept WithPortal = requires(D d) { d.portal; };
template <class D>
concept WithCollider = requires(D d) { d.colliderObject; };
template <class D>
concept WithSecondCollider = requires(D d) { d.secondColliderObject; };
template <class D>
concept WithAutoClose = requires(D d) { d.autoCloseArmed; };
// One field stands for the whole feature: DescribeDoor also registers releaseObject and the three
// release methods under this concept, so a class that declares holdOpen must have them all.
template <class D>
concept WithHold = requires(D d) { d.holdOpen; };
template <class D>
concept WithFlicker = requires(D d) { d.flickerPending; };

// Counted from the end of an opening: with a 2 s clip the close starts 12 s after the request.
constexpr float kAutoCloseDelay = 10.0f;

// Does nothing for a class with neither field, so Open and Close can call it for every door.
template <class D>
void SwitchColliders(D& d, bool enabled) {
    if constexpr (WithCollider<D>) steps::SetCollider(d.colliderObject, enabled, "colliderObject");
    if constexpr (WithSecondCollider<D>) steps::SetCollider(d.secondColliderObject, enabled, "secondColliderObject");
}

// Fields of the family in the one order every class's scene data follows.
template <class D>
void DescribeDoor(engine::reflection::ClassBuilder<D, engine::MonoBehaviour>& c) {
    c.field("door", &D::door);
    // The branch is dropped at compile time for a class without the field, so the member it names
    // need not exist there.
    if constexpr (WithCollider<D>) c.field("colliderObject", &D::colliderObject);
    if constexpr (WithSecondCollider<D>) c.field("secondColliderObject", &D::secondColliderObject);
    c.field("openAnimation", &D::openAnimation);
    c.field("closeAnimation", &D::closeAnimation);
    c.field("closed", &D::closed);
    if constexpr (WithFlicker<D>) c.field("flickerPending", &D::flickerPending);
    if constexpr (WithAutoClose<D>) c.field("autoCloseArmed", &D::autoCloseArmed);
    if constexpr (WithHold<D>) c.field("holdOpen", &D::holdOpen);
    c.field("openSound", &D::openSound);
    c.field("closeSound", &D::closeSound);
    c.field("openVolume", &D::openVolume);
    c.field("closeVolume", &D::closeVolume);
    if constexpr (WithPortal<D>) c.field("portal", &D::portal);
    if constexpr (WithHold<D>) c.field("releaseObject", &D::releaseObject);
    if constexpr (WithFlicker<D>) {
        c.field("flickerCameraA", &D::flickerCameraA);
        c.field("flickerCameraB", &D::flickerCameraB);
        c.field("flickerObjectA", &D::flickerObjectA);
        c.field("flickerObjectB", &D::flickerObjectB);
        c.field("flickerEndObject", &D::flickerEndObject);
        c.field("flickerAudio", &D::flickerAudio);
        c.field("flickerEndSound", &D::flickerEndSound);
        c.field("flickerEndVolume", &D::flickerEndVolume);
    }
    c.method("Operate", &D::Operate);
    c.method("Open", &D::Open);
    c.method("Close", &D::Close);
    if constexpr (WithAutoClose<D>) c.method("AutoClose", &D::AutoClose);
    if constexpr (WithHold<D>) {
        c.method("ReleaseAndShow", &D::ReleaseAndShow);
        c.method("ReleaseAndHide", &D::ReleaseAndHide);
        c.method("Release", &D::Release);
    }
    if constexpr (WithFlicker<D>) c.method("Flicker", &D::Flicker);
    // Told by type, since no field sets it apart: TriggerDoor has the same parts as PortalDoor.
    if constexpr (std::is_same_v<D, TriggerDoor>) c.method("CloseAfterExit", &D::CloseAfterExit);
}

// A null collider counts as not being the player.
bool IsPlayer(const engine::Collider* other) {
    return other && other->gameObject()->CompareTag(level_names::kPlayerTag);
}

}  // namespace

template <class D>
void DoorBehaviour<D>::Describe(engine::reflection::ClassBuilder<D, engine::MonoBehaviour>& c) {
    DescribeDoor(c);
}

template <class D>
void DoorBehaviour<D>::Operate() {
    // closed keeps the old state while a sequence runs, so a call 1 s into a 2 s opening gets Open
    // again, not Close.
    StartCoroutine(closed ? Open() : Close());
}

template <class D>
IEnumerator DoorBehaviour<D>::Open() {
    D* d = static_cast<D*>(this);
    // Opened before the door moves, so that what lies behind it is not culled while the gap
    // widens.
    if constexpr (WithPortal<D>) steps::Need(d->portal, "portal").setOpen(true);
    // Runs beside the opening, not inside it: its waits add up to 3.3 s and must not hold back the
    // state changes below.
    if constexpr (WithFlicker<D>)
        if (d->flickerPending) StartCoroutine(d->Flicker());
    // Ends the countdown of an earlier opening, so that the 10 s run from the newest one.
    if constexpr (WithAutoClose<D>) StopCoroutine(kAutoClose);
    SwitchColliders(*d, false);
    steps::PlaySound(door, openSound, openVolume, "door", "openSound");
    steps::PlayClip(door, openAnimation, "door", "openAnimation");
    co_await WaitForSeconds(steps::LengthOf(openAnimation, "openAnimation"));
    closed = false;
    if constexpr (WithFlicker<D>) d->flickerPending = false;
    if constexpr (WithAutoClose<D>) d->autoCloseArmed = true;
    SwitchColliders(*d, true);
    // Comes after autoCloseArmed is set, which AutoClose checks, and starts it by name so that the
    // StopCoroutine calls by name can find it.
    if constexpr (WithAutoClose<D>) StartCoroutine(kAutoClose);
}

template <class D>
IEnumerator DoorBehaviour<D>::Close() {
    D* d = static_cast<D*>(this);
    // Clearing autoCloseArmed would not be enough: a door closed and reopened within the 10 s is
    // armed again when the old countdown runs out.
    if constexpr (WithAutoClose<D>) StopCoroutine(kAutoClose);
    SwitchColliders(*d, false);
    steps::PlaySound(door, closeSound, closeVolume, "door", "closeSound");
    steps::PlayClip(door, closeAnimation, "door", "closeAnimation");
    co_await WaitForSeconds(steps::LengthOf(closeAnimation, "closeAnimation"));
    closed = true;
    // Waits for the clip to end, because the view through the doorway stays open until then.
    if constexpr (WithPortal<D>) steps::Need(d->portal, "portal").setOpen(false);
    if constexpr (WithAutoClose<D>) d->autoCloseArmed = false;
    SwitchColliders(*d, true);
}

// The constraint lets the explicit instantiations below skip this member for ToggleDoor and
// SimpleDoor, which lack the part.
template <class D>
IEnumerator DoorBehaviour<D>::AutoClose()
requires std::is_base_of_v<DoorAutoClose, D>
{
    D* d = static_cast<D*>(this);
    // Ends the countdown instead of pausing it. A later release does not bring it back, which is
    // why Release starts Close itself.
    if constexpr (WithHold<D>)
        if (d->holdOpen) co_return;
    co_await WaitForSeconds(kAutoCloseDelay);
    // Close gets a coroutine of its own, so when it stops AutoClose by name the closing still goes
    // on.
    if (d->autoCloseArmed) StartCoroutine(Close());
}

// The template's definitions are in this source file, so a new class over DoorBehaviour needs a
// line here or its users fail to link.
template class DoorBehaviour<TriggerDoor>;
template class DoorBehaviour<PortalDoor>;
template class DoorBehaviour<ToggleDoor>;
template class DoorBehaviour<AutoCloseDoor>;
template class DoorBehaviour<FixedColliderDoor>;
template class DoorBehaviour<HoldOpenDoor>;
template class DoorBehaviour<DoubleDoor>;
template class DoorBehaviour<DoublePortalDoor>;
template class DoorBehaviour<SimpleDoor>;
template class DoorBehaviour<FlickerDoor>;

void TriggerDoor::OnTriggerEnter(engine::Collider* other) {
    if (IsPlayer(other) && closed) StartCoroutine(Open());
}

void TriggerDoor::OnTriggerExit(engine::Collider* other) { StartCoroutine(CloseAfterExit(other)); }

// The collider is read only before the wait, so it need not outlive that second.
IEnumerator TriggerDoor::CloseAfterExit(engine::Collider* other) {
    // Tested once, as the player leaves; not again after the wait.
    if (!IsPlayer(other) || closed) co_return;
    co_await WaitForSeconds(1.0f);
    StartCoroutine(Close());
}

void HoldOpenDoor::ReleaseAndShow() { StartCoroutine(Release(true)); }
void HoldOpenDoor::ReleaseAndHide() { StartCoroutine(Release(false)); }

IEnumerator HoldOpenDoor::Release(bool show) {
    co_await WaitForSeconds(0.7f);
    if (show)
        steps::Show(releaseObject, "releaseObject");
    else
        steps::Hide(releaseObject, "releaseObject");
    // From here on an opening that finishes gets its 10 s countdown, as AutoClose no longer
    // returns early.
    holdOpen = false;
    StartCoroutine(Close());
}

IEnumerator FlickerDoor::Flicker() {
    // Waits before steps 1 to 6; odd steps switch the cameras off and the objects on.
    static constexpr std::array<float, 6> kWaits = {2.0f, 0.15f, 0.15f, 0.15f, 0.35f, 0.5f};
    // The steps fall 2.0, 2.15, 2.3, 2.45, 2.8 and 3.3 s after the start. The number of waits has
    // to stay even, or the last step would leave the cameras off.
    for (std::size_t step = 0; step < kWaits.size(); ++step) {
        co_await WaitForSeconds(kWaits[step]);
        // The index counts from 0, so index 0 is step 1 and switches the cameras off.
        const bool camerasOn = step % 2 == 1;
        steps::SetCamera(flickerCameraA, camerasOn, "flickerCameraA");
        steps::SetCamera(flickerCameraB, camerasOn, "flickerCameraB");
        if (camerasOn) {
            steps::Hide(flickerObjectA, "flickerObjectA");
            steps::Hide(flickerObjectB, "flickerObjectB");
        } else {
            steps::Show(flickerObjectA, "flickerObjectA");
            steps::Show(flickerObjectB, "flickerObjectB");
        }
    }
    steps::Hide(flickerEndObject, "flickerEndObject");
    steps::PlaySound(flickerAudio, flickerEndSound, flickerEndVolume, "flickerAudio", "flickerEndSound");
}

// Lists colliderObject after openAnimation, unlike the family's order, so DescribeDoor cannot
// serve this class.
void OneShotDoor::Describe(engine::reflection::ClassBuilder<OneShotDoor, engine::MonoBehaviour>& c) {
    c.field("door", &OneShotDoor::door);
    c.field("openAnimation", &OneShotDoor::openAnimation);
    c.field("colliderObject", &OneShotDoor::colliderObject);
    c.method("Operate", &OneShotDoor::Operate);
    c.method("Play", &OneShotDoor::Play);
}

void OneShotDoor::Operate() { StartCoroutine(Play()); }

IEnumerator OneShotDoor::Play() {
    steps::SetCollider(colliderObject, false, "colliderObject");
    steps::PlayClip(door, openAnimation, "door", "openAnimation");
    co_await WaitForSeconds(steps::LengthOf(openAnimation, "openAnimation"));
    steps::SetCollider(colliderObject, true, "colliderObject");
}

}  // namespace game
