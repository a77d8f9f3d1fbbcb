/*
 * Turns pointer messages into a button state, a tint and a click callback. The hover, press and
 * enable paths end in SetState, which starts a colour tween on the target widget, while OnClick
 * runs the callbacks with the button published in the shared kit state. The resting colour is read
 * once by init, which has to happen before the first tint.
 */
#include "engine/widgetkit/UIButton.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/reflection/ClassBuilder.h"
#include "engine/widgetkit/TweenColor.h"
#include "engine/widgetkit/UICamera.h"
#include "engine/widgetkit/UIWidget.h"
#include "engine/widgetkit/WidgetKitState.h"

namespace engine {

void UIButton::Describe(reflection::ClassBuilder<UIButton, MonoBehaviour>& c) {
    c.field("onClick", &UIButton::onClick);
    c.field("tweenTarget", &UIButton::tweenTarget);
    c.field("hover", &UIButton::hover);
    c.field("pressed", &UIButton::pressed);
    c.field("disabledColor", &UIButton::disabledColor);
    c.field("duration", &UIButton::duration);
    c.property("isEnabled", &UIButton::isEnabled, &UIButton::setIsEnabled);
    c.method("OnHover", &UIButton::OnHover);
    c.method("OnPress", &UIButton::OnPress);
    c.method("OnClick", &UIButton::OnClick);
}

UIButton* UIButton::current() { return detail::KitState().currentButton; }

void UIButton::Awake() { init(); }

void UIButton::init() {
    // Runs once, from Awake or from whichever call needs the colour earlier. A second reading
    // could take a hover tint for the resting colour.
    if (initDone_) return;
    initDone_ = true;
    if (tweenTarget.get() == nullptr) tweenTarget = gameObject();
    if (const UIWidget* w = tweenTarget->GetComponent<UIWidget>()) defaultColor_ = w->color();
}

Color UIButton::defaultColor() {
    init();
    return defaultColor_;
}

void UIButton::setDefaultColor(const Color& value) {
    init();
    defaultColor_ = value;
    // Only a button at rest shows this colour, so in other states the new value waits for the
    // return to Normal.
    if (state_ == State::Normal) SetState(State::Normal, true);
}

bool UIButton::isEnabled() const {
    if (!enabled()) return false;
    const Collider* col = GetComponent<Collider>();
    return col == nullptr || col->enabled();
}

void UIButton::setIsEnabled(bool value) {
    if (isEnabled() == value) return;
    // With a collider the component itself stays enabled and the button shows its Disabled tint;
    // without one the component is the only switch.
    if (Collider* col = GetComponent<Collider>()) {
        col->setEnabled(value);
        SetState(value ? State::Normal : State::Disabled, false);
    } else {
        setEnabled(value);
    }
}

Color UIButton::stateColor(State state) {
    switch (state) {
        case State::Hover:
            return hover;
        case State::Pressed:
            return pressed;
        case State::Disabled:
            return disabledColor;
        case State::Normal:
            break;
    }
    return defaultColor();
}

void UIButton::SetState(State state, bool immediate) {
    init();
    state_ = state;
    GameObject* target = tweenTarget.get();
    // The state is already stored, so state() is right even when there is no widget to tint.
    if (target == nullptr || target->GetComponent<UIWidget>() == nullptr) return;
    TweenColor::Begin(target, immediate ? 0.0f : duration, stateColor(state));
}

void UIButton::OnDisable() {
    // Back to rest at once; no tween is added here, as the object may be on its way out.
    state_ = State::Normal;
    // Before init has run, defaultColor_ is only the white it starts with, and writing it would
    // wipe out the widget's own colour.
    GameObject* target = initDone_ ? tweenTarget.get() : nullptr;
    if (target == nullptr) return;
    // The tween stops first, as a running one would write over the restored colour.
    if (TweenColor* tc = target->GetComponent<TweenColor>()) tc->setEnabled(false);
    if (UIWidget* w = target->GetComponent<UIWidget>()) w->setColor(defaultColor_);
}

void UIButton::OnHover(bool isOver) {
    if (isEnabled()) SetState(isOver ? State::Hover : State::Normal, false);
}

void UIButton::OnPress(bool isPressed) {
    if (!isEnabled()) return;
    if (isPressed)
        SetState(State::Pressed, false);
    else
        SetState(UICamera::hoveredObject() == gameObject() ? State::Hover : State::Normal, false);
}

void UIButton::OnClick() {
    auto& s = detail::KitState();
    // A click that arrives while some button's callbacks are running is dropped, so current()
    // names one button for the whole run.
    if (s.currentButton != nullptr || !isEnabled()) return;
    s.currentButton = this;
    EventDelegate::Execute(onClick);
    s.currentButton = nullptr;
}

}  // namespace engine
