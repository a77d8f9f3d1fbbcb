/*
 * Plays Animator states on request and switches a legacy clip between running and frozen. The
 * state methods pass their own configured name straight to the Animator. The toggle looks up its
 * Animation in Start, then works through the clip's AnimationState, whose speed is the switch: 1
 * runs the clip and 0 holds it.
 */
#include "utilities/scene/AnimatorStatePlayer.h"

#include <string>

#include "engine/animation/Animation.h"
#include "engine/animation/AnimationState.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/coroutines/Waits.h"
#include "engine/input/Input.h"

namespace utilities {

namespace {

// Returns a reference because a missing clip ends in an exception naming it, so callers need no
// null check.
engine::AnimationState& ToggleState(const engine::Animation& animation) {
    engine::AnimationState* state = animation.GetState(names::kToggleClip);
    if (!state)
        throw engine::NullReferenceException("LegacyClipToggle: the Animation has no clip named " +
                                             std::string(names::kToggleClip));
    return *state;
}

}  // namespace

void AnimatorStatePlayer::Describe(engine::reflection::ClassBuilder<AnimatorStatePlayer, engine::MonoBehaviour>& c) {
    using C = AnimatorStatePlayer;
    c.field("stateA", &C::stateA);
    c.field("stateB", &C::stateB);
    c.field("stateC", &C::stateC);
    c.field("stateD", &C::stateD);
    c.field("animator", &C::animator);
    c.method("PlayStateA", &C::PlayStateA);
    c.method("PlayStateB", &C::PlayStateB);
    c.method("PlayStateC", &C::PlayStateC);
    c.method("PlayStateD", &C::PlayStateD);
}

void AnimatorStatePlayer::PlayStateA() { animator->Play(stateA); }
void AnimatorStatePlayer::PlayStateB() { animator->Play(stateB); }
void AnimatorStatePlayer::PlayStateC() { animator->Play(stateC); }
void AnimatorStatePlayer::PlayStateD() { animator->Play(stateD); }

void LegacyClipToggle::Describe(engine::reflection::ClassBuilder<LegacyClipToggle, engine::MonoBehaviour>& c) {
    using C = LegacyClipToggle;
    c.field("companion", &C::companion);
    c.field("animatedObject", &C::animatedObject);
    c.field("animation", &C::animation);
    c.method("PlayRoutine", &C::PlayRoutine);
}

void LegacyClipToggle::Start() {
    companion->SetActive(false);
    animation = animatedObject->GetComponent<engine::Animation>();
}

void LegacyClipToggle::Update() {
    // Started by name, which is why Describe registers PlayRoutine as a method.
    if (engine::Input::GetButtonDown(names::kPlayButton)) StartCoroutine("PlayRoutine");
    if (engine::Input::GetButtonDown(names::kFreezeButton)) {
        engine::AnimationState& state = ToggleState(*animation);
        // Time 0 and speed 0 are set before Play, so the clip is active and shows its first frame
        // without advancing.
        state.setTime(0.0f);
        state.setSpeed(0.0f);
        animatedObject->GetComponent<engine::Animation>()->Play();
        companion->SetActive(false);
    }
}

engine::IEnumerator LegacyClipToggle::PlayRoutine() {
    // A freeze leaves the speed at 0, and without this reset Play would go on holding the first
    // frame.
    ToggleState(*animation).setSpeed(1.0f);
    companion->SetActive(true);
    animation->Play();
    co_await engine::WaitForSeconds(0.1f);
}

}  // namespace utilities
