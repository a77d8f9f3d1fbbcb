// Light scripts, material components and the small scene behaviours, in small scenes stepped in
// simulated time.

#include <cmath>
#include <vector>

#include "dialogue/core/manager/DialogueManager.h"
#include "dialogue/core/manager/DialogueManagerController.h"
#include "engine/input/InputInjection.h"
#include "engine/log/Debug.h"
#include "engine/math/Random.h"
#include "engine/reflection/ClassInfo.h"
#include "engine/reflection/SecondNames.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Projector.h"
#include "engine/render/Shader.h"
#include "engine/animation/AnimationClip.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Text.h"
#include "levels/LevelNames.h"
#include "shell/scene/LightScripts.h"
#include "shell/scene/MaterialScripts.h"
#include "shell/scene/SceneBehaviours.h"
#include "engine/core/Transform.h"
#include "shell/tests/ShellFixture.h"

namespace game {
namespace {

using namespace engine;

// Drives each script through frames of a chosen length and reads the resulting state of lights,
// materials, objects and scenes. A test builds its objects, fills in the script's fields before
// the first step so that its start-up sees them, and then counts frames: frames times frame delta
// gives the simulated time. Where a delay is tested, the checks lie clearly before and after it.
// LightOf and Opaque supply the common lamp and material, and the fixture supplies objects with
// readable active states.
class SceneScriptsTest : public testing::ShellTest {
protected:
    static Light* LightOf(Color colour) {
        Light* light = GameObject::Create("Lamp")->AddComponent<Light>();
        light->setColor(colour);
        return light;
    }
    // A new material on each call, so that changes to one, such as its render queue, do not reach
    // another.
    static Material* Opaque() { return Material::Create(Shader::Find("Standard")); }
};

TEST_F(SceneScriptsTest, FlickerChangesBetweenHalfAndAWholeIntervalApart) {
    Light* light = LightOf(Color::red);
    auto* flicker = light->gameObject()->AddComponent<LightColourFlicker>();
    flicker->flickerColour = Color::blue;
    flicker->interval = 1.0f;
    Runtime::setFrameDelta(0.01f);
    std::vector<float> changes;
    Color last = light->color();
    // 3000 frames of 0.01 s are 30 s. With gaps of 0.5 to 1 s that gives about 30 to 60 changes,
    // well over the 20 asked for.
    for (int frame = 0; frame < 3000; ++frame) {
        Runtime::step();
        if (light->color() != last) changes.push_back(Time::time());
        last = light->color();
    }
    ASSERT_GT(changes.size(), 20u);
    EXPECT_NEAR(changes[0], 1.0f, 0.02f) << "the first change waits the whole interval";
    float shortest = 10.0f, longest = 0.0f;
    // Starts at 1 because the wait before the first change is not a gap between two changes.
    for (std::size_t i = 1; i < changes.size(); ++i) {
        shortest = std::min(shortest, changes[i] - changes[i - 1]);
        longest = std::max(longest, changes[i] - changes[i - 1]);
    }
    // A change is noticed only at a frame, so a gap may look off by a frame of 0.01 s; 0.015
    // allows for that and for rounding.
    EXPECT_GE(shortest, 0.5f - 0.015f);
    EXPECT_LE(longest, 1.0f + 0.015f);
    // These two bounds are about spread: gaps of one fixed length would fail one of them.
    EXPECT_LT(shortest, 0.65f) << "the random start spreads the gaps";
    EXPECT_GT(longest, 0.85f);

    // A flicker colour equal to the light's own keeps the light at it.
    Light* same = LightOf(Color::green);
    same->gameObject()->AddComponent<LightColourFlicker>()->flickerColour = Color::green;
    Runtime::step(300);
    EXPECT_EQ(same->color(), Color::green);
}

TEST_F(SceneScriptsTest, PulseOfSpeedOneTakesASecondEachWayAndEqualColoursKeepGoingOut) {
    Light* light = LightOf(Color::black);
    auto* pulse = light->gameObject()->AddComponent<LightColourPulse>();
    pulse->pulseColour = Color::white;
    Runtime::setFrameDelta(0.02f);
    Runtime::step();
    float turnedBack = -1.0f, turnedOut = -1.0f;
    // At 0.02 s a frame, one way takes about 50 frames, so 150 leave room for both turns. The loop
    // ends at the second turn, and a turn that never comes leaves its time at -1, which fails the
    // checks below.
    for (int frame = 0; frame < 150 && turnedOut < 0.0f; ++frame) {
        // The direction is read before the step so that a flip can be pinned to the frame in which
        // it happens.
        const int before = pulse->direction;
        Runtime::step();
        if (before == 1 && pulse->direction == -1) turnedBack = Time::time();
        if (before == -1 && pulse->direction == 1) turnedOut = Time::time();
    }
    EXPECT_NEAR(turnedBack, 1.0f, 0.05f);
    EXPECT_NEAR(turnedOut - turnedBack, 1.0f, 0.05f);

    Light* flat = LightOf(Color::red);
    auto* still = flat->gameObject()->AddComponent<LightColourPulse>();
    still->pulseColour = Color::red;
    // 100 frames of 0.02 s are 2 s, so blend comes close to 2 with the direction still 1. Reaching
    // a blend of 1 is therefore not what turns the pulse round.
    Runtime::step(100);
    EXPECT_EQ(still->direction, 1);
    EXPECT_GT(still->blend, 1.9f) << "not clamped";
    EXPECT_EQ(flat->color(), Color::red);
}

TEST_F(SceneScriptsTest, TheFKeySwitchesTheLight) {
    Light* light = LightOf(Color::white);
    light->gameObject()->AddComponent<LightKeyToggle>();
    Runtime::step();
    // The light starts enabled, so the first tap turns it off and the second on again.
    for (bool expected : {false, true}) {
        InputInjection::TapKey(KeyCode::F);
        Runtime::step();
        EXPECT_EQ(light->enabled(), expected);
    }
}

TEST_F(SceneScriptsTest, QueueOffsetsAddUpOnTheSharedMaterialAndGoBackOnDestroy) {
    Material* shared = Opaque();
    // The base that the sums below rest on: 2000 + 1 = 2001 with the default offset, then 2001 + 3
    // = 2004.
    ASSERT_EQ(shared->renderQueue(), 2000);
    auto* first = GameObject::Create("A")->AddComponent<MeshRenderer>();
    first->setSharedMaterial(shared);
    auto* second = GameObject::Create("B")->AddComponent<MeshRenderer>();
    second->setSharedMaterial(shared);
    first->gameObject()->AddComponent<RenderQueueOffset>();
    Runtime::step();
    EXPECT_EQ(shared->renderQueue(), 2001);
    second->gameObject()->AddComponent<RenderQueueOffset>()->queueOffset = 3;
    Runtime::step();
    EXPECT_EQ(shared->renderQueue(), 2004) << "offsets on one material add up";
    Object::Destroy(first->gameObject());
    Runtime::step();
    // A raw queue of -1 means the shader's own queue applies. The material goes back to that in
    // one go, not to 2004 - 1 = 2003, although the second object is still there.
    EXPECT_EQ(shared->rawRenderQueue(), -1);
    EXPECT_EQ(shared->renderQueue(), 2000);
}

TEST_F(SceneScriptsTest, WithoutARendererTheProjectorIsOffsetATenthOfASecondLater) {
    Material* material = Opaque();
    auto* projector = GameObject::Create("Projector")->AddComponent<Projector>();
    projector->setMaterial(material);
    projector->gameObject()->AddComponent<RenderQueueOffset>()->queueOffset = 5;
    Runtime::setFrameDelta(0.02f);
    // Three frames of 0.02 s are 0.06 s, short of the 0.1 s delay; five more make 0.16 s, safely
    // past it.
    Runtime::step(3);
    EXPECT_EQ(material->rawRenderQueue(), -1) << "nothing at start";
    Runtime::step(5);
    EXPECT_EQ(material->renderQueue(), 2005);
}

TEST_F(SceneScriptsTest, MaterialSetsSwapAndTheStartMaterialsComeBack) {
    Material *a = Opaque(), *b = Opaque(), *c = Opaque();
    auto* renderer = GameObject::Create("Swapped")->AddComponent<MeshRenderer>();
    renderer->setSharedMaterials({a, b});
    auto* swapper = renderer->gameObject()->AddComponent<MaterialSetSwapper>();
    swapper->targetRenderer = renderer;
    // Sets may be shorter or longer than the renderer's own two materials: one has a single entry
    // and the other three, and applying a set replaces the whole list.
    swapper->materialSets = {MaterialSet({c}), MaterialSet({b, c, a})};
    // The swapper needs this frame to note {a, b} before a set replaces them; that is what
    // RestoreInitialMaterials brings back.
    Runtime::step();
    swapper->ApplyMaterialSet(1);
    EXPECT_EQ(renderer->sharedMaterials(), (std::vector<Material*>{b, c, a}));
    {
        LogCapture log;
        // Index 2 is the first past the end of two sets and -1 the first below the start; each
        // logs an error of its own.
        swapper->ApplyMaterialSet(2);
        swapper->ApplyMaterialSet(-1);
        EXPECT_EQ(log.count(LogType::Error), 2);
        EXPECT_TRUE(log.contains(LogType::Error, "index 2"));
    }
    EXPECT_EQ(renderer->sharedMaterials(), (std::vector<Material*>{b, c, a})) << "a bad index changes nothing";
    // Another set goes in between, so the restore has to reach back to the start and not just undo
    // the last change.
    swapper->ApplyMaterialSet(0);
    swapper->RestoreInitialMaterials();
    EXPECT_EQ(renderer->sharedMaterials(), (std::vector<Material*>{a, b}));
}

TEST_F(SceneScriptsTest, ARevealShowsAfterItsDelayAndACancelKeepsItHidden) {
    GameObject* target = Recorded("Target", false);
    auto* reveal = GameObject::Create("Reveal")->AddComponent<DelayedReveal>();
    reveal->target = target;
    Runtime::setFrameDelta(0.05f);
    Runtime::step();
    reveal->ScheduleReveal();
    reveal->CancelReveal();
    // A whole second passes, more than three times the delay, so a reveal that survived the cancel
    // would show.
    Runtime::step(20);
    EXPECT_FALSE(target->activeSelf());
    // Cancelling does not block the script: a new schedule counts its delay from here.
    reveal->ScheduleReveal();
    Runtime::step(5);
    EXPECT_FALSE(target->activeSelf()) << "0.25 s of 0.3";
    // Seven frames make 0.35 s. The sixth would fall on 0.3 itself, where float rounding decides,
    // so it is stepped over.
    Runtime::step(2);
    EXPECT_TRUE(target->activeSelf());
}

TEST_F(SceneScriptsTest, TheSelectorShowsEveryEntryOfTheChosenObjectAndItsTitle) {
    auto objects = Objects("111");
    GameObject* container = Recorded("Container", false);
    auto* label = GameObject::Create("Title")->AddComponent<Text>();
    auto* selector = GameObject::Create("Selector")->AddComponent<ExclusiveObjectSelector>();
    selector->container = container;
    selector->titleLabel = label;
    selector->titles = {"first", "second", "third", "again"};
    // The first object is listed twice, as entries 1 and 4. A loop that turned off all entries but
    // the chosen one would show it at entry 1 and hide it again at entry 4, so the object has to
    // be compared and not the index.
    selector->objects = {objects[0], objects[1], objects[2], objects[0]};
    Runtime::step();
    // Start-up shows the container and selects the first entry without any call.
    EXPECT_TRUE(container->activeSelf());
    EXPECT_EQ(States(objects), "100");
    EXPECT_EQ(label->text(), "first");
    // Selection counts from 1: 3 picks the third object and title, and with four entries 0 and 5
    // are the nearest values out of range.
    selector->Select(3);
    EXPECT_EQ(States(objects), "001");
    EXPECT_EQ(label->text(), "third");
    LogCapture log;
    for (int bad : {0, 5}) selector->Select(bad);
    EXPECT_EQ(log.count(LogType::Error), 2);
    EXPECT_EQ(States(objects), "001");
    EXPECT_EQ(label->text(), "third");
}

TEST_F(SceneScriptsTest, TheShellsNamesAreTheLandedClasses) {
    RegisterSceneScriptNames();
    struct Case {
        const char* name;
        const reflection::ClassInfo& landed;
    };
    for (const Case& c : {Case{"MotorInputFeeder", reflection::ClassOf<FPSInputController>()},
                          Case{"DialogueStartFlagSetter", reflection::ClassOf<dialogue::DontApplyLuaNextLoadLevel>()},
                          Case{"DialogueStartFlag", reflection::ClassOf<dialogue::SyncLuaPlayerOnLoadLevel>()}}) {
        SCOPED_TRACE(c.name);
        // Compares addresses: the second name has to lead to the very same ClassInfo, not to a
        // copy.
        EXPECT_EQ(reflection::FindClass(c.name), &c.landed);
    }
    RegisterSceneScriptNames();  // again: nothing changes, nothing throws
    EXPECT_EQ(reflection::SecondNamesOf(reflection::ClassOf<FPSInputController>()),
              std::vector<std::string>{"MotorInputFeeder"});
    // A second name belongs to one class, so giving a taken name to another class throws.
    EXPECT_THROW(reflection::AddSecondName(reflection::ClassOf<LightKeyToggle>(), "MotorInputFeeder"),
                 std::logic_error);
}

TEST_F(SceneScriptsTest, TheStartFlagIsSetTwoFramesAfterStartAndTheFeederShapesItsInput) {
    RegisterSceneScriptNames();
    // The cast relies on the name being registered for this class, which is why the registration
    // comes first.
    auto* flag = static_cast<DialogueStartFlag*>(
        dialogue::DialogueManager::Instance()->gameObject()->AddComponent("DialogueStartFlag"));
    ASSERT_NE(flag, nullptr);
    GameObject::Create("Setter")->AddComponent("DialogueStartFlagSetter");
    // Still unset after two frames and set in the third: the setter starts in the first and waits
    // two more.
    Runtime::step(2);
    EXPECT_FALSE(flag->skipNextApply);
    Runtime::step();
    EXPECT_TRUE(flag->skipNextApply);

    auto* feeder = static_cast<MotorInputFeeder*>(GameObject::Create("Walker")->AddComponent("MotorInputFeeder"));
    ASSERT_NE(feeder, nullptr);
    InputInjection::SetAxisRaw(level_names::kHorizontalAxis, 0.5f);
    InputInjection::SetAxisRaw(level_names::kVerticalAxis, 0.5f);
    Runtime::runFor(1.0f);
    // The input (0.5, 0.5) has length 0.707, and the motor gets 0.5, the square of that.
    // Half-pressed sticks thus move more gently than their raw length would.
    EXPECT_NEAR(feeder->motor->moveInput.magnitude(), 0.5f, 1e-4f);
}

TEST_F(SceneScriptsTest, TwoButtonsPlayAndRewindTheClipWithTheOverlay) {
    GameObject* overlay = Recorded("Overlay", true);
    GameObject* door = GameObject::Create("Door");
    auto* animation = door->AddComponent<Animation>();
    AnimationClip* clip = AnimationClip::Create(std::string(scene_names::kAnimationClip), 2.0f);
    // The clip is added under its own name, the one by which its state is looked up below.
    animation->AddClip(clip, clip->name());
    animation->setClip(clip);
    auto* player = GameObject::Create("Player")->AddComponent<AnimationButtonPlayer>();
    player->overlay = overlay;
    player->animatedObject = door;
    Runtime::setFrameDelta(0.1f);
    Runtime::step();
    // The overlay was created active, so it is the player's start-up that hides it.
    EXPECT_FALSE(overlay->activeSelf());
    AnimationState* state = (*animation)[scene_names::kAnimationClip];
    InputInjection::PressButton(scene_names::kPlayButton);
    // Half a second into a clip of 2 s, so the clip is still running when rewind is pressed.
    Runtime::step(5);
    InputInjection::ReleaseButton(scene_names::kPlayButton);
    EXPECT_TRUE(overlay->activeSelf());
    EXPECT_EQ(state->speed(), 1.0f);
    EXPECT_GT(state->time(), 0.0f);
    InputInjection::PressButton(scene_names::kRewindButton);
    Runtime::step();
    InputInjection::ReleaseButton(scene_names::kRewindButton);
    EXPECT_FALSE(overlay->activeSelf());
    EXPECT_EQ(state->speed(), 0.0f);
    // The time is read a few frames after the rewind, so it also shows that a speed of 0 keeps the
    // clip at its beginning.
    Runtime::step(3);
    EXPECT_EQ(state->time(), 0.0f) << "rewound and held";
}

TEST_F(SceneScriptsTest, TheTimedLoaderLoadsItsSceneASecondAfterStart) {
    int built = 0;
    SceneManager::RegisterScene(std::string(scene_names::kTimedScene), [&] { ++built; });
    GameObject::Create("Loader")->AddComponent<TimedSceneLoader>();
    Runtime::setFrameDelta(0.1f);
    // 0.9 s have passed here and 1.2 s after the next three frames; the frame at 1.0 s, where
    // rounding decides, is not checked. The count of 1 also shows that the scene is not loaded a
    // second time.
    Runtime::step(9);
    EXPECT_EQ(built, 0);
    Runtime::step(3);
    EXPECT_EQ(built, 1);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), scene_names::kTimedScene);
}

TEST_F(SceneScriptsTest, TheSwayFollowsACosineAlongLocalZ) {
    GameObject* parent = GameObject::Create("Parent");
    GameObject* swinging = GameObject::Create("Swing");
    swinging->transform()->SetParent(parent->transform());
    // None of these values survive: the sway writes the whole local position, so x and y become 0
    // instead of keeping 3 and 4.
    swinging->transform()->setLocalPosition(Vector3(3, 4, 5));
    auto* sway = swinging->AddComponent<LocalZSway>();
    sway->period = 0.5f;
    sway->amplitude = 2.0f;
    Runtime::setFrameDelta(0.05f);
    Runtime::step(10);
    const Vector3 p = swinging->transform()->localPosition();
    EXPECT_EQ(p.x, 0.0f);
    EXPECT_EQ(p.y, 0.0f);
    // The elapsed time is divided by the period and taken as radians: after 10 frames of 0.05 s,
    // cos(0.5 / 0.5) * 2 is about 1.08. A full swing therefore takes 2π times the period, about
    // 3.14 s here.
    EXPECT_NEAR(p.z, std::cos(sway->elapsed / 0.5f) * 2.0f, 1e-5f);
    EXPECT_NEAR(sway->elapsed, 0.5f, 1e-4f);
}

}  // namespace
}  // namespace game
