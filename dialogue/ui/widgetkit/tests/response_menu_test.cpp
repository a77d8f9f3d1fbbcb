// The widget-kit response menu: placement of responses on buttons, clickability, the countdown
// on a kit slider and the timeout message.

#include <gtest/gtest.h>

#include "dialogue/core/DialogueTexts.h"
#include "dialogue/ui/widgetkit/NGUIResponseMenuControls.h"
#include "dialogue/ui/widgetkit/NGUITimer.h"
#include "dialogue/ui/widgetkit/tests/WidgetKitUIFixture.h"
#include "engine/reflection/ClassBuilder.h"
#include "engine/ui/UIDriver.h"
#include "engine/widgetkit/UISlider.h"

namespace dialogue {

// Counts the timeout messages the Dialogue Manager's object receives.
class TimeoutCounter : public engine::MonoBehaviour {
public:
    // Registers the handler under the timeout message's name, so that a message sent by name to
    // this object reaches OnConversationTimeout. Without the entry, count would stay 0.
    static void Describe(engine::reflection::ClassBuilder<TimeoutCounter, engine::MonoBehaviour>& c) {
        c.method(ConversationTimeoutMessage, &TimeoutCounter::OnConversationTimeout);
    }
    void OnConversationTimeout() { ++count; }
    int count = 0;
};

namespace {

using engine::Runtime;
using engine::Vector3;

// Holds the menu under test and the transform that clicks are aimed at. The menu starts without
// buttons or a panel, so a test has to call Build before it shows responses.
class WidgetKitMenu : public testing::WidgetKitUIFixture {
protected:
    // Stacks the buttons downwards 50 units apart, so three of them sit at y 100, 50 and 0. It
    // appends to menu.buttons, so a test that builds more than once has to empty that list in
    // between.
    void Build(int buttons) {
        menu.panel = engine::Ref<engine::UIPanel>(Panel("Menu Panel"));
        for (int i = 0; i < buttons; ++i)
            menu.buttons.emplace_back(ResponseButton("Button " + std::to_string(i),
                                                     Vector3(0.0f, 100.0f - 50.0f * i, 0.0f), menu.panel->gameObject()));
        target = engine::GameObject::Create("Target")->transform();
        Runtime::step();
    }

    // A position of -1 leaves the place to the menu's alignment; 0 or more asks for the button
    // with that index.
    static Response Line(const std::string& text, int position = -1, bool enabled = true) {
        FormattedText t(text);
        t.position = position;
        return Response(t, nullptr, enabled);
    }

    // The text on each button, "" for an empty one.
    std::vector<std::string> Shown() const {
        std::vector<std::string> out;
        for (const auto& b : menu.buttons) out.push_back(b->response ? b->response->formattedText.text : "");
        return out;
    }

    NGUIResponseMenuControls menu;
    engine::Transform* target = nullptr;
};

TEST_F(WidgetKitMenu, ResponsesFillButtonsInOrderOrByPositionAndNeverReplaceOne) {
    using Lines = std::vector<std::string>;
    struct Case {
        const char* name;
        int buttons;
        ResponseButtonAlignment alignment;
        std::vector<Response> responses;
        Lines expected;
        int warnings;
    };
    // Responses with a position go ahead of the others. For A, P0 and P1 on two buttons, the last
    // two take indexes 0 and 1, and A, though listed first, finds nothing free and costs a
    // warning. For A, B and C on two buttons, C lies beyond the button count and is dropped
    // without a warning.
    const Case cases[] = {
        {"from the first", 3, ResponseButtonAlignment::ToFirst, {Line("A"), Line("B")}, {"A", "B", ""}, 0},
        {"from the last", 3, ResponseButtonAlignment::ToLast, {Line("A"), Line("B")}, {"", "A", "B"}, 0},
        {"a position past the buttons lands on the last", 3, ResponseButtonAlignment::ToFirst,
         {Line("A"), Line("Far", 7), Line("B")}, {"A", "B", "Far"}, 0},
        {"a taken position is left out", 3, ResponseButtonAlignment::ToFirst,
         {Line("One", 1), Line("Two", 1)}, {"", "One", ""}, 1},
        {"no free button is left out", 2, ResponseButtonAlignment::ToFirst,
         {Line("A"), Line("P0", 0), Line("P1", 1)}, {"P0", "P1"}, 1},
        {"beyond the buttons nothing is considered", 2, ResponseButtonAlignment::ToFirst,
         {Line("A"), Line("B"), Line("C")}, {"A", "B"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Build would otherwise add to the buttons of the case before, and Shown would return more
        // entries than expected.
        menu.buttons.clear();
        Build(c.buttons);
        menu.buttonAlignment = c.alignment;
        // Opened after Build, so that the count holds just the warnings of ShowResponses.
        engine::LogCapture log;
        menu.ShowResponses(nullptr, c.responses, target);
        EXPECT_EQ(Shown(), c.expected);
        EXPECT_EQ(log.count(engine::LogType::Warning), c.warnings);
        for (const auto& b : menu.buttons) {
            // A button left without a response has to be both switched off and unclickable, so the
            // two states are compared with the same condition.
            EXPECT_EQ(b->gameObject()->activeSelf(), b->response.has_value());
            EXPECT_EQ(b->isClickable(), b->response.has_value());
            if (b->response) {
                EXPECT_EQ(b->target.get(), target);
            }
        }
    }
}

TEST_F(WidgetKitMenu, ADisabledResponseShowsOnAnUnclickableButtonAndAClickSendsTheResponse) {
    Build(2);
    engine::LogCapture log;
    menu.ShowResponses(nullptr, {Line("Pay."), Line("Threaten.", -1, false)}, target);
    Runtime::step();
    EXPECT_TRUE(engine::UIDriver::IsTextVisible("Threaten."));
    EXPECT_FALSE(menu.buttons[1]->isClickable());
    // The text is on screen, yet the click must be refused: that is what sets a disabled response
    // apart from one that is missing.
    EXPECT_FALSE(engine::UIDriver::ClickButton("Threaten."));
    EXPECT_TRUE(menu.buttons[0]->isClickable());
    ASSERT_TRUE(engine::UIDriver::ClickButton("Pay."));
    // The target has no receiver of the click message: the required receiver is reported.
    EXPECT_GE(log.count(engine::LogType::Error), 1);

    // Button 0 was clickable and button 1 was not; clearing has to bring both to the same empty
    // state.
    menu.ClearResponseButtons();
    for (const auto& b : menu.buttons) {
        EXPECT_FALSE(b->isClickable());
        EXPECT_FALSE(b->response);
        EXPECT_EQ(b->Text(), "");
    }
}

TEST_F(WidgetKitMenu, TheCountdownRunsOnTheSliderAndTimesOutOnce) {
    Build(1);
    // The counter sits on the manager's object because the timeout message is sent there.
    auto* counter = manager->gameObject()->AddComponent<TimeoutCounter>();
    engine::GameObject* timerObject = Child("Timer", menu.panel->gameObject());
    auto* slider = timerObject->AddComponent<engine::UISlider>();
    menu.timer = engine::Ref<engine::UISlider>(slider);
    engine::LogCapture quiet;
    menu.ShowResponses(nullptr, {Line("Wait.")}, target);
    EXPECT_FALSE(timerObject->activeSelf()) << "shown only by the countdown";
    menu.StartTimer(2.0f);
    // If the first countdown survived this call, two timeouts would arrive and the counts below
    // would be 2.
    menu.StartTimer(2.0f);  // a second start replaces the first countdown
    EXPECT_TRUE(timerObject->activeSelf());
    Runtime::runFor(1.0f);
    // Half of the two seconds is gone, so the slider stands near 0.5; the tolerance allows for the
    // length of a frame.
    EXPECT_NEAR(slider->value(), 0.5f, 0.02f);
    // Brings the total to 2.2 seconds, just past the end of the countdown.
    Runtime::runFor(1.2f);
    EXPECT_EQ(counter->count, 1);
    // At 4.2 seconds a countdown that started over would have fired a second time.
    Runtime::runFor(2.0f);
    EXPECT_EQ(counter->count, 1);

    // A timer on an object without a slider never times out.
    auto* bare = Child("Bare Timer")->AddComponent<NGUITimer>();
    int calls = 0;
    bare->StartCountdown(0.5f, [&calls] { ++calls; });
    // Twice the length of the countdown, so a callback that was merely late would still be
    // counted.
    Runtime::runFor(1.0f);
    EXPECT_EQ(calls, 0);
}

}  // namespace
}  // namespace dialogue
