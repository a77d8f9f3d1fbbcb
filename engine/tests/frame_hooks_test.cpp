// Areas of the stand-in joining the main loop.

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/runtime/FrameHooks.h"
#include "engine/runtime/Runtime.h"
#include "engine/testing/EngineTest.h"

namespace engine {
namespace {

using ::testing::ElementsAre;

std::vector<std::string> order;

struct Frame : MonoBehaviour {
    void FixedUpdate() override { order.push_back("FixedUpdate"); }
    void Update() override { order.push_back("Update"); }
    void LateUpdate() override { order.push_back("LateUpdate"); }
};

using FrameHooksTest = testing::EngineTest;

TEST_F(FrameHooksTest, PhasesRunInTheLoopsOrder) {
    using detail::FrameHooks;
    using detail::FramePhase;
    FrameHooks::Add(FramePhase::EndOfFrame, [] { order.push_back("EndOfFrame"); });
    FrameHooks::Add(FramePhase::GUI, [] { order.push_back("GUI"); });
    FrameHooks::Add(FramePhase::Render, [] { order.push_back("Render"); });
    FrameHooks::Add(FramePhase::AfterLateUpdate, [] { order.push_back("AfterLateUpdate"); });
    FrameHooks::Add(
        FramePhase::AfterUpdate, [] { order.push_back("AfterUpdate.late"); }, 10);
    FrameHooks::Add(
        FramePhase::AfterUpdate, [] { order.push_back("AfterUpdate.early"); }, -10);
    FrameHooks::Add(FramePhase::FixedStep, [] { order.push_back("FixedStep"); });
    FrameHooks::Add(FramePhase::FrameStart, [] { order.push_back("FrameStart"); });
    GameObject::Create<Frame>("f");
    order.clear();
    Runtime::stepFrame(0.02f);
    EXPECT_THAT(order, ElementsAre("FrameStart", "FixedUpdate", "FixedStep", "Update", "AfterUpdate.early",
                                   "AfterUpdate.late", "LateUpdate", "AfterLateUpdate", "Render", "GUI", "EndOfFrame"));
}

TEST_F(FrameHooksTest, ResetHandlersRunOnReset) {
    static int resets = 0;
    detail::FrameHooks::AddReset([] { ++resets; });
    detail::FrameHooks::AddReset([] { ++resets; });  // a second, different handler
    const int before = resets;
    Runtime::reset();
    EXPECT_EQ(resets, before + 2);
}

TEST_F(FrameHooksTest, DefaultMessageBodiesReportThemselvesUnhandled) {
    struct Handles : MonoBehaviour {
        void OnGUI() override {}
    };
    auto* handles = GameObject::Create<Handles>("h")->GetComponent<Handles>();
    struct Plain : MonoBehaviour {};
    MonoBehaviour* plain = GameObject::Create<Plain>("p")->GetComponent<Plain>();
    detail::messageNotHandled = false;
    handles->OnGUI();
    EXPECT_FALSE(detail::messageNotHandled);
    plain->OnGUI();
    EXPECT_TRUE(detail::messageNotHandled);
}

}  // namespace
}  // namespace engine
