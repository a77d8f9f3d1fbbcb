#pragma once
// The text-field UI on the legacy GUI toolkit: a prompt label and a text field on which a
// sequence asks the player for a line of text. Keys come from the GUI events in OnGUI. The
// accept or cancel key that was down when the prompt opened answers nothing until it is let go,
// so the press that opened the prompt never answers it.

#include "dialogue/core/ui/AcceptedTextDelegate.h"
#include "dialogue/core/ui/ITextFieldUI.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/input/KeyCode.h"

namespace dialogue {

class GUIControl;
class GUILabel;
class GUITextField;

class UnityTextFieldUI : public engine::MonoBehaviour, public ITextFieldUI {
public:
    static void Describe(engine::reflection::ClassBuilder<UnityTextFieldUI, engine::MonoBehaviour>& c);

    engine::Ref<GUIControl> panel;
    engine::Ref<GUILabel> label;
    engine::Ref<GUITextField> textField;
    engine::KeyCode acceptKey = engine::KeyCode::Return;  // None: no key accepts
    engine::KeyCode cancelKey = engine::KeyCode::None;    // None: no key cancels

    void Awake() override;
    void OnGUI() override;
    void StartTextInput(const std::string& labelText, const std::string& text, int maxLength,
                        const AcceptedTextDelegate& acceptedText) override;
    // Hides the prompt; the callback stays for a later accept.
    void CancelTextInput() override { SetActive(false); }
    // Hides the prompt and hands the field's text to the callback once.
    void AcceptTextInput();
    void Show() { SetActive(true); }
    void Hide() { SetActive(false); }
    static bool IsEnterKey(engine::KeyCode key) {
        return key == engine::KeyCode::Return || key == engine::KeyCode::KeypadEnter;
    }

    bool IsVisible() const;

private:
    void SetActive(bool value);
    bool IsAcceptEvent() const;
    // The key (either enter key for an enter key) is down, held or let go in this frame.
    static bool KeyActive(engine::KeyCode key);

    AcceptedTextDelegate acceptedText_;
    engine::Ref<GUIControl> control_;
    bool ignoreAccept_ = false;
    bool ignoreCancel_ = false;
};

}  // namespace dialogue
