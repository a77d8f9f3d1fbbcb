#pragma once
// A container whose children scroll inside its rect. The content size only grows: owners that
// replace the content set contentHeight (to 0, say) themselves.

#include "dialogue/ui/legacy/GUIControl.h"
#include "engine/math/Vector2.h"
#include "engine/reflection/Delegate.h"

namespace dialogue {

class GUIScrollView : public GUIControl {
public:
    bool showVerticalScrollbar = true;
    bool showHorizontalScrollbar = false;
    engine::Vector2 scrollPosition;
    // Raised after the children are measured (may change the content size), and before they draw.
    engine::Delegate<void()> MeasureContentHandler;
    engine::Delegate<void()> DrawContentHandler;
    float contentWidth = 0.0f;
    float contentHeight = 0.0f;

    void DrawChildren(engine::Vector2 relativeMousePosition) override;
    void ResetScrollPosition() { scrollPosition = engine::Vector2::zero; }
};

}  // namespace dialogue
