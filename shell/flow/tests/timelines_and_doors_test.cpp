// Story timelines (when each asks for its load, the cutscene's parallel part) and the door
// loaders and link buttons.

#include <set>

#include "engine/animation/Animation.h"
#include "engine/core/Transform.h"
#include "engine/device/Application.h"
#include "engine/physics/BoxCollider.h"
#include "shell/flow/DoorLoaders.h"
#include "shell/flow/FlowTexts.h"
#include "shell/flow/SceneLoader.h"
#include "shell/flow/tests/FlowFixture.h"

namespace game::testing {
namespace {

using namespace engine;
using L = SceneLabel;

class Timelines : public FlowTest {};

// Checks the sum of all waits in each timeline through the moment of its load, so changing the
// length of one slide shows up here. SlideSequence1 should ask at 40.02 s and passes from 39.99 s
// to 40.05 s.
TEST_F(Timelines, EachTimelineAsksForItsLoadAtItsTotalTime) {
    const struct {
        std::string_view member;
        // The number of object slots the timeline works through. Fewer would end its run at an
        // empty slot before the load.
        int objects;
        std::string scene;
        float seconds;
    } cases[] = {
        {"SlideSequence1", 5, std::string(OwnSceneOf("SlideSequence1")), 40.0f},
        {"SlideSequence2", 2, std::string(SceneNameOf(L::SceneB)), 18.5f},
        {"DelayedRevealLoader", 1, std::string(SceneNameOf(L::SceneB)), 43.0f},
        {"FadedSlideSequence", 7, std::string(SceneNameOf(L::SceneE)), 85.5f},
        {"TwoPartSequence", 10, std::string(SceneNameOf(L::SceneI)), 54.0f},
        // 1 s, ten slides totalling 114.9 s, then two waits of 1 s.
        {"StorySlideshow", 11, std::string(OwnSceneOf("StorySlideshow")), 117.9f},
    };
    for (const auto& c : cases) {
        Reset();
        RegisterScenes();
        SceneLoader* timeline = AddSceneLoader(*GameObject::Create("Story"), c.member);
        // One '0' makes one inactive object, so a count of 5 becomes "00000".
        timeline->Objects = Objects(std::string(static_cast<std::size_t>(c.objects), '0'));
        RunFor(c.seconds + 0.5f, 0.02f);
        // Stops the test when the load is missing, since loads[0] is read next.
        ASSERT_EQ(Loaded(), std::vector<std::string>{c.scene}) << c.member;
        // Started in the first frame (t = 0.02); the switch comes at the end of the asking frame.
        EXPECT_NEAR(loads[0].time, c.seconds + 0.02f, 0.03f) << c.member;
        EXPECT_EQ(FadeScreen::FadeDirection, 1) << c.member;
    }
}

// The states are written one digit per slide, so a slide left on or switched too early shows as a
// wrong digit.
TEST_F(Timelines, SlideshowShowsOneSlideAtATimeAndKeepsTheLast) {
    SceneLoader* show = AddSceneLoader(*GameObject::Create("Story"), "StorySlideshow");
    show->Objects = Objects("00000000000");
    RunFor(1.1f, 0.02f);
    EXPECT_EQ(States(show->Objects), "10000000000");
    RunFor(6.2f, 0.02f);
    EXPECT_EQ(States(show->Objects), "01000000000");
    // This makes 117.3 s in all, past the end of the timed slides at 115.9 s but before the load
    // at 117.9 s. The eleventh object must stay visible through the closing waits.
    RunFor(110.0f, 0.02f);
    EXPECT_EQ(States(show->Objects), "00000000001");
}

// Sets up a complete cutscene: 31 objects, a camera with the fader and the sequence, and the
// clips. Each test starts before the first frame, so it can still change a slot before the
// timeline reads it.
class IntroCutscene : public FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        cutscene = AddSceneLoader(*GameObject::Create("Intro"), "IntroCutscene");
        cutscene->Objects = Objects(std::string(31, '0'));
        // The cutscene numbers its objects and clips from one and the vectors count from zero,
        // hence the k - 1 here and below.
        for (int k : {5, 6, 7, 8}) cutscene->Objects[static_cast<std::size_t>(k - 1)]->AddComponent<Animation>();
        GameObject* camera = GameObject::Create("Camera");
        fader = camera->AddComponent<FadeScreen>();
        // The fader and the sequence start disabled, so finding either enabled later shows that
        // the timeline reached that step.
        fader->setEnabled(false);
        sequence = camera->AddComponent<SequenceBehaviour>();
        sequence->setEnabled(false);
        camera->AddComponent<Animation>();
        // The holder is the cutscene's only link to the camera and the components on it.
        cutscene->Holder = camera->transform();
        cutscene->Clips.resize(15);
        // The other ten clip slots stay null. Clip 13 lasts 5 s and the rest 1 s, which puts part
        // H's change to clip 15 at a moment of its own, after G5.
        for (int k : {9, 10, 11, 13, 15})
            cutscene->Clips[static_cast<std::size_t>(k - 1)] =
                AnimationClip::Create("clip" + std::to_string(k), k == 13 ? 5.0f : 1.0f);
    }
    // Takes an object number counted from one. The object must have an Animation, which here means
    // 5 to 8, and "none" stands for one that has no clip yet.
    std::string ClipOn(int object) const {
        AnimationClip* clip = cutscene->Objects[static_cast<std::size_t>(object - 1)]->GetComponent<Animation>()->clip();
        return clip ? clip->name() : "none";
    }
    // Parts A to F: 31 + 24.5 + 29 + 21 + 19 + 13 seconds.
    static constexpr float kPartG = 137.5f;

    SceneLoader* cutscene = nullptr;
    Ref<FadeScreen> fader;
    Ref<SequenceBehaviour> sequence;
};

// G and H run at the same time and both write to object 5. H gives it clip 13, G5 replaces that
// with clip 10, and H then sets clip 15 when its own wait ends, whatever the object is playing by
// then. The checks follow these writes in order.
TEST_F(IntroCutscene, PartHRunsBesideGAndG5ReplacesObjectFivesClip) {
    // Part G begins at 137.5 s, the sum of parts A to F, so this looks 0.1 s into it: the fader is
    // already on and the sequence not yet.
    RunFor(kPartG + 0.1f, 0.02f);
    EXPECT_TRUE(fader->enabled());
    EXPECT_FALSE(sequence->enabled());
    EXPECT_EQ(States(cutscene->Objects).substr(26, 4), "1111");  // objects 27 to 30
    RunFor(1.0f, 0.02f);
    EXPECT_TRUE(sequence->enabled());
    EXPECT_EQ(ClipOn(5), "clip13");  // H, started beside G
    RunFor(2.8f, 0.02f);  // G4 done
    EXPECT_EQ(ClipOn(6), "clip10");
    EXPECT_EQ(ClipOn(8), "clip11");
    EXPECT_EQ(ClipOn(5), "clip13");
    RunFor(1.0f, 0.02f);  // G5 done
    EXPECT_EQ(ClipOn(5), "clip10");
    EXPECT_EQ(ClipOn(7), "clip11");
    // Index 26 is object 27, one of the four that were on when part G began.
    EXPECT_FALSE(cutscene->Objects[26]->activeSelf());
    RunFor(1.2f, 0.02f);  // clip 13's five seconds have passed: H moves on to clip 15
    EXPECT_EQ(ClipOn(5), "clip15");
    // At 143.6 s the load must still be outstanding. It has to arrive within the next 4 s.
    EXPECT_TRUE(loads.empty());
    RunFor(4.0f, 0.02f);
    EXPECT_EQ(Loaded(), Names({L::FirstLevelScene}));
    // The ninth part is never started by the timeline.
}

// H is a run of its own beside G. Its exception is logged and ends H, while G carries on to the
// scene load, so a missing clip cannot strand the player in the cutscene.
TEST_F(IntroCutscene, AFailureInPartHEndsOnlyH) {
    LogCapture log;
    cutscene->Clips[14] = nullptr;  // clip 15
    RunFor(kPartG + 10.0f, 0.02f);
    EXPECT_TRUE(log.contains(LogType::Exception, "clip 15"));
    EXPECT_EQ(Loaded(), Names({L::FirstLevelScene}));
}

// No frame runs here, so the timeline has not begun and the clip on object 7 comes from the call
// alone. Object 5 is checked because part H puts the same clip there.
TEST_F(IntroCutscene, TheNinthPartPlaysOnObjectSevenWhenCalled) {
    cutscene->PlayObject7Clips();
    EXPECT_EQ(ClipOn(7), "clip13");
    EXPECT_EQ(ClipOn(5), "none");
}

class Doors : public FlowTest {
protected:
    // Adds a BoxCollider, which ColliderOn and the loaders find through its base type Collider.
    static GameObject* WithCollider(const std::string& name) {
        GameObject* object = GameObject::Create(name);
        object->AddComponent<BoxCollider>();
        return object;
    }
    // The object must have a collider, as the lookup's result is used without a check.
    static bool ColliderOn(const Ref<GameObject>& object) { return object->GetComponent<Collider>()->enabled(); }
};

// The colliders go off and the fade starts inside Load, and the scene follows after about a
// second. Load has no guard against a repeat, so calling it twice gives two loads.
TEST_F(Doors, DoorLoaderDisablesBothCollidersFadesAndLoads) {
    auto* door = dynamic_cast<DoorLoader*>(AddSceneLoader(*GameObject::Create("Door"), "DoorLoader"));
    ASSERT_NE(door, nullptr);
    door->Objects = {WithCollider("Left"), WithCollider("Right")};
    door->SceneName = std::string(SceneNameOf(L::SceneG));
    door->Load();
    EXPECT_FALSE(ColliderOn(door->Objects[0]));
    EXPECT_FALSE(ColliderOn(door->Objects[1]));
    EXPECT_EQ(FadeScreen::FadeDirection, 1);
    EXPECT_EQ(FadeScreen::FadeSpeed, FadeScreen::kTransitionSpeed);
    door->Load();  // a second run: the same again, a second load of the same scene
    // 0.9 s is still within the wait, and at 1.2 s both runs have finished.
    RunFor(0.9f, 0.05f);
    EXPECT_TRUE(loads.empty());
    RunFor(0.3f, 0.05f);
    EXPECT_EQ(Loaded(), Names({L::SceneG, L::SceneG}));
}

// A missing scene name is noticed only at the load step, so the colliders are off and the screen
// is dark by then. One error is logged and nothing switches the scene.
TEST_F(Doors, DoorLoaderWithoutASceneLeavesADarkScreenAndNoCrash) {
    LogCapture log;
    auto* door = AddSceneLoader(*GameObject::Create("Door"), "DoorLoader");
    door->Objects = {WithCollider("Left"), WithCollider("Right")};
    door->Load();
    RunFor(2.0f, 0.05f);
    EXPECT_FALSE(ColliderOn(door->Objects[0]));
    EXPECT_TRUE(loads.empty());
    EXPECT_EQ(log.count(LogType::Error), 1);
    EXPECT_GT(FadeScreen::Alpha, 0.99f);

    // An object without a collider ends the run before the fade.
    FadeScreen::FadeDirection = -1;
    auto* bare = AddSceneLoader(*GameObject::Create("Door2"), "DoorLoader");
    bare->Objects = {WithCollider("Left2"), GameObject::Create("NoCollider")};
    bare->Load();
    // The objects are handled in order, so the first collider is already off when the second
    // object fails, and it stays off.
    EXPECT_FALSE(ColliderOn(bare->Objects[0]));
    EXPECT_EQ(FadeScreen::FadeDirection, -1);
    EXPECT_TRUE(log.contains(LogType::Exception, "Collider"));
}

// Open hides the panel and enables the exit's collider, and Load asks for the scene without a
// wait. Both may be called in the same frame.
TEST_F(Doors, SceneLinkOpensAndLoadsInOneFrame) {
    auto* link = dynamic_cast<DoorSceneLink*>(AddSceneLoader(*GameObject::Create("Link"), "DoorSceneLink"));
    ASSERT_NE(link, nullptr);
    link->Objects = {Recorded("Panel", true), WithCollider("Exit")};
    // The collider is switched off first, so that Open has something visible to change.
    link->Objects[1]->GetComponent<Collider>()->setEnabled(false);
    link->Open();
    link->Load();
    EXPECT_FALSE(link->Objects[0]->activeSelf());
    EXPECT_TRUE(ColliderOn(link->Objects[1]));
    // Load only asks for the scene. The switch is recorded when the frame is stepped.
    EXPECT_TRUE(loads.empty());
    Runtime::step();
    EXPECT_EQ(Loaded(), Names({L::SceneA}));
}

TEST_F(Doors, LinkButtonsOpenNineHttpsPagesTheFifthAndSixthAlike) {
    auto* links = GameObject::Create("Links")->AddComponent<LinkButtons>();
    // Pointers to members let one loop press the buttons in order, so opened[n] belongs to button
    // n + 1.
    for (auto open : {&LinkButtons::OpenLink1, &LinkButtons::OpenLink2, &LinkButtons::OpenLink3, &LinkButtons::OpenLink4,
                      &LinkButtons::OpenLink5, &LinkButtons::OpenLink6, &LinkButtons::OpenLink7, &LinkButtons::OpenLink8,
                      &LinkButtons::OpenLink9})
        (links->*open)();
    const std::vector<std::string>& opened = Application::openedURLs();
    // Guards the fixed indexes used below.
    ASSERT_EQ(opened.size(), 9u);
    for (const std::string& url : opened) EXPECT_TRUE(url.starts_with("https://")) << url;
    EXPECT_EQ(opened[4], opened[5]);
    // Nine addresses with eight distinct ones leave room for a single repeat, and the line above
    // shows which pair it is.
    EXPECT_EQ(std::set<std::string>(opened.begin(), opened.end()).size(), 8u);
    EXPECT_EQ(opened[0], flow_texts::kLinks[0]);
}

}  // namespace
}  // namespace game::testing
