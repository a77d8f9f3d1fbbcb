// The UI tween manager: fades and scales through kept handles, restarts, replays and bad requests.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/runtime/Runtime.h"
#include "engine/testing/EngineTest.h"
#include "player/touch/fp_UITweenManager.h"

namespace fp {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Runtime;
using engine::Vector3;
using engine::reflection::Value;
using M = fp_UITweenManager;

// The manager's Tweens entries carry the address of the handle a request came with, so the handle
// is a fixture member that stays in one place for the whole test.
class TweenTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        target = GameObject::Create("Label");
        renderer = target->AddComponent<engine::MeshRenderer>();
        renderer->setMaterial(engine::Material::Create(engine::Shader::Find("Standard")));
        renderer->material()->setColor(Color::white);
    }
    // Reads the colour back from the material, so a check sees what the tween wrote and not the
    // fields it holds.
    Color Shown() { return renderer->material()->color(); }
    GameObject* target = nullptr;
    engine::MeshRenderer* renderer = nullptr;
    M::Handle handle;
};

TEST_F(TweenTest, TheSameRequestEveryFrameFadesOnceAndANewColourRestartsFromWhereItIs) {
    int frames = 0;
    // The request is repeated before each step. If a repeat restarted the fade, red would not be
    // reached; the cap of 100 then ends the loop and the count check fails instead of the test
    // hanging.
    while (Shown() != Color::red && frames < 100) {
        M::ColorToWithHandle(target, Color::red, 0.5f, &handle);
        Runtime::step();
        ++frames;
    }
    EXPECT_NEAR(frames, 31, 2);  // one fade of half a second
    EXPECT_FALSE(handle.Active());

    M::ColorToWithHandle(target, Color::white, 0.5f, &handle);
    // Ten steps are about a third of the fade, so the colour is between red and white when blue is
    // asked for. The new request must take that colour as its start and zero its clock at once, so
    // both fields are checked before another step.
    Runtime::step(10);
    const Color reached = Shown();
    M::ColorToWithHandle(target, Color::blue, 0.5f, &handle);
    EXPECT_EQ(handle.tween()->FromColor, reached);
    EXPECT_EQ(handle.tween()->Elapsed, 0.0f);
    Runtime::step(40);
    EXPECT_EQ(Shown(), Color::blue);
}

TEST_F(TweenTest, AnAlphaFadeKeepsTheColour) {
    renderer->material()->setColor(Color(0.2f, 0.4f, 0.6f, 1.0f));
    M::AlphaToWithHandle(target, 0.0f, 0.25f, &handle);
    Runtime::step(20);
    EXPECT_EQ(Shown(), Color(0.2f, 0.4f, 0.6f, 0.0f));
}

TEST_F(TweenTest, ScalesSetAtOnceForNoTimeReplayAndIgnoreAColourHandle) {
    int calls = 0;
    const M::Callback done = M::Callback::Lambda([&] { ++calls; });
    // With a duration of zero the scale is written inside the call, but the callback waits for the
    // next update, so calls is still 0 here and 1 after the step.
    M::ScaleTo(target, M::Hash({std::string(M::kScale), Vector3(2, 2, 2), std::string(M::kDuration), 0.0f,
                                std::string(M::kHandle), &handle, std::string(M::kCallback), done}));
    EXPECT_EQ(target->transform()->localScale(), Vector3(2, 2, 2));
    EXPECT_EQ(calls, 0);
    Runtime::step();
    EXPECT_EQ(calls, 1);  // the next update finishes it

    M::Handle grow;
    target->transform()->setLocalScale(Vector3::one);
    M::ScaleTo(target, M::Hash({std::string(M::kScale), Vector3(3, 3, 3), std::string(M::kDuration), 0.2f,
                                std::string(M::kHandle), &grow}));
    Runtime::step(20);
    EXPECT_EQ(target->transform()->localScale(), Vector3(3, 3, 3));
    grow.setActive(true);  // replays from its start
    Runtime::step(2);
    // The run takes about 12 frames, so two steps in, an even growth from 1 to 3 would be near
    // 1.33. A replay that began at the present scale of 3 would fail this bound.
    EXPECT_LT(target->transform()->localScale().x, 2.0f);

    M::Handle colour;
    M::ColorToWithHandle(target, Color::red, 0.2f, &colour);
    const Vector3 scale = target->transform()->localScale();
    M::ScaleTo(target, M::Hash({std::string(M::kScale), Vector3(9, 9, 9), std::string(M::kDuration), 0.2f,
                                std::string(M::kHandle), &colour}));
    EXPECT_EQ(colour.tween()->Kind, 1);
    grow.Kept = true;
    // Stops the replay partway. Left running, it would carry the scale on towards 3 and hide
    // whether the colour handle had moved it.
    grow.setActive(false);
    Runtime::step(20);
    EXPECT_EQ(target->transform()->localScale(), scale);
    ASSERT_EQ(M::Instance()->Tweens.size(), 3u);  // in the order the handles came
    EXPECT_EQ(M::Instance()->Tweens[0].first, &handle);
    EXPECT_EQ(M::Instance()->Tweens[2].first, &colour);
}

// The colour handle's tween is the only one on its object, so its own target shows any scaling.
TEST_F(TweenTest, AColourHandleGivenToScaleToDoesNotAnimateItsTarget) {
    target->transform()->setLocalScale(Vector3(1.5f, 1.5f, 1.5f));
    M::ColorToWithHandle(target, Color::red, 0.2f, &handle);
    M::Tween* tween = handle.tween();
    ASSERT_NE(tween, nullptr);
    M::ScaleTo(target, M::Hash({std::string(M::kScale), Vector3(9, 9, 9), std::string(M::kDuration), 0.2f,
                                std::string(M::kHandle), &handle}));
    EXPECT_EQ(handle.tween(), tween);
    EXPECT_EQ(tween->Kind, 1);
    EXPECT_EQ(tween->ToScale, Vector3(9, 9, 9));  // the fields change, the kind does not
    ASSERT_EQ(M::Instance()->Tweens.size(), 1u);
    // Looks after each step, not just at the end, so a scale that moved and came back is caught
    // too; 20 frames outlast the 0.2 second tween.
    for (int frame = 0; frame < 20; ++frame) {
        Runtime::step();
        ASSERT_EQ(tween->TargetTransform->localScale(), Vector3(1.5f, 1.5f, 1.5f)) << frame;
    }
    EXPECT_EQ(Shown(), Color::red);  // still a colour tween
}

TEST_F(TweenTest, BadRequestsLogAndStartNothing) {
    engine::LogCapture log;
    EXPECT_FALSE(M::Hash({std::string(M::kColor)}).has_value());
    EXPECT_FALSE(M::Hash({3, Color::red}).has_value());
    EXPECT_FALSE(M::Hash({std::string(M::kColor), Color::red, std::string(M::kColor), Color::blue}).has_value());
    M::ColorTo(target, M::Hash({std::string(M::kColor), Color::red, std::string(M::kDuration), 1.0f}));  // no handle
    M::ColorTo(target, M::Hash({std::string(M::kDuration), 1.0f, std::string(M::kHandle), &handle}));   // no colour
    M::ColorToWithHandle(renderer, Color::red, 1.0f, &handle);  // not a game object
    // One error for each call above: a key without a value, a key that is not a string, a repeated
    // key, no handle, no colour, and a target of the wrong type.
    EXPECT_EQ(log.count(engine::LogType::Error), 6);
    EXPECT_TRUE(M::Instance()->Tweens.empty());
}

TEST_F(TweenTest, ACallbackMayStartAnotherTweenDuringTheWalk) {
    GameObject* other = GameObject::Create("Other");
    auto* r = other->AddComponent<engine::MeshRenderer>();
    r->setMaterial(engine::Material::Create(engine::Shader::Find("Standard")));
    M::Handle second;
    bool started = false;
    // Runs while the manager is walking its tweens, so the request inside adds an entry in the
    // middle of that walk. The flag limits it to one second fade. Two fades of 0.1 second need
    // about 12 frames, within the 20 stepped below.
    const M::Callback chain = M::Callback::Lambda([&] {
        if (started) return;
        started = true;
        M::ColorToWithHandle(other, Color::green, 0.1f, &second);
    });
    M::ColorToWithCallback(target, Color::red, 0.1f, &handle, chain);
    Runtime::step(20);
    EXPECT_TRUE(started);
    EXPECT_EQ(r->material()->color(), Color::green);
    EXPECT_EQ(M::GetHandle(other), &second);
}

}  // namespace
}  // namespace fp
