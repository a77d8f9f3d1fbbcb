// Widgets, labels, layout and the controls of the widget kit, driven by injected input through
// the event camera.

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/InputInjection.h"
#include "engine/log/Debug.h"
#include "engine/reflection/ClassBuilder.h"
#include "engine/render/Texture2D.h"
#include "engine/runtime/Runtime.h"
#include "engine/tests/widgetkit_fixture.h"
#include "engine/widgetkit/NGUIMath.h"
#include "engine/widgetkit/UIButton.h"
#include "engine/widgetkit/UIEventListener.h"
#include "engine/widgetkit/UIGrid.h"
#include "engine/widgetkit/UIInput.h"
#include "engine/widgetkit/UILabel.h"
#include "engine/widgetkit/UIPanel.h"
#include "engine/widgetkit/UIPopupList.h"
#include "engine/widgetkit/UIScrollBar.h"
#include "engine/widgetkit/UIScrollView.h"
#include "engine/widgetkit/UISlider.h"
#include "engine/widgetkit/UITable.h"
#include "engine/widgetkit/UITexture.h"
#include "engine/widgetkit/UIToggle.h"

namespace engine {

// Receives the event camera's messages by name, as game scripts do.
class ClickRecorder : public MonoBehaviour {
public:
    // The strings are the names under which messages and by-name delegates find these methods, so
    // they must match the names used by the event camera and by the EventDelegate constructions in
    // the tests below.
    static void Describe(reflection::ClassBuilder<ClickRecorder, MonoBehaviour>& c) {
        c.method("OnClick", &ClickRecorder::OnClick);
        c.method("OnPress", &ClickRecorder::OnPress);
        c.method("OnHover", &ClickRecorder::OnHover);
        c.method("Pressed", &ClickRecorder::Pressed);
    }
    void OnClick() {
        // Each callback appends one token ending in a semicolon, so a single string comparison
        // checks both the order and the number of messages.
        events += "click;";
        // The position is read during the click, while the camera still holds the point of this
        // event. The url is overwritten on each click, so a click outside the links clears the
        // previous one.
        url = label != nullptr ? label->GetUrlAtPosition(UICamera::lastWorldPosition()) : "";
    }
    void OnPress(bool down) { events += down ? "down;" : "up;"; }
    void OnHover(bool over) { events += over ? "over;" : "out;"; }
    // Keeps its argument so that a test can see which button a delegate parameter refers to after
    // its object was copied.
    void Pressed(UIButton* button) { pressedBy = button; }
    UIButton* pressedBy = nullptr;
    std::string events;
    std::string url;
    // Optional: only the link test sets it, and while it is null a click leaves url empty.
    UILabel* label = nullptr;
};

}  // namespace engine

namespace engine::testing {
namespace {

class WidgetKitWidgetTest : public WidgetKitTest {};

TEST_F(WidgetKitWidgetTest, WidgetRectanglesPivotsAndPanelAlpha) {
    UISprite* w = Clickable("W", Vector3::zero, 100, 40);
    // Corner 0 is the lower left one: half of 100 by 40 to the left of and below the centre.
    EXPECT_EQ(w->localCorners()[0], Vector3(-50.0f, -20.0f, 0.0f));
    w->setPivot(UIWidget::Pivot::BottomLeft);  // the rectangle stays where it is
    EXPECT_EQ(w->transform()->localPosition(), Vector3(-50.0f, -20.0f, 0.0f));
    // The arguments are left, bottom, width and height. With the pivot at the bottom left, the
    // position equals the first two.
    w->SetRect(10.0f, 20.0f, 30.0f, 1.0f);
    EXPECT_EQ(w->transform()->localPosition(), Vector3(10.0f, 20.0f, 0.0f));
    EXPECT_EQ(w->width(), 30);
    EXPECT_EQ(w->height(), UIWidget::kMinimumSize);  // sizes keep their minimum
    w->setPivot(UIWidget::Pivot::Center);
    // With a centred pivot the position is the middle of the rectangle, so 100 by 50 from the
    // origin gives (50, 25).
    w->SetRect(0.0f, 0.0f, 100.0f, 50.0f);
    EXPECT_EQ(w->transform()->localPosition(), Vector3(50.0f, 25.0f, 0.0f));

    UIPanel* panel = root->AddComponent<UIPanel>();
    panel->setAlpha(0.5f);
    w->setAlpha(0.5f);
    // The panel's alpha multiplies the widget's own: 0.5 * 0.5 = 0.25.
    EXPECT_FLOAT_EQ(w->finalAlpha(), 0.25f);
    // The setter clamps, so 2 is stored as 1.
    panel->setAlpha(2.0f);
    EXPECT_FLOAT_EQ(panel->alpha(), 1.0f);

    // Widget code tells the widget classes apart by their direct base.
    EXPECT_EQ(reflection::ClassOf<UILabel>().base(), &reflection::ClassOf<UIWidget>());
    // Class descriptors are compared by address, which works because both calls give the same
    // descriptor object for a class.
    EXPECT_EQ(reflection::ClassOf(*w).base(), &reflection::ClassOf<UIBasicSprite>());
    EXPECT_EQ(reflection::ClassOf<UITexture>().base(), &reflection::ClassOf<UIBasicSprite>());

    Texture2D* image = Texture2D::Create(64, 32);
    UITexture* tex = NGUITools::AddChild(root)->AddComponent<UITexture>();
    tex->setMainTexture(image);
    // Takes the size from the texture, so the image has to be assigned first.
    tex->MakePixelPerfect();
    EXPECT_EQ(tex->localSize(), Vector2(64.0f, 32.0f));
}

TEST_F(WidgetKitWidgetTest, LabelPrintedSizeFollowsTheSharedTextMetrics) {
    UILabel* label = NGUITools::AddChild(root)->AddComponent<UILabel>();
    label->setOverflowMethod(UILabel::Overflow::ResizeFreely);
    label->setText("Hello [ff0000]world[-]");  // markup takes no room
    // 11 characters of 8 pixels at size 16, one line of 20.
    EXPECT_EQ(label->printedSize(), TextMetrics::Measure("Hello world", TextSettings{}));
    EXPECT_EQ(label->printedSize(), Vector2(88.0f, 20.0f));
    // With ResizeFreely the widget's own size follows the printed size: 11 * 8 = 88 wide and one
    // line high.
    EXPECT_EQ(label->width(), 88);
    EXPECT_EQ(label->height(), 20);

    label->setSupportEncoding(false);
    // Without encoding the markup is printed as plain characters: 6 for "Hello ", 8 for the colour
    // tag, 5 for "world" and 3 for the closing tag make 22.
    EXPECT_EQ(label->printedSize().x, 8.0f * 22.0f);

    // Wrapped at the width, and shrunk when the lines do not fit the height.
    label->setSupportEncoding(true);
    label->setOverflowMethod(UILabel::Overflow::ShrinkContent);
    // Room for six characters of 8 pixels. Two words with their space need seven, so each word
    // gets a line of its own.
    label->setWidth(48);
    label->setHeight(40);
    label->setText("aaa bbb ccc");  // three lines at 16 (60 px high): too high
    EXPECT_LT(label->finalFontSize(), 16);
    EXPECT_LE(label->printedSize().y, 40.0f);

    label->setOverflowMethod(UILabel::Overflow::ClampContent);
    // Clamping keeps size 16 and drops the lines that do not fit: 40 / 20 leaves two lines, each 3
    // * 8 = 24 wide.
    EXPECT_EQ(label->printedSize(), Vector2(24.0f, 40.0f));  // two of the three lines

    label->setOverflowMethod(UILabel::Overflow::ResizeHeight);
    // The height grows to all three lines, 3 * 20 = 60, while the width of 48 stays as the
    // wrapping limit.
    EXPECT_EQ(label->height(), 60);
    EXPECT_EQ(label->width(), 48);
}

TEST_F(WidgetKitWidgetTest, ClickOnLabelLinkThroughTheEventCamera) {
    UILabel* label = NGUITools::AddChild(root)->AddComponent<UILabel>();
    // With the top left corner at the origin, character n covers x from 8n to 8n + 8 and the line
    // covers y from 0 down to -20, so click points can be worked out by hand.
    label->setPivot(UIWidget::Pivot::TopLeft);
    label->transform()->setLocalPosition(Vector3::zero);
    label->setOverflowMethod(UILabel::Overflow::ResizeFreely);
    label->setText("see [url=https://example.org/a]here[/url] or [url=b]there[/url]");
    // The event camera finds objects through their colliders; without one the label would get no
    // click.
    NGUITools::AddWidgetCollider(label->gameObject());
    auto* rec = label->gameObject()->AddComponent<ClickRecorder>();
    rec->label = label;
    // One step lets the new components start before any input arrives.
    Runtime::step();

    // "see " is 4 characters: the fifth (x 32..40) is in the first link; "here or " ends at 96.
    Click(ScreenOf(Vector3(36.0f, -10.0f, 0.0f)));
    EXPECT_EQ(rec->url, "https://example.org/a");
    // The world origin lies at pixel (400, 300) and one unit is one pixel, so (36, -10) becomes
    // (436, 290).
    EXPECT_EQ(UICamera::lastTouchPosition(), Vector2(436.0f, 290.0f));
    EXPECT_LT(Vector3::Distance(UICamera::lastWorldPosition(), Vector3(36.0f, -10.0f, 0.0f)), 1e-3f);
    // x 100 lies in character 12 (96..104), the first letter of the second link.
    Click(ScreenOf(Vector3(100.0f, -10.0f, 0.0f)));
    EXPECT_EQ(rec->url, "b");
    // x 10 lies in character 1, inside "see " and so in front of both links.
    Click(ScreenOf(Vector3(10.0f, -10.0f, 0.0f)));
    EXPECT_EQ(rec->url, "");
    EXPECT_EQ(label->GetCharacterIndexAtLocalPosition(Vector2(36.0f, -30.0f)), -1);  // below the text
}

TEST_F(WidgetKitWidgetTest, ButtonClicksHoverAndDepth) {
    UISprite* back = Clickable("Back", Vector3::zero, 300, 300);
    UISprite* front = Clickable("Front", Vector3::zero, 100, 40);
    // Both sprites are centred on the same point, so depth alone decides which of them receives
    // the pointer.
    front->setDepth(5);
    back->setColor(Color::white);
    UIButton* button = front->gameObject()->AddComponent<UIButton>();
    button->duration = 0.0f;  // tints at once, so that no tint tween outlives a step below
    auto* backRec = back->gameObject()->AddComponent<ClickRecorder>();
    auto* frontRec = front->gameObject()->AddComponent<ClickRecorder>();
    int clicks = 0;
    EventDelegate::Add(button->onClick, [&] {
        ++clicks;
        // The current button is set only while its delegates run, so it has to be checked in here;
        // after the click it is null again.
        EXPECT_EQ(UIButton::current(), button);
    });
    Runtime::step();

    // The pointer rests on the button for one step first, so the "over" message comes before those
    // of the press.
    InputInjection::SetMousePosition(ScreenOf(Vector3::zero));
    Runtime::step();
    EXPECT_EQ(UICamera::hoveredObject(), front->gameObject());
    Click(ScreenOf(Vector3::zero));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(UIButton::current(), nullptr);
    EXPECT_EQ(frontRec->events, "over;down;up;click;");
    EXPECT_EQ(backRec->events, "");  // the deeper widget takes the click
    // A click also selects its object, which is how an input field gains the keyboard focus in a
    // later test.
    EXPECT_EQ(UICamera::selectedObject(), front->gameObject());

    // Pressed on the button, released elsewhere: no click.
    InputInjection::SetMousePosition(ScreenOf(Vector3::zero));
    InputInjection::PressMouseButton(0);
    Runtime::step();
    // x 120 is beyond the front sprite's half width of 50 but within the back one's 150, so the
    // release lands on the back sprite. Move and release share one step.
    InputInjection::SetMousePosition(ScreenOf(Vector3(120.0f, 0.0f, 0.0f)));
    InputInjection::ReleaseMouseButton(0);
    Runtime::step();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(UICamera::hoveredObject(), back->gameObject());

    // Disabled: the collider is off, so the click goes to what lies behind.
    button->setIsEnabled(false);
    EXPECT_FALSE(button->isEnabled());
    Click(ScreenOf(Vector3::zero));
    EXPECT_EQ(clicks, 1);
    // Searched rather than compared whole, because the back sprite already got hover messages when
    // the pointer left the button.
    EXPECT_NE(backRec->events.find("click;"), std::string::npos);
    button->setIsEnabled(true);
    Click(ScreenOf(Vector3::zero));
    EXPECT_EQ(clicks, 2);

    // A widget scaled to nothing, a faded-out one, or one clipped away by its panel, lets the
    // click through.
    front->transform()->setLocalScale(Vector3::zero);
    // The first click is beside the front sprite and settles the hover on the back one; the second
    // is where the front sprite would be if it had any size.
    Click(ScreenOf(Vector3(120.0f, 0.0f, 0.0f)));
    EXPECT_EQ(UICamera::hoveredObject(), back->gameObject());
    Click(ScreenOf(Vector3::zero));
    EXPECT_EQ(clicks, 2);
    front->transform()->setLocalScale(Vector3::one);
    front->setAlpha(0.0f);
    Click(ScreenOf(Vector3::zero));
    EXPECT_EQ(clicks, 2);
    // The hover goes to the sprite behind as well, so a faded widget is skipped by the hit test
    // itself and not merely by the button.
    EXPECT_EQ(UICamera::hoveredObject(), back->gameObject());
    front->setAlpha(1.0f);
    // The panel sits on the sprite's own object and so becomes the panel that clips it.
    UIPanel* clip = front->gameObject()->AddComponent<UIPanel>();
    clip->clipping = UIPanel::Clipping::SoftClip;
    // The region is centre x, centre y, width and height: x runs from 175 to 225, while the sprite
    // covers -50 to 50 and so lies wholly outside.
    clip->baseClipRegion = Vector4(200.0f, 0.0f, 50.0f, 50.0f);
    Click(ScreenOf(Vector3::zero));
    EXPECT_EQ(clicks, 2);
    // The region stays set but has no effect without a clipping mode, so the sprite can be clicked
    // again.
    clip->clipping = UIPanel::Clipping::None;
    Click(ScreenOf(Vector3::zero));
    EXPECT_EQ(clicks, 3);

    // Off the widgets: nothing hit.
    Click(Vector3(5.0f, 5.0f, 0.0f));
    EXPECT_EQ(UICamera::hoveredObject(), nullptr);
}

TEST_F(WidgetKitWidgetTest, ButtonTintsItsTargetOnHoverAndPress) {
    UISprite* sprite = Clickable("B", Vector3::zero, 100, 40);
    sprite->setColor(Color(0.2f, 0.4f, 0.6f, 1.0f));
    UIButton* button = sprite->gameObject()->AddComponent<UIButton>();
    // The button takes its rest colour from the sprite when it starts, so the sprite must be
    // coloured before this step.
    Runtime::step();
    EXPECT_EQ(button->defaultColor(), Color(0.2f, 0.4f, 0.6f, 1.0f));
    InputInjection::SetMousePosition(ScreenOf(Vector3::zero));
    // Tints run over time here, unlike in the test above. Half a second lets the tween end, so
    // that the exact colour can be compared.
    Runtime::runFor(0.5f);
    EXPECT_EQ(sprite->color(), button->hover);
    InputInjection::PressMouseButton(0);
    Runtime::runFor(0.5f);
    EXPECT_EQ(sprite->color(), button->pressed);
    InputInjection::ReleaseMouseButton(0);
    // The pointer leaves in the same step as the release, so the button goes to its rest colour
    // and not back to hover.
    InputInjection::SetMousePosition(Vector3(5.0f, 5.0f, 0.0f));
    Runtime::runFor(0.5f);
    EXPECT_EQ(sprite->color(), button->defaultColor());

    // A new rest colour shows at once at rest; a disabled button takes it when enabled again.
    button->setDefaultColor(Color::red);
    // No step has run since the call, so the setter itself must have coloured the sprite, without
    // a tween.
    EXPECT_EQ(sprite->color(), Color::red);
    button->setIsEnabled(false);
    // While the button is disabled the new colour is only remembered, and the sprite keeps the
    // disabled tint until the button is enabled.
    button->setDefaultColor(Color::green);
    Runtime::runFor(0.5f);
    EXPECT_EQ(sprite->color(), button->disabledColor);
    button->setIsEnabled(true);
    Runtime::runFor(0.5f);
    EXPECT_EQ(sprite->color(), Color::green);
}

TEST_F(WidgetKitWidgetTest, TogglesByClickAndInGroups) {
    UISprite* a = Clickable("A", Vector3(-100.0f, 0.0f, 0.0f), 50, 50);
    UISprite* b = Clickable("B", Vector3(100.0f, 0.0f, 0.0f), 50, 50);
    UISprite* checkmark = NGUITools::AddChild(a->gameObject())->AddComponent<UISprite>();
    UIToggle* ta = a->gameObject()->AddComponent<UIToggle>();
    UIToggle* tb = b->gameObject()->AddComponent<UIToggle>();
    ta->activeSprite = checkmark;
    ta->startsActive = true;
    std::vector<std::pair<UIToggle*, bool>> changes;
    // Both toggles share one handler, which tells them apart through the current toggle.
    for (UIToggle* t : {ta, tb})
        EventDelegate::Add(t->onChange,
                           [&] { changes.emplace_back(UIToggle::current(), UIToggle::current()->value()); });
    Runtime::step();
    EXPECT_TRUE(ta->value());
    // The active sprite shows the state through its alpha: 1 when on, 0 when off.
    EXPECT_FLOAT_EQ(checkmark->alpha(), 1.0f);

    // A checkbox flips on each click.
    changes.clear();
    Click(ScreenOf(a->transform()->position()));
    EXPECT_FALSE(ta->value());
    EXPECT_FLOAT_EQ(checkmark->alpha(), 0.0f);
    // One click gives exactly one notification; whatever the start recorded was cleared before it.
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0], std::make_pair(ta, false));

    // In a group, switching one on switches the other off, and the last one stays on.
    ta->group = tb->group = 3;
    // Both toggles are off when they join the group, so one is switched on first to give the click
    // on the other something to switch off.
    ta->setValue(true);
    Click(ScreenOf(b->transform()->position()));
    EXPECT_TRUE(tb->value());
    EXPECT_FALSE(ta->value());
    EXPECT_EQ(UIToggle::GetActiveToggle(3), tb);
    // Clicking the toggle that is already on does not flip it as it would a checkbox, since that
    // would leave the group with none on.
    Click(ScreenOf(b->transform()->position()));
    EXPECT_TRUE(tb->value());
    EXPECT_EQ(UIToggle::current(), nullptr);
}

TEST_F(WidgetKitWidgetTest, SliderValueNotifiesWithCurrentAndFollowsThePointer) {
    UISprite* back = Clickable("Slider", Vector3::zero, 200, 20);
    UISprite* fill = NGUITools::AddChild(back->gameObject())->AddComponent<UISprite>();
    // A filled sprite shows the value through its fill amount, which is read back below.
    fill->type = UIBasicSprite::Type::Filled;
    UISlider* slider = back->gameObject()->AddComponent<UISlider>();
    slider->backgroundWidget = back;
    slider->foregroundWidget = fill;
    std::vector<float> seen;
    UIProgressBar* currentSeen = nullptr;
    EventDelegate::Add(slider->onChange, [&] {
        // Stored for later, because the current bar is null again once the delegates have
        // returned.
        currentSeen = UIProgressBar::current();
        seen.push_back(UIProgressBar::current()->value());
    });
    Runtime::step();

    slider->setValue(0.25f);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_FLOAT_EQ(seen[0], 0.25f);
    EXPECT_EQ(currentSeen, slider);
    EXPECT_EQ(UIProgressBar::current(), nullptr);
    EXPECT_FLOAT_EQ(fill->fillAmount(), 0.25f);
    slider->setValue(0.25f);  // no change, no call
    slider->setValue(7.0f);   // clamped
    EXPECT_FLOAT_EQ(slider->value(), 1.0f);
    // Two calls in all, for 0.25 and for the clamped 1; the repeated 0.25 added none.
    EXPECT_EQ(seen.size(), 2u);

    // Steps round the value; an unchanged stepped value does not notify.
    slider->numberOfSteps = 5;
    // Five steps allow 0, 0.25, 0.5, 0.75 and 1. 0.3 * 4 = 1.2 rounds to 1, which gives 0.25.
    slider->setValue(0.3f);
    EXPECT_FLOAT_EQ(slider->value(), 0.25f);
    slider->setValue(0.26f);
    // The third call came from 1 to 0.25. 0.26 rounds to 0.25 again, and the comparison is made
    // after rounding.
    EXPECT_EQ(seen.size(), 3u);
    // Zero turns rounding off, so the pointer positions below map to exact values.
    slider->numberOfSteps = 0;

    // Pressing at three quarters of the track, then dragging to the left end.
    InputInjection::SetMousePosition(ScreenOf(Vector3(50.0f, 0.0f, 0.0f)));
    InputInjection::PressMouseButton(0);
    Runtime::step();
    // The track runs from -100 to 100, so x 50 is 150 of 200 units along it.
    EXPECT_NEAR(slider->value(), 0.75f, 1e-4f);
    // The point is 50 units left of the track and off the collider. The pressed slider still
    // follows the pointer, and the value is clamped to 0.
    InputInjection::SetMousePosition(ScreenOf(Vector3(-150.0f, 0.0f, 0.0f)));
    Runtime::step();
    EXPECT_FLOAT_EQ(slider->value(), 0.0f);
    InputInjection::ReleaseMouseButton(0);
    Runtime::step();

    // An inactive bar changes its value without notifying.
    const std::size_t before = seen.size();
    back->gameObject()->SetActive(false);
    // The value really changes here, from 0 to 0.5, so only the inactive object explains the
    // missing call.
    slider->setValue(0.5f);
    EXPECT_EQ(seen.size(), before);
}

TEST_F(WidgetKitWidgetTest, GridRepositionLaysChildrenInRows) {
    GameObject* gridObject = NGUITools::AddChild(root);
    UIGrid* grid = gridObject->AddComponent<UIGrid>();
    grid->cellWidth = 100.0f;
    grid->cellHeight = 50.0f;
    // Rows break after three cells, so seven children give two full rows and one cell in a third.
    grid->maxPerLine = 3;
    std::vector<Transform*> cells;
    for (int i = 0; i < 7; ++i) {
        GameObject* c = NGUITools::AddChild(gridObject);
        c->setName("Cell " + std::to_string(i));
        c->transform()->setLocalPosition(Vector3(0.0f, 0.0f, static_cast<float>(i)));  // z is kept
        cells.push_back(c->transform());
    }
    grid->Reposition();
    for (int i = 0; i < 7; ++i) {
        // Column is i % 3 and row is i / 3, with rows going down: cell 5 is in column 2 and row 1,
        // at (200, -50, 5).
        const Vector3 expected(100.0f * static_cast<float>(i % 3), -50.0f * static_cast<float>(i / 3),
                               static_cast<float>(i));
        EXPECT_EQ(cells[static_cast<std::size_t>(i)]->localPosition(), expected) << "cell " << i;
    }

    // Vertical: columns of three; hidden children skipped; the pivot centres the block.
    grid->arrangement = UIGrid::Arrangement::Vertical;
    grid->hideInactive = true;
    // The later cells move up to close the gap: cell 2 takes slot 1 and cell 4 takes slot 3, the
    // top of the second column.
    cells[1]->gameObject()->SetActive(false);
    grid->pivot = UIWidget::Pivot::Center;
    grid->Reposition();
    // Six cells: two columns of three (0 100 / 0 -50 -100), centred: x -= 50, y += 50.
    EXPECT_EQ(cells[0]->localPosition(), Vector3(-50.0f, 50.0f, 0.0f));
    EXPECT_EQ(cells[2]->localPosition(), Vector3(-50.0f, 0.0f, 2.0f));
    EXPECT_EQ(cells[4]->localPosition(), Vector3(50.0f, 50.0f, 4.0f));

    // Smooth repositioning springs the children there.
    grid->pivot = UIWidget::Pivot::TopLeft;
    grid->animateSmoothly = true;
    grid->Reposition();
    // Straight after the call the cell is still on its way; only the frames run below bring it to
    // its place.
    EXPECT_NE(cells[4]->localPosition(), Vector3(100.0f, 0.0f, 4.0f));
    Runtime::runFor(2.0f);
    // With the top left pivot nothing is shifted, so slot 3 is at (100, 0). The spring must end on
    // the target and not just near it.
    EXPECT_EQ(cells[4]->localPosition(), Vector3(100.0f, 0.0f, 4.0f));
}

TEST_F(WidgetKitWidgetTest, TableRepositionUsesWidgetSizes) {
    GameObject* tableObject = NGUITools::AddChild(root);
    UITable* table = tableObject->AddComponent<UITable>();
    table->columns = 2;
    table->padding = Vector2(5.0f, 5.0f);
    auto add = [&](int w, int h) {
        UISprite* s = NGUITools::AddChild(tableObject)->AddComponent<UISprite>();
        // With a top left pivot the position of a cell is its upper left corner, which keeps the
        // expected numbers below simple.
        s->setPivot(UIWidget::Pivot::TopLeft);
        s->setWidth(w);
        s->setHeight(h);
        return s->transform();
    };
    Transform* a = add(100, 20);
    Transform* b = add(50, 40);
    Transform* c = add(80, 30);
    table->Reposition();
    EXPECT_EQ(a->localPosition(), Vector3(5.0f, -5.0f, 0.0f));
    // The first column is as wide as its widest cell, max(100, 80) = 100. With 5 on both sides it
    // ends at 110, and b's own padding gives 115.
    EXPECT_EQ(b->localPosition(), Vector3(115.0f, -5.0f, 0.0f));  // after a's column and padding
    // The first row takes 5 + 40 + 5 = 50, and the padding of the next row gives 55.
    EXPECT_EQ(c->localPosition(), Vector3(5.0f, -55.0f, 0.0f));   // below the 40-high first row

    // Inactive children are left out by default.
    b->gameObject()->SetActive(false);
    table->Reposition();
    // With b gone, c moves into the second cell of the first row, where b was.
    EXPECT_EQ(c->localPosition(), Vector3(115.0f, -5.0f, 0.0f));
}

TEST_F(WidgetKitWidgetTest, InputTakesTypedTextWhileSelected) {
    UISprite* field = Clickable("Field", Vector3::zero, 200, 30);
    UILabel* label = NGUITools::AddChild(field->gameObject())->AddComponent<UILabel>();
    // The label's text at the time the input starts becomes the default text, so it is set before
    // the first step.
    label->setText("Your name");
    UIInput* input = field->gameObject()->AddComponent<UIInput>();
    input->label = label;
    input->characterLimit = 5;
    std::vector<std::string> submitted;
    EventDelegate::Add(input->onSubmit, [&] { submitted.push_back(UIInput::current()->value()); });
    Runtime::step();
    EXPECT_EQ(input->defaultText(), "Your name");

    // Nothing is selected, so the text is dropped; it is not kept for later either, as the value
    // after selection shows.
    InputInjection::TypeText("ignored");
    Runtime::step();
    EXPECT_EQ(input->value(), "");

    Click(ScreenOf(Vector3::zero));
    EXPECT_TRUE(input->isSelected());
    EXPECT_EQ(UIInput::selection(), input);
    InputInjection::TypeText("Ab\xC3\xA9");  // "Abé"
    Runtime::step();
    EXPECT_EQ(input->value(), "Ab\xC3\xA9");
    EXPECT_EQ(label->text(), "Ab\xC3\xA9");
    // The backspace removes the whole accented letter, both its bytes, leaving "Ab". "cde" fills
    // up the limit of five, "fg" is dropped, and the return submits without entering the value.
    InputInjection::TypeText("\bcdefg\n");  // backspace, over the limit, return
    Runtime::step();
    EXPECT_EQ(input->value(), "Abcde");
    EXPECT_EQ(submitted, std::vector<std::string>{"Abcde"});

    input->setValue("");
    // The default text comes back only when the field is both empty and no longer selected, so
    // both are done before the label is checked.
    input->setIsSelected(false);
    EXPECT_EQ(label->text(), "Your name");
    input->setValue("much too long");
    // The limit holds for values set by code too; the fifth character kept is the space.
    EXPECT_EQ(input->value(), "much ");
}

TEST_F(WidgetKitWidgetTest, PopupListListenerAndScrollView) {
    UISprite* popupSprite = Clickable("Popup", Vector3(-200.0f, 0.0f, 0.0f), 100, 30);
    UIPopupList* popup = popupSprite->gameObject()->AddComponent<UIPopupList>();
    popup->items = {"Stick", "Pad"};
    popup->textLabel = NGUITools::AddChild(popupSprite->gameObject())->AddComponent<UILabel>();
    std::string chosen;
    EventDelegate::Add(popup->onChange, [&] { chosen = UIPopupList::current()->value(); });
    UIEventListener* listener = UIEventListener::Get(popupSprite->gameObject());
    // A second call returns the listener already on the object rather than adding another.
    EXPECT_EQ(UIEventListener::Get(popupSprite->gameObject()), listener);
    GameObject* clicked = nullptr;
    listener->onClick += UIEventListener::VoidDelegate::Lambda([&](GameObject* go) { clicked = go; });
    Runtime::step();
    EXPECT_EQ(chosen, "Stick");  // an empty value takes the first item at start
    popup->setValue("Pad");
    EXPECT_EQ(chosen, "Pad");
    EXPECT_EQ(popup->textLabel->text(), "Pad");
    Click(ScreenOf(Vector3(-200.0f, 0.0f, 0.0f)));
    EXPECT_TRUE(popup->isOpen());
    // One click reaches both behaviours on the object: the popup opens and the listener reports
    // it.
    EXPECT_EQ(clicked, popupSprite->gameObject());

    // A vertical scroll view 100 high over 300 of content, with a scroll bar.
    GameObject* viewObject = NGUITools::AddChild(root);
    UIPanel* panel = viewObject->AddComponent<UIPanel>();
    panel->clipping = UIPanel::Clipping::SoftClip;
    panel->clipSoftness = Vector2::zero;
    panel->baseClipRegion = Vector4(0.0f, 0.0f, 100.0f, 100.0f);
    UIScrollView* view = viewObject->AddComponent<UIScrollView>();
    view->movement = UIScrollView::Movement::Vertical;
    UISprite* content = NGUITools::AddChild(viewObject)->AddComponent<UISprite>();
    content->setWidth(100);
    content->setHeight(300);
    content->setPivot(UIWidget::Pivot::Top);
    // With the pivot at the top, the content runs from y 50, the upper edge of the view, down to
    // -250. The position is set last because changing the pivot moves the transform.
    content->transform()->setLocalPosition(Vector3(0.0f, 50.0f, 0.0f));
    GameObject* barObject = NGUITools::AddChild(root);
    UIScrollBar* bar = barObject->AddComponent<UIScrollBar>();
    // Makes value 0 stand for the top of the content and 1 for the bottom.
    bar->fillDirection = UIProgressBar::FillDirection::TopToBottom;
    bar->backgroundWidget = barObject->AddComponent<UISprite>();
    bar->foregroundWidget = NGUITools::AddChild(barObject)->AddComponent<UISprite>();
    view->verticalScrollBar = bar;
    Runtime::step();
    EXPECT_FLOAT_EQ(bar->value(), 0.0f);
    // The bar covers the visible share of the content: 100 of 300.
    EXPECT_NEAR(bar->barSize(), 1.0f / 3.0f, 1e-4f);

    view->MoveRelative(Vector3(0.0f, 100.0f, 0.0f));
    // The clip offset moves against the transform, so the window stays in place while the content
    // slides through it.
    EXPECT_EQ(panel->clipOffset, Vector2(0.0f, -100.0f));
    // Only 300 - 100 = 200 units can be scrolled, so 100 of them is half way.
    EXPECT_NEAR(bar->value(), 0.5f, 1e-4f);
    bar->setValue(1.0f);  // the bar scrolls the view to the bottom
    // The link works both ways: the full value moves the view by the whole range of 200.
    EXPECT_NEAR(viewObject->transform()->localPosition().y, 200.0f, 1e-3f);
    view->ResetPosition();
    EXPECT_NEAR(viewObject->transform()->localPosition().y, 0.0f, 1e-3f);
    EXPECT_FLOAT_EQ(bar->value(), 0.0f);
}

TEST_F(WidgetKitWidgetTest, HelpersActivationChildrenCamerasBounds) {
    // Activation brings up a hierarchy saved all inactive, but not children when one is on.
    GameObject* top = NGUITools::AddChild(root);
    GameObject* a = NGUITools::AddChild(top);
    GameObject* b = NGUITools::AddChild(top);
    GameObject* deep = NGUITools::AddChild(a);
    EXPECT_EQ(a->layer(), root->layer());
    for (GameObject* go : {top, a, b, deep}) go->SetActive(false);
    // None of top's children is active by itself, so the call goes on to switch them on, down to
    // the deepest one.
    NGUITools::SetActive(top, true);
    EXPECT_TRUE(NGUITools::GetActive(deep));
    EXPECT_TRUE(NGUITools::GetActive(b));
    // Leaves one child on and one off, the mixed state that the next activation must not change.
    b->SetActive(false);
    NGUITools::SetActive(top, false);
    NGUITools::SetActive(top, true);
    EXPECT_FALSE(b->activeSelf());  // a was on, so the children were left alone
    EXPECT_TRUE(NGUITools::IsChild(top->transform(), deep->transform()));
    EXPECT_FALSE(NGUITools::IsChild(deep->transform(), top->transform()));

    // A copy of a prefab-like template under a parent, named as the template.
    UILabel* templ = NGUITools::AddChild(top)->AddComponent<UILabel>();
    templ->gameObject()->setName("Template");
    templ->setText("copy me");
    GameObject* copy = NGUITools::AddChild(b, templ->gameObject());
    EXPECT_EQ(copy->name(), "Template");
    EXPECT_EQ(copy->transform()->parent(), b->transform());
    EXPECT_EQ(copy->GetComponent<UILabel>()->text(), "copy me");
    NGUITools::Destroy(copy);
    // No step has run, so the destroyed copy must have left its parent at once.
    EXPECT_EQ(b->transform()->childCount(), 0);

    // A copied button's click delegates point at the copy's behaviours, and so do their object
    // parameters.
    auto* templRec = templ->gameObject()->AddComponent<ClickRecorder>();
    UIButton* templButton = templ->gameObject()->AddComponent<UIButton>();
    EventDelegate::Add(templButton->onClick, EventDelegate(templRec, "OnClick"));
    // The parameter holds the template's own button. In a copy it has to be replaced by the copy's
    // button, just like the target.
    EventDelegate::Add(templButton->onClick, EventDelegate(templRec, "Pressed", {reflection::Value(templButton)}));
    GameObject* copy2 = NGUITools::AddChild(b, templ->gameObject());
    // Called directly because b is inactive, so its children could not be clicked through the
    // camera.
    copy2->GetComponent<UIButton>()->OnClick();
    EXPECT_EQ(copy2->GetComponent<ClickRecorder>()->events, "click;");
    EXPECT_EQ(copy2->GetComponent<ClickRecorder>()->pressedBy, copy2->GetComponent<UIButton>());
    // The template stays untouched, which shows that the copied delegates do not still call the
    // original behaviours.
    EXPECT_EQ(templRec->events, "");
    EXPECT_EQ(templRec->pressedBy, nullptr);

    // The camera for a layer: the event camera first, then the main camera.
    camera->setCullingMask(1 << 5);
    GameObject* mainObject = GameObject::Create("Main");
    mainObject->setTag("MainCamera");
    Camera* main = mainObject->AddComponent<Camera>();
    main->setCullingMask(1 << 0);
    EXPECT_EQ(NGUITools::FindCameraForLayer(5), camera);
    // The event camera does not draw layer 0, so the search falls back to the camera with the main
    // camera tag.
    EXPECT_EQ(NGUITools::FindCameraForLayer(0), main);
    EXPECT_EQ(NGUITools::FindCameraForLayer(9), nullptr);

    // Bounds of a subtree's widgets, inactive ones only on request.
    GameObject* group = NGUITools::AddChild(root);
    UISprite* s1 = NGUITools::AddChild(group)->AddComponent<UISprite>();
    s1->setWidth(20);
    s1->setHeight(20);
    UISprite* s2 = NGUITools::AddChild(group)->AddComponent<UISprite>();
    s2->transform()->setLocalPosition(Vector3(100.0f, 0.0f, 0.0f));
    s2->setWidth(20);
    s2->setHeight(20);
    s2->gameObject()->SetActive(false);
    EXPECT_EQ(NGUIMath::CalculateRelativeWidgetBounds(group->transform()).size(), Vector3(20.0f, 20.0f, 0.0f));
    // The last argument includes inactive widgets: the sprites span -10..10 and 90..110, so
    // together -10..110, which is 120 wide.
    EXPECT_EQ(NGUIMath::CalculateRelativeWidgetBounds(group->transform(), group->transform(), true).size(),
              Vector3(120.0f, 20.0f, 0.0f));
}

}  // namespace
}  // namespace engine::testing
