#pragma once
// Keyboard, stick, wheel and hover focus among a control's buttons, and clicking the focused one
// without a pointer. The owning control drives it from its DrawChildren and Update.

#include <string>
#include <vector>

#include "dialogue/ui/legacy/LegacyGUITexts.h"
#include "engine/core/Ref.h"
#include "engine/input/KeyCode.h"
#include "engine/math/Vector2.h"

namespace dialogue {

class GUIControl;

class Navigation {
public:
    bool enabled = false;
    bool focusFirstControlOnEnable = true;
    bool focusOnMouseHover = true;
    std::vector<engine::Ref<GUIControl>> buttons;
    std::string clickButton{LegacyGUITexts::NavigationClickButton};
    engine::KeyCode clickKey = engine::KeyCode::Space;
    engine::KeyCode previousKey = engine::KeyCode::UpArrow;
    engine::KeyCode nextKey = engine::KeyCode::DownArrow;
    std::string axis{LegacyGUITexts::NavigationAxis};
    bool invertAxis = true;
    float axisRepeatDelay = 1.0f;
    float mouseWheelThreshold = 5.0f;

    int current = 0;

    // The running GUI event is a key-down of clickKey.
    bool IsClickKeyDown() const;
    // Wheel, axis, keys and hover of this GUI event; the mouse position is relative to the owner.
    void CheckNavigationInput(engine::Vector2 mousePosition);
    // The focused button's control name, or "" when `current` is outside the buttons.
    std::string FocusedControlName() const;
    // The first button when focusable, else the next focusable one from index 1, wrapping.
    void FocusFirstControl();
    // One step (+1 or -1) and on to the next focusable button, wrapping; ends where it started
    // when none is focusable.
    void MoveFocus(int direction);
    // Exists, visible, a clickable button.
    static bool IsFocusable(const GUIControl* control);

private:
    float AxisValue() const;
    bool IsPreviousPressed(float v);
    bool IsNextPressed(float v);
    bool IsDirectionPressed(int direction, float v);
    void FocusByMouse(engine::Vector2 mousePosition);

    float nextAxisRepeatTime_ = 0.0f;  // dialogue clock
    float wheelAccumulated_ = 0.0f;
    bool previousEngaged_ = false;
    bool nextEngaged_ = false;
    float axisLockoutTime_ = 0.0f;  // game clock
};

}  // namespace dialogue
