#pragma once
// The sizes a RectTransform asks for in a layout, combined over its layout elements: of the
// enabled elements on its object, those of the highest layoutPriority that give a value (0 or
// more) decide, the largest of them winning. Preferred sizes are at least the minimum.

#include "engine/ui/LayoutInterfaces.h"

namespace engine {

class RectTransform;

class LayoutUtility {
public:
    static float GetMinSize(const RectTransform* rect, int axis);
    static float GetPreferredSize(const RectTransform* rect, int axis);
    static float GetFlexibleSize(const RectTransform* rect, int axis);
    static float GetMinWidth(const RectTransform* rect) { return GetMinSize(rect, 0); }
    static float GetPreferredWidth(const RectTransform* rect) { return GetPreferredSize(rect, 0); }
    static float GetFlexibleWidth(const RectTransform* rect) { return GetFlexibleSize(rect, 0); }
    static float GetMinHeight(const RectTransform* rect) { return GetMinSize(rect, 1); }
    static float GetPreferredHeight(const RectTransform* rect) { return GetPreferredSize(rect, 1); }
    static float GetFlexibleHeight(const RectTransform* rect) { return GetFlexibleSize(rect, 1); }

    using Property = float (*)(const ILayoutElement&);
    static float GetLayoutProperty(const RectTransform* rect, Property property, float defaultValue,
                                   const ILayoutElement** source = nullptr);
};

// Lays out a RectTransform's layout groups and fitters (and those below them) at once.
class LayoutRebuilder {
public:
    static void ForceRebuildLayoutImmediate(RectTransform* layoutRoot);
    // The canvases lay everything out each frame; this only asks for it to happen now.
    static void MarkLayoutForRebuild(RectTransform* rect);
};

}  // namespace engine
