/*
 * Checks the timing of the show and hide controller on a panel with an animator: when the trigger
 * fires, how a show cancels a hide, and what happens while time stands still. Show activates the
 * panel at once, whereas Hide keeps it active until the wait ends and then calls back.
 */
#include <gtest/gtest.h>

#include "dialogue/ui/engineui/UIShowHideController.h"
#include "dialogue/ui/engineui/tests/EngineUIFixture.h"
#include "engine/animation/RuntimeAnimatorController.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Time.h"

namespace dialogue {
namespace {

using engine::Runtime;

class ShowHide : public testing::EngineUIFixture {
protected:
    void SetUp() override {
        EngineUIFixture::SetUp();
        engine::RectTransform* rt = Element("Panel", {400, 300}, {200, 200});
        image = rt->gameObject()->AddComponent<engine::Image>();
        animator = rt->gameObject()->AddComponent<engine::Animator>();
        animator->setRuntimeAnimatorController(ShowHideAnimatorController("Panel"));
        // One frame lets the animator enter its initial hidden state.
        Runtime::step();
    }
    engine::Image* image = nullptr;
    engine::Animator* animator = nullptr;
};

TEST_F(ShowHide, AShowTriggersAFrameLaterAndAShowDuringAHideCancelsIt) {
    UIShowHideController panel(nullptr, image);
    image->gameObject()->SetActive(false);
    panel.Show("Show", false, nullptr, true);
    EXPECT_TRUE(image->gameObject()->activeSelf());
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Hidden")) << "the trigger waits a frame";
    Runtime::step(3);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Shown"));
    Runtime::runFor(1.0f);
    EXPECT_FALSE(panel.isWaiting());

    int hidden = 0;
    panel.Hide("Hide", [&hidden] { ++hidden; });
    Runtime::step(2);
    // The hide must still be under way, or the show that follows would have nothing to cancel.
    ASSERT_TRUE(panel.isWaiting());
    panel.Show("Show", false, nullptr, true);
    // The same two seconds complete the uncancelled hide further down, so a count of 0 here means
    // the callback was dropped and not just late.
    Runtime::runFor(2.0f);
    EXPECT_EQ(hidden, 0);
    EXPECT_TRUE(image->gameObject()->activeSelf());

    panel.Hide("Hide", [&hidden] { ++hidden; });
    Runtime::runFor(2.0f);
    EXPECT_EQ(hidden, 1);
    EXPECT_FALSE(image->gameObject()->activeSelf());
}

TEST_F(ShowHide, AtTimeScaleZeroTheWaitRunsOnRealTimeWithAWarning) {
    UIShowHideController panel(nullptr, image);
    engine::Time::setTimeScale(0.0f);
    engine::LogCapture log;
    int hidden = 0;
    panel.Hide("Hide", [&hidden] { ++hidden; });
    bool named = false;
    // Searched before any frame runs: the warning comes from the Hide call itself and quotes the
    // trigger's name.
    for (const auto& e : log.entries()) named = named || e.message.find("'Hide'") != std::string::npos;
    EXPECT_TRUE(named);
    Runtime::runFor(UIShowHideController::TimeoutSeconds + 1.0f);
    EXPECT_EQ(hidden, 1);
    EXPECT_FALSE(image->gameObject()->activeSelf());
    engine::Time::setTimeScale(1.0f);
}

}  // namespace
}  // namespace dialogue
