// The third-person controller: states and speeds, turning, the jump buffer, air control, clips.

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/animation/AnimationState.h"
#include "engine/input/InputInjection.h"
#include "engine/input/KeyCode.h"
#include "engine/log/Debug.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Time.h"
#include "levels/LevelNames.h"
#include "levels/characters/ThirdPersonController.h"
#include "levels/characters/tests/CharacterScene.h"

namespace game::testing {

// Records the controller's messages with their times.
class JumpListener : public engine::MonoBehaviour {
public:
    // Ties each message name to its handler, so the controller's messages find them by name. A
    // name left out here would leave its counter at zero.
    static void Describe(engine::reflection::ClassBuilder<JumpListener, engine::MonoBehaviour>& c) {
        c.method(level_names::kOnJumpStarted, &JumpListener::Started);
        c.method(level_names::kOnJumpApex, &JumpListener::Apex);
        c.method(level_names::kOnLanding, &JumpListener::Landing);
    }
    // Keeps the times, not a count, because the repeat-time test measures the gaps between
    // take-offs.
    void Started() { starts.push_back(engine::Time::time()); }
    void Apex() { ++apexes; }
    void Landing() { ++landings; }
    std::vector<float> starts;
    int apexes = 0, landings = 0;
};

namespace {

using engine::InputInjection;
using engine::Runtime;
using engine::Time;
using engine::Vector3;
namespace names = level_names;

class ThirdPersonTest : public CharacterTest {
protected:
    // Also called again by tests that loop over cases, after Runtime::reset(), so it must build
    // the whole scene from nothing. The unrotated camera makes a stick pushed up mean +z.
    void SetUp() override {
        CharacterTest::SetUp();
        MainCamera(Vector3(0, 3, -7), engine::Quaternion::identity);
    }
    // Feet at `feet`, facing +z, away from the camera.
    ThirdPersonController* Character(Vector3 feet = Vector3::zero, bool withClips = false) {
        engine::GameObject* go = Make("Hero", false);  // Awake once the clips are set
        // The transform sits 1 above the feet, so tests that read its height have to add that 1.
        go->transform()->setPosition(feet + Vector3(0, 1, 0));
        // Replaces the pointer of an earlier character, so `listener` belongs to the latest one
        // made.
        listener = go->AddComponent<JumpListener>();
        ThirdPersonController* hero = go->AddComponent<ThirdPersonController>();
        if (withClips) {
            auto* animation = go->AddComponent<engine::Animation>();
            // Pairs a clip field of the controller with the clip's name. The first pair spells out
            // its type, and the others take it over.
            for (auto [field, name] : {std::pair{&ThirdPersonController::idleClip, "idle"}, {&ThirdPersonController::walkClip, "walk"},
                                       {&ThirdPersonController::runClip, "run"}, {&ThirdPersonController::jumpClip, "jump"}}) {
                engine::AnimationClip* clip = Clip(name, 1.0f);
                animation->AddClip(clip, name);
                // Writes through the member pointer, so one loop fills the four fields.
                hero->*field = clip;
            }
        }
        hero->gameObject()->SetActive(true);
        return hero;
    }
    static void Stick(float horizontal, float vertical) {
        InputInjection::SetAxisRaw(names::kHorizontalAxis, horizontal);
        InputInjection::SetAxisRaw(names::kVerticalAxis, vertical);
    }
    // Steps until the controller has come to rest on the ground. Standing still it is grounded
    // every other frame: a zero move touches nothing, so gravity has a frame to push it down.
    static bool Settle(ThirdPersonController* hero) {
        // Grounded reports in the first eleven steps are ignored, so the earliest return comes
        // after the twelfth. It gives up after 300 steps, which is 6 s at 0.02 s a frame.
        for (int i = 0; i < 300; ++i) {
            Runtime::step();
            if (i > 10 && hero->IsGrounded()) return true;
        }
        return false;
    }
    JumpListener* listener = nullptr;
};

TEST_F(ThirdPersonTest, WalksForThreeSecondsThenTrotsAndRunsAtOnceWithShift) {
    Floor();
    ThirdPersonController* hero = Character();
    ASSERT_TRUE(Settle(hero));
    EXPECT_EQ(hero->gameObject()->tag(), names::kPlayerTag);
    const float start = Time::time();
    Stick(0, 1);
    Runtime::step();  // the frame after a rest may be an airborne one
    float trotFrom = -1;
    // At most 250 frames, or 5 s, so a controller that never trots fails the check below instead
    // of hanging the test.
    for (int i = 0; i < 250 && trotFrom < 0; ++i) {
        Runtime::step();
        if (hero->moveState == MoveState::Trotting) {
            trotFrom = Time::time();
        } else {
            ASSERT_EQ(hero->moveState, MoveState::Walking) << Time::time() - start;
            // The speed is eased, so it is compared with the walking speed once a second has gone
            // by.
            if (Time::time() - start > 1.0f) {
                ASSERT_NEAR(hero->GetSpeed(), 2.0f, 0.01f);
            }
        }
    }
    EXPECT_NEAR(trotFrom - start, 3.0f, 0.05f);
    Runtime::runFor(1.0f);
    EXPECT_NEAR(hero->GetSpeed(), 4.0f, 0.01f);
    // About three seconds at 2 and one at nearly 4 come to roughly 10; the bound of 8 leaves room
    // for both speeds building up.
    EXPECT_GT(hero->transform()->position().z, 8.0f);

    EXPECT_NEAR(Vector3::Angle(hero->transform()->forward(), Vector3::forward), 0.0f, 0.1f) << "faces its way";

    // A grounded frame eases the speed a fifth of the way at 10 a second and 0.02 s a frame.
    InputInjection::PressKey(engine::KeyCode::RightShift);
    float before = hero->GetSpeed();
    // Allows up to three frames for the key to take effect. `before` is read anew ahead of each
    // step, so it ends as the speed just before the first running frame.
    for (int i = 0; i < 3 && hero->moveState != MoveState::Running; ++i) {
        before = hero->GetSpeed();
        Runtime::step();
    }
    EXPECT_EQ(hero->moveState, MoveState::Running);
    // From a trot at 4 the first running frame gives 4 + (6 - 4) * 0.2 = 4.4.
    EXPECT_NEAR(hero->GetSpeed(), before + (6.0f - before) * 0.2f, 0.01f);
    Runtime::runFor(2.0f);
    EXPECT_NEAR(hero->GetSpeed(), 6.0f, 0.01f);
}

TEST_F(ThirdPersonTest, NearlyStoppingRestartsTheWalkBeforeTrotting) {
    struct Case {
        int releasedFrames;
        MoveState after;  // the frame the stick is pushed again
    };
    // Losing a fifth in a frame, a speed of 4 is still at least 4 * 0.8 * 0.8 = 2.56 after two
    // frames, so the trot goes on. After 30 frames it is close to zero and the three seconds of
    // walking start over.
    for (const Case c : {Case{2, MoveState::Trotting}, Case{30, MoveState::Walking}}) {
        Runtime::reset();
        SetUp();
        Floor();
        ThirdPersonController* hero = Character();
        ASSERT_TRUE(Settle(hero));
        Stick(0, 1);
        // Half a second beyond the three seconds of walking, so the trot has begun for certain.
        Runtime::runFor(3.5f);
        ASSERT_EQ(hero->moveState, MoveState::Trotting);
        Stick(0, 0);
        Runtime::step(c.releasedFrames);
        Stick(0, 1);
        // Two frames, since the first one after a rest may be airborne and leave the state as it
        // was.
        Runtime::step(2);
        EXPECT_EQ(hero->moveState, c.after) << c.releasedFrames << " frames, speed " << hero->GetSpeed();
    }
}

TEST_F(ThirdPersonTest, ReversingSnapsWhenSlowAndTurnsAtTurnSpeedWhenNot) {
    struct Case {
        float stick;  // a speed of 2 times this
        float turnedInAFrame;
    };
    // Half a stick gives a speed of 1, slow enough to face about in one frame. A full stick gives
    // 2, and the turn is limited to 500 degrees a second, 10 degrees in a frame of 0.02 s.
    for (const Case c : {Case{0.5f, 180.0f}, Case{1.0f, 500.0f * 0.02f}}) {
        Runtime::reset();
        SetUp();
        Floor();
        ThirdPersonController* hero = Character();
        ASSERT_TRUE(Settle(hero));
        Stick(0, c.stick);
        Runtime::runFor(1.0f);
        ASSERT_NEAR(hero->GetSpeed(), 2.0f * c.stick, 0.01f);
        const Vector3 before = hero->GetDirection();
        Stick(0, -c.stick);
        // The first grounded frame turns it.
        for (int i = 0; i < 3 && hero->GetDirection() == before; ++i) Runtime::step();
        EXPECT_NEAR(Vector3::Angle(before, hero->GetDirection()), c.turnedInAFrame, 0.1f) << c.stick;
        // Opposite directions are the hardest to blend, as their sum is zero, so the length is
        // checked here.
        EXPECT_NEAR(hero->GetDirection().magnitude(), 1.0f, 1e-4f);
    }
}

TEST_F(ThirdPersonTest, MovingBackReadsTheRawVerticalBelowMinusAFifth) {
    Floor();
    ThirdPersonController* hero = Character();
    ASSERT_TRUE(Settle(hero));
    struct Case {
        float horizontal, vertical;
        bool back, moving;
    };
    // The limit itself, -0.2, does not count as back. Movement looks at both axes together: 0.3 on
    // each is enough, while 0.3 on one alone is not.
    for (const Case c : {Case{0, -0.3f, true, false}, Case{0, -0.1f, false, false}, Case{0, -0.2f, false, false},
                         Case{0.3f, 0.3f, false, true}, Case{0, -0.6f, true, true}}) {
        Stick(c.horizontal, c.vertical);
        Runtime::step();
        EXPECT_EQ(hero->IsMovingBackwards(), c.back) << c.horizontal << "," << c.vertical;
        EXPECT_EQ(hero->IsMoving(), c.moving) << c.horizontal << "," << c.vertical;
    }
}

TEST_F(ThirdPersonTest, APressCountsWithinTheBufferBeforeLanding) {
    // A rehearsal without a key press: it counts the frames a drop from 1.5 takes, so the real
    // runs can time the press by frame number.
    auto landingFrame = [&] {
        Floor();
        ThirdPersonController* hero = Character(Vector3(0, 1.5f, 0));
        int frame = 0;
        for (; frame < 300 && !hero->IsGrounded(); ++frame) Runtime::step();
        return frame;
    };
    const int landing = landingFrame();
    // The earlier press comes 10 frames before the landing, so the fall must be longer than that
    // for the press to happen at all.
    ASSERT_GT(landing, 12);
    struct Case {
        int framesBefore;  // 0.02 s each
        bool jumps;
    };
    // Five frames are 0.1 s, still inside the buffer; ten are 0.2 s, by which time the press has
    // lapsed.
    for (const Case c : {Case{5, true}, Case{10, false}}) {
        Runtime::reset();
        SetUp();
        Floor();
        ThirdPersonController* hero = Character(Vector3(0, 1.5f, 0));
        // Falls just as in the rehearsal, then runs a few frames more so that a buffered jump has
        // time to start.
        for (int frame = 0; frame < landing + 3; ++frame) {
            if (frame == landing - c.framesBefore) InputInjection::TapKey(engine::KeyCode::Space);
            Runtime::step();
        }
        EXPECT_EQ(listener->starts.size(), c.jumps ? 1u : 0u) << c.framesBefore;
        EXPECT_EQ(hero->IsJumping(), c.jumps);
    }
}

TEST_F(ThirdPersonTest, TakeOffsAreAtLeastTheRepeatTimeApart) {
    // A press every frame and jumps so low that the character is down again within a few frames;
    // without the repeat time the take-offs come closer.
    for (const float repeat : {0.05f, 0.0f}) {
        Runtime::reset();
        SetUp();
        // Frames of half the usual length, so that 0.05 s spans five of them. Set after the reset
        // and SetUp, before the character exists.
        Runtime::setFrameDelta(0.01f);
        Floor();
        ThirdPersonController* hero = Character();
        hero->jumpHeight = 0.002f;
        hero->jumpRepeatTime = repeat;
        ASSERT_TRUE(Settle(hero));
        for (int i = 0; i < 60; ++i) {
            InputInjection::TapKey(engine::KeyCode::Space);
            Runtime::step();
        }
        // Three take-offs give at least two gaps to compare.
        ASSERT_GE(listener->starts.size(), 3u);
        // Longer than any gap that fits into the 60 frames of 0.01 s, so the first real gap
        // replaces it.
        float closest = 1.0f;
        for (std::size_t i = 1; i < listener->starts.size(); ++i)
            closest = std::fmin(closest, listener->starts[i] - listener->starts[i - 1]);
        // Compares two truths: the gaps keep to 0.05 s exactly when a repeat time is set. The
        // small margin absorbs rounding in the float times.
        EXPECT_EQ(closest >= 0.05f - 1e-4f, repeat > 0.0f) << repeat << ": " << closest;
        EXPECT_GE(listener->landings, 2);
    }
}

TEST_F(ThirdPersonTest, AfterALedgeItCountsAsGroundedAQuarterSecondAndSteersInTheAir) {
    Floor();
    // The box is 1 high around 9.5, so its top is at 10, where the feet start, and its edge is 1.5
    // ahead.
    Box("Ledge", Vector3(0, 9.5f, 0), Vector3(3, 1, 3));
    ThirdPersonController* hero = Character(Vector3(0, 10, 0));
    ASSERT_TRUE(Settle(hero));
    Stick(0, 1);
    // Standing on the ledge the transform is at 11, so below 10.95 it has left the top.
    for (int i = 0; i < 200 && hero->transform()->position().y > 10.95f; ++i) Runtime::step();
    ASSERT_LT(hero->transform()->position().y, 10.95f) << "walked off";
    ASSERT_TRUE(hero->IsGroundedWithTimeout());
    while (hero->IsGroundedWithTimeout()) Runtime::step();
    // The timeout is noticed on a frame boundary, so it may run up to one frame of 0.02 s over.
    EXPECT_NEAR(Time::time() - hero->lastGroundedTime, 0.25f, 0.021f);

    const Vector3 air0 = hero->airVelocity;
    Runtime::runFor(0.2f);
    ASSERT_FALSE(hero->IsGrounded());
    // Steering in the air adds 3 a second along the input: 0.2 s add 0.6.
    EXPECT_NEAR((hero->airVelocity - air0).magnitude(), 3.0f * 0.2f, 0.02f);
    EXPECT_GT(hero->airVelocity.z, 0.0f) << "along the input";
    ASSERT_TRUE(Settle(hero));
    EXPECT_EQ(hero->airVelocity, Vector3::zero) << "cleared on the ground";
}

TEST_F(ThirdPersonTest, ClipsFollowTheStateAndTheJumpRunsBackAfterItsApex) {
    Floor();
    ThirdPersonController* hero = Character(Vector3::zero, true);
    engine::Animation* animation = hero->GetComponent<engine::Animation>();
    ASSERT_TRUE(hero->animationComponent);
    ASSERT_TRUE(Settle(hero));
    // Some frames at rest let the controller change over to the idle clip before it is asked for.
    Runtime::step(20);
    EXPECT_TRUE(animation->IsPlaying("idle"));
    Stick(0, 1);
    Runtime::runFor(1.0f);
    EXPECT_TRUE(animation->IsPlaying("walk"));
    EXPECT_FLOAT_EQ(animation->GetState("walk")->speed(), 0.75f) << "2 clamped to the walk limit";

    InputInjection::TapKey(engine::KeyCode::Space);
    // The second step covers the case that the first is not a grounded frame.
    Runtime::step(2);
    ASSERT_EQ(hero->moveState, MoveState::Jumping);
    engine::AnimationState* jump = animation->GetState("jump");
    EXPECT_TRUE(animation->IsPlaying("jump"));
    EXPECT_FLOAT_EQ(jump->speed(), 1.15f);
    // The clip holds its last pose instead of ending or looping while the hero is still in the
    // air.
    EXPECT_EQ(jump->wrapMode(), engine::WrapMode::ClampForever);
    for (int i = 0; i < 100 && !hero->HasJumpReachedApex(); ++i) Runtime::step();
    // One more frame, so that the clip's speed has been set with the apex already reached.
    Runtime::step();
    EXPECT_FLOAT_EQ(jump->speed(), -1.0f);
    EXPECT_EQ(listener->apexes, 1);
    ASSERT_TRUE(Settle(hero));
    // One landing in all: coming to rest after being placed in the scene sends no message, as no
    // jump went before.
    EXPECT_EQ(listener->landings, 1);
    EXPECT_NE(hero->moveState, MoveState::Jumping);
}

TEST_F(ThirdPersonTest, MissingClipsTurnAnimationOffWithAMessageEachAndItStillMoves) {
    struct Case {
        bool animation, idle, jump, canJump;
        int messages;
        bool animated;
    };
    // A missing idle and a missing jump clip cost one message each. A hero that cannot jump needs
    // no jump clip, and without an Animation component there is a single message whatever clips
    // are set.
    for (const Case c : {Case{true, false, false, true, 2, false}, Case{true, true, false, false, 0, true},
                         Case{false, true, true, true, 1, false}}) {
        Runtime::reset();
        SetUp();
        Floor();
        // Opened before the hero is activated, since the messages come while it wakes.
        engine::LogCapture log;
        engine::GameObject* go = Make("Hero", false);
        go->transform()->setPosition(Vector3(0, 1, 0));
        auto* hero = go->AddComponent<ThirdPersonController>();
        if (c.animation) go->AddComponent<engine::Animation>();
        hero->canJump = c.canJump;
        hero->walkClip = Clip("walk", 1);
        hero->runClip = Clip("run", 1);
        if (c.idle) hero->idleClip = Clip("idle", 1);
        if (c.jump) hero->jumpClip = Clip("jump", 1);
        go->SetActive(true);
        EXPECT_EQ(log.count(engine::LogType::Log), c.messages) << c.animation << c.idle << c.jump << c.canJump;
        EXPECT_EQ(static_cast<bool>(hero->animationComponent), c.animated);
        Stick(0, 1);
        Runtime::runFor(1.0f);
        // Walking does not hang on the animation: a second at nearly 2 takes it well past 1 in all
        // the cases.
        EXPECT_GT(go->transform()->position().z, 1.0f);
        Stick(0, 0);
    }
}

TEST_F(ThirdPersonTest, OutOfControlItReadsNoAxesAndKeepsItsVerticalSpeed) {
    Floor();
    ThirdPersonController* hero = Character(Vector3(0, 3, 0));
    // Set before the first step, so no frame has applied gravity or read the stick.
    hero->isControllable = false;
    Stick(0, 1);
    Runtime::runFor(0.5f);
    EXPECT_EQ(hero->GetSpeed(), 0.0f);
    EXPECT_EQ(hero->verticalSpeed, 0.0f);
    // The feet were put at 3, so the transform stays at 3 + 1 = 4 in mid-air.
    EXPECT_NEAR(hero->transform()->position().y, 4.0f, 1e-3f) << "no gravity either";
}

}  // namespace
}  // namespace game::testing
