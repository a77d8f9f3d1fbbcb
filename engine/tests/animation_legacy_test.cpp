// Legacy Animation: states, cross-fades, wrap modes, sampling and clip events.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/animation/Animation.h"
#include "engine/animation/AnimationClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "engine/reflection/ClassBuilder.h"
#include "engine/runtime/Runtime.h"
#include "engine/testing/EngineTest.h"

namespace engine {
namespace {

// Gives each test one object with two clips added under their own names. At 1/8 s a step, Open (1
// s) lasts 8 frames and Close (2 s) lasts 16.
class LegacyAnimationTest : public testing::EngineTest {
protected:
    void SetUp() override {
        testing::EngineTest::SetUp();
        Runtime::setFrameDelta(0.125f);
        go = GameObject::Create("Door");
        animation = go->AddComponent<Animation>();
        open = AnimationClip::Create("Open", 1.0f);
        close = AnimationClip::Create("Close", 2.0f);
        animation->AddClip(open, "Open");
        animation->AddClip(close, "Close");
    }
    GameObject* go = nullptr;
    Animation* animation = nullptr;
    AnimationClip* open = nullptr;
    AnimationClip* close = nullptr;
};

TEST_F(LegacyAnimationTest, ACrossFadeMovesTheWeightsOverTheFadeTime) {
    ASSERT_TRUE(animation->Play("Open"));
    animation->GetState("Open")->setWrapMode(WrapMode::Loop);
    Runtime::step(1);
    // Only starts the fade: the weights stay at 1 and 0 until the next step moves them.
    animation->CrossFade("Close", 0.5f);
    AnimationState* a = animation->GetState("Open");
    AnimationState* b = (*animation)["Close"];
    EXPECT_FLOAT_EQ(a->weight(), 1.0f);
    EXPECT_FLOAT_EQ(b->weight(), 0.0f);
    Runtime::step(2);  // half the fade
    EXPECT_NEAR(a->weight(), 0.5f, 1e-5f);
    EXPECT_NEAR(b->weight(), 0.5f, 1e-5f);
    EXPECT_TRUE(animation->IsPlaying("Open"));
    Runtime::step(2);  // the whole fade
    EXPECT_FLOAT_EQ(b->weight(), 1.0f);
    EXPECT_FALSE(animation->IsPlaying("Open"));  // faded out and stopped
    // A state that has faded out is rewound as well as stopped, while Close has run for all 4
    // frames, 0.5 s.
    EXPECT_FLOAT_EQ(a->time(), 0.0f);
    EXPECT_NEAR(b->time(), 0.5f, 1e-5f);
}

TEST_F(LegacyAnimationTest, WrapModesDecideWhatHappensAtTheEnd) {
    struct Case {
        WrapMode mode;
        int frames;  // of 1/8 s, on the 1 s clip
        bool playing;
        float time;
    };
    // After 7 frames Once is at 0.875 s; the eighth reaches 1 s, so it stops and rewinds to 0. The
    // other modes play on, and time() is not wrapped to the clip: 12 frames read 1.5 s even for
    // Loop and PingPong.
    const std::vector<Case> cases = {
        {WrapMode::Once, 7, true, 0.875f},    {WrapMode::Once, 8, false, 0.0f},
        {WrapMode::Loop, 12, true, 1.5f},     {WrapMode::ClampForever, 12, true, 1.5f},
        {WrapMode::PingPong, 12, true, 1.5f},
    };
    for (const Case& c : cases) {
        // Ends the previous case, so that each Play starts from time 0.
        animation->Stop();
        animation->GetState("Open")->setWrapMode(c.mode);
        animation->Play("Open");
        Runtime::step(c.frames);
        EXPECT_EQ(animation->IsPlaying("Open"), c.playing) << static_cast<int>(c.mode) << " " << c.frames;
        EXPECT_NEAR(animation->GetState("Open")->time(), c.time, 1e-5f) << static_cast<int>(c.mode);
    }
    // Speed scales time; a negative speed runs backward.
    animation->Stop();
    AnimationState* s = animation->GetState("Open");
    s->setWrapMode(WrapMode::ClampForever);
    s->setSpeed(2.0f);
    animation->Play("Open");
    Runtime::step(2);
    // Two frames at double speed cover 0.5 s of the 1 s clip. The normalised speed is the speed
    // divided by the clip length, 2 / 1.
    EXPECT_NEAR(s->normalizedTime(), 0.5f, 1e-5f);
    EXPECT_NEAR(s->normalizedSpeed(), 2.0f, 1e-5f);
}

TEST_F(LegacyAnimationTest, PlayStopsTheLayerAndBlendLeavesOthers) {
    LogCapture log;
    EXPECT_FALSE(animation->Play("Missing"));
    EXPECT_EQ(log.count(LogType::Warning), 1);
    EXPECT_EQ(animation->GetState("Missing"), nullptr);

    animation->Play("Open");
    animation->Play("Close");
    EXPECT_FALSE(animation->IsPlaying("Open"));
    // On a layer of its own, Open can blend in without stopping Close.
    animation->GetState("Open")->setLayer(1);
    // The weight climbs from 0 to 0.4 in 0.25 s, which is two frames of 0.2 each.
    animation->Blend("Open", 0.4f, 0.25f);
    Runtime::step(1);
    EXPECT_NEAR(animation->GetState("Open")->weight(), 0.2f, 1e-5f);
    Runtime::step(1);
    EXPECT_NEAR(animation->GetState("Open")->weight(), 0.4f, 1e-5f);
    EXPECT_TRUE(animation->IsPlaying("Close"));
    // StopAll reaches the other layers too, so Open stops although it is on layer 1.
    animation->Play("Close", PlayMode::StopAll);
    EXPECT_FALSE(animation->IsPlaying("Open"));
    animation->Stop();
    EXPECT_FALSE(animation->isPlaying());

    // The default clip plays on enable when asked.
    GameObject* other = GameObject::Create("Other");
    // Inactive while it is set up, so that the component is first enabled when its clip is already
    // there to play.
    other->SetActive(false);
    auto* auto_ = other->AddComponent<Animation>();
    auto_->setClip(open);
    other->SetActive(true);
    EXPECT_TRUE(auto_->IsPlaying("Open"));
    // Setting the default clip also adds it to the component's clips.
    EXPECT_EQ(auto_->GetClipCount(), 1);
}

TEST_F(LegacyAnimationTest, QueuedCrossFadesStartWhenTheOthersFinish) {
    animation->Play("Open");  // 1 s, once
    // The fade of 0.25 s is to end with Open, so it is due at 0.75 s, frame 6. After 5 frames
    // (0.625 s) the queued state is still off; after 7 (0.875 s) it is on.
    AnimationState* queued = animation->CrossFadeQueued("Close", 0.25f);
    ASSERT_NE(queued, nullptr);
    // The queue plays a clone with its own name, yet IsPlaying below finds it under the name of
    // the clip.
    EXPECT_EQ(queued->name(), "Close - Queued Clone");
    Runtime::step(5);
    EXPECT_FALSE(queued->enabled());
    Runtime::step(2);  // within the fade of Open's end
    EXPECT_TRUE(queued->enabled());
    EXPECT_TRUE(animation->IsPlaying("Close"));
}

TEST_F(LegacyAnimationTest, CurvesAreSampledAndBlended) {
    GameObject* hinge = GameObject::Create("Hinge");
    hinge->transform()->SetParent(go->transform());
    // The path is relative to the object with the Animation: "Hinge" is its child, and an empty
    // path is the object itself.
    open->SetCurve("Hinge", "Transform", "localEulerAngles.y", AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 90.0f));
    open->SetCurve("", "Transform", "localPosition.x", AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 4.0f));
    close->SetCurve("", "Transform", "localPosition.x", AnimationCurve::Linear(0.0f, 8.0f, 2.0f, 8.0f));
    EXPECT_FLOAT_EQ(open->length(), 1.0f);

    animation->Play("Open");
    animation->GetState("Open")->setTime(0.5f);
    // Applies the pose at the time just set, without a step: halfway through Open, 45 of 90
    // degrees and 2 of 4 units.
    animation->Sample();
    EXPECT_NEAR(hinge->transform()->localEulerAngles().y, 45.0f, 1e-3f);
    EXPECT_NEAR(go->transform()->localPosition().x, 2.0f, 1e-5f);
    // Two states at half weight each: the mean of their values.
    animation->GetState("Open")->setWeight(0.5f);
    // A fade length of 0 sets the weight at once, so Sample can use it without a step.
    animation->Blend("Close", 0.5f, 0.0f);
    animation->GetState("Close")->setTime(1.0f);
    animation->Sample();
    // Open gives 2 at 0.5 s and Close is constant at 8, so the mean is 0.5 * 2 + 0.5 * 8 = 5.
    EXPECT_NEAR(go->transform()->localPosition().x, 5.0f, 1e-5f);

    // SampleAnimation applies a clip at a time without any component.
    open->SampleAnimation(go, 1.0f);
    EXPECT_NEAR(go->transform()->localPosition().x, 4.0f, 1e-5f);
}

// Receives the clip's events and keeps them in the order they arrive, Say with the event's string
// parameter.
class DoorScript : public MonoBehaviour {
public:
    // Published so that the clip's events reach the methods by name.
    static void Describe(reflection::ClassBuilder<DoorScript, MonoBehaviour>& c) {
        c.method("Clank", &DoorScript::Clank);
        c.method("Say", &DoorScript::Say);
    }
    std::vector<std::string> heard;
    void Clank() { heard.push_back("Clank"); }
    void Say(const std::string& text) { heard.push_back(text); }
};

TEST_F(LegacyAnimationTest, AClipEventFiresOnceWhenTimePassesIt) {
    auto* script = go->AddComponent<DoorScript>();
    AnimationEvent clank;
    // Lies between frame 2 (0.25 s) and frame 3 (0.375 s), so the event fires only if passing its
    // time counts, not just hitting it.
    clank.time = 0.3f;
    clank.functionName = "Clank";
    open->AddEvent(clank);
    AnimationEvent say;
    say.time = 0.0f;
    say.functionName = "Say";
    say.stringParameter = "start";
    // Added after the later event on purpose of order: the event at 0 s must still fire before the
    // one at 0.3 s.
    open->AddEvent(say);

    animation->Play("Open");  // once: 1 s
    Runtime::step(2);         // 0.25 s: the start event only
    EXPECT_EQ(script->heard, std::vector<std::string>{"start"});
    Runtime::step(1);  // 0.375 s: passes 0.3
    EXPECT_EQ(script->heard, (std::vector<std::string>{"start", "Clank"}));
    Runtime::step(20);  // to the end and beyond: nothing more
    EXPECT_EQ(AnimationEventLog::Count("Clank"), 1);
    EXPECT_EQ(script->heard.size(), 2u);

    // A looping clip fires each event once per loop.
    animation->GetState("Open")->setWrapMode(WrapMode::Loop);
    animation->Play("Open");
    Runtime::step(24);  // three loops
    // The log still counts the first run: 1 from then, plus 0.3, 1.3 and 2.3 s.
    EXPECT_EQ(AnimationEventLog::Count("Clank"), 4);
    // 24 frames end exactly at 3 s, where a fourth loop begins, so the event at its start fires
    // once more than Clank does.
    EXPECT_EQ(AnimationEventLog::Count("Say"), 5);  // at 0, 1, 2 and 3 s, and the first run's
}

}  // namespace
}  // namespace engine
