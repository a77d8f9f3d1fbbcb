/*
 * Draws an editable field that writes typed input back into text and hands over keyboard focus
 * once on request.
 */
#include "dialogue/ui/legacy/GUITextField.h"

#include "engine/gui/GUI.h"

namespace dialogue {

engine::GUIStyle GUITextField::GetDefaultGUIStyle() { return engine::GUI::skin()->textField; }

void GUITextField::DrawSelf(engine::Vector2 /*relativeMousePosition*/) {
    engine::GUIStyle& style = Style();
    // FocusControl finds a control by the name set just before its drawing, so naming, drawing and
    // focusing keep this order.
    if (takeFocus_) engine::GUI::SetNextControlName(FullName());
    text = maxLength != 0 ? engine::GUI::TextField(rect(), text, maxLength, style)
                          : engine::GUI::TextField(rect(), text, style);
    if (takeFocus_) {
        engine::GUI::FocusControl(FullName());
        takeFocus_ = false;
    }
}

}  // namespace dialogue
