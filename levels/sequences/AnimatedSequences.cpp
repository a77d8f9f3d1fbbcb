/*
 * Plays scripted scenes by switching objects, starting animation clips on actors, and waiting for
 * fixed times or for the length of a clip. An entry method starts a coroutine; the two cutscenes
 * are split into parts, each starting the next as its last act, so a part that does not reach its
 * end never starts the one after it. TimedStageSequence has two separate entries instead, and its
 * stages do not lead into its outro. Waits for a clip use the clip's own length, not the state of
 * the actor, so an interrupted animation does not shift the later steps.
 */
#include "levels/sequences/AnimatedSequences.h"

#include "levels/LevelSteps.h"

namespace game {

using engine::IEnumerator;
using engine::MonoBehaviour;
using engine::WaitForSeconds;

// The order of registration is not the order of play, which the three parts alone decide.
void ThreePartCutscene::Describe(engine::reflection::ClassBuilder<ThreePartCutscene, MonoBehaviour>& c) {
    c.field("actorC", &ThreePartCutscene::actorC);
    c.field("actorA", &ThreePartCutscene::actorA);
    c.field("actorB", &ThreePartCutscene::actorB);
    c.field("clipC", &ThreePartCutscene::clipC);
    c.field("clipA", &ThreePartCutscene::clipA);
    c.field("clipB1", &ThreePartCutscene::clipB1);
    c.field("clipB2", &ThreePartCutscene::clipB2);
    c.field("partOneShow", &ThreePartCutscene::partOneShow);
    c.field("partTwoShowA", &ThreePartCutscene::partTwoShowA);
    c.field("partTwoShowB", &ThreePartCutscene::partTwoShowB);
    c.field("endShowA", &ThreePartCutscene::endShowA);
    c.field("partOneHide", &ThreePartCutscene::partOneHide);
    c.field("endShowC", &ThreePartCutscene::endShowC);
    c.field("partOneExtra", &ThreePartCutscene::partOneExtra);
    c.field("partTwoExtraA", &ThreePartCutscene::partTwoExtraA);
    c.field("partTwoExtraB", &ThreePartCutscene::partTwoExtraB);
    c.field("endShowB", &ThreePartCutscene::endShowB);
    c.method("Operate", &ThreePartCutscene::Operate);
    c.method("PartOne", &ThreePartCutscene::PartOne);
    c.method("PartTwo", &ThreePartCutscene::PartTwo);
    c.method("PartThree", &ThreePartCutscene::PartThree);
}

void ThreePartCutscene::Operate() { StartCoroutine(PartOne()); }

// Shows partOneShow from 2 to 17 s, then starts clipA. If clipC lasts 10 s, partOneHide goes at 27
// s and PartTwo starts at 28 s. clipC must be set for this part already, though it is not played
// until PartThree.
IEnumerator ThreePartCutscene::PartOne() {
    co_await WaitForSeconds(2.0f);
    GAME_SHOW(partOneShow);
    // The extras of parts one and two are not hidden again by this cutscene, unlike the objects
    // they appear with.
    GAME_SHOW(partOneExtra);
    co_await WaitForSeconds(15.0f);
    GAME_HIDE(partOneShow);
    GAME_PLAY(clipA, actorA);
    // clipC's length, not clipA's: the scene is timed to it.
    co_await WaitForSeconds(GAME_LENGTH(clipC));
    GAME_HIDE(partOneHide);
    co_await WaitForSeconds(1.0f);
    StartCoroutine(PartTwo());
}

// Takes 20 s in all: nothing for 2 s, partTwoShowA for 4 s, partTwoShowB for 14 s. With a 10 s
// clipC it runs from 28 to 48 s of the whole scene.
IEnumerator ThreePartCutscene::PartTwo() {
    co_await WaitForSeconds(2.0f);
    GAME_SHOW(partTwoShowA);
    GAME_SHOW(partTwoExtraA);
    co_await WaitForSeconds(4.0f);
    GAME_HIDE(partTwoShowA);
    GAME_SHOW(partTwoShowB);
    GAME_SHOW(partTwoExtraB);
    co_await WaitForSeconds(14.0f);
    GAME_HIDE(partTwoShowB);
    StartCoroutine(PartThree());
}

// Plays clipB1 and clipC one after the other, each wait lasting as long as the clip just started.
// With clipB1 at 5 s and clipC at 10 s, they start 1 and 6 s into this part and the end objects
// appear at 18 s, which is 66 s after Operate.
IEnumerator ThreePartCutscene::PartThree() {
    co_await WaitForSeconds(1.0f);
    GAME_PLAY(clipB1, actorB);
    co_await WaitForSeconds(GAME_LENGTH(clipB1));
    GAME_PLAY(clipC, actorC);
    co_await WaitForSeconds(GAME_LENGTH(clipC));
    co_await WaitForSeconds(2.0f);
    GAME_SHOW(endShowA);
    GAME_SHOW(endShowB);
    GAME_SHOW(endShowC);
    // Started last and not waited for: the coroutine ends here while the clip may still be
    // playing.
    GAME_PLAY(clipB2, actorB);
}

void TwoPartCutscene::Describe(engine::reflection::ClassBuilder<TwoPartCutscene, MonoBehaviour>& c) {
    c.field("actorA", &TwoPartCutscene::actorA);
    c.field("clipA", &TwoPartCutscene::clipA);
    c.field("actorB", &TwoPartCutscene::actorB);
    c.field("clipB", &TwoPartCutscene::clipB);
    c.field("timed1", &TwoPartCutscene::timed1);
    c.field("timed2", &TwoPartCutscene::timed2);
    c.field("timed3", &TwoPartCutscene::timed3);
    c.field("timed4", &TwoPartCutscene::timed4);
    c.field("companion1", &TwoPartCutscene::companion1);
    c.field("companion2", &TwoPartCutscene::companion2);
    c.field("companion3", &TwoPartCutscene::companion3);
    c.field("companion4", &TwoPartCutscene::companion4);
    c.field("endShow", &TwoPartCutscene::endShow);
    c.field("partTwoShowA", &TwoPartCutscene::partTwoShowA);
    c.field("partTwoShowB", &TwoPartCutscene::partTwoShowB);
    c.method("Operate", &TwoPartCutscene::Operate);
    c.method("PartOne", &TwoPartCutscene::PartOne);
    c.method("PartTwo", &TwoPartCutscene::PartTwo);
}

void TwoPartCutscene::Operate() { StartCoroutine(PartOne()); }

// Runs four timed objects one by one with a pause between them: timed1 from 2 to 12 s, timed2 from
// 14 to 23 s, timed3 from 24 to 44.5 s and timed4 from 45.5 to 52.5 s. The companions appear with
// them but stay, so by the end all four are shown.
IEnumerator TwoPartCutscene::PartOne() {
    co_await WaitForSeconds(2.0f);
    GAME_SHOW(timed1);
    GAME_SHOW(companion1);
    co_await WaitForSeconds(10.0f);
    GAME_HIDE(timed1);
    co_await WaitForSeconds(2.0f);
    GAME_SHOW(timed2);
    GAME_SHOW(companion2);
    co_await WaitForSeconds(9.0f);
    GAME_HIDE(timed2);
    co_await WaitForSeconds(1.0f);
    GAME_SHOW(timed3);
    GAME_SHOW(companion3);
    co_await WaitForSeconds(20.5f);
    GAME_HIDE(timed3);
    co_await WaitForSeconds(1.0f);
    GAME_SHOW(timed4);
    GAME_SHOW(companion4);
    co_await WaitForSeconds(7.0f);
    GAME_HIDE(timed4);
    // PartTwo has no leading wait, so its first switches follow the hiding of timed4 without a
    // pause.
    StartCoroutine(PartTwo());
}

IEnumerator TwoPartCutscene::PartTwo() {
    GAME_SHOW(partTwoShowA);
    GAME_SHOW(partTwoShowB);
    GAME_PLAY(clipA, actorA);
    co_await WaitForSeconds(GAME_LENGTH(clipA));
    GAME_PLAY(clipB, actorB);
    // A fixed time, not clipB's length: endShow appears 4 s after clipB starts, even if that clip
    // is longer. With a 6 s clipA that is 10 s into this part and 62.5 s after Operate.
    co_await WaitForSeconds(4.0f);
    GAME_SHOW(endShow);
}

void TimedStageSequence::Describe(engine::reflection::ClassBuilder<TimedStageSequence, MonoBehaviour>& c) {
    c.field("startHide3", &TimedStageSequence::startHide3);
    c.field("startHide4", &TimedStageSequence::startHide4);
    c.field("stagesEndHide", &TimedStageSequence::stagesEndHide);
    c.field("stagesEndShowA", &TimedStageSequence::stagesEndShowA);
    c.field("stage1", &TimedStageSequence::stage1);
    c.field("stage2", &TimedStageSequence::stage2);
    c.field("stage3", &TimedStageSequence::stage3);
    c.field("stage4", &TimedStageSequence::stage4);
    c.field("stage5", &TimedStageSequence::stage5);
    c.field("stage6", &TimedStageSequence::stage6);
    c.field("startShow2", &TimedStageSequence::startShow2);
    c.field("stagesEndShowB", &TimedStageSequence::stagesEndShowB);
    c.field("startHide1", &TimedStageSequence::startHide1);
    c.field("outroEnd2", &TimedStageSequence::outroEnd2);
    c.field("startHide2", &TimedStageSequence::startHide2);
    c.field("startShow1", &TimedStageSequence::startShow1);
    c.field("outroEnd3", &TimedStageSequence::outroEnd3);
    c.field("outroEnd6", &TimedStageSequence::outroEnd6);
    c.field("stage1Extra", &TimedStageSequence::stage1Extra);
    c.field("stage2Extra", &TimedStageSequence::stage2Extra);
    c.field("stage3Extra", &TimedStageSequence::stage3Extra);
    c.field("stage4Extra", &TimedStageSequence::stage4Extra);
    c.field("stage5Extra", &TimedStageSequence::stage5Extra);
    c.field("stage6Extra", &TimedStageSequence::stage6Extra);
    c.field("outroActor", &TimedStageSequence::outroActor);
    c.field("outroClip", &TimedStageSequence::outroClip);
    c.field("handover", &TimedStageSequence::handover);
    c.field("outroShow", &TimedStageSequence::outroShow);
    c.field("outroEnd1", &TimedStageSequence::outroEnd1);
    c.field("outroHide", &TimedStageSequence::outroHide);
    c.field("outroEnd4", &TimedStageSequence::outroEnd4);
    c.field("outroEnd5", &TimedStageSequence::outroEnd5);
    c.method("PlayStages", &TimedStageSequence::PlayStages);
    c.method("PlayOutro", &TimedStageSequence::PlayOutro);
    c.method("Stages", &TimedStageSequence::Stages);
    c.method("Outro", &TimedStageSequence::Outro);
}

void TimedStageSequence::PlayStages() { StartCoroutine(Stages()); }

// A separate entry that does not check whether Stages has finished. Call it after the stages are
// over: Stages shows `handover` at its end, which would undo the hide that Outro begins with.
void TimedStageSequence::PlayOutro() { StartCoroutine(Outro()); }

IEnumerator TimedStageSequence::Stages() {
    GAME_HIDE(startHide1);
    GAME_HIDE(startHide2);
    GAME_SHOW(startShow1);
    GAME_SHOW(startShow2);
    GAME_HIDE(startHide3);
    GAME_HIDE(startHide4);
    // Pointers to the fields, not copies, so a reference changed during the run is seen when its
    // stage comes. The arrays are locals of the coroutine and live on across its waits.
    const engine::Ref<engine::GameObject>* stages[6] = {&stage1, &stage2, &stage3, &stage4, &stage5, &stage6};
    const engine::Ref<engine::GameObject>* extras[6] = {&stage1Extra, &stage2Extra, &stage3Extra,
                                                        &stage4Extra, &stage5Extra, &stage6Extra};
    // Names for the error of an unset field. They must keep the same order as the pointer arrays,
    // since one index picks from all four.
    static constexpr const char* kStageNames[6] = {"stage1", "stage2", "stage3", "stage4", "stage5", "stage6"};
    static constexpr const char* kExtraNames[6] = {"stage1Extra", "stage2Extra", "stage3Extra",
                                                   "stage4Extra", "stage5Extra", "stage6Extra"};
    for (int i = 0; i < 6; ++i) {
        // A stage is hidden in the turn of its successor, so there is no gap between two stages.
        // In the first turn there is nothing to hide; in the turn with i = 1, stage1 goes and
        // stage2 comes. The extras are not hidden and add up.
        if (i > 0) steps::Hide(*stages[i - 1], kStageNames[i - 1]);
        steps::Show(*stages[i], kStageNames[i]);
        steps::Show(*extras[i], kExtraNames[i]);
        // kStageWaits must hold a length for each of the six stages.
        co_await WaitForSeconds(kStageWaits[i]);
    }
    // The loop hides predecessors only, so the last stage has to be hidden here.
    GAME_HIDE(stage6);
    GAME_SHOW(handover);
    GAME_HIDE(stagesEndHide);
    GAME_SHOW(stagesEndShowA);
    GAME_SHOW(stagesEndShowB);
}

// Takes over from the end of Stages by hiding `handover`, then lets outroClip run its full length
// before the closing switches. Those have no wait between them, so they belong to one step.
IEnumerator TimedStageSequence::Outro() {
    GAME_HIDE(handover);
    GAME_SHOW(outroShow);
    GAME_PLAY(outroClip, outroActor);
    co_await WaitForSeconds(GAME_LENGTH(outroClip));
    GAME_HIDE(outroHide);
    GAME_SHOW(outroEnd1);
    GAME_SHOW(outroEnd2);
    GAME_SHOW(outroEnd3);
    GAME_SHOW(outroEnd4);
    GAME_SHOW(outroEnd5);
    GAME_SHOW(outroEnd6);
}

void ClipSwapSequence::Describe(engine::reflection::ClassBuilder<ClipSwapSequence, MonoBehaviour>& c) {
    c.field("endHideB", &ClipSwapSequence::endHideB);
    c.field("endShow", &ClipSwapSequence::endShow);
    c.field("startHide", &ClipSwapSequence::startHide);
    c.field("actor", &ClipSwapSequence::actor);
    c.field("clip", &ClipSwapSequence::clip);
    c.field("endHideA", &ClipSwapSequence::endHideA);
    c.method("Operate", &ClipSwapSequence::Operate);
    c.method("Play", &ClipSwapSequence::Play);
}

void ClipSwapSequence::Operate() { StartCoroutine(Play()); }

// The actor and the clip must both be set: the clip gives the length of the wait as well as the
// motion. With a 7 s clip, startHide goes at 0 s and the three closing switches come at 7 s.
IEnumerator ClipSwapSequence::Play() {
    GAME_HIDE(startHide);
    GAME_PLAY(clip, actor);
    co_await WaitForSeconds(GAME_LENGTH(clip));
    GAME_HIDE(endHideA);
    GAME_HIDE(endHideB);
    GAME_SHOW(endShow);
}

void TwinClipSequence::Describe(engine::reflection::ClassBuilder<TwinClipSequence, MonoBehaviour>& c) {
    c.field("hideA", &TwinClipSequence::hideA);
    c.field("endShow", &TwinClipSequence::endShow);
    c.field("hideB", &TwinClipSequence::hideB);
    c.field("hideC", &TwinClipSequence::hideC);
    c.field("actorA", &TwinClipSequence::actorA);
    c.field("clipA", &TwinClipSequence::clipA);
    c.field("actorB", &TwinClipSequence::actorB);
    c.field("clipB", &TwinClipSequence::clipB);
    c.field("hideD", &TwinClipSequence::hideD);
    c.field("hideE", &TwinClipSequence::hideE);
    c.field("hideF", &TwinClipSequence::hideF);
    c.field("hideG", &TwinClipSequence::hideG);
    c.field("showA", &TwinClipSequence::showA);
    c.field("showB", &TwinClipSequence::showB);
    c.method("Operate", &TwinClipSequence::Operate);
    c.method("Play", &TwinClipSequence::Play);
}

void TwinClipSequence::Operate() { StartCoroutine(Play()); }

// Starts both clips in the same step, so they run side by side. The plays sit between two groups
// of hides: if an actor or clip is unset, hideA to hideC are already off while hideD to hideG and
// the shows are untouched.
IEnumerator TwinClipSequence::Play() {
    GAME_HIDE(hideA);
    GAME_HIDE(hideB);
    GAME_HIDE(hideC);
    GAME_PLAY(clipA, actorA);
    GAME_PLAY(clipB, actorB);
    GAME_HIDE(hideD);
    GAME_HIDE(hideE);
    GAME_HIDE(hideF);
    GAME_HIDE(hideG);
    GAME_SHOW(showA);
    GAME_SHOW(showB);
    // Fixed at 3 s and independent of both clips: endShow comes at the same time for clips of 2 s
    // or of 10 s.
    co_await WaitForSeconds(3.0f);
    GAME_SHOW(endShow);
}

void ClipRevealSequence::Describe(engine::reflection::ClassBuilder<ClipRevealSequence, MonoBehaviour>& c) {
    c.field("actor", &ClipRevealSequence::actor);
    c.field("clip", &ClipRevealSequence::clip);
    c.field("startHide", &ClipRevealSequence::startHide);
    c.field("startShow", &ClipRevealSequence::startShow);
    c.field("endShow1", &ClipRevealSequence::endShow1);
    c.field("endShow2", &ClipRevealSequence::endShow2);
    c.field("endShow3", &ClipRevealSequence::endShow3);
    c.field("endShow4", &ClipRevealSequence::endShow4);
    c.field("endHide", &ClipRevealSequence::endHide);
    c.method("Operate", &ClipRevealSequence::Operate);
    c.method("Play", &ClipRevealSequence::Play);
}

void ClipRevealSequence::Operate() { StartCoroutine(Play()); }

// Swaps startHide for startShow before the clip starts, so startShow is already active while it
// plays. The four endShow objects wait for the full length of the clip.
IEnumerator ClipRevealSequence::Play() {
    GAME_HIDE(startHide);
    GAME_SHOW(startShow);
    GAME_PLAY(clip, actor);
    co_await WaitForSeconds(GAME_LENGTH(clip));
    GAME_SHOW(endShow1);
    GAME_SHOW(endShow2);
    GAME_SHOW(endShow3);
    GAME_SHOW(endShow4);
    // Hidden after the four shows, so an object named both here and as an endShow ends up hidden.
    GAME_HIDE(endHide);
}

void ClipSwitchSequence::Describe(engine::reflection::ClassBuilder<ClipSwitchSequence, MonoBehaviour>& c) {
    c.field("actor", &ClipSwitchSequence::actor);
    c.field("clip", &ClipSwitchSequence::clip);
    c.field("startHide", &ClipSwitchSequence::startHide);
    c.field("endHideA", &ClipSwitchSequence::endHideA);
    c.field("startShow", &ClipSwitchSequence::startShow);
    c.field("endHideB", &ClipSwitchSequence::endHideB);
    c.field("endShowA", &ClipSwitchSequence::endShowA);
    c.field("endHideC", &ClipSwitchSequence::endHideC);
    c.field("endShowB", &ClipSwitchSequence::endShowB);
    c.field("endShowC", &ClipSwitchSequence::endShowC);
    c.method("Operate", &ClipSwitchSequence::Operate);
    c.method("Play", &ClipSwitchSequence::Play);
}

void ClipSwitchSequence::Operate() { StartCoroutine(Play()); }

// Makes one hide and one show before the clip, then three of each after it. The closing switches
// mix hides and shows, and for an object named in several fields the last one wins: shared by
// endHideC and endShowB it ends up shown, shared by endShowA and endHideC it ends up hidden.
IEnumerator ClipSwitchSequence::Play() {
    GAME_HIDE(startHide);
    GAME_SHOW(startShow);
    GAME_PLAY(clip, actor);
    co_await WaitForSeconds(GAME_LENGTH(clip));
    GAME_HIDE(endHideA);
    GAME_HIDE(endHideB);
    GAME_SHOW(endShowA);
    GAME_HIDE(endHideC);
    GAME_SHOW(endShowB);
    GAME_SHOW(endShowC);
}

}  // namespace game
