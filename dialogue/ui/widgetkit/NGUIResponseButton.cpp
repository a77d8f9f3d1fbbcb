/*
 * Keeps one menu choice together with its look and its receiver, and sends the response on when
 * clicked. The menu resets the button, then sets its target, text and response before it is shown.
 * isVisible is only a flag for the menu to read; nothing here shows or hides the object.
 */
#include "dialogue/ui/widgetkit/NGUIResponseButton.h"

#include "dialogue/core/manager/DialogueDebug.h"
#include "dialogue/ui/widgetkit/NguiDialogueUiTools.h"
#include "dialogue/ui/widgetkit/WidgetKitUITexts.h"
#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/reflection/ClassBuilder.h"

namespace dialogue {

void NGUIResponseButton::Describe(engine::reflection::ClassBuilder<NGUIResponseButton, engine::MonoBehaviour>& c) {
    // Described so that a copy points at its own button and label.
    c.field("button", &NGUIResponseButton::button);
    c.field("label", &NGUIResponseButton::label);
    c.field("defaultColor", &NGUIResponseButton::defaultColor);
    c.field("setButtonColor", &NGUIResponseButton::setButtonColor);
    c.field("setLabelColor", &NGUIResponseButton::setLabelColor);
    c.method("OnClick", &NGUIResponseButton::OnClick);
}

std::string NGUIResponseButton::Text() const { return label ? label->text() : std::string(); }

void NGUIResponseButton::setText(const std::string& value) {
    if (engine::UILabel* l = label.get())
        NguiDialogueUiTools::SetLabelText(l, value);
    else if (DialogueDebug::LogErrors())
        engine::Debug::LogError(std::string(LogPrefix) + " " + std::string(WidgetKitUITexts::NoLabelOnButton) +
                                    gameObject()->name(),
                                this);
}

// Also false when no button is assigned; setIsClickable then does nothing.
bool NGUIResponseButton::isClickable() const { return button && button->isEnabled(); }

void NGUIResponseButton::setIsClickable(bool value) {
    if (engine::UIButton* b = button.get()) b->setIsEnabled(value);
}

// Emptying response is what marks the button as free when the menu is next filled. The target is
// kept. Without a label or a button this logs as well, since it goes through setText and SetColor.
void NGUIResponseButton::Reset() {
    setText("");
    setIsClickable(false);
    isVisible = false;
    response.reset();
    SetColor(defaultColor);
}

void NGUIResponseButton::SetFormattedText(const FormattedText* formattedText) {
    // Null leaves the present text and colour as they are.
    if (!formattedText) return;
    setText(formattedText->text);
    // One colour covers the whole text, and the first emphasis decides it: with a red one followed
    // by a blue one the button turns red, and with none it takes defaultColor.
    SetColor(formattedText->emphases.empty() ? defaultColor : formattedText->emphases.front().color);
}

void NGUIResponseButton::SetUnformattedText(const std::string& text) {
    setText(text);
    SetColor(defaultColor);
}

// The two colour switches are read only once the part is found, so a missing button or label is
// warned about even when its switch is off.
void NGUIResponseButton::SetColor(engine::Color color) {
    if (engine::UIButton* b = button.get()) {
        if (setButtonColor) b->setDefaultColor(color);
    } else if (DialogueDebug::LogWarnings()) {
        engine::Debug::LogWarning(std::string(LogPrefix) + " " + std::string(WidgetKitUITexts::NoButtonOnButton) +
                                      gameObject()->name(),
                                  this);
    }
    if (engine::UILabel* l = label.get()) {
        if (setLabelColor) l->setColor(color);
    } else if (DialogueDebug::LogWarnings()) {
        engine::Debug::LogWarning(std::string(LogPrefix) + " " + std::string(WidgetKitUITexts::NoLabelOnButton) +
                                      gameObject()->name(),
                                  this);
    }
}

void NGUIResponseButton::OnClick() {
    engine::Transform* t = target.get();
    // A click without a target is dropped silently. With a target but no response, a default
    // Response is sent, so the receiver gets a Response value either way.
    if (!t) return;
    t->gameObject()->SendMessage(WidgetKitUITexts::ClickMessage,
                                 response ? engine::reflection::Value(*response) : engine::reflection::Value(Response()),
                                 engine::SendMessageOptions::RequireReceiver);
}

}  // namespace dialogue
