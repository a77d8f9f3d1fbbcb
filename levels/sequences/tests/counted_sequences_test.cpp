// Shared counts: the pickups that lower them, the holders and sequences that react to their
// values, and the shell's holders driven by the level's pickups.

#include <array>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/device/Screen.h"
#include "engine/input/Cursor.h"
#include "engine/log/Debug.h"
#include "engine/math/Vector3.h"
#include "engine/runtime/Runtime.h"
#include "levels/LevelNames.h"
#include "levels/sequences/CountPickups.h"
#include "levels/sequences/CountedSequences.h"
#include "levels/sequences/tests/SwitchOrder.h"
#include "levels/tests/LevelFixture.h"
#include "shell/flow/FadeScreen.h"
#include "shell/flow/FadeTransition.h"
#include "shell/rules/ProgressFlags.h"

namespace game {
namespace {

using engine::GameObject;
using engine::LogCapture;
using engine::LogType;
using engine::Vector3;
using testing::LevelTrace;

// Checks counts held in static members that pickups lower and that holders and sequences react to.
// Tests lower a count through a pickup, a tick or a clip step, or set it directly, and then step
// frames so that the components that read it can act. Because the counts are static, they outlive
// the objects: a scene that needs a known start relies on the reset of the runtime or on a
// component that sets its count when it starts. A LevelTrace records switches, clips and sounds
// with their times, and Recorded objects note the order of switches within one frame.
class CountedSequenceTest : public testing::LevelTest {
protected:
    static std::string States(std::initializer_list<const engine::Ref<GameObject>*> objects) {
        std::string out;
        for (const auto* o : objects) out += (*o && (*o)->activeSelf()) ? '1' : '0';
        return out;
    }
};

// Whether an object still exists when the frame's LateUpdate runs, after every Update.
class LateWatcher : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<LateWatcher, engine::MonoBehaviour>&) {}
    engine::Ref<GameObject> watched;
    bool goneByLateUpdate = false;
    // A Ref to a destroyed object tests as false. The flag is set and not cleared again, so the
    // test can read it after the frame. It tells an object removed during the frame from one that
    // is still there when LateUpdate runs.
    void LateUpdate() override {
        if (!watched) goneByLateUpdate = true;
    }
};

TEST_F(CountedSequenceTest, EveryCountStartsAtItsClassLoadValueAfterTheStandInsReset) {
    // The value -9 is none of the start values below, so a count that the reset leaves out fails
    // its check.
    CollectFiveController::Count = TwoStepProgress::Progress = TripleCountGate::Count = NineCountGate::Count = -9;
    BranchingClipSequence::Count = StepCountdownSequence::Count = -9;
    engine::Runtime::reset();
    EXPECT_EQ(CollectFiveController::Count, 5);
    EXPECT_EQ(TwoStepProgress::Progress, 0);
    EXPECT_EQ(TripleCountGate::Count, 3);
    EXPECT_EQ(NineCountGate::Count, 9);
    EXPECT_EQ(BranchingClipSequence::Count, 1);
    EXPECT_EQ(StepCountdownSequence::Count, 6);  // Begin makes it 7
}

// ---- Collect five -----------------------------------------------------------------------------

struct CollectScene {
    GameObject* player = nullptr;
    CollectFiveController* controller = nullptr;
    GameObject* barrier = nullptr;
    std::vector<engine::Ref<GameObject>> items;

    explicit CollectScene(int itemCount, float spacing = 100.0f) {
        player = testing::LevelTest::Make(std::string(level_names::kCollectorName));
        // Far below the items, which lie at height 0, so nothing is collected until a test moves
        // the player.
        player->transform()->setPosition(Vector3(0.0f, -500.0f, 0.0f));
        barrier = testing::LevelTest::Make(std::string(level_names::kCollectBarrierName));
        for (int i = 0; i < itemCount; ++i) {
            GameObject* go = testing::LevelTest::Speaker("item" + std::to_string(i + 1));
            // With the default spacing neighbours are 100 units apart, well over the collecting
            // distance of 10, so standing at one item collects that one alone.
            go->transform()->setPosition(Vector3(spacing * static_cast<float>(i), 0.0f, 0.0f));
            auto* item = go->AddComponent<CollectFiveItem>();
            // The item's object is the one that carries the component and its audio source, so
            // collecting removes the component's own host. Tests must go through the Refs in
            // items, which turn false when that happens.
            item->item = go;
            item->pickupClip = testing::LevelTest::Sound("pickup", 0.5f);
            item->pickupSource = go->GetComponent<engine::AudioSource>();
            items.emplace_back(go);
        }
    }
    void AddController() {
        GameObject* go = testing::LevelTest::Speaker("Controller");
        controller = go->AddComponent<CollectFiveController>();
        // The marker is created active and away from both places, so the first frame has to hide
        // it and move it to firstPlace. The barrier is not passed in: it is created under the name
        // in level_names and no field here points to it.
        controller->marker = testing::LevelTest::Make("marker");
        controller->firstPlace = testing::LevelTest::Make("firstPlace")->transform();
        controller->firstPlace->setPosition(Vector3(1.0f, 2.0f, 3.0f));
        controller->secondPlace = testing::LevelTest::Make("secondPlace")->transform();
        controller->secondPlace->setPosition(Vector3(7.0f, 8.0f, 9.0f));
        controller->finalClip = testing::LevelTest::Sound("final", 3.0f);
        controller->finalSource = go->GetComponent<engine::AudioSource>();
    }
    // Reads the position from the item itself, so the item must still exist: visit an item once,
    // before it is collected.
    void Visit(int i) { player->transform()->setPosition(items[i]->transform()->position()); }
};

TEST_F(CountedSequenceTest, AnItemIsCollectedUnderTenUnitsAndRemovesItsOwnObjectAtOnce) {
    struct Case {
        float distance;
        bool collected;
    };
    // The limit itself does not count: 9.99 collects and 10 does not. A distance of 0 covers the
    // player standing exactly on the item.
    for (const Case& c : {Case{9.99f, true}, Case{10.0f, false}, Case{0.0f, true}}) {
        SCOPED_TRACE(c.distance);
        engine::Runtime::reset();
        LevelTrace trace;
        CollectScene scene(1);
        scene.player->transform()->setPosition(Vector3(0.0f, 0.0f, c.distance));
        auto* watcher = Make("Watcher")->AddComponent<LateWatcher>();
        watcher->watched = scene.items[0];
        trace.step();
        EXPECT_EQ(!scene.items[0], c.collected);
        EXPECT_EQ(watcher->goneByLateUpdate, c.collected);
        EXPECT_EQ(CollectFiveController::Count, c.collected ? 4 : 5);
        // The source playing the sound sits on the object that is removed, yet the trace must hold
        // one start of the pickup sound.
        EXPECT_EQ(trace.count("sound pickup"), c.collected ? 1 : 0);
        // Three more frames with the player still in place: the count must stay at 4, so one item
        // cannot lower it twice.
        trace.step(3);
        EXPECT_EQ(CollectFiveController::Count, c.collected ? 4 : 5);
    }
}

TEST_F(CountedSequenceTest, TheControllerPlacesTheMarkerAtTheFirstCollectAndEndsAtTheFifth) {
    LevelTrace trace;
    CollectScene scene(5);
    scene.AddController();
    // A Ref notices the destruction, while the plain pointer in the scene would be left dangling
    // once the barrier is removed.
    const engine::Ref<GameObject> barrier(scene.barrier);
    trace.step();
    EXPECT_TRUE(engine::Screen::lockCursor());
    EXPECT_FALSE(engine::Cursor::visible());
    EXPECT_FALSE(scene.controller->marker->activeSelf());
    EXPECT_EQ(scene.controller->marker->transform()->position(), Vector3(1.0f, 2.0f, 3.0f));
    scene.Visit(0);
    // The item lowers the count during a frame and the controller reacts to the value. The second
    // frame leaves room for a controller that had its turn before the item in the first.
    trace.step(2);
    EXPECT_EQ(CollectFiveController::Count, 4);
    EXPECT_TRUE(scene.controller->marker->activeSelf());
    EXPECT_EQ(scene.controller->marker->transform()->position(), Vector3(7.0f, 8.0f, 9.0f));
    for (int i = 1; i < 4; ++i) {
        scene.Visit(i);
        trace.step(2);
    }
    // Four collects have brought 5 down to 1. The barrier and the silence are checked here, one
    // step before the end, so that a stage running too early is caught.
    EXPECT_EQ(CollectFiveController::Count, 1);
    EXPECT_TRUE(barrier);
    EXPECT_EQ(trace.count("sound final"), 0);
    scene.Visit(4);
    trace.step(2);
    EXPECT_EQ(CollectFiveController::Count, 0);
    EXPECT_FALSE(barrier);
    EXPECT_EQ(trace.count("sound final"), 1);
    EXPECT_EQ(trace.count("sound pickup"), 5);
    trace.step(3);
    EXPECT_EQ(trace.count("sound final"), 1);  // once
}

// Collects that take the count past a stage in one frame, or while the controller is switched
// off, still run each stage once: the marker shown ahead, then the barrier removed.
TEST_F(CountedSequenceTest, CollectsPastAStageInOneFrameStillRunEachStageOnce) {
    // The numbers in perFrame add up to items. In the first row the count goes from 5 straight to
    // 3 and skips 4; in the third the last frame goes from 1 past 0, so a plain comparison with
    // the stage's value would miss it.
    const struct {
        const char* name;
        int items;
        std::vector<int> perFrame;
        bool switchedOff;  // the controller is off while they are collected
    } cases[] = {{"two at first", 5, {2, 1, 1, 1}, false},
                 {"all five at once", 5, {5}, false},
                 {"a sixth with the fifth", 6, {1, 1, 1, 1, 2}, false},
                 {"all while the controller is off", 5, {1, 1, 1, 1, 1}, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Runtime::reset();
        LevelTrace trace;
        CollectScene scene(c.items);
        scene.AddController();
        const engine::Ref<GameObject> barrier(scene.barrier);
        trace.step();
        // Switched off after the first frame, in which the controller has set up the marker. From
        // here on it gets no updates while the items go on lowering the count.
        scene.controller->setEnabled(!c.switchedOff);
        std::size_t next = 0;
        for (int n : c.perFrame) {
            // Calls Collect directly, because the player can stand at only one item at a time and
            // several have to go in the same frame. next runs on across frames, so each item is
            // used once.
            for (int i = 0; i < n; ++i) scene.items[next++]->GetComponent<CollectFiveItem>()->Collect();
            trace.step();
            // The first group already takes the count to 4 or lower, so the marker is expected
            // from the first frame on. With the controller off it must stay hidden throughout.
            EXPECT_EQ(scene.controller->marker->activeSelf(), !c.switchedOff) << "after " << next;
        }
        if (c.switchedOff) {
            EXPECT_TRUE(barrier);
            // One frame after being switched on has to make up for both stages: the marker at
            // secondPlace and the removal of the barrier.
            scene.controller->setEnabled(true);
            trace.step();
        }
        EXPECT_TRUE(scene.controller->marker->activeSelf());
        EXPECT_EQ(scene.controller->marker->transform()->position(), Vector3(7.0f, 8.0f, 9.0f));
        EXPECT_FALSE(barrier);
        trace.step(3);
        EXPECT_EQ(trace.count("sound final"), 1) << "once";
        // Both stages have been worked off. A flag left set would let its stage run again in a
        // later frame.
        EXPECT_FALSE(scene.controller->pendingAt4 || scene.controller->pendingAt0);
    }
}

TEST_F(CountedSequenceTest, WithoutACollectorEveryFrameLogsAndNothingIsCollected) {
    LogCapture log;
    LevelTrace trace;
    CollectScene scene(1);
    // Removed at once, before the first frame, so the item does not find a collector in any of the
    // three frames.
    engine::Object::DestroyImmediate(scene.player);
    trace.step(3);
    // One item and three frames give three exceptions: the failure comes back in each frame and
    // does not switch the item off.
    EXPECT_EQ(log.count(LogType::Exception), 3);
    EXPECT_TRUE(log.contains(LogType::Exception, std::string(level_names::kCollectorName)));
    EXPECT_TRUE(scene.items[0]);
    EXPECT_EQ(CollectFiveController::Count, 5);
}

// ---- Small holders and pickups ------------------------------------------------------------------

TEST_F(CountedSequenceTest, TheSecondStepActsOnlyAfterTheFirst) {
    auto* progress = Make("Progress")->AddComponent<TwoStepProgress>();
    progress->firstObject = Make("first", false);
    progress->secondObject = Make("second", false);
    // Called too early, with the progress at 0, the second step changes nothing and is not
    // remembered for later.
    progress->SecondStep();
    EXPECT_EQ(States({&progress->firstObject, &progress->secondObject}), "00");
    progress->FirstStep();
    // The repeated call leaves the progress at 1, so a double click on the first step cannot
    // unlock more than one call does.
    progress->FirstStep();
    EXPECT_EQ(TwoStepProgress::Progress, 1);
    progress->SecondStep();
    EXPECT_EQ(States({&progress->firstObject, &progress->secondObject}), "11");
    // The second step takes the progress from 1 to 3, not to 2. Code that reads the value has to
    // expect that jump.
    EXPECT_EQ(TwoStepProgress::Progress, 3);
    // Hidden by hand, so that a repeated second step would give itself away by showing it again.
    // At 3 the step no longer acts.
    progress->secondObject->SetActive(false);
    progress->SecondStep();
    EXPECT_FALSE(progress->secondObject->activeSelf());
}

TEST_F(CountedSequenceTest, TripleCountGateHidesAtThreeToOneOnlyWhileActive) {
    struct Case {
        int count;
        bool gateActive;
        bool hides;
    };
    for (const Case& c : {Case{3, true, true}, Case{2, true, true}, Case{1, true, true}, Case{0, true, false},
                          Case{4, true, false}, Case{3, false, false}, Case{1, false, false}}) {
        SCOPED_TRACE(std::to_string(c.count) + (c.gateActive ? " active" : " inactive"));
        engine::Runtime::reset();
        auto* gate = Make("Gate")->AddComponent<TripleCountGate>();
        gate->heldHidden = Make("held");
        gate->gateActive = c.gateActive;
        // Lets the gate start before the count under test is put in place. The object is then
        // shown by hand, so if it is hidden after the next frame, that frame's count did it.
        engine::Runtime::step();
        TripleCountGate::Count = c.count;
        gate->heldHidden->SetActive(true);
        engine::Runtime::step();
        EXPECT_EQ(gate->heldHidden->activeSelf(), !c.hides);
    }
}

TEST_F(CountedSequenceTest, FourCountSwitchPickupSwitchesItsNineInOrderOnlyWhenItMakesTheCountOne) {
    // Pointers to members, so that one loop can set the nine fields on each of the four pickups.
    const std::array<engine::Ref<GameObject> FourCountSwitchPickup::*, 9> refs = {
        &FourCountSwitchPickup::reference1, &FourCountSwitchPickup::reference2, &FourCountSwitchPickup::reference3,
        &FourCountSwitchPickup::reference4, &FourCountSwitchPickup::reference5, &FourCountSwitchPickup::reference6,
        &FourCountSwitchPickup::reference7, &FourCountSwitchPickup::reference8, &FourCountSwitchPickup::reference9};
    const std::string switched = "010010111";  // hide 1, show 2, hide 3, hide 4, show 5, ...
    std::vector<std::string> order;
    std::vector<FourCountSwitchPickup*> pickups;
    for (int p = 0; p < 4; ++p) {
        auto* pickup = Make("pickup" + std::to_string(p))->AddComponent<FourCountSwitchPickup>();
        // Recorded objects write their switches into the shared list, with + for shown and - for
        // hidden. An object that is to be hidden starts active and one to be shown starts
        // inactive, so a switch in the wrong direction would leave its entry out.
        pickup->item = testing::Recorded(order, "item" + std::to_string(p), true);
        for (int n = 0; n < 9; ++n)
            pickup->*refs[n] =
                testing::Recorded(order, std::to_string(p) + ":" + std::to_string(n + 1), switched[n] == '0');
        pickups.push_back(pickup);
    }
    const int expectCount[4] = {3, 2, 1, 0};
    const std::vector<std::vector<std::string>> expectOrder = {
        {"-item0"},
        {"-item1"},
        {"-2:1", "+2:2", "-2:3", "-2:4", "+2:5", "-2:6", "+2:7", "+2:8", "+2:9", "-item2"},
        {"-item3"}};
    for (int p = 0; p < 4; ++p) {
        SCOPED_TRACE(p);
        // Cleared per pickup, so each row of expectOrder holds just what that one call did. The
        // third pickup takes the count from 2 to 1 and switches its own nine before hiding its
        // item; the others hide their item and nothing more.
        order.clear();
        pickups[p]->Operate();
        EXPECT_EQ(CountdownHider::Count, expectCount[p]);
        EXPECT_EQ(order, expectOrder[p]);
    }
}

TEST_F(CountedSequenceTest, PickupsLowerTheirCountEachCallAndAnUnsetItemFailsAfterLowering) {
    LogCapture log;
    auto* five = Make("five")->AddComponent<FiveCountPickup>();
    auto* nine = Make("nine")->AddComponent<NineCountPickup>();
    auto* step = Make("step")->AddComponent<StepCountPickup>();
    five->item = Make("item");
    nine->item = five->item;
    // Starting at 5, two calls on the same pickup give 3: it lowers the count again even though
    // its item has been dealt with already.
    five->Operate();
    five->Operate();  // no flag of its own
    nine->Operate();
    // Sent as a message, so the exception ends up in the log and does not break off the test. The
    // count still goes from 6 to 5, which shows that the lowering comes before the use of the
    // item.
    step->gameObject()->SendMessage("Operate");  // item unset
    Make("tick")->AddComponent<NineCountTick>()->Operate();
    EXPECT_EQ(CountdownReveal::Count, 3);
    EXPECT_EQ(NineCountGate::Count, 7);
    EXPECT_EQ(StepCountdownSequence::Count, 5);
    EXPECT_EQ(log.count(LogType::Exception), 1);
    EXPECT_TRUE(log.contains(LogType::Exception, "item"));
}

// ---- The step countdown ---------------------------------------------------------------------------

struct CountdownScene {
    StepCountdownSequence* sequence = nullptr;
    std::vector<StepCountPickup*> pickups;

    explicit CountdownScene(LevelTrace& trace) {
        // Woken once its fields are set, as a loaded scene wakes it.
        GameObject* host = testing::LevelTest::Speaker("Countdown");
        // Off while the component is added and its fields are filled. Added to an active host, the
        // sequence would begin with empty fields and could not switch its intro objects.
        host->SetActive(false);
        sequence = host->AddComponent<StepCountdownSequence>();
        auto& s = *sequence;
        const std::vector<std::pair<engine::Ref<GameObject>*, const char*>> shown = {
            {&s.introHide, "introHide"}, {&s.step6Hide, "step6Hide"}, {&s.step5Hide, "step5Hide"},
            {&s.step4Hide, "step4Hide"}, {&s.step3Hide, "step3Hide"}, {&s.step2Hide, "step2Hide"},
            {&s.finalHide, "finalHide"}};
        const std::vector<std::pair<engine::Ref<GameObject>*, const char*>> hidden = {
            {&s.introShow, "introShow"},   {&s.step6Show, "step6Show"},   {&s.step5Show, "step5Show"},
            {&s.step4Show, "step4Show"},   {&s.step3Show, "step3Show"},   {&s.step2Show, "step2Show"},
            {&s.finalShowA, "finalShowA"}, {&s.finalShowB, "finalShowB"}, {&s.afterSoundShow, "afterSoundShow"}};
        for (const auto& [field, name] : shown) *field = Watched(trace, name, true);
        for (const auto& [field, name] : hidden) *field = Watched(trace, name, false);
        GameObject* actor = testing::LevelTest::Speaker("finalActor");
        trace.animation(actor->GetComponent<engine::Animation>());
        s.finalActor = actor;
        s.finalClip = testing::LevelTest::Clip("finalClip", 2.0f);
        s.finalSound = testing::LevelTest::Sound("finalSound", 2.0f);
        s.finalAudio = host->GetComponent<engine::AudioSource>();
        // Seven pickups, one for each value from 7 down to 1, so a test can go one lowering beyond
        // the final step at 1.
        for (int i = 0; i < 7; ++i) {
            auto* pickup = testing::LevelTest::Make("pickup")->AddComponent<StepCountPickup>();
            pickup->item = pickup->gameObject();
            pickups.push_back(pickup);
        }
        host->SetActive(true);
        trace.record();
    }
    static GameObject* Watched(LevelTrace& trace, const char* name, bool active) {
        GameObject* go = testing::LevelTest::Make(name, active);
        trace.object(go, name);
        return go;
    }
};

TEST_F(CountedSequenceTest, StepCountdownRunsOneStepPerLoweringThenTheFinalAndItsSound) {
    LevelTrace trace;
    CountdownScene scene(trace);
    EXPECT_EQ(StepCountdownSequence::Count, 7);
    // The intro has been switched before any frame was stepped: waking the host in the scene's
    // constructor was enough.
    EXPECT_TRUE(scene.sequence->introShow->activeSelf());
    EXPECT_FALSE(scene.sequence->introHide->activeSelf());
    for (int i = 0; i < 6; ++i) {
        // One lowering and one frame of 0.1 s per round: 7 becomes 6 and step 6 runs at 0.1 s, and
        // so on until 2 becomes 1 and the final runs at 0.6 s.
        trace.send(scene.pickups[i]->gameObject(), "Operate");
        trace.step();
    }
    const float final = 0.6f;  // the sixth lowering's frame
    // Covers the pause of 1 s before the sound. The final clip and the sound are both 2 s long, so
    // a sound at 1.6 s follows a fixed pause and neither length.
    trace.runFor(2.0f);
    EXPECT_TIMELINE(trace, {{0.1f, "hide step6Hide"},
                            {0.1f, "show step6Show"},
                            {0.2f, "show step5Show"},
                            {0.3f, "show step4Show"},
                            {0.4f, "show step3Show"},
                            {0.4f, "hide introShow"},
                            {0.4f, "show introHide"},
                            {0.5f, "show step2Show"},
                            {final, "play finalClip"},
                            {final, "hide finalHide"},
                            {final, "show finalShowA"},
                            {final, "show finalShowB"},
                            {final + 1.0f, "sound finalSound"},
                            {final + 1.0f, "show afterSoundShow"}});
    // Lower than 1: nothing further.
    trace.send(scene.pickups[6]->gameObject(), "Operate");
    // This lowering takes the count from 1 to 0. Enough time passes for a second final and its
    // delayed sound, and the counts of 1 below show that neither came.
    trace.runFor(2.0f);
    EXPECT_EQ(StepCountdownSequence::Count, 0);
    EXPECT_EQ(trace.count("sound finalSound"), 1);
    EXPECT_EQ(trace.count("play finalClip"), 1);
}

TEST_F(CountedSequenceTest, ACountThatFallsBySeveralInOneFrameRunsEveryStepItPassedOnce) {
    // Pickups operated in each frame, 7 lowered to what the last row leaves.
    const struct {
        const char* name;
        std::vector<int> perFrame;
        int left;
    } cases[] = {
        {"two in one frame", {1, 2, 1, 1, 1}, 1}, {"three at the end", {1, 1, 1, 3}, 1}, {"all seven at once", {7}, 0}};
    for (const auto& c : cases) {
        LevelTrace trace;
        CountdownScene scene(trace);
        std::size_t next = 0;
        for (int n : c.perFrame) {
            for (int i = 0; i < n; ++i) trace.send(scene.pickups[next++]->gameObject(), "Operate");
            trace.step();
        }
        trace.runFor(2.0f);
        // Six pickups leave 7 - 6 = 1 and seven leave 0. In the last row the count has already
        // passed 1 when the frame runs, and the final step must still be played.
        EXPECT_EQ(StepCountdownSequence::Count, c.left) << c.name;
        for (const char* action :
             {"show step6Show", "show step5Show", "show step4Show", "show step3Show", "show step2Show",
              "show introHide", "play finalClip", "show finalShowA", "sound finalSound", "show afterSoundShow"})
            EXPECT_EQ(trace.count(action), 1) << c.name << ": " << action;
        // The runtime is not reset between the cases, so the old sequence has to go before the
        // next scene is built, or both would react to the same count. The next sequence sets the
        // count back to 7 when it wakes.
        engine::Object::Destroy(scene.sequence->gameObject());
        trace.step();
    }

    // Highest first: what step 5 shows, step 4 hides again in the same frame.
    LevelTrace trace;
    CountdownScene scene(trace);
    // One object serves as what step 5 shows and step 4 hides. Three lowerings in one frame take 7
    // to 4 and make both steps due together, so the object's final state gives away their order:
    // run the other way round, it would end up visible.
    scene.sequence->step4Hide = scene.sequence->step5Show;
    for (int i = 0; i < 3; ++i) trace.send(scene.pickups[i]->gameObject(), "Operate");
    trace.step();
    EXPECT_FALSE(scene.sequence->step5Show->activeSelf());
    // No step may stay pending once the frame has run, or it would repeat in the next one.
    EXPECT_FALSE(scene.sequence->step5Pending || scene.sequence->step4Pending);
}

// ---- Clip steps lowering a gate's count -------------------------------------------------------------

template <class Step>
Step* ClipStep(const std::string& name) {
    // Fills the fields that both kinds of clip step have in common. The finale fields are left
    // unset, so a test that lets a step reach its finale has to fill them first.
    auto* step = testing::LevelTest::Make(name)->AddComponent<Step>();
    step->startHide = testing::LevelTest::Make("startHide");
    step->startShow = testing::LevelTest::Make("startShow", false);
    step->afterShow = testing::LevelTest::Make("afterShow", false);
    step->actor = testing::LevelTest::Speaker("actor");
    step->clip = testing::LevelTest::Clip("stepClip", 1.0f);
    step->sound = testing::LevelTest::Sound("stepSound", 1.0f);
    return step;
}

// Its finale objects record their switches in `order`.
CountdownClipStepA* ClipStepA(const std::string& name, std::vector<std::string>& order) {
    auto* step = ClipStep<CountdownClipStepA>(name);
    // Numbers the objects from 1 in field order, so the recorded names match the fields. Those to
    // be shown start hidden and those to be hidden start visible, which makes the finale change
    // all eleven.
    int n = 0;
    for (auto* f : {&step->finaleShow1, &step->finaleShow2, &step->finaleShow3, &step->finaleShow4, &step->finaleShow5,
                    &step->finaleShow6, &step->finaleShow7})
        *f = testing::Recorded(order, "show" + std::to_string(++n), false);
    n = 0;
    for (auto* f : {&step->finaleHide1, &step->finaleHide2, &step->finaleHide3, &step->finaleHide4})
        *f = testing::Recorded(order, "hide" + std::to_string(++n), true);
    return step;
}

std::string FinaleOf(const CountdownClipStepA& s) {
    std::string out;
    // Show and hide fields alternate for the first four pairs, followed by the last three shows.
    // Before the finale that reads 01010101000, and after it every digit is flipped to
    // 10101010111.
    for (const auto* f :
         {&s.finaleShow1, &s.finaleHide1, &s.finaleShow2, &s.finaleHide2, &s.finaleShow3, &s.finaleHide3,
          &s.finaleShow4, &s.finaleHide4, &s.finaleShow5, &s.finaleShow6, &s.finaleShow7})
        out += (*f)->activeSelf() ? '1' : '0';
    return out;
}

TEST_F(CountedSequenceTest, TheSecondClipStepToLowerTheGateSwitchesTheFinale) {
    LevelTrace trace;
    const std::string before = "01010101000", after = "10101010111";
    std::vector<std::string> order;
    std::vector<CountdownClipStepA*> steps = {ClipStepA("a", order), ClipStepA("b", order), ClipStepA("c", order)};
    ASSERT_EQ(CountedFadeTransition::RemainingCount, 3);
    const int expect[3] = {2, 1, 0};
    // The three steps run one after another and lower the same count, 3 to 2 to 1 to 0. The finale
    // belongs to the step that brings it to 1, so it is the second step's own objects that switch
    // and not those of the first or third.
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        trace.send(steps[i]->gameObject(), "Operate");
        EXPECT_TRUE(steps[i]->startShow->activeSelf());
        // Still inside the 1 s clip, so the count must be untouched. The further 0.3 s go past the
        // clip's end, and only then has the step lowered it.
        trace.runFor(0.9f);
        EXPECT_EQ(CountedFadeTransition::RemainingCount, 3 - i);
        trace.runFor(0.3f);
        EXPECT_TRUE(steps[i]->afterShow->activeSelf());
        EXPECT_EQ(CountedFadeTransition::RemainingCount, expect[i]);
        EXPECT_EQ(FinaleOf(*steps[i]), i == 1 ? after : before);
    }
    // Eleven entries in total: the list is shared by all three steps, so an entry from the first
    // or the third step's finale would make it longer.
    EXPECT_EQ(order, (std::vector<std::string>{"+show1", "-hide1", "+show2", "-hide2", "+show3", "-hide3", "+show4",
                                               "-hide4", "+show5", "+show6", "+show7"}));
    EXPECT_EQ(trace.count("sound stepSound"), 3);
}

TEST_F(CountedSequenceTest, AClipStepFailingBeforeTheLoweringLowersNothing) {
    LogCapture log;
    LevelTrace trace;
    std::vector<std::string> order;
    auto* a = ClipStepA("a", order);
    // The first step gets as far as showing startShow and fails at this field after its clip.
    // Since the count stays at 3, the field is used before the lowering.
    a->afterShow = nullptr;
    auto* b = ClipStep<CountdownClipStepB>("b");
    // Replaces the equipped actor with a bare object, so the second step fails on the actor. It
    // lowers a different count, TripleCountGate's, which must stay at 3 as well.
    b->actor = Make("no sound or animation");
    trace.send(a->gameObject(), "Operate");
    trace.send(b->gameObject(), "Operate");
    trace.runFor(2.0f);
    EXPECT_EQ(log.count(LogType::Exception), 2);
    EXPECT_TRUE(log.contains(LogType::Exception, "afterShow"));
    EXPECT_EQ(CountedFadeTransition::RemainingCount, 3);
    EXPECT_EQ(TripleCountGate::Count, 3);
    EXPECT_TRUE(a->startShow->activeSelf());
}

TEST_F(CountedSequenceTest, ClipStepBLowersTheTripleGateAndItsSecondRunSwitches) {
    LevelTrace trace;
    auto* b = ClipStep<CountdownClipStepB>("b");
    b->finaleHide1 = Make("h1");
    b->finaleShow1 = Make("s1", false);
    b->finaleHide2 = Make("h2");
    b->finaleShow2 = Make("s2", false);
    trace.send(b->gameObject(), "Operate");
    trace.runFor(1.5f);
    // After one run the count is 2, so the finale has not happened: both hide objects are on and
    // both show objects off. The same component's second run brings it to 1 and flips the four.
    EXPECT_EQ(States({&b->finaleHide1, &b->finaleShow1, &b->finaleHide2, &b->finaleShow2}), "1010");
    trace.send(b->gameObject(), "Operate");
    trace.runFor(1.5f);
    EXPECT_EQ(TripleCountGate::Count, 1);
    EXPECT_EQ(States({&b->finaleHide1, &b->finaleShow1, &b->finaleHide2, &b->finaleShow2}), "0101");
}

// ---- Branching ----------------------------------------------------------------------------------

TEST_F(CountedSequenceTest, TwoBranchingSequencesShareTheirCountAndATriggerSwitchesBoth) {
    LevelTrace trace;
    auto make = [&](const std::string& name) {
        auto* b = Make(name)->AddComponent<BranchingClipSequence>();
        GameObject* actor = Speaker(name + " actor");
        trace.animation(actor->GetComponent<engine::Animation>());
        // One actor takes all three roles, so a single watched Animation reports whichever branch
        // plays. The clip names begin with the sequence's name, which keeps the two sequences
        // apart in the trace.
        b->playActor = actor;
        b->triggerActor = actor;
        b->afterActor = actor;
        b->beforeClip = Clip(name + " before", 1.0f);
        b->afterClip = Clip(name + " after", 1.0f);
        b->afterFollowClip = Clip(name + " follow", 1.0f);
        b->triggerClip = Clip(name + " trigger", 1.0f);
        b->playHide = Make("playHide");
        b->beforeShow = Make("beforeShow", false);
        for (auto* f : {&b->triggerHide, &b->triggerHide2}) *f = Make("triggerHide");
        for (auto* f : {&b->triggerShow1, &b->triggerShow2, &b->triggerShow3, &b->triggerShow4, &b->triggerShow5})
            *f = Make("triggerShow", false);
        return b;
    };
    BranchingClipSequence* one = make("one");
    BranchingClipSequence* two = make("two");
    trace.send(one->gameObject(), "Operate");
    trace.runFor(1.5f);
    EXPECT_TRUE(one->beforeShow->activeSelf());
    EXPECT_TRUE(one->playHide->activeSelf());  // shown again by the branch before the trigger
    // Lowers the shared count from 1 to 0. The switches and the trigger clip come at once, as the
    // checks right after the send show, with no frame in between.
    trace.send(one->gameObject(), "Trigger");
    EXPECT_EQ(BranchingClipSequence::Count, 0);
    EXPECT_FALSE(one->triggerHide2->activeSelf());
    EXPECT_TRUE(one->triggerShow5->activeSelf());
    // The second sequence was not triggered itself, yet it takes the branch for after the trigger,
    // because it reads the same count. Its follow clip starts at 2.5 s, once the 1 s clip begun at
    // 1.5 s is over.
    trace.send(two->gameObject(), "Operate");
    trace.runFor(1.5f);
    EXPECT_FALSE(two->playHide->activeSelf());
    EXPECT_FALSE(two->beforeShow->activeSelf());
    EXPECT_TIMELINE(
        trace,
        {{0.0f, "play one before"}, {1.5f, "play one trigger"}, {1.5f, "play two after"}, {2.5f, "play two follow"}});
    EXPECT_EQ(trace.count("play two before"), 0);
}

// ---- The shell's holders with the level's pickups ------------------------------------------------

TEST_F(CountedSequenceTest, FourCountTicksTakeTheHiderThroughItsStages) {
    auto* hider = Make("Hider")->AddComponent<CountdownHider>();
    hider->HiddenObject = Make("hidden");
    // Turns off one stage, so the expected hiding has a gap: hidden at 4, not at 3, and again at 2
    // and 1. At 0 the hider leaves the object alone.
    hider->Stage2 = false;  // no hiding at 3
    auto* tick = Make("Tick")->AddComponent<FourCountTick>();
    engine::Runtime::step();
    EXPECT_FALSE(hider->HiddenObject->activeSelf());      // 4
    const bool hiddenAt[4] = {false, true, true, false};  // at 3, 2, 1, 0
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(3 - i);
        // Shown by hand before each tick, so whether it is hidden afterwards depends on the new
        // count alone and not on an earlier round.
        hider->HiddenObject->SetActive(true);
        tick->gameObject()->SendMessage("Operate");
        engine::Runtime::step();
        EXPECT_EQ(CountdownHider::Count, 3 - i);
        EXPECT_EQ(!hider->HiddenObject->activeSelf(), hiddenAt[i]);
    }
}

TEST_F(CountedSequenceTest, FourFivePickupsBringTheRevealToOneWhereItFiresOnce) {
    LevelTrace trace;
    GameObject* sound = Speaker("click");
    auto* reveal = Make("Reveal")->AddComponent<CountdownReveal>();
    reveal->RevealObject = Make("revealed", false);
    reveal->SoundObject = sound;
    reveal->ClickClip = Sound("revealClick", 0.5f);
    trace.object(reveal->RevealObject.get(), "revealed");
    std::vector<FiveCountPickup*> pickups;
    for (int i = 0; i < 5; ++i) {
        auto* p = Make("pickup")->AddComponent<FiveCountPickup>();
        p->item = p->gameObject();
        pickups.push_back(p);
    }
    trace.step();
    // Four lowerings take the count from 5 to 1, where the reveal happens. The fifth pickup is
    // kept back to show what follows below that.
    for (int i = 0; i < 4; ++i) {
        trace.send(pickups[i]->gameObject(), "Operate");
        trace.step();
    }
    EXPECT_EQ(CountdownReveal::Count, 1);
    EXPECT_TRUE(reveal->RevealObject->activeSelf());
    trace.runFor(1.5f);
    EXPECT_EQ(trace.count("sound revealClick"), 1);
    trace.send(pickups[4]->gameObject(), "Operate");
    // Hidden by hand after the count drops to 0, so a reveal that fires again would show up as an
    // active object, a second sound or a second switch.
    reveal->RevealObject->SetActive(false);
    trace.runFor(2.0f);
    EXPECT_EQ(CountdownReveal::Count, 0);
    EXPECT_FALSE(reveal->RevealObject->activeSelf());
    EXPECT_EQ(trace.count("sound revealClick"), 1);
    EXPECT_EQ(trace.count("show revealed"), 1);
}

TEST_F(CountedSequenceTest, TheClipStepsFinaleLeavesTheCountedMemberToFadeOutAndShowItsFinalObject) {
    LevelTrace trace;
    // Turns a static value into timeline entries: the first name is recorded when the condition
    // becomes true, the second when it becomes false again.
    trace.watch([] { return FadeScreen::FadeDirection == 1; }, "fade out", "fade in");
    auto* member = Make("Counted")->AddComponent<CountedFadeTransition>();
    member->HideOnUse = Make("hideOnUse");
    member->FirstObject = Make("first", false);
    member->FinalObject = Make("final", false);
    trace.object(member->FinalObject.get(), "final");
    trace.step();  // the member's start: 3
    // Set after the first frame, because the member's start puts the count at 3 and would
    // overwrite an earlier value. From 2, a single clip step reaches 1 and runs its finale.
    CountedFadeTransition::RemainingCount = 2;
    std::vector<std::string> order;
    auto* step = ClipStepA("step", order);
    trace.send(step->gameObject(), "Operate");
    trace.runFor(1.5f);
    EXPECT_EQ(CountedFadeTransition::RemainingCount, 1);
    EXPECT_TRUE(step->finaleShow7->activeSelf());
    // The click does not fall on a round time, so the expected entries are given relative to it:
    // the fade at once and the final object 1 s later.
    const float clicked = engine::Time::time();
    trace.send(member->gameObject(), "OnClick");
    trace.runFor(1.5f);
    EXPECT_TIMELINE(trace, {{clicked, "fade out"}, {clicked + 1.0f, "show final"}});
    EXPECT_FALSE(member->HideOnUse->activeSelf());
}

}  // namespace
}  // namespace game
