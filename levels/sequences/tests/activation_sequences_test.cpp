// Timed show-and-hide sequences, checked against their timelines.

#include <array>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/log/Debug.h"
#include "levels/sequences/ActivationSequences.h"
#include "levels/tests/LevelFixture.h"

namespace game {
namespace {

using engine::Camera;
using engine::GameObject;
using engine::LogCapture;
using engine::LogType;
using testing::LevelTrace;

// Runs show, hide and camera sequences on a stepped clock and compares the recorded switches with
// the times they are due. A test builds its objects in the state opposite to their first switch,
// wires them into the component, registers them with the trace where it uses one for them, and
// then sends Operate. Registration comes before Operate so that switches at 0.0 s are caught.
// Advancing the trace lets the waits run out, and the expected lists name switches with their
// times, not always in time order. The camera switch pair is called directly instead, since its
// effect is checked without a frame passing.
class ActivationSequenceTest : public testing::LevelTest {};

// The takeover's scene: references 1-20 with cameras on 3, 4 and 6; as a level sets them, the
// objects it reveals start hidden and those it hides start shown.
struct TakeoverScene {
    // Indexed by reference number, so slot 0 stays null and 21 slots hold objects 1 to 20.
    std::array<GameObject*, 21> objects{};
    Camera* cam3 = nullptr;
    Camera* cam4 = nullptr;
    Camera* cam6 = nullptr;
    CameraTakeoverSequence* sequence = nullptr;

    explicit TakeoverScene(LevelTrace& trace) {
        for (int n = 1; n <= 20; ++n) {
            // Objects 7 to 11 are the ones hidden at 0.0 s. Starting them shown makes each hide a
            // real change; started hidden, they would leave nothing to record.
            const bool startsShown = n >= 7 && n <= 11;
            objects[n] = testing::LevelTest::Make(std::to_string(n), startsShown);
            trace.object(objects[n], std::to_string(n));
        }
        cam3 = objects[3]->AddComponent<Camera>();
        cam4 = objects[4]->AddComponent<Camera>();
        cam6 = objects[6]->AddComponent<Camera>();
        // Camera 6 is switched on at 4.2 s, so it has to start disabled for that step to appear.
        // Cameras 3 and 4 keep their enabled state because their step switches them off.
        cam6->setEnabled(false);
        trace.behaviour(cam3, "camera 3");
        trace.behaviour(cam4, "camera 4");
        trace.behaviour(cam6, "camera 6");
        sequence = GameObject::Create("Takeover")->AddComponent<CameraTakeoverSequence>();
        auto& s = *sequence;
        // Maps a reference number to the member that takes a GameObject, so the loop below can
        // fill them by index. Slots 3 and 4 are null because those members take a component and
        // are set by hand; slot 0 only keeps the numbering.
        const std::array<engine::Ref<GameObject>*, 21> refs = {
            nullptr,        &s.reference1,  &s.reference2,  nullptr,        nullptr,        &s.reference5,
            &s.reference6,  &s.reference7,  &s.reference8,  &s.reference9,  &s.reference10, &s.reference11,
            &s.reference12, &s.reference13, &s.reference14, &s.reference15, &s.reference16, &s.reference17,
            &s.reference18, &s.reference19, &s.reference20};
        for (int n = 1; n <= 20; ++n)
            if (refs[n]) *refs[n] = objects[n];
        // Reference 3 receives the camera itself, while reference 4 receives just the transform
        // beside its camera. The timeline still expects camera 4 to be disabled, so the sequence
        // has to find it through the component's object.
        s.reference3 = cam3;
        s.reference4 = objects[4]->transform();  // any component of the camera's object
    }
};

TEST_F(ActivationSequenceTest, CameraTakeoverFollowsItsTimeline) {
    LevelTrace trace;
    TakeoverScene scene(trace);
    trace.send(scene.sequence->gameObject(), "Operate");
    trace.runUntil(40.0f);
    // The times are running sums of the waits between steps: 0.2, then 4, 2, 4, 11, 8.5 and 5
    // seconds, giving 0.2, 4.2, 6.2, 10.2, 21.2, 29.7 and 34.7. A changed wait moves each later
    // entry too.
    EXPECT_TIMELINE(trace, {{0.0f, "show 1"},
                            {0.0f, "hide 10"},
                            {0.0f, "hide 11"},
                            {0.0f, "hide 9"},
                            {0.0f, "hide 8"},
                            {0.0f, "hide 7"},
                            {0.2f, "disable camera 3"},
                            {0.2f, "disable camera 4"},
                            {0.2f, "show 2"},
                            {4.2f, "show 5"},
                            {4.2f, "enable camera 6"},
                            {6.2f, "show 12"},
                            {6.2f, "show 13"},
                            {10.2f, "show 18"},
                            {10.2f, "show 14"},
                            {21.2f, "hide 14"},
                            {21.2f, "show 19"},
                            {21.2f, "show 15"},
                            {29.7f, "hide 15"},
                            {29.7f, "show 20"},
                            {29.7f, "show 16"},
                            {34.7f, "hide 16"},
                            {34.7f, "show 17"}});
    // Objects 14, 15 and 16 are hidden again when their stretch ends, but 18, 19 and 20, shown
    // beside them, stay up.
    for (int n : {18, 19, 20}) EXPECT_TRUE(scene.objects[n]->activeSelf()) << n;
    // The timeline check accepts lists that leave out recorded switches, as other tests here do,
    // so the total is checked separately: 23 listed entries and no extra one.
    EXPECT_EQ(trace.entries().size(), 23u) << trace.dump();
}

// Each Operate starts a run with its own waits; a second one neither restarts nor blocks the
// first. The second starts at 15 s, so its last step falls at 15 + 34.7 = 49.7 s, inside the 55 s
// watched. Objects 14, 15 and 16 are up for 11, 8.5 and 5 s, all shorter than the 15 s offset, so
// the stretches of one object don't overlap and each switch is a visible change.
TEST_F(ActivationSequenceTest, TwoTakeoversWithinTheirLengthInterleave) {
    LevelTrace trace;
    TakeoverScene scene(trace);
    trace.send(scene.sequence->gameObject(), "Operate");
    trace.runUntil(15.0f);
    trace.send(scene.sequence->gameObject(), "Operate");
    trace.runUntil(55.0f);
    // The second run's stretches of 14, 15 and 16 come 15 s after the first's.
    EXPECT_TIMELINE(trace, {{10.2f, "show 14"},
                            {21.2f, "hide 14"},
                            {25.2f, "show 14"},
                            {36.2f, "hide 14"},
                            {21.2f, "show 15"},
                            {29.7f, "hide 15"},
                            {36.2f, "show 15"},
                            {44.7f, "hide 15"},
                            {29.7f, "show 16"},
                            {34.7f, "hide 16"},
                            {44.7f, "show 16"},
                            {49.7f, "hide 16"}});
}

// References are read when their step is reached, not when Operate is sent. The first run meets
// the null reference 12 at 6.2 s and ends there; the second, started at 4 s while it was still
// null, finds it restored at 10.2 s and carries on.
TEST_F(ActivationSequenceTest, AnUnsetReferenceEndsOnlyThatRun) {
    LogCapture log;
    LevelTrace trace;
    TakeoverScene scene(trace);
    GameObject* twelve = scene.objects[12];
    scene.sequence->reference12 = nullptr;
    trace.send(scene.sequence->gameObject(), "Operate");
    trace.runUntil(4.0f);
    trace.send(scene.sequence->gameObject(), "Operate");  // reaches reference 12 at 10.2 s
    // 7 s lies after the first run's step at 6.2 s and before the second's at 10.2 s, so exactly
    // one exception is due by now and the reference can still be put back in time.
    trace.runUntil(7.0f);
    EXPECT_EQ(log.count(LogType::Exception), 1);
    EXPECT_TRUE(log.contains(LogType::Exception, "reference12"));
    scene.sequence->reference12 = twelve;
    trace.runUntil(45.0f);
    EXPECT_EQ(log.count(LogType::Exception), 1);
    // The first run keeps what it did and stops before 13; the second goes to its end.
    EXPECT_TRUE(scene.cam6->enabled());
    EXPECT_TIMELINE(trace, {{4.2f, "show 5"}, {10.2f, "show 12"}, {10.2f, "show 13"}, {38.7f, "show 17"}});
    // Had the first run gone on after its exception, 13 would have been shown by it at 6.2 s, and
    // the second run's show would have changed nothing.
    EXPECT_EQ(trace.count("show 13"), 1);
    // Asserted, not just expected, because the next line takes the first element. The time tells
    // the runs apart: 18 is due at 4 + 10.2 = 14.2 s in the second run and would have come at 10.2
    // s in the first.
    ASSERT_EQ(trace.count("show 18"), 1);
    EXPECT_TRUE(trace.inFrame(trace.timesOf("show 18").front(), 14.2f));
}

TEST_F(ActivationSequenceTest, DelayedShowAndHideActNoSoonerThanTheNextFrame) {
    struct Case {
        float delay;
        bool show;
        int framesBefore;  // frames stepped with the target unchanged
    };
    // A delay of 0 still waits for one frame: unchanged after Operate, switched after the first
    // step. With 0.5 s the target holds through four frames and switches in the fifth.
    for (const Case& c : {Case{0.0f, true, 0}, Case{0.0f, false, 0}, Case{0.5f, true, 4}, Case{0.5f, false, 4}}) {
        SCOPED_TRACE(std::to_string(c.delay) + (c.show ? " show" : " hide"));
        LevelTrace trace;
        GameObject* target = Make("Target", !c.show);
        GameObject* holder = Make("Holder");
        if (c.show) {
            auto* s = holder->AddComponent<DelayedShow>();
            s->delay = c.delay;
            s->target = target;
        } else {
            auto* s = holder->AddComponent<DelayedHide>();
            s->delay = c.delay;
            s->target = target;
        }
        trace.send(holder, "Operate");
        EXPECT_EQ(target->activeSelf(), !c.show);
        trace.step(c.framesBefore);
        EXPECT_EQ(target->activeSelf(), !c.show);
        trace.step();
        EXPECT_EQ(target->activeSelf(), c.show);
        // The cases share one runtime, so each removes its holder and target before the next case
        // makes objects of the same names.
        engine::Object::DestroyImmediate(holder);
        engine::Object::DestroyImmediate(target);
    }
}

// Both delays count from Operate rather than one after the other: the hide at 1 s comes before the
// show at 2 s, although a chained wait would put the second action at 3 s. The destroying variant
// runs beside it with the same delays and the same object to show.
TEST_F(ActivationSequenceTest, TimedShowAndHideRunsItsTimersApart) {
    LevelTrace trace;
    GameObject* shown = Make("Shown", false);
    GameObject* hidden = Make("Hidden");
    GameObject* doomed = Make("Doomed");
    trace.object(shown, "shown");
    trace.object(hidden, "hidden");
    auto* timers = Make("Timers")->AddComponent<TimedShowAndHide>();
    timers->showDelay = 2.0f;
    timers->hideDelay = 1.0f;
    timers->showTarget = shown;
    timers->hideTarget = hidden;
    auto* destroyer = Make("Destroyer")->AddComponent<TimedShowAndDestroy>();
    destroyer->showDelay = 2.0f;
    destroyer->hideDelay = 1.0f;
    destroyer->showTarget = shown;
    destroyer->hideTarget = doomed;
    // The destroyed object is watched through a Ref, which turns false once its object is gone;
    // the raw pointer would give no such sign. It is checked at 0.9 s, just before the 1 s delay
    // ends, and again at 3 s.
    engine::Ref<GameObject> doomedRef(doomed);
    trace.send(timers->gameObject(), "Operate");
    trace.send(destroyer->gameObject(), "Operate");
    trace.runUntil(0.9f);
    EXPECT_TRUE(doomedRef);
    trace.runUntil(3.0f);
    EXPECT_TIMELINE(trace, {{1.0f, "hide hidden"}, {2.0f, "show shown"}});
    EXPECT_FALSE(doomedRef);
}

TEST_F(ActivationSequenceTest, StagedShowLongEndsAfterItsThreeStages) {
    // The stage times have hundredths of a second, hence the 0.01 s frame. The stages last 25.33,
    // 27.53 and 18.63 s, which add up to 25.33, 52.86 and 71.49.
    LevelTrace trace(0.01f);
    auto* staged = Make("Staged")->AddComponent<StagedShowLong>();
    std::array<GameObject*, 5> refs{};
    for (int n = 1; n <= 4; ++n) {
        refs[n] = Make(std::to_string(n), false);
        trace.object(refs[n], std::to_string(n));
    }
    staged->reference1 = refs[1];
    staged->reference2 = refs[2];
    staged->reference3 = refs[3];
    staged->reference4 = refs[4];
    trace.send(staged->gameObject(), "Operate");
    trace.runUntil(75.0f);
    EXPECT_TIMELINE(trace, {{0.0f, "show 4"},
                            {0.0f, "show 1"},
                            {25.33f, "hide 1"},
                            {25.33f, "show 2"},
                            {52.86f, "hide 2"},
                            {52.86f, "show 3"},
                            {71.49f, "hide 3"}});
    EXPECT_TRUE(refs[4]->activeSelf());
    for (int n = 1; n <= 3; ++n) EXPECT_FALSE(refs[n]->activeSelf()) << n;
}

TEST_F(ActivationSequenceTest, DisablerThenEnablerEndsTheSameFromAnyStart) {
    // Start states: cameras 1-3 enabled, objects 4-7 active, as bits.
    for (int start : {0x00, 0x7F, 0x55, 0x2A, 0x0F}) {
        SCOPED_TRACE(start);
        std::array<Camera*, 4> cameras{};
        std::array<GameObject*, 8> objects{};
        for (int n = 1; n <= 3; ++n) cameras[n] = CameraObject("camera" + std::to_string(n), (start >> (n - 1)) & 1);
        for (int n = 4; n <= 7; ++n) objects[n] = Make("object" + std::to_string(n), (start >> (n - 1)) & 1);
        GameObject* holder = Make("Switches");
        auto* off = holder->AddComponent<CameraSetDisabler>();
        auto* on = holder->AddComponent<CameraSetEnabler>();
        off->reference1 = on->reference1 = cameras[1];
        off->reference2 = on->reference2 = cameras[2];
        off->reference3 = on->reference3 = cameras[3];
        off->reference4 = on->reference4 = objects[4];
        off->reference5 = on->reference5 = objects[5];
        off->reference6 = on->reference6 = objects[6];
        off->reference7 = on->reference7 = objects[7];
        off->Operate();
        for (int n = 1; n <= 3; ++n) EXPECT_FALSE(cameras[n]->enabled());
        on->Operate();
        for (int n = 1; n <= 3; ++n) EXPECT_TRUE(cameras[n]->enabled()) << n;
        // Objects are checked only after both components have run, when 4 and 5 must be hidden and
        // 6 and 7 shown. From 0x55, object 5 starts active and ends hidden, while 6 starts hidden
        // and ends shown.
        EXPECT_FALSE(objects[4]->activeSelf());
        EXPECT_FALSE(objects[5]->activeSelf());
        EXPECT_TRUE(objects[6]->activeSelf());
        EXPECT_TRUE(objects[7]->activeSelf());
        engine::Runtime::reset();
    }
}

TEST_F(ActivationSequenceTest, StaggeredAndSwappedObjectsComeInTheirSteps) {
    LevelTrace trace;
    std::array<GameObject*, 5> o{};
    for (int n = 0; n < 5; ++n) {
        // Only object 3 starts shown, as it is the one the swap hides first; the other four are
        // revealed.
        o[n] = Make("o" + std::to_string(n), n == 3);
        trace.object(o[n], std::to_string(n));
    }
    auto* stagger = Make("Stagger")->AddComponent<StaggeredActivator>();
    stagger->first = o[0];
    stagger->second = o[1];
    stagger->third = o[2];
    auto* swap = Make("Swap")->AddComponent<DelayedSwap>();
    swap->reference1 = o[3];
    swap->reference2 = o[4];
    trace.send(stagger->gameObject(), "Operate");
    trace.send(swap->gameObject(), "Operate");
    trace.runUntil(3.0f);
    // Listed by component, not by time: the staggered objects come at 0, 1 and 2 s, and the swap,
    // started in the same frame, hides 3 at once and shows 4 half a second later.
    EXPECT_TIMELINE(trace, {{0.0f, "show 0"}, {1.0f, "show 1"}, {2.0f, "show 2"}, {0.0f, "hide 3"}, {0.5f, "show 4"}});
}

TEST_F(ActivationSequenceTest, AlternatingPairSwapsEveryThirtySeconds) {
    // Swaps fall on multiples of 30 s, so a coarse 0.5 s frame still hits them and keeps 125 s
    // down to 250 frames.
    LevelTrace trace(0.5f);
    GameObject* a = Make("A", false);
    GameObject* b = Make("B");
    trace.object(a, "A");
    trace.object(b, "B");
    auto* loop = Make("Loop")->AddComponent<AlternatingPairLoop>();
    loop->first = a;
    loop->second = b;
    trace.send(loop->gameObject(), "Operate");
    trace.runUntil(125.0f);
    EXPECT_TIMELINE(trace, {{0.0f, "show A"},
                            {0.0f, "hide B"},
                            {30.0f, "hide A"},
                            {30.0f, "show B"},
                            {60.0f, "show A"},
                            {90.0f, "show B"},
                            {120.0f, "show A"}});
}

}  // namespace
}  // namespace game
