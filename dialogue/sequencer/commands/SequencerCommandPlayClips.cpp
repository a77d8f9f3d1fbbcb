/*
 * Drives a subject's animation, either by starting clips and states or by blending an animator
 * value over time. The legacy clips are stepped through in Update against nextTime, while an
 * animator state is watched by a coroutine that ends the command. The two blends share one
 * pattern: Start finds the animator, reads the present value and calls BeginTimed, Apply
 * interpolates from that value, and ApplyFinal writes the exact target. Animators are looked for
 * in the subject's children as well, but the legacy component only on the subject itself.
 */
#include "dialogue/sequencer/commands/SequencerCommandPlayClips.h"

#include <algorithm>

#include "dialogue/core/manager/DialogueTime.h"
#include "dialogue/core/tools/Tools.h"
#include "engine/animation/Animation.h"
#include "engine/animation/AnimationState.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/reflection/ClassBuilder.h"
#include "engine/text/NumberFormat.h"

namespace dialogue {

namespace {

// Falls back to the parameter as written, so that a warning can still name a subject that was not
// found.
std::string SubjectName(const engine::Transform* subject, const std::string& written) {
    return subject ? subject->gameObject()->name() : written;
}

// The Animator in or under the subject named by the parameter; warns and gives none without one.
engine::Animator* SubjectAnimator(const SequencerCommand& command, engine::Transform* subject, int parameter) {
    if (!subject) {
        command.LogWarning("subject not found: " + command.GetParameter(parameter));
        return nullptr;
    }
    auto* animator = subject->gameObject()->GetComponentInChildren<engine::Animator>();
    if (!animator) command.LogWarning("no animator on " + subject->gameObject()->name());
    return animator;
}

}  // namespace

// A failed start only warns and leaves nextTime at 0. Update then goes on to the further clips, so
// an empty first clip does not keep later ones from playing.
void SequencerCommandPlayClips::Start() {
    const std::string clip = GetParameter(0);
    subject = GetSubjectAt(1);
    nextIndex = 2;
    animation = subject ? subject->gameObject()->GetComponent<engine::Animation>() : nullptr;
    if (subject && animation && !clip.empty()) {
        LogInfo(clip + ", " + subject->gameObject()->name());
        PlayClip(clip);
    } else if (clip.empty()) {
        LogWarning("no first clip for " + SubjectName(subject.get(), GetParameter(1)));
    } else {
        LogWarning("no legacy animation for " + clip + " on " + SubjectName(subject.get(), GetParameter(1)));
    }
}

void SequencerCommandPlayClips::PlayClip(const std::string& clip) {
    const engine::AnimationState* state = animation ? animation->GetState(clip) : nullptr;
    if (!state) {
        // An unknown clip takes no time: 0 is already past, so the next Update moves on.
        nextTime = 0.0f;
        return;
    }
    animation->CrossFade(clip);
    // The next clip may start 0.3 s before this one ends, so that its crossfade begins while this
    // clip is still moving. A 1.5 s clip gives 1.2 s; a 0.2 s clip would give -0.1 s and is raised
    // to 0.1 s.
    nextTime = DialogueTime::Time() + std::max(0.1f, state->length() - 0.3f);
}

void SequencerCommandPlayClips::Update() {
    if (!IsPlaying || DialogueTime::Time() < nextTime) return;
    if (nextIndex < static_cast<int>(Parameters.size())) {
        PlayClip(Parameters[static_cast<std::size_t>(nextIndex)]);
        ++nextIndex;
    }
    // Tested again after the step above, not in an else, so the Update that starts the last
    // further clip also ends the command. With no further clips, the first one's time is waited
    // for and then this stops.
    if (nextIndex >= static_cast<int>(Parameters.size())) Stop();
}

void SequencerCommandPlayAnimatorState::Describe(
    engine::reflection::ClassBuilder<SequencerCommandPlayAnimatorState, SequencerCommand>&) {}

void SequencerCommandPlayAnimatorState::Start() {
    const std::string state = GetParameter(0);
    engine::Transform* subject = GetSubjectAt(1);
    const float fade = GetParameterAsFloat(2, 0.0f);
    const int layer = GetParameterAsInt(3, -1);
    auto* animator = subject ? subject->gameObject()->GetComponentInChildren<engine::Animator>() : nullptr;
    if (!animator) {
        LogWarning("no animator for state " + state + " on " + SubjectName(subject, GetParameter(1)));
        return Stop();
    }
    LogInfo(state + ", " + subject->gameObject()->name() + ", " + engine::NumberFormat::InvariantSingle(fade));
    // A fade of practically zero switches to the state directly instead of crossfading.
    if (fade < 0.0001f)
        animator->Play(state, layer);
    else
        animator->CrossFadeInFixedTime(state, fade, layer);
    // Stop is left to the coroutine, since the state need not be current yet right after the call
    // above.
    StartCoroutine(WatchState(animator, state));
}

// Both parameters are taken by value because the coroutine outlives the call in Start, whose local
// state name is gone by the first resume.
engine::IEnumerator SequencerCommandPlayAnimatorState::WatchState(engine::Ref<engine::Animator> animator,
                                                                   std::string state) {
    const float giveUp = DialogueTime::Time() + 1.0f;
    for (;;) {
        // Checked on every round, as the animator may be destroyed between two frames.
        if (!animator) break;
        // Looks through all layers, because the layer parameter may be -1 and so name none in
        // particular.
        for (int layer = 0; layer < animator->layerCount(); ++layer) {
            const engine::AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(layer);
            if (info.IsName(state)) {
                // Waits the state's full length from the moment it is found: found 0.2 s after
                // Start with a length of 2 s, the command lasts about 2.2 s.
                co_await DialogueTime::WaitForSeconds(info.length);
                Stop();
                co_return;
            }
        }
        // Comes after the search, so the layers are looked at once more before giving up. Without
        // this limit a misspelt state name would keep the command running for ever.
        if (DialogueTime::Time() >= giveUp) break;
        co_await nullptr;
    }
    Stop();
}

void SequencerCommandBlendAnimatorFloat::Start() {
    const std::string name = GetParameter(0);
    // Hashed once here, so that Apply does not have to look the name up at each step.
    parameterHash = engine::Animator::StringToHash(name);
    targetValue = GetParameterAsFloat(1, 1.0f);
    engine::Transform* subject = GetSubjectAt(2);
    const float seconds = GetParameterAsFloat(3, 0.0f);
    LogInfo(name + ", " + engine::NumberFormat::InvariantSingle(targetValue) + ", " + Tools::GetNameOrDefault(subject) +
            ", " + engine::NumberFormat::InvariantSingle(seconds));
    animator = SubjectAnimator(*this, subject, 2);
    if (!animator) return Stop();
    // Has to be read before BeginTimed, since Apply interpolates from it.
    startValue = animator->GetFloat(parameterHash);
    BeginTimed(seconds, false);
}

void SequencerCommandBlendAnimatorFloat::Apply(float t) {
    if (animator) animator->SetFloat(parameterHash, engine::Mathf::Lerp(startValue, targetValue, t));
}

void SequencerCommandBlendAnimatorFloat::ApplyFinal() {
    if (animator) animator->SetFloat(parameterHash, targetValue);
}

// Accepts layers from 1 up to the last one; with three layers that means 1 and 2. The first layer,
// 0, is refused, and so is any index once the animator is gone.
bool SequencerCommandBlendLayerWeight::LayerValid() const {
    return animator && layerIndex >= 1 && layerIndex < animator->layerCount();
}

void SequencerCommandBlendLayerWeight::Start() {
    layerIndex = GetParameterAsInt(0, 1);
    targetWeight = GetParameterAsFloat(1, 1.0f);
    engine::Transform* subject = GetSubjectAt(2);
    const float seconds = GetParameterAsFloat(3, 0.0f);
    LogInfo(std::to_string(layerIndex) + ", " + engine::NumberFormat::InvariantSingle(targetWeight) + ", " +
            Tools::GetNameOrDefault(subject) + ", " + engine::NumberFormat::InvariantSingle(seconds));
    animator = SubjectAnimator(*this, subject, 2);
    if (!animator) return Stop();
    if (!LayerValid()) {
        LogWarning("no layer " + std::to_string(layerIndex) + " to weight");
        // Cleared so that a later ApplyFinal finds no animator and changes nothing.
        animator = nullptr;
        return Stop();
    }
    startWeight = animator->GetLayerWeight(layerIndex);
    BeginTimed(seconds, false);
}

void SequencerCommandBlendLayerWeight::Apply(float t) {
    // The layer is tested again at each step, because the animator can disappear during the blend.
    if (LayerValid()) animator->SetLayerWeight(layerIndex, engine::Mathf::Lerp(startWeight, targetWeight, t));
}

void SequencerCommandBlendLayerWeight::ApplyFinal() {
    if (LayerValid()) animator->SetLayerWeight(layerIndex, targetWeight);
}

}  // namespace dialogue
