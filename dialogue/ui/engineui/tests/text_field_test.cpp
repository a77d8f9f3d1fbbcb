/*
 * Drives a text input panel from opening to closing: the fixture builds the panel and its UI, Ask
 * opens a prompt, and members record how it ended. Build must run before Ask, which uses the UI
 * pointer that Build sets. The callback stores its text in `accepted` while the two events raise
 * counters, so a test can tell the callback from the events. Input comes as simulated keys, button
 * clicks or a direct call.
 */
#include <gtest/gtest.h>

#include <optional>

#include "dialogue/ui/engineui/UnityUITextFieldUI.h"
#include "dialogue/ui/engineui/tests/EngineUIFixture.h"
#include "engine/input/TouchScreenKeyboard.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/InputField.h"
#include "engine/ui/UIDriver.h"

namespace dialogue {
namespace {

using engine::Runtime;
using engine::UIDriver;

// A panel with a prompt, an input field and OK and Cancel buttons wired to the UI by name.
class TextFieldUI : public testing::EngineUIFixture {
protected:
    // Without a field, `field` stays null and the UI's own reference stays unset, which is the
    // case the missing-field test needs.
    UnityUITextFieldUI* Build(bool withField, bool keyboard = false) {
        engine::RectTransform* panelRect = Element("Text Field Panel", {400, 300}, {400, 300});
        panel = panelRect->gameObject()->AddComponent<engine::Image>();
        prompt = TextAt("Prompt", panelRect->transform());
        prompt->rectTransform()->setAnchoredPosition({200, 250});
        if (withField) {
            engine::RectTransform* rt = Element("Field", {200, 150}, {200, 30}, panelRect->transform());
            rt->gameObject()->AddComponent<engine::Image>();
            field = rt->gameObject()->AddComponent<engine::InputField>();
            field->setTextComponent(Label("", rt->transform()));
        }
        engine::GameObject* go = engine::GameObject::Create("Text Field UI");
        ui = go->AddComponent<UnityUITextFieldUI>();
        ui->panel = engine::Ref<engine::Graphic>(panel);
        ui->label = engine::Ref<engine::Text>(prompt);
        if (field) ui->textField = engine::Ref<engine::InputField>(field);
        ui->showTouchScreenKeyboard = keyboard;
        ui->onAccept.AddListener(engine::UnityEvent<>::Action::Lambda([this] { ++accepts; }));
        ui->onCancel.AddListener(engine::UnityEvent<>::Action::Lambda([this] { ++cancels; }));
        // The buttons reach their handlers by method name, so these strings must match the names
        // the UI registers.
        MakeButton("OK", {100, 50}, {80, 30}, panelRect->transform())->onClick().AddPersistentListener(ui, "AcceptTextInput");
        MakeButton("Cancel", {300, 50}, {80, 30}, panelRect->transform())
            ->onClick()
            .AddPersistentListener(ui, "CancelTextInput");
        // The first frame runs the start-up that hides the panel, so callers get a UI that is
        // ready and hidden.
        Runtime::step();
        return ui;
    }

    // Does not reset `accepted` or the counters. A second Ask in one test therefore adds to what
    // the first left behind.
    void Ask(const std::string& defaultText = "") {
        ui->StartTextInput("Your name?", defaultText, 10,
                           AcceptedTextDelegate::Lambda([this](const std::string& text) { accepted = text; }));
        Runtime::step(2);  // the field takes input from the LateUpdate after its activation
    }

    engine::Image* panel = nullptr;
    engine::Text* prompt = nullptr;
    engine::InputField* field = nullptr;
    UnityUITextFieldUI* ui = nullptr;
    // Stays empty until the callback runs, which keeps "never called" apart from "called with
    // empty text".
    std::optional<std::string> accepted;
    int accepts = 0;
    int cancels = 0;
};

TEST_F(TextFieldUI, StartsHiddenThenShowsThePromptAndTheTypedTextReachesTheCallbackOnReturn) {
    Build(true);
    EXPECT_FALSE(panel->gameObject()->activeSelf());
    Ask();
    EXPECT_TRUE(panel->gameObject()->activeSelf());
    EXPECT_TRUE(UIDriver::IsTextVisible("Your name?"));
    EXPECT_EQ(field->characterLimit(), 10);
    EXPECT_TRUE(field->isFocused());
    UIDriver::Type("Anna");
    UIDriver::Submit();
    // An optional equals a string only when it holds a value, so this also proves that the
    // callback ran.
    EXPECT_EQ(accepted, "Anna");
    EXPECT_EQ(accepts, 1);
    EXPECT_EQ(cancels, 0);
    EXPECT_FALSE(panel->gameObject()->activeSelf());
    EXPECT_FALSE(ui->isAwaitingInput());
}

TEST_F(TextFieldUI, EscapeCancelsWithoutTheCallbackAndTheKeysCanBeChanged) {
    Build(true);
    Ask("Ann");
    UIDriver::Cancel();
    EXPECT_FALSE(accepted.has_value());
    EXPECT_EQ(cancels, 1);
    EXPECT_EQ(accepts, 0);
    EXPECT_FALSE(panel->gameObject()->activeSelf());

    // The cancelled prompt left `accepted` empty, so the "Ann" checked below can come only from
    // the F1 press.
    ui->acceptKey = engine::KeyCode::F1;
    Ask("Ann");
    UIDriver::Submit();  // Return is no longer the accept key
    EXPECT_TRUE(ui->isAwaitingInput());
    UIDriver::PressKey(engine::KeyCode::F1);
    EXPECT_EQ(accepted, "Ann");
}

TEST_F(TextFieldUI, WithoutAnInputFieldAcceptHidesAndFiresOnAcceptOnly) {
    // The capture has to exist before Build, because the warning is logged while the UI starts up.
    engine::LogCapture log;
    Build(false);
    EXPECT_TRUE(log.contains(engine::LogType::Warning, "Text Field UI")) << "the warning names the object";
    Ask();
    EXPECT_TRUE(panel->gameObject()->activeSelf());
    UIDriver::Submit();
    // With no field there is no text to hand over, so the callback is skipped although the event
    // still fires.
    EXPECT_FALSE(accepted.has_value());
    EXPECT_EQ(accepts, 1);
    EXPECT_FALSE(panel->gameObject()->activeSelf());
}

TEST_F(TextFieldUI, KeysDoNothingWhileDialogueInputIsOffButTheButtonsStillWork) {
    Build(true);
    manager->SetDialogueInput(false);
    Ask("Bo");
    UIDriver::Submit();
    UIDriver::Cancel();
    EXPECT_TRUE(ui->isAwaitingInput());
    EXPECT_TRUE(panel->gameObject()->activeSelf());
    // Neither counter ever goes down, so a sum of zero means that neither event fired.
    EXPECT_EQ(accepts + cancels, 0);

    ASSERT_TRUE(UIDriver::ClickButton("OK"));
    EXPECT_EQ(accepted, "Bo");
    EXPECT_EQ(accepts, 1);

    Ask("Cy");
    ASSERT_TRUE(UIDriver::ClickButton("Cancel"));
    EXPECT_EQ(cancels, 1);
    EXPECT_EQ(accepted, "Bo") << "cancel never calls the callback";
}

TEST_F(TextFieldUI, TheTouchKeyboardOpensOnShowAndClosesOnEveryHide) {
    Build(true, true);
    EXPECT_EQ(engine::TouchScreenKeyboard::OpenCount(), 0) << "the start-up hide opens nothing";
    Ask("Di");
    ASSERT_NE(ui->touchScreenKeyboard(), nullptr);
    EXPECT_TRUE(engine::TouchScreenKeyboard::visible());
    EXPECT_EQ(engine::TouchScreenKeyboard::Log().back().text, "Di");
    UIDriver::Submit();
    EXPECT_FALSE(engine::TouchScreenKeyboard::visible());
    EXPECT_EQ(ui->touchScreenKeyboard(), nullptr);

    Ask();
    UIDriver::Cancel();
    Ask();
    // Closes by direct call instead of a key. The three prompts end by accept, Escape and this
    // call, giving three opens and three closes.
    ui->CancelTextInput();
    EXPECT_EQ(engine::TouchScreenKeyboard::OpenCount(), 3);
    EXPECT_EQ(engine::TouchScreenKeyboard::CloseCount(), 3);
}

}  // namespace
}  // namespace dialogue
