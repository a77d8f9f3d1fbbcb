/*
 * Switches scene objects and cameras on and off, either in one go or in coroutines that wait
 * between steps. Describe registers a class's fields and methods under string names, and Operate
 * is the entry: it makes the switches itself, starts a coroutine, or does both. No class stores
 * its progress in a field; how far a run has come lives in its coroutine, so calling Operate again
 * begins at the first step. The templates take the concrete class D as a parameter and are
 * instantiated explicitly here.
 */
#include "levels/sequences/ActivationSequences.h"

#include <string>
#include <type_traits>

#include "engine/render/Camera.h"
#include "levels/LevelSteps.h"

namespace game {
namespace {

using engine::IEnumerator;
using engine::WaitForSeconds;

// The actions name the field they follow, for the error of an unset one.
#define GAME_CAMERA(ref, on) steps::SetCamera(ref, on, #ref)

using steps::DescribeNumbered;

}  // namespace

void CameraTakeoverSequence::Describe(
    engine::reflection::ClassBuilder<CameraTakeoverSequence, engine::MonoBehaviour>& c) {
    using S = CameraTakeoverSequence;
    // Member pointers go in without names, so the list must stay in numeric order with no gap.
    // Entries 3 and 4 are camera holders, a different type from the rest.
    DescribeNumbered(c, &S::reference1, &S::reference2, &S::reference3, &S::reference4, &S::reference5,
                     &S::reference6, &S::reference7, &S::reference8, &S::reference9, &S::reference10, &S::reference11,
                     &S::reference12, &S::reference13, &S::reference14, &S::reference15, &S::reference16,
                     &S::reference17, &S::reference18, &S::reference19, &S::reference20);
    c.method("Operate", &S::Operate);
    c.method("Play", &S::Play);
}

void CameraTakeoverSequence::Operate() { StartCoroutine(Play()); }

// Counted from the start, the steps fall at 0, 0.2, 4.2, 6.2, 10.2, 21.2, 29.7 and 34.7 s.
// Changing one wait moves every later step.
IEnumerator CameraTakeoverSequence::Play() {
    GAME_SHOW(reference1);
    GAME_HIDE(reference10);
    GAME_HIDE(reference11);
    GAME_HIDE(reference9);
    GAME_HIDE(reference8);
    GAME_HIDE(reference7);
    co_await WaitForSeconds(0.2f);
    GAME_CAMERA(reference3, false);
    GAME_CAMERA(reference4, false);
    GAME_SHOW(reference2);
    co_await WaitForSeconds(4.0f);
    GAME_SHOW(reference5);
    // reference6 is an object, not a camera holder, so its Camera is looked up here. This run
    // enables the component but does not activate the object.
    steps::ComponentOf<engine::Camera>(reference6, "reference6", "Camera").setEnabled(true);
    co_await WaitForSeconds(2.0f);
    GAME_SHOW(reference12);
    GAME_SHOW(reference13);
    co_await WaitForSeconds(4.0f);
    // From here 14, 15, 16 and 17 hand over to one another: 14 for 11 s, 15 for 8.5 s, 16 for 5 s,
    // then 17 stays. References 18, 19 and 20 are added along the way and not hidden again.
    GAME_SHOW(reference18);
    GAME_SHOW(reference14);
    co_await WaitForSeconds(11.0f);
    GAME_HIDE(reference14);
    GAME_SHOW(reference19);
    GAME_SHOW(reference15);
    co_await WaitForSeconds(8.5f);
    GAME_HIDE(reference15);
    GAME_SHOW(reference20);
    GAME_SHOW(reference16);
    co_await WaitForSeconds(5.0f);
    GAME_HIDE(reference16);
    GAME_SHOW(reference17);
}

void StaggeredActivator::Describe(engine::reflection::ClassBuilder<StaggeredActivator, engine::MonoBehaviour>& c) {
    c.field("first", &StaggeredActivator::first);
    c.field("second", &StaggeredActivator::second);
    c.field("third", &StaggeredActivator::third);
    c.method("Operate", &StaggeredActivator::Operate);
    c.method("Stagger", &StaggeredActivator::Stagger);
}

void StaggeredActivator::Operate() {
    // Done before the coroutine starts, so with `first` unset Stagger is not started.
    GAME_SHOW(first);
    StartCoroutine(Stagger());
}

IEnumerator StaggeredActivator::Stagger() {
    co_await WaitForSeconds(1.0f);
    GAME_SHOW(second);
    co_await WaitForSeconds(1.0f);
    GAME_SHOW(third);
}

template <class D, bool Enable>
void CameraSetSwitch<D, Enable>::Describe(engine::reflection::ClassBuilder<D, engine::MonoBehaviour>& c) {
    DescribeNumbered(c, &D::reference1, &D::reference2, &D::reference3, &D::reference4, &D::reference5,
                     &D::reference6, &D::reference7);
    c.method("Operate", &D::Operate);
}

template <class D, bool Enable>
void CameraSetSwitch<D, Enable>::Operate() {
    GAME_CAMERA(reference1, Enable);
    GAME_CAMERA(reference2, Enable);
    GAME_CAMERA(reference3, Enable);
    // These names are written out by hand and must match the fields. `!Enable` makes 4 and 5 go
    // against the cameras while 6 and 7 follow them.
    steps::SetActive(reference4, !Enable, "reference4");
    steps::SetActive(reference5, !Enable, "reference5");
    steps::SetActive(reference6, Enable, "reference6");
    steps::SetActive(reference7, Enable, "reference7");
}

// The template bodies are in this source, not in the header, so both variants are instantiated
// here. A new class built on the template needs its own line, or its Describe and Operate are
// undefined at link time.
template class CameraSetSwitch<CameraSetDisabler, false>;
template class CameraSetSwitch<CameraSetEnabler, true>;

void TimedRevealSequence::Describe(engine::reflection::ClassBuilder<TimedRevealSequence, engine::MonoBehaviour>& c) {
    using S = TimedRevealSequence;
    DescribeNumbered(c, &S::reference1, &S::reference2, &S::reference3, &S::reference4, &S::reference5,
                     &S::reference6, &S::reference7, &S::reference8, &S::reference9, &S::reference10, &S::reference11,
                     &S::reference12, &S::reference13);
    c.method("Operate", &S::Operate);
    c.method("Reveal", &S::Reveal);
}

void TimedRevealSequence::Operate() { StartCoroutine(Reveal()); }

// The order is not numeric, which matters when a reference is unset: with reference1 empty, 7 and
// 8 are already hidden and 9 shown, but the later switches and the delayed reference6 do not
// happen.
IEnumerator TimedRevealSequence::Reveal() {
    GAME_HIDE(reference7);
    GAME_HIDE(reference8);
    GAME_SHOW(reference9);
    GAME_HIDE(reference1);
    GAME_HIDE(reference2);
    GAME_SHOW(reference3);
    GAME_SHOW(reference4);
    GAME_SHOW(reference5);
    GAME_SHOW(reference10);
    GAME_SHOW(reference11);
    GAME_SHOW(reference12);
    GAME_SHOW(reference13);
    co_await WaitForSeconds(5.5f);
    GAME_SHOW(reference6);
}

void ShowHideSwitch::Describe(engine::reflection::ClassBuilder<ShowHideSwitch, engine::MonoBehaviour>& c) {
    DescribeNumbered(c, &ShowHideSwitch::reference1, &ShowHideSwitch::reference2);
    c.method("Operate", &ShowHideSwitch::Operate);
}

// The show comes before the hide, so if both fields name the same object it ends up hidden.
void ShowHideSwitch::Operate() {
    GAME_SHOW(reference1);
    GAME_HIDE(reference2);
}

void AlternatingPairLoop::Describe(engine::reflection::ClassBuilder<AlternatingPairLoop, engine::MonoBehaviour>& c) {
    c.field("first", &AlternatingPairLoop::first);
    c.field("second", &AlternatingPairLoop::second);
    c.method("Operate", &AlternatingPairLoop::Operate);
    c.method("ShowFirst", &AlternatingPairLoop::ShowFirst);
    c.method("ShowSecond", &AlternatingPairLoop::ShowSecond);
    c.method("Restart", &AlternatingPairLoop::Restart);
}

void AlternatingPairLoop::Operate() { StartCoroutine(ShowFirst()); }

// Sets both objects whatever state they were in, then starts the other phase as a new coroutine
// and ends, so the phases do not nest. A full cycle takes 60 s: `first` at 0, `second` at 30,
// `first` again at 60.
IEnumerator AlternatingPairLoop::ShowFirst() {
    GAME_SHOW(first);
    GAME_HIDE(second);
    co_await WaitForSeconds(30.0f);
    StartCoroutine(ShowSecond());
}

IEnumerator AlternatingPairLoop::ShowSecond() {
    GAME_HIDE(first);
    GAME_SHOW(second);
    co_await WaitForSeconds(30.0f);
    Restart();
}

void AlternatingPairLoop::Restart() { StartCoroutine(ShowFirst()); }

template <class D>
void StagedShow<D>::Describe(engine::reflection::ClassBuilder<D, engine::MonoBehaviour>& c) {
    DescribeNumbered(c, &D::reference1, &D::reference2, &D::reference3, &D::reference4);
    c.method("Operate", &D::Operate);
    c.method("Stages", &D::Stages);
}

template <class D>
void StagedShow<D>::Operate() {
    StartCoroutine(Stages());
}

// A class built on this template must supply three stage lengths in kStages. For StagedShowLong
// the changes fall at 25.33, 52.86 and 71.49 s; for StagedShowShort at 10, 22 and 40 s.
template <class D>
IEnumerator StagedShow<D>::Stages() {
    GAME_SHOW(reference4);
    GAME_SHOW(reference1);
    co_await WaitForSeconds(D::kStages[0]);
    GAME_HIDE(reference1);
    GAME_SHOW(reference2);
    co_await WaitForSeconds(D::kStages[1]);
    GAME_HIDE(reference2);
    GAME_SHOW(reference3);
    co_await WaitForSeconds(D::kStages[2]);
    GAME_HIDE(reference3);
}

template class StagedShow<StagedShowLong>;
template class StagedShow<StagedShowShort>;

void DelayedSwap::Describe(engine::reflection::ClassBuilder<DelayedSwap, engine::MonoBehaviour>& c) {
    DescribeNumbered(c, &DelayedSwap::reference1, &DelayedSwap::reference2);
    c.method("Operate", &DelayedSwap::Operate);
    c.method("Swap", &DelayedSwap::Swap);
}
void DelayedSwap::Operate() { StartCoroutine(Swap()); }
IEnumerator DelayedSwap::Swap() {
    GAME_HIDE(reference1);
    co_await WaitForSeconds(0.5f);
    GAME_SHOW(reference2);
}

template <class D, bool Show>
void TargetSwitch<D, Show>::Describe(engine::reflection::ClassBuilder<D, engine::MonoBehaviour>& c) {
    c.field("target", &D::target);
    c.method("Operate", &D::Operate);
}

template <class D, bool Show>
void TargetSwitch<D, Show>::Operate() {
    steps::SetActive(target, Show, "target");
}

// HideTarget and HideTargetB behave alike but are separate classes, since D differs, so each needs
// its own instantiation.
template class TargetSwitch<HideTarget, false>;
template class TargetSwitch<HideTargetB, false>;
template class TargetSwitch<ShowTarget, true>;

void BulkStateSwitch::Describe(engine::reflection::ClassBuilder<BulkStateSwitch, engine::MonoBehaviour>& c) {
    using S = BulkStateSwitch;
    DescribeNumbered(c, &S::reference1, &S::reference2, &S::reference3, &S::reference4, &S::reference5,
                     &S::reference6, &S::reference7, &S::reference8, &S::reference9, &S::reference10, &S::reference11,
                     &S::reference12, &S::reference13, &S::reference14, &S::reference15, &S::reference16);
    c.method("Operate", &S::Operate);
}

// Makes 5 hides and 11 shows in one call with no wait. Reference 12 comes last, so if it is unset
// the other fifteen are already switched; an unset reference1 leaves them all as they were.
void BulkStateSwitch::Operate() {
    GAME_HIDE(reference1);
    GAME_HIDE(reference2);
    GAME_SHOW(reference3);
    GAME_SHOW(reference4);
    GAME_HIDE(reference5);
    GAME_SHOW(reference6);
    GAME_SHOW(reference7);
    GAME_HIDE(reference8);
    GAME_SHOW(reference9);
    GAME_SHOW(reference10);
    GAME_SHOW(reference11);
    GAME_SHOW(reference14);
    GAME_SHOW(reference13);
    GAME_SHOW(reference15);
    GAME_SHOW(reference16);
    GAME_HIDE(reference12);
}

template <class D, bool Show>
void DelayedSwitch<D, Show>::Describe(engine::reflection::ClassBuilder<D, engine::MonoBehaviour>& c) {
    c.field("delay", &D::delay);
    c.field("target", &D::target);
    c.method("Operate", &D::Operate);
    c.method("Wait", &D::Wait);
    c.method("Apply", &D::Apply);
}

template <class D, bool Show>
void DelayedSwitch<D, Show>::Operate() {
    StartCoroutine(Wait());
}

template <class D, bool Show>
IEnumerator DelayedSwitch<D, Show>::Wait() {
    co_await WaitForSeconds(delay);
    Apply();
}

template <class D, bool Show>
void DelayedSwitch<D, Show>::Apply() {
    // `target` is read after the wait, so a reference changed during the delay is the one that
    // gets switched.
    steps::SetActive(target, Show, "target");
}

template class DelayedSwitch<DelayedHide, false>;
template class DelayedSwitch<DelayedShow, true>;

template <class D>
void TimedShowAnd<D>::Describe(engine::reflection::ClassBuilder<D, engine::MonoBehaviour>& c) {
    c.field("hideDelay", &D::hideDelay);
    c.field("showDelay", &D::showDelay);
    c.field("showTarget", &D::showTarget);
    c.field("hideTarget", &D::hideTarget);
    c.method("Operate", &D::Operate);
    c.method("ShowLater", &D::ShowLater);
    // The test must be `if constexpr` and depend on D: TimedShowAndDestroy has no HideLater, and
    // the branch not taken is dropped instead of failing to compile.
    if constexpr (std::is_same_v<D, TimedShowAndHide>)
        c.method("HideLater", &D::HideLater);
    else
        c.method("DestroyLater", &D::DestroyLater);
}

template <class D>
void TimedShowAnd<D>::Operate() {
    // With showDelay 5 and hideDelay 2, the hide comes at 2 s and the show at 5 s, although
    // ShowLater is started first.
    StartCoroutine(ShowLater());
    // The second timer is a member of D, not of this template. The cast holds because D derives
    // from TimedShowAnd<D>.
    D* d = static_cast<D*>(this);
    if constexpr (std::is_same_v<D, TimedShowAndHide>)
        StartCoroutine(d->HideLater());
    else
        StartCoroutine(d->DestroyLater());
}

template <class D>
IEnumerator TimedShowAnd<D>::ShowLater() {
    co_await WaitForSeconds(showDelay);
    GAME_SHOW(showTarget);
}

template class TimedShowAnd<TimedShowAndHide>;
template class TimedShowAnd<TimedShowAndDestroy>;

IEnumerator TimedShowAndHide::HideLater() {
    co_await WaitForSeconds(hideDelay);
    GAME_HIDE(hideTarget);
}

IEnumerator TimedShowAndDestroy::DestroyLater() {
    co_await WaitForSeconds(hideDelay);
    // Destroys the object where HideLater switches it off, so it cannot be shown again afterwards.
    engine::Object::Destroy(&steps::Need(hideTarget, "hideTarget"));
}

#undef GAME_SHOW
#undef GAME_HIDE
#undef GAME_CAMERA

}  // namespace game
