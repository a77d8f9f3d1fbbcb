#include "engine/widgetkit/UIToggle.h"

#include "engine/physics/Collider.h"
#include "engine/reflection/ClassBuilder.h"
#include "engine/widgetkit/WidgetKitState.h"

namespace engine {

void UIToggle::Describe(reflection::ClassBuilder<UIToggle, MonoBehaviour>& c) {
    c.field("onChange", &UIToggle::onChange);
    c.field("group", &UIToggle::group);
    c.field("activeSprite", &UIToggle::activeSprite);
    c.field("startsActive", &UIToggle::startsActive);
    c.field("optionCanBeNone", &UIToggle::optionCanBeNone);
    c.property("value", &UIToggle::value, &UIToggle::setValue);
    c.method("OnClick", &UIToggle::OnClick);
}

UIToggle* UIToggle::current() { return detail::KitState().currentToggle; }

std::vector<UIToggle*> UIToggle::list() {
    auto& toggles = detail::KitState().toggles;
    detail::Prune(toggles);
    std::vector<UIToggle*> out;
    for (const auto& t : toggles) out.push_back(t.get());
    return out;
}

UIToggle* UIToggle::GetActiveToggle(int group) {
    for (UIToggle* t : list())
        if (t->group == group && t->value()) return t;
    return nullptr;
}

void UIToggle::onEnabled() {
    detail::KitState().toggles.emplace_back(this);
    MonoBehaviour::onEnabled();
}

void UIToggle::onDisabled() {
    detail::Unregister(detail::KitState().toggles, this);
    MonoBehaviour::onDisabled();
}

void UIToggle::Start() {
    // Start from the opposite so that the first Set applies the state and notifies.
    isActive_ = !startsActive;
    started_ = true;
    Set(startsActive);
}

void UIToggle::setValue(bool value) {
    if (!started_)
        startsActive = value;
    else if (group == 0 || value || optionCanBeNone)
        Set(value);
}

void UIToggle::Set(bool state) {
    if (!started_) {
        isActive_ = state;
        startsActive = state;
        if (UIWidget* w = activeSprite.get()) w->setAlpha(state ? 1.0f : 0.0f);
        return;
    }
    if (isActive_ == state) return;
    if (group != 0 && state) {
        for (UIToggle* other : list())
            if (other != this && other->group == group) other->Set(false);
    }
    isActive_ = state;
    if (UIWidget* w = activeSprite.get()) w->setAlpha(state ? 1.0f : 0.0f);
    auto& s = detail::KitState();
    if (s.currentToggle == nullptr) {
        s.currentToggle = this;
        EventDelegate::Execute(onChange);
        s.currentToggle = nullptr;
    }
}

void UIToggle::OnClick() {
    const Collider* col = GetComponent<Collider>();
    if (enabled() && (col == nullptr || col->enabled())) setValue(!value());
}

}  // namespace engine
