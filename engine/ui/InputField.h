#pragma once
// InputField: a selectable text entry. Selecting it (a click, a submit, or code) activates it
// from the next LateUpdate; while focused it takes the frame's key events in its update: typed
// characters (checked by the content type's validation or onValidateInput, and by
// characterLimit), Backspace, Delete, the arrows, Home, End and the clipboard shortcuts. Return
// (unless it is a multi-line field that takes line breaks) and Escape end the editing: Escape
// first puts back the text it had when activated. Ending, or losing the selection, raises
// onEndEdit with the text; every change of the text raises onValueChanged. Its text component
// shows the text (masked for passwords); its placeholder shows while the text is empty.

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UnityEvent.h"

namespace engine {

class Graphic;
class Text;

class InputField : public Selectable,
                   public IUpdateSelectedHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IPointerClickHandler,
                   public ISubmitHandler,
                   public ILayoutElement {
public:
    enum class ContentType {
        Standard = 0,
        Autocorrected = 1,
        IntegerNumber = 2,
        DecimalNumber = 3,
        Alphanumeric = 4,
        Name = 5,
        EmailAddress = 6,
        Password = 7,
        Pin = 8,
        Custom = 9,
    };
    enum class InputType { Standard = 0, AutoCorrect = 1, Password = 2 };
    enum class CharacterValidation { None = 0, Integer = 1, Decimal = 2, Alphanumeric = 3, Name = 4, EmailAddress = 5 };
    enum class LineType { SingleLine = 0, MultiLineSubmit = 1, MultiLineNewline = 2 };
    class SubmitEvent : public UnityEvent<std::string> {};
    class OnChangeEvent : public UnityEvent<std::string> {};
    // Answers the character to add at `charIndex` of `text` (0 refuses it).
    using OnValidateInput = std::function<char32_t(const std::string& text, int charIndex, char32_t addedChar)>;

    InputField() = default;
    InputField(const InputField& other);
    static void Describe(reflection::ClassBuilder<InputField, Selectable>& c);

    const std::string& text() const noexcept { return text_; }
    // Applies the line type, validation and character limit, then raises onValueChanged.
    void setText(std::string_view value);
    Text* textComponent() const noexcept { return textComponent_.get(); }
    void setTextComponent(Text* value);
    Graphic* placeholder() const noexcept { return placeholder_.get(); }
    void setPlaceholder(Graphic* value);
    ContentType contentType() const noexcept { return contentType_; }
    void setContentType(ContentType value);
    InputType inputType() const noexcept { return inputType_; }
    void setInputType(InputType value) noexcept { inputType_ = value; }
    CharacterValidation characterValidation() const noexcept { return characterValidation_; }
    void setCharacterValidation(CharacterValidation value) noexcept { characterValidation_ = value; }
    LineType lineType() const noexcept { return lineType_; }
    void setLineType(LineType value) noexcept { lineType_ = value; }
    bool multiLine() const noexcept { return lineType_ != LineType::SingleLine; }
    // 0: no limit.
    int characterLimit() const noexcept { return characterLimit_; }
    void setCharacterLimit(int value);
    char32_t asteriskChar() const noexcept { return asteriskChar_; }
    void setAsteriskChar(char32_t value);
    bool readOnly() const noexcept { return readOnly_; }
    void setReadOnly(bool value) noexcept { readOnly_ = value; }
    SubmitEvent& onEndEdit() noexcept { return onEndEdit_; }
    const SubmitEvent& onEndEdit() const noexcept { return onEndEdit_; }
    OnChangeEvent& onValueChanged() noexcept { return onValueChanged_; }
    const OnChangeEvent& onValueChanged() const noexcept { return onValueChanged_; }
    OnValidateInput onValidateInput;

    bool isFocused() const noexcept { return allowInput_; }
    bool wasCanceled() const noexcept { return wasCanceled_; }
    // Character indices.
    int caretPosition() const noexcept { return select_; }
    void setCaretPosition(int value);
    int selectionAnchorPosition() const noexcept { return caret_; }
    void setSelectionAnchorPosition(int value);
    int selectionFocusPosition() const noexcept { return select_; }
    void setSelectionFocusPosition(int value);

    // Starts editing from the next LateUpdate (nothing while inactive or not interactable).
    void ActivateInputField();
    // Ends editing and raises onEndEdit.
    void DeactivateInputField();
    void MoveTextStart(bool shift);
    void MoveTextEnd(bool shift);
    void ForceLabelUpdate() { UpdateLabel(); }

    void OnSelect(BaseEventData& eventData) override;
    void OnDeselect(BaseEventData& eventData) override;
    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerClick(PointerEventData& eventData) override;
    void OnUpdateSelected(BaseEventData& eventData) override;
    void OnSubmit(BaseEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;

    void LateUpdate() override;

    float minWidth() const override { return 0.0f; }
    float preferredWidth() const override;
    float flexibleWidth() const override { return -1.0f; }
    float minHeight() const override { return 0.0f; }
    float preferredHeight() const override;
    float flexibleHeight() const override { return -1.0f; }
    int layoutPriority() const override { return 1; }

protected:
    void uiEnable() override;
    void uiDisable() override;

private:
    enum class EditState { Continue, Finish };

    EditState KeyPressed(const class Event& e);
    void ActivateInputFieldInternal();
    void Append(char32_t input);
    void Insert(char32_t c);
    void DeleteSelection();
    void Backspace();
    void ForwardSpace();
    bool hasSelection() const noexcept { return caret_ != select_; }
    std::string SelectedString() const;
    char32_t Validate(const std::u32string& text, int pos, char32_t ch) const;
    bool IsValidChar(char32_t c) const;
    void SendOnValueChanged();
    void SendOnValueChangedAndUpdateLabel();
    void UpdateLabel();
    void ClampPositions();
    int length() const;
    bool MayDrag(const PointerEventData& eventData) const;

    std::string text_;
    Ref<Text> textComponent_;
    Ref<Graphic> placeholder_;
    ContentType contentType_ = ContentType::Standard;
    InputType inputType_ = InputType::Standard;
    CharacterValidation characterValidation_ = CharacterValidation::None;
    LineType lineType_ = LineType::SingleLine;
    int characterLimit_ = 0;
    char32_t asteriskChar_ = U'*';
    bool readOnly_ = false;
    SubmitEvent onEndEdit_;
    OnChangeEvent onValueChanged_;

    bool allowInput_ = false;
    bool shouldActivateNextUpdate_ = false;
    bool wasCanceled_ = false;
    std::string originalText_;
    int caret_ = 0;
    int select_ = 0;
};

}  // namespace engine
