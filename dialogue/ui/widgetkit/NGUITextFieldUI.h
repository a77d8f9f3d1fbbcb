#pragma once
// The text-input panel on the widget kit: a prompt and a kit input field, whose text goes to the
// caller's delegate. Accepting and cancelling come from the scene (the field's submit, buttons
// wired to AcceptTextInput and CancelTextInput); the field keeps the focus while shown.

#include <string>

#include "dialogue/core/ui/ITextFieldUI.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/widgetkit/UIInput.h"
#include "engine/widgetkit/UILabel.h"
#include "engine/widgetkit/UIPanel.h"

namespace dialogue {

class NGUITextFieldUI : public engine::MonoBehaviour, public ITextFieldUI {
public:
    static void Describe(engine::reflection::ClassBuilder<NGUITextFieldUI, engine::MonoBehaviour>& c);

    engine::Ref<engine::UIPanel> panel;
    engine::Ref<engine::UILabel> label;
    engine::Ref<engine::Component> textField;  // on the object carrying the kit input field
    bool keepFocus = true;

    void StartTextInput(const std::string& labelText, const std::string& text, int maxLength,
                        const AcceptedTextDelegate& acceptedText) override;
    // Hides the panel; the pending delegate stays for a later accept.
    void CancelTextInput() override;
    // Calls the pending delegate once with the field's text (nothing without a field), then hides.
    void AcceptTextInput();
    void Show() { SetActive(true); }
    void Hide() { SetActive(false); }

    void Start() override;
    // A field that lost the selection gets it back two frames later.
    void Update() override;
    void OnDisable() override;

    engine::UIInput* input() const { return input_.get(); }

private:
    void SetActive(bool value);
    engine::IEnumerator SelectAfterTwoFrames();

    AcceptedTextDelegate acceptedText_;
    engine::Ref<engine::UIInput> input_;
    bool refocusPending_ = false;
};

}  // namespace dialogue
