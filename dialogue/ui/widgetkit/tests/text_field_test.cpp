// The widget-kit text field UI: prompt and kit input field, the kept focus, accepting and
// cancelling.

#include <gtest/gtest.h>

#include "dialogue/ui/widgetkit/NGUITextFieldUI.h"
#include "dialogue/ui/widgetkit/tests/WidgetKitUIFixture.h"
#include "engine/input/InputInjection.h"
#include "engine/ui/UIDriver.h"
#include "engine/widgetkit/UIInput.h"

namespace dialogue {
namespace {

using engine::Runtime;
using engine::Vector3;

// Builds the text field UI piece by piece and records the texts it hands to its delegate, so a
// test can check both what was accepted and how often.
class WidgetKitTextField : public testing::WidgetKitUIFixture {
protected:
    // A panel with the prompt and the input field; the UI sits outside it.
    NGUITextFieldUI* Build(bool withInput = true) {
        engine::UIPanel* panel = Panel("Text Field Panel");
        prompt = Label("Prompt", panel->gameObject(), Vector3(0, 100, 0));
        engine::UISprite* box = Clickable("Field", Vector3::zero, 200, 30, panel->gameObject());
        if (withInput) {
            input = box->gameObject()->AddComponent<engine::UIInput>();
            input->label = engine::Ref<engine::UILabel>(Label("Field Text", box->gameObject()));
        }
        engine::GameObject* go = engine::GameObject::Create("Text Field UI");
        // The object stays inactive until panel, label and textField are set, so that the
        // component doesn't start up with empty references.
        go->SetActive(false);
        auto* ui = go->AddComponent<NGUITextFieldUI>();
        ui->panel = engine::Ref<engine::UIPanel>(panel);
        ui->label = engine::Ref<engine::UILabel>(prompt);
        // The UI is given the box's sprite, not the input. It has to find the UIInput on the same
        // object, and with withInput false there is none to find.
        ui->textField = engine::Ref<engine::Component>(box);
        go->SetActive(true);
        Runtime::step();
        return ui;
    }

    // The lambda keeps a pointer to the fixture, so the delegate must not be called after the test
    // has ended.
    AcceptedTextDelegate Recorder() {
        return AcceptedTextDelegate::Lambda([this](const std::string& text) { accepted.push_back(text); });
    }

    engine::UILabel* prompt = nullptr;
    engine::UIInput* input = nullptr;
    std::vector<std::string> accepted;
};

TEST_F(WidgetKitTextField, StartShowsThePromptAndTheFieldAndSubmitAccepts) {
    NGUITextFieldUI* ui = Build();
    EXPECT_FALSE(ui->panel->gameObject()->activeSelf()) << "hidden after Start";
    // The field's submit is tied to AcceptTextInput by method name; this link is what lets the
    // typed line break below end the input.
    engine::EventDelegate::Add(input->onSubmit, engine::EventDelegate(ui, "AcceptTextInput"));
    ui->StartTextInput("Your name?", "Ann", 8, Recorder());
    EXPECT_TRUE(ui->panel->gameObject()->activeSelf());
    EXPECT_EQ(prompt->text(), "Your name?");
    EXPECT_EQ(input->value(), "Ann");
    EXPECT_EQ(input->characterLimit, 8);
    EXPECT_TRUE(input->isSelected());
    Runtime::step();
    // "Ann" already takes three of the eight places, so only "abell" fits, which gives "Annabell".
    engine::UIDriver::Type("abelle-Marie");
    engine::UIDriver::Type("\n");  // the field submits on a typed line break
    ASSERT_EQ(accepted.size(), 1u);
    EXPECT_EQ(accepted[0], "Annabell") << "cut to the limit";
    EXPECT_FALSE(ui->panel->gameObject()->activeSelf());
    // The first accept used up the delegate, so a second one must add nothing.
    ui->AcceptTextInput();
    EXPECT_EQ(accepted.size(), 1u) << "the delegate is called once";
}

TEST_F(WidgetKitTextField, AClickElsewhereGivesTheFocusBackTwoFramesLater) {
    NGUITextFieldUI* ui = Build();
    ui->StartTextInput("Your name?", "", 0, Recorder());
    Runtime::step();
    ASSERT_TRUE(input->isSelected());
    // A point away from the 200 by 30 field, so the press lands outside it.
    engine::InputInjection::SetMousePosition(Vector3(20.0f, 20.0f, 0.0f));
    engine::InputInjection::PressMouseButton(0);
    Runtime::step();  // the press takes the selection away
    engine::InputInjection::ReleaseMouseButton(0);
    EXPECT_FALSE(input->isSelected());
    // The frame after the press still finds the field unselected; the one after that has the focus
    // back.
    for (const bool selected : {false, true}) {
        Runtime::step();
        EXPECT_EQ(input->isSelected(), selected);
    }

    // Without keepFocus the field stays unselected.
    ui->keepFocus = false;
    input->setIsSelected(false);
    // Four frames are twice the delay seen above, so a late return of the focus would show.
    Runtime::step(4);
    EXPECT_FALSE(input->isSelected());
}

TEST_F(WidgetKitTextField, CancelKeepsTheDelegateForALaterAcceptAndNoFieldCallsNothing) {
    NGUITextFieldUI* ui = Build();
    ui->StartTextInput("Your name?", "Ann", 0, Recorder());
    ui->CancelTextInput();
    EXPECT_FALSE(ui->panel->gameObject()->activeSelf());
    EXPECT_TRUE(accepted.empty());
    // The start value is still in the field, and the delegate outlived the cancel, so this accept
    // delivers "Ann".
    ui->AcceptTextInput();
    EXPECT_EQ(accepted, std::vector<std::string>{"Ann"});

    // Opened before Build, since the warning about the absent input comes up while the UI starts.
    engine::LogCapture log;
    NGUITextFieldUI* bare = Build(false);
    EXPECT_TRUE(log.contains(engine::LogType::Warning, "Text Field UI"));
    bare->StartTextInput("Your name?", "Bob", 0, Recorder());
    EXPECT_TRUE(bare->panel->gameObject()->activeSelf());
    bare->AcceptTextInput();
    EXPECT_FALSE(bare->panel->gameObject()->activeSelf());
    // The count is still the one from "Ann": without an input there is no text to deliver, so
    // accepting just hides the panel.
    EXPECT_EQ(accepted.size(), 1u);
}

}  // namespace
}  // namespace dialogue
