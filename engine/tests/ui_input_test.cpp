// The event system driven by injected input: clicks, groups, navigation, text entry and the
// other controls, as a person uses them.

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/gui/GUI.h"
#include "engine/input/InputInjection.h"
#include "engine/render/Camera.h"
#include "engine/tests/ui_fixture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UIDriver.h"

namespace engine {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::Not;
using testing::UITest;

class UIInput : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        Runtime::step();  // the input module becomes active; it processes from the next frame
    }
    // One frame is run after the input is injected, so the event system has handled the press when
    // this returns. The button stays down until Release, and a test can move the pointer in
    // between to drag.
    static void Press(Vector2 at) {
        InputInjection::SetMousePosition(Vector3(at.x, at.y, 0));
        InputInjection::PressMouseButton(0);
        Runtime::step();
    }
    static void Release(Vector2 at) {
        // The move and the release fall into the same frame, so the release is judged at the new
        // position.
        InputInjection::SetMousePosition(Vector3(at.x, at.y, 0));
        InputInjection::ReleaseMouseButton(0);
        Runtime::step();
    }
    static int* Counter(Button* b) {
        // The counter is static so that the lambda needs no capture and the returned pointer stays
        // valid after the call. There is one counter for all buttons, and each call sets it back
        // to zero, so a test that counts two buttons needs a variable of its own for one of them.
        static int count;
        count = 0;
        b->onClick().AddListener(UnityEvent<>::Action::Lambda([] { ++count; }));
        return &count;
    }
};

TEST_F(UIInput, ButtonClicksOnlyWhenPressedAndReleasedOverIt) {
    Button* ok = MakeButton("OK", {400, 300});
    int* clicks = Counter(ok);
    UIDriver::ClickAt({400, 300});
    EXPECT_EQ(*clicks, 1);
    EXPECT_EQ(eventSystem->currentSelectedGameObject(), ok->gameObject()) << "a press selects";
    UIDriver::ClickAt({10, 10});
    EXPECT_EQ(eventSystem->currentSelectedGameObject(), nullptr) << "a press on nothing clears the selection";
    // Neither half of a click is enough: first the press is on the button and the release off it,
    // then the other way round. The count stays at 1 through both.
    Press({400, 300});
    Release({10, 10});
    Press({10, 10});
    Release({400, 300});
    EXPECT_EQ(*clicks, 1);
    EXPECT_TRUE(UIDriver::ClickButton("OK"));
    EXPECT_EQ(*clicks, 2);
    EXPECT_FALSE(UIDriver::ClickButton("Cancel"));
}

TEST_F(UIInput, ButtonUnderANonInteractableGroupIgnoresClicks) {
    RectTransform* panel = Element("Panel", {400, 300}, {400, 300});
    auto* group = panel->gameObject()->AddComponent<CanvasGroup>();
    group->setInteractable(false);
    // The panel's lower-left corner is at (200, 150) on the screen, so a button at {200, 150}
    // inside it is centred on (400, 300), where the clicks land.
    Button* ok = MakeButton("OK", {200, 150}, {160, 30}, panel->transform());
    int* clicks = Counter(ok);
    UIDriver::ClickAt({400, 300});
    EXPECT_EQ(*clicks, 0);
    // The button's own flag was never changed; the group above it alone makes it report as not
    // interactable and show the disabled state.
    EXPECT_FALSE(ok->IsInteractable());
    EXPECT_EQ(ok->currentSelectionState(), Selectable::SelectionState::Disabled);
    ok->onClick().Invoke();  // code can still raise the event
    EXPECT_EQ(*clicks, 1);
    group->setInteractable(true);
    UIDriver::ClickAt({400, 300});
    EXPECT_EQ(*clicks, 2);
}

TEST_F(UIInput, AGroupThatDoesNotBlockRaycastsLetsClicksThrough) {
    Button* back = MakeButton("Back", {400, 300}, {300, 100});
    // This button counts into a local variable because Counter has a single shared count, used
    // here for the front button.
    int backClicks = 0;
    back->onClick().AddListener(UnityEvent<>::Action::Lambda([&] { ++backClicks; }));
    Button* front = MakeButton("Front", {400, 300}, {300, 100});
    int* frontClicks = Counter(front);
    UIDriver::ClickAt({400, 300});
    EXPECT_EQ(*frontClicks, 1) << "the later sibling is in front";
    // Only the front button's raycasts are switched off. It stays in place and enabled, and the
    // same click now reaches the button behind it.
    front->gameObject()->AddComponent<CanvasGroup>()->setBlocksRaycasts(false);
    UIDriver::ClickAt({400, 300});
    EXPECT_EQ(*frontClicks, 1);
    EXPECT_EQ(backClicks, 1);
}

TEST_F(UIInput, ExplicitNavigationMovesTheSelectionUpAndDown) {
    Button* a = MakeButton("A", {400, 400});
    Button* b = MakeButton("B", {400, 300});
    Button* c = MakeButton("C", {400, 200});
    // Explicit mode follows only the links given here, and a null link ends the chain. The links
    // run both ways, A to B to C and back, so one test can walk down and up again.
    auto link = [](Button* self, Button* up, Button* down) {
        Navigation nav;
        nav.mode = Navigation::Mode::Explicit;
        nav.selectOnUp = up;
        nav.selectOnDown = down;
        self->setNavigation(nav);
    };
    link(a, nullptr, b);
    link(b, a, c);
    link(c, b, nullptr);
    // Moves start from the current selection, so one is set by hand before the first move.
    eventSystem->SetSelectedGameObject(b->gameObject());
    UIDriver::MoveSelection(MoveDirection::Down);
    EXPECT_EQ(eventSystem->currentSelectedGameObject(), c->gameObject());
    UIDriver::MoveSelection(MoveDirection::Down);
    EXPECT_EQ(eventSystem->currentSelectedGameObject(), c->gameObject()) << "no target below stays put";
    // Two moves up from C pass B and end on A.
    UIDriver::MoveSelection(MoveDirection::Up);
    UIDriver::MoveSelection(MoveDirection::Up);
    EXPECT_EQ(eventSystem->currentSelectedGameObject(), a->gameObject());
    EXPECT_TRUE(a->IsHighlighted());
    int* clicks = Counter(a);
    // Submit acts on the selected object and uses no pointer position, so the count shows that A
    // is the selection.
    UIDriver::Submit();
    EXPECT_EQ(*clicks, 1) << "submit presses the selected button";
}

TEST_F(UIInput, AutomaticNavigationPicksTheNeighbourInTheDirection) {
    Button* left = MakeButton("L", {200, 300}, {100, 30});
    Button* middle = MakeButton("M", {400, 300}, {100, 30});
    // This button sits 20 units higher than the middle one, so a neighbour need not be level to be
    // found on the right.
    Button* right = MakeButton("R", {600, 320}, {100, 30});
    MakeButton("Below", {400, 100}, {100, 30});
    EXPECT_EQ(middle->FindSelectableOnRight(), right);
    EXPECT_EQ(middle->FindSelectableOnLeft(), left);
    // Nothing lies further left, and the search does not wrap round to the other side.
    EXPECT_EQ(left->FindSelectableOnLeft(), nullptr);
    right->setInteractable(false);
    EXPECT_EQ(middle->FindSelectableOnRight(), nullptr) << "a control that is not interactable is passed over";
}

// Adds one input field in the middle of the screen and records its events. The two lists keep each
// event's text in order, so tests can check how often an event came as well as what it carried.
class UIInputField : public UIInput {
protected:
    void SetUp() override {
        UIInput::SetUp();
        RectTransform* rt = Element("Field", {400, 300}, {200, 30});
        rt->gameObject()->AddComponent<Image>();
        field = rt->gameObject()->AddComponent<InputField>();
        // The field shows its text through one label and its hint through another. Both fill the
        // field, and the hint has to be disabled once there is text, or the two would overlap.
        Text* label = Label("", rt->transform());
        field->setTextComponent(label);
        placeholder = Label("Enter name...", rt->transform());
        field->setPlaceholder(placeholder);
        field->onEndEdit().AddListener(
            InputField::SubmitEvent::Action::Lambda([this](std::string t) { ended.push_back(t); }));
        field->onValueChanged().AddListener(
            InputField::OnChangeEvent::Action::Lambda([this](std::string t) { changes.push_back(t); }));
    }
    InputField* field = nullptr;
    Text* placeholder = nullptr;
    std::vector<std::string> ended;
    std::vector<std::string> changes;
};

TEST_F(UIInputField, TypedTextEndsEditingOnReturnWithOnEndEdit) {
    UIDriver::Type("ignored");  // not focused yet
    EXPECT_EQ(field->text(), "");
    UIDriver::Click(field->gameObject());
    EXPECT_TRUE(field->isFocused());
    UIDriver::Type("hello");
    // Backspace is an edit like typing a character and raises a change event too, which is why
    // "hell" appears twice in the list below.
    UIDriver::PressKey(KeyCode::Backspace);
    EXPECT_EQ(field->text(), "hell");
    EXPECT_EQ(field->textComponent()->text(), "hell");
    EXPECT_FALSE(placeholder->enabled());
    EXPECT_THAT(changes, ElementsAre("h", "he", "hel", "hell", "hello", "hell"));
    // Changes are reported for each character, but the end of editing is reported only once Return
    // is sent.
    EXPECT_TRUE(ended.empty());
    UIDriver::Submit();
    EXPECT_THAT(ended, ElementsAre("hell"));
    EXPECT_FALSE(field->isFocused());
    UIDriver::Type("x");
    EXPECT_EQ(field->text(), "hell") << "after Return it takes no more text";
}

TEST_F(UIInputField, EscapeRestoresTheTextAndTheLimitCaps) {
    field->setText("abc");
    field->setCharacterLimit(5);
    UIDriver::Click(field->gameObject());
    // Focusing selects the whole text, so without End the typing would replace "abc" instead of
    // adding to it.
    UIDriver::PressKey(KeyCode::End);
    // Two places are left under the limit of 5: "d" and "e" are taken, "f" and "g" are dropped.
    UIDriver::Type("defg");
    EXPECT_EQ(field->text(), "abcde");
    // Cancelling puts back the text from before the editing and still raises onEndEdit, with the
    // restored "abc" and not the typed "abcde". Listeners that must tell the two endings apart
    // have wasCanceled.
    UIDriver::Cancel();
    EXPECT_EQ(field->text(), "abc");
    EXPECT_THAT(ended, ElementsAre("abc"));
    EXPECT_TRUE(field->wasCanceled());
    // Clicking elsewhere ends the editing too.
    UIDriver::Click(field->gameObject());
    UIDriver::Type("z");  // the whole text was selected when focused: it is replaced
    // The click lands on nothing, which clears the selection and with it the focus. The edit is
    // kept this time, so the second entry is "z".
    UIDriver::ClickAt({10, 10});
    EXPECT_THAT(ended, ElementsAre("abc", "z"));
}

TEST_F(UIInputField, ContentTypesValidateTypedCharacters) {
    struct Case {
        InputField::ContentType type;
        const char* typed;
        const char* result;
    };
    // The filter works on each character in turn, given the text so far. The integer case keeps
    // only the leading minus, so "-12a.5-" becomes "-125"; the decimal case drops the second
    // point. A name gets capitals at word starts and single spaces, and an address keeps one @ and
    // no double dots.
    const Case cases[] = {
        {InputField::ContentType::IntegerNumber, "-12a.5-", "-125"},
        {InputField::ContentType::DecimalNumber, "1.2.3", "1.23"},
        {InputField::ContentType::Alphanumeric, "a b_c9", "abc9"},
        {InputField::ContentType::Name, "jOHN  smith", "John Smith"},
        {InputField::ContentType::EmailAddress, "a@b@c..d", "a@bc.d"},
    };
    for (const Case& c : cases) {
        // The field is shared by all cases, so it is emptied before each one; otherwise text from
        // the last case would affect which characters are accepted.
        field->setText("");
        field->setContentType(c.type);
        UIDriver::Click(field->gameObject());
        UIDriver::Type(c.typed);
        EXPECT_EQ(field->text(), c.result) << c.typed;
        // This ends the editing, so the click in the next round focuses the field afresh under its
        // new content type.
        UIDriver::Submit();
    }
    field->setContentType(InputField::ContentType::Password);
    field->setText("pw");
    // The label shows one asterisk for each character, two for "pw".
    EXPECT_EQ(field->textComponent()->text(), "**");
}

TEST_F(UIInput, TogglesInAGroupKeepOneOn) {
    auto* group = Element("Group", {400, 300}, {10, 10})->gameObject()->AddComponent<ToggleGroup>();
    // Each toggle needs an image for the pointer to hit and a label by which ClickButton can find
    // it.
    auto make = [&](const char* name, Vector2 at) {
        RectTransform* rt = Element(name, at, {100, 30});
        rt->gameObject()->AddComponent<Image>();
        auto* t = rt->gameObject()->AddComponent<Toggle>();
        t->setGroup(group);
        Label(name, rt->transform());
        return t;
    };
    Toggle* one = make("One", {300, 100});
    Toggle* two = make("Two", {500, 100});
    std::vector<bool> changes;
    // Only the first toggle is watched. It is switched on by its own click and off when the second
    // one is clicked, and it hears nothing from the later clicks: true, then false.
    one->onValueChanged().AddListener(Toggle::ToggleEvent::Action::Lambda([&](bool v) { changes.push_back(v); }));
    UIDriver::ClickButton("One");
    EXPECT_TRUE(one->isOn());
    UIDriver::ClickButton("Two");
    EXPECT_TRUE(two->isOn());
    EXPECT_FALSE(one->isOn());
    UIDriver::ClickButton("Two");
    EXPECT_TRUE(two->isOn()) << "the group does not allow switching off";
    EXPECT_THAT(changes, ElementsAre(true, false));
    group->setAllowSwitchOff(true);
    // The same click that was refused above now switches off the last toggle, leaving the group
    // with none on.
    UIDriver::ClickButton("Two");
    EXPECT_FALSE(group->AnyTogglesOn());
}

TEST_F(UIInput, SliderTakesThePressedPositionAndMoves) {
    RectTransform* rt = Element("Slider", {400, 300}, {200, 20});
    auto* slider = rt->gameObject()->AddComponent<Slider>();
    // The area is created with no size and then stretched over the bar by its upper anchor, so the
    // handle can travel the bar's whole width.
    RectTransform* area = Element("Handle Slide Area", {0, 0}, {0, 0}, rt->transform());
    area->setAnchorMax(Vector2::one);
    RectTransform* handle = Element("Handle", {0, 0}, {20, 0}, area->transform());
    handle->gameObject()->AddComponent<Image>();
    // The slider places the handle through its anchors, not its position, which is why the check
    // below reads anchorMin.
    slider->setHandleRect(handle);
    slider->setTargetGraphic(handle->gameObject()->GetComponent<Image>());
    rt->gameObject()->AddComponent<Image>();  // the pointer's target over the whole bar
    std::vector<float> values;
    slider->onValueChanged().AddListener(Slider::SliderEvent::Action::Lambda([&](float v) { values.push_back(v); }));
    // The bar is 200 wide around x = 400, so it runs from 300 to 500, and a press at 450 is (450 -
    // 300) / 200 = 0.75 of the way.
    UIDriver::ClickAt({450, 300});
    EXPECT_FLOAT_EQ(slider->value(), 0.75f);
    EXPECT_EQ(handle->anchorMin(), Vector2(0.75f, 0));
    // Raising the maximum leaves 0.75 as it is and raises no event. Whole numbers then round it to
    // 1, and that change is the second entry in the list.
    slider->setMaxValue(10);
    slider->setWholeNumbers(true);
    EXPECT_EQ(slider->value(), 1.0f) << "the value keeps within the new range, rounded";
    // The same spot is still 0.75 of the way, now of a range of 10, which gives 7.5 before
    // rounding.
    UIDriver::ClickAt({450, 300});
    EXPECT_EQ(slider->value(), 8.0f) << "7.5 rounds to a whole number";
    // A move along the slider's axis changes its value instead of the selection, in steps of 1
    // with whole numbers. It reaches the slider because the click before it left the slider
    // selected.
    UIDriver::MoveSelection(MoveDirection::Left);
    EXPECT_EQ(slider->value(), 7.0f);
    EXPECT_THAT(values, ElementsAre(0.75f, 1.0f, 8.0f, 7.0f));
}

TEST_F(UIInput, ScrollRectMovesItsContentByPositionAndWheel) {
    RectTransform* view = Element("View", {400, 300}, {200, 100});
    view->gameObject()->AddComponent<Image>();
    // The mask clips to the image on the same object, so that image is needed for the view to hide
    // anything.
    view->gameObject()->AddComponent<Mask>();
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    RectTransform* content = Element("Content", {0, 0}, {200, 400}, view->transform());
    // Anchors and pivot at the top-left corner make the anchored position zero when the top of the
    // content is showing, and y then counts how far it has been scrolled up. The position is set
    // last because it is measured from the anchors and the pivot.
    content->setAnchorMin(Vector2(0, 1));
    content->setAnchorMax(Vector2(0, 1));
    content->setPivot(Vector2(0, 1));
    content->setAnchoredPosition(Vector2::zero);
    scroll->setContent(content);
    scroll->setHorizontal(false);
    scroll->setMovementType(ScrollRect::MovementType::Clamped);
    Text* top = Label("top line", content->transform());
    // Label fills its parent, which would be the whole 400 high content. These settings turn it
    // into a strip 30 high at the top edge, and the other label into one at the bottom edge, so
    // that only one can be in view.
    top->rectTransform()->setAnchorMin(Vector2(0, 1));
    top->rectTransform()->setAnchorMax(Vector2(1, 1));
    top->rectTransform()->setPivot(Vector2(0, 1));
    top->rectTransform()->setSizeDelta(Vector2(0, 30));
    Text* bottom = Label("bottom line", content->transform());
    bottom->rectTransform()->setAnchorMin(Vector2(0, 0));
    bottom->rectTransform()->setAnchorMax(Vector2(1, 0));
    bottom->rectTransform()->setPivot(Vector2(0, 0));
    bottom->rectTransform()->setSizeDelta(Vector2(0, 30));
    // One frame is run before the first checks so that the scroll view works from the finished
    // layout.
    Runtime::step();
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.0f);
    EXPECT_TRUE(UIDriver::IsTextVisible("top line"));
    EXPECT_FALSE(UIDriver::IsTextVisible("bottom line")) << "the mask hides what is outside the view";
    scroll->setVerticalNormalizedPosition(0.0f);
    // The content is 400 high and the view 100, leaving 300 to scroll. Normalized position 0 is
    // the bottom, so the content has moved up by all 300.
    EXPECT_EQ(content->anchoredPosition(), Vector2(0, 300));
    EXPECT_TRUE(UIDriver::IsTextVisible("bottom line"));
    // Ten notches of the wheel up bring it back toward the top, clamped there.
    InputInjection::SetMousePosition(Vector3(400, 300, 0));
    InputInjection::ScrollMouse(Vector2(0, 400));
    Runtime::step();
    EXPECT_EQ(content->anchoredPosition(), Vector2(0, 0));
    EXPECT_FLOAT_EQ(scroll->normalizedPosition().y, 1.0f);
}

TEST_F(UIInput, DropdownShowsItsOptionsAndTakesTheOneClicked) {
    RectTransform* rt = Element("Dropdown", {400, 500}, {160, 30});
    rt->gameObject()->AddComponent<Image>();
    auto* dropdown = rt->gameObject()->AddComponent<Dropdown>();
    dropdown->setCaptionText(Label("", rt->transform()));
    // The template holds the content, which holds one item with a toggle and a label. The dropdown
    // builds its list from this pattern, with an item for each option, so the item's label must
    // lie inside the template.
    RectTransform* tmpl = Element("Template", {80, -60}, {160, 90}, rt->transform());
    tmpl->gameObject()->AddComponent<Image>();
    RectTransform* content = Element("Content", {80, 45}, {160, 90}, tmpl->transform());
    RectTransform* item = Element("Item", {80, 75}, {160, 30}, content->transform());
    item->gameObject()->AddComponent<Image>();
    auto* itemToggle = item->gameObject()->AddComponent<Toggle>();
    Text* itemLabel = Label("", item->transform());
    dropdown->setTemplate(tmpl);
    dropdown->setItemText(itemLabel);
    // The template is switched off once it is wired up, so it does not show as a list of its own
    // before the dropdown is opened.
    tmpl->gameObject()->SetActive(false);
    (void)itemToggle;
    dropdown->AddOptions({"Low", "Medium", "High"});
    // -1 is no option's index, so it shows whether the listener has run.
    int changed = -1;
    dropdown->onValueChanged().AddListener(Dropdown::DropdownEvent::Action::Lambda([&](int v) { changed = v; }));
    Runtime::step();
    EXPECT_THAT(UIDriver::VisibleTexts(), Contains("Low"));
    EXPECT_THAT(UIDriver::VisibleTexts(), Not(Contains("High"))) << "the template is hidden";

    // Only the caption shows "Low" while the list is closed, so this click lands on the dropdown
    // and opens it.
    ASSERT_TRUE(UIDriver::ClickButton("Low"));
    ASSERT_TRUE(dropdown->IsExpanded());
    EXPECT_THAT(UIDriver::VisibleTexts(), Contains("High"));
    ASSERT_TRUE(UIDriver::ClickButton("High"));
    // Options are numbered from zero, so "High" is 2. The value, the event and the caption must
    // all agree on it.
    EXPECT_EQ(dropdown->value(), 2);
    EXPECT_EQ(changed, 2);
    EXPECT_EQ(dropdown->captionText()->text(), "High");
    // The check is made after 0.2 s of running time and not straight after the click, which gives
    // the list time to go away.
    Runtime::runFor(0.2f);
    EXPECT_FALSE(dropdown->IsExpanded());
    // Opened again, a click beside the list closes it without a change.
    ASSERT_TRUE(UIDriver::ClickButton("High"));
    ASSERT_TRUE(dropdown->IsExpanded());
    // The earlier choice left 2 here; setting it back makes an unwanted second event visible.
    changed = -1;
    UIDriver::ClickAt({20, 20});
    Runtime::runFor(0.2f);
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_EQ(changed, -1);
}

// A script implementing the handler interfaces itself.
class PointerLog : public MonoBehaviour,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerClickHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
public:
    // One entry per handler call, in the order received, so a single comparison checks the whole
    // sequence.
    std::vector<std::string> seen;
    void OnPointerEnter(PointerEventData&) override { seen.push_back("enter"); }
    void OnPointerExit(PointerEventData&) override { seen.push_back("exit"); }
    void OnPointerDown(PointerEventData&) override { seen.push_back("down"); }
    void OnPointerUp(PointerEventData&) override { seen.push_back("up"); }
    void OnPointerClick(PointerEventData& e) override { seen.push_back("click " + std::to_string(e.clickCount)); }
    void OnBeginDrag(PointerEventData&) override { seen.push_back("begin drag"); }
    void OnDrag(PointerEventData&) override { seen.push_back("drag"); }
    void OnEndDrag(PointerEventData&) override { seen.push_back("end drag"); }
};

TEST_F(UIInput, HandlerInterfacesGetThePointerEventsInOrder) {
    RectTransform* rt = Element("Target", {400, 300}, {100, 100});
    rt->gameObject()->AddComponent<Image>();
    auto* log = rt->gameObject()->AddComponent<PointerLog>();
    // Moving the pointer in a frame of its own separates the enter event from the first press.
    InputInjection::SetMousePosition(Vector3(400, 300, 0));
    Runtime::step();
    EXPECT_TRUE(eventSystem->IsPointerOverGameObject());
    Press({400, 300});
    Release({400, 300});
    Press({400, 300});
    Release({400, 300});  // within 0.3 s: a double click
    Press({400, 300});
    // Moving 30 units with the button down starts a drag. The begin event and the first drag event
    // both come from this one frame, though the pointer is still over the target.
    InputInjection::SetMousePosition(Vector3(430, 300, 0));
    Runtime::step();
    // The target spans x from 350 to 450, so this release is outside it. The third press therefore
    // gives no click, only up, end drag and exit, and the jump to 600 adds no second drag event.
    Release({600, 300});
    EXPECT_THAT(log->seen, ElementsAre("enter", "down", "up", "click 1", "down", "up", "click 2", "down", "begin drag",
                                       "drag", "up", "end drag", "exit"));
    EXPECT_FALSE(eventSystem->IsPointerOverGameObject());
}

class Hud : public MonoBehaviour {
public:
    // This text is drawn by immediate-mode GUI and belongs to no canvas, yet VisibleTexts has to
    // report it.
    void OnGUI() override { GUI::Label(Rect(0, 0, 100, 20), "hud"); }
};

TEST_F(UIInput, VisibleTextsLeaveOutWhatIsHidden) {
    Text* shown = Label("shown", Element("A", {100, 100}, {100, 30})->transform());
    Text* faded = Label("faded", Element("B", {100, 200}, {100, 30})->transform());
    // The group sits on the label's parent: an alpha of zero there hides the text even though its
    // own colour is untouched.
    faded->transform()->parent()->gameObject()->AddComponent<CanvasGroup>()->setAlpha(0.0f);
    GameObject* other = GameObject::Create("Other");
    auto* otherCanvas = other->AddComponent<Canvas>();
    Label("other canvas", Element("C", {100, 300}, {100, 30}, other->transform())->transform());
    GameObject::Create("Hud")->AddComponent<Hud>();
    Runtime::step();
    // The canvas texts come first, in the order of their canvases, and the immediate-mode text
    // follows them. ElementsAre checks that order as well as the contents.
    EXPECT_THAT(UIDriver::VisibleTexts(), ElementsAre("shown", "other canvas", "hud"));
    // Disabling the canvas and making the text's own colour transparent are two more ways to hide
    // a text, beside the group's alpha above. Only the immediate-mode text depends on neither.
    otherCanvas->setEnabled(false);
    shown->setColor(Color(1, 1, 1, 0));
    Runtime::step();
    EXPECT_THAT(UIDriver::VisibleTexts(), ElementsAre("hud"));
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST_F(UIInput, ScrollbarDragScrollsItsScrollRect) {
    RectTransform* view = Element("View", {400, 300}, {200, 100});
    view->gameObject()->AddComponent<Image>();
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    RectTransform* content = Element("Content", {0, 0}, {200, 400}, view->transform());
    content->setAnchorMin(Vector2(0, 1));
    content->setAnchorMax(Vector2(0, 1));
    content->setPivot(Vector2(0, 1));
    content->setAnchoredPosition(Vector2::zero);
    scroll->setContent(content);
    scroll->setMovementType(ScrollRect::MovementType::Clamped);

    RectTransform* bar = Element("Scrollbar", {550, 300}, {20, 100});
    bar->gameObject()->AddComponent<Image>();
    auto* scrollbar = bar->gameObject()->AddComponent<Scrollbar>();
    // Running from bottom to top makes value 1 the top end, the same sense as the scroll view's
    // vertical normalized position, where 1 is the top of the content.
    scrollbar->setDirection(Scrollbar::Direction::BottomToTop);
    RectTransform* area = Element("Sliding Area", {0, 0}, {0, 0}, bar->transform());
    area->setAnchorMax(Vector2::one);
    RectTransform* handle = Element("Handle", {0, 0}, {0, 0}, area->transform());
    handle->gameObject()->AddComponent<Image>();
    scrollbar->setHandleRect(handle);
    // Once linked, the two drive each other: the scroll view sets the bar's size and value, and
    // dragging the bar moves the content.
    scroll->setVerticalScrollbar(scrollbar);
    Runtime::step();
    // A quarter of the content shows, from its top.
    EXPECT_FLOAT_EQ(scrollbar->size(), 0.25f);
    EXPECT_FLOAT_EQ(scrollbar->value(), 1.0f);
    // The handle covers a quarter of the bar and travels the other three quarters, so at value 1
    // its lower edge is at 1 x (1 - 0.25) = 0.75.
    EXPECT_EQ(handle->anchorMin(), Vector2(0, 0.75f));

    // Drag the handle from its centre (87.5 up the bar) to the bar's middle.
    Press({550, 337.5f});
    InputInjection::SetMousePosition(Vector3(550, 300, 0));
    // The bar runs from y = 250 to 350. With the handle's centre at 300, its lower edge is 37.5 up
    // the bar, out of the 75 it can travel, which makes the value 0.5.
    Runtime::step();
    Release({550, 300});
    EXPECT_FLOAT_EQ(scrollbar->value(), 0.5f);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0.5f);
    // Half of the 300 that can be scrolled: the content is 400 high in a view of 100.
    EXPECT_EQ(content->anchoredPosition(), Vector2(0, 150));

    // Moves along its axis step the value; a reversed bar runs the other way; a move across navigates.
    UIDriver::MoveSelection(MoveDirection::Up);
    EXPECT_FLOAT_EQ(scrollbar->value(), 0.6f);
    scrollbar->setDirection(Scrollbar::Direction::TopToBottom);
    // The bar is still selected from the drag, so it gets these moves. Up added 0.1 before; with
    // the direction reversed it takes 0.1 away, from 0.6 back to 0.5.
    UIDriver::MoveSelection(MoveDirection::Up);
    EXPECT_FLOAT_EQ(scrollbar->value(), 0.5f);
    // Left is across the bar's axis, so it is a request to navigate. There is no other control to
    // go to, and the value must not change.
    UIDriver::MoveSelection(MoveDirection::Left);
    EXPECT_FLOAT_EQ(scrollbar->value(), 0.5f);
}

TEST_F(UIInput, WorldSpaceCanvasIsClickedThroughItsCamera) {
    GameObject* camGo = GameObject::Create("Camera");
    auto* cam = camGo->AddComponent<Camera>();
    // The camera looks along positive z, so from z = -10 the world origin is straight ahead, at
    // the centre of the screen.
    camGo->transform()->setPosition(Vector3(0, 0, -10));
    GameObject* worldGo = GameObject::Create("World Canvas");
    auto* world = worldGo->AddComponent<Canvas>();
    world->setRenderMode(RenderMode::WorldSpace);
    world->setWorldCamera(cam);
    // This canvas has its own raycaster, since the fixture's one belongs to the overlay canvas.
    worldGo->AddComponent<GraphicRaycaster>();
    // One canvas unit becomes 0.01 world units, so the sign, 40 units wide, is 0.4 wide in the
    // world and covers only a small part of the screen.
    worldGo->transform()->setLocalScale(Vector3(0.01f, 0.01f, 0.01f));
    Button* sign = MakeButton("Sign", {50, 50}, {40, 40}, worldGo->transform());
    int* clicks = Counter(sign);
    Runtime::step();
    UIDriver::ClickAt({400, 300});  // the screen centre looks at the world origin, the sign's centre
    EXPECT_EQ(*clicks, 1);
    // A click near the screen's corner passes the sign by, which shows that the hit depends on
    // where the camera's ray goes.
    UIDriver::ClickAt({10, 10});
    EXPECT_EQ(*clicks, 1);
    // Turned away from the camera, it no longer takes clicks.
    worldGo->transform()->setRotation(Quaternion::Euler(0, 180, 0));
    // The sign's centre lies on the axis of the turn and is still under the pointer. What rules
    // out the click is the side it shows, not its place.
    UIDriver::ClickAt({400, 300});
    EXPECT_EQ(*clicks, 1);
}

// Handles the same click as the Button on its object, so the test can see whether an exception
// from one handler keeps the other from running.
class Thrower : public MonoBehaviour, public IPointerClickHandler {
public:
    void OnPointerClick(PointerEventData&) override { throw std::runtime_error("handler failed"); }
};

class Reselector : public MonoBehaviour, public ISelectHandler {
public:
    Ref<GameObject> other;
    // Asks for a new selection from inside the event that announces the current one, so the call
    // arrives while the first SetSelectedGameObject is still running.
    void OnSelect(BaseEventData& e) override { e.eventSystem()->SetSelectedGameObject(other.get()); }
};

TEST_F(UIInput, AFailingHandlerIsLoggedAndNestedSelectionRefused) {
    Button* b = MakeButton("B", {400, 300});
    b->gameObject()->AddComponent<Thrower>();
    int* clicks = Counter(b);
    // The capture has to exist before the click in order to hold the exception's log entry. It
    // also collects the selection error further down.
    LogCapture log;
    UIDriver::ClickAt({400, 300});
    EXPECT_EQ(*clicks, 1) << "the button beside the failing handler still runs";
    EXPECT_TRUE(log.contains(LogType::Exception, "handler failed"));

    GameObject* first = GameObject::Create("First");
    first->AddComponent<Reselector>()->other = GameObject::Create("Second");
    // Selecting the first object calls its OnSelect, which tries to select the second. That inner
    // call is refused with a logged error, and the outer selection stands.
    eventSystem->SetSelectedGameObject(first);
    EXPECT_EQ(eventSystem->currentSelectedGameObject(), first);
    EXPECT_TRUE(log.contains(LogType::Error, "while already selecting"));
}

}  // namespace
}  // namespace engine
