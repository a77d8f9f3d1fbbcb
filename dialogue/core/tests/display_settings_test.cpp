/*
 * Checks which value each DisplaySettings getter returns as its sources change: the built-in
 * defaults, the global sections, one conversation's overrides, and sections that are missing. An
 * override takes part only when the master switch and the switch of its own group are both on. The
 * getters are read again after each switch is flipped on the same object, which shows that they
 * resolve their value at the time of the call.
 */
#include <gtest/gtest.h>

#include "dialogue/core/manager/DisplaySettings.h"

namespace dialogue {
namespace {

TEST(DisplaySettings, FreshSettingsHoldTheDefaults) {
    const DisplaySettings s;
    EXPECT_EQ(s.GetSubtitleCharsPerSecond(), 30.0f);
    EXPECT_EQ(s.GetMinSubtitleSeconds(), 2.0f);
    EXPECT_TRUE(s.GetShowNPCSubtitlesDuringLine());
    EXPECT_TRUE(s.GetShowNPCSubtitlesWithResponses());
    EXPECT_FALSE(s.GetShowPCSubtitlesDuringLine());
    EXPECT_FALSE(s.GetSkipPCSubtitleAfterResponseMenu());
    EXPECT_TRUE(s.GetAlwaysForceResponseMenu());
    EXPECT_EQ(s.GetResponseTimeout(), 0.0f);
    EXPECT_EQ(s.GetContinueButtonMode(), 0);
    EXPECT_EQ(s.GetDefaultSequence(), DefaultSequenceText);
    EXPECT_TRUE(s.barkSettings->allowBarksDuringConversations);
    EXPECT_FALSE(s.alertSettings->allowAlertsDuringConversations);
    EXPECT_EQ(s.alertSettings->alertCheckFrequency, 0.0f);
    EXPECT_EQ(s.inputSettings->qteButtons.size(), 2u);
    EXPECT_EQ(s.inputSettings->cancel.key, engine::KeyCode::Escape);
    EXPECT_EQ(s.inputSettings->cancelConversation.key, engine::KeyCode::Escape);
    EXPECT_TRUE(s.inputSettings->cancel.buttonName.empty());
}

TEST(DisplaySettings, OverridesApplyOnlyWithTheirGroupInForce) {
    DisplaySettings s;
    s.subtitleSettings->subtitleCharsPerSecond = 12;
    s.inputSettings->responseTimeout = 5;
    s.cameraSettings->defaultPlayerSequence = "Global()";
    ConversationOverrideDisplaySettings o;
    o.subtitleCharsPerSecond = 99;
    o.showPCSubtitlesDuringLine = true;
    o.responseTimeout = 0;
    o.defaultPlayerSequence = "";
    o.defaultSequence = "Own()";
    // Assigned by address, so the switches flipped on o further down show through s at once. The
    // object must stay alive as long as the getters are used.
    s.conversationOverrideSettings = &o;

    // The master switch off: the global values.
    EXPECT_FALSE(s.ShouldUseOverrides());
    EXPECT_EQ(s.GetSubtitleCharsPerSecond(), 12.0f);

    // On, with the subtitle group off: still the global values.
    o.useOverrides = true;
    EXPECT_TRUE(s.ShouldUseOverrides());
    EXPECT_EQ(s.GetSubtitleCharsPerSecond(), 12.0f);
    EXPECT_FALSE(s.GetShowPCSubtitlesDuringLine());

    o.overrideSubtitleSettings = true;
    EXPECT_EQ(s.GetSubtitleCharsPerSecond(), 99.0f);
    EXPECT_TRUE(s.GetShowPCSubtitlesDuringLine());

    // An empty override sequence falls back; a filled one wins.
    o.overrideSequenceSettings = true;
    // Both sequences are read under the same group switch, so the fallback is decided for each
    // value and not for the group as a whole.
    EXPECT_EQ(s.GetDefaultPlayerSequence(), "Global()");
    EXPECT_EQ(s.GetDefaultSequence(), "Own()");

    // An input override of 0 switches the global timeout off for the conversation.
    EXPECT_EQ(s.GetResponseTimeout(), 5.0f);
    o.overrideInputSettings = true;
    EXPECT_EQ(s.GetResponseTimeout(), 0.0f);
}

TEST(DisplaySettings, MissingSectionsGiveTheFixedFallbacks) {
    DisplaySettings s;
    s.subtitleSettings.reset();
    s.cameraSettings.reset();
    s.inputSettings.reset();
    // A fresh section answers false here, so a missing section is not the same as one holding
    // defaults.
    EXPECT_TRUE(s.GetShowPCSubtitlesDuringLine());
    EXPECT_EQ(s.GetSubtitleCharsPerSecond(), 30.0f);
    EXPECT_EQ(s.GetDefaultSequence(), "");
    EXPECT_TRUE(s.GetAlwaysForceResponseMenu());
    const DisplaySettings copy(s);
    // Copying keeps a missing section missing instead of creating a default one, and the sections
    // that exist are carried over.
    EXPECT_FALSE(copy.subtitleSettings);
    EXPECT_TRUE(copy.barkSettings);
}

}  // namespace
}  // namespace dialogue
