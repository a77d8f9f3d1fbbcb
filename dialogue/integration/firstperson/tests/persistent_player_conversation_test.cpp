// A whole conversation with the player: its script gives rounds, its condition reads the
// player's health, the weapon is put away meanwhile, and the player comes back as it was.

#include <algorithm>

#include <gtest/gtest.h>

#include "dialogue/integration/firstperson/tests/persistent_player_rig.h"

namespace dialogue {
namespace {

class PlayerConversation : public testing::PlayerRig {
protected:
    void SetUp() override {
        PlayerRig::SetUp();
        BuildLevel();
        GiveKit();
    }
    bool Heard(const std::string& line) const {
        return std::find(npcLines.begin(), npcLines.end(), line) != npcLines.end();
    }
};

TEST_F(PlayerConversation, TheScriptsRoundsArriveTheConditionSeesTheHealthAndTheWeaponReturns) {
    hub->Health->Set(73.0f);
    StartConversation("Supplies");
    EXPECT_FALSE(pistol->gameObject()->activeSelf());
    RunConversationToEnd();
    EXPECT_TRUE(Heard("Take three rounds.")) << ::testing::PrintToString(npcLines);
    EXPECT_TRUE(Heard("You look hurt."));
    EXPECT_FALSE(Heard("You look well."));
    EXPECT_FALSE(weaponShownDuring);
    EXPECT_EQ(inventory->GetUnitCount(bullets), 23);
    EXPECT_TRUE(pistol->gameObject()->activeSelf());
    EXPECT_EQ(handler->CurrentWeapon(), pistol);
    EXPECT_FLOAT_EQ(hub->Health->Get(), 73.0f);
    EXPECT_FALSE(freeze->IsFrozen());

    // Healed since: the next conversation reads the new value.
    hub->Health->Set(95.0f);
    npcLines.clear();
    StartConversation("Supplies");
    RunConversationToEnd();
    EXPECT_TRUE(Heard("You look well.")) << ::testing::PrintToString(npcLines);
    EXPECT_FALSE(Heard("You look hurt."));
    EXPECT_EQ(inventory->GetUnitCount(bullets), 26);
}

TEST_F(PlayerConversation, WithoutHidingTheWeaponStaysOut) {
    sync->hideWeaponDuringConversations = false;
    StartConversation("Talk");
    EXPECT_TRUE(pistol->gameObject()->activeSelf());
    RunConversationToEnd();
    EXPECT_TRUE(pistol->gameObject()->activeSelf());
}

}  // namespace
}  // namespace dialogue
