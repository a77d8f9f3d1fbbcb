// RectTransform layout, canvases and scalers, text sizes and the layout groups.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/tests/ui_fixture.h"
#include "engine/log/Debug.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using testing::UITest;

// Builds small trees of UI elements on an overlay canvas and checks the rectangles, text lines and
// scale factors that layout gives them. Elements come from the fixture's Element helper, which
// takes a name, a position, a size and, where needed, a parent. Tests of plain anchors read
// corners straight after the setters, while tests of scalers and layout groups call
// Canvas::ForceUpdateCanvases first, because those write their results during a layout pass.
// Expected numbers are worked out by hand from an 800 x 600 screen, with corners ordered lower
// left, upper left, upper right, lower right.
class UILayout : public UITest {};

TEST_F(UILayout, StretchedBetweenAnchorsWithInsetsHasTheParentSizeLessTheInsets) {
    RectTransform* parent = Element("Panel", {400, 300}, {300, 200});
    RectTransform* child = Element("Inset", {0, 0}, {0, 0}, parent->transform());
    // With the anchors on opposite corners of the parent, the offsets become insets from its
    // edges. The size is then the anchor span plus offsetMax minus offsetMin: 300 - 10 - 10 = 280
    // wide and 200 - 10 - 10 = 180 high.
    child->setAnchorMin(Vector2(0, 0));
    child->setAnchorMax(Vector2(1, 1));
    child->setOffsetMin(Vector2(10, 10));
    child->setOffsetMax(Vector2(-10, -10));
    EXPECT_EQ(child->rect().size(), Vector2(280, 180));
    // While the anchors are apart, sizeDelta is the difference from the anchor span and not a
    // size, so insets make it negative.
    EXPECT_EQ(child->sizeDelta(), Vector2(-20, -20));
    // The overlay canvas's world space is the screen: the parent spans 250..550 x 200..400.
    auto corners = child->GetWorldCorners();
    EXPECT_EQ(corners[0], Vector3(260, 210, 0));
    EXPECT_EQ(corners[2], Vector3(540, 390, 0));
    // It follows its parent's size.
    parent->setSizeDelta(Vector2(100, 100));
    // Nothing is set on the child here: its offsets still hold, so 100 - 20 = 80 on both axes.
    EXPECT_EQ(child->rect().size(), Vector2(80, 80));
}

TEST_F(UILayout, PivotAnchorsAndEdgesPlaceTheRect) {
    // Centred on (400, 300), the parent spans 300..500 x 250..350. The corners in the table below
    // are counted from these edges.
    RectTransform* parent = Element("Panel", {400, 300}, {200, 100});
    RectTransform* r = Element("Box", {0, 0}, {50, 20}, parent->transform());
    struct Case {
        Vector2 anchor, pivot, position;
        Vector3 lowerLeft;
    };
    // The lower left corner is the anchor point plus the position, less the pivot's share of the
    // 50 x 20 size. In the last case that is 400 + 10 - 25 = 385 and 300 - 5 - 10 = 285.
    const Case cases[] = {
        {{0, 0}, {0, 0}, {0, 0}, {300, 250, 0}},  // lower left corner of the parent
        {{1, 1}, {1, 1}, {0, 0}, {450, 330, 0}},  // upper right, pivot at its own upper right
        {{0.5f, 0.5f}, {0.5f, 0.5f}, {10, -5}, {385, 285, 0}},
    };
    for (const Case& c : cases) {
        r->setAnchorMin(c.anchor);
        r->setAnchorMax(c.anchor);
        r->setPivot(c.pivot);
        r->setAnchoredPosition(c.position);
        EXPECT_EQ(r->GetWorldCorners()[0], c.lowerLeft);
    }
    // The inset counts down from the parent's top edge at 350, so the box's top lies at 340. The
    // call replaces the height of 20 with 30 but is not asked about the horizontal axis.
    r->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 10, 30);
    EXPECT_EQ(r->GetWorldCorners()[2].y, 340.0f);
    EXPECT_EQ(r->rect().height, 30.0f);
    // Moving the Transform moves the anchored position with it.
    Vector2 before = r->anchoredPosition();
    Vector3 lp = r->transform()->localPosition();
    r->transform()->setLocalPosition(lp + Vector3(7, 0, 0));
    EXPECT_EQ(r->anchoredPosition(), before + Vector2(7, 0));
    Vector2 local;
    // The screen point is the parent's centre, where its pivot lies, so the local point is zero.
    // The null camera suits an overlay canvas, whose world space is already in screen pixels.
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(parent, Vector2(400, 300), nullptr, local));
    EXPECT_EQ(local, Vector2::zero);
    // The parent's left edge is at x = 300, so these two points lie one pixel inside and one pixel
    // outside it.
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(parent, Vector2(301, 251)));
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(parent, Vector2(299, 251)));
}

TEST_F(UILayout, OverlayCanvasCoversTheScreenAtItsScaleFactor) {
    auto* scaler = canvas->gameObject()->AddComponent<CanvasScaler>();
    scaler->setUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->setReferenceResolution(Vector2(400, 300));
    // The canvas takes its scale factor from the scaler during this pass. Further down
    // ComputeScaleFactor is asked directly, so the later changes need no pass of their own.
    Canvas::ForceUpdateCanvases();
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 2.0f);
    // The canvas rect is measured in reference units: 800 x 600 pixels divided by the factor 2.
    EXPECT_EQ(canvas->rectTransform()->rect().size(), Vector2(400, 300));
    // A full-canvas child still covers the screen in pixels.
    RectTransform* full = Element("Full", {0, 0}, {0, 0});
    // Raising only the upper anchor is enough to stretch the element, as its position and size are
    // zero and its lower anchor is at the canvas's lower left corner.
    full->setAnchorMax(Vector2::one);
    auto corners = full->GetWorldCorners();
    EXPECT_EQ(corners[2], Vector3(800, 600, 0));
    // Match by height on a wide screen: 1600 x 600 against 400 x 300 scales by 2; by width by 4;
    // half way in log space by the square root of 8.
    Screen::SetResolution(1600, 600, true);
    scaler->setMatchWidthOrHeight(1.0f);
    EXPECT_FLOAT_EQ(scaler->ComputeScaleFactor(), 2.0f);
    scaler->setMatchWidthOrHeight(0.0f);
    EXPECT_FLOAT_EQ(scaler->ComputeScaleFactor(), 4.0f);
    scaler->setMatchWidthOrHeight(0.5f);
    EXPECT_NEAR(scaler->ComputeScaleFactor(), 2.8284271f, 1e-5f);
    // Expand takes the smaller of the two ratios, 2 rather than 4, so that the whole reference
    // area fits on the screen. The match value of 0.5 left from above has no say in this mode.
    scaler->setScreenMatchMode(CanvasScaler::ScreenMatchMode::Expand);
    EXPECT_FLOAT_EQ(scaler->ComputeScaleFactor(), 2.0f);
}

TEST_F(UILayout, TextMeasuresWrapsAndTruncatesInItsRect) {
    RectTransform* box = Element("Box", {400, 300}, {72, 40});
    Text* t = box->gameObject()->AddComponent<Text>();
    t->setFontSize(16);
    t->setText("one two three four");
    // At size 16 a character is 8 wide in the test's font, and the string has 18 of them. The
    // preferred width is that of the unwrapped text, whatever the box measures.
    EXPECT_EQ(t->preferredWidth(), 18 * 8.0f);
    // 72 wide: "one two" (56), "three" (40), "four" (32); 40 high shows two 20-high lines.
    EXPECT_THAT(t->visibleLines(), ElementsAre("one two", "three"));
    // The preferred height counts the wrapped lines in full, 3 * 20, although the box shows only
    // two of them.
    EXPECT_EQ(t->preferredHeight(), 60.0f);
    t->setVerticalOverflow(VerticalWrapMode::Overflow);
    EXPECT_EQ(t->visibleLines().size(), 3u);
    // Without a width limit there is nothing to wrap at, so the text returns to a single line.
    t->setHorizontalOverflow(HorizontalWrapMode::Overflow);
    EXPECT_THAT(t->visibleLines(), ElementsAre("one two three four"));
    t->setText("<b>bold</b> text");
    EXPECT_EQ(t->visibleText(), "bold text");
    // Best fit on one line: ten characters of size s are 5s wide, so 14 is the largest in 72.
    t->setText("abcdefghij");
    // Size 14 needs 70 of the 72 units and size 15 would need 75. The box's width limits the size
    // even though horizontal overflow is still on from above.
    t->setResizeTextForBestFit(true);
    EXPECT_EQ(t->displayedFontSize(), 14);
}

TEST_F(UILayout, VisibleTextLeavesOutWhatATransparentColourHides) {
    RectTransform* box = Element("Box", {400, 300}, {80, 60});
    Text* t = box->gameObject()->AddComponent<Text>();
    t->setFontSize(16);
    // The hidden part starts with the comma, so the visible text must end right after "on". The
    // bold tags on both sides of the boundary must not show either.
    t->setText("<b>Go on</b><color=#00000000><b>, then.</b></color>");
    EXPECT_EQ(t->visibleText(), "Go on");
    // Nested colours inside a hidden one stay hidden; an opaque alpha or a name shows.
    t->setText("a<color=#0000>b<color=red>c</color>d</color><color=#ffffff80>e</color><color=red>f</color>");
    EXPECT_EQ(t->visibleText(), "aef");
    // A hidden remainder that wraps onto lines of its own adds no empty lines.
    t->setText("one two<color=#00000000> three four five</color>");
    EXPECT_EQ(t->visibleText(), "one two");
}

TEST_F(UILayout, VerticalGroupStacksChildrenAndAFitterSizesToThem) {
    RectTransform* panel = Element("Panel", {400, 300}, {200, 100});
    auto* group = panel->gameObject()->AddComponent<VerticalLayoutGroup>();
    group->setPadding(RectOffset(5, 5, 10, 10));
    group->setSpacing(4);
    group->setChildForceExpandHeight(false);
    std::vector<RectTransform*> rows;
    for (int i = 0; i < 3; ++i) {
        // The size of 10 x 10 is only a starting value. The group overwrites it with the preferred
        // height and with the panel's width less its padding.
        RectTransform* row = Element("Row", {0, 0}, {10, 10}, panel->transform());
        auto* e = row->gameObject()->AddComponent<LayoutElement>();
        e->setPreferredHeight(20);
        rows.push_back(row);
    }
    auto* fitter = panel->gameObject()->AddComponent<ContentSizeFitter>();
    // Only the vertical axis is fitted, so the panel keeps its width of 200 while its height of
    // 100 gives way to the content.
    fitter->setVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    Canvas::ForceUpdateCanvases();
    // 10 + 3 * 20 + 2 * 4 + 10 = 88 high; rows 190 wide, from the top down.
    EXPECT_EQ(panel->rect().size(), Vector2(200, 88));
    const float top = panel->GetWorldCorners()[1].y;
    for (int i = 0; i < 3; ++i) {
        auto c = rows[i]->GetWorldCorners();
        // Rows are 24 apart, the height of 20 plus the spacing of 4, and the first starts below
        // the top padding of 10.
        EXPECT_EQ(c[1].y, top - 10 - 24.0f * i) << i;
        EXPECT_EQ(c[2].x - c[1].x, 190.0f);
        EXPECT_EQ(c[1].y - c[0].y, 20.0f);
    }
    // Layout elements of a higher priority win.
    rows[0]->gameObject()->AddComponent<Text>()->setText("x");
    // The row now has two sources of a preferred height, its Text and its LayoutElement, and the
    // element's 20 is the one that counts.
    EXPECT_EQ(LayoutUtility::GetPreferredHeight(rows[0]), 20.0f);
    // An ignored row gives up its height and one gap as well, which leaves 10 + 40 + 4 + 10 = 74.
    rows[1]->gameObject()->GetComponent<LayoutElement>()->setIgnoreLayout(true);
    Canvas::ForceUpdateCanvases();
    EXPECT_EQ(panel->rect().height, 10 + 2 * 20 + 4 + 10.0f);
}

TEST_F(UILayout, HorizontalGroupSharesWidthByFlexibleSize) {
    RectTransform* panel = Element("Panel", {400, 300}, {300, 40});
    auto* group = panel->gameObject()->AddComponent<HorizontalLayoutGroup>();
    // Forced expansion is off so that only a child that declares a flexible width takes part in
    // sharing what is left over.
    group->setChildForceExpandWidth(false);
    RectTransform* fixed = Element("Fixed", {0, 0}, {10, 10}, panel->transform());
    fixed->gameObject()->AddComponent<LayoutElement>()->setPreferredWidth(100);
    RectTransform* flexible = Element("Flexible", {0, 0}, {10, 10}, panel->transform());
    auto* e = flexible->gameObject()->AddComponent<LayoutElement>();
    e->setPreferredWidth(50);
    e->setFlexibleWidth(1);
    Canvas::ForceUpdateCanvases();
    EXPECT_EQ(fixed->rect().width, 100.0f);
    // The preferred widths use 150 of the 300. The remaining 150 goes to the one flexible child,
    // which makes 50 + 150 = 200.
    EXPECT_EQ(flexible->rect().width, 200.0f);
    EXPECT_EQ(flexible->GetWorldCorners()[0].x, 250.0f + 100.0f);
}

TEST_F(UILayout, GridPlacesCellsRowByRow) {
    // Two cells and a gap take 210 of the 230, while a third column would need 320.
    RectTransform* panel = Element("Panel", {400, 300}, {230, 300});
    auto* grid = panel->gameObject()->AddComponent<GridLayoutGroup>();
    grid->setCellSize(Vector2(100, 50));
    grid->setSpacing(Vector2(10, 5));
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 3; ++i) cells.push_back(Element("Cell", {0, 0}, {1, 1}, panel->transform()));
    Canvas::ForceUpdateCanvases();
    // Two columns fit in 230: the third cell starts the second row.
    const Vector3 topLeft = panel->GetWorldCorners()[1];
    EXPECT_EQ(cells[0]->GetWorldCorners()[1], topLeft);
    // A step is the cell size plus the spacing: 110 to the right and, since y points up, 55 down
    // for the next row.
    EXPECT_EQ(cells[1]->GetWorldCorners()[1], topLeft + Vector3(110, 0, 0));
    EXPECT_EQ(cells[2]->GetWorldCorners()[1], topLeft + Vector3(0, -55, 0));
    EXPECT_EQ(cells[2]->rect().size(), Vector2(100, 50));
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST_F(UILayout, ImageTakesItsSpritesSizeAsNativeAndPreferred) {
    RectTransform* rt = Element("Portrait", {100, 100}, {10, 10});
    Image* image = rt->gameObject()->AddComponent<Image>();
    image->SetNativeSize();
    // SetNativeSize without a sprite leaves the rect as it was rather than collapsing it to zero.
    EXPECT_EQ(rt->rect().size(), Vector2(10, 10)) << "no sprite, no native size";
    Texture2D* texture = Texture2D::Create(64, 32);
    // The sprite covers only part of the 64 x 32 texture, which shows that the native size comes
    // from the sprite's rect and not from the texture.
    image->setSprite(Sprite::Create(texture, Rect(0, 0, 48, 24), Vector2(0.5f, 0.5f)));
    EXPECT_EQ(image->preferredWidth(), 48.0f);
    image->SetNativeSize();
    EXPECT_EQ(rt->rect().size(), Vector2(48, 24));
    LogCapture log;
    // This rect would end at x = 32 + 48 = 80, beyond the texture's width of 64, so no sprite is
    // made and one error is logged.
    EXPECT_EQ(Sprite::Create(texture, Rect(32, 0, 48, 24), Vector2::zero), nullptr);
    EXPECT_EQ(log.count(LogType::Error), 1);
}

}  // namespace
}  // namespace engine
