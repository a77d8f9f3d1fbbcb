// FreezePlayer on the whole player: what a freeze switches and what an unfreeze gives back, the
// cursor a frame later, conversations, and nested (counted) freezes.

#include <array>

#include <gtest/gtest.h>

#include "dialogue/integration/IntegrationTexts.h"
#include "dialogue/integration/firstperson/tests/persistent_player_rig.h"
#include "engine/input/Cursor.h"

namespace dialogue {
namespace {

using engine::Cursor;
using engine::CursorLockMode;
using player_texts::kFreezeState;

class FreezeTest : public testing::PlayerRig {
protected:
    void SetUp() override {
        PlayerRig::SetUp();
        BuildLevel();
        GiveKit();
        Cursor::setVisible(false);
        Cursor::setLockState(CursorLockMode::Locked);
    }
    // The three behaviours' enabled flags: input, interaction, weapon handler.
    std::array<bool, 3> Enabled() const { return {input->enabled(), interact->enabled(), handler->enabled()}; }
    bool CursorFree() const { return Cursor::visible() && Cursor::lockState() == CursorLockMode::None; }
    bool CursorAsBefore() const { return !Cursor::visible() && Cursor::lockState() == CursorLockMode::Locked; }
    void StartTalk() { StartConversation("Talk"); }
    void RunToEnd() { RunConversationToEnd(); }
};

TEST_F(FreezeTest, FreezeHoldsThePlayerStillAndUnfreezeGivesEverythingBack) {
    ASSERT_TRUE(hub->Attack->TryStart());
    ctrl->Throttle = engine::Vector3(0, 0, 0.1f);
    ctrl->FallSpeed = 0.2f;

    freeze->Freeze();
    EXPECT_FALSE(hub->Attack->Active());
    EXPECT_TRUE(ctrl->StateEnabled(kFreezeState));
    EXPECT_FLOAT_EQ(ctrl->Acceleration, 0.0f);  // the preset holds it still
    EXPECT_TRUE(camera->StateEnabled(kFreezeState));
    EXPECT_EQ(ctrl->Throttle, engine::Vector3::zero);
    EXPECT_EQ(ctrl->FallSpeed, 0.0f);
    EXPECT_EQ(Enabled(), (std::array<bool, 3>{false, false, false}));
    EXPECT_TRUE(freeze->IsFrozen());
    EXPECT_TRUE(CursorAsBefore());  // changed only a frame later
    engine::Runtime::step();
    EXPECT_TRUE(CursorFree());

    freeze->Unfreeze();
    EXPECT_FALSE(ctrl->StateEnabled(kFreezeState));
    EXPECT_FLOAT_EQ(ctrl->Acceleration, 0.18f);
    EXPECT_FALSE(camera->StateEnabled(kFreezeState));
    EXPECT_EQ(Enabled(), (std::array<bool, 3>{true, true, true}));
    EXPECT_TRUE(CursorAsBefore());
    EXPECT_FALSE(freeze->IsFrozen());
}

TEST_F(FreezeTest, WhatWasOffBeforeTheFreezeStaysAsTheSwitchesSay) {
    // The restorable weapon handler comes back only if it was on.
    handler->setEnabled(false);
    freeze->Freeze();
    freeze->Unfreeze();
    EXPECT_EQ(Enabled(), (std::array<bool, 3>{true, true, false}));

    // Without disableOptionalComponent the interaction manager is never touched, on or off.
    handler->setEnabled(true);
    freeze->disableOptionalComponent = false;
    freeze->Freeze();
    EXPECT_EQ(Enabled(), (std::array<bool, 3>{false, true, false}));
    interact->setEnabled(false);
    freeze->Unfreeze();
    EXPECT_EQ(Enabled(), (std::array<bool, 3>{true, false, true}));
}

TEST_F(FreezeTest, FreezeAndUnfreezeInOneFrameLeaveAFreeCursorAFrameLater) {
    freeze->Freeze();
    freeze->Unfreeze();
    EXPECT_TRUE(CursorAsBefore());
    engine::Runtime::step();
    EXPECT_TRUE(CursorFree());
    EXPECT_EQ(Enabled(), (std::array<bool, 3>{true, true, true}));
}

TEST_F(FreezeTest, NestedFreezesCountAndOnlyTheBalancingUnfreezeRestores) {
    freeze->Freeze();
    engine::Runtime::step();
    freeze->Freeze();  // a menu over the conversation
    EXPECT_EQ(freeze->FreezeCount(), 2);
    freeze->Unfreeze();
    EXPECT_TRUE(freeze->IsFrozen());
    EXPECT_EQ(Enabled(), (std::array<bool, 3>{false, false, false}));
    EXPECT_TRUE(CursorFree());
    freeze->Unfreeze();
    EXPECT_EQ(Enabled(), (std::array<bool, 3>{true, true, true}));  // the weapon handler too
    EXPECT_TRUE(CursorAsBefore());

    // An unfreeze with nothing frozen changes nothing.
    input->setEnabled(false);
    freeze->Unfreeze();
    EXPECT_FALSE(input->enabled());
    EXPECT_EQ(freeze->FreezeCount(), 0);
}

TEST_F(FreezeTest, AConversationStopsFiringAndFreezesUntilItEnds) {
    ASSERT_TRUE(hub->Attack->TryStart());
    StartTalk();
    EXPECT_FALSE(hub->Attack->Active());
    EXPECT_TRUE(freeze->IsFrozen());
    engine::Runtime::step();
    EXPECT_TRUE(CursorFree());
    RunToEnd();
    EXPECT_FALSE(freeze->IsFrozen());
    EXPECT_EQ(Enabled(), (std::array<bool, 3>{true, true, true}));
    EXPECT_TRUE(CursorAsBefore());
}

TEST_F(FreezeTest, WithoutFreezeDuringConversationsOnlyTheMenusFreeze) {
    freeze->freezeDuringConversations = false;
    StartTalk();
    EXPECT_FALSE(freeze->IsFrozen());
    EXPECT_EQ(Enabled(), (std::array<bool, 3>{true, true, true}));
    freeze->Freeze();
    EXPECT_EQ(Enabled(), (std::array<bool, 3>{false, false, false}));
    RunToEnd();
    EXPECT_TRUE(freeze->IsFrozen());  // the conversation's end is no unfreeze either
    freeze->Unfreeze();
    EXPECT_EQ(Enabled(), (std::array<bool, 3>{true, true, true}));
}

}  // namespace
}  // namespace dialogue
