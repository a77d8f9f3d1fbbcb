#pragma once
// Containment and relative positions of immediate-mode GUI rectangles (origin top left, y down),
// pixel-to-texture rectangles, and the extremes of a Bounds.

#include "engine/math/Bounds.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace engine {
class Texture;
}

namespace meshtools {

class RectExtensions {
public:
    // The engine's Rect.Contains: half-open on the max edges.
    static bool Contains(const engine::Rect& r, engine::Vector2 point);
    // r moved by parent's (x, y), then by outer's.
    static bool Contains(const engine::Rect& r, const engine::Rect& parent, engine::Vector2 point);
    static bool Contains(const engine::Rect& r, const engine::Rect& parent, const engine::Rect& outer,
                         engine::Vector2 point);
    // The mouse in GUI space: (mx, Screen.height - my).
    static bool ContainsMouse(const engine::Rect& r);
    static bool ContainsMouse(const engine::Rect& r, const engine::Rect& parent);
    static bool ContainsMouse(const engine::Rect& r, const engine::Rect& parent, const engine::Rect& outer);
    // x from 0 at the left edge, y from 1 at the top edge; (-1, -1) outside.
    static engine::Vector2 RelativePosition(const engine::Rect& r, engine::Vector2 point);
    static engine::Vector2 RelativeMousePosition(const engine::Rect& r);
    // A GUI-space pixel rectangle as normalized texture coordinates, origin at the bottom.
    static engine::Rect ToUvRect(const engine::Rect& pixels, const engine::Texture* texture);
    static float MaxExtent(const engine::Bounds& b);
    static float MaxSize(const engine::Bounds& b);
    static float MinExtent(const engine::Bounds& b);
    static float MinSize(const engine::Bounds& b);

    static engine::Vector2 GuiMousePosition();
};

}  // namespace meshtools
