/*
 * Turns the running GUI event and the input axis into at most one focus change per call, kept as
 * an index into the buttons. Previous is tested before next, and hover comes last; moves skip
 * buttons that can't take focus. Axis repeats run on the dialogue clock, while the lockout after a
 * repeat runs on the game clock.
 */
#include "dialogue/ui/legacy/Navigation.h"

#include <algorithm>

#include "dialogue/core/manager/DialogueTime.h"
#include "dialogue/ui/legacy/GUIButton.h"
#include "dialogue/ui/legacy/GUIControl.h"
#include "engine/core/GameObject.h"
#include "engine/device/Application.h"
#include "engine/gui/Event.h"
#include "engine/input/Input.h"
#include "engine/input/InputSettings.h"
#include "engine/runtime/Time.h"

namespace dialogue {

namespace {

bool IsKeyDown(const engine::Event* event, engine::KeyCode key) {
    return event && event->type == engine::EventType::KeyDown && event->keyCode == key;
}

bool AxisDefined(const std::string& name) {
    const auto& axes = engine::InputSettings::axes();
    return std::any_of(axes.begin(), axes.end(), [&](const engine::InputAxis& a) { return a.name == name; });
}

}  // namespace

bool Navigation::IsClickKeyDown() const { return IsKeyDown(engine::Event::current(), clickKey); }

void Navigation::CheckNavigationInput(engine::Vector2 mousePosition) {
    const engine::Event* event = engine::Event::current();
    // Scrolling adds up over events: with a threshold of 5, two deltas of 3 make one step to the
    // next button, and scrolling back lowers the sum.
    if (event && event->type == engine::EventType::ScrollWheel) wheelAccumulated_ += event->delta.y;
    const float v = AxisValue();
    // Hover counts only when neither direction fired, so it can't undo a move within the same
    // event.
    if (IsPreviousPressed(v))
        MoveFocus(-1);
    else if (IsNextPressed(v))
        MoveFocus(+1);
    else if (focusOnMouseHover)
        FocusByMouse(mousePosition);
}

float Navigation::AxisValue() const {
    if (!engine::Application::isPlaying() || axis.empty()) return 0.0f;
    // An axis the set-up lacks would log an error in every GUI event.
    if (!AxisDefined(axis)) return 0.0f;
    const float v = engine::Input::GetAxis(axis);
    // Inverted, a stick value of +1 becomes -1, which means the previous button.
    return invertAxis ? -v : v;
}

bool Navigation::IsPreviousPressed(float v) { return IsDirectionPressed(-1, v); }

bool Navigation::IsNextPressed(float v) { return IsDirectionPressed(+1, v); }

// Previous (-1) and next (+1) mirror each other; `along` is the axis value toward the direction.
bool Navigation::IsDirectionPressed(int direction, float v) {
    const float sign = static_cast<float>(direction);
    const engine::KeyCode key = direction < 0 ? previousKey : nextKey;
    // A reference, so the update below lands in this direction's own flag and is seen by the next
    // call.
    bool& engaged = direction < 0 ? previousEngaged_ : nextEngaged_;
    bool pressed = false;
    engine::Event* event = engine::Event::current();
    if (IsKeyDown(event, key)) {
        // Consumes the key so that controls handled later in this event don't react to it too.
        event->Use();
        pressed = true;
    } else if (wheelAccumulated_ * sign >= mouseWheelThreshold) {
        wheelAccumulated_ = 0.0f;
        return true;
    }
    const float along = v * sign;
    // A light push moves once when it is let go; a key waits out a recent stick repeat.
    const bool tap = (pressed || engaged) && along <= 0.01f && engine::Time::time() >= axisLockoutTime_;
    // Written after tap has read the earlier state: a push to 0.3 sets the flag, and the fall back
    // to 0 in a later call then counts as one step.
    engaged = along > 0.01f;
    if (along > 0.5f) {
        if (DialogueTime::Time() >= nextAxisRepeatTime_) {
            nextAxisRepeatTime_ = DialogueTime::Time() + axisRepeatDelay;
            // Keeps the release from adding a tap: a push that fires at 10.0 and is let go at 10.2
            // moves once, since taps wait until 10.5.
            axisLockoutTime_ = engine::Time::time() + 0.5f;
            return true;
        }
        return false;
    }
    // Back near the centre, the next full push fires at once. A negative value means the opposite
    // direction is pushed; clearing the shared wait then would let a held "next" fire in every
    // event, because "previous" is tested first.
    if (along >= 0.0f) nextAxisRepeatTime_ = 0.0f;
    return tap;
}

std::string Navigation::FocusedControlName() const {
    if (buttons.empty() || current < 0 || current >= static_cast<int>(buttons.size())) return {};
    const GUIControl* control = buttons[static_cast<std::size_t>(current)].get();
    return control ? control->FullName() : std::string();
}

void Navigation::FocusFirstControl() {
    if (buttons.empty()) return;
    if (IsFocusable(buttons.front().get())) {
        current = 0;
        return;
    }
    const int n = static_cast<int>(buttons.size());
    for (int i = 0; i < n; ++i) {
        // With 3 buttons this tries 1, 2, then 0; when none fits, current stays as it was.
        const int index = (1 + i) % n;
        if (IsFocusable(buttons[static_cast<std::size_t>(index)].get())) {
            current = index;
            return;
        }
    }
}

void Navigation::MoveFocus(int direction) {
    if (buttons.empty()) return;
    const int n = static_cast<int>(buttons.size());
    // The % operator keeps the sign, so n is added: with 4 buttons, -1 becomes 3.
    auto wrap = [n](int i) { return ((i % n) + n) % n; };
    const int start = current;
    current = wrap(current + direction);
    for (int steps = 0;; ++steps) {
        if (IsFocusable(buttons[static_cast<std::size_t>(current)].get())) return;
        // A current that began outside the list is never met again after wrapping; the step cap
        // ends the loop then.
        if (steps >= 1000 || current == start) return;
        current = wrap(current + direction);
    }
}

bool Navigation::IsFocusable(const GUIControl* control) {
    // The cast also yields null for a null control, so empty entries count as not focusable.
    const auto* button = dynamic_cast<const GUIButton*>(control);
    return button && button->visible && button->clickable;
}

void Navigation::FocusByMouse(engine::Vector2 mousePosition) {
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        const GUIControl* control = buttons[i].get();
        // Hover also requires an active object, and the first match wins where buttons overlap.
        if (control && control->gameObject()->activeInHierarchy() && control->visible && IsFocusable(control) &&
            control->rect().Contains(mousePosition)) {
            current = static_cast<int>(i);
            return;
        }
    }
}

}  // namespace dialogue
