// The toolkit's layout, drawing, images, buttons and navigation.

#include <cmath>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "dialogue/core/conversation/FormattedText.h"
#include "dialogue/ui/legacy/GUIButton.h"
#include "dialogue/ui/legacy/GUIImage.h"
#include "dialogue/ui/legacy/GUILabel.h"
#include "dialogue/ui/legacy/UnityGUITools.h"
#include "dialogue/ui/legacy/tests/LegacyGUIFixture.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioLog.h"
#include "engine/device/Application.h"
#include "engine/gui/GUI.h"
#include "engine/gui/GUIDrawList.h"
#include "engine/input/InputSettings.h"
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
using testing::ClickReceiver;
using testing::LegacyGUITest;

class Toolkit : public LegacyGUITest {};

// The first two constructor arguments are the origin in the area and the point of the rectangle
// placed on it. In the first case the bottom-right corner sits on the area's: x = 1024 - 100 =
// 924, and half of 768 is 384 for both y and height. The centred case gives (1024 - 200) / 2 = 412
// and (768 - 100) / 2 = 334. In the offset case x starts at the top centre, 512, and adds a
// quarter of 1024, giving 768.
TEST(ScaledRectTest, ResolvesAgainstTheAreaByOriginAlignmentAndMinimums) {
    const Vector2 area(1024, 768);
    struct Case {
        ScaledRect rect;
        Rect expected;
    } cases[] = {
        {ScaledRect(ScaledRectAlignment::BottomRight, ScaledRectAlignment::BottomRight, ScaledValue::zero,
                    ScaledValue::zero, ScaledValue::FromPixelValue(100), ScaledValue::FromNormalizedValue(0.5f)),
         Rect(924, 384, 100, 384)},
        // The minimum pixel width wins over a smaller scaled width.
        {ScaledRect(ScaledRectAlignment::TopLeft, ScaledRectAlignment::TopLeft, ScaledValue::zero, ScaledValue::zero,
                    ScaledValue::FromNormalizedValue(0.1f), ScaledValue::FromPixelValue(20), 300, 0),
         Rect(0, 0, 300, 20)},
        {ScaledRect::FromOrigin(ScaledRectAlignment::MiddleCenter, ScaledValue::FromPixelValue(200),
                                ScaledValue::FromPixelValue(100)),
         Rect(412, 334, 200, 100)},
        // Offsets follow the area too; an alignment outside the nine counts as TopLeft.
        {ScaledRect(ScaledRectAlignment::TopCenter, static_cast<ScaledRectAlignment>(42),
                    ScaledValue::FromNormalizedValue(0.25f), ScaledValue::FromPixelValue(10),
                    ScaledValue::FromPixelValue(50), ScaledValue::FromPixelValue(50)),
         Rect(768, 10, 50, 50)},
        {ScaledRect::wholeScreen, Rect(0, 0, 1024, 768)},
    };
    for (const Case& c : cases) EXPECT_EQ(c.rect.GetPixelRect(area), c.expected);
}

// Each write is followed by a check of the object it was copied from, so a shared value underneath
// would show up as a changed wholeScreen or a changed first copy. A null source yields a rectangle
// that resolves to zero size at the area's corner.
TEST(ScaledRectTest, SharedInstancesAreConstantsAndCopiesNeverAlias) {
    ScaledRect copy = ScaledRect::CopyFrom(&ScaledRect::wholeScreen);
    copy.width.value = 0.5f;
    EXPECT_EQ(ScaledRect::wholeScreen.width.value, 1.0f);
    ScaledRect other = copy;
    other.width.value = 0.25f;
    EXPECT_EQ(copy.width.value, 0.5f);
    EXPECT_EQ(other.width.value, 0.25f);
    EXPECT_EQ(ScaledRect::CopyFrom(nullptr).GetPixelRect(Vector2(10, 10)), Rect(0, 0, 0, 0));
}

// One zero dimension is enough to drop the window size as a whole: the height of 200 is ignored
// too, and the panel gets the full 1024 by 768.
TEST_F(Toolkit, AZeroWindowWidthLaysOutInTheScreen) {
    auto* panel = Add<GUIControl>("Panel", ScaledRect::wholeScreen);
    panel->setWindowSize(Vector2(0, 200));
    panel->Refresh();
    panel->UpdateLayout();
    EXPECT_EQ(panel->rect(), Rect(0, 0, 1024, 768));
}

// The footer's top edge at y = 600 is the line to fit above. Moving keeps the body's height of
// 200, so its top becomes 600 - 200 = 400. Stretching keeps its top at 100 and makes the height
// 600 - 100 = 500.
TEST_F(Toolkit, FitAboveMovesTheControlOrStretchesItsBottomEdge) {
    auto* footer = Add<GUIControl>("Footer", Pixels(0, 600, 1024, 100));
    auto* body = Add<GUIControl>("Body", Pixels(0, 100, 1024, 200));
    body->fit = Fit{};
    body->fit->above = footer;
    body->fit->expandToFit = false;
    root->ManualRefresh();
    Runtime::step();
    EXPECT_EQ(body->rect(), Rect(0, 400, 1024, 200));  // moved, same size

    body->fit->expandToFit = true;
    // The refresh lays the body out from its own rectangle again, so stretching starts from y =
    // 100 and not from the 400 left by the move. Starting from 400 would give a height of only
    // 200.
    root->ManualRefresh();
    Runtime::step();
    EXPECT_EQ(body->rect(), Rect(0, 100, 1024, 500));  // only the bottom edge moved
}

TEST_F(Toolkit, OutlineDrawsFourShadowCopiesThenTheText) {
    auto* label = Add<GUILabel>("Line", Pixels(100, 100, 300, 40));
    label->text = "Hello";
    label->textStyle = TextStyle::Outline;
    label->textStyleColor = engine::Color::red;
    Runtime::step();
    const auto labels = GUIDrawList::FindAll(GUIDrawKind::Label);
    // Fatal on a mismatch, because the loop below indexes five entries.
    ASSERT_EQ(labels.size(), 5u);
    // Listed in drawing order. The unshifted text has to come last, or a shadow copy would cover
    // it.
    const Vector2 offsets[] = {{1, 1}, {1, -1}, {-1, 1}, {-1, -1}, {0, 0}};
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(labels[i]->screenRect, Rect(100 + offsets[i].x, 100 + offsets[i].y, 300, 40)) << i;
        EXPECT_EQ(labels[i]->text, "Hello");
    }
    // The shadow copies take textStyleColor, while the final text keeps the white of its own
    // style.
    EXPECT_EQ(labels[0]->textColor, engine::Color::red);
    EXPECT_EQ(labels[4]->textColor, engine::Color::white);
}

// An alpha of 0.999 already counts as opaque, so it is drawn as 1.0 and not as 0.999. With 0.5 the
// label fades only in play mode; outside it the text stays at full strength, whatever alpha is
// set.
TEST_F(Toolkit, AlphaReplacesTheGUIColourOnlyBelowTheThresholdAndInPlay) {
    auto* label = Add<GUILabel>("Line", Pixels(0, 0, 200, 30));
    label->text = "Fading";
    struct Case {
        float alpha;
        bool playing;
        float drawnAlpha;
    } cases[] = {{0.999f, true, 1.0f}, {1.0f, true, 1.0f}, {0.5f, false, 1.0f}, {0.5f, true, 0.5f}};
    for (const Case& c : cases) {
        label->setAlpha(c.alpha);
        engine::Application::setIsPlaying(c.playing);
        Runtime::step();
        const auto* drawn = GUIDrawList::Find(GUIDrawKind::Label, "Fading");
        ASSERT_NE(drawn, nullptr);
        EXPECT_FLOAT_EQ(drawn->color.a, c.drawnAlpha) << c.alpha << " " << c.playing;
    }
    // The playing flag belongs to the application, not to this label, so the test ends with it on
    // whatever the order of the cases above.
    engine::Application::setIsPlaying(true);
}

TEST(UnityGUIToolsTest, FormattingAppliesItalicsAndTheFirstEmphasis) {
    EXPECT_EQ(UnityGUITools::ApplyBold(engine::FontStyle::Italic), engine::FontStyle::BoldAndItalic);
    EXPECT_EQ(UnityGUITools::ApplyBold(engine::FontStyle::Normal), engine::FontStyle::Bold);
    EXPECT_EQ(UnityGUITools::ApplyItalic(engine::FontStyle::Bold), engine::FontStyle::BoldAndItalic);

    engine::GUIStyle style;
    // Starting from italic shows that formatting adds to the style already there: the bold of the
    // first emphasis gives BoldAndItalic, not Bold. The second emphasis covers the same two
    // characters, yet neither its red nor its missing bold has an effect.
    style.fontStyle = engine::FontStyle::Italic;
    FormattedText bold("Hi", {FormattedText::Emphasis(0, 2, engine::Color::green, true, false, false),
                              FormattedText::Emphasis(0, 2, engine::Color::red, false, false, false)});
    UnityGUITools::ApplyFormatting(&bold, &style);
    EXPECT_EQ(style.fontStyle, engine::FontStyle::BoldAndItalic);
    EXPECT_EQ(style.normal.textColor, engine::Color::green);

    engine::GUIStyle plain;
    // The italic flag works without any emphasis in the list.
    FormattedText italic("Hi", {}, true);
    UnityGUITools::ApplyFormatting(&italic, &plain);
    EXPECT_EQ(plain.fontStyle, engine::FontStyle::Italic);
    // A null text is accepted, and the caller gets back the very style it passed in.
    EXPECT_EQ(UnityGUITools::ApplyFormatting(nullptr, &plain), &plain);
}

TEST_F(Toolkit, FormattedTextStylesTheLabelAtTheNextLayout) {
    auto* label = Add<GUILabel>("Line", Pixels(0, 0, 300, 30));
    // The emphasis spans characters 0 to 5, the whole of "Shout". The label has one style for all
    // its text, so bold and red show up on the drawn command itself.
    label->SetFormattedText(FormattedText("Shout", {FormattedText::Emphasis(0, 5, engine::Color::red, true, false,
                                                                            false)}));
    Runtime::step();
    const auto* drawn = GUIDrawList::Find(GUIDrawKind::Label, "Shout");
    ASSERT_NE(drawn, nullptr);
    EXPECT_EQ(drawn->fontStyle, engine::FontStyle::Bold);
    EXPECT_EQ(drawn->textColor, engine::Color::red);

    // Plain text must also drop the earlier emphasis; if the style were kept, "Calm" would still
    // come out bold.
    label->SetUnformattedText("Calm");
    Runtime::step();
    EXPECT_EQ(GUIDrawList::Find(GUIDrawKind::Label, "Calm")->fontStyle, engine::FontStyle::Normal);
}

TEST_F(Toolkit, WithAClickKeyOtherThanSpaceATypedSpaceDrawsNoChildren) {
    auto* panel = Add<GUIControl>("Panel", ScaledRect::wholeScreen);
    panel->navigation = Navigation{};
    panel->navigation->enabled = true;
    panel->navigation->clickKey = engine::KeyCode::Return;
    panel->navigation->clickButton = "Fire1";  // the set-up's Submit also answers the space key
    auto* button = Add<GUIButton>("OK", Pixels(10, 10, 100, 30), panel->gameObject());
    button->text = "OK";
    // The button has no target, so a click would be sent to its own object. The receiver sits
    // there to catch it.
    auto* receiver = button->gameObject()->AddComponent<ClickReceiver>();
    panel->navigation->buttons = {button};

    Runtime::step();
    // Shows that the button is drawn in an ordinary frame, so the empty receiver at the end does
    // not come from a button that was missing all along.
    EXPECT_EQ(GUIDrawList::Count(GUIDrawKind::Button), 1);
    // Pressing the space bar produces both a key press and a typed character, so both are injected
    // to stand for one real stroke.
    engine::InputInjection::TapKey(engine::KeyCode::Space);
    engine::InputInjection::TypeText(" ");
    Runtime::step();
    EXPECT_TRUE(receiver->senders.empty());
}

// A texture 256 wide with frames of 64 has 4 frames, each a quarter of its width. At 2 frames per
// second a step takes 0.5 seconds; a rate of 0 still animates, with one step every 20 seconds.
TEST_F(Toolkit, AStripAnimatesOnTheDialogueClockFrameAfterFrame) {
    struct Case {
        float fps;
        float interval;
    } cases[] = {{2.0f, 0.5f}, {0.0f, 20.0f}};
    for (const Case& c : cases) {
        // Step times are counted from zero, so the second case needs the clock put back before its
        // image is made.
        DialogueTime::setTime(0.0f);
        auto* image = Add<GUIImage>("Strip", Pixels(0, 0, 64, 64));
        image->image->texture = engine::Texture2D::Create(256, 64);
        image->animation.animate = true;
        image->animation.frameWidth = 64;
        image->animation.framesPerSecond = c.fps;
        image->Refresh();
        root->ManualRefresh();  // a new child
        EXPECT_EQ(image->animation.frameCount(), 4);
        EXPECT_FLOAT_EQ(image->animation.frameFraction(), 0.25f);
        At(c.interval - 0.01f);
        EXPECT_EQ(GUIDrawList::Count(GUIDrawKind::Texture), 0) << "nothing shows before the first step";
        std::vector<float> us;
        for (int step = 1; step <= 4; ++step) {
            At(c.interval * static_cast<float>(step));
            const auto drawn = GUIDrawList::FindAll(GUIDrawKind::Texture);
            ASSERT_EQ(drawn.size(), 1u);
            EXPECT_FLOAT_EQ(drawn[0]->texCoords.width, 0.25f);
            us.push_back(drawn[0]->texCoords.x);
            // Halfway to the next step, for example at 0.75 seconds for a step made at 0.5, the
            // picture must not have changed.
            At(c.interval * (static_cast<float>(step) + 0.5f));
            EXPECT_FLOAT_EQ(GUIDrawList::FindAll(GUIDrawKind::Texture)[0]->texCoords.x, us.back()) << "between steps";
        }
        // The first step shows the second frame, at 0.25, and the fourth wraps round to the frame
        // at 0.
        EXPECT_THAT(us, ::testing::ElementsAre(0.25f, 0.5f, 0.75f, 0.0f)) << c.fps;
        // Removes the strip before the next case, whose check for exactly one drawn texture would
        // otherwise count this one as well.
        engine::Object::DestroyImmediate(image->gameObject());
    }
}

TEST_F(Toolkit, AnImageDrawsTintedAtItsAlphaAndRestoresTheGUIColour) {
    auto* image = Add<GUIImage>("Picture", Pixels(100, 100, 50, 40));
    image->image->texture = engine::Texture2D::Create(50, 40);
    // The offset is added to the control's corner, giving 100 + 10 and 100 + 5. A width and height
    // of zero take the texture's own size, 50 by 40, and the picture is not cut off at the
    // control's edge.
    image->image->pixelRect = Rect(10, 5, 0, 0);
    image->image->color = engine::Color::red;
    image->setAlpha(0.5f);
    // Added after the image, so a tint or alpha left behind in the GUI colour would show up on
    // this label.
    auto* after = Add<GUILabel>("After", Pixels(0, 0, 100, 20));
    after->text = "After";
    Runtime::step();
    const auto textures = GUIDrawList::FindAll(GUIDrawKind::Texture);
    ASSERT_EQ(textures.size(), 1u);
    EXPECT_EQ(textures[0]->screenRect, Rect(110, 105, 50, 40));
    EXPECT_EQ(textures[0]->color, engine::Color(1, 0, 0, 0.5f));
    EXPECT_EQ(GUIDrawList::Find(GUIDrawKind::Label, "After")->color, engine::Color::white);
}

// Gives each test one button covering x 100 to 220 and y 100 to 140, and a receiver on a separate
// object. The two are not connected here: a test that wants clicks to reach the receiver sets the
// target itself.
class Buttons : public LegacyGUITest {
protected:
    void SetUp() override {
        LegacyGUITest::SetUp();
        AddMainCamera();
        button = Add<GUIButton>("Buy", Pixels(100, 100, 120, 40));
        button->text = "Buy";
        receiver = engine::GameObject::Create("Shop")->AddComponent<ClickReceiver>();
    }
    GUIButton* button = nullptr;
    ClickReceiver* receiver = nullptr;
};

TEST_F(Buttons, HoverSoundPlaysOncePerEntry) {
    button->hoverSound = engine::AudioClip::Create("hover", 0.1f);
    // The point lies inside the button. Three frames with the mouse resting there must give one
    // sound, and only leaving for (500, 500) and coming back gives the second.
    MoveMouseTo({150, 120});
    Runtime::step(3);
    EXPECT_EQ(engine::AudioLog::ForClip("hover").size(), 1u);
    MoveMouseTo({500, 500});
    Runtime::step();
    MoveMouseTo({150, 120});
    Runtime::step();
    EXPECT_EQ(engine::AudioLog::ForClip("hover").size(), 2u);
}

// Walks up the order of precedence one click at a time. With nothing set the button passes itself;
// a parameter replaces that; data replaces the parameter, which is still set during the third
// click.
TEST_F(Buttons, TheArgumentIsDataElseParameterElseTheButton) {
    auto* own = button->gameObject()->AddComponent<ClickReceiver>();
    button->Click();  // no target: its own object, with itself
    ASSERT_EQ(own->senders.size(), 1u);
    EXPECT_EQ(own->senders[0], button);

    button->target = receiver->transform();
    button->message = "OnPick";
    button->parameter = "by parameter";
    button->Click();
    button->data = engine::reflection::Value(std::string("by data"));
    button->Click();
    EXPECT_THAT(receiver->picks, ::testing::ElementsAre("by parameter", "by data"));

    // A message that the target has no method for is dropped silently, so the capture stays empty.
    button->message = "NoSuchMethod";
    engine::LogCapture log;
    button->Click();
    EXPECT_EQ(log.count(), 0);
}

TEST_F(Buttons, AClickDeliversTheMessageOnlyWhileClickable) {
    button->target = receiver->transform();
    button->clickSound = engine::AudioClip::Create("click", 0.1f);
    Runtime::step();
    ASSERT_TRUE(engine::UIDriver::ClickButton("Buy"));
    EXPECT_EQ(receiver->senders.size(), 1u);
    EXPECT_EQ(engine::AudioLog::ForClip("click").size(), 1u);

    button->clickable = false;
    Runtime::step();
    const auto* drawn = GUIDrawList::Find(GUIDrawKind::Button, "Buy");
    ASSERT_NE(drawn, nullptr);
    EXPECT_FALSE(drawn->enabled);
    // The button is still drawn, but disabled. The proof is the receiver's count, which stays at 1
    // from the earlier click.
    engine::UIDriver::ClickButton("Buy");
    EXPECT_EQ(receiver->senders.size(), 1u);
}

TEST_F(Buttons, AnUnclickableButtonShowsItsDisabledPictureOrItsTextOrNothing) {
    button->clickable = false;
    button->disabled.texture = engine::Texture2D::Create(8, 8);
    Runtime::step();
    EXPECT_EQ(GUIDrawList::Count(GUIDrawKind::Texture), 1);
    EXPECT_EQ(GUIDrawList::Count(GUIDrawKind::Button), 0);

    button->disabled.texture = nullptr;
    // Text made only of spaces counts as no text, so with the disabled picture gone there is
    // nothing left to draw for the button.
    button->SetUnformattedText("   ");
    Runtime::step();
    EXPECT_TRUE(GUIDrawList::commands().empty() ||
                (GUIDrawList::Count(GUIDrawKind::Button) == 0 && GUIDrawList::Count(GUIDrawKind::Texture) == 0));
}

TEST_F(Buttons, TheInputTriggerClicks) {
    button->target = receiver->transform();
    button->trigger.key = engine::KeyCode::B;
    engine::InputInjection::TapKey(engine::KeyCode::B);
    Runtime::step();
    EXPECT_EQ(receiver->senders.size(), 1u);
}

// Sets up a menu of three buttons at y = 10, 60 and 110, each 40 high. Hover focus is off and the
// mouse is parked away from them, so focus changes come from the input a test injects. The buttons
// list and the navigation list are filled together, so an index means the same button in both.
class NavigationTest : public LegacyGUITest {
protected:
    void SetUp() override {
        LegacyGUITest::SetUp();
        panel = Add<GUIControl>("Menu", ScaledRect::wholeScreen);
        panel->navigation = Navigation{};
        panel->navigation->enabled = true;
        panel->navigation->focusOnMouseHover = false;
        MoveMouseTo({1000, 750});
        for (int i = 0; i < 3; ++i) {
            const std::string name = "Choice " + std::to_string(i + 1);
            auto* b = Add<GUIButton>(name.c_str(), Pixels(10, 10 + 50.0f * static_cast<float>(i), 200, 40),
                                     panel->gameObject());
            b->text = name;
            b->target = receiverObject()->transform();
            buttons.push_back(b);
            panel->navigation->buttons.emplace_back(b);
        }
    }

    // Created on the first call and reused afterwards, so the three buttons share one receiver and
    // the recorded sender tells which of them was clicked.
    engine::GameObject* receiverObject() {
        if (!receiver) receiver = engine::GameObject::Create("Receiver")->AddComponent<ClickReceiver>();
        return receiver->gameObject();
    }
    Navigation& nav() { return *panel->navigation; }

    GUIControl* panel = nullptr;
    std::vector<GUIButton*> buttons;
    ClickReceiver* receiver = nullptr;
};

// With only the middle button clickable, a move forward from 1 passes over 2 and 0 and comes back
// to 1; a move backward does the same the other way round.
TEST_F(NavigationTest, FocusMovesOnlyToClickableButtonsAndReturnsWhenThereIsNone) {
    buttons[0]->clickable = false;
    buttons[2]->clickable = false;
    nav().current = 1;
    nav().MoveFocus(+1);
    EXPECT_EQ(nav().current, 1);
    nav().MoveFocus(-1);
    EXPECT_EQ(nav().current, 1);

    buttons[1]->clickable = false;
    nav().current = 2;
    nav().MoveFocus(+1);
    EXPECT_EQ(nav().current, 2);
    // An index past the end has no button to name, so the focused name is empty. The next move
    // must bring the index back into 0 to 2.
    nav().current = 7;  // not clamped when the buttons change
    EXPECT_EQ(nav().FocusedControlName(), "");
    nav().MoveFocus(-1);  // never back at its start: the walk gives up after its steps
    EXPECT_GE(nav().current, 0);
    EXPECT_LT(nav().current, 3);
}

// The first button is preferred when it can be used. With it unclickable and the second hidden,
// the search reaches index 2. Before the last call the second button is the only one both visible
// and clickable, so focus is on 1.
TEST_F(NavigationTest, FocusFirstControlSearchesOnFromTheSecondButtonWrapping) {
    nav().FocusFirstControl();
    EXPECT_EQ(nav().current, 0);
    buttons[0]->clickable = false;
    buttons[1]->visible = false;
    nav().FocusFirstControl();
    EXPECT_EQ(nav().current, 2);
    buttons[2]->clickable = false;
    buttons[0]->clickable = true;
    nav().current = 1;
    buttons[0]->clickable = false;
    buttons[1]->visible = true;
    nav().FocusFirstControl();
    EXPECT_EQ(nav().current, 1);
}

// Each scroll counts one unit upwards. Four of them leave the focus at 0, and the fifth completes
// a step back, which wraps from 0 to 2. The sixth begins a new sum and is too small to move
// anything.
TEST_F(NavigationTest, WheelMovementAccumulatesToOneStep) {
    Runtime::step();
    for (int i = 0; i < 4; ++i) {
        engine::InputInjection::ScrollMouse({0, 1.0f});  // up: the event's delta is -1
        Runtime::step();
        EXPECT_EQ(nav().current, 0) << i;
    }
    engine::InputInjection::ScrollMouse({0, 1.0f});
    Runtime::step();
    EXPECT_EQ(nav().current, 2);  // one step back, wrapped
    engine::InputInjection::ScrollMouse({0, 1.0f});
    Runtime::step(2);
    EXPECT_EQ(nav().current, 2);  // the sum started again
}

// The stick is pushed at 10 seconds and held. The focus moves at once, stays put at 10.5 and 10.9,
// then moves again at 11 and 12, the last move wrapping from 2 to 0.
TEST_F(NavigationTest, AHeldStickMovesAtOnceThenEveryRepeatDelay) {
    engine::InputAxis stick;
    stick.name = "Stick";
    stick.type = engine::AxisType::JoystickAxis;
    // The axis has to be defined before navigation reads it, since an unknown name just reads as
    // centred.
    engine::InputSettings::AddAxis(stick);
    nav().axis = "Stick";
    Runtime::step();
    DialogueTime::setTime(10.0f);
    engine::InputInjection::SetAxisRaw("Stick", -1.0f);  // down, inverted: next
    Runtime::step();
    EXPECT_EQ(nav().current, 1);
    At(10.5f);
    At(10.9f);
    EXPECT_EQ(nav().current, 1);
    At(11.0f);
    EXPECT_EQ(nav().current, 2);
    At(12.0f);
    EXPECT_EQ(nav().current, 0);
}

TEST_F(NavigationTest, AnUndefinedAxisReadsCentredWithoutErrors) {
    nav().axis = "No Such Axis";
    Runtime::step();
    // Capturing starts after the first frame, so the count covers the three frames stepped below.
    engine::LogCapture log;
    Runtime::step(3);
    EXPECT_EQ(log.count(), 0);
    EXPECT_EQ(nav().current, 0);
}

TEST_F(NavigationTest, DownThenSpaceClicksTheSecondButtonOnce) {
    Runtime::step();
    engine::InputInjection::TapKey(engine::KeyCode::DownArrow);
    Runtime::step(30);  // the key's own axis settles too
    EXPECT_EQ(nav().current, 1);
    // The space bar arrives as a key press and a typed character, and Submit answers it as well.
    // Together they must still make one click.
    engine::InputInjection::TapKey(engine::KeyCode::Space);
    engine::InputInjection::TypeText(" ");
    Runtime::step(3);
    ASSERT_EQ(receiver->senders.size(), 1u);
    EXPECT_EQ(receiver->senders[0], buttons[1]);
}

TEST_F(NavigationTest, TheClickButtonClicksTheFocusedButton) {
    Runtime::step();
    // Press and release fall in separate frames and must add up to one click. The focus has not
    // moved, so it goes to the first button.
    engine::InputInjection::PressButton("Submit");
    Runtime::step();
    engine::InputInjection::ReleaseButton("Submit");
    Runtime::step();
    ASSERT_EQ(receiver->senders.size(), 1u);
    EXPECT_EQ(receiver->senders[0], buttons[0]);
}

TEST_F(NavigationTest, HoverFocusesTheButtonUnderTheMouse) {
    nav().focusOnMouseHover = true;
    // The third button covers x 10 to 210 and y 110 to 150, so this point lies on index 2.
    MoveMouseTo({50, 125});
    Runtime::step();
    EXPECT_EQ(nav().current, 2);
}

}  // namespace
}  // namespace dialogue
