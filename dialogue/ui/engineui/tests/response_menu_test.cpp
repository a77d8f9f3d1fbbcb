/*
 * Exercises the response menu: how responses are laid out on buttons, how clicks and keys reach a
 * listener, and what happens when the time runs out. Tests fill a menu with SetResponseButtons and
 * pass a target, whose Hearer records the clicked responses. Timeouts go to a Hearer on the
 * Dialogue Manager unless the menu has a handler of its own. The last test covers the show and
 * hide controller on a panel without an animator.
 */
#include <gtest/gtest.h>

#include "dialogue/core/manager/DialogueManager.h"
#include "dialogue/ui/engineui/UIShowHideController.h"
#include "dialogue/ui/engineui/UnityUIResponseMenuControls.h"
#include "dialogue/ui/engineui/UnityUITimer.h"
#include "dialogue/ui/engineui/tests/EngineUIFixture.h"
#include "engine/input/InputInjection.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UIDriver.h"
#include "dialogue/core/manager/DialogueTime.h"

namespace dialogue {
namespace {

using ResponseMenu = testing::EngineUIFixture;

// A position of -1 means none was asked for, so the response takes the next free button. The final
// true makes the response clickable; the test of disabled responses passes false there.
Response R(const std::string& text, int position = -1) {
    FormattedText f(text);
    f.position = position;
    return Response(f, nullptr, true);
}

// Hears the clicks and timeouts the menu sends.
class Hearer : public engine::MonoBehaviour {
public:
    // Registers both handlers under the message names the menu sends, which is how a message finds
    // its method. Without this the recorder would stay empty.
    static void Describe(engine::reflection::ClassBuilder<Hearer, engine::MonoBehaviour>& c) {
        c.method(EngineUITexts::ClickMessage, &Hearer::OnClick);
        c.method(EngineUITexts::TimeoutMessage, &Hearer::OnTimeout);
    }
    // Keeps the plain response text, so a button labelled with a number in front still records
    // only the response.
    void OnClick(Response r) { clicks.push_back(r.formattedText.text); }
    void OnTimeout() { ++timeouts; }
    std::vector<std::string> clicks;
    int timeouts = 0;
};

TEST_F(ResponseMenu, PositionedButtonsFillFromEitherEndAndNeverReplaceAResponse) {
    UnityUIResponseMenuControls menu;
    for (int i = 0; i < 4; ++i) menu.buttons.emplace_back(ResponseButton("B" + std::to_string(i), {400.0f, 100.0f + 40 * i}));
    auto* target = engine::GameObject::Create("Target")->AddComponent<Hearer>();
    menu.autonumber.enabled = true;
    // With two responses on four buttons, the last two are used in reading order: A on button 2
    // and B on button 3. The numbers count from the end, so B gets 1 and A gets 2.
    menu.buttonAlignment = ResponseButtonAlignment::ToLast;
    menu.SetResponseButtons({R("A"), R("B")}, target->transform());
    EXPECT_EQ(menu.buttons[2]->Text(), "2. A");
    EXPECT_EQ(menu.buttons[3]->Text(), "1. B");
    EXPECT_FALSE(menu.buttons[0]->isVisible);

    // Position 1 goes first; unpositioned ones skip it. A second response for button 1, or a
    // position past the buttons, is left out with a warning; only the first four are placed.
    menu.autonumber.enabled = false;
    menu.buttonAlignment = ResponseButtonAlignment::ToFirst;
    // Clears the first layout so that its labels do not remain on buttons the second one leaves
    // empty.
    menu.ClearResponseButtons();
    // Started only now, so that the count at the end covers the second fill alone.
    engine::LogCapture log;
    // At one claims button 1, so Free gets button 0 and Other skips ahead to button 2. Third is
    // the fifth response and there are only four buttons, so it is left out without a warning and
    // button 3 stays blank.
    menu.SetResponseButtons({R("Free"), R("At one", 1), R("Also one", 1), R("Other"), R("Third"), R("Bad", 7)},
                            target->transform());
    std::vector<std::string> texts;
    for (auto& b : menu.buttons) texts.push_back(b->Text());
    EXPECT_EQ(texts, (std::vector<std::string>{"Free", "At one", "Other", ""}));
    EXPECT_EQ(log.entries().size(), 2u) << "the second position 1 and position 7";
}

TEST_F(ResponseMenu, ADisabledResponseDimsItsLabelWithTheButtonAndAReshowRestoresIt) {
    UnityUIResponseMenuControls menu;
    for (int i = 0; i < 2; ++i) menu.buttons.emplace_back(ResponseButton("B" + std::to_string(i), {400.0f, 100.0f + 40 * i}));
    auto* target = engine::GameObject::Create("Target")->AddComponent<Hearer>();
    const engine::Color disabled = menu.buttons[1]->button->colors().disabledColor;
    // The second round catches a dimming that builds on the already dimmed colour: the label must
    // be white times the disabled colour both times, not multiplied twice.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        menu.ClearResponseButtons();
        menu.SetResponseButtons({R("Open"), Response(FormattedText("Shut"), nullptr, false)}, target->transform());
        EXPECT_EQ(menu.buttons[0]->label->color(), engine::Color::white);
        EXPECT_FALSE(menu.buttons[1]->isClickable());
        EXPECT_EQ(menu.buttons[1]->label->color(), engine::Color::white * disabled);
    }
    menu.ClearResponseButtons();
    // The same button now gets an enabled response, so its label has to return to the original
    // white.
    menu.SetResponseButtons({R("Open"), R("Now open")}, target->transform());
    EXPECT_EQ(menu.buttons[1]->label->color(), engine::Color::white);
}

TEST_F(ResponseMenu, TemplateCopiesInOrderWithChainedNavigationAndKeysClick) {
    UnityUIResponseMenuControls menu;
    engine::RectTransform* holder = Element("Holder", {400, 300}, {200, 400});
    menu.buttonTemplateHolder = engine::Ref<engine::Component>(holder);
    menu.buttonTemplate = engine::Ref<UnityUIResponseButton>(ResponseButton("Template", {400, 300}));
    engine::RectTransform* barRect = Element("Bar", {700, 300}, {20, 400});
    auto* bar = barRect->gameObject()->AddComponent<engine::Scrollbar>();
    // Any value other than 1 will do, so that the later check proves that showing the responses
    // moved the scrollbar.
    bar->setValue(0.2f);
    menu.buttonTemplateScrollbar = engine::Ref<engine::Scrollbar>(bar);
    menu.autonumber.enabled = true;
    auto* target = engine::GameObject::Create("Target")->AddComponent<Hearer>();
    std::vector<Response> six;
    for (int i = 1; i <= 6; ++i) six.push_back(R("Choice " + std::to_string(i)));
    menu.SetResponseButtons(six, target->transform());
    menu.SetActive(true);
    ASSERT_EQ(menu.instantiatedButtons().size(), 6u);
    EXPECT_FLOAT_EQ(bar->value(), 1.0f);
    EXPECT_FALSE(menu.buttonTemplate->gameObject()->activeSelf());
    for (std::size_t i = 0; i < 6; ++i) {
        engine::GameObject* go = menu.instantiatedButtons()[i].get();
        EXPECT_EQ(go->transform()->parent(), holder->transform());
        // The object's name includes the automatic number, so the first copy is called "Response:
        // 1. Choice 1".
        EXPECT_EQ(go->name(), "Response: " + std::to_string(i + 1) + ". Choice " + std::to_string(i + 1));
        const engine::Navigation& nav = go->GetComponent<engine::Button>()->navigation();
        EXPECT_EQ(nav.mode, engine::Navigation::Mode::Explicit);
        // Navigation is a chain with open ends: the first button has nothing above, the last
        // nothing below, and those between have both neighbours.
        EXPECT_EQ(nav.selectOnUp.get() == nullptr, i == 0);
        EXPECT_EQ(nav.selectOnDown.get() == nullptr, i == 5);
    }
    engine::Runtime::step();
    // With automatic numbering on, the number keys click the buttons, and the target hears the
    // response without its number.
    engine::UIDriver::PressKey(engine::KeyCode::Alpha1);
    EXPECT_EQ(target->clicks, (std::vector<std::string>{"Choice 1"}));
    DialogueManager::SetDialogueInput(false);
    engine::UIDriver::PressKey(engine::KeyCode::Alpha2);
    EXPECT_EQ(target->clicks.size(), 1u) << "no keys while dialogue input is off";
    // Dialogue input is switched for the whole Dialogue Manager, so it is turned back on before
    // the test ends.
    DialogueManager::SetDialogueInput(true);
}

TEST_F(ResponseMenu, TimerCountsOnTheDialogueClockAndTimesOutOnce) {
    UnityUIResponseMenuControls menu;
    engine::RectTransform* rt = Element("Timer", {400, 50}, {200, 20});
    auto* slider = rt->gameObject()->AddComponent<engine::Slider>();
    menu.timer = engine::Ref<engine::Component>(slider);
    // Put on the manager because a timeout is reported there while the menu has no handler of its
    // own.
    auto* hearer = manager->gameObject()->AddComponent<Hearer>();
    menu.StartTimer(1.0f);
    // If the first countdown kept running beside the second, two timeouts would be counted below.
    menu.StartTimer(1.0f);  // a second start replaces the first
    engine::Runtime::runFor(0.5f);
    const float half = slider->value();
    EXPECT_NEAR(half, 0.5f, 0.05f);
    DialogueTime::setIsPaused(true);
    // The pause lasts longer than the half second that remains, so a timer that ignored the
    // dialogue clock would run out here.
    engine::Runtime::runFor(2.0f);
    EXPECT_FLOAT_EQ(slider->value(), half);
    EXPECT_EQ(hearer->timeouts, 0);
    DialogueTime::setIsPaused(false);
    engine::Runtime::runFor(1.0f);
    EXPECT_EQ(hearer->timeouts, 1);

    // Hidden before the end: no handler. Duration 0: at once.
    int handled = 0;
    // A handler replaces the message to the manager, which is why the recorder's count is still 1
    // at the end.
    menu.timeoutHandler = [&handled] { ++handled; };
    menu.StartTimer(1.0f);
    engine::Runtime::runFor(0.2f);
    // Deactivating the timer's object stops its countdown for good: two more seconds bring no
    // call.
    rt->gameObject()->SetActive(false);
    engine::Runtime::runFor(2.0f);
    EXPECT_EQ(handled, 0);
    rt->gameObject()->SetActive(true);
    // The timer component was put on the slider's object by StartTimer, not by the test. With a
    // duration of 0 the handler runs inside the call, so no frame is needed before the check.
    rt->gameObject()->GetComponent<UnityUITimer>()->StartCountdown(0.0f, [&handled] { ++handled; });
    EXPECT_EQ(handled, 1);
    EXPECT_EQ(hearer->timeouts, 1);
}

// At the timeout the selected response is clicked when asked to; otherwise, or with nothing
// selected, the Dialogue Manager hears one timeout.
TEST_F(ResponseMenu, SelectCurrentOnTimeoutClicksTheSelectedResponseElseTimesOut) {
    struct Case {
        bool selectCurrent;
        int selected;  // -1: nothing selected
        std::vector<std::string> clicks;
        int timeouts;
    };
    const std::vector<Case> cases = {
        {true, 1, {"Second"}, 0},
        {true, -1, {}, 1},
        {false, 1, {}, 1},
    };
    // One recorder on the manager serves all cases and is reset in each round, whereas every round
    // gets a fresh target with no clicks yet.
    auto* hearer = manager->gameObject()->AddComponent<Hearer>();
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE("case " + std::to_string(i));
        const Case& c = cases[i];
        UnityUIResponseMenuControls menu;
        for (int b = 0; b < 2; ++b)
            menu.buttons.emplace_back(ResponseButton("B" + std::to_string(i) + std::to_string(b), {400.0f, 100.0f + 40 * b}));
        auto* target = engine::GameObject::Create("Target")->AddComponent<Hearer>();
        menu.SetResponseButtons({R("First"), R("Second")}, target->transform());
        menu.selectCurrentOnTimeout = c.selectCurrent;
        // In the first case index 1 is selected, so the timeout clicks Second and the manager
        // hears nothing. In the third the same button is selected, but the option is off, so one
        // timeout is sent instead.
        engine::EventSystem::current()->SetSelectedGameObject(
            c.selected < 0 ? nullptr : menu.buttons[static_cast<std::size_t>(c.selected)]->gameObject());
        hearer->timeouts = 0;
        menu.OnTimeout();
        EXPECT_EQ(target->clicks, c.clicks);
        EXPECT_EQ(hearer->timeouts, c.timeouts);
    }
}

TEST_F(ResponseMenu, AHideWithoutAnimatorDeactivatesAtOnceAndAShowCancelsAHide) {
    engine::RectTransform* rt = Element("Panel", {400, 300}, {200, 200});
    auto* image = rt->gameObject()->AddComponent<engine::Image>();
    UIShowHideController plain(nullptr, image);
    // Without an animator there is nothing to wait for, so the panel is inactive before a frame
    // has run. The missing callback is simply not called.
    plain.Hide("Hide", nullptr);
    EXPECT_FALSE(rt->gameObject()->activeSelf());
    int shown = 0;
    // The panel becomes active within the call, and the callback must have run exactly once after
    // the next frame.
    plain.Show("Show", false, [&shown] { ++shown; }, true);
    EXPECT_TRUE(rt->gameObject()->activeSelf());
    engine::Runtime::step();
    EXPECT_EQ(shown, 1);
}

}  // namespace
}  // namespace dialogue
