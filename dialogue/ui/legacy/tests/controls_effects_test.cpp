// The label's partial text, the smaller controls, the effects on the dialogue clock and the
// typewriter with its fast-forward.

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "dialogue/core/ui/AbstractDialogueUI.h"
#include "dialogue/ui/legacy/ContinueButtonFastForward.h"
#include "dialogue/ui/legacy/FadeEffect.h"
#include "dialogue/ui/legacy/FlashEffect.h"
#include "dialogue/ui/legacy/GUIButton.h"
#include "dialogue/ui/legacy/GUILabel.h"
#include "dialogue/ui/legacy/GUIProgressBar.h"
#include "dialogue/ui/legacy/GUIScrollView.h"
#include "dialogue/ui/legacy/GUITextField.h"
#include "dialogue/ui/legacy/GUIWindow.h"
#include "dialogue/ui/legacy/SlideEffect.h"
#include "dialogue/ui/legacy/TimerEffect.h"
#include "dialogue/ui/legacy/TypewriterEffect.h"
#include "dialogue/ui/legacy/tests/LegacyGUIFixture.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioLog.h"
#include "engine/gui/GUI.h"
#include "engine/gui/GUIDrawList.h"
#include "engine/gui/GUIUtility.h"
#include "engine/log/Debug.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/UIDriver.h"

namespace dialogue {
namespace {

using engine::GUIDrawKind;
using engine::GUIDrawList;
using engine::Rect;
using engine::Runtime;
using engine::Vector2;
using testing::LegacyGUITest;

// The built-in label measures 8 pixels a character plus 4 of padding.
class Labels : public LegacyGUITest {};

// At 8 pixels a character plus 4, "Hello world" takes 92 of the 100 pixels and the whole text
// would take 140, so the line breaks after index 11.
TEST_F(Labels, LeftPartialTextKeepsTheFinishedLineBreaks) {
    auto* label = Add<GUILabel>("Line", Pixels(0, 0, 100, 60));
    label->text = "Hello world again";
    Runtime::step();  // widths are the laid-out rect's
    EXPECT_EQ(label->GetNextLine(label->text, 0), "Hello world");
    EXPECT_EQ(label->GetNextLine(label->text, 11), " again");
    // 14 characters are the 11 of the first line and " ag" of the second. The break is already
    // drawn, so the word does not jump to the next line once it is complete.
    label->SetCharactersShown(14);
    Runtime::step();
    EXPECT_NE(GUIDrawList::Find(GUIDrawKind::Label, "Hello world\n ag"), nullptr);

    // With the full count the label is no longer partial, and the text is drawn as it is, without
    // inserted breaks.
    label->SetCharactersShown(static_cast<int>(label->text.size()));
    EXPECT_FALSE(label->IsPartial());
    Runtime::step();
    EXPECT_NE(GUIDrawList::Find(GUIDrawKind::Label, "Hello world again"), nullptr);
}

// One character needs 12 pixels and the label has 2. GetNextLine still returns one character; an
// empty line would leave a caller that walks the text by line lengths at the same index.
TEST_F(Labels, ALabelNarrowerThanOneCharacterStillAdvances) {
    auto* label = Add<GUILabel>("Line", Pixels(0, 0, 2, 60));
    label->text = "abc";
    Runtime::step();
    EXPECT_EQ(label->GetNextLine(label->text, 0), "a");
}

TEST_F(Labels, ACentredPartialLineStandsWhereTheFinishedLineWillAndClosesItsTags) {
    auto* skin = engine::GUISkin::Create("Centred");
    skin->label.alignment = engine::TextAnchor::UpperCenter;
    root->guiSkin = skin;
    auto* label = Add<GUILabel>("Line", Pixels(100, 50, 200, 40));
    label->text = "Hello";
    label->PushClosingTag("</b>");
    std::vector<float> lefts;
    // Centred by their own widths, "He" (20 wide) and "Hell" (36 wide) would start 8 pixels apart.
    // Equal left edges show that the finished line's width places both.
    for (int shown : {2, 4}) {
        label->SetCharactersShown(shown);
        Runtime::step();
        const auto labels = GUIDrawList::FindAll(GUIDrawKind::Label);
        ASSERT_EQ(labels.size(), 1u);
        // The closing tag is added to the drawn text but not to the width: the 44 pixels are the
        // five letters of "Hello" plus padding.
        EXPECT_EQ(labels[0]->text, label->text.substr(0, static_cast<std::size_t>(shown)) + "</b>");
        lefts.push_back(labels[0]->screenRect.x);
        // Drawing must not leave a changed alignment behind, or the next draw would start from the
        // wrong style.
        EXPECT_EQ(label->GuiStyle()->alignment, engine::TextAnchor::UpperCenter) << "restored";
    }
    // Centre 200, the whole line 44 wide: ceil(100 + 100 - 22) + 0.5.
    EXPECT_THAT(lefts, ::testing::ElementsAre(178.5f, 178.5f));
}

// The count of 20 is valid for the first text and stays when the text is replaced by two
// characters. The label must stop at the end of the new text instead of reading on.
TEST_F(Labels, ATextChangedUnderTheShownCountStopsAtItsLastLine) {
    auto* label = Add<GUILabel>("Line", Pixels(0, 0, 100, 60));
    label->text = "A much longer line of text";
    label->SetCharactersShown(20);
    label->text = "Hi";  // the shown count now lies past the end
    Runtime::step();
    EXPECT_NE(GUIDrawList::Find(GUIDrawKind::Label, "Hi"), nullptr);
}

TEST_F(Labels, ClosingTagsAppendMostRecentFirstAndPopOnEmptyDoesNothing) {
    auto* label = Add<GUILabel>("Line", Pixels(0, 0, 100, 60));
    label->PopClosingTag();
    EXPECT_EQ(label->AppendClosingTags("x"), "x");
    label->PushClosingTag("</b>");
    label->PushClosingTag("</i>");
    EXPECT_EQ(label->AppendClosingTags("x"), "x</i></b>");
    // The second call gives the same tags as the first: appending reads the stack and does not
    // empty it.
    EXPECT_EQ(label->AppendClosingTags("y"), "y</i></b>");
    // New text drops the open tags of the old one, which would otherwise be closed in a line that
    // never opened them.
    label->SetFormattedText(FormattedText("New"));
    EXPECT_TRUE(label->closingTags().empty());
}

TEST_F(Labels, APictureDrawsUnderTheTextInTheImageColour) {
    auto* label = Add<GUILabel>("Portrait", Pixels(0, 0, 64, 64));
    label->image = engine::Texture2D::Create(64, 64);
    label->imageColor = engine::Color::blue;
    label->text = "Guard";
    Runtime::step();
    const auto labels = GUIDrawList::FindAll(GUIDrawKind::Label);
    // One draw command for the picture and one for the text, in that order, so the text lies on
    // top. The image colour tints the picture and leaves the text white.
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_TRUE(labels[0]->texture);
    EXPECT_EQ(labels[0]->color, engine::Color::blue);
    EXPECT_EQ(labels[1]->text, "Guard");
    EXPECT_EQ(labels[1]->color, engine::Color::white);
}

class Controls : public LegacyGUITest {};

// GetFill works from the bar's rectangle, origin and progress alone, so this test needs no scene
// and no frame.
TEST(ProgressBarTest, FillsFromItsOriginAndCropsTheFullPicture) {
    const Rect bar(100, 50, 200, 40);
    // Progress is clamped: 1.5 fills like 1 and -1 like 0. Right at 0.25 fills 50 of 200 pixels
    // from x = 250 and takes the picture from 0.75 on, so the picture is cropped, not squeezed.
    // Texture coordinates count from the bottom, hence Top takes the half starting at 0.5 and
    // Bottom the half starting at 0. An origin outside the enum fills like Left.
    struct Case {
        ProgressBarOrigin origin;
        float progress;
        Rect filled;
        Rect texCoords;
    } cases[] = {
        {ProgressBarOrigin::Left, 1.5f, Rect(100, 50, 200, 40), Rect(0, 0, 1, 1)},
        {ProgressBarOrigin::Left, -1.0f, Rect(100, 50, 0, 40), Rect(0, 0, 0, 1)},
        {ProgressBarOrigin::Right, 0.25f, Rect(250, 50, 50, 40), Rect(0.75f, 0, 0.25f, 1)},
        {ProgressBarOrigin::Top, 0.5f, Rect(100, 50, 200, 20), Rect(0, 0.5f, 1, 0.5f)},
        {ProgressBarOrigin::Bottom, 0.5f, Rect(100, 70, 200, 20), Rect(0, 0, 1, 0.5f)},
        {ProgressBarOrigin::HorizontalCenter, 0.5f, Rect(150, 50, 100, 40), Rect(0.25f, 0, 0.5f, 1)},
        {ProgressBarOrigin::VerticalCenter, 0.5f, Rect(100, 60, 200, 20), Rect(0, 0.25f, 1, 0.5f)},
        {static_cast<ProgressBarOrigin>(9), 0.5f, Rect(100, 50, 100, 40), Rect(0, 0, 0.5f, 1)},
    };
    for (const Case& c : cases) {
        GUIProgressBar probe;
        probe.origin = c.origin;
        probe.progress = c.progress;
        Rect filled, texCoords;
        probe.GetFill(bar, filled, texCoords);
        EXPECT_EQ(filled, c.filled) << static_cast<int>(c.origin) << " " << c.progress;
        EXPECT_EQ(texCoords, c.texCoords) << static_cast<int>(c.origin) << " " << c.progress;
    }
}

TEST_F(Controls, AProgressBarDrawsItsEmptyPictureThenTheFilledPart) {
    auto* bar = Add<GUIProgressBar>("Timer", Pixels(100, 50, 200, 40));
    bar->emptyImage = engine::Texture2D::Create(8, 8);
    bar->fullImage = engine::Texture2D::Create(8, 8);
    bar->origin = ProgressBarOrigin::Right;
    bar->progress = 0.25f;
    Runtime::step();
    const auto textures = GUIDrawList::FindAll(GUIDrawKind::Texture);
    // The empty picture covers the whole bar and must come first, since the filled part is drawn
    // over it.
    ASSERT_EQ(textures.size(), 2u);
    EXPECT_EQ(textures[0]->screenRect, Rect(100, 50, 200, 40));
    EXPECT_EQ(textures[1]->screenRect, Rect(250, 50, 50, 40));
    EXPECT_EQ(textures[1]->texCoords, Rect(0.75f, 0, 0.25f, 1));
}

TEST_F(Controls, TheScrollRangeNeverShrinksByItself) {
    auto* view = Add<GUIScrollView>("Log", Pixels(0, 0, 400, 300));
    // Its lower edge at 400 + 100 lies below the 300 pixel view and sets the content height of
    // 500.
    auto* entry = Add<GUILabel>("Entry", Pixels(0, 400, 200, 100), view->gameObject());
    entry->text = "Last entry";
    int measured = 0, drawn = 0;
    view->MeasureContentHandler += engine::Delegate<void()>::Lambda([&] { ++measured; });
    view->DrawContentHandler += engine::Delegate<void()>::Lambda([&] { ++drawn; });
    Runtime::step();
    EXPECT_EQ(view->contentHeight, 500.0f);
    EXPECT_EQ(view->contentWidth, 400.0f - 16.0f);
    EXPECT_GT(measured, 0);
    // Each measuring pass is matched by a drawing pass, so content handled through the two
    // delegates is measured as often as it is drawn.
    EXPECT_EQ(measured, drawn);
    EXPECT_EQ(GUIDrawList::Count(GUIDrawKind::ScrollView), 1);

    // The entry now ends at 50, yet a refresh keeps the range at 500. Whoever wants a smaller
    // range sets contentHeight to 0 first; the next frame then measures it afresh.
    entry->scaledRect = Pixels(0, 0, 200, 50);
    view->Refresh();
    Runtime::step();
    EXPECT_EQ(view->contentHeight, 500.0f);
    view->contentHeight = 0.0f;
    Runtime::step();
    EXPECT_EQ(view->contentHeight, 50.0f);
}

TEST_F(Controls, ATextFieldTakesFocusOnceAndKeepsAtMostMaxLengthCharacters) {
    auto* field = Add<GUITextField>("Name", Pixels(10, 10, 300, 30));
    field->maxLength = 5;
    // Asks for the focus before the frame in which the field is drawn; text typed after that frame
    // reaches the field, which keeps the first five of the eight characters.
    field->TakeFocus();
    Runtime::step();
    engine::InputInjection::TypeText("abcdefgh");
    Runtime::step();
    EXPECT_EQ(field->text, "abcde");

    engine::GUIUtility::setKeyboardControl(0);
    Runtime::step();
    engine::InputInjection::TypeText("x");
    Runtime::step();
    EXPECT_EQ(field->text, "abcde") << "the focus request lasted one draw";
}

TEST_F(Controls, AWindowDrawsItsChildrenInsideAndReturnsToItsRectAtTheNextLayout) {
    auto* window = Add<GUIWindow>("Quest Log", Pixels(100, 100, 300, 200));
    window->text = "Quests";
    auto* button = Add<GUIButton>("Close", Pixels(10, 30, 80, 30), window->gameObject());
    button->text = "Close";
    Runtime::step();
    ASSERT_NE(GUIDrawList::Find(GUIDrawKind::Window, "Quests"), nullptr);
    const auto* drawn = GUIDrawList::Find(GUIDrawKind::Button, "Close");
    ASSERT_NE(drawn, nullptr);
    // The child's rectangle is relative to the window: 100 + 10 and 100 + 30.
    EXPECT_EQ(drawn->screenRect, Rect(110, 130, 80, 30));

    // setRect changes the laid-out rectangle and not scaledRect. The refresh makes the next frame
    // compute it again from scaledRect, which undoes the move.
    window->setRect(Rect(0, 0, 300, 200));  // as a drag leaves it
    window->Refresh();
    Runtime::step();
    EXPECT_EQ(window->rect(), Rect(100, 100, 300, 200));
}

class Effects : public LegacyGUITest {};

TEST_F(Effects, AFadeRisesHoldsAndFallsToExactlyZero) {
    auto* label = Add<GUILabel>("Alert", Pixels(0, 0, 200, 30));
    label->text = "Saved";
    label->visible = false;  // as a dialogue UI leaves a control with an effect
    // The clock is set before the component is added because the fade starts at once and measures
    // from that moment.
    DialogueTime::setTime(0.0f);
    label->gameObject()->AddComponent<FadeEffect>();
    EXPECT_TRUE(label->visible) << "the fade shows the control";
    EXPECT_FLOAT_EQ(label->Alpha(), 0.0f);
    // Up during the first 0.5 s, full until 1.5 s, down until 2 s. At 1.75 half of the fall is
    // done, so alpha is 0.5.
    const std::pair<float, float> timeline[] = {{0.25f, 0.5f}, {0.5f, 1.0f}, {1.0f, 1.0f}, {1.5f, 1.0f},
                                                {1.75f, 0.5f}, {2.0f, 0.0f}, {3.0f, 0.0f}};
    for (auto [t, alpha] : timeline) {
        At(t);
        EXPECT_FLOAT_EQ(label->Alpha(), alpha) << t;
    }
    // An exact comparison, unlike those in the loop: no small remainder of opacity may be left at
    // the end.
    EXPECT_EQ(label->Alpha(), 0.0f);
}

TEST_F(Effects, AFadeWithoutFadeOutStaysShownAndOneWithoutControlEnds) {
    auto* label = Add<GUILabel>("Alert", Pixels(0, 0, 200, 30));
    DialogueTime::setTime(0.0f);
    auto* fade = label->gameObject()->AddComponent<FadeEffect>();
    // Adding the component has already started a run with the default durations. It is stopped so
    // that the run started below is the one measured.
    fade->Stop();
    fade->SetDurations(0.0f, 1.0f, 0.0f);
    engine::Runtime::step();
    fade->StartCoroutine(fade->Play());
    // With no fade-in the control is at full opacity as soon as the coroutine starts, before
    // another frame.
    EXPECT_FLOAT_EQ(label->Alpha(), 1.0f);
    At(5.0f);
    EXPECT_FLOAT_EQ(label->Alpha(), 1.0f);

    engine::LogCapture log;
    // An object without a control gives the effect nothing to fade; it has to finish without
    // logging.
    engine::GameObject::Create("Bare")->AddComponent<FadeEffect>();
    Runtime::step();
    EXPECT_EQ(log.count(), 0);
}

TEST_F(Effects, AFromRightSlideStartsJustOffScreen) {
    engine::Screen::SetResolution(800, 600, true);
    auto* panel = Add<GUIControl>("Panel", Pixels(100, 200, 300, 100));
    panel->visible = false;
    DialogueTime::setTime(0.0f);
    auto* slide = panel->gameObject()->AddComponent<SlideEffect>();
    // Stops the run that began when the component was added; Play then starts over with the new
    // direction.
    slide->Stop();
    slide->direction = SlideDirection::FromRight;
    slide->StartCoroutine(slide->Play());
    // The panel stands at x = 100 on a screen 800 wide, so an offset of 700 puts its left edge
    // exactly on the right border.
    EXPECT_EQ(panel->Offset(), Vector2(700, 0));
    EXPECT_TRUE(panel->visible);
    // Half of the 0.3 s slide: half of the 700 is left, and the laid-out rectangle follows at 100
    // + 350.
    At(0.15f);
    EXPECT_EQ(panel->Offset(), Vector2(350, 0));
    EXPECT_EQ(panel->rect(), Rect(450, 200, 300, 100));
    At(0.3f);
    EXPECT_EQ(panel->Offset(), Vector2(0, 0));
}

TEST_F(Effects, AFlashTogglesEveryInterval) {
    auto* label = Add<GUILabel>("Prompt", Pixels(0, 0, 200, 30));
    DialogueTime::setTime(0.0f);
    label->gameObject()->AddComponent<FlashEffect>();
    std::vector<bool> seen;
    for (float t : {0.25f, 0.5f, 0.75f, 1.0f, 1.5f}) {
        At(t);
        seen.push_back(label->visible);
    }
    // The control starts visible and switches at 0.5, 1.0 and 1.5. The sample at 0.75 lies between
    // two switches and repeats the one before.
    EXPECT_THAT(seen, ::testing::ElementsAre(true, false, false, true, false));
}

TEST_F(Effects, ATimerRunsItsBarDownAndFiresOnce) {
    auto* bar = Add<GUIProgressBar>("Timer", Pixels(0, 0, 200, 20));
    // Kept inactive until the handler is attached and the clock is set; the countdown starts when
    // the object is activated.
    bar->gameObject()->SetActive(false);
    auto* timer = bar->gameObject()->AddComponent<TimerEffect>();
    int timeouts = 0;
    timer->TimeoutHandler += engine::Delegate<void()>::Lambda([&] { ++timeouts; });
    DialogueTime::setTime(0.0f);
    bar->gameObject()->SetActive(true);
    EXPECT_FLOAT_EQ(bar->progress, 1.0f);
    // Half of the 5 seconds is gone. The next step jumps straight to the end, which fires the
    // timeout without writing the bar again, so 0.5 remains.
    At(2.5f);
    EXPECT_FLOAT_EQ(bar->progress, 0.5f);
    EXPECT_EQ(timeouts, 0);
    At(5.0f);
    At(6.0f);
    At(7.0f);
    EXPECT_EQ(timeouts, 1);
    EXPECT_FLOAT_EQ(bar->progress, 0.5f) << "the bar keeps its last value";
}

TEST_F(Effects, APausedClockHoldsEveryEffectAndTheTypewriter) {
    // In the custom mode the clock moves only when a test sets it. Here it has to run with the
    // frames, so that the pause is what stops it.
    DialogueTime::setMode(TimeMode::Realtime);
    auto* fading = Add<GUILabel>("Fading", Pixels(0, 0, 200, 30));
    fading->gameObject()->AddComponent<FadeEffect>();
    auto* bar = Add<GUIProgressBar>("Timer", Pixels(0, 40, 200, 20));
    bar->gameObject()->AddComponent<TimerEffect>();
    auto* typed = Add<GUILabel>("Typed", Pixels(0, 80, 400, 30));
    typed->text = "A line that types for a while";
    typed->gameObject()->AddComponent<TypewriterEffect>();
    Runtime::step(6);
    DialogueTime::setIsPaused(true);
    const float alpha = fading->Alpha();
    const float progress = bar->progress;
    const int shown = typed->CharactersShown();
    // These three checks make sure that each effect is under way before the pause; otherwise
    // unchanged values would prove nothing.
    ASSERT_GT(alpha, 0.0f);
    ASSERT_LT(progress, 1.0f);
    ASSERT_GT(shown, 1);
    Runtime::step(120);
    EXPECT_EQ(fading->Alpha(), alpha);
    EXPECT_EQ(bar->progress, progress);
    EXPECT_EQ(typed->CharactersShown(), shown);
    DialogueTime::setIsPaused(false);
    Runtime::step(6);
    EXPECT_GT(typed->CharactersShown(), shown);
}

class Typewriter : public LegacyGUITest {
protected:
    void SetUp() override {
        LegacyGUITest::SetUp();
        AddMainCamera();
        label = Add<GUILabel>("Line", Pixels(0, 0, 600, 40));
        DialogueTime::setTime(0.0f);
    }
    // The text is set first because the typewriter starts on the label as soon as it is added. A
    // test that wants other settings from the start has to stop it and play again.
    TypewriterEffect* Type(std::string text) {
        label->text = std::move(text);
        return label->gameObject()->AddComponent<TypewriterEffect>();
    }
    GUILabel* label = nullptr;
};

TEST_F(Typewriter, FiftyCharactersPerSecondShowOneCharacterEveryFiftiethOfASecond) {
    auto* typewriter = Type("Hello");
    typewriter->audioClip = engine::AudioClip::Create("tick", 0.01f);
    EXPECT_TRUE(typewriter->IsPlaying());
    EXPECT_EQ(label->CharactersShown(), 1);
    EXPECT_EQ(engine::AudioLog::ForClip("tick").size(), 0u) << "no sound for the first character";
    // A step takes 1/50 = 0.02 s and the first character is there at time 0, so the fifth comes at
    // 0.08. At 0.01 and 0.07 no step is due. Each time is set in its own frame.
    const std::pair<float, int> timeline[] = {{0.01f, 1}, {0.02f, 2}, {0.04f, 3}, {0.06f, 4}, {0.07f, 4}, {0.08f, 5}};
    for (auto [t, shown] : timeline) {
        At(t);
        EXPECT_EQ(label->CharactersShown(), shown) << t;
    }
    EXPECT_FALSE(typewriter->IsPlaying());
    EXPECT_FALSE(label->IsPartial());
    // The character that completes the line makes no sound.
    EXPECT_EQ(engine::AudioLog::ForClip("tick").size(), 3u);  // characters 2, 3 and 4
}

TEST_F(Typewriter, ATagCostsOneStepAndKeepsTheLabelBalanced) {
    // Counts are bytes into the text, tags included. "<b>" takes 0 to 3 and pushes its close;
    // "</b>" takes 5 to 9 and pops it. A colour tag right after a bold one goes in the same step
    // (3 + 17 = 20), while an italic one waits for the next. "< b" and "<bc" are no tags and
    // advance by one. The two bytes of an accented letter go together, so a partial text never
    // ends inside it.
    struct Case {
        const char* text;
        int from;
        std::vector<std::string> tagsBefore;
        int to;
        std::vector<std::string> tagsAfter;
    } cases[] = {
        {"Hi", 0, {}, 1, {}},
        {"<b>Hi</b>", 0, {}, 3, {"</b>"}},
        {"<b>Hi</b>", 5, {"</b>"}, 9, {}},
        {"<i>x</i>", 0, {}, 3, {"</i>"}},
        {"<color=#ff0000ff>Red</color>", 0, {}, 17, {"</color>"}},
        {"<color=#ff0000ff>Red</color>", 20, {"</color>"}, 28, {}},
        {"<b><color=#00ff00ff>x", 0, {}, 20, {"</b>", "</color>"}},
        {"<b><i>x", 0, {}, 3, {"</b>"}},
        {"< b", 0, {}, 1, {}},
        {"a<bc", 1, {}, 2, {}},
        {"\xC3\xA9t\xC3\xA9", 0, {}, 2, {}},  // a whole UTF-8 character
    };
    for (const Case& c : cases) {
        // A new label for each case, since the open tags and the shown count stay on a label.
        // AdvanceCharacter is static and needs no running effect.
        auto* label = engine::GameObject::Create("Probe")->AddComponent<GUILabel>();
        label->text = c.text;
        for (const auto& tag : c.tagsBefore) label->PushClosingTag(tag);
        label->SetCharactersShown(c.from);
        TypewriterEffect::AdvanceCharacter(label);
        EXPECT_EQ(label->CharactersShown(), c.to) << c.text << " from " << c.from;
        EXPECT_EQ(label->closingTags(), c.tagsAfter) << c.text << " from " << c.from;
        engine::Object::DestroyImmediate(label->gameObject());
    }
}

TEST_F(Typewriter, PartialTextOfABoldStartEndsWithTheBoldClose) {
    Type("<b>Bold</b> text");
    // The first step takes the opening tag alone, so no letter is visible yet.
    EXPECT_EQ(label->CharactersShown(), 3);
    At(0.02f);
    EXPECT_EQ(label->CharactersShown(), 4);
    // The clock stays at 0.02, so this frame types nothing more and draws the four characters
    // already counted.
    Runtime::step();
    EXPECT_NE(GUIDrawList::Find(GUIDrawKind::Label, "<b>B</b>"), nullptr);
    // The line takes 11 steps: two tags, four bold letters and five characters after them. The
    // first was done at time 0, so 20 frames are more than enough.
    for (int frame = 2; frame <= 20; ++frame) At(0.02f * static_cast<float>(frame));  // a step a frame
    EXPECT_TRUE(label->closingTags().empty());
    EXPECT_NE(GUIDrawList::Find(GUIDrawKind::Label, "<b>Bold</b> text"), nullptr);
}

TEST_F(Typewriter, AtZeroCharactersPerSecondItWaitsForStop) {
    label->text = "Slow";
    auto* typewriter = label->gameObject()->AddComponent<TypewriterEffect>();
    // Ends the run started at the default speed. The new Play begins again at one character and
    // finds the speed of 0.
    typewriter->Stop();
    typewriter->charactersPerSecond = 0.0f;
    typewriter->StartCoroutine(typewriter->Play());
    At(100.0f);
    EXPECT_EQ(label->CharactersShown(), 1);
    // Stop shows the rest of the line at once, which is the way out when no further step ever
    // comes due.
    typewriter->Stop();
    EXPECT_EQ(label->CharactersShown(), 4);
    EXPECT_FALSE(typewriter->IsPlaying());
}

TEST_F(Typewriter, DisablingTheObjectCompletesTheLine) {
    Type("<i>Interrupted</i>");
    // One step after the opening tag, so its close is still pending when the object is disabled.
    // Disabling must finish the line and clear that tag, as no later step will do it.
    At(0.02f);
    ASSERT_FALSE(label->closingTags().empty());
    label->gameObject()->SetActive(false);
    EXPECT_EQ(label->CharactersShown(), static_cast<int>(label->text.size()));
    EXPECT_TRUE(label->closingTags().empty());
}

// Counts the continues a continue button asks of it.
class ContinueCountingUI : public AbstractDialogueUI {
public:
    // The test needs only OnContinue, so this UI offers no controls.
    AbstractUIRoot* UIRoot() override { return nullptr; }
    AbstractDialogueUIControls* DialogueControls() override { return nullptr; }
    AbstractUIQTEControls* QTEControls() override { return nullptr; }
    AbstractUIAlertControls* AlertControls() override { return nullptr; }
    void OnContinue() override { ++continues; }
    int continues = 0;
};

TEST_F(Typewriter, AContinuePressCompletesTheLineThenContinues) {
    auto* typewriter = Type("A long line to read");
    auto* ui = engine::GameObject::Create("UI")->AddComponent<ContinueCountingUI>();
    auto* fastForward = engine::GameObject::Create("Continue")->AddComponent<ContinueButtonFastForward>();
    fastForward->dialogueUI = ui;
    fastForward->typewriterEffect = typewriter;
    auto* button = Add<GUIButton>("Continue Button", Pixels(500, 700, 100, 40));
    button->text = "Continue";
    // A click sends this message to the target's object, where ContinueButtonFastForward receives
    // it. That component decides between finishing the line and passing the continue on to the UI.
    button->message = "OnFastForward";
    button->target = fastForward->transform();
    // The button has to be drawn once before the driver can find it by its text. The clock stays
    // at 0, so the line is still being typed at the first click.
    Runtime::step();

    ASSERT_TRUE(engine::UIDriver::ClickButton("Continue"));
    EXPECT_FALSE(typewriter->IsPlaying());
    EXPECT_EQ(label->CharactersShown(), static_cast<int>(label->text.size()));
    // The first press is used up by completing the line. With the typewriter no longer playing,
    // the second goes through to the UI.
    EXPECT_EQ(ui->continues, 0);
    ASSERT_TRUE(engine::UIDriver::ClickButton("Continue"));
    EXPECT_EQ(ui->continues, 1);
}

}  // namespace
}  // namespace dialogue
