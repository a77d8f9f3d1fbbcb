#pragma once
// UIButton: a clickable widget object. A click (the event camera's OnClick) runs onClick with
// `current` pointing at the button, while the button is enabled; hover and press tint the
// target widget (the button's own object unless tweenTarget is set) over `duration`.

#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/widgetkit/EventDelegate.h"

namespace engine {

class UIButton : public MonoBehaviour {
public:
    enum class State { Normal, Hover, Pressed, Disabled };

    static void Describe(reflection::ClassBuilder<UIButton, MonoBehaviour>& c);
    UIButton() = default;
    UIButton(const UIButton&) = default;

    // The button running its onClick now; null otherwise.
    static UIButton* current();

    std::vector<EventDelegate> onClick;
    Ref<GameObject> tweenTarget;
    Color hover = Color(225.0f / 255.0f, 200.0f / 255.0f, 150.0f / 255.0f, 1.0f);
    Color pressed = Color(183.0f / 255.0f, 163.0f / 255.0f, 123.0f / 255.0f, 1.0f);
    Color disabledColor = Color(0.5f, 0.5f, 0.5f, 1.0f);
    float duration = 0.2f;

    // The target widget's colour when the button is at rest (taken from it the first time).
    Color defaultColor();
    void setDefaultColor(const Color& value);
    // Enabled, and its collider (when it has one) enabled; setting switches the collider, or the
    // component when there is none.
    bool isEnabled() const;
    void setIsEnabled(bool value);
    State state() const noexcept { return state_; }
    void SetState(State state, bool immediate);

    void Awake() override;
    void OnDisable() override;
    void OnHover(bool isOver);
    void OnPress(bool isPressed);
    void OnClick();

private:
    void init();
    Color stateColor(State state);
    bool initDone_ = false;
    Color defaultColor_ = Color::white;
    State state_ = State::Normal;
};

}  // namespace engine
