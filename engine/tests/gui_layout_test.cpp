// GUILayout: the layout pass measures, later passes place each control where the layout put it.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/gui/GUI.h"
#include "engine/gui/GUIDrawList.h"
#include "engine/gui/GUILayout.h"
#include "engine/tests/gui_fixture.h"

namespace engine {
namespace {

using testing::GUITest;

class GUILayoutTest : public GUITest {};

TEST_F(GUILayoutTest, ThreeButtonsInAVerticalGroupStackWithoutOverlap) {
    std::vector<Rect> rects(3);
    int clicked = -1;
    Script([&] {
        GUILayout::BeginVertical();
        for (int i = 0; i < 3; ++i) {
            if (GUILayout::Button("Button " + std::to_string(i))) clicked = i;
            rects[i] = GUILayoutUtility::GetLastRect();
        }
        GUILayout::EndVertical();
    });
    Runtime::step();
    // "Button 0" is 64 wide plus padding 12; 20 high plus padding 8; margins of 4 collapse.
    EXPECT_EQ(rects[0], Rect(4, 4, 76, 28));
    EXPECT_EQ(rects[1], Rect(4, 36, 76, 28));
    EXPECT_EQ(rects[2], Rect(4, 68, 76, 28));
    for (int i = 0; i < 2; ++i) EXPECT_LE(rects[i].yMax(), rects[i + 1].yMin());
    EXPECT_EQ(GUIDrawList::Find(GUIDrawKind::Button, "Button 1")->rect, rects[1]);
    Click(rects[2].center());
    EXPECT_EQ(clicked, 2);
}

TEST_F(GUILayoutTest, HorizontalGroupSharesTheAreaWithFlexibleSpaceAndOptions) {
    Rect fixed, stretched, last;
    Script([&] {
        GUILayout::BeginArea(Rect(100, 50, 400, 200));
        GUILayout::BeginHorizontal();
        GUILayout::Button("A", {GUILayout::Width(50)});
        fixed = GUILayoutUtility::GetLastRect();
        GUILayout::FlexibleSpace();
        GUILayout::Button("B", {GUILayout::ExpandWidth(false)});
        stretched = GUILayoutUtility::GetLastRect();
        GUILayout::EndHorizontal();
        GUILayout::Label("below", {GUILayout::Height(30)});
        last = GUILayoutUtility::GetLastRect();
        GUILayout::EndArea();
    });
    Runtime::step();
    // Area coordinates: the row spans the area's 400; the flexible space pushes B to the right end.
    EXPECT_EQ(fixed, Rect(4, 4, 50, 28));
    EXPECT_EQ(stretched, Rect(400 - 4 - 20, 4, 20, 28));
    // The row is 36 high with its buttons' margins; the label's top margin of 4 follows it.
    EXPECT_EQ(last, Rect(4, 40, 392, 30));
    EXPECT_EQ(GUIDrawList::Find(GUIDrawKind::Label, "below")->screenRect, Rect(104, 90, 392, 30));
}

TEST_F(GUILayoutTest, WrappingLabelGetsTheHeightOfItsWidth) {
    Rect label;
    Script([&] {
        GUILayout::BeginArea(Rect(0, 0, 108, 300));
        GUILayout::Label("aaaa bbbb cccc dddd");
        label = GUILayoutUtility::GetLastRect();
        GUILayout::EndArea();
    });
    Runtime::step();
    // 100 wide after margins: "aaaa bbbb" (72) fits with padding 4, so two lines of 20 plus padding.
    EXPECT_EQ(label, Rect(4, 4, 100, 44));
}

TEST_F(GUILayoutTest, ScrollViewTakesTheRestAndScrollsItsContent) {
    Vector2 scroll;
    Rect view, lastButton;
    Script([&] {
        GUILayout::BeginArea(Rect(0, 0, 200, 150));
        scroll = GUILayout::BeginScrollView(scroll);
        for (int i = 0; i < 10; ++i) GUILayout::Button("Row " + std::to_string(i));
        lastButton = GUILayoutUtility::GetLastRect();
        GUILayout::EndScrollView();
        view = GUILayoutUtility::GetLastRect();
        GUILayout::EndArea();
    });
    Runtime::step();
    // Ten rows of 28 with collapsed margins of 4: the last ends at 4 + 10 * 28 + 9 * 4 = 320.
    EXPECT_EQ(lastButton.yMax(), 320.0f);
    EXPECT_EQ(lastButton.width, 200.0f - 15.0f - 8.0f) << "the content leaves room for the vertical bar";
    ASSERT_FALSE(GUIDrawList::FindAll(GUIDrawKind::VerticalScrollbar).empty());
    MoveTo({50, 50});
    InputInjection::ScrollMouse(Vector2(0, -50));
    Runtime::step(2);
    EXPECT_EQ(scroll.y, 324.0f - 150.0f) << "scrolled to the end of the content";
}

TEST_F(GUILayoutTest, ControlsAddedAfterTheLayoutPassStillGetARect) {
    bool more = false;
    Rect extra;
    Script([&] {
        if (GUILayout::Button("toggle")) more = true;
        if (more) {
            GUILayout::Button("extra");
            extra = GUILayoutUtility::GetLastRect();
        }
    });
    Runtime::step();
    Click({20, 15});
    ASSERT_TRUE(more);
    EXPECT_GE(extra.y, 32.0f);
    EXPECT_NE(GUIDrawList::Find(GUIDrawKind::Button, "extra"), nullptr);
}

}  // namespace
}  // namespace engine
