/*
 * Keeps a picker's colour and tracks, in the kit's shared state, which picker is notifying and
 * which was last enabled or changed. setValue fills the notifying slot while onChange runs, and
 * current() reads that slot before the active one.
 */
#include "engine/widgetkit/UIColorPicker.h"

#include "engine/reflection/ClassBuilder.h"
#include "engine/widgetkit/WidgetKitState.h"

namespace engine {

void UIColorPicker::Describe(reflection::ClassBuilder<UIColorPicker, MonoBehaviour>& c) {
    c.field("onChange", &UIColorPicker::onChange);
    c.property("value", &UIColorPicker::value, &UIColorPicker::setValue);
}

UIColorPicker* UIColorPicker::current() {
    auto& s = detail::KitState();
    if (s.notifyingPicker != nullptr) return s.notifyingPicker;
    UIColorPicker* active = s.activePicker.get();
    return active != nullptr && active->isActiveAndEnabled() ? active : nullptr;
}

void UIColorPicker::setValue(const Color& value) {
    if (value_ == value) return;
    value_ = value;
    auto& s = detail::KitState();
    if (isActiveAndEnabled()) s.activePicker = this;
    // A setValue made inside an onChange handler, on this picker or another, stores its colour but
    // runs no handlers, so handlers that set values cannot recurse.
    if (s.notifyingPicker != nullptr) return;
    s.notifyingPicker = this;
    EventDelegate::Execute(onChange);
    s.notifyingPicker = nullptr;
}

void UIColorPicker::onEnabled() {
    detail::KitState().activePicker = this;
    MonoBehaviour::onEnabled();
}

void UIColorPicker::onDisabled() {
    auto& s = detail::KitState();
    if (s.activePicker.get() == this) s.activePicker = nullptr;
    MonoBehaviour::onDisabled();
}

}  // namespace engine
