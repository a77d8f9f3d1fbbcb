/*
 * Runs endless clip cycles as chains of coroutines. Each step starts a clip, waits, and launches
 * the following step as a new coroutine before it finishes itself, so the cycles contain no loop
 * statement. The last step closes the circle through Restart or Loop. ClipLoopWithReaction also
 * has a one-off chain that works on the same actor as its loop and ends in PlayRest.
 */
#include "levels/sequences/AnimationLoops.h"

#include "engine/animation/Animation.h"
#include "levels/LevelSteps.h"

namespace game {

using engine::IEnumerator;
using engine::MonoBehaviour;
using engine::WaitForSeconds;

void AlternatingClipLoop::Describe(engine::reflection::ClassBuilder<AlternatingClipLoop, MonoBehaviour>& c) {
    c.field("firstActor", &AlternatingClipLoop::firstActor);
    c.field("secondActor", &AlternatingClipLoop::secondActor);
    c.field("firstClip", &AlternatingClipLoop::firstClip);
    c.field("secondClip", &AlternatingClipLoop::secondClip);
    c.method("Operate", &AlternatingClipLoop::Operate);
    c.method("Restart", &AlternatingClipLoop::Restart);
    c.method("ShowFirst", &AlternatingClipLoop::ShowFirst);
    c.method("ShowSecond", &AlternatingClipLoop::ShowSecond);
    c.method("Pause", &AlternatingClipLoop::Pause);
}

void AlternatingClipLoop::Operate() { Restart(); }

void AlternatingClipLoop::Restart() { StartCoroutine(ShowFirst()); }

// The 6 s on top of the clips are three waits of 2 s: here, in ShowSecond and in Pause. With clips
// of 3 s and 4 s the second actor appears at 5 s and the first returns at 13 s.
IEnumerator AlternatingClipLoop::ShowFirst() {
    // Shown before GAME_PLAY, so that the clip starts on an active actor.
    GAME_SHOW(firstActor);
    GAME_HIDE(secondActor);
    GAME_PLAY(firstClip, firstActor);
    co_await WaitForSeconds(GAME_LENGTH(firstClip));
    co_await WaitForSeconds(2.0f);
    StartCoroutine(ShowSecond());
}

IEnumerator AlternatingClipLoop::ShowSecond() {
    GAME_HIDE(firstActor);
    GAME_SHOW(secondActor);
    GAME_PLAY(secondClip, secondActor);
    co_await WaitForSeconds(GAME_LENGTH(secondClip));
    co_await WaitForSeconds(2.0f);
    StartCoroutine(Pause());
}

// Hides nothing, so the second actor stays visible through this wait too: it is seen for its clip
// plus 4 s, the first actor for its clip plus 2 s.
IEnumerator AlternatingClipLoop::Pause() {
    co_await WaitForSeconds(2.0f);
    Restart();
}

void ClipLoopWithReaction::Describe(engine::reflection::ClassBuilder<ClipLoopWithReaction, MonoBehaviour>& c) {
    c.field("actor", &ClipLoopWithReaction::actor);
    c.field("restClip", &ClipLoopWithReaction::restClip);
    c.field("reactClip", &ClipLoopWithReaction::reactClip);
    c.field("loopClip", &ClipLoopWithReaction::loopClip);
    c.method("Loop", &ClipLoopWithReaction::Loop);
    c.method("React", &ClipLoopWithReaction::React);
    c.method("PlayRest", &ClipLoopWithReaction::PlayRest);
    c.method("LoopCycle", &ClipLoopWithReaction::LoopCycle);
    c.method("Reaction", &ClipLoopWithReaction::Reaction);
}

void ClipLoopWithReaction::Loop() { StartCoroutine(LoopCycle()); }

void ClipLoopWithReaction::React() { StartCoroutine(Reaction()); }

IEnumerator ClipLoopWithReaction::LoopCycle() {
    GAME_PLAY(loopClip, actor);
    // Play leaves a clip that is still playing where it is; the loop starts it over each time.
    steps::ComponentOf<engine::Animation>(actor, "actor", "Animation").Rewind();
    co_await WaitForSeconds(2.0f);
    Loop();
}

// The wait does not depend on reactClip: one of 3 s gives way to restClip after 2 s.
IEnumerator ClipLoopWithReaction::Reaction() {
    GAME_PLAY(reactClip, actor);
    co_await WaitForSeconds(2.0f);
    PlayRest();
}

// Starts no follow-up, so without a running Loop the actor is left with restClip.
void ClipLoopWithReaction::PlayRest() { GAME_PLAY(restClip, actor); }

void ThreeClipCycle::Describe(engine::reflection::ClassBuilder<ThreeClipCycle, MonoBehaviour>& c) {
    c.field("actor", &ThreeClipCycle::actor);
    c.field("clip1", &ThreeClipCycle::clip1);
    c.field("clip2", &ThreeClipCycle::clip2);
    c.field("clip3", &ThreeClipCycle::clip3);
    c.method("Operate", &ThreeClipCycle::Operate);
    c.method("Restart", &ThreeClipCycle::Restart);
    c.method("StepOne", &ThreeClipCycle::StepOne);
    c.method("StepTwo", &ThreeClipCycle::StepTwo);
    c.method("StepThree", &ThreeClipCycle::StepThree);
}

void ThreeClipCycle::Operate() { StartCoroutine(StepOne()); }

void ThreeClipCycle::Restart() { StartCoroutine(StepOne()); }

// Each step waits exactly its own clip's length, with no pause between: clips of 1, 2 and 3 s
// repeat every 6 s.
IEnumerator ThreeClipCycle::StepOne() {
    GAME_PLAY(clip1, actor);
    co_await WaitForSeconds(GAME_LENGTH(clip1));
    StartCoroutine(StepTwo());
}

IEnumerator ThreeClipCycle::StepTwo() {
    GAME_PLAY(clip2, actor);
    co_await WaitForSeconds(GAME_LENGTH(clip2));
    StartCoroutine(StepThree());
}

IEnumerator ThreeClipCycle::StepThree() {
    GAME_PLAY(clip3, actor);
    co_await WaitForSeconds(GAME_LENGTH(clip3));
    Restart();
}

}  // namespace game
