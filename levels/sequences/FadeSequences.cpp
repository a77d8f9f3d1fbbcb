/*
 * Runs toggles, a counted gate and timed scenes as coroutines started by Operate, several of them
 * darkening the screen through the static FadeScreen. The two toggles alternate between a forward
 * and a back run by a flag that flips at the end of each. StagedReveal lowers the counter that
 * FadeGate reads, and CutsceneStep plays its scene once when its lock count is 0. The counters are
 * shared by all instances and are reset in each owner's Awake, so a lowering has to come after
 * that. The fade state is shared too, so fades started by overlapping runs act on the same screen.
 */
#include "levels/sequences/FadeSequences.h"

#include "engine/runtime/FrameHooks.h"
#include "levels/LevelSteps.h"
#include "shell/flow/FadeScreen.h"

namespace game {

using engine::IEnumerator;
using engine::MonoBehaviour;
using engine::WaitForSeconds;

namespace {

#define GAME_COLLIDER(ref, on) steps::SetCollider(ref, on, #ref)
// The # operator passes the argument's own text, so GAME_SOUND(audioHolder, hintSound, 1.0f) also
// hands over "audioHolder" and "hintSound".
#define GAME_SOUND(holder, clip, volume) steps::PlaySound(holder, clip, volume, #holder, #clip)

// Every writer of the two counters pulls this file in, so the stand-in's reset covers them.
const bool joinedReset = (engine::detail::FrameHooks::AddReset([] {
                              // Sets the same starting values as the two ResetCounter methods, but
                              // needs no instance to be awake.
                              FadeGate::counter = FadeGate::kInitialCounter;
                              CutsceneStep::lockCount = CutsceneStep::kInitialLockCount;
                          }),
                          true);

}  // namespace

void FadeSwapToggle::Describe(engine::reflection::ClassBuilder<FadeSwapToggle, MonoBehaviour>& c) {
    c.field("colliderObject", &FadeSwapToggle::colliderObject);
    c.field("secondColliderObject", &FadeSwapToggle::secondColliderObject);
    c.field("midHidden", &FadeSwapToggle::midHidden);
    c.field("midShownA", &FadeSwapToggle::midShownA);
    c.field("midShownB", &FadeSwapToggle::midShownB);
    c.field("startShown", &FadeSwapToggle::startShown);
    c.field("startHidden", &FadeSwapToggle::startHidden);
    c.field("forwardNext", &FadeSwapToggle::forwardNext);
    c.field("audioHolder", &FadeSwapToggle::audioHolder);
    c.field("forwardSound", &FadeSwapToggle::forwardSound);
    c.field("backSound", &FadeSwapToggle::backSound);
    c.method("Operate", &FadeSwapToggle::Operate);
    c.method("Forward", &FadeSwapToggle::Forward);
    c.method("Back", &FadeSwapToggle::Back);
}

// The direction is chosen at the call, and forwardNext flips only near the end of a run, so a call
// made midway starts the same direction again. Operate does not test for this; the runs switch a
// collider off while they last.
void FadeSwapToggle::Operate() { StartCoroutine(forwardNext ? Forward() : Back()); }

// Switches one pair at once and the mid objects only after the wait, between the fade out and the
// fade in. The length of forwardSound therefore sets how long the dark part lasts.
IEnumerator FadeSwapToggle::Forward() {
    GAME_COLLIDER(colliderObject, false);
    GAME_COLLIDER(secondColliderObject, false);
    GAME_SHOW(startShown);
    GAME_HIDE(startHidden);
    FadeScreen::FadeOutNow();
    GAME_SOUND(audioHolder, forwardSound, kForwardVolume);
    // Dark for the sound's length, covered or not: the fade in starts from the opacity reached.
    co_await WaitForSeconds(GAME_LENGTH(forwardSound));
    GAME_HIDE(midHidden);
    GAME_SHOW(midShownA);
    GAME_SHOW(midShownB);
    FadeScreen::FadeInNow();
    // Flipped before the colliders come back, so an Operate that arrives through them already
    // takes the other direction.
    forwardNext = false;
    GAME_COLLIDER(colliderObject, true);
    GAME_COLLIDER(secondColliderObject, true);
}

// Sets the same five objects the opposite way in the same two stages, timed by backSound. It
// leaves secondColliderObject alone, which Forward has switched on again by its end.
IEnumerator FadeSwapToggle::Back() {
    GAME_COLLIDER(colliderObject, false);
    GAME_HIDE(startShown);
    GAME_SHOW(startHidden);
    FadeScreen::FadeOutNow();
    GAME_SOUND(audioHolder, backSound, kBackVolume);
    co_await WaitForSeconds(GAME_LENGTH(backSound));
    GAME_SHOW(midHidden);
    GAME_HIDE(midShownA);
    GAME_HIDE(midShownB);
    FadeScreen::FadeInNow();
    forwardNext = true;
    GAME_COLLIDER(colliderObject, true);
}

void SwapToggle::Describe(engine::reflection::ClassBuilder<SwapToggle, MonoBehaviour>& c) {
    c.field("colliderObject", &SwapToggle::colliderObject);
    c.field("secondColliderObject", &SwapToggle::secondColliderObject);
    c.field("duringObject", &SwapToggle::duringObject);
    c.field("endShown", &SwapToggle::endShown);
    c.field("startShown", &SwapToggle::startShown);
    c.field("startHidden", &SwapToggle::startHidden);
    c.field("forwardNext", &SwapToggle::forwardNext);
    c.field("audioHolder", &SwapToggle::audioHolder);
    c.field("forwardSound", &SwapToggle::forwardSound);
    c.field("backSound", &SwapToggle::backSound);
    c.method("Operate", &SwapToggle::Operate);
    c.method("Forward", &SwapToggle::Forward);
    c.method("Back", &SwapToggle::Back);
}

// Same choice as in FadeSwapToggle: the flag changes only once a run has waited out its sound.
void SwapToggle::Operate() { StartCoroutine(forwardNext ? Forward() : Back()); }

// The scheme of FadeSwapToggle without the fade, so every switch happens in view. duringObject is
// visible just for the length of the sound, and endShown appears when it is over.
IEnumerator SwapToggle::Forward() {
    GAME_COLLIDER(colliderObject, false);
    GAME_COLLIDER(secondColliderObject, false);
    GAME_SHOW(duringObject);
    GAME_SHOW(startShown);
    GAME_HIDE(startHidden);
    // The volumes are borrowed from FadeSwapToggle, so changing them there changes both toggles.
    GAME_SOUND(audioHolder, forwardSound, FadeSwapToggle::kForwardVolume);
    co_await WaitForSeconds(GAME_LENGTH(forwardSound));
    GAME_SHOW(endShown);
    forwardNext = false;
    GAME_COLLIDER(colliderObject, true);
    GAME_COLLIDER(secondColliderObject, true);
    GAME_HIDE(duringObject);
}

IEnumerator SwapToggle::Back() {
    GAME_COLLIDER(colliderObject, false);
    GAME_HIDE(startShown);
    GAME_SHOW(startHidden);
    // Hidden at the start of the way back, although Forward shows it at the end; Back changes no
    // object after its wait except the collider.
    GAME_HIDE(endShown);
    GAME_SOUND(audioHolder, backSound, FadeSwapToggle::kBackVolume);
    co_await WaitForSeconds(GAME_LENGTH(backSound));
    forwardNext = true;
    GAME_COLLIDER(colliderObject, true);
}

void FadeGate::Describe(engine::reflection::ClassBuilder<FadeGate, MonoBehaviour>& c) {
    c.staticField("counter", &FadeGate::counter);
    c.field("gateActive", &FadeGate::gateActive);
    c.field("audioHolder", &FadeGate::audioHolder);
    c.field("hintSound", &FadeGate::hintSound);
    c.field("revealObject", &FadeGate::revealObject);
    c.method("ResetCounter", &FadeGate::ResetCounter);
    c.method("Operate", &FadeGate::Operate);
    c.method("Run", &FadeGate::Run);
}

// Each gate that wakes sets the counter back for all gates and discards any lowering made before.
void FadeGate::Awake() { ResetCounter(); }

void FadeGate::ResetCounter() { counter = kInitialCounter; }

void FadeGate::Operate() { StartCoroutine(Run()); }

// Reacts to two values only: at 2 it plays the hint sound, at 1 it darkens the screen and reveals
// the object, and at any other value, or with gateActive false, it does nothing. The counter is
// not changed here, so calling again at the same value repeats the same reaction.
IEnumerator FadeGate::Run() {
    if (counter == 2 && gateActive) GAME_SOUND(audioHolder, hintSound, 1.0f);
    if (counter == 1 && gateActive) {
        FadeScreen::FadeOutNow();
        // Gives the fade a second before the object appears. The run ends without fading back in.
        co_await WaitForSeconds(1.0f);
        GAME_SHOW(revealObject);
    }
}

void StagedReveal::Describe(engine::reflection::ClassBuilder<StagedReveal, MonoBehaviour>& c) {
    c.field("hideAtStart", &StagedReveal::hideAtStart);
    c.field("showAtStart", &StagedReveal::showAtStart);
    c.field("animatedObject", &StagedReveal::animatedObject);
    c.field("showAfter", &StagedReveal::showAfter);
    c.field("revealAnimation", &StagedReveal::revealAnimation);
    c.field("revealSound", &StagedReveal::revealSound);
    c.field("endObject1", &StagedReveal::endObject1);
    c.field("endObject2", &StagedReveal::endObject2);
    c.field("endObject3", &StagedReveal::endObject3);
    c.field("endObject4", &StagedReveal::endObject4);
    c.field("endObject5", &StagedReveal::endObject5);
    c.field("endObject6", &StagedReveal::endObject6);
    c.field("endObject7", &StagedReveal::endObject7);
    c.field("endObject8", &StagedReveal::endObject8);
    c.field("endObject9", &StagedReveal::endObject9);
    c.field("endObject10", &StagedReveal::endObject10);
    c.field("endObject11", &StagedReveal::endObject11);
    c.field("endObject12", &StagedReveal::endObject12);
    c.method("Operate", &StagedReveal::Operate);
    c.method("Run", &StagedReveal::Run);
}

void StagedReveal::Operate() { StartCoroutine(Run()); }

// The sound and the animation both use animatedObject, but the wait takes the animation's length,
// so a longer sound runs on past the reveal.
IEnumerator StagedReveal::Run() {
    GAME_HIDE(hideAtStart);
    GAME_SHOW(showAtStart);
    GAME_SOUND(animatedObject, revealSound, 1.0f);
    GAME_PLAY(revealAnimation, animatedObject);
    co_await WaitForSeconds(GAME_LENGTH(revealAnimation));
    GAME_SHOW(showAfter);
    // Lowered only once the animation is over, so a gate operated during it still sees the old
    // value. If the counter stood at 2, the gate's next Operate fades instead of playing its hint.
    // Every finished run lowers it again, as nothing here limits repeats.
    --FadeGate::counter;
    // The numbers are names, not an order in time: the twelve objects below switch together with
    // no wait between them. The counter is already lowered, so an unset reference among them does
    // not take that back.
    GAME_SHOW(endObject1);
    GAME_HIDE(endObject2);
    GAME_SHOW(endObject3);
    GAME_HIDE(endObject4);
    GAME_SHOW(endObject8);
    GAME_HIDE(endObject9);
    GAME_SHOW(endObject6);
    GAME_HIDE(endObject7);
    GAME_SHOW(endObject5);
    GAME_SHOW(endObject10);
    GAME_SHOW(endObject11);
    GAME_SHOW(endObject12);
}

void CutsceneStep::Describe(engine::reflection::ClassBuilder<CutsceneStep, MonoBehaviour>& c) {
    c.staticField("lockCount", &CutsceneStep::lockCount);
    c.field("available", &CutsceneStep::available);
    c.field("hintObjectA", &CutsceneStep::hintObjectA);
    c.field("stage1", &CutsceneStep::stage1);
    c.field("stage2", &CutsceneStep::stage2);
    c.field("stage3", &CutsceneStep::stage3);
    c.field("stage4", &CutsceneStep::stage4);
    c.field("darkHidden", &CutsceneStep::darkHidden);
    c.field("darkShown", &CutsceneStep::darkShown);
    c.field("fadeHidden", &CutsceneStep::fadeHidden);
    c.field("startHidden1", &CutsceneStep::startHidden1);
    c.field("startShown1", &CutsceneStep::startShown1);
    c.field("startHidden2", &CutsceneStep::startHidden2);
    c.field("startShown2", &CutsceneStep::startShown2);
    c.field("startHidden3", &CutsceneStep::startHidden3);
    c.field("startHidden4", &CutsceneStep::startHidden4);
    c.field("startHidden5", &CutsceneStep::startHidden5);
    c.field("startShown3", &CutsceneStep::startShown3);
    c.field("startShown4", &CutsceneStep::startShown4);
    c.field("endShown", &CutsceneStep::endShown);
    c.field("animatedObject", &CutsceneStep::animatedObject);
    c.field("endAnimation", &CutsceneStep::endAnimation);
    c.field("hintHidden", &CutsceneStep::hintHidden);
    c.field("hintObjectB", &CutsceneStep::hintObjectB);
    c.field("startShown5", &CutsceneStep::startShown5);
    c.field("stage2Extra", &CutsceneStep::stage2Extra);
    c.field("stage3Extra", &CutsceneStep::stage3Extra);
    c.field("stage4Extra", &CutsceneStep::stage4Extra);
    c.method("ResetCounter", &CutsceneStep::ResetCounter);
    c.method("Operate", &CutsceneStep::Operate);
    c.method("PlayScene", &CutsceneStep::PlayScene);
    c.method("PlayLockedHint", &CutsceneStep::PlayLockedHint);
}

// An unlock that arrives before this Awake is overwritten, and the step stays locked until it is
// lowered again.
void CutsceneStep::Awake() { ResetCounter(); }

void CutsceneStep::ResetCounter() { lockCount = kInitialLockCount; }

// Locked gives the hint, unlocked plays the scene the first time, and unlocked with available
// cleared does nothing. The last case holds while the scene is running.
void CutsceneStep::Operate() {
    if (lockCount != 0) {
        StartCoroutine(PlayLockedHint());
    } else if (available) {
        // Cleared before the start so that a second Operate during the scene finds nothing to do;
        // a scene that stops early is not offered again.
        available = false;
        StartCoroutine(PlayScene());
    }
}

IEnumerator CutsceneStep::PlayLockedHint() {
    GAME_HIDE(hintHidden);
    GAME_SHOW(hintObjectA);
    GAME_SHOW(hintObjectB);
    co_await WaitForSeconds(kHintSeconds);
    // An earlier hint's end also ends what a later one shows.
    GAME_HIDE(hintObjectA);
    GAME_HIDE(hintObjectB);
    GAME_SHOW(hintHidden);
}

// The waits add up to 46.8 s: 39.3 s for the first three stages, then 7.5 s for stage4, which
// stays on through the fade. Each stage is hidden as the next is shown, while the extras are only
// ever switched on here.
IEnumerator CutsceneStep::PlayScene() {
    GAME_HIDE(startHidden1);
    GAME_SHOW(startShown1);
    GAME_HIDE(startHidden2);
    GAME_SHOW(startShown2);
    GAME_HIDE(startHidden3);
    GAME_HIDE(startHidden4);
    GAME_SHOW(startShown4);
    // The same object that a hint hides and brings back; the scene hides it and does not show it
    // again.
    GAME_HIDE(hintHidden);
    GAME_SHOW(startShown3);
    GAME_HIDE(startHidden5);
    GAME_SHOW(stage1);
    GAME_SHOW(startShown5);
    co_await WaitForSeconds(17.3f);
    GAME_HIDE(stage1);
    GAME_SHOW(stage2);
    GAME_SHOW(stage2Extra);
    co_await WaitForSeconds(16.5f);
    GAME_HIDE(stage2);
    GAME_SHOW(stage3);
    GAME_SHOW(stage3Extra);
    co_await WaitForSeconds(5.5f);
    GAME_HIDE(stage3);
    GAME_SHOW(stage4);
    GAME_SHOW(stage4Extra);
    co_await WaitForSeconds(3.0f);
    // Direction and speed are written directly instead of calling FadeOutNow, so that kFadeSpeed
    // applies.
    FadeScreen::FadeDirection = 1;
    FadeScreen::FadeSpeed = kFadeSpeed;
    GAME_HIDE(fadeHidden);
    // The fade has 1 s before darkHidden and darkShown are switched, and another 0.5 s passes
    // before the direction turns, so the switch falls between the two fades.
    co_await WaitForSeconds(1.0f);
    GAME_HIDE(darkHidden);
    GAME_SHOW(darkShown);
    co_await WaitForSeconds(0.5f);
    FadeScreen::FadeDirection = -1;
    FadeScreen::FadeSpeed = kFadeSpeed;
    GAME_PLAY(endAnimation, animatedObject);
    // A fixed 3 s from the start of the fade back, whatever the length of endAnimation; stage4 is
    // hidden only after it.
    co_await WaitForSeconds(3.0f);
    GAME_HIDE(stage4);
    GAME_SHOW(endShown);
    // Locks the step again, from 0 to 1, so a later Operate gives the hint instead of doing
    // nothing. The scene itself cannot return even if the count is lowered once more, because
    // available stays false.
    ++lockCount;
}

}  // namespace game
