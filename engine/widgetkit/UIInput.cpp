/*
 * Turns each frame's typed text into edits of the selected field's value. The selection and the
 * field now running handlers live in the kit's shared state, so one field at a time holds each
 * role. Typing and backspace go through setValue, which applies the limit, refreshes the label and
 * runs onChange; Return goes to Submit.
 */
#include "engine/widgetkit/UIInput.h"

#include "engine/core/GameObject.h"
#include "engine/gui/TextMetrics.h"
#include "engine/input/Input.h"
#include "engine/reflection/ClassBuilder.h"
#include "engine/widgetkit/NGUITools.h"
#include "engine/widgetkit/UICamera.h"
#include "engine/widgetkit/WidgetKitState.h"

namespace engine {

namespace {

// The limit counts code points, not bytes, and the cut falls at a code point's byte offset, so a
// multi-byte character is never split.
std::string Truncate(std::string text, int limit) {
    if (limit > 0 && TextMetrics::CodePointCount(text) > limit) text.resize(TextMetrics::ByteOffset(text, limit));
    return text;
}

// Steps back over UTF-8 continuation bytes (10xxxxxx) to the lead byte. An "a" followed by a
// two-byte character is 3 bytes: i goes from 2 to 1 and just the "a" is left.
void RemoveLastCodePoint(std::string& text) {
    if (text.empty()) return;
    std::size_t i = text.size() - 1;
    while (i > 0 && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) --i;
    text.resize(i);
}

}  // namespace

void UIInput::Describe(reflection::ClassBuilder<UIInput, MonoBehaviour>& c) {
    c.field("onSubmit", &UIInput::onSubmit);
    c.field("onChange", &UIInput::onChange);
    c.field("label", &UIInput::label);
    c.field("characterLimit", &UIInput::characterLimit);
    c.property("value", &UIInput::value, &UIInput::setValue);
    c.property("isSelected", &UIInput::isSelected, &UIInput::setIsSelected);
    c.method("Submit", &UIInput::Submit);
    c.method("RemoveFocus", &UIInput::RemoveFocus);
    c.method("OnSelect", &UIInput::OnSelect);
}

UIInput* UIInput::current() { return detail::KitState().currentInput; }

UIInput* UIInput::selection() { return detail::KitState().selection.get(); }

void UIInput::Awake() { init(); }

// The setters call this too, as they may run before Awake. The label's text must be saved as the
// default before updateLabel first overwrites it.
void UIInput::init() {
    if (initDone_) return;
    initDone_ = true;
    if (label.get() == nullptr) label = GetComponentInChildren<UILabel>();
    if (const UILabel* l = label.get()) defaultText_ = l->text();
}

void UIInput::setValue(std::string value) {
    init();
    value = Truncate(std::move(value), characterLimit);
    if (value == value_) return;
    value_ = std::move(value);
    updateLabel();
    auto& s = detail::KitState();
    // Submit fills this slot as well, so a handler of onSubmit or onChange that sets a value
    // updates the label without running onChange.
    if (s.currentInput != nullptr) return;
    s.currentInput = this;
    EventDelegate::Execute(onChange);
    s.currentInput = nullptr;
}

const std::string& UIInput::defaultText() {
    init();
    return defaultText_;
}

void UIInput::setDefaultText(std::string value) {
    init();
    defaultText_ = std::move(value);
    updateLabel();
}

bool UIInput::isSelected() const { return detail::KitState().selection.get() == this; }

void UIInput::setIsSelected(bool value) {
    if (value == isSelected()) return;
    if (value)
        UICamera::setSelectedObject(gameObject());
    else
        UICamera::setSelectedObject(nullptr);
    // Without an event camera the selection message still arrives: set it directly too.
    if (value != isSelected()) OnSelect(value);
}

void UIInput::OnSelect(bool selected) {
    auto& s = detail::KitState();
    if (selected) {
        if (!NGUITools::GetActive(this)) return;
        s.selection = this;
    } else if (s.selection.get() == this) {
        // Cleared just by the field that holds it, so a deselect message reaching another field
        // leaves the selection alone.
        s.selection = nullptr;
    }
    updateLabel();
}

void UIInput::OnDisable() {
    if (isSelected()) OnSelect(false);
}

void UIInput::Submit() {
    if (!NGUITools::GetActive(this)) return;
    auto& s = detail::KitState();
    // Restoring the earlier field, not null, keeps current() right for an outer handler that
    // triggered this submit.
    UIInput* before = s.currentInput;
    s.currentInput = this;
    EventDelegate::Execute(onSubmit);
    s.currentInput = before;
}

void UIInput::insert(std::string_view text) {
    std::string next = value_;
    next.append(text);
    // Returning here, before setValue can truncate, also leaves a value uncut when the limit was
    // lowered after it was set.
    if (characterLimit > 0 && TextMetrics::CodePointCount(next) > characterLimit) return;
    setValue(std::move(next));
}

void UIInput::Update() {
    if (!isSelected()) return;
    const std::string typed = Input::inputString();
    std::size_t i = 0;
    while (i < typed.size()) {
        const char ch = typed[i];
        if (ch == '\b') {
            std::string next = value_;
            RemoveLastCodePoint(next);
            setValue(std::move(next));
            ++i;
        } else if (ch == '\n' || ch == '\r') {
            Submit();
            ++i;
            // The submit handler may have deselected or disabled the field.
            if (!isSelected()) return;
        } else {
            std::size_t length = 1;
            TextMetrics::DecodeAt(typed, i, length);
            // A zero length would keep the loop on the same byte for ever.
            if (length == 0) length = 1;
            // Control characters such as tab are passed over. The unsigned cast matters: where
            // char is signed, the lead byte of a multi-byte character is negative and would fail
            // the test.
            if (static_cast<unsigned char>(ch) >= 0x20) insert(std::string_view(typed).substr(i, length));
            i += length;
        }
    }
}

void UIInput::updateLabel() {
    UILabel* l = label.get();
    if (l == nullptr) return;
    l->setText(value_.empty() && !isSelected() ? defaultText_ : value_);
}

}  // namespace engine
