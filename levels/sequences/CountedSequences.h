#pragma once
// Scripted sequences tied to a shared count: a class-wide integer other scripts lower by one,
// whose value picks what the sequence does. Lowering reads the value, stores it minus one and
// acts on the value read. A count has no lower bound and keeps its value across level loads
// until a start operation (ResetCounter, Begin, the gates' own) sets it back.

#include "engine/animation/AnimationClip.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflection/ClassBuilder.h"

namespace game {

// Operate plays one of two endings: before any Trigger since the reset (Count 1) or after it.
// Every instance shares Count, so a Trigger on one switches them all.
class BranchingClipSequence : public engine::MonoBehaviour {
public:
    static constexpr int kInitialCount = 1;
    static inline int Count = kInitialCount;

    static void Describe(engine::reflection::ClassBuilder<BranchingClipSequence, engine::MonoBehaviour>& c);
    engine::Ref<engine::GameObject> triggerHide, triggerActor;
    engine::Ref<engine::AnimationClip> triggerClip;
    engine::Ref<engine::GameObject> triggerShow1, triggerShow2, triggerShow3, triggerShow4, triggerHide2, triggerShow5,
        playHide, playActor;
    engine::Ref<engine::AnimationClip> afterClip, beforeClip;
    engine::Ref<engine::GameObject> beforeShow, afterActor;
    engine::Ref<engine::AnimationClip> afterFollowClip;

    void Awake() override;
    void ResetCounter();
    // Does not wait for its clip.
    void Trigger();
    void Operate();
    engine::IEnumerator Play();
};

// A sound and a clip on actor, then the gate's count lowered; the run that lowers it from 2
// switches the finale. A run that fails before the lowering lowers nothing.
template <class D>
class CountdownClipStep : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<D, engine::MonoBehaviour>& c);
    engine::Ref<engine::GameObject> startHide, startShow;
    // Carries the AudioSource and the Animation.
    engine::Ref<engine::GameObject> actor;
    engine::Ref<engine::GameObject> afterShow;
    engine::Ref<engine::AnimationClip> clip;
    engine::Ref<engine::AudioClip> sound;

    void Operate();
    engine::IEnumerator Play();
};

// Lowers the shell's three-stage count.
class CountdownClipStepA : public CountdownClipStep<CountdownClipStepA> {
public:
    static int& Count();
    static void DescribeFinale(engine::reflection::ClassBuilder<CountdownClipStepA, engine::MonoBehaviour>& c);
    engine::Ref<engine::GameObject> finaleShow1, finaleHide1, finaleShow2, finaleHide2, finaleShow5, finaleShow4,
        finaleHide4, finaleShow3, finaleHide3, finaleShow6, finaleShow7;
    void Finale();
};

// Lowers TripleCountGate's count.
class CountdownClipStepB : public CountdownClipStep<CountdownClipStepB> {
public:
    static int& Count();
    static void DescribeFinale(engine::reflection::ClassBuilder<CountdownClipStepB, engine::MonoBehaviour>& c);
    engine::Ref<engine::GameObject> finaleHide1, finaleShow1, finaleHide2, finaleShow2;
    void Finale();
};

// Watches Count every frame and runs one step for each value from 6 down to 2, then the final
// clip at 1 and its sound a second later. Each step runs at most once per instance, its flag
// cleared before it runs; every step the count has reached or passed runs, highest first, so a
// count that falls by two in one frame runs both steps in that frame.
class StepCountdownSequence : public engine::MonoBehaviour {
public:
    static constexpr int kLoadedCount = 6;
    static constexpr int kBegunCount = 7;
    static constexpr float kFinalSoundWait = 1.0f;
    static inline int Count = kLoadedCount;

    static void Describe(engine::reflection::ClassBuilder<StepCountdownSequence, engine::MonoBehaviour>& c);
    engine::Ref<engine::GameObject> introShow, introHide;
    bool step6Pending = true, step5Pending = true, step4Pending = true, step3Pending = true, step2Pending = true,
         finalPending = true;
    engine::Ref<engine::GameObject> finalShowB, finalActor;
    engine::Ref<engine::AnimationClip> finalClip;
    engine::Ref<engine::AudioClip> finalSound;
    engine::Ref<engine::AudioSource> finalAudio;
    engine::Ref<engine::GameObject> step6Hide, step5Hide, step4Hide, step3Hide, step2Hide, finalHide, step6Show,
        step5Show, step4Show, step3Show, step2Show, finalShowA, afterSoundShow;

    // Awake: before any pickup's Operate, which another object's Start may send.
    void Awake() override;
    void Update() override;
    void Begin();
    void Poll();
    void StepSix();
    void StepFive();
    void StepFour();
    void StepThreeSwitch();
    void StepTwoSwitch();
    engine::IEnumerator FinalSound();
};

}  // namespace game
