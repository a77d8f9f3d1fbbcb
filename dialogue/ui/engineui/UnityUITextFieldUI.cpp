/*
 * Asks the player for a line of text and passes the answer to a callback. StartTextInput fills the
 * field, stores the callback and shows the prompt; from then on Update watches the keys until
 * AcceptTextInput or CancelTextInput ends the wait. Both of these hide the prompt before raising
 * their event, so listeners find it closed. isAwaitingInput_ is what makes the keys count.
 */
#include "dialogue/ui/engineui/UnityUITextFieldUI.h"

#include "dialogue/core/DialogueTexts.h"
#include "dialogue/core/manager/DialogueDebug.h"
#include "dialogue/core/manager/DialogueManager.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/log/Debug.h"
#include "engine/reflection/ClassBuilder.h"
#include "engine/ui/EventSystem.h"

namespace dialogue {

// Registers the two methods by name so that they can be found through reflection.
void UnityUITextFieldUI::Describe(engine::reflection::ClassBuilder<UnityUITextFieldUI, engine::MonoBehaviour>& c) {
    c.method("AcceptTextInput", &UnityUITextFieldUI::AcceptTextInput);
    c.method("CancelTextInput", &UnityUITextFieldUI::CancelTextInput);
}

void UnityUITextFieldUI::Start() {
    if (DialogueDebug::LogWarnings() && !textField)
        engine::Debug::LogWarning(std::string(LogPrefix) + " No InputField is assigned to the text field UI on " +
                                      gameObject()->name() + "; text input can't work without one.",
                                  this);
    Hide();
}

void UnityUITextFieldUI::SetActive(bool value) {
    if (engine::InputField* field = textField.get()) field->setEnabled(value);
    // A panel is switched as a whole, which takes its children with it; without one, the label and
    // field are switched one by one.
    if (engine::Graphic* p = panel.get()) {
        p->gameObject()->SetActive(value);
    } else {
        if (engine::Text* l = label.get()) l->gameObject()->SetActive(value);
        if (engine::InputField* field = textField.get()) field->gameObject()->SetActive(value);
    }
}

void UnityUITextFieldUI::Hide() {
    SetActive(false);
    // The on-screen keyboard is closed before its pointer is dropped, since afterwards nothing
    // here could reach it.
    if (touchScreenKeyboard_) {
        touchScreenKeyboard_->setActive(false);
        touchScreenKeyboard_.reset();
    }
}

void UnityUITextFieldUI::Show() {
    SetActive(true);
    engine::InputField* field = textField.get();
    if (!field) return;
    // The keyboard starts with the field's current text, so the field must be filled before Show
    // is called.
    if (showTouchScreenKeyboard) touchScreenKeyboard_ = engine::TouchScreenKeyboard::Open(field->text());
    field->ActivateInputField();
    if (engine::EventSystem* es = engine::EventSystem::current()) es->SetSelectedGameObject(field->gameObject());
}

void UnityUITextFieldUI::StartTextInput(const std::string& labelText, const std::string& text, int maxLength,
                                        const AcceptedTextDelegate& acceptedText) {
    if (engine::Text* l = label.get()) l->setText(labelText);
    if (engine::InputField* field = textField.get()) {
        field->setText(text);
        field->setCharacterLimit(maxLength);
    }
    // Replaces a callback left over from a cancelled prompt.
    acceptedText_ = acceptedText;
    Show();
    isAwaitingInput_ = true;
}

void UnityUITextFieldUI::Update() {
    // Keys are ignored, not queued, while dialogue input is disabled.
    if (!isAwaitingInput_ || DialogueManager::IsDialogueInputDisabled()) return;
    // If both keys go down in the same frame, accept wins.
    if (engine::Input::GetKeyDown(acceptKey)) {
        AcceptTextInput();
    } else if (engine::Input::GetKeyDown(cancelKey)) {
        CancelTextInput();
    }
}

void UnityUITextFieldUI::AcceptTextInput() {
    isAwaitingInput_ = false;
    if (acceptedText_) {
        // Taken out first: the callback may ask for the next line with a callback of its own.
        const AcceptedTextDelegate callback = acceptedText_;
        acceptedText_ = nullptr;
        // Without a field there is no text to hand over, so the callback is dropped uncalled; the
        // prompt still hides and onAccept still fires.
        if (engine::InputField* field = textField.get()) callback(field->text());
    }
    Hide();
    onAccept.Invoke();
}

void UnityUITextFieldUI::CancelTextInput() {
    isAwaitingInput_ = false;
    Hide();
    onCancel.Invoke();
}

}  // namespace dialogue
