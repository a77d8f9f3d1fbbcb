/*
 * Edits text held as UTF-8 in text_, with caret_ and select_ as the two ends of the selection.
 * Being selected, clicked or submitted only requests focus; LateUpdate grants it, and
 * OnUpdateSelected then feeds key-down events to KeyPressed. Typed and pasted characters pass
 * through Append, which validates them, and Insert, which applies the limit. UpdateLabel copies
 * the text to the label, masked for passwords. DeactivateInputField ends the editing, restores the
 * old text after Escape and fires onEndEdit_.
 */
#include "engine/ui/InputField.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/gui/Event.h"
#include "engine/gui/GUISystem.h"
#include "engine/gui/GUIUtility.h"
#include "engine/gui/TextMetrics.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

// Edits are made on UTF-32, where one element is one code point and caret positions can be used
// directly as indexes. DecodeAt reports through len how many bytes it read, and that moves the
// loop on.
std::u32string ToU32(std::string_view s) {
    std::u32string out;
    std::size_t i = 0;
    while (i < s.size()) {
        std::size_t len;
        out.push_back(TextMetrics::DecodeAt(s, i, len));
        i += len;
    }
    return out;
}

std::string ToU8(const std::u32string& s) {
    std::string out;
    for (char32_t c : s) TextMetrics::AppendUtf8(out, c);
    return out;
}

bool IsAsciiLetter(char32_t c) { return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z'); }
// From U+00C0 upward everything counts as a letter, without a finer check. IsLower and IsUpper
// know ASCII only, so case changes leave such letters alone.
bool IsLetter(char32_t c) { return IsAsciiLetter(c) || c >= 0xC0; }
bool IsDigit(char32_t c) { return c >= U'0' && c <= U'9'; }
bool IsLower(char32_t c) { return c >= U'a' && c <= U'z'; }
bool IsUpper(char32_t c) { return c >= U'A' && c <= U'Z'; }

constexpr std::u32string_view kEmailSpecialCharacters = U"!#$%&'*+-/=?^_`{|}~";

}  // namespace

// Copies the settings, the text and the listeners, but not the editing state: focus, caret,
// selection, the saved original text and the pending activation start fresh. The list is written
// by hand, so a new member that copies should keep must be added here.
InputField::InputField(const InputField& other)
    : Selectable(other),
      onValidateInput(other.onValidateInput),
      text_(other.text_),
      textComponent_(other.textComponent_),
      placeholder_(other.placeholder_),
      contentType_(other.contentType_),
      inputType_(other.inputType_),
      characterValidation_(other.characterValidation_),
      lineType_(other.lineType_),
      characterLimit_(other.characterLimit_),
      asteriskChar_(other.asteriskChar_),
      readOnly_(other.readOnly_),
      onEndEdit_(other.onEndEdit_),
      onValueChanged_(other.onValueChanged_) {}

// The names registered here are strings separate from the C++ members, so renaming a member does
// not rename its entry.
void InputField::Describe(reflection::ClassBuilder<InputField, Selectable>& c) {
    c.field("textComponent", &InputField::textComponent_);
    c.field("placeholder", &InputField::placeholder_);
    c.field("text", &InputField::text_);
    c.field("characterLimit", &InputField::characterLimit_);
    c.field("onEndEdit", &InputField::onEndEdit_);
    c.field("onValueChanged", &InputField::onValueChanged_);
    c.method("ActivateInputField", &InputField::ActivateInputField);
    c.method("DeactivateInputField", &InputField::DeactivateInputField);
}

// Counts code points, not bytes: an accented letter stored in two bytes counts as 1. The caret,
// the selection and the character limit use this unit.
int InputField::length() const { return TextMetrics::CodePointCount(text_); }

// Must follow any change that can shorten the text. SelectedString and the erasing methods use
// these positions as string indexes, and one past the end would make substr or erase throw.
void InputField::ClampPositions() {
    int n = length();
    caret_ = std::clamp(caret_, 0, n);
    select_ = std::clamp(select_, 0, n);
}

void InputField::setCaretPosition(int value) {
    // Setting both ends to one place also drops the selection.
    caret_ = select_ = value;
    ClampPositions();
}
void InputField::setSelectionAnchorPosition(int value) {
    // caret_ is the fixed end of the selection and select_ the end that moves with shift and
    // dragging; either may be the smaller one.
    caret_ = value;
    ClampPositions();
}
void InputField::setSelectionFocusPosition(int value) {
    select_ = value;
    ClampPositions();
}

void InputField::setText(std::string_view value) {
    // Setting the same text again is silent, so a listener that writes the unchanged value back
    // does not loop.
    if (text_ == value) return;
    std::u32string in = ToU32(value);
    std::erase(in, U'\0');
    // A single-line field loses line feeds and tabs here, before validation and the limit: "a",
    // tab, "b" becomes "ab".
    if (lineType_ == LineType::SingleLine) std::erase_if(in, [](char32_t c) { return c == U'\n' || c == U'\t'; });
    std::u32string out;
    if (onValidateInput || characterValidation_ != CharacterValidation::None) {
        // Each character through the validation, as if typed; the limit applies on the way.
        std::size_t check = characterLimit_ > 0 ? std::min<std::size_t>(characterLimit_, in.size()) : in.size();
        for (std::size_t i = 0; i < check; ++i) {
            // The callback replaces the built-in validation when both are present. Either may
            // change the character, or refuse it by returning 0. The position passed is the end of
            // what was accepted so far.
            char32_t c = onValidateInput ? onValidateInput(ToU8(out), static_cast<int>(out.size()), in[i])
                                         : Validate(out, static_cast<int>(out.size()), in[i]);
            if (c != 0) out.push_back(c);
        }
        // Puts the caret at the end. This may be too far when characters were refused: "a1b2" in
        // an integer field gives 4 here, the text becomes "12", and ClampPositions brings the
        // caret back to 2.
        caret_ = select_ = static_cast<int>(in.size());
    } else {
        out = characterLimit_ > 0 && in.size() > static_cast<std::size_t>(characterLimit_)
                  ? in.substr(0, characterLimit_)
                  : in;
    }
    text_ = ToU8(out);
    ClampPositions();
    SendOnValueChangedAndUpdateLabel();
}

void InputField::setTextComponent(Text* value) {
    textComponent_ = Ref<Text>(value);
    UpdateLabel();
}

void InputField::setPlaceholder(Graphic* value) {
    placeholder_ = Ref<Graphic>(value);
    UpdateLabel();
}

// Sets line type, input type and validation together from one choice. Standard and Autocorrected
// leave the line type alone, Custom leaves all three, and Pin is a masked field with integer
// validation. Text already in the field is not validated again; only the label is refreshed, since
// masking may have changed.
void InputField::setContentType(ContentType value) {
    contentType_ = value;
    switch (value) {
        case ContentType::Standard:
            inputType_ = InputType::Standard;
            characterValidation_ = CharacterValidation::None;
            break;
        case ContentType::Autocorrected:
            inputType_ = InputType::AutoCorrect;
            characterValidation_ = CharacterValidation::None;
            break;
        case ContentType::IntegerNumber:
            lineType_ = LineType::SingleLine;
            inputType_ = InputType::Standard;
            characterValidation_ = CharacterValidation::Integer;
            break;
        case ContentType::DecimalNumber:
            lineType_ = LineType::SingleLine;
            inputType_ = InputType::Standard;
            characterValidation_ = CharacterValidation::Decimal;
            break;
        case ContentType::Alphanumeric:
            lineType_ = LineType::SingleLine;
            inputType_ = InputType::Standard;
            characterValidation_ = CharacterValidation::Alphanumeric;
            break;
        case ContentType::Name:
            lineType_ = LineType::SingleLine;
            inputType_ = InputType::Standard;
            characterValidation_ = CharacterValidation::Name;
            break;
        case ContentType::EmailAddress:
            lineType_ = LineType::SingleLine;
            inputType_ = InputType::Standard;
            characterValidation_ = CharacterValidation::EmailAddress;
            break;
        case ContentType::Password:
            lineType_ = LineType::SingleLine;
            inputType_ = InputType::Password;
            characterValidation_ = CharacterValidation::None;
            break;
        case ContentType::Pin:
            lineType_ = LineType::SingleLine;
            inputType_ = InputType::Password;
            characterValidation_ = CharacterValidation::Integer;
            break;
        case ContentType::Custom:
            break;
    }
    UpdateLabel();
}

void InputField::setCharacterLimit(int value) {
    // 0 means no limit, and negative values become 0. Lowering the limit cuts the end off longer
    // text: with 3, "hello" becomes "hel", and listeners are told only when such a cut happens.
    characterLimit_ = std::max(0, value);
    if (characterLimit_ > 0 && length() > characterLimit_) {
        std::u32string t = ToU32(text_);
        t.resize(characterLimit_);
        text_ = ToU8(t);
        ClampPositions();
        SendOnValueChangedAndUpdateLabel();
    }
}

void InputField::setAsteriskChar(char32_t value) {
    asteriskChar_ = value;
    UpdateLabel();
}

// Returns the character to insert, possibly with its case changed, or 0 to refuse it. The text
// still contains the selection that the character is about to replace. A disabled field lets
// everything through.
char32_t InputField::Validate(const std::u32string& text, int pos, char32_t ch) const {
    if (characterValidation_ == CharacterValidation::None || !enabled()) return ch;
    const std::size_t n = text.size();
    if (characterValidation_ == CharacterValidation::Integer || characterValidation_ == CharacterValidation::Decimal) {
        // Nothing may go in front of a leading minus: a 5 typed at the start of "-12" would give
        // "5-12". If the selection covers the minus it is about to be replaced, so the rule is
        // lifted.
        bool cursorBeforeDash = pos == 0 && n > 0 && text[0] == U'-';
        bool dashInSelection =
            n > 0 && text[0] == U'-' && ((caret_ == 0 && select_ > 0) || (select_ == 0 && caret_ > 0));
        bool selectionAtStart = caret_ == 0 || select_ == 0;
        if (!cursorBeforeDash || dashInSelection) {
            if (IsDigit(ch)) return ch;
            if (ch == U'-' && (pos == 0 || selectionAtStart)) return ch;
            // One decimal point at most: "1.5" takes no second one.
            if (ch == U'.' && characterValidation_ == CharacterValidation::Decimal &&
                text.find(U'.') == std::u32string::npos)
                return ch;
        }
    } else if (characterValidation_ == CharacterValidation::Alphanumeric) {
        if (IsAsciiLetter(ch) || IsDigit(ch)) return ch;
    } else if (characterValidation_ == CharacterValidation::Name) {
        auto at = [&](int i) -> char32_t { return i >= 0 && static_cast<std::size_t>(i) < n ? text[i] : 0; };
        // True when a space or apostrophe stands directly before or after the position. It keeps
        // two of them from ending up side by side.
        bool nextToGap = (pos > 0 && (at(pos - 1) == U' ' || at(pos - 1) == U'\'')) ||
                         (static_cast<std::size_t>(pos) < n && (at(pos) == U' ' || at(pos) == U'\''));
        if (IsLetter(ch)) {
            // Words start with a capital; the rest are small.
            if (IsLower(ch) && (pos == 0 || at(pos - 1) == U' ')) return ch - 32;
            // A capital right after an apostrophe is kept, so "O'Neil" survives while "ANN"
            // becomes "Ann".
            if (IsUpper(ch) && pos > 0 && at(pos - 1) != U' ' && at(pos - 1) != U'\'') return ch + 32;
            return ch;
        }
        if (ch == U'\'' && text.find(U'\'') == std::u32string::npos && !nextToGap) return ch;
        if (ch == U' ' && !nextToGap) return ch;
    } else if (characterValidation_ == CharacterValidation::EmailAddress) {
        if (IsAsciiLetter(ch) || IsDigit(ch)) return ch;
        if (ch == U'@' && text.find(U'@') == std::u32string::npos) return ch;
        if (kEmailSpecialCharacters.find(ch) != std::u32string_view::npos) return ch;
        if (ch == U'.') {
            // At the end of the text the position equals n and is clamped to the last character,
            // so after "a." another dot is refused. The n > 0 test keeps n - 1 from wrapping round
            // on empty text.
            char32_t last = n > 0 ? text[std::clamp<std::size_t>(pos, 0, n - 1)] : U' ';
            char32_t next = n > 0 ? text[std::clamp<std::size_t>(pos + 1, 0, n - 1)] : U'\n';
            if (last != U'.' && next != U'.') return ch;
        }
    }
    return 0;
}

// Refuses delete and the control characters below the space, with tab and line feed as the
// exceptions.
bool InputField::IsValidChar(char32_t c) const {
    if (c == 0x7f) return false;
    if (c == U'\t' || c == U'\n') return true;
    return c >= 0x20;
}

void InputField::SendOnValueChanged() { onValueChanged_.Invoke(text_); }

void InputField::SendOnValueChangedAndUpdateLabel() {
    // Listeners run before the label is refreshed, so text they set in the callback is what the
    // label ends up showing.
    SendOnValueChanged();
    UpdateLabel();
}

void InputField::UpdateLabel() {
    if (Text* label = textComponent_.get()) {
        if (inputType_ == InputType::Password) {
            std::string masked;
            // One mask character per code point, so positions in the label match positions in the
            // text. text_ itself keeps the real characters.
            for (int i = 0, n = length(); i < n; ++i) TextMetrics::AppendUtf8(masked, asteriskChar_);
            label->setText(masked);
        } else {
            label->setText(text_);
        }
    }
    // The placeholder shows only while the text is empty, whether or not the field has focus.
    if (Graphic* p = placeholder_.get()) p->setEnabled(text_.empty());
}

std::string InputField::SelectedString() const {
    if (!hasSelection()) return {};
    std::u32string t = ToU32(text_);
    int a = std::min(caret_, select_), b = std::max(caret_, select_);
    return ToU8(t.substr(a, b - a));
}

// Changes the text without telling anyone; callers send the notification. With "hello", caret 4
// and select 1, it leaves "ho" and both positions at 1.
void InputField::DeleteSelection() {
    if (readOnly_ || !hasSelection()) return;
    std::u32string t = ToU32(text_);
    int a = std::min(caret_, select_), b = std::max(caret_, select_);
    t.erase(a, b - a);
    text_ = ToU8(t);
    caret_ = select_ = a;
}

void InputField::Backspace() {
    if (readOnly_) return;
    // With a selection, the selection alone goes and the character before it stays.
    if (hasSelection()) {
        DeleteSelection();
        SendOnValueChangedAndUpdateLabel();
    } else if (caret_ > 0) {
        std::u32string t = ToU32(text_);
        t.erase(caret_ - 1, 1);
        text_ = ToU8(t);
        caret_ = select_ = caret_ - 1;
        SendOnValueChangedAndUpdateLabel();
    }
}

void InputField::ForwardSpace() {
    if (readOnly_) return;
    if (hasSelection()) {
        DeleteSelection();
        SendOnValueChangedAndUpdateLabel();
    } else if (caret_ < length()) {
        std::u32string t = ToU32(text_);
        // The character after the caret goes, so the caret keeps its position.
        t.erase(caret_, 1);
        text_ = ToU8(t);
        SendOnValueChangedAndUpdateLabel();
    }
}

void InputField::Insert(char32_t c) {
    if (readOnly_) return;
    // The selection goes before the limit is checked, so a full field can still be typed over:
    // with limit 5 and "ell" selected in "hello", typing a gives "hao".
    DeleteSelection();
    if (characterLimit_ > 0 && length() >= characterLimit_) return;
    std::u32string t = ToU32(text_);
    t.insert(t.begin() + std::min<std::size_t>(caret_, t.size()), c);
    text_ = ToU8(t);
    caret_ = select_ = caret_ + 1;
    // Only listeners are told here. OnUpdateSelected refreshes the label once after the whole
    // batch of keys.
    SendOnValueChanged();
}

void InputField::Append(char32_t input) {
    // Without focus allowInput_ is false and characters are dropped.
    if (readOnly_ || !allowInput_) return;
    // The insertion point is the lower end of the selection, where the caret will be once Insert
    // has removed it.
    int at = std::min(caret_, select_);
    if (onValidateInput)
        input = onValidateInput(text_, at, input);
    else if (characterValidation_ != CharacterValidation::None)
        input = Validate(ToU32(text_), at, input);
    if (input == 0) return;
    Insert(input);
}

void InputField::MoveTextStart(bool shift) {
    // Only the moving end jumps; with shift the anchor stays and the selection stretches to the
    // start.
    select_ = 0;
    if (!shift) caret_ = 0;
}

void InputField::MoveTextEnd(bool shift) {
    select_ = length();
    if (!shift) caret_ = select_;
}

// Handles one key-down event and returns Finish when editing should end, leaving the actual ending
// to the caller. Cases that return have used up the key; those that break go on to the character
// code at the bottom.
InputField::EditState InputField::KeyPressed(const Event& e) {
    const bool ctrl = e.control() || e.command();
    // Shortcuts need control or command alone. With shift or alt added, the key falls through to
    // ordinary character input.
    const bool ctrlOnly = ctrl && !e.alt() && !e.shift();
    const bool shift = e.shift();
    switch (e.keyCode) {
        case KeyCode::Backspace:
            Backspace();
            return EditState::Continue;
        case KeyCode::Delete:
            ForwardSpace();
            return EditState::Continue;
        case KeyCode::Home:
            MoveTextStart(shift);
            return EditState::Continue;
        case KeyCode::End:
            MoveTextEnd(shift);
            return EditState::Continue;
        case KeyCode::A:
            if (ctrlOnly) {
                caret_ = 0;
                select_ = length();
                return EditState::Continue;
            }
            break;
        case KeyCode::C:
            if (ctrlOnly) {
                // A password never reaches the clipboard, though the key is still used up. Cutting
                // follows the same rule but still deletes.
                if (inputType_ != InputType::Password) GUIUtility::setSystemCopyBuffer(SelectedString());
                return EditState::Continue;
            }
            break;
        case KeyCode::V:
            if (ctrlOnly) {
                // Pasting goes through Append one character at a time, so validation and limit
                // apply as for typing: "12ab3" pasted into an empty integer field gives "123".
                // Listeners hear of each inserted character.
                for (char32_t c : ToU32(GUIUtility::systemCopyBuffer())) Append(c);
                return EditState::Continue;
            }
            break;
        case KeyCode::X:
            if (ctrlOnly) {
                if (inputType_ != InputType::Password) GUIUtility::setSystemCopyBuffer(SelectedString());
                DeleteSelection();
                SendOnValueChangedAndUpdateLabel();
                return EditState::Continue;
            }
            break;
        case KeyCode::LeftArrow:
            if (hasSelection() && !shift) {
                // An arrow without shift first collapses the selection to its edge on that side:
                // with 2 to 5 selected, left goes to 2 and right to 5.
                caret_ = select_ = std::min(caret_, select_);
            } else {
                select_ = std::max(0, select_ - 1);
                if (!shift) caret_ = select_;
            }
            return EditState::Continue;
        case KeyCode::RightArrow:
            if (hasSelection() && !shift) {
                caret_ = select_ = std::max(caret_, select_);
            } else {
                select_ = std::min(length(), select_ + 1);
                if (!shift) caret_ = select_;
            }
            return EditState::Continue;
        case KeyCode::UpArrow:
            MoveTextStart(shift);
            return EditState::Continue;
        case KeyCode::DownArrow:
            MoveTextEnd(shift);
            return EditState::Continue;
        case KeyCode::Return:
        case KeyCode::KeypadEnter:
            // Only MultiLineNewline takes the key as text; in the other line types it ends the
            // editing.
            if (lineType_ != LineType::MultiLineNewline) return EditState::Finish;
            break;
        case KeyCode::Escape:
            // Only marks the cancellation. DeactivateInputField does the restoring.
            wasCanceled_ = true;
            return EditState::Finish;
        default:
            break;
    }
    char32_t c = e.character;
    // Single-line fields take no tabs or line breaks.
    if (!multiLine() && (c == U'\t' || c == U'\r' || c == U'\n')) return EditState::Continue;
    // A carriage return is stored as a line feed, which IsValidChar accepts.
    if (c == U'\r' || c == 3) c = U'\n';
    // An event without a character carries 0 and inserts nothing.
    if (c != 0 && IsValidChar(c)) Append(c);
    return EditState::Continue;
}

// Only records the request; LateUpdate carries it out. The label, an active object and an
// interactable field are checked now, not again later.
void InputField::ActivateInputField() {
    if (!textComponent_ || !IsActive() || !IsInteractable()) return;
    shouldActivateNextUpdate_ = true;
}

void InputField::ActivateInputFieldInternal() {
    EventSystem* es = EventSystem::current();
    if (!es) return;
    // Selecting calls back into OnSelect, which asks for activation again. That is harmless,
    // because LateUpdate drops the request once the field is focused.
    if (es->currentSelectedGameObject() != gameObject()) es->SetSelectedGameObject(gameObject());
    // Focusing selects the whole text, as the engine's fields do.
    caret_ = 0;
    select_ = length();
    allowInput_ = true;
    // Saved for Escape, and taken once per activation, so cancelling undoes everything since focus
    // was gained.
    originalText_ = text_;
    wasCanceled_ = false;
    UpdateLabel();
}

void InputField::DeactivateInputField() {
    if (!allowInput_) return;
    // Cleared before any callback runs: a listener that deselects or disables the field comes back
    // here and returns at once, so onEndEdit_ fires once per editing session.
    allowInput_ = false;
    if (Graphic* p = placeholder_.get()) p->setEnabled(text_.empty());
    if (textComponent_ && IsInteractable()) {
        // If the text had changed, this sends a value change first, so listeners of onEndEdit_
        // receive the restored text.
        if (wasCanceled_) setText(originalText_);
        caret_ = select_ = 0;
    }
    onEndEdit_.Invoke(text_);
}

void InputField::OnSelect(BaseEventData& eventData) {
    Selectable::OnSelect(eventData);
    ActivateInputField();
}

void InputField::OnDeselect(BaseEventData& eventData) {
    // Editing ends before the base class handles the deselection.
    DeactivateInputField();
    Selectable::OnDeselect(eventData);
}

bool InputField::MayDrag(const PointerEventData& eventData) const {
    return IsActive() && IsInteractable() && eventData.button == PointerEventData::InputButton::Left && textComponent_;
}

namespace {

// The character index nearest to a screen point on the field's text.
int CharacterIndexAt(Text* label, const std::string& shown, Vector2 screenPoint, Camera* cam) {
    Vector2 local;
    // A point that cannot be brought onto the label's plane counts as the start of the text.
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(label->rectTransform(), screenPoint, cam, local))
        return 0;
    float x = local.x - label->rectTransform()->rect().xMin();
    TextSettings s;
    s.font = label->font();
    s.fontSize = label->fontSize();
    int n = TextMetrics::CodePointCount(shown);
    for (int i = 0; i < n; ++i) {
        float left = TextMetrics::PrefixWidth(shown, i, s);
        float right = TextMetrics::PrefixWidth(shown, i + 1, s);
        // The middle of each character decides the side. With characters 10 wide, x = 14 passes
        // the first middle at 5 but not the second at 15, so the result is 1; x = 16 gives 2. Past
        // the last middle it is n.
        if (x < (left + right) * 0.5f) return i;
    }
    return n;
}

}  // namespace

void InputField::OnPointerDown(PointerEventData& eventData) {
    if (!MayDrag(eventData)) return;
    if (EventSystem* es = EventSystem::current()) es->SetSelectedGameObject(gameObject(), &eventData);
    // On the click that gives focus this is still false, because selection only requests
    // activation. The caret is then left alone, as LateUpdate will select the whole text; a later
    // click places it.
    const bool hadFocus = allowInput_;
    Selectable::OnPointerDown(eventData);
    if (hadFocus) {
        // Measures the text the label shows, which for passwords is the mask, so the widths match
        // what is on screen. The result is capped by the real length.
        int at = CharacterIndexAt(textComponent_.get(), textComponent_->text(), eventData.position,
                                  eventData.pressEventCamera());
        caret_ = select_ = std::min(at, length());
    }
    UpdateLabel();
    eventData.Use();
}

void InputField::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    ActivateInputField();
}

void InputField::OnBeginDrag(PointerEventData& eventData) {
    if (!MayDrag(eventData) || !allowInput_) return;
    // Only the moving end follows the pointer. The anchor stays where the press put it.
    select_ = std::min(CharacterIndexAt(textComponent_.get(), textComponent_->text(), eventData.position,
                                        eventData.pressEventCamera()),
                       length());
}

// Each move recomputes the end from the current pointer position, so nothing has to be kept
// between moves and OnEndDrag has nothing to finish.
void InputField::OnDrag(PointerEventData& eventData) { OnBeginDrag(eventData); }

void InputField::OnEndDrag(PointerEventData&) {}

void InputField::OnUpdateSelected(BaseEventData& eventData) {
    if (!isFocused()) return;
    bool consumed = false;
    for (const Event& e : detail::TakeFrameEvents()) {
        if (e.rawType() != EventType::KeyDown && e.type != EventType::KeyDown) continue;
        consumed = true;
        if (KeyPressed(e) == EditState::Finish) {
            // The rest of the batch is not looked at, so keys after the finishing one do not edit
            // the text.
            DeactivateInputField();
            break;
        }
    }
    if (consumed) UpdateLabel();
    eventData.Use();
}

void InputField::OnSubmit(BaseEventData&) {
    if (!IsActive() || !IsInteractable()) return;
    // A focused field ignores the request. Activating again would select all the text and replace
    // the copy kept for Escape.
    if (!isFocused()) shouldActivateNextUpdate_ = true;
}

void InputField::LateUpdate() {
    if (shouldActivateNextUpdate_) {
        // Cleared before activating, because selecting the object can set it again through
        // OnSelect.
        shouldActivateNextUpdate_ = false;
        if (!isFocused()) ActivateInputFieldInternal();
    }
}

void InputField::uiEnable() {
    Selectable::uiEnable();
    UpdateLabel();
}

void InputField::uiDisable() {
    // Ends the editing while the field is still registered with its base class, so a field
    // disabled during editing still reports its end.
    DeactivateInputField();
    Selectable::uiDisable();
}

float InputField::preferredWidth() const {
    Text* label = textComponent_.get();
    if (!label) return 0.0f;
    TextSettings s;
    s.font = label->font();
    s.fontSize = label->fontSize();
    s.richText = label->supportRichText();
    return TextMetrics::Measure(text_, s).x;
}

float InputField::preferredHeight() const {
    Text* label = textComponent_.get();
    if (!label) return 0.0f;
    TextSettings s;
    s.font = label->font();
    s.fontSize = label->fontSize();
    // Single-line text is measured unwrapped. Otherwise it wraps at the label's current width, so
    // the height depends on the width having been laid out first.
    s.wordWrap = multiLine();
    s.wrapWidth = label->rectTransform()->rect().width;
    return TextMetrics::Measure(text_, s).y;
}

}  // namespace engine
