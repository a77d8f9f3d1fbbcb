// Swaps behind the screen fader, the counter-gated fade and cutscene, and the cutscene chain
// that unlocks them: the fader writes and their times, the switches, and the shared counters.

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/log/Debug.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Texture2D.h"
#include "engine/runtime/Time.h"
#include "engine/scene/SceneManager.h"
#include "levels/sequences/CutsceneChain.h"
#include "levels/sequences/FadeSequences.h"
#include "levels/sequences/tests/SwitchOrder.h"
#include "levels/tests/LevelFixture.h"
#include "shell/flow/FadeScreen.h"

namespace game {
namespace {

using engine::GameObject;
using engine::LogCapture;
using engine::LogType;
using engine::Time;
using testing::LevelTrace;

// Tests built on this fixture share one pattern: build a script's objects, register them with a
// LevelTrace, send "Operate", run the clock, then compare the recorded (time, action) entries. The
// scripts also work through static values such as FadeScreen::FadeDirection and the lock counters,
// so a test that needs a certain counter value sets it or asserts it first.
class FadeSequenceTest : public testing::LevelTest {
protected:
    // The fader's two written values, as trace entries.
    static void WatchFader(LevelTrace& trace) {
        // Direction 1 reads as "fade out"; anything else, such as the -1 seen when no fade has
        // run, reads as "fade in". Call this before the send, so that a direction written during
        // the send is seen as a change.
        trace.watch([] { return FadeScreen::FadeDirection == 1; }, "fade out", "fade in");
    }
    // The object's name doubles as its label in the trace, so an expected entry such as "show
    // endShown" can be matched to the field the object is assigned to.
    static GameObject* Switched(LevelTrace& trace, const std::string& name, bool active) {
        GameObject* go = Make(name, active);
        trace.object(go, name);
        return go;
    }
};

// ---- FadeSwapToggle ---------------------------------------------------------------------------

struct SwapScene {
    FadeSwapToggle* toggle = nullptr;
    engine::Collider* first = nullptr;
    engine::Collider* second = nullptr;

    // The two sound lengths are parameters because they set the time of the swap: with 3 s forward
    // and 2 s back, a back run sent at 5 s swaps at 7 s.
    SwapScene(LevelTrace& trace, float forwardSeconds, float backSeconds) {
        GameObject* host = testing::LevelTest::Speaker("Swap");
        toggle = host->AddComponent<FadeSwapToggle>();
        toggle->audioHolder = host->transform();
        toggle->forwardSound = testing::LevelTest::Sound("forward", forwardSeconds);
        toggle->backSound = testing::LevelTest::Sound("back", backSeconds);
        GameObject* a = testing::LevelTest::Make("colliderObject");
        GameObject* b = testing::LevelTest::Make("secondColliderObject");
        first = a->AddComponent<engine::BoxCollider>();
        second = b->AddComponent<engine::BoxCollider>();
        trace.collider(first, "first");
        trace.collider(second, "second");
        toggle->colliderObject = a;
        toggle->secondColliderObject = b;
        // Creates the object, registers it and stores it in the script's field in one go, so the
        // label and the field cannot drift apart.
        auto object = [&](engine::Ref<GameObject>& field, const char* name, bool active) {
            GameObject* go = testing::LevelTest::Make(name, active);
            trace.object(go, name);
            field = go;
        };
        // Start states are the opposite of what the forward run sets: what it hides begins active
        // and what it shows begins inactive. An object already in its final state would give no
        // visible switch to check.
        object(toggle->midHidden, "midHidden", true);
        object(toggle->midShownA, "midShownA", false);
        object(toggle->midShownB, "midShownB", false);
        object(toggle->startShown, "startShown", false);
        object(toggle->startHidden, "startHidden", true);
    }
};

// Runs both directions on one toggle. Forward starts at 0 s and swaps at 0 + 3 = 3 s; back starts
// at 5 s and swaps at 5 + 2 = 7 s.
TEST_F(FadeSequenceTest, FadeSwapForwardFadesOutSwapsAtTheSoundsEndAndBackLeavesTheSecondCollider) {
    LevelTrace trace;
    WatchFader(trace);
    SwapScene scene(trace, 3.0f, 2.0f);
    trace.send(scene.toggle->gameObject(), "Operate");
    // Checked before the clock is run on, so the speed has to be written by the send itself and
    // not by the later swap.
    EXPECT_FLOAT_EQ(FadeScreen::FadeSpeed, 0.5f);
    trace.runUntil(5.0f);
    // The flag has flipped once the forward run is over, and that makes the next "Operate" take
    // the back branch.
    EXPECT_FALSE(scene.toggle->forwardNext);
    trace.send(scene.toggle->gameObject(), "Operate");
    trace.runUntil(10.0f);
    // The timeline accepts entries it does not list: the two sounds are recorded in this trace as
    // well and do not appear here. An action that must not happen therefore needs a count of its
    // own.
    EXPECT_TIMELINE(trace, {{0.0f, "disable first"},
                            {0.0f, "disable second"},
                            {0.0f, "show startShown"},
                            {0.0f, "hide startHidden"},
                            {0.0f, "fade out"},
                            {3.0f, "hide midHidden"},
                            {3.0f, "show midShownA"},
                            {3.0f, "show midShownB"},
                            {3.0f, "fade in"},
                            {3.0f, "enable first"},
                            {3.0f, "enable second"},
                            // Back, sent at 5 s with a 2 s sound.
                            {5.0f, "disable first"},
                            {5.0f, "hide startShown"},
                            {5.0f, "show startHidden"},
                            {5.0f, "fade out"},
                            {7.0f, "show midHidden"},
                            {7.0f, "hide midShownA"},
                            {7.0f, "fade in"},
                            {7.0f, "enable first"}});
    // Forward accounts for the single disabling of the second collider. A second one during the
    // back run would slip past the timeline as an unlisted entry, so it is counted here.
    EXPECT_EQ(trace.count("disable second"), 1) << trace.dump();
    EXPECT_FLOAT_EQ(FadeScreen::FadeSpeed, 0.5f);
    EXPECT_TRUE(scene.toggle->forwardNext);
    const auto sounds = trace.entries();
    std::vector<float> volumes;
    // rfind with position 0 can match at the start of the string and nowhere else, so this is a
    // prefix test that picks out the sound entries. Their order gives forward's volume first, 0.5,
    // then back's, 1.0.
    for (const auto& e : sounds)
        if (e.action.rfind("sound ", 0) == 0) volumes.push_back(e.volume);
    EXPECT_EQ(volumes, (std::vector<float>{0.5f, 1.0f}));
}

// Unlike the fading toggle, each direction here turns off a different collider: forward the second
// from 0 s to 2 s, back the first from 3 s to 4 s. Those spans equal the 2 s and 1 s sounds.
TEST_F(FadeSequenceTest, SwapToggleKeepsItsDuringObjectForTheForwardRunOnlyAndNeverFades) {
    LevelTrace trace;
    WatchFader(trace);
    GameObject* host = Speaker("Swap");
    auto* swap = host->AddComponent<SwapToggle>();
    swap->audioHolder = host->transform();
    swap->forwardSound = Sound("forward", 2.0f);
    swap->backSound = Sound("back", 1.0f);
    GameObject* a = Make("colliderObject");
    GameObject* b = Make("secondColliderObject");
    trace.collider(a->AddComponent<engine::BoxCollider>(), "first");
    trace.collider(b->AddComponent<engine::BoxCollider>(), "second");
    swap->colliderObject = a;
    swap->secondColliderObject = b;
    swap->duringObject = Switched(trace, "during", false);
    swap->endShown = Switched(trace, "endShown", false);
    swap->startShown = Switched(trace, "startShown", false);
    swap->startHidden = Switched(trace, "startHidden", true);
    trace.send(host, "Operate");
    trace.runUntil(3.0f);
    trace.send(host, "Operate");
    trace.runUntil(5.0f);
    // startHidden begins active, so its "show" at 3 s depends on the forward run having hidden it
    // before, a step this list leaves out.
    EXPECT_TIMELINE(trace, {{0.0f, "disable second"},
                            {0.0f, "show during"},
                            {0.0f, "show startShown"},
                            {2.0f, "show endShown"},
                            {2.0f, "enable second"},
                            {2.0f, "hide during"},
                            {3.0f, "disable first"},
                            {3.0f, "hide endShown"},
                            {3.0f, "show startHidden"},
                            {4.0f, "enable first"}});
    // The back run must repeat neither of these, and the timeline alone would not notice if it
    // did. The fade count is zero because this toggle leaves the fader's direction alone.
    EXPECT_EQ(trace.count("disable second"), 1);
    EXPECT_EQ(trace.count("show during"), 1);
    EXPECT_EQ(trace.count("fade out"), 0);
    EXPECT_TRUE(swap->forwardNext);
}

// With a 0.5 s sound the direction turns long before the screen is covered. Taking the speed of
// 0.5 as alpha per second, the peak is about 0.5 x 0.5 = 0.25, which lies between the bounds of
// 0.2 and 0.9 below.
TEST_F(FadeSequenceTest, ASoundShorterThanTheFadeSwapsOnAPartlyCoveredScreenAndFadesInFromThere) {
    LevelTrace trace;
    auto* fader = Make("Fader")->AddComponent<FadeScreen>();
    fader->FadeTexture = engine::Texture2D::Create(4, 4, engine::TextureFormat::RGBA32, false);
    trace.step();  // the fader's Start: black, fading in
    // Has to follow the step above, because the fader's Start would put the screen back to black.
    // Beginning from black would also make the peak measured below meaningless.
    FadeScreen::Alpha = 0.0f;
    SwapScene scene(trace, 0.5f, 0.5f);
    trace.send(scene.toggle->gameObject(), "Operate");
    float highest = 0.0f;
    // A negative value means the swap has not been seen yet. Alpha does not go below zero, so the
    // first frame with midHidden inactive fills this in and later frames leave it alone.
    float atSwap = -1.0f;
    // Stepping frame by frame is needed to catch the peak and the swap frame, since both pass
    // between two ordinary runUntil stops. The count must be long enough for the rise and the
    // whole way back to clear.
    for (int i = 0; i < 30; ++i) {
        trace.step();
        highest = std::max(highest, FadeScreen::Alpha);
        if (atSwap < 0.0f && !scene.toggle->midHidden->activeSelf()) atSwap = FadeScreen::Alpha;
    }
    // Never fully covered; the swap came at the turn (its frame already brightening), and the
    // screen is clear again.
    EXPECT_GT(highest, 0.2f);
    EXPECT_LT(highest, 0.9f);
    EXPECT_NEAR(atSwap, highest, 0.15f);
    EXPECT_FLOAT_EQ(FadeScreen::Alpha, 0.0f);
}

// The swap stops at the null reference, and what follows it in the sequence does not happen: the
// fade in, the enabling of both colliders and the flip of forwardNext. The direction stays at 1,
// so the screen remains on its way to black.
TEST_F(FadeSequenceTest, AFailingSwapKeepsItsCollidersOffAndItsDirection) {
    LogCapture log;
    LevelTrace trace;
    SwapScene scene(trace, 1.0f, 1.0f);
    // midShownB is the last object switched at the swap, directly before the fade in, so clearing
    // it cuts the run at that point. The exception text must name the field.
    scene.toggle->midShownB = nullptr;
    trace.send(scene.toggle->gameObject(), "Operate");
    trace.runFor(2.0f);
    EXPECT_TRUE(log.contains(LogType::Exception, "midShownB"));
    EXPECT_FALSE(scene.first->enabled());
    EXPECT_FALSE(scene.second->enabled());
    EXPECT_TRUE(scene.toggle->forwardNext);
    EXPECT_EQ(FadeScreen::FadeDirection, 1);
}

// ---- FadeGate and StagedReveal ----------------------------------------------------------------

TEST_F(FadeSequenceTest, FadeGateAnswersByItsCounter) {
    // One row per situation: the counter and gateActive are the input, hint and fades the expected
    // outcome. No row expects both, as the hint belongs to 2 and the fade to 1.
    struct Case {
        const char* name;
        int counter;
        bool gateActive;
        bool hint;
        bool fades;
    };
    for (const Case& c :
         {Case{"2: the hint only", 2, true, true, false}, Case{"1: fade and reveal", 1, true, false, true},
          Case{"0: nothing", 0, true, false, false}, Case{"inactive at 2", 2, false, false, false},
          Case{"inactive at 1", 1, false, false, false}}) {
        SCOPED_TRACE(c.name);
        // All rows run inside one test body, so the statics and objects of the previous row have
        // to be cleared by hand. The reset also returns the counter to 2, which is why the row's
        // value is assigned after it.
        engine::Runtime::reset();
        LevelTrace trace;
        WatchFader(trace);
        GameObject* host = Speaker("Gate");
        auto* gate = host->AddComponent<FadeGate>();
        gate->gateActive = c.gateActive;
        gate->audioHolder = host->transform();
        // The hint is longer than the 3 s run, so the reveal at 1 s in the fading row is clearly
        // not timed by this sound.
        gate->hintSound = Sound("hint", 4.0f);
        gate->revealObject = Switched(trace, "reveal", false);
        FadeGate::counter = c.counter;
        trace.send(host, "Operate");
        trace.runFor(3.0f);
        EXPECT_EQ(trace.count("sound hint"), c.hint ? 1 : 0);
        EXPECT_EQ(trace.count("fade out"), c.fades ? 1 : 0);
        EXPECT_EQ(trace.count("show reveal"), c.fades ? 1 : 0);
        if (c.fades) {
            EXPECT_TIMELINE(trace, {{0.0f, "fade out"}, {1.0f, "show reveal"}});
        }
        // The gate starts a fade out and leaves it there: the direction is still 1 after 3 s. In
        // the rows without a fade it keeps its starting value of -1.
        EXPECT_EQ(FadeScreen::FadeDirection, c.fades ? 1 : -1);  // never faded back in
    }
}

// This is the other half of the gate's counter. The first run takes it from 2 to 1, the value at
// which the gate fades, and a second run takes it to 0, where the gate does nothing.
TEST_F(FadeSequenceTest, EachStagedRevealRunLowersTheGatesCounterAndSetsTheEndStates) {
    LevelTrace trace;
    auto* reveal = Make("Reveal")->AddComponent<StagedReveal>();
    reveal->hideAtStart = Make("hideAtStart");
    reveal->showAtStart = Make("showAtStart", false);
    reveal->showAfter = Switched(trace, "showAfter", false);
    reveal->animatedObject = Speaker("animated");
    // The clip is made longer than the sound so the two can be told apart: the end states arrive
    // at 2 s, with the clip's end, and not at 1 s.
    reveal->revealAnimation = Clip("reveal", 2.0f);
    reveal->revealSound = Sound("revealSound", 1.0f);
    // Pointers to the twelve separate fields let the loops below treat them as an array; index i
    // stands for endObject i + 1.
    engine::Ref<GameObject>* ends[12] = {&reveal->endObject1,  &reveal->endObject2,  &reveal->endObject3,
                                         &reveal->endObject4,  &reveal->endObject5,  &reveal->endObject6,
                                         &reveal->endObject7,  &reveal->endObject8,  &reveal->endObject9,
                                         &reveal->endObject10, &reveal->endObject11, &reveal->endObject12};
    const bool endState[12] = {true, false, true, false, true, true, false, true, false, true, true, true};
    std::vector<std::string> order;
    // Each object starts in the opposite of its expected end state, so all twelve must be
    // switched. Recorded objects add their number to the order list, with "+" for shown and "-"
    // for hidden.
    for (int i = 0; i < 12; ++i) *ends[i] = testing::Recorded(order, std::to_string(i + 1), !endState[i]);
    EXPECT_EQ(FadeGate::counter, 2);
    trace.send(reveal->gameObject(), "Operate");
    trace.runFor(1.9f);
    // Read at 1.9 s and again at 2.2 s, so the counter has to fall around the clip's end at 2 s
    // and not at the send.
    EXPECT_EQ(FadeGate::counter, 2);
    trace.runFor(0.3f);
    EXPECT_EQ(FadeGate::counter, 1);
    EXPECT_TIMELINE(trace, {{0.0f, "sound revealSound"}, {2.0f, "show showAfter"}});
    for (int i = 0; i < 12; ++i) EXPECT_EQ((*ends[i])->activeSelf(), endState[i]) << "endObject" << i + 1;
    // The order is the script's own and not numerical: 8 and 9 come before 6 and 7, and 5 follows
    // them. Rearranging the switches fails here even if the final states agree.
    EXPECT_EQ(order,
              (std::vector<std::string>{"+1", "-2", "+3", "-4", "+8", "-9", "+6", "-7", "+5", "+10", "+11", "+12"}));
    // The objects are already in their end states, yet the counter goes down again. It counts
    // runs, not changes.
    trace.send(reveal->gameObject(), "Operate");
    trace.runFor(2.2f);
    EXPECT_EQ(FadeGate::counter, 0);
}

// ---- CutsceneStep -----------------------------------------------------------------------------

// Every object of the step by field name, watched; those the scene hides start shown.
struct StepScene {
    CutsceneStep* step = nullptr;
    std::vector<GameObject*> objects;

    explicit StepScene(LevelTrace& trace) {
        GameObject* host = testing::LevelTest::Make("CutsceneStep");
        step = host->AddComponent<CutsceneStep>();
        auto& s = *step;
        // Pairs each reference with its field name, which serves as object name, trace label and
        // source of the start state. A new field of the step has to be added here to be created
        // and watched.
        const std::vector<std::pair<engine::Ref<GameObject>*, const char*>> fields = {{&s.hintObjectA, "hintObjectA"},
                                                                                      {&s.stage1, "stage1"},
                                                                                      {&s.stage2, "stage2"},
                                                                                      {&s.stage3, "stage3"},
                                                                                      {&s.stage4, "stage4"},
                                                                                      {&s.darkHidden, "darkHidden"},
                                                                                      {&s.darkShown, "darkShown"},
                                                                                      {&s.fadeHidden, "fadeHidden"},
                                                                                      {&s.startHidden1, "startHidden1"},
                                                                                      {&s.startShown1, "startShown1"},
                                                                                      {&s.startHidden2, "startHidden2"},
                                                                                      {&s.startShown2, "startShown2"},
                                                                                      {&s.startHidden3, "startHidden3"},
                                                                                      {&s.startHidden4, "startHidden4"},
                                                                                      {&s.startHidden5, "startHidden5"},
                                                                                      {&s.startShown3, "startShown3"},
                                                                                      {&s.startShown4, "startShown4"},
                                                                                      {&s.endShown, "endShown"},
                                                                                      {&s.hintHidden, "hintHidden"},
                                                                                      {&s.hintObjectB, "hintObjectB"},
                                                                                      {&s.startShown5, "startShown5"},
                                                                                      {&s.stage2Extra, "stage2Extra"},
                                                                                      {&s.stage3Extra, "stage3Extra"},
                                                                                      {&s.stage4Extra, "stage4Extra"}};
        for (const auto& [field, name] : fields) {
            const std::string n = name;
            // The start state follows from the name: darkHidden and hintHidden begin active,
            // stage1 and endShown inactive. A field whose name does not match what the scene does
            // to it would start in the wrong state.
            const bool startsShown = n.find("Hidden") != std::string::npos;
            GameObject* go = testing::LevelTest::Make(n, startsShown);
            trace.object(go, n);
            *field = go;
            objects.push_back(go);
        }
        GameObject* animated = testing::LevelTest::Speaker("animated");
        // The animation is registered too, which is what makes the "play endAnimation" entry
        // available to the timeline.
        trace.animation(animated->GetComponent<engine::Animation>());
        s.animatedObject = animated;
        s.endAnimation = testing::LevelTest::Clip("endAnimation", 2.0f);
    }
};

TEST_F(FadeSequenceTest, CutsceneStepLockedShowsTheHintEachTime) {
    LevelTrace trace;
    StepScene scene(trace);
    // The test sets no counter itself, so it depends on the locked start value. ASSERT stops it
    // here, as the hint times below mean nothing with an unlocked step.
    ASSERT_EQ(CutsceneStep::lockCount, 1);
    trace.send(scene.step->gameObject(), "Operate");
    trace.runUntil(15.0f);
    trace.send(scene.step->gameObject(), "Operate");
    trace.runUntil(30.0f);
    // A hint lasts 11.3 s from its own send: 0 to 11.3, then 15 + 11.3 = 26.3. The second pass
    // lists hintObjectA alone, to show that the cycle repeats.
    EXPECT_TIMELINE(trace, {{0.0f, "hide hintHidden"},
                            {0.0f, "show hintObjectA"},
                            {0.0f, "show hintObjectB"},
                            {11.3f, "hide hintObjectA"},
                            {11.3f, "hide hintObjectB"},
                            {11.3f, "show hintHidden"},
                            {15.0f, "show hintObjectA"},
                            {26.3f, "hide hintObjectA"}});
    // Playing the hint does not use the step up: it stays available and no stage of the scene has
    // begun.
    EXPECT_TRUE(scene.step->available);
    EXPECT_EQ(trace.count("show stage1"), 0);
}

// The second send at 5 s would by itself keep the hint up until 5 + 11.3 = 16.3 s. The first run's
// ending does not know about it and hides the objects at 11.3 s.
TEST_F(FadeSequenceTest, OverlappingHintsEndAtTheEarliersEnd) {
    LevelTrace trace;
    StepScene scene(trace);
    trace.send(scene.step->gameObject(), "Operate");
    trace.runUntil(5.0f);
    trace.send(scene.step->gameObject(), "Operate");
    trace.runUntil(20.0f);
    EXPECT_TIMELINE(trace, {{0.0f, "show hintObjectA"}, {11.3f, "hide hintObjectA"}});
    // Guards against the second send showing the object again after the first hide, which the
    // timeline would let through.
    EXPECT_EQ(trace.count("show hintObjectA"), 1) << trace.dump();
}

TEST_F(FadeSequenceTest, CutsceneStepUnlockedPlaysItsSceneOnceAndLocksAgain) {
    LevelTrace trace;
    WatchFader(trace);
    StepScene scene(trace);
    // Zero is the unlocked value. Setting it directly avoids running the whole chain that normally
    // lowers it.
    CutsceneStep::lockCount = 0;
    trace.send(scene.step->gameObject(), "Operate");
    // The flag drops within the send, long before the scene is over, and this is what makes the
    // send at 20 s have no effect.
    EXPECT_FALSE(scene.step->available);
    trace.runUntil(20.0f);
    trace.send(scene.step->gameObject(), "Operate");  // during the scene: nothing
    trace.runUntil(50.0f);
    // The dark swap falls between the two fader writes: out at 42.3 s, switches at 43.3 s, in at
    // 43.8 s. The 2 s clip started there is over at 45.8 s, one second before the last stage goes
    // at 46.8 s.
    EXPECT_TIMELINE(trace, {{0.0f, "hide startHidden1"},  {0.0f, "show startShown1"}, {0.0f, "hide startHidden5"},
                            {0.0f, "hide hintHidden"},    {0.0f, "show stage1"},      {0.0f, "show startShown5"},
                            {17.3f, "hide stage1"},       {17.3f, "show stage2"},     {17.3f, "show stage2Extra"},
                            {33.8f, "hide stage2"},       {33.8f, "show stage3"},     {39.3f, "hide stage3"},
                            {39.3f, "show stage4"},       {42.3f, "fade out"},        {42.3f, "hide fadeHidden"},
                            {43.3f, "hide darkHidden"},   {43.3f, "show darkShown"},  {43.8f, "fade in"},
                            {43.8f, "play endAnimation"}, {46.8f, "hide stage4"},     {46.8f, "show endShown"}});
    EXPECT_FLOAT_EQ(FadeScreen::FadeSpeed, 0.8f);
    // The scene raises the counter from 0 to 1 again, so the send after it lands in the locked
    // branch and shows the hint.
    EXPECT_EQ(CutsceneStep::lockCount, 1);
    EXPECT_EQ(trace.count("show hintObjectA"), 0);
    EXPECT_EQ(trace.count("show stage1"), 1);
    // After the scene the counter is 1 again: the hint.
    trace.send(scene.step->gameObject(), "Operate");
    EXPECT_TRUE(scene.step->hintObjectA->activeSelf());
}

TEST_F(FadeSequenceTest, AReloadedSceneStartsWithBothCountersBackAtTheirStart) {
    // The function rebuilds both components on each load, so the second load below is a true
    // reload of the same scene. Nothing in it touches the counters.
    engine::SceneManager::RegisterScene("FadeLevel", [] {
        GameObject::Create("Gate")->AddComponent<FadeGate>();
        GameObject::Create("Step")->AddComponent<CutsceneStep>();
    });
    engine::SceneManager::LoadScene("FadeLevel");
    engine::Runtime::step();
    // Both values differ from the starting ones, so finding 2 and 1 after the reload proves they
    // were put back and not just left alone.
    FadeGate::counter = -3;
    CutsceneStep::lockCount = 0;
    engine::SceneManager::LoadScene("FadeLevel");
    // The step lets the requested load take place before the counters are read.
    engine::Runtime::step();
    EXPECT_EQ(FadeGate::counter, 2);
    EXPECT_EQ(CutsceneStep::lockCount, 1);
    // And the stand-in's reset puts them back as at program start.
    FadeGate::counter = 7;
    CutsceneStep::lockCount = 7;
    engine::Runtime::reset();
    EXPECT_EQ(FadeGate::counter, 2);
    EXPECT_EQ(CutsceneStep::lockCount, 1);
}

// ---- The cutscene chain -----------------------------------------------------------------------

// Numbered objects "<prefix><n>" for the references 1..N, watched; those given start shown.
template <class S, std::size_t N>
std::vector<GameObject*> Number(LevelTrace& trace, S& script, const std::array<engine::Ref<GameObject> S::*, N>& fields,
                                const std::string& prefix, std::initializer_list<int> startShown) {
    // One slot more than there are references: slot 0 stays null so that objects[n] is the object
    // behind reference n. The fields array counts from zero, hence n - 1 when assigning.
    std::vector<GameObject*> objects(N + 1, nullptr);
    for (std::size_t n = 1; n <= N; ++n) {
        bool shown = false;
        for (int s : startShown) shown = shown || s == static_cast<int>(n);
        objects[n] = testing::LevelTest::Make(prefix + std::to_string(n), shown);
        trace.object(objects[n], prefix + std::to_string(n));
        // Each entry of fields is a pointer to a member, so the same loop can fill the references
        // of either script type without naming them.
        script.*fields[n - 1] = objects[n];
    }
    return objects;
}

// The level's three scripts, started as a level starts them.
struct ChainScene {
    PrologueSequence* prologue = nullptr;
    GatedCutsceneChain* chain = nullptr;
    std::vector<GameObject*> p, c;
    StepScene step;

    // The step and its objects are built in the initializer, before the body creates the other two
    // scripts. All three report to the same trace, so the prefixes "p" and "c" are needed to keep
    // their numbered objects apart.
    explicit ChainScene(LevelTrace& trace) : step(trace) {
        prologue = testing::LevelTest::Make("Prologue")->AddComponent<PrologueSequence>();
        chain = testing::LevelTest::Make("Chain")->AddComponent<GatedCutsceneChain>();
        // The listed numbers start active so that the prologue has something to hide: 3 goes at 0
        // s and 20 at 52.5 s.
        p = Number(trace, *prologue, PrologueSequence::kReferences, "p", {3, 7, 10, 12, 15, 17, 20});
        c = Number(trace, *chain, GatedCutsceneChain::kReferences, "c", {3, 14, 16, 19, 22, 24, 29});
    }
};

// The chain is operated at 10 s, while the prologue still has until 55.5 s to go, so its counter
// is 1 and the hint plays. The hint lasts 22 s, from 10 to 32.
TEST_F(FadeSequenceTest, ChainBeforeThePrologueEndsPlaysOnlyItsHint) {
    LevelTrace trace;
    ChainScene scene(trace);
    trace.send(scene.prologue->gameObject(), "Operate");
    trace.runUntil(10.0f);
    trace.send(scene.chain->gameObject(), "Operate");
    trace.runUntil(40.0f);
    EXPECT_TIMELINE(trace, {{10.0f, "hide c3"},
                            {10.0f, "show c4"},
                            {10.0f, "show c32"},
                            {32.0f, "hide c4"},
                            {32.0f, "show c3"},
                            {32.0f, "hide c32"}});
    EXPECT_EQ(trace.count("show c1"), 0);
    // As with the single step, a hint leaves the script available, so it can still play its scene
    // later.
    EXPECT_TRUE(scene.chain->available);
    EXPECT_EQ(GatedCutsceneChain::lockCount, 1);
}

// Follows the unlocking from end to end: the prologue lowers the chain's counter from 1 to 0, and
// the chain's scene then does the same to the step's counter. No counter is set by hand.
TEST_F(FadeSequenceTest, PrologueUnlocksTheChainWhoseSceneUnlocksTheStepAllByEntriesByName) {
    LevelTrace trace;
    ChainScene scene(trace);
    // Each of 23, 24 and 25 is shown for one step and destroyed at the next.
    const engine::Ref<GameObject> shownOneStep[3] = {scene.p[23], scene.p[24], scene.p[25]};
    trace.send(scene.prologue->gameObject(), "Operate");
    // The stops at 16.9 s and 17.2 s lie on either side of the switch at 17 s, where object 23 is
    // destroyed and 24 takes its place.
    trace.runUntil(16.9f);
    EXPECT_TRUE(shownOneStep[0]->activeSelf());
    trace.runUntil(17.2f);
    EXPECT_FALSE(shownOneStep[0]);
    EXPECT_TRUE(shownOneStep[1]->activeSelf());
    trace.runUntil(56.0f);
    EXPECT_TIMELINE(trace, {{0.0f, "hide p3"},
                            {0.0f, "show p1"},
                            {0.0f, "show p23"},
                            {17.0f, "hide p4"},
                            {17.0f, "show p24"},
                            {36.5f, "hide p5"},
                            {36.5f, "show p25"},
                            {52.5f, "hide p6"},
                            {52.5f, "show p2"},
                            {52.5f, "hide p20"},
                            {55.5f, "show p22"}});
    EXPECT_EQ(GatedCutsceneChain::lockCount, 0);
    for (const auto& destroyed : shownOneStep) EXPECT_FALSE(destroyed);

    // The chain's times are counted from the clock as read here, not from the 56 s asked for, so
    // they stay correct wherever the run actually stopped.
    const float start = Time::time();
    trace.send(scene.chain->gameObject(), "Operate");
    EXPECT_FALSE(scene.chain->available);
    trace.runUntil(start + 93.7f);
    // Read just before and just after 93.8 s, so the step must unlock together with the "hide c9"
    // switch and not at the scene's end two seconds later.
    EXPECT_EQ(CutsceneStep::lockCount, 1);
    trace.runUntil(start + 93.9f);
    EXPECT_EQ(CutsceneStep::lockCount, 0);
    trace.runUntil(start + 97.0f);
    EXPECT_TIMELINE(trace, {{start, "show c1"},
                            {start, "show c33"},
                            {start + 13.5f, "show c6"},
                            {start + 33.0f, "show c7"},
                            {start + 33.5f, "show c26"},
                            {start + 35.5f, "show c31"},
                            {start + 49.0f, "hide c7"},
                            {start + 50.5f, "show c8"},
                            {start + 70.8f, "show c9"},
                            {start + 93.8f, "hide c9"},
                            {start + 93.8f, "hide c29"},
                            {start + 95.8f, "show c27"}});
    EXPECT_EQ(trace.count("show c4"), 0);  // no hint once unlocked

    // A third Operate does nothing; the step now plays its scene.
    trace.send(scene.chain->gameObject(), "Operate");
    // Nothing in this test wrote the step's counter, so stage1 appearing shows that the chain's
    // unlock has reached it.
    trace.send(scene.step.step->gameObject(), "Operate");
    EXPECT_FALSE(scene.step.step->available);
    EXPECT_TRUE(scene.step.step->stage1->activeSelf());
    trace.runFor(1.0f);
    EXPECT_EQ(trace.count("show c1"), 1);
    EXPECT_EQ(trace.count("show c4"), 0);
}

// Each prologue lowers the counter by one, so two of them take it from 1 through 0 to -1. The
// chain opens at exactly 0, and -1 counts as locked like 1 does.
TEST_F(FadeSequenceTest, ASecondPrologueLocksTheChainAgain) {
    LevelTrace trace;
    ChainScene scene(trace);
    // A second prologue of its own objects (one run destroys 23 to 25, so a run again on the
    // same objects fails at its first step).
    auto* second = Make("Prologue 2")->AddComponent<PrologueSequence>();
    // The prefix "q" keeps this set apart from the first prologue's objects in the trace. The
    // returned list is not needed, as the references are already assigned.
    Number(trace, *second, PrologueSequence::kReferences, "q", {3, 7, 10, 12, 15, 17, 20});
    trace.send(scene.prologue->gameObject(), "Operate");
    trace.runUntil(1.0f);
    trace.send(second->gameObject(), "Operate");
    // The second prologue starts at 1 s and shows its last object at about 56.5 s, so both are
    // through by 60 s.
    trace.runUntil(60.0f);
    EXPECT_EQ(GatedCutsceneChain::lockCount, -1);
    trace.send(scene.chain->gameObject(), "Operate");
    EXPECT_TRUE(scene.chain->available);
    // Object 4 belongs to the hint and object 1 to the scene, so this pair tells which branch the
    // chain took.
    EXPECT_TRUE(scene.c[4]->activeSelf());
    EXPECT_FALSE(scene.c[1]->activeSelf());
}

// The same prologue run again stops at the object its first run destroyed, and says so.
TEST_F(FadeSequenceTest, ASecondRunOfOnePrologueNamesTheObjectItDestroyed) {
    LevelTrace trace;
    ChainScene scene(trace);
    trace.send(scene.prologue->gameObject(), "Operate");
    trace.runUntil(60.0f);
    // The first run must have completed and unlocked the chain; otherwise the unchanged counter at
    // the end would prove nothing about the second run.
    ASSERT_EQ(GatedCutsceneChain::lockCount, 0);
    LogCapture log;
    trace.send(scene.prologue->gameObject(), "Operate");
    trace.runUntil(120.0f);
    // The capture begins after the first run, so this single exception belongs to the second.
    ASSERT_EQ(log.count(LogType::Exception), 1);
    // A destroyed object and a reference that was never assigned give different messages, and the
    // text must name the field with the right one of the two reasons.
    EXPECT_TRUE(log.contains(LogType::Exception, "'reference23': The object has been destroyed"));
    EXPECT_FALSE(log.contains(LogType::Exception, "not set"));
    // The second run stops before its unlock, so the counter stays at 0. A full run would have
    // taken it to -1 and locked the chain again.
    EXPECT_EQ(GatedCutsceneChain::lockCount, 0);
}

// The unlock comes late in the prologue, so an exception on the way there leaves the chain locked
// for good unless another prologue finishes.
TEST_F(FadeSequenceTest, APrologueFailingEarlyNeverUnlocks) {
    LogCapture log;
    LevelTrace trace;
    ChainScene scene(trace);
    scene.prologue->reference16 = nullptr;
    trace.send(scene.prologue->gameObject(), "Operate");
    // 60 s is past the 55.5 s at which an intact prologue shows object 22, so its absence below
    // means the run ended, not that it was still going.
    trace.runUntil(60.0f);
    EXPECT_TRUE(log.contains(LogType::Exception, "reference16"));
    EXPECT_EQ(GatedCutsceneChain::lockCount, 1);
    EXPECT_FALSE(scene.p[22]->activeSelf());
    trace.send(scene.chain->gameObject(), "Operate");
    // With the counter still at 1 the chain answers with its hint and stays available.
    EXPECT_TRUE(scene.c[4]->activeSelf());
    EXPECT_TRUE(scene.chain->available);
}

}  // namespace
}  // namespace game
