#include "engine/ui/Button.h"

namespace engine {

void Button::Describe(reflection::ClassBuilder<Button, Selectable>& c) {
    c.field("onClick", &Button::onClick_);
    c.method("Press", &Button::Press);
}

void Button::Press() {
    if (!IsActive() || !IsInteractable()) return;
    onClick_.Invoke();
}

void Button::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    Press();
}

void Button::OnSubmit(BaseEventData&) {
    Press();
    if (!IsActive() || !IsInteractable()) return;
    // The pressed state shows for the submit; the next pointer or selection change restores it.
    DoStateTransition(SelectionState::Pressed, false);
}

}  // namespace engine
