// Animation helpers: intro and state players, speeds from motion, tables and curves, variant
// picks, idle breaks, the player cross-fade trigger, the crosshair and the legacy clip toggle.

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/animation/Animation.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationState.h"
#include "engine/animation/Animator.h"
#include "engine/animation/RuntimeAnimatorController.h"
#include "effects/controller/EffectController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/input/InputInjection.h"
#include "engine/log/Debug.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Time.h"
#include "engine/testing/EngineTest.h"
#include "utilities/UtilityNames.h"
#include "utilities/scene/AnimationHelpers.h"
#include "utilities/scene/AnimatorStatePlayer.h"
#include "utilities/scene/SceneAnimationScripts.h"

namespace utilities::testing {
namespace {

using engine::Animator;
using engine::GameObject;
using engine::Vector3;

// Gives each test a fresh controller holding the states and parameters that the helpers address by
// name. The tests add components to plain objects, advance frames by hand and look at the result.
class AnimationHelperTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Eight frames make a second. 1/8 is exact in binary, so sums of frame times carry no
        // rounding error.
        engine::Runtime::setFrameDelta(0.125f);
        controller = engine::RuntimeAnimatorController::Create("Helpers");
        controller->AddParameter(std::string(names::kSpeedParameter), engine::AnimatorControllerParameterType::Float);
        controller->AddParameter(std::string(names::kVariantParameter), engine::AnimatorControllerParameterType::Int);
        controller->AddParameter(std::string(names::kModeParameter), engine::AnimatorControllerParameterType::Int);
        controller->AddParameter(std::string(names::kActionParameter), engine::AnimatorControllerParameterType::Int);
        engine::AnimatorControllerLayer& base = controller->baseLayer();
        base.AddState("Walk", 1.0f).loop = true;
        // The tag, not the name, marks this state for the variant bobber test.
        base.AddState("Dance", 1.0f).tag = std::string(names::kVariantTag);
        // Added under the same names that the state player test later checks by index.
        for (const std::string_view s : names::kStatePlayerStates) base.AddState(std::string(s), 1.0f);
        base.AddState(std::string(names::kIntroFirstState), 1.0f).loop = true;
        base.AddState(std::string(names::kIntroSecondState), 1.0f).loop = true;
    }
    // The animators share the fixture's controller, while speed is set per Animator; tests with
    // two of them rely on that.
    Animator* MakeAnimator(GameObject* go) {
        auto* animator = go->AddComponent<Animator>();
        animator->setRuntimeAnimatorController(controller);
        return animator;
    }
    // Looks at the current state of layer 0. A state that is still being faded in is not
    // necessarily the current one, which is why the intro test also accepts a running transition.
    static bool In(const Animator* a, std::string_view state) {
        return a->GetCurrentAnimatorStateInfo(0).IsName(state);
    }
    engine::RuntimeAnimatorController* controller = nullptr;
};

TEST_F(AnimationHelperTest, TheIntroAndTheStatePlayerPlayTheirStates) {
    GameObject* go = GameObject::Create("Greeter");
    Animator* animator = MakeAnimator(go);
    auto* intro = go->AddComponent<AnimatorStateIntro>();
    intro->animator = animator;
    engine::Runtime::step();
    EXPECT_TRUE(In(animator, names::kIntroFirstState));
    engine::Runtime::runFor(1.0f);
    EXPECT_TRUE(In(animator, names::kIntroSecondState));
    engine::Runtime::runFor(1.0f);
    // Either answer is right here, as the fade back to the first state may still be running or may
    // just have ended.
    EXPECT_TRUE(animator->IsInTransition(0) || In(animator, names::kIntroFirstState)) << "fading back";

    auto* player = go->AddComponent<AnimatorStatePlayer>();
    player->animator = animator;
    // The order has to match names::kStatePlayerStates, because the loop below compares entry i of
    // both lists.
    const std::vector<std::function<void()>> plays{[player] { player->PlayStateA(); }, [player] { player->PlayStateB(); },
                                                   [player] { player->PlayStateC(); }, [player] { player->PlayStateD(); }};
    for (std::size_t i = 0; i < plays.size(); ++i) {
        plays[i]();
        // A single frame is granted, so a slow blend into the state would fail the check.
        engine::Runtime::step();
        EXPECT_TRUE(In(animator, names::kStatePlayerStates[i])) << i;
    }
}

TEST_F(AnimationHelperTest, SpeedFromMotionMeasuresMovementAndStandsStillWithoutTime) {
    GameObject* go = GameObject::Create("Runner");
    Animator* animator = MakeAnimator(go);
    auto* motion = go->AddComponent<AnimatorSpeedFromMotion>();
    engine::Runtime::step();
    // The field was left empty, so the component must have found the Animator on its own object.
    EXPECT_EQ(motion->animator.get(), animator);

    engine::Time::setTimeScale(0.0f);
    // Moves the object while frames pass without time. A speed taken as distance over time would
    // divide 3 by 0 here.
    go->transform()->setPosition(Vector3(3, 0, 0));
    engine::Runtime::step(3);
    EXPECT_EQ(animator->GetFloat(AnimatorSpeedFromMotion::SpeedId()), 0.0f) << "a frame without time changes nothing";

    engine::Time::setTimeScale(1.0f);
    go->transform()->setPosition(Vector3::zero);
    // Forty frames are 5 s, which gives the damping time to settle. Each frame moves 0.5 in 0.125
    // s, hence the expected 4.
    for (int i = 1; i <= 40; ++i) {
        go->transform()->setPosition(Vector3(0.5f * static_cast<float>(i), 0, 0));
        engine::Runtime::step();
    }
    EXPECT_NEAR(animator->GetFloat(names::kSpeedParameter), 4.0f, 0.05f) << "half a unit per 1/8 s, damped";
}

TEST_F(AnimationHelperTest, TheClipTableTakesTheFirstEntryOfAClip) {
    GameObject* go = GameObject::Create("Door");
    auto* animation = go->AddComponent<engine::Animation>();
    engine::AnimationClip* open = engine::AnimationClip::Create("Open", 1.0f);
    engine::AnimationClip* shut = engine::AnimationClip::Create("Shut", 1.0f);
    animation->AddClip(open, "Open");
    animation->AddClip(shut, "Shut");
    auto* table = go->AddComponent<ClipSpeedTable>();
    // The same clip is listed twice with different speeds, so a result of 3 would mean that the
    // later entry had won.
    table->clipSpeeds = {{open, 2.0f}, {open, 3.0f}};
    engine::Runtime::step();
    EXPECT_EQ(animation->GetState("Open")->speed(), 2.0f);
    EXPECT_EQ(animation->GetState("Shut")->speed(), 1.0f) << "a clip without an entry keeps its speed";
}

TEST_F(AnimationHelperTest, TheSpeedCurveUsesAnAncestorsAnimatorAndNeverPassesOne) {
    struct Case {
        float base, curve, expected;
    };
    // The expected values fit base times curve, held between 0 and 1: 2 * 3 = 6 becomes 1, 0.5 * 1
    // stays 0.5, and 1 * -1 becomes 0.
    for (const Case c : {Case{2.0f, 3.0f, 1.0f}, Case{0.5f, 1.0f, 0.5f}, Case{1.0f, -1.0f, 0.0f}}) {
        GameObject* root = GameObject::Create("Rig");
        Animator* animator = MakeAnimator(root);
        animator->setSpeed(c.base);
        GameObject* child = GameObject::Create("Shaper");
        child->transform()->SetParent(root->transform());
        // A second Animator on the curve's own object. It has to be passed over and keep its speed
        // of 1, which shows that the search starts at the parent.
        Animator* own = MakeAnimator(child);
        auto* curve = child->AddComponent<AnimatorSpeedCurve>();
        // Both keys hold the same value, so the result does not depend on when the curve is
        // sampled.
        curve->speedCurve = engine::AnimationCurve({{0.0f, c.curve}, {1.0f, c.curve}});
        engine::Runtime::step(3);
        EXPECT_EQ(curve->animator(), animator) << "its own Animator is not considered";
        EXPECT_FLOAT_EQ(animator->speed(), c.expected) << c.base << " " << c.curve;
        EXPECT_EQ(own->speed(), 1.0f);
    }
    auto* lonely = GameObject::Create("Alone")->AddComponent<AnimatorSpeedCurve>();
    // Having an Animator of its own must not help an object without a parent.
    MakeAnimator(lonely->gameObject());
    engine::Runtime::step();
    EXPECT_EQ(lonely->animator(), nullptr) << "no parent, no Animator";
}

TEST_F(AnimationHelperTest, TheBobberPicksAVariantOncePerEntryIntoTheTaggedState) {
    GameObject* go = GameObject::Create("Dancer");
    Animator* animator = MakeAnimator(go);
    auto* bobber = go->AddComponent<AnimatorVariantBobber>();
    bobber->bobAmplitude = Vector3(0, 1, 0);
    bobber->bobSpeed = Vector3(0, 90, 0);
    engine::LogCapture log;
    engine::Runtime::step(2);
    for (int entry = 1; entry <= 2; ++entry) {
        animator->Play("Dance");
        // Six frames are 0.75 s, less than the state's length of 1 s. The state stays active
        // throughout, and a pick per frame would show up as several messages.
        engine::Runtime::step(6);
        EXPECT_EQ(static_cast<int>(log.messages(engine::LogType::Log).size()), entry);
        const int variant = animator->GetInteger(names::kVariantParameter);
        EXPECT_GE(variant, 0);
        // The upper bound is inclusive: a variant equal to variantCount passes.
        EXPECT_LE(variant, bobber->variantCount);
        // Leaves the tagged state, so that the next Play counts as a new entry.
        animator->Play("Walk");
        engine::Runtime::step(2);
    }
    EXPECT_NE(go->transform()->position().y, 0.0f) << "it bobs";
}

TEST_F(AnimationHelperTest, IdleBreaksWithTwoClipsNeverRepeat) {
    GameObject* go = GameObject::Create("Idler");
    auto* animation = go->AddComponent<engine::Animation>();
    // One base clip and two breaks. With just two breaks, never repeating means that they strictly
    // alternate.
    for (const char* name : {"idle", "idle_look", "idle_yawn"})
        animation->AddClip(engine::AnimationClip::Create(name, 1.0f), name);
    auto* idler = go->AddComponent<IdleBreakPlayer>();
    engine::Runtime::step();
    // Any of the three may be playing after the first frame, so the test does not fix which one
    // starts.
    EXPECT_TRUE(animation->IsPlaying("idle") || animation->IsPlaying("idle_look") ||
                animation->IsPlaying("idle_yawn"));
    EXPECT_EQ(animation->GetState("idle_look")->layer(), 1);
    std::vector<int> breaks;
    float seen = idler->nextBreakTime();
    breaks.push_back(idler->lastBreak());
    // 2400 frames are 300 s of play. A changed next break time is the sign that another break was
    // chosen.
    for (int i = 0; i < 2400; ++i) {
        engine::Runtime::step();
        if (idler->nextBreakTime() != seen) {
            seen = idler->nextBreakTime();
            breaks.push_back(idler->lastBreak());
        }
    }
    // Without enough breaks the comparison below would pass with little or nothing to compare.
    ASSERT_GT(breaks.size(), 20u);
    for (std::size_t i = 1; i < breaks.size(); ++i) EXPECT_NE(breaks[i], breaks[i - 1]) << i;
}

TEST_F(AnimationHelperTest, IdleBreaksWithoutAnAnimationWarnAndLeave) {
    engine::LogCapture log;
    GameObject* go = GameObject::Create("Statue");
    go->AddComponent<IdleBreakPlayer>();
    engine::Runtime::step(2);
    // The warning has to carry the object's name, so that it can be traced in a scene.
    EXPECT_TRUE(log.contains(engine::LogType::Warning, "Statue"));
    // The component removes itself, while the object it sat on stays.
    EXPECT_EQ(go->GetComponent<IdleBreakPlayer>(), nullptr);
}

TEST_F(AnimationHelperTest, ThePlayerCrossFadeTriggerDestroysItselfEvenWithoutATarget) {
    GameObject* player = GameObject::Create("Hero");
    player->setTag(std::string(names::kPlayerTag));
    engine::Collider* hero = player->AddComponent<engine::BoxCollider>();
    engine::Collider* stranger = GameObject::Create("Stranger")->AddComponent<engine::BoxCollider>();

    // Held through a Ref, which reads as null once the object is destroyed; a raw pointer could
    // not be tested for that.
    engine::Ref<GameObject> bare(GameObject::Create("Bare trigger"));
    auto* alone = bare->AddComponent<PlayerTriggerCrossFade>();
    // The callback is called directly, so the test needs neither overlapping colliders nor a
    // physics step.
    alone->OnTriggerEnter(stranger);
    engine::Runtime::step();
    // Stops the test here if the trigger is already gone, because the next call goes through its
    // component.
    ASSERT_TRUE(bare.get()) << "only the player counts";
    alone->OnTriggerEnter(hero);
    engine::Runtime::step();
    EXPECT_EQ(bare.get(), nullptr);

    GameObject* dancer = GameObject::Create("Dancer");
    Animator* animator = MakeAnimator(dancer);
    auto* fade = GameObject::Create("Stage")->AddComponent<PlayerTriggerCrossFade>();
    fade->target = dancer;
    fade->stateName = "Dance";
    // Keeps the trigger alive, so this half checks the cross-fade apart from the self-destruction.
    fade->destroyAfter = false;
    fade->OnTriggerEnter(hero);
    engine::Runtime::runFor(1.0f);
    EXPECT_TRUE(In(animator, "Dance"));
}

TEST_F(AnimationHelperTest, TheCrosshairSparesWhatIsFarOrOfAnotherTag) {
    GameObject* eye = GameObject::Create("Eye");
    eye->setTag("MainCamera");
    eye->AddComponent<engine::Camera>();
    struct Case {
        float z;
        const char* tag;
        bool destroyed;
    };
    // Each spared case differs from the destroyed one in a single value: first the distance, then
    // the tag. The range must therefore end somewhere between the near faces at 48 and 148.
    for (const Case c : {Case{50.0f, "Removable", true}, Case{150.0f, "Removable", false},
                         Case{50.0f, "Untagged", false}}) {
        GameObject* box = GameObject::Create("Box");
        box->setTag(c.tag);
        box->transform()->setPosition(Vector3(0, 0, c.z));
        box->AddComponent<engine::BoxCollider>()->setSize(Vector3(4, 4, 4));
        engine::Ref<GameObject> kept(box);
        auto* crosshair = GameObject::Create("Crosshair")->AddComponent<CenterCrosshair>();
        // Lets the new crosshair run one frame before the click, which is then held down for
        // exactly one frame.
        engine::Runtime::step();
        engine::InputInjection::PressMouseButton(0);
        engine::Runtime::step();
        engine::InputInjection::ReleaseMouseButton(0);
        engine::Runtime::step();
        EXPECT_EQ(kept.get() == nullptr, c.destroyed) << c.z << " " << c.tag;
        // Clears the box if it was spared, along with the crosshair, so that the next case has one
        // target and one crosshair to answer the click.
        if (GameObject* left = kept.get()) engine::Object::DestroyImmediate(left);
        engine::Object::DestroyImmediate(crosshair->gameObject());
    }
}

TEST_F(AnimationHelperTest, TheClipToggleFreezesTheFirstFrameHidesTheCompanionAndPlaysOnFromThere) {
    GameObject* lid = GameObject::Create("Lid");
    auto* animation = lid->AddComponent<engine::Animation>();
    engine::AnimationClip* clip = engine::AnimationClip::Create(std::string(names::kToggleClip), 2.0f);
    animation->AddClip(clip, std::string(names::kToggleClip));
    animation->setClip(clip);
    GameObject* light = GameObject::Create("Light");
    auto* toggle = GameObject::Create("Toggle")->AddComponent<LegacyClipToggle>();
    toggle->companion = light;
    toggle->animatedObject = lid;
    engine::Runtime::step();
    // The companion was active when created, so the toggle must have hidden it before any button
    // was pressed.
    EXPECT_FALSE(light->activeSelf());
    engine::AnimationState* state = animation->GetState(names::kToggleClip);

    engine::InputInjection::PressButton(names::kPlayButton);
    engine::Runtime::step();
    engine::InputInjection::ReleaseButton(names::kPlayButton);
    engine::Runtime::step(4);
    EXPECT_TRUE(light->activeSelf());
    EXPECT_GT(state->time(), 0.0f);

    engine::InputInjection::PressButton(names::kFreezeButton);
    engine::Runtime::step();
    engine::InputInjection::ReleaseButton(names::kFreezeButton);
    // Four more frames after the freeze show that the clip is held at 0, not just rewound once.
    engine::Runtime::step(4);
    EXPECT_FALSE(light->activeSelf());
    EXPECT_EQ(state->time(), 0.0f) << "held on its first frame";
    EXPECT_EQ(state->speed(), 0.0f);

    engine::InputInjection::PressButton(names::kPlayButton);
    engine::Runtime::step();
    engine::InputInjection::ReleaseButton(names::kPlayButton);
    engine::Runtime::step(2);
    EXPECT_TRUE(light->activeSelf());
    EXPECT_GT(state->time(), 0.0f);
    // Three frames after the press allow at most 0.375 s. The first run had already played for
    // about 0.6 s, so resuming from there would exceed the limit.
    EXPECT_LT(state->time(), 0.5f) << "from the first frame on";
}

TEST_F(AnimationHelperTest, AnEffectsCollisionFreezesItsAnimatorUntilItIsEnabledAgain) {
    GameObject* root = GameObject::Create("Effect");
    // This local hides the fixture member of the same name. MakeAnimator still uses the animator
    // controller, because it names the member.
    auto* controller = root->AddComponent<effects::EffectController>();
    GameObject* body = GameObject::Create("Body");
    body->transform()->SetParent(root->transform());
    Animator* animator = MakeAnimator(body);
    // Differs from the default of 1, so that restoring the saved speed can be told apart from
    // resetting it.
    animator->setSpeed(0.75f);
    auto* freeze = body->AddComponent<EffectAnimatorFreeze>();
    freeze->animator = animator;
    engine::Runtime::step();
    controller->HandleCollision(effects::CollisionInfo{});
    EXPECT_EQ(animator->speed(), 0.0f);
    // No frame is stepped between the toggle and the check, so the speed has to be back as soon as
    // the calls return.
    freeze->setEnabled(false);
    freeze->setEnabled(true);
    EXPECT_EQ(animator->speed(), 0.75f);
}

TEST_F(AnimationHelperTest, TheKeyTesterWalksAtItsSpeedAndRunsAtTheStartingFactor) {
    GameObject* floor = GameObject::Create("Floor");
    // The box is 1 high and centred at -0.5, which puts the floor's surface at y = 0.
    floor->transform()->setPosition(Vector3(0, -0.5f, 0));
    floor->AddComponent<engine::BoxCollider>()->setSize(Vector3(100, 1, 100));
    for (const bool run : {false, true}) {
        GameObject* go = GameObject::Create("Tester");
        // Inactive while it is assembled, so that its components first wake with all the others in
        // place. The two testers also start 20 apart on x.
        go->SetActive(false);
        go->transform()->setPosition(Vector3(run ? 10.0f : -10.0f, 1.1f, 0));
        go->AddComponent<engine::CharacterController>();
        Animator* animator = MakeAnimator(go);
        auto* tester = go->AddComponent<AnimationKeyTester>();
        go->SetActive(true);
        engine::Runtime::step(4);  // settle on the floor
        if (run) engine::InputInjection::PressKey(names::kModeOnKey);
        engine::InputInjection::PressKey(names::kMoveKey);
        engine::InputInjection::SetAxisRaw(names::kVertical, 1.0f);
        engine::Runtime::step(20);
        const Vector3 d = tester->moveDirection();
        // The vertical part is left out, as falling or being pressed to the floor would add to the
        // length. Running is expected at 3 times the walking speed, with action 2 instead of 1.
        EXPECT_NEAR(Vector3(d.x, 0, d.z).magnitude(), tester->moveSpeed * (run ? 3.0f : 1.0f), 1e-3f) << run;
        EXPECT_EQ(animator->GetInteger(names::kActionParameter), run ? 2 : 1);
        // Input outlives a pass of the loop, so keys and axis are both put back before the next
        // tester starts. The old one is then switched off, so it does not react to those keys.
        engine::InputInjection::ReleaseAll();
        engine::InputInjection::SetAxisRaw(names::kVertical, 0.0f);
        engine::Runtime::step();
        go->SetActive(false);
    }
}

TEST_F(AnimationHelperTest, ThePivotSlipsInAboveItsObjectAndTurnsItsBackToTheCamera) {
    GameObject* eye = GameObject::Create("Eye");
    eye->setTag("MainCamera");
    eye->AddComponent<engine::Camera>();
    // Turned by 90 degrees about y, the camera looks along +x. The sign stands at x = 2, so facing
    // back toward the viewer means (-1, 0, 0).
    eye->transform()->setRotation(engine::Quaternion::Euler(0, 90, 0));
    GameObject* holder = GameObject::Create("Holder");
    GameObject* sign = GameObject::Create("Sign");
    sign->transform()->SetParent(holder->transform());
    sign->transform()->setPosition(Vector3(2, 0, 0));
    auto* facing = sign->AddComponent<CameraFacingPivot>();
    engine::Runtime::step();
    engine::Transform* pivot = facing->pivot();
    ASSERT_NE(pivot, nullptr);
    EXPECT_EQ(pivot->gameObject()->name(), std::string(names::kPivotPrefix) + "Sign");
    // The pivot is inserted between the two: the holder is now its parent and the sign its child.
    // It takes the sign's world position, so the sign does not jump.
    EXPECT_EQ(sign->transform()->parent(), pivot);
    EXPECT_EQ(pivot->parent(), holder->transform());
    EXPECT_EQ(pivot->position(), Vector3(2, 0, 0));
    EXPECT_LT(Vector3::Distance(pivot->forward(), Vector3(-1, 0, 0)), 1e-4f) << "toward the viewer";
}

TEST_F(AnimationHelperTest, TheStateBrowserStartsEveryAnimatorOfItsGroupOnTheFirstState) {
    GameObject* group = GameObject::Create(std::string(names::kBrowserObject));
    std::vector<Animator*> animators;
    for (int i = 0; i < 2; ++i) {
        GameObject* figure = GameObject::Create("Figure");
        figure->transform()->SetParent(group->transform());
        animators.push_back(MakeAnimator(figure));
        // Starts at 0, so the speed of 1 checked below must have been set by the browser.
        animators.back()->setSpeed(0.0f);
    }
    // Guards the setup: the fixture's controller has the browser's first state just because it
    // shares its name with the intro's. If the names drift apart, this fails before the state
    // checks do.
    ASSERT_EQ(names::kBrowserStates[0], names::kIntroFirstState) << "the fixture has that state";
    // The browser gets no reference to the group, so the name given to the group above is the link
    // between them.
    GameObject::Create("Browser")->AddComponent<AnimatorStateBrowser>();
    engine::Runtime::step();
    for (const Animator* a : animators) {
        EXPECT_EQ(a->speed(), 1.0f);
        EXPECT_TRUE(In(a, names::kBrowserStates[0]));
    }
}

}  // namespace
}  // namespace utilities::testing
