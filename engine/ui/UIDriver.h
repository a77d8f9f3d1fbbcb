#pragma once
// Acts on the screen as a person would, for tests and the demo: through the input injection,
// stepping the loop. A click is a press in one frame and a release in the next, and so is a key
// (and a selection move, which presses an arrow key); typing takes one frame. Controls are found as they showed in the
// last frame: immediate-mode controls by the draw list, canvas controls by the texts they show.

#include <string>
#include <string_view>
#include <vector>

#include "engine/input/KeyCode.h"
#include "engine/math/Vector2.h"
#include "engine/ui/EventData.h"

namespace engine {

class GameObject;

class UIDriver {
public:
    // An immediate-mode button or toggle showing the text, else a canvas control (button,
    // toggle, dropdown, field) with a visible text that reads so, else an enabled widget-kit
    // button whose label reads so (clicked through the event camera). False when none shows.
    static bool ClickButton(std::string_view text);
    // At the centre of the object's rectangle on the screen; false without a RectTransform.
    static bool Click(GameObject* target);
    // Pixels from the bottom left of the screen, as the input reads the mouse.
    static void ClickAt(Vector2 screenPoint);
    // Pixels from the top left, as the immediate-mode GUI places controls.
    static void ClickAtGUI(Vector2 guiPoint);
    static void Type(std::string_view text);
    static void PressKey(KeyCode key);
    // An arrow key: the input set-up's axes move the event system's selection.
    static void MoveSelection(MoveDirection direction);
    static void Submit() { PressKey(KeyCode::Return); }
    static void Cancel() { PressKey(KeyCode::Escape); }

    // What the last frame showed: the visible texts of the canvases (back to front), the
    // widget kit's shown labels (active, alpha above 0; by depth, without the kit's markup), then
    // the texts the immediate-mode GUI drew, without rich-text tags.
    static std::vector<std::string> VisibleTexts();
    static bool IsTextVisible(std::string_view text);
    // The active, interactable canvas control showing the text, or null.
    static GameObject* FindControl(std::string_view text);
};

}  // namespace engine
