// The immediate-mode controls answering injected input and drawing into the frame's draw list.

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/gui/GUI.h"
#include "engine/gui/GUIDrawList.h"
#include "engine/gui/GUIUtility.h"
#include "engine/log/Debug.h"
#include "engine/render/Texture2D.h"
#include "engine/tests/gui_fixture.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using testing::GUITest;

// Drives the immediate-mode controls with injected input and reads the results from return values
// and from the frame's draw list. A script added by a test runs once in each pass of a frame:
// layout, one pass per input event, then repaint. Controls keep no values of their own, so scripts
// feed each result back in as the next argument. Input is injected first and takes effect when the
// runtime steps. Between frames the state to watch is the hot control, which owns the mouse, and
// the keyboard focus.
class GUIControls : public GUITest {};

TEST_F(GUIControls, PassesAreLayoutThenOnePerInputEventThenRepaint) {
    std::vector<EventType> seen;
    Script([&] { seen.push_back(Event::current()->type); });
    Runtime::step();
    EXPECT_THAT(seen, ElementsAre(EventType::Layout, EventType::Repaint));
    seen.clear();
    // Moving the mouse raises no event of its own; the list below holds only the press and the two
    // edges of the key.
    MoveTo({10, 10});
    InputInjection::PressMouseButton(0);
    InputInjection::TapKey(KeyCode::A);
    Runtime::step();
    EXPECT_THAT(seen, ElementsAre(EventType::Layout, EventType::MouseDown, EventType::KeyDown, EventType::KeyUp,
                                  EventType::Repaint));
    // Outside a pass there is no current event, so code that reads it must run within a script.
    EXPECT_EQ(Event::current(), nullptr);
}

TEST_F(GUIControls, KeyEventsComeOnTheFramesOfTheirEdgesInKeyCodeOrder) {
    std::vector<std::string> seen;
    Script([&] {
        const Event* e = Event::current();
        if (e->type == EventType::KeyDown || e->type == EventType::KeyUp)
            seen.push_back(std::string(e->type == EventType::KeyDown ? "down " : "up ") +
                           std::to_string(static_cast<int>(e->keyCode)));
    });
    const std::string a = std::to_string(static_cast<int>(KeyCode::A));
    const std::string b = std::to_string(static_cast<int>(KeyCode::B));
    const std::string z = std::to_string(static_cast<int>(KeyCode::Z));
    auto frame = [&] {
        seen.clear();
        Runtime::step();
        return seen;
    };
    InputInjection::PressKey(KeyCode::Z);
    InputInjection::PressKey(KeyCode::A);
    // Z was pressed first, but events within a frame are sorted by key code.
    EXPECT_THAT(frame(), ElementsAre("down " + a, "down " + z));
    EXPECT_THAT(frame(), ElementsAre()) << "held keys raise nothing more";
    InputInjection::ReleaseKey(KeyCode::Z);
    InputInjection::TapKey(KeyCode::B);
    // Sorting goes by key before edge: both edges of B come before the release of Z.
    EXPECT_THAT(frame(), ElementsAre("down " + b, "up " + b, "up " + z));
    InputInjection::ReleaseAll();
    // Only A was still held, so ReleaseAll raises a single event.
    EXPECT_THAT(frame(), ElementsAre("up " + a));
    EXPECT_THAT(frame(), ElementsAre());
}

TEST_F(GUIControls, ButtonIsTrueOnlyInThePassOfAClickInsideItAndDrawsInEveryRepaint) {
    std::vector<EventType> clicks;
    Script([&] {
        // rawType() tells which event came in even after the button has used it.
        if (GUI::Button(Rect(100, 100, 80, 30), "OK")) clicks.push_back(Event::current()->rawType());
    });
    for (int i = 0; i < 3; ++i) {
        Runtime::step();
        ASSERT_NE(GUIDrawList::Find(GUIDrawKind::Button, "OK"), nullptr);
    }
    EXPECT_TRUE(clicks.empty());

    Click({140, 115});
    EXPECT_THAT(clicks, ElementsAre(EventType::MouseUp));
    EXPECT_EQ(GUIDrawList::Find(GUIDrawKind::Button, "OK")->screenRect, Rect(100, 100, 80, 30));

    // Pressed inside and released outside, or pressed outside and released inside: no click.
    clicks.clear();
    // First half of the check: the button takes the mouse on the press, and the release at (300,
    // 300) must free it without a click.
    MoveTo({140, 115});
    InputInjection::PressMouseButton(0);
    Runtime::step();
    MoveTo({300, 300});
    InputInjection::ReleaseMouseButton(0);
    Runtime::step();
    MoveTo({10, 10});
    InputInjection::PressMouseButton(0);
    Runtime::step();
    MoveTo({140, 115});
    InputInjection::ReleaseMouseButton(0);
    Runtime::step();
    EXPECT_TRUE(clicks.empty());
    // Nothing may stay hot after either attempt, or the next click anywhere would be swallowed.
    EXPECT_EQ(GUIUtility::hotControl(), 0);
}

TEST_F(GUIControls, DisabledButtonIgnoresClicksButStillDraws) {
    int clicks = 0;
    Script([&] {
        GUI::setEnabled(false);
        if (GUI::Button(Rect(0, 0, 100, 40), "Off")) ++clicks;
    });
    Click({50, 20});
    EXPECT_EQ(clicks, 0);
    const GUIDrawCommand* drawn = GUIDrawList::Find(GUIDrawKind::Button, "Off");
    ASSERT_NE(drawn, nullptr);
    // The state at the time of drawing travels with the command, so a renderer can grey the button
    // out.
    EXPECT_FALSE(drawn->enabled);
}

TEST_F(GUIControls, AControlThatGoesWhileHeldLetsGoOfTheMouse) {
    bool shown = true;
    int clicks = 0;
    Script([&] {
        // Comes before the button that vanishes, so its own place in the order of controls does
        // not shift.
        if (GUI::Button(Rect(0, 100, 100, 40), "Staying")) ++clicks;
        if (shown) GUI::Button(Rect(0, 0, 100, 40), "Going");
    });
    MoveTo({50, 20});
    InputInjection::PressMouseButton(0);
    Runtime::step();
    EXPECT_NE(GUIUtility::hotControl(), 0);
    // The holder is no longer there to see the release, so the mouse has to be freed without its
    // help.
    shown = false;
    InputInjection::ReleaseMouseButton(0);
    Runtime::step();
    EXPECT_EQ(GUIUtility::hotControl(), 0);
    // The proof that matters: with a stale hot control this click would be lost.
    Click({50, 120});
    EXPECT_EQ(clicks, 1);
}

TEST_F(GUIControls, FocusedButtonAnswersTheSpaceKeyOnce) {
    int clicks = 0;
    Script([&] {
        // The name goes to the next control, so this call must come directly before the button.
        GUI::SetNextControlName("go");
        if (GUI::Button(Rect(0, 0, 100, 40), "Go")) ++clicks;
        GUI::FocusControl("go");
    });
    // One frame to let the focus settle before any key is sent.
    Runtime::step();
    EXPECT_EQ(GUI::GetNameOfFocusedControl(), "go");
    // The space key comes with a typed space; only the key acts.
    InputInjection::TapKey(KeyCode::Space);
    InputInjection::TypeText(" ");
    Runtime::step();
    EXPECT_EQ(clicks, 1);
}

TEST_F(GUIControls, ToggleFlipsOnEachClick) {
    bool on = false;
    // The return value is the new state; a script that dropped it would show a toggle that never
    // flips.
    Script([&] { on = GUI::Toggle(Rect(10, 10, 120, 20), on, "Sound"); });
    Click({20, 20});
    EXPECT_TRUE(on);
    EXPECT_TRUE(GUIDrawList::Find(GUIDrawKind::Toggle, "Sound")->on);
    Click({20, 20});
    EXPECT_FALSE(on);
}

TEST_F(GUIControls, TextFieldTakesTypedCharactersAndBackspace) {
    std::string text = "ab";
    bool changed = false;
    Script([&] {
        text = GUI::TextField(Rect(10, 10, 200, 24), text, 5);
        changed = changed || GUI::changed();
    });
    Type("x");
    EXPECT_EQ(text, "ab") << "typing without keyboard focus does nothing";
    // x 300 lies outside the field, which ends at 210, and gives it no focus; the click after it
    // does.
    Click({300, 20});
    Click({150, 20});  // focuses the field, caret after the last character
    Type("cd");
    EXPECT_EQ(text, "abcd");
    EXPECT_TRUE(changed);
    Tap(KeyCode::Backspace);
    EXPECT_EQ(text, "abc");
    Type("\b\xC3\xA9z!");  // a typed backspace, then a two-byte character
    // The limit counts characters: the text now has five of them in six bytes.
    EXPECT_EQ(text, "ab\xC3\xA9z!") << "maxLength 5 refuses nothing yet";
    Type("q");
    EXPECT_EQ(text, "ab\xC3\xA9z!") << "a sixth character is refused";
    // The caret moves from 5 to 4, so the backspace takes the z and leaves it at 3.
    Tap(KeyCode::LeftArrow);
    Tap(KeyCode::Backspace);
    EXPECT_EQ(text, "ab\xC3\xA9!");
    const GUIDrawCommand* field = GUIDrawList::Find(GUIDrawKind::TextField, text);
    ASSERT_NE(field, nullptr);
    EXPECT_TRUE(field->focused);
    // Counted in characters; the same place in bytes would be 4.
    EXPECT_EQ(field->cursorIndex, 3);
}

TEST_F(GUIControls, TextAreaTakesLineBreaksAndPasswordFieldMasks) {
    std::string area, secret;
    Script([&] {
        area = GUI::TextArea(Rect(0, 0, 200, 100), area);
        // The real text is returned and only the drawing is masked, so the caller holds the secret
        // in the clear.
        secret = GUI::PasswordField(Rect(0, 120, 200, 24), secret, U'*');
    });
    Click({50, 50});
    Type("a\nb");
    EXPECT_EQ(area, "a\nb");
    Click({50, 130});
    Type("pw");
    EXPECT_EQ(secret, "pw");
    EXPECT_NE(GUIDrawList::Find(GUIDrawKind::PasswordField, "**"), nullptr);
    EXPECT_EQ(GUIDrawList::Find(GUIDrawKind::PasswordField, "pw"), nullptr);
}

TEST_F(GUIControls, SliderFollowsThePressAndDrag) {
    float value = 0.0f;
    Script([&] { value = GUI::HorizontalSlider(Rect(100, 100, 210, 12), value, 0.0f, 10.0f); });
    // Thumb 10 wide: the centre travels from x 105 to x 305.
    Click({205, 105});
    // The centre has covered 100 of its 200 pixels of travel, half of the range 0 to 10.
    EXPECT_FLOAT_EQ(value, 5.0f);
    MoveTo({205, 105});
    InputInjection::PressMouseButton(0);
    Runtime::step();
    // Once pressed, the slider follows the mouse outside its rectangle, and the value stops at the
    // end of the range.
    MoveTo({600, 100});  // beyond the end, dragged
    Runtime::step();
    InputInjection::ReleaseMouseButton(0);
    Runtime::step();
    EXPECT_FLOAT_EQ(value, 10.0f);
    const GUIDrawCommand* thumb = GUIDrawList::FindAll(GUIDrawKind::HorizontalSliderThumb).at(0);
    // At the end of travel the thumb's centre is at 305, so its left edge is at 300.
    EXPECT_EQ(thumb->rect, Rect(300, 100, 10, 12));
}

TEST_F(GUIControls, DraggableWindowMovesWithTheMouse) {
    Rect window(100, 100, 200, 150);
    int clicks = 0;
    Script([&] {
        window = GUI::Window(
            1, window,
            [&](int) {
                // Positions in here are relative to the window's corner. The button comes before
                // the drag strip, so it gets first refusal of a press.
                if (GUI::Button(Rect(10, 30, 80, 30), "Inside")) ++clicks;
                // Far wider than the window, so the whole top strip drags it, while the height of
                // 20 keeps the drag out of the contents.
                GUI::DragWindow(Rect(0, 0, 10000, 20));
            },
            "Title");
    });
    MoveTo({150, 110});  // on the title strip
    InputInjection::PressMouseButton(0);
    Runtime::step();
    MoveTo({180, 150});
    Runtime::step();
    // The mouse went 30 right and 40 down, and the window's corner moves by the same amount.
    EXPECT_EQ(window, Rect(130, 140, 200, 150));
    MoveTo({200, 160});
    InputInjection::ReleaseMouseButton(0);
    Runtime::step();
    // The move of 20 and -10 came in the same frame as the release and still counts: 130 + 20 and
    // 140 + 10... giving (150, 150).
    EXPECT_EQ(window, Rect(150, 150, 200, 150));
    EXPECT_EQ(GUIDrawList::Find(GUIDrawKind::Window, "Title")->screenRect, window);
    // Its contents move with it.
    EXPECT_EQ(GUIDrawList::Find(GUIDrawKind::Button, "Inside")->screenRect, Rect(160, 180, 80, 30));
    Click({170, 190});
    EXPECT_EQ(clicks, 1);
}

TEST_F(GUIControls, GroupsAndScrollViewsMoveAndClipTheirControls) {
    Vector2 scroll;
    int hiddenClicks = 0;
    Script([&] {
        GUI::BeginGroup(Rect(50, 50, 300, 300));
        scroll = GUI::BeginScrollView(Rect(0, 0, 200, 100), scroll, Rect(0, 0, 180, 400));
        GUI::Label(Rect(0, 0, 100, 20), "top");
        // The group starts at y 50, so unscrolled the button spans 200 to 230 on screen, below the
        // view's end at 150. Scrolled by 100 it spans 100 to 130 and can be clicked.
        if (GUI::Button(Rect(0, 150, 100, 30), "hidden")) ++hiddenClicks;
        GUI::EndScrollView();
        GUI::EndGroup();
    });
    Runtime::step();
    EXPECT_EQ(GUIDrawList::Find(GUIDrawKind::Label, "top")->screenRect, Rect(50, 50, 100, 20));
    // Clipping follows the view and not the group, and is 15 narrower than the view's 200, whose
    // content is taller than it.
    EXPECT_EQ(GUIDrawList::Find(GUIDrawKind::Button, "hidden")->clipRect, Rect(50, 50, 185, 100));
    // The button lies below the visible part of the view: a click there misses it.
    Click({60, 215});
    EXPECT_EQ(hiddenClicks, 0);
    // Five notches of the wheel down scroll 100 pixels.
    MoveTo({100, 100});
    InputInjection::ScrollMouse(Vector2(0, -5));
    Runtime::step(2);
    // Wheel down is negative y, yet the scroll position grows: 20 pixels for each notch.
    EXPECT_EQ(scroll, Vector2(0, 100));
    EXPECT_EQ(GUIDrawList::Find(GUIDrawKind::Button, "hidden")->screenRect, Rect(50, 100, 100, 30));
    Click({60, 115});
    EXPECT_EQ(hiddenClicks, 1);
}

TEST_F(GUIControls, LowerDepthDrawsOnTopAndSeesInputFirst) {
    // Both buttons cover the same square, so only depth decides which one answers. The deeper
    // script is added first.
    std::vector<std::string> order;
    Script([&] {
        GUI::setDepth(5);
        if (GUI::Button(Rect(0, 0, 100, 100), "back")) order.push_back("back");
    });
    Script([&] {
        GUI::setDepth(-1000);
        if (GUI::Button(Rect(0, 0, 100, 100), "front")) order.push_back("front");
    });
    Runtime::step();  // depths take effect from the next frame
    Click({50, 50});
    EXPECT_THAT(order, ElementsAre("front")) << "the front button used the press";
    // The list is in drawing order, so the button in front comes last.
    EXPECT_THAT(GUIDrawList::texts(), ElementsAre("back", "front"));
}

TEST_F(GUIControls, MatrixAndRotationMapDrawsAndTheMouse) {
    Vector2 local;
    Script([&] {
        // A quarter turn about (100, 100) sends the box's far corner (150, 110) to (90, 150), so
        // the 50 by 10 box covers 10 by 50 on screen.
        GUIUtility::RotateAroundPivot(90.0f, Vector2(100, 100));
        GUI::Box(Rect(100, 100, 50, 10), "turned");
        // The mouse goes through the inverse turn: (100, 150) lies 50 below the pivot on screen,
        // which is 50 to its right in turned space, (150, 100).
        local = Event::current()->mousePosition;
        // The rotation is removed before the group opens, so points inside it differ from the
        // screen by the offset (20, 30) alone.
        GUI::setMatrix(Matrix4x4::identity);
        GUI::BeginGroup(Rect(20, 30, 100, 100));
        GUI::Label(Rect(5, 5, 10, 10), "in group");
        EXPECT_EQ(GUIUtility::GUIToScreenPoint(Vector2(5, 5)), Vector2(25, 35));
        EXPECT_EQ(GUIUtility::ScreenToGUIPoint(Vector2(25, 35)), Vector2(5, 5));
        GUI::EndGroup();
    });
    MoveTo({100, 150});
    Runtime::step();
    const GUIDrawCommand* box = GUIDrawList::Find(GUIDrawKind::Box, "turned");
    ASSERT_NE(box, nullptr);
    // Compared with a tolerance because the rotation leaves rounding errors.
    EXPECT_NEAR(box->screenRect.x, 90.0f, 1e-3f);
    EXPECT_NEAR(box->screenRect.width, 10.0f, 1e-3f);
    EXPECT_NEAR(box->screenRect.height, 50.0f, 1e-3f);
    EXPECT_NEAR(local.x, 150.0f, 1e-3f);
    EXPECT_NEAR(local.y, 100.0f, 1e-3f);
    EXPECT_EQ(GUIDrawList::Find(GUIDrawKind::Label, "in group")->screenRect, Rect(25, 35, 10, 10));
}

TEST_F(GUIControls, DrawTextureRecordsTheFitAndColour) {
    Texture2D* wide = Texture2D::Create(200, 100);
    Script([&] {
        GUI::setColor(Color(1, 0, 0, 0.5f));
        // Twice as wide as high, the image fits the square at 100 by 50, centred with 25 free
        // above and below.
        GUI::DrawTexture(Rect(0, 0, 100, 100), wide, ScaleMode::ScaleToFit);
        // Cropping fills the square instead and shows the middle half of the width: texture x from
        // 0.25 to 0.75.
        GUI::DrawTexture(Rect(0, 0, 100, 100), wide, ScaleMode::ScaleAndCrop);
        GUI::DrawTextureWithTexCoords(Rect(0, 0, 10, 10), wide, Rect(0.5f, 0, 0.5f, 1));
    });
    Runtime::step();
    auto textures = GUIDrawList::FindAll(GUIDrawKind::Texture);
    ASSERT_EQ(textures.size(), 3u);
    EXPECT_EQ(textures[0]->rect, Rect(0, 25, 100, 50));
    EXPECT_EQ(textures[1]->texCoords, Rect(0.25f, 0, 0.5f, 1));
    EXPECT_EQ(textures[2]->texCoords, Rect(0.5f, 0, 0.5f, 1));
    EXPECT_EQ(textures[0]->color, Color(1, 0, 0, 0.5f));
    EXPECT_EQ(textures[0]->texture.get(), wide);
}

TEST_F(GUIControls, MisuseIsReportedNotFatal) {
    // Must exist before the first misuse, so that the message from the call outside a pass is
    // captured.
    LogCapture log;
    EXPECT_FALSE(GUI::Button(Rect(0, 0, 10, 10), "outside"));
    Script([&] {
        GUI::DrawTexture(Rect(0, 0, 10, 10), nullptr);
        // The open group can be noticed only once the script has returned, so this error comes
        // from the runtime's own check and not from the call.
        GUI::BeginGroup(Rect(0, 0, 10, 10));  // never ended
    });
    Runtime::step();
    EXPECT_TRUE(log.contains(LogType::Error, "only call GUI functions from inside OnGUI"));
    EXPECT_TRUE(log.contains(LogType::Warning, "null texture"));
    EXPECT_TRUE(log.contains(LogType::Error, "pushing more GUIClips than you are popping"));
}

TEST_F(GUIControls, KeyboardEventDescriptionsCompareWithTypedKeys) {
    std::vector<bool> matches;
    Script([&] {
        Event* e = Event::current();
        // Typed characters can arrive as KeyDown events without a key code; they are left out so
        // that each entry stands for a real key.
        if (e->type == EventType::KeyDown && e->keyCode != KeyCode::None)
            matches.push_back(*e == Event::KeyboardEvent("return") || *e == Event::KeyboardEvent("^a") ||
                              *e == Event::KeyboardEvent("up"));
    });
    Tap(KeyCode::Return);
    Tap(KeyCode::UpArrow);
    Tap(KeyCode::A);  // without control
    InputInjection::PressKey(KeyCode::LeftControl);
    Tap(KeyCode::A);
    InputInjection::ReleaseKey(KeyCode::LeftControl);
    // The last two belong to one frame: A with control held matches "^a", then the control key's
    // own press, later in key code order, matches nothing.
    EXPECT_THAT(matches, ElementsAre(true, true, false, true, false));
    LogCapture log;
    // An unknown name still gives an event to compare with, one without a key, and an error in the
    // log.
    EXPECT_EQ(Event::KeyboardEvent("nokey").keyCode, KeyCode::None);
    EXPECT_TRUE(log.contains(LogType::Error, "nokey"));
}

}  // namespace
}  // namespace engine
