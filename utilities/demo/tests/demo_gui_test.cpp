// The demo kit: page fades, scene loads, the resolution kept in full screen and the widgets'
// answers without labels or with the GUI off.

#include <functional>
#include <memory>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/device/Screen.h"
#include "engine/gui/GUIDrawList.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Time.h"
#include "engine/scene/SceneManager.h"
#include "engine/testing/EngineTest.h"
#include "engine/input/InputInjection.h"
#include "engine/ui/UIDriver.h"
#include "framework/time/fp_TimeUtility.h"
#include "framework/time/fp_Timer.h"
#include "utilities/UtilityNames.h"
#include "utilities/demo/DemoGuiBase.h"

namespace utilities::testing {
namespace {

using engine::GUIDrawKind;
using engine::GUIDrawList;
using engine::Runtime;

// Each test steps a kit inside a small host component and then checks the kit's public state or
// the draw commands of the last frame. The fixture fixes a windowed 1280 by 720 screen, so the
// click positions and rectangles can be worked out from its middle at 640 and its lower edge at
// 720. What a test wants drawn goes into the host's draw function, which runs after the kit's own
// OnGUI, and clicks reach it through the UI driver. Values a widget returns are often passed back
// in at the next draw, as the walkthroughs need.
class CountingKit : public DemoGuiBase {
public:
    // The base runs first, so a page change keeps its normal effect and the counter merely records
    // it.
    void OnPageChanged() override {
        DemoGuiBase::OnPageChanged();
        ++pageChanges;
    }
    int pageChanges = 0;
};

// Drives a kit as a walkthrough does and draws what the test asks for.
class KitHost : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<KitHost, engine::MonoBehaviour>&) {}
    void Update() override { kit.Update(); }
    // The draw function is empty until a test sets it, and calling an empty std::function throws,
    // hence the check.
    void OnGUI() override {
        kit.OnGUI();
        if (draw) draw();
    }
    CountingKit kit;
    std::function<void()> draw;
};

class DemoKitTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Screen::SetResolution(1280, 720, false);
        arrow = engine::Texture2D::Create(64, 64);
        host = engine::GameObject::Create("Kit")->AddComponent<KitHost>();
        host->kit.fadeTimeStamp = -10.0f;  // no start fade
    }
    // The comparison adds 1 for a match and 0 otherwise. The list is that of the frame drawn last,
    // so a test must step after changing what it draws.
    int Count(GUIDrawKind kind) const {
        int n = 0;
        for (const auto& c : GUIDrawList::commands()) n += c.kind == kind;
        return n;
    }
    // This just stores the drawing; the header appears, and can be clicked, from the next frame
    // on.
    void Header() {
        host->draw = [this] { host->kit.DrawHeader("Title", "text", arrow, arrow); };
    }

    engine::Texture2D* arrow = nullptr;
    KitHost* host = nullptr;
};

// There is no page before the first, yet the click still runs a whole fade: state 1 on the way
// out, the page hook once, then state 0 at full alpha with the page number unchanged.
TEST_F(DemoKitTest, PreviousOnPageOneFadesOutAndInAndStaysOnPageOne) {
    Header();
    Runtime::step(2);
    engine::UIDriver::ClickAtGUI(engine::Vector2(640 - 325, 85));
    EXPECT_EQ(host->kit.fadeState, 1);
    Runtime::step(60);
    EXPECT_EQ(host->kit.pageChanges, 1);
    EXPECT_EQ(host->kit.currentPage, 1);
    EXPECT_EQ(host->kit.fadeState, 0);
    EXPECT_FLOAT_EQ(host->kit.pageAlpha, 1.0f);
    // The flag is still up after sixty frames because nothing in this host clears it.
    EXPECT_TRUE(host->kit.pageFirstFrame);

    // The next arrow moves on.
    engine::UIDriver::ClickAtGUI(engine::Vector2(640 + 340, 85));
    Runtime::step(60);
    EXPECT_EQ(host->kit.currentPage, 2);
}

TEST_F(DemoKitTest, ALoadDuringAPageFadeKeepsThePageOutRunsTheHookAndLoadsAfterHalfASecond) {
    int loads = 0;
    const int index = engine::SceneManager::RegisterScene("Next", [&loads] { ++loads; });
    // A scale other than 1 is needed here, or the later check that the load resets it would prove
    // nothing.
    fp::fp_TimeUtility::SetTimeScale(0.5f);
    bool pendingFired = false;
    fp::fp_Timer::Handle pending;
    // Due after 0.2 s, well before the load at 0.5 s, so it would fire during the fade if
    // LoadLevel did not cancel it.
    fp::fp_Timer::In(0.2f, fp::fp_Timer::Callback::Lambda([&pendingFired] { pendingFired = true; }), &pending);

    // Starts the page fade by hand, as no header is drawn that could be clicked.
    host->kit.targetPage = 2;
    host->kit.fadeState = 1;
    Runtime::step(3);
    // The page must still be partly visible, otherwise the load would not fall into the middle of
    // its fade.
    ASSERT_GT(host->kit.pageAlpha, 0.0f);
    const float start = engine::Time::time();
    host->kit.LoadLevel(index);
    EXPECT_FALSE(pending.Active());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_TRUE(host->kit.loadingLevel);
    EXPECT_FLOAT_EQ(host->kit.fadeTimeStamp, start + 0.5f);

    // Half way the overlay is half black.
    Runtime::runFor(0.25f);
    const auto& draws = GUIDrawList::commands();
    ASSERT_FALSE(draws.empty());
    // The host draws nothing of its own in this test, so the first texture command is taken to be
    // the kit's black overlay.
    const auto overlay = std::find_if(draws.begin(), draws.end(),
                                      [](const auto& c) { return c.kind == GUIDrawKind::Texture; });
    ASSERT_NE(overlay, draws.end());
    // A quarter second of a half-second fade gives 0.25 / 0.5 = 0.5; the tolerance takes up the
    // frame steps.
    EXPECT_NEAR(overlay->color.a, 0.5f, 0.05f);
    EXPECT_EQ(overlay->color.r, 0.0f);
    EXPECT_EQ(overlay->screenRect.width, 1280.0f);
    EXPECT_EQ(loads, 0);
    EXPECT_EQ(host->kit.pageChanges, 1);
    EXPECT_EQ(host->kit.fadeState, 2);
    EXPECT_EQ(host->kit.pageAlpha, 0.0f);  // never fades back in

    // Brings the wait to 0.25 + 0.3 = 0.55 s, just past the half second.
    Runtime::runFor(0.3f);
    EXPECT_EQ(loads, 1);
    EXPECT_FALSE(pendingFired);
}

// The width alone decides. At 1024 x 600 and at 800 x 720 it differs from 1280 and the desktop
// size comes back; at 1280 x 500 it matches, so the height of 500 stays.
TEST_F(DemoKitTest, FullScreenRestoresTheDesktopWidthEveryUpdateButNotAnotherHeight) {
    host->kit.desktopResolution = {1280, 720, 60};
    engine::Screen::SetResolution(1024, 600, true);
    Runtime::step(1);
    EXPECT_EQ(engine::Screen::width(), 1280);
    EXPECT_EQ(engine::Screen::height(), 720);
    engine::Screen::SetResolution(800, 720, true);
    Runtime::step(1);
    EXPECT_EQ(engine::Screen::width(), 1280);

    engine::Screen::SetResolution(1280, 500, true);
    Runtime::step(1);
    EXPECT_EQ(engine::Screen::height(), 500);
    engine::Screen::SetResolution(1024, 600, false);
    Runtime::step(1);
    EXPECT_EQ(engine::Screen::width(), 1024);  // not in full screen
}

TEST_F(DemoKitTest, EmptyLabelsDrawNothingAndTheGuiOffAnswersZeroOrFalse) {
    struct Answers {
        // The -1 is no valid answer, so a column or list that was never drawn shows up as a
        // failure.
        int column = -1, list = -1;
        bool toggle = true;
    } got;
    const std::vector<std::string> none;
    const std::vector<std::string> three{"a", "b", "c"};
    bool empty = true;
    // Everything is captured by reference, so flipping the empty flag below changes the labels and
    // the image of the next frame.
    host->draw = [&] {
        const auto& labels = empty ? none : three;
        got.column = host->kit.ButtonColumn(140, 0, 2, labels, false, true, arrow, arrow);
        got.list = host->kit.ButtonList(150, 2, labels, arrow);
        got.toggle = host->kit.ButtonToggle("t", true, false, nullptr, engine::Rect(100, 100, 90, 40));
        host->kit.DrawImage(empty ? nullptr : arrow);
    };
    host->kit.arrowY = -100.0f;
    Runtime::step(2);
    // Without labels the selection passed in, 2, comes back unchanged.
    EXPECT_EQ(got.column, 2);
    EXPECT_EQ(got.list, 2);
    EXPECT_TRUE(got.toggle);
    EXPECT_EQ(Count(GUIDrawKind::Button), 2);  // the toggle's two halves only
    EXPECT_EQ(Count(GUIDrawKind::Texture), 1);  // the list's arrow, off screen

    // The labels and the image are now there to draw, so the zero counts below come from the GUI
    // being off.
    empty = false;
    host->kit.guiEnabled = false;
    Runtime::step(2);
    // With the GUI off the answer is 0 and not the selection of 2 passed in, so a caller that
    // stores it loses its selection.
    EXPECT_EQ(got.column, 0);
    EXPECT_EQ(got.list, 0);
    EXPECT_FALSE(got.toggle);
    EXPECT_EQ(Count(GUIDrawKind::Button), 0);
    EXPECT_EQ(Count(GUIDrawKind::Texture), 0);
    EXPECT_EQ(Count(GUIDrawKind::Label), 0);
}

// The column is centred, so its left edge is 640 - 200 / 2 = 540. Rows are 30 high and 35 apart,
// giving 150, 185 and 220, and the selected one loses 10 on either side: 550 and a width of 180.
TEST_F(DemoKitTest, ColumnSelectionInsetsAndClicksAnswerTheButton) {
    int selected = 1;
    host->draw = [&] {
        selected = host->kit.ButtonColumn(200, 150, selected, {"a", "b", "c"}, true, true, arrow, nullptr);
    };
    Runtime::step(1);
    std::vector<engine::Rect> buttons;
    for (const auto& c : GUIDrawList::commands())
        if (c.kind == GUIDrawKind::Button) buttons.push_back(c.rect);
    ASSERT_EQ(buttons.size(), 3u);
    EXPECT_EQ(buttons[0], engine::Rect(540, 150, 200, 30));
    EXPECT_EQ(buttons[1], engine::Rect(550, 185, 180, 30));  // the selected one, inset
    EXPECT_EQ(buttons[2], engine::Rect(540, 220, 200, 30));
    EXPECT_TRUE(engine::UIDriver::ClickButton("c"));
    EXPECT_EQ(selected, 2);
}

TEST_F(DemoKitTest, TheToggleAnswersItsHalvesAndTheCornerPanelClosesAndOpens) {
    bool state = false;
    engine::Texture2D* panel = engine::Texture2D::Create(300, 200);
    engine::Texture2D* tab = engine::Texture2D::Create(100, 30);
    host->draw = [&] {
        state = host->kit.ButtonToggle("Layer", state, true, arrow, engine::Rect(400, 300, 100, 40));
        host->kit.DrawCornerPanel(panel, tab, arrow);
    };
    Runtime::step(1);
    ASSERT_TRUE(engine::UIDriver::ClickButton(std::string(names::kToggleOn)));
    EXPECT_TRUE(state);
    ASSERT_TRUE(engine::UIDriver::ClickButton(std::string(names::kToggleOff)));
    EXPECT_FALSE(state);

    // Open: the panel's 200 rows at the bottom under its tab; hovering it raises the hint.
    engine::InputInjection::SetMousePosition(engine::Vector3(50, 100, 0));
    Runtime::step(10);
    EXPECT_GT(host->kit.panelHintAlpha, 0.05f);
    engine::UIDriver::ClickAtGUI(engine::Vector2(50, 720 - 100));
    EXPECT_FALSE(host->kit.panelExpanded);
    // Closed: a click on the tab row opens it again; one above does not.
    engine::UIDriver::ClickAtGUI(engine::Vector2(50, 720 - 100));
    EXPECT_FALSE(host->kit.panelExpanded);
    engine::UIDriver::ClickAtGUI(engine::Vector2(50, 720 - 10));
    EXPECT_TRUE(host->kit.panelExpanded);
}

}  // namespace
}  // namespace utilities::testing
