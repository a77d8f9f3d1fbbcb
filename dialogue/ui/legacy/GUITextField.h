#pragma once
// A one-line text entry.

#include "dialogue/ui/legacy/GUIVisibleControl.h"

namespace dialogue {

class GUITextField : public GUIVisibleControl {
public:
    int maxLength = 0;  // 0: no limit

    engine::GUIStyle GetDefaultGUIStyle() override;
    void DrawSelf(engine::Vector2 relativeMousePosition) override;
    // Keyboard focus moves here at the next draw only.
    void TakeFocus() { takeFocus_ = true; }

private:
    bool takeFocus_ = false;
};

}  // namespace dialogue
