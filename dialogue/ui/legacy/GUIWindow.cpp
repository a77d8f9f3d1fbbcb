/*
 * Draws an engine window and stores the rect it returns, so dragging moves the control itself; the
 * children are drawn from the window's callback.
 */
#include "dialogue/ui/legacy/GUIWindow.h"

#include "engine/gui/GUI.h"

namespace dialogue {

engine::GUIStyle GUIWindow::GetDefaultGUIStyle() { return engine::GUI::skin()->window; }

void GUIWindow::DrawSelf(engine::Vector2 relativeMousePosition) {
    engine::GUIStyle& style = Style();
    ApplyAlphaToGUIColor();
    const engine::Rect r = rect();
    // Children count from the window's corner: a mouse at (130, 90) over a window at (100, 50)
    // becomes (30, 40).
    windowMousePosition_ = relativeMousePosition - engine::Vector2(r.x, r.y);
    setRect(engine::GUI::Window(
        0, r,
        [this](int) {
            engine::GUI::DragWindow(engine::Rect(0.0f, 0.0f, 10000.0f, 20.0f));
            DrawChildrenPlain(windowMousePosition_);
        },
        text, style));
    RestoreGUIColor();
}

}  // namespace dialogue
