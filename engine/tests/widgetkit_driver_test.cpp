// The UI driver on the widget kit: clicking a kit button by the text of its label through the
// event camera, and the kit's shown labels among the visible texts.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/tests/widgetkit_fixture.h"
#include "engine/ui/UIDriver.h"
#include "engine/widgetkit/UIButton.h"
#include "engine/widgetkit/UILabel.h"
#include "engine/widgetkit/UIPanel.h"

namespace engine::testing {
namespace {

class WidgetKitDriverTest : public WidgetKitTest {
protected:
    // A button sprite at a local position with its label as a child.
    UIButton* Button(const std::string& text, Vector3 at, int& clicks) {
        UISprite* sprite = Clickable(text + " Button", at, 160, 30);
        auto* button = sprite->gameObject()->AddComponent<UIButton>();
        button->duration = 0.0f;
        GameObject* labelObject = NGUITools::AddChild(sprite->gameObject());
        auto* label = labelObject->AddComponent<UILabel>();
        label->setText(text);
        label->setDepth(1);
        EventDelegate::Add(button->onClick, [&clicks] { ++clicks; });
        return button;
    }
};

TEST_F(WidgetKitDriverTest, ClickButtonFindsAnEnabledKitButtonByItsLabel) {
    int yes = 0;
    int no = 0;
    Button("Yes", Vector3(0.0f, 100.0f, 0.0f), yes);
    UIButton* noButton = Button("No", Vector3(0.0f, -100.0f, 0.0f), no);
    Runtime::step();
    ASSERT_TRUE(UIDriver::ClickButton("No"));
    EXPECT_EQ(no, 1);
    EXPECT_EQ(yes, 0) << "the click lands on the button's own rectangle";
    ASSERT_TRUE(UIDriver::ClickButton("Yes"));
    EXPECT_EQ(yes, 1);

    // Disabled, inactive or a label that reads otherwise: nothing to click.
    noButton->setIsEnabled(false);
    EXPECT_FALSE(UIDriver::ClickButton("No"));
    noButton->setIsEnabled(true);
    noButton->gameObject()->SetActive(false);
    EXPECT_FALSE(UIDriver::ClickButton("No"));
    EXPECT_FALSE(UIDriver::ClickButton("Maybe"));
    EXPECT_EQ(no, 1);
}

TEST_F(WidgetKitDriverTest, VisibleTextsListShownKitLabelsWithoutMarkup) {
    auto label = [this](const std::string& name, const std::string& text, int depth) {
        auto* l = NGUITools::AddChild(root)->AddComponent<UILabel>();
        l->gameObject()->setName(name);
        l->setText(text);
        l->setDepth(depth);
        return l;
    };
    label("Front", "[ff0000]Red[-] text", 5);
    label("Back", "Behind", 1);
    UILabel* faded = label("Faded", "Faded", 2);
    faded->setAlpha(0.0f);
    UILabel* off = label("Off", "Off", 3);
    off->gameObject()->SetActive(false);
    GameObject* panelObject = NGUITools::AddChild(root);
    panelObject->AddComponent<UIPanel>()->setAlpha(0.0f);
    auto* underFadedPanel = NGUITools::AddChild(panelObject)->AddComponent<UILabel>();
    underFadedPanel->setText("Under a faded panel");
    label("Empty", "", 4);
    Runtime::step();
    const std::vector<std::string> expected = {"Behind", "Red text"};
    EXPECT_EQ(UIDriver::VisibleTexts(), expected);
    EXPECT_TRUE(UIDriver::IsTextVisible("Red text"));
    EXPECT_FALSE(UIDriver::IsTextVisible("Faded"));
}

}  // namespace
}  // namespace engine::testing
