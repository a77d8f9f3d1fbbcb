/*
 * Runs one text prompt at a time: StartTextInput fills the kit field and keeps the caller's
 * delegate, and AcceptTextInput hands the field's value to it. Start must have run before that,
 * because it looks up the field the other methods use and leaves the panel hidden. While the field
 * is on screen, Update watches its selection and has a coroutine restore it.
 */
#include "dialogue/ui/widgetkit/NGUITextFieldUI.h"

#include "dialogue/core/manager/DialogueDebug.h"
#include "dialogue/ui/widgetkit/WidgetKitUITexts.h"
#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/reflection/ClassBuilder.h"
#include "engine/widgetkit/NGUITools.h"

namespace dialogue {

// The strings are the names the members are registered under. The found field and the pending
// delegate are left out, being set only at run time.
void NGUITextFieldUI::Describe(engine::reflection::ClassBuilder<NGUITextFieldUI, engine::MonoBehaviour>& c) {
    c.field("panel", &NGUITextFieldUI::panel);
    c.field("label", &NGUITextFieldUI::label);
    c.field("textField", &NGUITextFieldUI::textField);
    c.field("keepFocus", &NGUITextFieldUI::keepFocus);
    c.method("AcceptTextInput", &NGUITextFieldUI::AcceptTextInput);
    c.method("CancelTextInput", &NGUITextFieldUI::CancelTextInput);
    c.method("Show", &NGUITextFieldUI::Show);
    c.method("Hide", &NGUITextFieldUI::Hide);
}

void NGUITextFieldUI::SetActive(bool value) {
    if (engine::UIInput* field = input_.get()) field->setEnabled(value);
    // With a panel, switching its object is enough; without one, the label and the field are
    // switched separately.
    if (engine::UIPanel* p = panel.get()) {
        engine::NGUITools::SetActive(p->gameObject(), value);
        return;
    }
    if (engine::UILabel* l = label.get()) engine::NGUITools::SetActive(l->gameObject(), value);
    if (engine::Component* field = textField.get()) engine::NGUITools::SetActive(field->gameObject(), value);
}

void NGUITextFieldUI::OnDisable() {
    StopAllCoroutines();
    // A stopped SelectAfterTwoFrames never reaches its own reset. Left true, the flag would keep
    // Update from ever starting another wait.
    refocusPending_ = false;
}

void NGUITextFieldUI::Start() {
    SetActive(true);
    if (engine::Component* field = textField.get())
        input_ = engine::Ref<engine::UIInput>(field->GetComponent<engine::UIInput>());
    if (!input_ && DialogueDebug::LogWarnings())
        engine::Debug::LogWarning(std::string(LogPrefix) + " " + std::string(WidgetKitUITexts::NoInputField) +
                                      gameObject()->name(),
                                  this);
    SetActive(false);
}

void NGUITextFieldUI::StartTextInput(const std::string& labelText, const std::string& text, int maxLength,
                                     const AcceptedTextDelegate& acceptedText) {
    if (engine::UILabel* l = label.get()) l->setText(labelText);
    if (engine::UIInput* field = input_.get()) {
        field->setDefaultText(text);
        field->characterLimit = maxLength;
        field->setValue(text);
        field->setIsSelected(true);
    }
    // Replaces the delegate a cancelled prompt may have left, so a later accept reaches only the
    // newest caller.
    acceptedText_ = acceptedText;
    SetActive(true);
    // Selecting a field that was hidden does not take: select it again now that it shows.
    if (engine::UIInput* field = input_.get(); field && !field->isSelected()) field->setIsSelected(true);
}

void NGUITextFieldUI::Update() {
    engine::UIInput* field = input_.get();
    // The field must be active up through its parents; a hidden one is not selected again.
    if (!keepFocus || !field || !field->gameObject()->activeInHierarchy()) return;
    // One wait at a time: a wait started each frame would go on selecting after a later deselect.
    if (!field->isSelected() && !refocusPending_) StartCoroutine(SelectAfterTwoFrames());
}

engine::IEnumerator NGUITextFieldUI::SelectAfterTwoFrames() {
    refocusPending_ = true;
    co_await nullptr;
    co_await nullptr;
    refocusPending_ = false;
    if (engine::UIInput* field = input_.get()) field->setIsSelected(true);
}

void NGUITextFieldUI::AcceptTextInput() {
    if (!acceptedText_.empty()) {
        // Taken out first: a delegate that opens the next prompt keeps the new one.
        const AcceptedTextDelegate callback = std::move(acceptedText_);
        // Cleared outright, so a second accept before the next prompt finds no delegate and only
        // hides the panel.
        acceptedText_ = nullptr;
        if (engine::UIInput* field = input_.get()) callback(field->value());
    }
    SetActive(false);
}

void NGUITextFieldUI::CancelTextInput() { SetActive(false); }

}  // namespace dialogue
