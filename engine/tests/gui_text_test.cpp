// The fixed-advance text metrics and the GUI styles and skins measured with them.

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/gui/Font.h"
#include "engine/gui/GUISkin.h"
#include "engine/gui/GUIStyle.h"
#include "engine/gui/GUIUtility.h"
#include "engine/gui/TextEditor.h"
#include "engine/gui/TextMetrics.h"
#include "engine/log/Debug.h"
#include "engine/testing/EngineTest.h"

namespace engine {
namespace {

using ::testing::ElementsAre;

class GUIText : public testing::EngineTest {};

TEST_F(GUIText, WidthsAndHeightsFollowTheFixedAdvanceModel) {
    struct Case {
        const char* text;
        int fontSize;
        bool rich;
        Vector2 size;
    };
    const Case cases[] = {
        {"Hello", 0, false, {40, 20}},              // default size 16: 8 per character, 20 per line
        {"", 0, false, {0, 20}},                    // an empty text is one line high
        {"ab\ncdef", 0, false, {32, 40}},           // the widest line
        {"\xC3\xA9t\xC3\xA9", 0, false, {24, 20}},  // characters, not bytes
        {"a\tb", 0, false, {48, 20}},               // a tab is four characters
        {"Hi", 28, false, {28, 35}},                // size 28: 14 and 35
        {"<b>Hi</b><color=#ff0000ff>!</color>", 0, true, {24, 20}},
        {"<b>Hi</b>", 0, false, {72, 20}},          // tags count as text without rich text
        {"a<size=32>b</size>", 0, true, {24, 20}},  // the sized character is 16 wide
        {"1 < 2", 0, true, {40, 20}},               // a lone '<' is text
    };
    for (const Case& c : cases) {
        TextSettings s;
        s.fontSize = c.fontSize;
        s.richText = c.rich;
        EXPECT_EQ(TextMetrics::Measure(c.text, s), c.size) << c.text;
    }
    Font* narrow = Font::Create("Narrow", 20);
    // The advance is the ratio times the font size, 0.25 * 20 = 5, so four characters are 20 wide.
    // The line height of 25 is 1.25 times the size and does not depend on the ratio.
    narrow->setAdvanceRatio(0.25f);
    TextSettings s;
    s.font = narrow;
    EXPECT_EQ(TextMetrics::Measure("abcd", s), Vector2(20, 25));
    EXPECT_EQ(narrow->lineHeight(), 25);
}

TEST_F(GUIText, WrappingBreaksAtSpacesThenInsideLongWords) {
    TextSettings s;
    s.wordWrap = true;
    s.wrapWidth = 48;  // six characters
    EXPECT_THAT(TextMetrics::BreakLines("one two three", s), ElementsAre("one", "two", "three"));
    EXPECT_THAT(TextMetrics::BreakLines("abcdefghij", s), ElementsAre("abcdef", "ghij"));
    // The space at the break belongs to neither line: "abcdef" fills the six characters exactly
    // and "ghi" starts the next line.
    EXPECT_THAT(TextMetrics::BreakLines("abcdef ghi", s), ElementsAre("abcdef", "ghi"));
    EXPECT_THAT(TextMetrics::BreakLines("ab\n\ncd", s), ElementsAre("ab", "", "cd"));
    s.wrapWidth = 0;  // narrower than a character: still one per line
    EXPECT_THAT(TextMetrics::BreakLines("abc", s), ElementsAre("a", "b", "c"));
    // Room for three characters. The tags take no width, so "abc" still fits, but they stay in the
    // returned line.
    s.wrapWidth = 24;
    s.richText = true;
    EXPECT_THAT(TextMetrics::BreakLines("<b>abc</b> de", s), ElementsAre("<b>abc</b>", "de"));
}

TEST_F(GUIText, CalcSizeGrowsWithTheTextAndCalcHeightWrapsAtAWidth) {
    GUIStyle style;
    style.padding = RectOffset(2, 2, 3, 3);
    // 3 * 8 plus 2 + 2 of padding is 28 wide; 20 plus 3 + 3 is 26 high.
    EXPECT_EQ(style.CalcSize(GUIContent("abc")), Vector2(28, 26));
    EXPECT_EQ(style.CalcSize(GUIContent("abcdef")), Vector2(52, 26));
    // Without word wrap the height ignores the width; with it the text breaks into lines.
    EXPECT_EQ(style.CalcHeight(GUIContent("aaaa bbbb cccc"), 44), 26.0f);
    style.wordWrap = true;
    // 44 less 4 of padding leaves room for five characters, so each word gets its own line: 3 * 20
    // + 6 = 66.
    EXPECT_EQ(style.CalcHeight(GUIContent("aaaa bbbb cccc"), 44), 66.0f);
    float mn, mx;
    // The minimum is the longest word, 4 * 8 + 4 = 36; the maximum is the text on one line, 7 * 8
    // + 4 = 60.
    style.CalcMinMaxWidth(GUIContent("aaaa bb"), mn, mx);
    EXPECT_EQ(mn, 36.0f);
    EXPECT_EQ(mx, 60.0f);
    // Fixed sizes replace the measured ones even when smaller: 10 is less than the height of one
    // line.
    style.fixedWidth = 100;
    style.fixedHeight = 10;
    EXPECT_EQ(style.CalcSize(GUIContent("abc")), Vector2(100, 10));
    // An image sits left of the text.
    GUIStyle plain;
    Texture2D* icon = Texture2D::Create(16, 32);
    // The widths add up, 16 + 2 * 8 = 32, while the height is the larger of the image's 32 and the
    // line's 20.
    EXPECT_EQ(plain.CalcSize(GUIContent("ab", icon)), Vector2(32, 32));
    EXPECT_EQ(plain.lineHeight(), 20.0f);
}

TEST_F(GUIText, CursorIndexAndPositionRoundTrip) {
    GUIStyle style;
    style.padding = RectOffset(3, 3, 3, 3);
    Rect r(10, 10, 200, 26);
    GUIContent c("hello");
    // x is 10 + 3 + 2 * 8 = 29 and y is 10 + 3 = 13, the top of the line at the gap before
    // character 2.
    EXPECT_EQ(style.GetCursorPixelPosition(r, c, 2), Vector2(29, 13));
    // 30 is nearer to the gap at 29 than to the next one at 37. Points beyond either end of the
    // text clamp to 5 and 0.
    EXPECT_EQ(style.GetCursorStringIndex(r, c, Vector2(30, 15)), 2);
    EXPECT_EQ(style.GetCursorStringIndex(r, c, Vector2(500, 15)), 5);
    EXPECT_EQ(style.GetCursorStringIndex(r, c, Vector2(0, 15)), 0);
}

TEST_F(GUIText, SkinsFindStylesByNameIgnoringCase) {
    GUISkin* skin = GUISkin::Create("Mine");
    GUIStyle custom;
    custom.name = "Heading";
    custom.fontSize = 24;
    skin->customStyles.push_back(custom);
    EXPECT_EQ(skin->FindStyle("heading")->fontSize, 24);
    EXPECT_EQ(skin->FindStyle("TextField"), &skin->textField);
    EXPECT_EQ(skin->FindStyle("missing"), nullptr);
    LogCapture log;
    // FindStyle answers a miss with null, GetStyle with a style under an error name and a warning.
    EXPECT_EQ(skin->GetStyle("missing").name, "StyleNotFoundError");
    EXPECT_TRUE(log.contains(LogType::Warning, "Unable to find style 'missing' in skin 'Mine'"));
    // A copied style is independent of its source.
    GUIStyle copy(skin->label);
    copy.alignment = TextAnchor::MiddleRight;
    EXPECT_EQ(skin->label.alignment, TextAnchor::UpperLeft);
    EXPECT_NE(GUISkin::builtin(), nullptr);
}

TEST_F(GUIText, TextEditorEditsByCharacterAndUsesTheClipboard) {
    TextEditor ed;
    // The accented letter is two bytes but one character, so the end is index 5, not 6.
    ed.text = "h\xC3\xA9llo";
    ed.MoveTextEnd();
    EXPECT_EQ(ed.cursorIndex, 5);
    // Removes the "o" and leaves the cursor at 4. Three moves left bring it to 1, where Delete
    // takes the two-byte character whole.
    ed.Backspace();
    ed.MoveLeft();
    ed.MoveLeft();
    ed.MoveLeft();
    ed.Delete();
    EXPECT_EQ(ed.text, "hll");
    ed.SelectAll();
    ed.Copy();
    EXPECT_EQ(GUIUtility::systemCopyBuffer(), "hll");
    GUIUtility::setSystemCopyBuffer("a\nb");
    // The selection made by SelectAll still stands after Copy, so the paste replaces "hll" instead
    // of adding to it.
    ed.Paste();
    EXPECT_EQ(ed.text, "ab") << "a single-line editor drops line breaks";
}

}  // namespace
}  // namespace engine
