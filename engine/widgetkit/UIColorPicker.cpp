#include "engine/widgetkit/UIColorPicker.h"

#include "engine/reflection/ClassBuilder.h"

namespace engine {

namespace {
UIColorPicker* currentPicker = nullptr;
}  // namespace

void UIColorPicker::Describe(reflection::ClassBuilder<UIColorPicker, MonoBehaviour>& c) {
    c.field("onChange", &UIColorPicker::onChange);
    c.property("value", &UIColorPicker::value, &UIColorPicker::setValue);
}

UIColorPicker* UIColorPicker::current() { return currentPicker; }

void UIColorPicker::setValue(const Color& value) {
    if (value_ == value) return;
    value_ = value;
    if (currentPicker != nullptr) return;
    currentPicker = this;
    EventDelegate::Execute(onChange);
    currentPicker = nullptr;
}

}  // namespace engine
