// Clip cutscenes and looping clip cycles: their timelines, the clock they wait on, and how runs
// end.

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/log/Debug.h"
#include "engine/runtime/Time.h"
#include "levels/sequences/AnimatedSequences.h"
#include "levels/sequences/AnimationLoops.h"
#include "levels/tests/LevelFixture.h"

namespace game {
namespace {

using engine::Animation;
using engine::GameObject;
using engine::LogCapture;
using engine::LogType;
using engine::Time;
using testing::LevelTrace;

// Runs clip cutscenes and clip loops on a simulated frame clock and compares what they switch and
// play with an expected timeline. A test builds its objects, fills the component's fields,
// registers what to watch with a LevelTrace and then sends the component its start message by
// name. The trace steps the frames and records switches and fresh clip starts with their times.
// Watching has to be set up before the send, because the first steps of a run can happen inside
// it. Clip lengths are picked so that the expected times show which clip, or which fixed pause, a
// wait follows.
class AnimatedSequenceTest : public testing::LevelTest {};

// The three-part cutscene with every object watched by its field's name; clipA 3 s, clipC 5 s,
// clipB1 2 s.
struct ThreePartScene {
    ThreePartCutscene* cutscene = nullptr;
    GameObject* partOneShow = nullptr;
    GameObject* partOneHide = nullptr;

    // hideOwn: partOneHide is the cutscene's own object.
    explicit ThreePartScene(LevelTrace& trace, bool hideOwn = false) {
        GameObject* host = testing::LevelTest::Make("Cutscene");
        cutscene = host->AddComponent<ThreePartCutscene>();
        auto& c = *cutscene;
        // Creates an actor, has the trace watch its Animation and stores it in the cutscene's
        // field. Actors are watched for clip starts and not for switches, so their active state
        // does not show up in a timeline.
        auto actor = [&](engine::Ref<GameObject>& field, const char* name) {
            GameObject* go = testing::LevelTest::Speaker(name);
            trace.animation(go->GetComponent<Animation>());
            field = go;
        };
        actor(c.actorA, "actorA");
        actor(c.actorB, "actorB");
        actor(c.actorC, "actorC");
        // The four lengths differ, so a wait on the wrong clip moves the timeline. With clipA
        // started at 17 s, a wait of clipC's 5 s ends at 22 s, while clipA's own 3 s would end at
        // 20 s.
        c.clipA = testing::LevelTest::Clip("clipA", 3.0f);
        c.clipC = testing::LevelTest::Clip("clipC", 5.0f);
        c.clipB1 = testing::LevelTest::Clip("clipB1", 2.0f);
        c.clipB2 = testing::LevelTest::Clip("clipB2", 4.0f);
        // Pointers to the cutscene's own fields, so the loop below fills them in place. The
        // objects start inactive because the trace records changes: showing one that is already on
        // would leave no entry.
        const std::vector<std::pair<engine::Ref<GameObject>*, const char*>> objects = {
            {&c.partOneShow, "partOneShow"},    {&c.partTwoShowA, "partTwoShowA"},
            {&c.partTwoShowB, "partTwoShowB"},  {&c.endShowA, "endShowA"},
            {&c.endShowB, "endShowB"},          {&c.endShowC, "endShowC"},
            {&c.partOneExtra, "partOneExtra"},  {&c.partTwoExtraA, "partTwoExtraA"},
            {&c.partTwoExtraB, "partTwoExtraB"}};
        for (const auto& [field, name] : objects) {
            GameObject* go = testing::LevelTest::Make(name, false);
            trace.object(go, name);
            *field = go;
        }
        partOneShow = c.partOneShow.get();
        // With hideOwn the object to hide is the one carrying the component, so the cutscene
        // switches itself off at that step. In both cases the object starts active, which makes
        // the hiding a change the trace can record.
        partOneHide = hideOwn ? host : testing::LevelTest::Make("partOneHide");
        c.partOneHide = partOneHide;
        trace.object(partOneHide, "partOneHide");
    }
};

TEST_F(AnimatedSequenceTest, ThreePartCutsceneWaitsClipCAfterClipAAndChainsItsParts) {
    // Quarter-second frames are exact in binary floating point and the times below are multiples
    // of them, so no rounding error builds up over the 60 s.
    LevelTrace trace(0.25f);
    ThreePartScene scene(trace);
    trace.send(scene.cutscene->gameObject(), "Operate");
    trace.runUntil(60.0f);
    EXPECT_TIMELINE(trace, {{2.0f, "show partOneShow"},
                            {2.0f, "show partOneExtra"},
                            {17.0f, "hide partOneShow"},
                            {17.0f, "play clipA"},
                            {22.0f, "hide partOneHide"},  // clipC's 5 s, not clipA's 3 s
                            {25.0f, "show partTwoShowA"},
                            {25.0f, "show partTwoExtraA"},
                            {29.0f, "hide partTwoShowA"},
                            {29.0f, "show partTwoShowB"},
                            {29.0f, "show partTwoExtraB"},
                            {43.0f, "hide partTwoShowB"},
                            {44.0f, "play clipB1"},
                            {46.0f, "play clipC"},
                            {53.0f, "show endShowA"},
                            {53.0f, "show endShowB"},
                            {53.0f, "show endShowC"},
                            {53.0f, "play clipB2"}});
    // The list above has 17 entries, so an equal count means the trace recorded nothing beyond it.
    // The loop that follows names the three extras, so a failure says which one was hidden after
    // being shown.
    EXPECT_EQ(trace.entries().size(), 17u) << trace.dump();
    for (const char* extra : {"hide partOneExtra", "hide partTwoExtraA", "hide partTwoExtraB"})
        EXPECT_EQ(trace.count(extra), 0) << extra;
}

TEST_F(AnimatedSequenceTest, TwoPartCutsceneShowsItsTimedObjectsInTurnThenPlaysBothClips) {
    LevelTrace trace(0.25f);
    TwoPartCutscene* c = Make("Cutscene")->AddComponent<TwoPartCutscene>();
    GameObject* a = Speaker("actorA");
    GameObject* b = Speaker("actorB");
    trace.animation(a->GetComponent<Animation>());
    trace.animation(b->GetComponent<Animation>());
    c->actorA = a;
    c->actorB = b;
    c->clipA = Clip("clipA", 2.5f);
    // Longer than the 4 s between clipB's start at 55 s and the end at 59 s. The end therefore
    // follows a fixed pause; waiting for clipB would put it at 64 s.
    c->clipB = Clip("clipB", 9.0f);
    const std::vector<std::pair<engine::Ref<GameObject>*, const char*>> objects = {{&c->timed1, "timed1"},
                                                                                   {&c->timed2, "timed2"},
                                                                                   {&c->timed3, "timed3"},
                                                                                   {&c->timed4, "timed4"},
                                                                                   {&c->companion1, "companion1"},
                                                                                   {&c->companion4, "companion4"},
                                                                                   {&c->companion2, "companion2"},
                                                                                   {&c->companion3, "companion3"},
                                                                                   {&c->endShow, "endShow"},
                                                                                   {&c->partTwoShowA, "partTwoShowA"},
                                                                                   {&c->partTwoShowB, "partTwoShowB"}};
    for (const auto& [field, name] : objects) {
        *field = Make(name, false);
        trace.object(field->get(), name);
    }
    trace.send(c->gameObject(), "Operate");
    trace.runUntil(70.0f);
    // 2 + 10, 2 + 9, 1 + 20.5, 1 + 7: part two at 52.5 s, clipB after clipA's 2.5 s, the end 4 s on.
    EXPECT_TIMELINE(trace, {{2.0f, "show timed1"},
                            {12.0f, "hide timed1"},
                            {14.0f, "show timed2"},
                            {23.0f, "hide timed2"},
                            {24.0f, "show timed3"},
                            {44.5f, "hide timed3"},
                            {45.5f, "show timed4"},
                            {45.5f, "show companion4"},
                            {52.5f, "hide timed4"},
                            {52.5f, "show partTwoShowA"},
                            {52.5f, "play clipA"},
                            {55.0f, "play clipB"},
                            {59.0f, "show endShow"}});
    // Each companion is still on at 70 s, although the timed objects were hidden again. The
    // timeline lists a switch for companion4 alone, so this end state is what covers the other
    // three.
    for (const auto* companion : {&c->companion1, &c->companion2, &c->companion3, &c->companion4})
        EXPECT_TRUE((*companion)->activeSelf());
}

TEST_F(AnimatedSequenceTest, WaitsRunOnTheScaledClock) {
    // Frames of 0.1 s until partOneShow (2 s of game time) appears.
    struct Case {
        float scale;
        int frames;  // -1: never within 100 frames
    };
    // Two seconds of game time take 20 frames of 0.1 s at scale 1 and 10 frames at scale 2. At
    // scale 0 game time stands still, so the wait does not end.
    for (const Case& c : {Case{1.0f, 20}, Case{2.0f, 10}, Case{0.0f, -1}}) {
        SCOPED_TRACE(c.scale);
        // Starts each case from a fresh runtime, so that objects and clock time of the case before
        // cannot affect the frame count.
        engine::Runtime::reset();
        LevelTrace trace;
        ThreePartScene scene(trace);
        Time::setTimeScale(c.scale);
        trace.send(scene.cutscene->gameObject(), "Operate");
        int frames = 0;
        // The limit of 100 frames ends the loop for scale 0, where the object does not appear.
        // That case then expects exactly 100 frames and an inactive object.
        while (!scene.partOneShow->activeSelf() && frames < 100) {
            trace.step();
            ++frames;
        }
        EXPECT_EQ(frames, c.frames < 0 ? 100 : c.frames);
        EXPECT_EQ(scene.partOneShow->activeSelf(), c.frames >= 0);
    }
}

TEST_F(AnimatedSequenceTest, TwoCallsGiveTwoRunsTheSecondLaggingByTheInterval) {
    LevelTrace trace(0.25f);
    ThreePartScene scene(trace);
    trace.send(scene.cutscene->gameObject(), "Operate");
    trace.runUntil(20.0f);
    // The first run is still under way here, with its next step due at 22 s. The second run keeps
    // its own clock: 20 + 2 = 22 s for the show and 20 + 17 = 37 s for the hide. A restart of the
    // first run would lose its later steps, and an ignored call would give no second pair.
    trace.send(scene.cutscene->gameObject(), "Operate");
    trace.runUntil(45.0f);
    EXPECT_TIMELINE(trace, {{2.0f, "show partOneShow"},
                            {17.0f, "hide partOneShow"},
                            {22.0f, "show partOneShow"},
                            {37.0f, "hide partOneShow"}});
}

TEST_F(AnimatedSequenceTest, HidingItsOwnObjectEndsTheRun) {
    LevelTrace trace(0.25f);
    // Passing true makes partOneHide the cutscene's host. Switching the host off at 22 s stops the
    // run it carries, so the next step, due at 25 s, does not come.
    ThreePartScene scene(trace, true);
    trace.send(scene.cutscene->gameObject(), "Operate");
    trace.runUntil(40.0f);
    EXPECT_TIMELINE(trace, {{22.0f, "hide partOneHide"}});
    EXPECT_EQ(trace.count("show partTwoShowA"), 0) << trace.dump();
}

TEST_F(AnimatedSequenceTest, AZeroLengthClipWaitResumesInTheNextFrame) {
    LevelTrace trace;
    ClipSwapSequence* swap = Make("Swap")->AddComponent<ClipSwapSequence>();
    GameObject* startHide = Make("startHide");
    GameObject* endShow = Make("endShow", false);
    swap->startHide = startHide;
    swap->endShow = endShow;
    swap->endHideA = Make("endHideA");
    swap->endHideB = Make("endHideB");
    swap->actor = Speaker("actor");
    // A length of 0 still costs one frame: the wait gives up control and resumes at the next step,
    // not inside the send. The checks before and after trace.step() depend on that split.
    swap->clip = Clip("still", 0.0f);
    trace.send(swap->gameObject(), "Operate");
    // The send has already run the sequence up to its first wait, so startHide is off without any
    // frame having passed, while the steps behind the wait are still open.
    EXPECT_FALSE(startHide->activeSelf());
    EXPECT_FALSE(endShow->activeSelf());
    trace.step();
    EXPECT_TRUE(endShow->activeSelf());
    EXPECT_FALSE(swap->endHideA->activeSelf());
    EXPECT_FALSE(swap->endHideB->activeSelf());
}

TEST_F(AnimatedSequenceTest, AnActorWithoutAnAnimationEndsTheRunWithItsStepsKept) {
    LogCapture log;
    LevelTrace trace;
    ClipRevealSequence* reveal = Make("Reveal")->AddComponent<ClipRevealSequence>();
    reveal->startHide = Make("startHide");
    reveal->startShow = Make("startShow", false);
    reveal->endShow1 = Make("endShow1", false);
    // An active object without an Animation, so the run fails when it comes to play the clip. What
    // it did before that point is not undone: startHide stays off and startShow stays on.
    reveal->actor = Make("no animation");
    reveal->clip = Clip("clip", 1.0f);
    trace.send(reveal->gameObject(), "Operate");
    trace.runFor(3.0f);
    // One exception over 3 s of frames shows that the run ended at the failure and was not tried
    // again. The message has to name the field, which tells a level builder where to look.
    EXPECT_EQ(log.count(LogType::Exception), 1);
    EXPECT_TRUE(log.contains(LogType::Exception, "actor"));
    EXPECT_FALSE(reveal->startHide->activeSelf());
    EXPECT_TRUE(reveal->startShow->activeSelf());
    EXPECT_FALSE(reveal->endShow1->activeSelf());
}

TEST_F(AnimatedSequenceTest, TimedStagesHideEachStageAtTheNextAndLeaveTheExtrasOn) {
    LevelTrace trace(0.25f);
    TimedStageSequence* s = Make("Stages")->AddComponent<TimedStageSequence>();
    engine::Ref<GameObject>* stages[6] = {&s->stage1, &s->stage2, &s->stage3, &s->stage4, &s->stage5, &s->stage6};
    engine::Ref<GameObject>* extras[6] = {&s->stage1Extra, &s->stage2Extra, &s->stage3Extra,
                                          &s->stage4Extra, &s->stage5Extra, &s->stage6Extra};
    // Stage and extra of the same number are created and watched together. Their names carry the
    // number counted from 1, as the timeline writes them, while the arrays count from 0.
    for (int i = 0; i < 6; ++i) {
        const std::string n = std::to_string(i + 1);
        *stages[i] = Make("stage" + n, false);
        *extras[i] = Make("extra" + n, false);
        trace.object(stages[i]->get(), "stage" + n);
        trace.object(extras[i]->get(), "extra" + n);
    }
    for (engine::Ref<GameObject>* f :
         {&s->startHide1, &s->startHide2, &s->startHide3, &s->startHide4, &s->stagesEndHide, &s->outroHide})
        *f = Make("shown");
    for (engine::Ref<GameObject>* f :
         {&s->startShow1, &s->startShow2, &s->stagesEndShowA, &s->stagesEndShowB, &s->handover, &s->outroShow,
          &s->outroEnd1, &s->outroEnd2, &s->outroEnd3, &s->outroEnd4, &s->outroEnd5, &s->outroEnd6})
        *f = Make("hidden", false);
    s->outroActor = Speaker("outroActor");
    s->outroClip = Clip("outro", 2.0f);
    trace.object(s->handover.get(), "handover");
    trace.object(s->outroEnd6.get(), "outroEnd6");

    trace.send(s->gameObject(), "PlayStages");
    // The six stage lengths add up to 90.5 s, when handover appears. Running on to 95 s sets the
    // start of the outro, whose 2 s clip then ends at 97 s.
    trace.runUntil(95.0f);
    // 5.5, 5, 22, 13, 23 and 22 s.
    EXPECT_TIMELINE(trace, {{0.0f, "show stage1"},
                            {5.5f, "hide stage1"},
                            {5.5f, "show stage2"},
                            {10.5f, "hide stage2"},
                            {10.5f, "show stage3"},
                            {32.5f, "hide stage3"},
                            {45.5f, "hide stage4"},
                            {68.5f, "hide stage5"},
                            {68.5f, "show stage6"},
                            {90.5f, "hide stage6"},
                            {90.5f, "show handover"}});
    // The extras are left on when their stages go, so after the last stage all six must still be
    // active.
    for (int i = 0; i < 6; ++i) EXPECT_TRUE((*extras[i])->activeSelf()) << "extra " << i + 1;
    EXPECT_FALSE(s->stage6->activeSelf());
    EXPECT_TRUE(s->stagesEndShowB->activeSelf());
    EXPECT_FALSE(s->stagesEndHide->activeSelf());

    trace.send(s->gameObject(), "PlayOutro");
    trace.runFor(3.0f);
    // The outro hides the object that the end of the stages had shown, so PlayStages has to have
    // finished for this check to mean anything.
    EXPECT_FALSE(s->handover->activeSelf());
    EXPECT_TIMELINE(trace, {{97.0f, "show outroEnd6"}});
    EXPECT_FALSE(s->outroHide->activeSelf());
}

TEST_F(AnimatedSequenceTest, TwinClipsStartTogetherAndTheEndWaitsAFixedThreeSeconds) {
    LevelTrace trace(0.25f);
    TwinClipSequence* t = Make("Twin")->AddComponent<TwinClipSequence>();
    GameObject* a = Speaker("actorA");
    GameObject* b = Speaker("actorB");
    trace.animation(a->GetComponent<Animation>());
    trace.animation(b->GetComponent<Animation>());
    t->actorA = a;
    t->actorB = b;
    // One clip is longer and one shorter than 3 s, so endShow at 3 s can come from neither of
    // them. Waiting for a clip would give 9 s or 0.5 s.
    t->clipA = Clip("long", 9.0f);
    t->clipB = Clip("short", 0.5f);
    for (engine::Ref<GameObject>* f : {&t->hideA, &t->hideB, &t->hideC, &t->hideD, &t->hideE, &t->hideF, &t->hideG})
        *f = Make("shown");
    t->showA = Make("showA", false);
    t->showB = Make("showB", false);
    t->endShow = Make("endShow", false);
    trace.object(t->endShow.get(), "endShow");
    trace.send(t->gameObject(), "Operate");
    trace.runFor(5.0f);
    EXPECT_TIMELINE(trace, {{0.0f, "play long"}, {0.0f, "play short"}, {3.0f, "show endShow"}});
    EXPECT_TRUE(t->showB->activeSelf());
    EXPECT_FALSE(t->hideG->activeSelf());
}

// ---- Loops --------------------------------------------------------------------------------------

TEST_F(AnimatedSequenceTest, AlternatingLoopNeverShowsBothAndCyclesInBothLengthsPlusSix) {
    LevelTrace trace(0.25f);
    AlternatingClipLoop* loop = Make("Loop")->AddComponent<AlternatingClipLoop>();
    GameObject* first = Speaker("first");
    GameObject* second = Speaker("second");
    // Switched off before the trace watches it, so its first showing at 3 s counts as a change and
    // the two actors do not start out visible together.
    second->SetActive(false);
    loop->firstActor = first;
    loop->secondActor = second;
    loop->firstClip = Clip("firstClip", 1.0f);
    loop->secondClip = Clip("secondClip", 3.0f);
    trace.object(first, "first");
    trace.object(second, "second");
    trace.send(loop->gameObject(), "Operate");
    // Counted after each single frame, because a short overlap between two timeline entries would
    // otherwise go unseen.
    int both = 0;
    while (Time::time() < 31.0f) {
        trace.step();
        if (first->activeSelf() && second->activeSelf()) ++both;
    }
    EXPECT_EQ(both, 0);
    // Cycle 1 + 3 + 6 = 10 s: the first actor's turn 3 s, the second's 5 s, its final pause 2 s.
    EXPECT_TIMELINE(trace, {{3.0f, "hide first"},
                            {3.0f, "show second"},
                            {10.0f, "hide second"},
                            {10.0f, "show first"},
                            {13.0f, "hide first"},
                            {20.0f, "show first"},
                            {30.0f, "show first"}});
    // The first actor starts active, so its opening turn gives no entry. The three entries come
    // from the cycle's restarts at 10, 20 and 30 s.
    EXPECT_EQ(trace.count("show first"), 3) << trace.dump();
}

TEST_F(AnimatedSequenceTest, ThreeClipCycleWithZeroLengthClipsRestartsEveryThirdFrame) {
    LevelTrace trace;
    ThreeClipCycle* cycle = Make("Cycle")->AddComponent<ThreeClipCycle>();
    GameObject* actor = Speaker("actor");
    cycle->actor = actor;
    cycle->clip1 = Clip("c1", 0.0f);
    cycle->clip2 = Clip("c2", 0.0f);
    cycle->clip3 = Clip("c3", 0.0f);
    Animation* animation = actor->GetComponent<Animation>();
    trace.send(cycle->gameObject(), "Operate");
    // The first name is read right after the send, which has already started clip1. Eight frames
    // then add eight names, nine in total or three full cycles. Since each empty wait takes a
    // frame, the cycle cannot spin through its clips within one frame.
    std::string seen = animation->clip()->name();
    for (int i = 0; i < 8; ++i) {
        trace.step();
        seen += " " + animation->clip()->name();
    }
    EXPECT_EQ(seen, "c1 c2 c3 c1 c2 c3 c1 c2 c3");
}

TEST_F(AnimatedSequenceTest, LoopRestartsItsClipEveryTwoSecondsAndOverridesAReaction) {
    LevelTrace trace(0.25f);
    ClipLoopWithReaction* loop = Make("Loop")->AddComponent<ClipLoopWithReaction>();
    GameObject* actor = Speaker("actor");
    Animation* animation = actor->GetComponent<Animation>();
    trace.animation(animation);
    loop->actor = actor;
    // Longer than the 2 s between restarts, so the clip's own end cannot be what limits its time.
    loop->loopClip = Clip("loop", 5.0f);
    loop->reactClip = Clip("react", 1.0f);
    loop->restClip = Clip("rest", 1.0f);
    trace.send(loop->gameObject(), "Loop");
    trace.runUntil(1.0f);
    trace.send(loop->gameObject(), "React");
    EXPECT_EQ(animation->clip()->name(), "react");
    // From 4 s on the loop's clip plays on; each restart takes it back to its start (the trace
    // sees only fresh starts, so its time is watched).
    float longest = 0.0f;
    while (Time::time() < 12.0f) {
        trace.step();
        if (Time::time() > 4.0f) longest = std::max(longest, animation->GetState("loop")->time());
    }
    // The 5 s clip never gets past 2 s; the reaction lasts until the loop's next restart, and
    // the rest clip it calls for at 3 s gives way at 4 s.
    EXPECT_TIMELINE(
        trace,
        {{0.0f, "play loop"}, {1.0f, "play react"}, {2.0f, "play loop"}, {3.0f, "play rest"}, {4.0f, "play loop"}});
    EXPECT_EQ(animation->clip()->name(), "loop");
    // The two bounds work together. Above 1.5 s the clip really advances between restarts, and at
    // most 2 s shows that the restarts do take it back.
    EXPECT_GT(longest, 1.5f);
    EXPECT_LE(longest, 2.0f);
}

}  // namespace
}  // namespace game
