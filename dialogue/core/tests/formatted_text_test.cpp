/*
 * Runs dialogue text with bracket tags through FormattedText and checks the display text and the
 * flags that come out. ParseCode evaluates the Lua and variable tags alone, while Parse also cuts
 * out the other tags and reports them as members such as forceMenu, position and emphases. The
 * tests lean on what SetUp leaves behind: two emphasis settings and the Lua variables Who and
 * Count.
 */
#include <gtest/gtest.h>

#include <climits>

#include "dialogue/core/conversation/FormattedText.h"
#include "dialogue/core/lua/Lua.h"
#include "dialogue/core/manager/DialogueManager.h"
#include "engine/log/Debug.h"
#include "engine/testing/EngineTest.h"

namespace dialogue {
namespace {

class FormattedTextTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The capture ends when SetUp returns, so a test that counts log entries has to open its
        // own.
        engine::LogCapture quiet;  // the manager made here warns that it has no database
        DialogueManager::Instance();
        settings[0] = std::make_shared<EmphasisSetting>(engine::Color(1, 0, 0, 1), true, false, false);
        settings[1] = std::make_shared<EmphasisSetting>(engine::Color(0, 1, 0, 1), false, true, true);
        Lua::Run("Variable['Who'] = 'Ann'; Variable['Count'] = 3");
    }
    // Tag numbers start at one: [em1] reads slot 0 and [em2] slot 1. SetUp leaves the later slots
    // empty.
    EmphasisSettings settings{};
};

TEST_F(FormattedTextTest, CodeTagsOnly) {
    EXPECT_EQ(FormattedText::ParseCode("plain [em1] text"), "plain [em1] text");
    EXPECT_EQ(FormattedText::ParseCode("no opener at all"), "no opener at all");
    EXPECT_EQ(FormattedText::ParseCode(std::nullopt), "");
    EXPECT_EQ(FormattedText::ParseCode("Hi [var=Who]!"), "Hi Ann!");
    // An undefined variable gives nil's text.
    EXPECT_EQ(FormattedText::ParseCode("[var=Nobody]"), "nil");
    // Inner tags are evaluated first.
    EXPECT_EQ(FormattedText::ParseCode("[lua([lua(1 + 1)] * 3)]"), "6");
    // A lua tag takes a bare expression or a chunk with its own return.
    EXPECT_EQ(FormattedText::ParseCode("[lua(return Variable['Count'])] and [var=Count]"), "3 and 3");
    // Openers are searched ignoring case, but a tag is only a tag in its exact letters.
    EXPECT_EQ(FormattedText::ParseCode("[LUA(1)] [lua(2)]"), "[LUA(1)] 2");
}

TEST_F(FormattedTextTest, PlainTagsAndTheirFlags) {
    struct Case {
        const char* text;
        const char* shown;
        bool forceMenu;
        int position;
        bool italic;
    };
    // The last position tag wins, so positions 1 and 3 give 3. A value that is not a number gives
    // 0, which differs from -1, the result when there is no position tag.
    const Case cases[] = {
        {"a|b", "a\nb", false, -1, false},
        {"[f]Go on", "Go on", true, -1, false},
        {"Left[position=2]", "Left", false, 2, false},
        {"[position=1]x[position=3]", "x", false, 3, false},
        {"[position=?]odd", "odd", false, 0, false},
        {"[i]quiet[f]", "quiet", true, -1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const FormattedText t = FormattedText::Parse(c.text, settings);
        EXPECT_EQ(t.text, c.shown);
        EXPECT_EQ(t.forceMenu, c.forceMenu);
        EXPECT_EQ(t.position, c.position);
        EXPECT_EQ(t.italic, c.italic);
        EXPECT_TRUE(t.emphases.empty());
    }
    // Texts not parsed force a menu.
    EXPECT_TRUE(FormattedText("plain").forceMenu);
    EXPECT_EQ(FormattedText(std::nullopt).text, "");
}

TEST_F(FormattedTextTest, InputPromptNamesTheFirstVariable) {
    // Both prompts are cut from the text, but the first name is kept, with its outer spaces
    // trimmed.
    const FormattedText t = FormattedText::Parse("[var=?  Name ]Your name? [var=?Other]", settings);
    EXPECT_EQ(t.text, "Your name? ");
    EXPECT_TRUE(t.HasVariableInputPrompt());
    EXPECT_EQ(*t.variableInputPrompt, "Name");
    EXPECT_FALSE(FormattedText::Parse("Hi", settings).HasVariableInputPrompt());
}

TEST_F(FormattedTextTest, EmphasisRecordsCoverTheWholeTextWithTheLastSetting) {
    const FormattedText t = FormattedText::Parse("[em1]a[/em1] [em2]b[/em2]", settings);
    EXPECT_EQ(t.text, "a b");
    ASSERT_EQ(t.emphases.size(), 1u);
    EXPECT_EQ(t.emphases[0].startIndex, 0);
    EXPECT_EQ(t.emphases[0].length, INT_MAX);
    EXPECT_TRUE(t.emphases[0].color == engine::Color(0, 1, 0, 1));
    EXPECT_TRUE(t.emphases[0].italic);
    EXPECT_TRUE(t.emphases[0].underline);
    // Underline has no part in the style number: italic without bold gives 2 although underline is
    // set as well.
    EXPECT_EQ(FormattedText::GetFontStyle(t.emphases[0]), 2);

    // A number without a setting goes without effect (slot 3 is empty, 9 is past the array).
    const FormattedText none = FormattedText::Parse("[em3]c[/em3][em9]d[/em9]", settings);
    EXPECT_EQ(none.text, "cd");
    EXPECT_TRUE(none.emphases.empty());
}

TEST_F(FormattedTextTest, RichTextEmphasesBecomeCodes) {
    // This has to come before Parse, which then writes the codes into the text instead of filling
    // emphases.
    DialogueManager::GetDisplaySettings()->subtitleSettings->richTextEmphases = true;
    const FormattedText t = FormattedText::Parse("It's [em1]hot[/em1][em3]![/em3]", settings);
    // The closing codes follow the order of the opening ones and are not nested. [em3] has no
    // setting, so its tags vanish without leaving codes.
    EXPECT_EQ(t.text, "It's <b><color=#ff0000ff>hot</b></color>!");
    EXPECT_TRUE(t.emphases.empty());
}

TEST_F(FormattedTextTest, AFailingLuaTagLeavesAGapLoggedOnceByTheFacade) {
    engine::LogCapture log;
    const FormattedText t = FormattedText::Parse("a[lua(nosuch())]b", settings);
    EXPECT_EQ(t.text, "ab");
    // The count is exact, so a second report of the same failure would break the test.
    EXPECT_EQ(log.count(engine::LogType::Error), 1);
    EXPECT_EQ(log.count(engine::LogType::Warning), 0);
}

}  // namespace
}  // namespace dialogue
