/*
 * Holds a popup list's chosen text, updating the label first and then the listeners when it
 * changes.
 */
#include "engine/widgetkit/UIPopupList.h"

#include "engine/reflection/ClassBuilder.h"
#include "engine/widgetkit/WidgetKitState.h"

namespace engine {

void UIPopupList::Describe(reflection::ClassBuilder<UIPopupList, MonoBehaviour>& c) {
    c.field("onChange", &UIPopupList::onChange);
    c.field("textLabel", &UIPopupList::textLabel);
    c.property("value", &UIPopupList::value, &UIPopupList::setValue);
    c.method("OnClick", &UIPopupList::OnClick);
}

UIPopupList* UIPopupList::current() { return detail::KitState().currentPopupList; }

void UIPopupList::setValue(std::string value) {
    if (value == selected_) return;
    selected_ = std::move(value);
    if (UILabel* l = textLabel.get()) l->setText(selected_);
    auto& s = detail::KitState();
    UIPopupList* before = s.currentPopupList;
    // Listeners find this list through current(). The earlier pointer is put back rather than
    // null, so a listener that sets another list's value still sees its own list after that nested
    // call.
    s.currentPopupList = this;
    EventDelegate::Execute(onChange);
    s.currentPopupList = before;
}

void UIPopupList::Start() {
    if (selected_.empty() && !items.empty()) setValue(items.front());
}

void UIPopupList::OnClick() {
    if (enabled()) open_ = !open_;
}

}  // namespace engine
