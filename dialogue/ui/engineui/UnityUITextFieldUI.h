#pragma once
// The text-field UI on the engine's UI canvas: a prompt label and an input field on which a
// sequence asks the player for a line of text. The accept and cancel keys work while dialogue
// input is on; buttons wired to AcceptTextInput and CancelTextInput always do.

#include <memory>

#include "dialogue/core/ui/AcceptedTextDelegate.h"
#include "dialogue/core/ui/ITextFieldUI.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/input/KeyCode.h"
#include "engine/input/TouchScreenKeyboard.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/UnityEvent.h"

namespace dialogue {

class UnityUITextFieldUI : public engine::MonoBehaviour, public ITextFieldUI {
public:
    static void Describe(engine::reflection::ClassBuilder<UnityUITextFieldUI, engine::MonoBehaviour>& c);

    engine::Ref<engine::Graphic> panel;
    engine::Ref<engine::Text> label;
    engine::Ref<engine::InputField> textField;
    engine::KeyCode acceptKey = engine::KeyCode::Return;
    engine::KeyCode cancelKey = engine::KeyCode::Escape;
    bool showTouchScreenKeyboard = false;
    engine::UnityEvent<> onAccept;
    engine::UnityEvent<> onCancel;

    void Start() override;
    void Update() override;
    void StartTextInput(const std::string& labelText, const std::string& text, int maxLength,
                        const AcceptedTextDelegate& acceptedText) override;
    // Hides the prompt; the callback is not called and stays until the next StartTextInput.
    void CancelTextInput() override;
    // Hands the field's text to the callback once, hides the prompt.
    void AcceptTextInput();

    bool isAwaitingInput() const noexcept { return isAwaitingInput_; }
    engine::TouchScreenKeyboard* touchScreenKeyboard() const noexcept { return touchScreenKeyboard_.get(); }

private:
    void SetActive(bool value);
    void Show();
    void Hide();

    AcceptedTextDelegate acceptedText_;
    bool isAwaitingInput_ = false;
    std::shared_ptr<engine::TouchScreenKeyboard> touchScreenKeyboard_;
};

}  // namespace dialogue
