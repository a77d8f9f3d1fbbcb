/*
 * Asks the player for a line of text and hands it to a callback. StartTextInput fills and shows
 * the controls, OnGUI then watches the events for the accept and cancel keys, and AcceptTextInput
 * closes the prompt and delivers the text. The visible flag of the control on the same object
 * tells whether a prompt is open, and OnGUI does nothing while it is off.
 */
#include "dialogue/ui/legacy/UnityTextFieldUI.h"

#include "dialogue/ui/legacy/GUIControl.h"
#include "dialogue/ui/legacy/GUILabel.h"
#include "dialogue/ui/legacy/GUITextField.h"
#include "dialogue/ui/legacy/LegacyGUITexts.h"
#include "dialogue/ui/legacy/UnityDialogueUI.h"
#include "engine/core/GameObject.h"
#include "engine/gui/Event.h"
#include "engine/input/Input.h"
#include "engine/reflection/ClassBuilder.h"
#include "engine/text/TextTools.h"

namespace dialogue {

// Registers these methods by name, so they can also be reached through reflection.
void UnityTextFieldUI::Describe(engine::reflection::ClassBuilder<UnityTextFieldUI, engine::MonoBehaviour>& c) {
    c.method("AcceptTextInput", &UnityTextFieldUI::AcceptTextInput);
    c.method("Show", &UnityTextFieldUI::Show);
    c.method("Hide", &UnityTextFieldUI::Hide);
}

void UnityTextFieldUI::Awake() {
    // Reuses a control already on the object or adds one, then hides it so that no prompt is open
    // until StartTextInput.
    GUIControl* own = GetComponent<GUIControl>();
    if (!own) own = gameObject()->AddComponent<GUIControl>();
    control_ = own;
    own->visible = false;
}

bool UnityTextFieldUI::IsVisible() const { return control_ && control_->visible; }

void UnityTextFieldUI::SetActive(bool value) {
    if (control_) control_->visible = value;
    UnityDialogueUI::SetControlActive(label.get(), value);
    UnityDialogueUI::SetControlActive(textField.get(), value);
    UnityDialogueUI::SetControlActive(panel.get(), value);
}

bool UnityTextFieldUI::KeyActive(engine::KeyCode key) {
    auto active = [](engine::KeyCode k) {
        // Held, pressed and released all count, so a key let go in this very frame is still seen
        // as active.
        return engine::Input::GetKey(k) || engine::Input::GetKeyDown(k) || engine::Input::GetKeyUp(k);
    };
    if (IsEnterKey(key)) return active(engine::KeyCode::Return) || active(engine::KeyCode::KeypadEnter);
    return active(key);
}

void UnityTextFieldUI::StartTextInput(const std::string& labelText, const std::string& text, int maxLength,
                                      const AcceptedTextDelegate& acceptedText) {
    if (label) label->SetUnformattedText(labelText);
    if (textField) {
        textField->text = text;
        textField->maxLength = maxLength;
        textField->TakeFocus();
        // The key press that led to this prompt may still be down, such as Return used to pick a
        // response. Without these flags it would accept or cancel the new prompt at once.
        ignoreAccept_ = acceptKey != engine::KeyCode::None && KeyActive(acceptKey);
        ignoreCancel_ = cancelKey != engine::KeyCode::None && KeyActive(cancelKey);
    }
    acceptedText_ = acceptedText;
    SetActive(true);
}

bool UnityTextFieldUI::IsAcceptEvent() const {
    const engine::Event* e = engine::Event::current();
    if (!e || acceptKey == engine::KeyCode::None) return false;
    // Either Enter key accepts if the accept key is one of them. A key press can also arrive as a
    // bare newline character without a key code, hence the last test.
    if (IsEnterKey(acceptKey)) {
        if (*e == engine::Event::KeyboardEvent(LegacyGUITexts::ReturnKeyDescription) ||
            *e == engine::Event::KeyboardEvent(LegacyGUITexts::KeypadEnterKeyDescription))
            return true;
        if (e->isKey() && (e->keyCode == engine::KeyCode::KeypadEnter || e->keyCode == engine::KeyCode::Return))
            return true;
        return e->type == engine::EventType::KeyDown && e->character == U'\n';
    }
    return e->isKey() && e->keyCode == acceptKey;
}

void UnityTextFieldUI::OnGUI() {
    if (!IsVisible()) return;
    // A key held since the prompt opened answers again only after a frame without it.
    if (ignoreAccept_ && !KeyActive(acceptKey)) ignoreAccept_ = false;
    if (ignoreCancel_ && !KeyActive(cancelKey)) ignoreCancel_ = false;
    // Focus is taken again on every GUI event, so typing keeps going to the field while the prompt
    // is open.
    if (textField) textField->TakeFocus();
    engine::Event* e = engine::Event::current();
    if (!e) return;
    // Accept is tested before cancel, so it wins if both are set to the same key.
    if (IsAcceptEvent()) {
        if (ignoreAccept_) return;
        e->Use();
        AcceptTextInput();
    } else if (e->isKey() && cancelKey != engine::KeyCode::None && e->keyCode == cancelKey) {
        if (ignoreCancel_) return;
        // Marks the event as used so that other controls do not react to it too. Cancelling closes
        // the prompt without running the callback.
        e->Use();
        SetActive(false);
    }
}

void UnityTextFieldUI::AcceptTextInput() {
    // Hidden before the callback runs; doing it afterwards would close a prompt that the callback
    // had just opened.
    SetActive(false);
    if (!acceptedText_) return;
    // Taken out first: the callback may open the next prompt with a callback of its own.
    const AcceptedTextDelegate callback = acceptedText_;
    acceptedText_ = nullptr;
    if (!textField) return;
    // The Enter press that accepts may also have put a line break into the field, so line breaks
    // are stripped before the text is passed on.
    if (IsEnterKey(acceptKey)) engine::TextTools::ReplaceAll(textField->text, LegacyGUITexts::EnterLineBreak, "");
    callback(textField->text);
}

}  // namespace dialogue
