#pragma once
// A draggable engine window holding other controls. A dragged place lasts until the window's
// next layout, which puts it back at its scaled rect.

#include "dialogue/ui/legacy/GUIVisibleControl.h"

namespace dialogue {

class GUIWindow : public GUIVisibleControl {
public:
    engine::GUIStyle GetDefaultGUIStyle() override;
    void DrawSelf(engine::Vector2 relativeMousePosition) override;
    // The children draw inside the window function instead.
    void DrawChildren(engine::Vector2 /*relativeMousePosition*/) override {}

private:
    engine::Vector2 windowMousePosition_;
};

}  // namespace dialogue
