#pragma once
// One-shot cutscenes over legacy animation clips: each entry starts a run of a fixed script that
// shows and hides scene objects, plays clips on actors and waits for a clip's length or a fixed
// time on the scaled clock. A play step does not wait. Every call of an entry starts another
// run beside those still going; an unset field or an actor without an Animation ends that run at
// its step (see LevelSteps.h). Hiding the component's own object ends the run at its next wait.

#include "engine/animation/AnimationClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflection/ClassBuilder.h"

namespace game {

using AnimClipRef = engine::Ref<engine::AnimationClip>;

// Three chained parts. Part one waits clipC's length after starting clipA, as the scenes are
// timed; clipB2 is started at the very end and not waited for.
class ThreePartCutscene : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<ThreePartCutscene, engine::MonoBehaviour>& c);
    engine::Ref<engine::GameObject> actorC, actorA, actorB;
    AnimClipRef clipC, clipA, clipB1, clipB2;
    engine::Ref<engine::GameObject> partOneShow, partTwoShowA, partTwoShowB, endShowA, partOneHide, endShowC,
        partOneExtra, partTwoExtraA, partTwoExtraB, endShowB;

    void Operate();
    engine::IEnumerator PartOne();
    engine::IEnumerator PartTwo();
    engine::IEnumerator PartThree();
};

// Four timed objects with companions that stay on, then two clips and the end object.
class TwoPartCutscene : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<TwoPartCutscene, engine::MonoBehaviour>& c);
    engine::Ref<engine::GameObject> actorA;
    AnimClipRef clipA;
    engine::Ref<engine::GameObject> actorB;
    AnimClipRef clipB;
    engine::Ref<engine::GameObject> timed1, timed2, timed3, timed4, companion1, companion2, companion3, companion4,
        endShow, partTwoShowA, partTwoShowB;

    void Operate();
    engine::IEnumerator PartOne();
    engine::IEnumerator PartTwo();
};

// Six stages shown one at a time, their extras left on; PlayOutro is meant to follow, unchecked.
class TimedStageSequence : public engine::MonoBehaviour {
public:
    static constexpr float kStageWaits[6] = {5.5f, 5.0f, 22.0f, 13.0f, 23.0f, 22.0f};

    static void Describe(engine::reflection::ClassBuilder<TimedStageSequence, engine::MonoBehaviour>& c);
    engine::Ref<engine::GameObject> startHide3, startHide4, stagesEndHide, stagesEndShowA, stage1, stage2, stage3,
        stage4, stage5, stage6, startShow2, stagesEndShowB, startHide1, outroEnd2, startHide2, startShow1, outroEnd3,
        outroEnd6, stage1Extra, stage2Extra, stage3Extra, stage4Extra, stage5Extra, stage6Extra, outroActor;
    AnimClipRef outroClip;
    engine::Ref<engine::GameObject> handover, outroShow, outroEnd1, outroHide, outroEnd4, outroEnd5;

    void PlayStages();
    void PlayOutro();
    engine::IEnumerator Stages();
    engine::IEnumerator Outro();
};

class ClipSwapSequence : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<ClipSwapSequence, engine::MonoBehaviour>& c);
    engine::Ref<engine::GameObject> endHideB, endShow, startHide, actor;
    AnimClipRef clip;
    engine::Ref<engine::GameObject> endHideA;

    void Operate();
    engine::IEnumerator Play();
};

// Both clips start in one frame; the end waits a fixed 3 s whatever their lengths.
class TwinClipSequence : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<TwinClipSequence, engine::MonoBehaviour>& c);
    engine::Ref<engine::GameObject> hideA, endShow, hideB, hideC, actorA;
    AnimClipRef clipA;
    engine::Ref<engine::GameObject> actorB;
    AnimClipRef clipB;
    engine::Ref<engine::GameObject> hideD, hideE, hideF, hideG, showA, showB;

    void Operate();
    engine::IEnumerator Play();
};

class ClipRevealSequence : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<ClipRevealSequence, engine::MonoBehaviour>& c);
    engine::Ref<engine::GameObject> actor;
    AnimClipRef clip;
    engine::Ref<engine::GameObject> startHide, startShow, endShow1, endShow2, endShow3, endShow4, endHide;

    void Operate();
    engine::IEnumerator Play();
};

class ClipSwitchSequence : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<ClipSwitchSequence, engine::MonoBehaviour>& c);
    engine::Ref<engine::GameObject> actor;
    AnimClipRef clip;
    engine::Ref<engine::GameObject> startHide, endHideA, startShow, endHideB, endShowA, endHideC, endShowB, endShowC;

    void Operate();
    engine::IEnumerator Play();
};

}  // namespace game
