/*
 * Runs sequences that hide, show, animate and sound scene objects according to shared integer
 * counts. Two of the counts are owned here and return to a starting value both through a
 * registered hook and in Awake; the two that the countdown clip steps lower belong to other
 * classes. One sequence chooses its ending from the count as it starts, the clip steps lower a
 * count once their clip is over, and the last polls its count every frame. The counts are static,
 * so instances affect one another, and a lowering made before an owner's Awake is lost.
 */
#include "levels/sequences/CountedSequences.h"

#include "engine/runtime/FrameHooks.h"
#include "levels/LevelSteps.h"
#include "levels/sequences/CountPickups.h"
#include "shell/flow/FadeTransition.h"

namespace game {

using engine::IEnumerator;
using engine::MonoBehaviour;
using engine::WaitForSeconds;

namespace {

// The comma expression registers the hook while statics are initialised and then yields true,
// merely to give the constant a value.
const bool joinedReset = (engine::detail::FrameHooks::AddReset([] {
                              BranchingClipSequence::Count = BranchingClipSequence::kInitialCount;
                              // This sets 6, not the 7 of Begin. At 6 Poll would already run step
                              // six, so Begin has to raise the count before the first Poll.
                              StepCountdownSequence::Count = StepCountdownSequence::kLoadedCount;
                          }),
                          true);

}  // namespace

void BranchingClipSequence::Describe(engine::reflection::ClassBuilder<BranchingClipSequence, MonoBehaviour>& c) {
    c.staticField("Count", &BranchingClipSequence::Count);
    c.field("triggerHide", &BranchingClipSequence::triggerHide);
    c.field("triggerActor", &BranchingClipSequence::triggerActor);
    c.field("triggerClip", &BranchingClipSequence::triggerClip);
    c.field("triggerShow1", &BranchingClipSequence::triggerShow1);
    c.field("triggerShow2", &BranchingClipSequence::triggerShow2);
    c.field("triggerShow3", &BranchingClipSequence::triggerShow3);
    c.field("triggerShow4", &BranchingClipSequence::triggerShow4);
    c.field("triggerHide2", &BranchingClipSequence::triggerHide2);
    c.field("triggerShow5", &BranchingClipSequence::triggerShow5);
    c.field("playHide", &BranchingClipSequence::playHide);
    c.field("playActor", &BranchingClipSequence::playActor);
    c.field("afterClip", &BranchingClipSequence::afterClip);
    c.field("beforeClip", &BranchingClipSequence::beforeClip);
    c.field("beforeShow", &BranchingClipSequence::beforeShow);
    c.field("afterActor", &BranchingClipSequence::afterActor);
    c.field("afterFollowClip", &BranchingClipSequence::afterFollowClip);
    c.method("ResetCounter", &BranchingClipSequence::ResetCounter);
    c.method("Trigger", &BranchingClipSequence::Trigger);
    c.method("Operate", &BranchingClipSequence::Operate);
    c.method("Play", &BranchingClipSequence::Play);
}

// Each instance that wakes resets the count for all of them, so one created after a Trigger takes
// the others back to the first ending.
void BranchingClipSequence::Awake() { ResetCounter(); }

void BranchingClipSequence::ResetCounter() { Count = kInitialCount; }

void BranchingClipSequence::Trigger() {
    GAME_HIDE(triggerHide);
    GAME_PLAY(triggerClip, triggerActor);
    // Lowered only after the hide and the clip start: a call that stops at one of those leaves the
    // count alone, while one that stops at a later show has already changed it.
    --Count;
    GAME_SHOW(triggerShow1);
    GAME_SHOW(triggerShow2);
    GAME_SHOW(triggerShow3);
    GAME_SHOW(triggerShow4);
    GAME_HIDE(triggerHide2);
    GAME_SHOW(triggerShow5);
}

// Nothing here checks for a run in progress, so a second call starts a second, overlapping Play.
void BranchingClipSequence::Operate() { StartCoroutine(Play()); }

IEnumerator BranchingClipSequence::Play() {
    // Only a count of exactly 0 gives false: 1 after a reset gives true, and one Trigger then
    // lowers it to 0. The value is read once at the start, so a Trigger during the clip affects
    // the next run, not this one.
    const bool beforeTrigger = Count != 0;
    GAME_HIDE(playHide);
    if (beforeTrigger) {
        GAME_PLAY(beforeClip, playActor);
        co_await WaitForSeconds(GAME_LENGTH(beforeClip));
        GAME_SHOW(beforeShow);
        // Only this branch brings playHide back; the other one leaves it hidden.
        GAME_SHOW(playHide);
    } else {
        GAME_PLAY(afterClip, playActor);
        co_await WaitForSeconds(GAME_LENGTH(afterClip));
        // Starts on a second actor once the first clip has run its length. No wait follows because
        // nothing depends on its end.
        GAME_PLAY(afterFollowClip, afterActor);
    }
}

// Registers the shared fields as members of D and lets D add its own finale fields before the
// methods. D must supply Count, DescribeFinale and Finale; they are not virtual and are bound at
// compile time.
template <class D>
void CountdownClipStep<D>::Describe(engine::reflection::ClassBuilder<D, MonoBehaviour>& c) {
    c.field("startHide", &D::startHide);
    c.field("startShow", &D::startShow);
    c.field("actor", &D::actor);
    c.field("afterShow", &D::afterShow);
    c.field("clip", &D::clip);
    c.field("sound", &D::sound);
    D::DescribeFinale(c);
    c.method("Operate", &D::Operate);
    c.method("Play", &D::Play);
}

template <class D>
void CountdownClipStep<D>::Operate() {
    StartCoroutine(Play());
}

// Works on D's count without knowing who owns it. With the count at 3, three finished runs read 3,
// 2 and 1, and the second of them runs the finale.
template <class D>
IEnumerator CountdownClipStep<D>::Play() {
    GAME_HIDE(startHide);
    GAME_SHOW(startShow);
    steps::PlaySound(actor, sound, 1.0f, "actor", "sound");
    GAME_PLAY(clip, actor);
    // The wait follows the clip's length, not the sound's, so a longer sound is still playing when
    // the count drops.
    co_await WaitForSeconds(GAME_LENGTH(clip));
    GAME_SHOW(afterShow);
    // Count() returns a reference, so the decrement changes the owner's variable and read keeps
    // the value from before it.
    const int read = D::Count()--;
    // Testing the old value for equality makes the finale belong to the step from 2 to 1; runs
    // that read another value skip it. The cast is valid because D derives from this template.
    if (read == 2) static_cast<D*>(this)->Finale();
}

// The template bodies exist only in this source file, so each further derived step needs its own
// instantiation line here or it will not link.
template class CountdownClipStep<CountdownClipStepA>;
template class CountdownClipStep<CountdownClipStepB>;

// Must return the variable itself, not a copy, or the decrement in Play would be lost.
int& CountdownClipStepA::Count() { return CountedFadeTransition::RemainingCount; }

// Registration follows the declaration order in the class, which differs from the order Finale
// uses.
void CountdownClipStepA::DescribeFinale(engine::reflection::ClassBuilder<CountdownClipStepA, MonoBehaviour>& c) {
    c.field("finaleShow1", &CountdownClipStepA::finaleShow1);
    c.field("finaleHide1", &CountdownClipStepA::finaleHide1);
    c.field("finaleShow2", &CountdownClipStepA::finaleShow2);
    c.field("finaleHide2", &CountdownClipStepA::finaleHide2);
    c.field("finaleShow5", &CountdownClipStepA::finaleShow5);
    c.field("finaleShow4", &CountdownClipStepA::finaleShow4);
    c.field("finaleHide4", &CountdownClipStepA::finaleHide4);
    c.field("finaleShow3", &CountdownClipStepA::finaleShow3);
    c.field("finaleHide3", &CountdownClipStepA::finaleHide3);
    c.field("finaleShow6", &CountdownClipStepA::finaleShow6);
    c.field("finaleShow7", &CountdownClipStepA::finaleShow7);
}

// Switches everything in one go, without waits. The count is already lowered by now, so a finale
// that stops at an unset reference is not repeated by the next run, which reads 1.
void CountdownClipStepA::Finale() {
    GAME_SHOW(finaleShow1);
    GAME_HIDE(finaleHide1);
    GAME_SHOW(finaleShow2);
    GAME_HIDE(finaleHide2);
    GAME_SHOW(finaleShow3);
    GAME_HIDE(finaleHide3);
    GAME_SHOW(finaleShow4);
    GAME_HIDE(finaleHide4);
    GAME_SHOW(finaleShow5);
    GAME_SHOW(finaleShow6);
    GAME_SHOW(finaleShow7);
}

int& CountdownClipStepB::Count() { return TripleCountGate::Count; }

void CountdownClipStepB::DescribeFinale(engine::reflection::ClassBuilder<CountdownClipStepB, MonoBehaviour>& c) {
    c.field("finaleHide1", &CountdownClipStepB::finaleHide1);
    c.field("finaleShow1", &CountdownClipStepB::finaleShow1);
    c.field("finaleHide2", &CountdownClipStepB::finaleHide2);
    c.field("finaleShow2", &CountdownClipStepB::finaleShow2);
}

void CountdownClipStepB::Finale() {
    GAME_HIDE(finaleHide1);
    GAME_SHOW(finaleShow1);
    GAME_HIDE(finaleHide2);
    GAME_SHOW(finaleShow2);
}

void StepCountdownSequence::Describe(engine::reflection::ClassBuilder<StepCountdownSequence, MonoBehaviour>& c) {
    c.staticField("Count", &StepCountdownSequence::Count);
    c.field("introShow", &StepCountdownSequence::introShow);
    c.field("introHide", &StepCountdownSequence::introHide);
    c.field("step6Pending", &StepCountdownSequence::step6Pending);
    c.field("step5Pending", &StepCountdownSequence::step5Pending);
    c.field("step4Pending", &StepCountdownSequence::step4Pending);
    c.field("step3Pending", &StepCountdownSequence::step3Pending);
    c.field("step2Pending", &StepCountdownSequence::step2Pending);
    c.field("finalPending", &StepCountdownSequence::finalPending);
    c.field("finalShowB", &StepCountdownSequence::finalShowB);
    c.field("finalActor", &StepCountdownSequence::finalActor);
    c.field("finalClip", &StepCountdownSequence::finalClip);
    c.field("finalSound", &StepCountdownSequence::finalSound);
    c.field("finalAudio", &StepCountdownSequence::finalAudio);
    c.field("step6Hide", &StepCountdownSequence::step6Hide);
    c.field("step5Hide", &StepCountdownSequence::step5Hide);
    c.field("step4Hide", &StepCountdownSequence::step4Hide);
    c.field("step3Hide", &StepCountdownSequence::step3Hide);
    c.field("step2Hide", &StepCountdownSequence::step2Hide);
    c.field("finalHide", &StepCountdownSequence::finalHide);
    c.field("step6Show", &StepCountdownSequence::step6Show);
    c.field("step5Show", &StepCountdownSequence::step5Show);
    c.field("step4Show", &StepCountdownSequence::step4Show);
    c.field("step3Show", &StepCountdownSequence::step3Show);
    c.field("step2Show", &StepCountdownSequence::step2Show);
    c.field("finalShowA", &StepCountdownSequence::finalShowA);
    c.field("afterSoundShow", &StepCountdownSequence::afterSoundShow);
    c.method("Begin", &StepCountdownSequence::Begin);
    c.method("Poll", &StepCountdownSequence::Poll);
    c.method("StepSix", &StepCountdownSequence::StepSix);
    c.method("StepFive", &StepCountdownSequence::StepFive);
    c.method("StepFour", &StepCountdownSequence::StepFour);
    c.method("StepThreeSwitch", &StepCountdownSequence::StepThreeSwitch);
    c.method("StepTwoSwitch", &StepCountdownSequence::StepTwoSwitch);
    c.method("FinalSound", &StepCountdownSequence::FinalSound);
}

void StepCountdownSequence::Awake() { Begin(); }

void StepCountdownSequence::Update() { Poll(); }

// Raises the count but leaves the pending flags alone, so calling it again does not make steps
// that have already run available once more.
void StepCountdownSequence::Begin() {
    GAME_SHOW(introShow);
    GAME_HIDE(introHide);
    // One above the first threshold: Poll stays idle until the first lowering takes the count to
    // 6.
    Count = kBegunCount;
}

// If the count drops from 7 to 4 between two frames, steps six, five and four run in this call,
// and the rest wait for 3 or less.
void StepCountdownSequence::Poll() {
    // Reached or passed: a count that fell by several in one frame still runs each step between.
    if (Count <= 6 && step6Pending) {
        // Cleared first, so a step that stops at an unset reference is not tried again on every
        // frame.
        step6Pending = false;
        StepSix();
    }
    if (Count <= 5 && step5Pending) {
        step5Pending = false;
        StepFive();
    }
    if (Count <= 4 && step4Pending) {
        step4Pending = false;
        StepFour();
    }
    if (Count <= 3 && step3Pending) {
        step3Pending = false;
        StepThreeSwitch();
    }
    if (Count <= 2 && step2Pending) {
        step2Pending = false;
        StepTwoSwitch();
    }
    // Zero and negative counts pass as well, so lowering past 1 cannot skip the ending.
    if (Count <= 1 && finalPending) {
        finalPending = false;
        GAME_PLAY(finalClip, finalActor);
        GAME_HIDE(finalHide);
        GAME_SHOW(finalShowA);
        GAME_SHOW(finalShowB);
        // Poll cannot suspend, so the delayed sound gets its own coroutine; the clip and the
        // switches above take effect at once.
        StartCoroutine(FinalSound());
    }
}

void StepCountdownSequence::StepSix() {
    GAME_HIDE(step6Hide);
    GAME_SHOW(step6Show);
}

void StepCountdownSequence::StepFive() {
    GAME_HIDE(step5Hide);
    GAME_SHOW(step5Show);
}

void StepCountdownSequence::StepFour() {
    GAME_HIDE(step4Hide);
    GAME_SHOW(step4Show);
}

// Besides its own pair, this step reverses what Begin did to the two intro objects.
void StepCountdownSequence::StepThreeSwitch() {
    GAME_HIDE(step3Hide);
    GAME_SHOW(step3Show);
    GAME_HIDE(introShow);
    GAME_SHOW(introHide);
}

void StepCountdownSequence::StepTwoSwitch() {
    GAME_HIDE(step2Hide);
    GAME_SHOW(step2Show);
}

// The delay is a fixed constant and does not depend on the length of finalClip.
IEnumerator StepCountdownSequence::FinalSound() {
    co_await WaitForSeconds(kFinalSoundWait);
    steps::PlaySource(finalAudio, finalSound, "finalAudio");
    GAME_SHOW(afterSoundShow);
}

}  // namespace game
