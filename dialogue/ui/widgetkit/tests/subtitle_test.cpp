// The widget-kit subtitle panel: emphasis colour over the saved label colour, the empty line,
// portraits for the speaker only, and the kit typewriter's one hidden frame.

#include <gtest/gtest.h>

#include "dialogue/ui/widgetkit/NGUIDialogueControls.h"
#include "dialogue/ui/widgetkit/NGUISubtitleControls.h"
#include "dialogue/ui/widgetkit/NguiDialogueUiTools.h"
#include "dialogue/ui/widgetkit/tests/WidgetKitUIFixture.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/UIDriver.h"
#include "engine/widgetkit/TypewriterEffect.h"
#include "engine/widgetkit/UIRoot.h"
#include "engine/widgetkit/UITexture.h"

namespace dialogue {
namespace {

using engine::Color;
using engine::Runtime;

// A subtitle panel with one label and one portrait, all wired before a test starts. The tests
// change the label's colour directly and then check what the controls make of it.
class WidgetKitSubtitle : public testing::WidgetKitUIFixture {
protected:
    // The base SetUp has to run first, because Panel, Label and Child build on what it creates.
    void SetUp() override {
        WidgetKitUIFixture::SetUp();
        controls.panel = engine::Ref<engine::UIPanel>(Panel("NPC Panel"));
        line = Label("Line", controls.panel->gameObject());
        controls.line = engine::Ref<engine::UILabel>(line);
        portrait = Child("Portrait", controls.panel->gameObject())->AddComponent<engine::UITexture>();
        controls.portraitImage = engine::Ref<engine::UITexture>(portrait);
        Runtime::step();
    }

    // The guard fills both character places of the subtitle, so he is the speaker in these tests.
    Subtitle Line(const std::string& text, std::vector<FormattedText::Emphasis> emphases = {}) const {
        return Subtitle(guard, guard, FormattedText(text, std::move(emphases)), "", "", nullptr);
    }

    // Only the colour differs between emphases here; the three style flags stay off, so a test
    // sees the effect of colour alone.
    static FormattedText::Emphasis Emphasis(Color color) { return FormattedText::Emphasis(0, 1, color, false, false, false); }

    NGUISubtitleControls controls;
    engine::UILabel* line = nullptr;
    engine::UITexture* portrait = nullptr;
    // The name is what the portrait test matches against, so it must stay equal to the "Guard"
    // used there.
    CharacterInfo guard{2, "Guard", nullptr, CharacterType::NPC, nullptr};
};

TEST_F(WidgetKitSubtitle, EmphasisColourOverTheSavedColourWhichIsSavedOnceVisible) {
    // A transparent black label saves nothing: the next line saves again.
    line->setColor(Color::clear);
    // The label is still Color::clear when this line is shown, so baseColor stays at that value.
    // Only the next line, shown over a gray label, fixes the colour that later lines return to.
    const Subtitle plain = Line("Plain.");
    controls.ShowSubtitle(&plain);
    EXPECT_EQ(controls.baseColor(), Color::clear);
    line->setColor(Color::gray);
    struct Step {
        const char* text;
        std::vector<FormattedText::Emphasis> emphases;
        Color before, shown;
    };
    // The steps depend on their order. The first saves gray, the second shows red without changing
    // the saved colour, and the third puts yellow on the label beforehand. Gray at the end can
    // then come from nowhere but the saved colour, as it is neither the label's own yellow nor the
    // red of the line before.
    const Step steps[] = {
        {"Plain again.", {}, Color::gray, Color::gray},
        {"Halt!", {Emphasis(Color::red)}, Color::gray, Color::red},
        {"Back to plain.", {}, Color::yellow, Color::gray},  // the saved colour, not the label's
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.text);
        line->setColor(s.before);
        const Subtitle sub = Line(s.text, s.emphases);
        controls.ShowSubtitle(&sub);
        EXPECT_EQ(line->text(), s.text);
        EXPECT_EQ(line->color(), s.shown);
    }
    EXPECT_TRUE(controls.panel->gameObject()->activeSelf());
    EXPECT_TRUE(controls.HasText());
}

// Hiding is checked on the panel and on the label itself, since the label would be out of sight
// under a hidden panel even if it had stayed active. The text must be emptied too, so that the old
// line can't come back when the panel is shown again.
TEST_F(WidgetKitSubtitle, AnEmptyLineWritesTheEmptyTextAndHidesThePanel) {
    const Subtitle first = Line("Halt!");
    controls.ShowSubtitle(&first);
    // Makes sure the line really was visible, as the checks for hiding would otherwise prove
    // nothing.
    ASSERT_TRUE(line->gameObject()->activeInHierarchy());
    controls.SetSubtitle(Line(""));
    EXPECT_EQ(line->text(), "");
    EXPECT_FALSE(controls.panel->gameObject()->activeSelf());
    EXPECT_FALSE(line->gameObject()->activeSelf());
    EXPECT_FALSE(controls.HasText());
    // A null subtitle is accepted and leaves the panel hidden.
    controls.SetSubtitle(nullptr);
    EXPECT_FALSE(controls.panel->gameObject()->activeSelf());
}

TEST_F(WidgetKitSubtitle, APortraitChangeReachesOnlyTheCurrentSpeaker) {
    auto* face = engine::Texture2D::Create(4, 4);
    auto* other = engine::Texture2D::Create(4, 4);
    const Subtitle sub = Line("Halt!");
    // A subtitle has to be shown first, because it decides who the current speaker is.
    controls.ShowSubtitle(&sub);
    controls.SetActorPortraitTexture("Player", other);
    // The guard has no picture of his own, so the portrait is still empty after the player's
    // texture was turned away.
    EXPECT_EQ(portrait->mainTexture(), nullptr);
    controls.SetActorPortraitTexture("Guard", face);
    EXPECT_EQ(portrait->mainTexture(), face);
}

// Without the hidden frame, the whole new text could be seen briefly before the typewriter starts
// on it.
TEST_F(WidgetKitSubtitle, AKitTypewriterLineIsHiddenForOneFrameThenTypesFromTheStart) {
    auto* typewriter = line->gameObject()->AddComponent<engine::TypewriterEffect>();
    typewriter->charsPerSecond = 20;
    line->setColor(Color::white);
    const Subtitle first = Line("Where to, stranger?");
    controls.ShowSubtitle(&first);
    // At 20 characters a second the 19 characters take about one second, so after two the first
    // line is complete and the typewriter is idle.
    Runtime::runFor(2.0f);
    ASSERT_EQ(line->text(), "Where to, stranger?");

    const Subtitle next = Line("Go on, then.");
    controls.ShowSubtitle(&next);
    EXPECT_EQ(line->alpha(), 0.0f);
    EXPECT_FALSE(engine::UIDriver::IsTextVisible("Go on, then."));
    Runtime::step();
    EXPECT_EQ(line->color(), Color::white) << "one frame, then the colour is back";
    EXPECT_LT(line->text().size(), std::string("Go on, then.").size());
    // rfind with position 0 matches only at the start, so this checks for a prefix. An empty label
    // passes as well, since the first character may not be due yet.
    EXPECT_EQ(std::string("Go on, then.").rfind(line->text(), 0), 0u) << "typing from the start";
    Runtime::runFor(1.0f);
    EXPECT_EQ(line->text(), "Go on, then.");
}

TEST_F(WidgetKitSubtitle, TheRootIsSwitchedOnlyWhenAskedAndPresent) {
    auto* kitRoot = root->GetComponent<engine::UIRoot>();
    // With true, Hide switches the root off and Show switches it on again; with false, Hide leaves
    // it on. Either way the root ends active, ready for the next pass.
    for (const bool deactivate : {true, false}) {
        NGUIUIRoot wrapper(kitRoot, deactivate);
        wrapper.Hide();
        EXPECT_EQ(root->activeSelf(), !deactivate);
        wrapper.Show();
        EXPECT_TRUE(root->activeSelf());
    }
    // A wrapper without a root must accept both calls and leave the scene's root alone.
    NGUIUIRoot none(nullptr, true);
    none.Hide();
    none.Show();
    EXPECT_TRUE(root->activeSelf());
}

TEST(WidgetKitMarkup, RichTextCodesBecomeTheKitsMarkupOrNothing) {
    struct Case {
        const char* rich;
        const char* encoded;
        const char* plain;
    };
    // The alpha digits ff are dropped, so #ffcc33ff becomes [ffcc33], while 80 is kept and gives
    // [ffcc3380]; capital digits come out in lower case. Closing codes keep the order of the
    // source, even where it is not properly nested. The size code vanishes along with its closing,
    // as the named colour does.
    const Case cases[] = {
        {"<b><color=#ffcc33ff>north ridge</b></color>", "[b][ffcc33]north ridge[/b][-]", "north ridge"},
        {"<i><color=#FFCC3380>far</color></i>", "[i][ffcc3380]far[-][/i]", "far"},
        // A named colour has no kit code: neither it nor its closing leaves a mark.
        {"<color=red>warm</color> <size=20>big</size>", "warm big", "warm big"},
        // Text that only looks like a code stays as the player wrote it.
        {"5 < 6 and <unknown> <b", "5 < 6 and <unknown> <b", "5 < 6 and <unknown> <b"},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rich);
        EXPECT_EQ(NguiDialogueUiTools::ToKitMarkup(c.rich, true), c.encoded);
        EXPECT_EQ(NguiDialogueUiTools::ToKitMarkup(c.rich, false), c.plain);
    }
}

// Sends one rich text through the subtitle label and a response button, with the labels' encoding
// on and then off. Both must convert it alike.
TEST_F(WidgetKitSubtitle, RichTextEmphasisShowsAsKitMarkupOnSubtitlesAndButtons) {
    NGUIResponseButton* button = ResponseButton("Response", engine::Vector3::zero, controls.panel->gameObject());
    for (const bool encoding : {true, false}) {
        SCOPED_TRACE(encoding ? "encoding" : "no encoding");
        // Has to be set before the text is shown, because the label's setting decides whether the
        // codes are translated or removed.
        line->setSupportEncoding(encoding);
        button->label->setSupportEncoding(encoding);
        const Subtitle sub = Line("Meet at the <b><color=#ffcc33ff>north ridge</b></color>.");
        controls.ShowSubtitle(&sub);
        button->SetFormattedText(&sub.formattedText);
        const std::string shown = encoding ? "Meet at the [b][ffcc33]north ridge[/b][-]." : "Meet at the north ridge.";
        EXPECT_EQ(line->text(), shown);
        EXPECT_EQ(button->label->text(), shown);
        // What the player reads is the same in both passes: with encoding the label takes the
        // markup out itself, without it none was written.
        EXPECT_EQ(line->processedText(), "Meet at the north ridge.");
    }
}

}  // namespace
}  // namespace dialogue
