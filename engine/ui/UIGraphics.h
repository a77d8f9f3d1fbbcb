#pragma once
// Internal: the drawing order of a canvas's graphics and mask clipping, shared by the
// raycaster, the graphics and the driver that reads what is shown.

#include <vector>

#include "engine/math/Rect.h"

namespace engine {
class Canvas;
class Graphic;
class RectTransform;
}  // namespace engine

namespace engine::detail {

// The canvas that sorts this one's contents: itself when it is a root or overrides sorting,
// else its nearest such parent.
Canvas* SortingCanvas(Canvas* canvas);
// The enabled graphics of active objects that draw with the sorting canvas of `canvas`, in
// drawing order (hierarchy order, depth first); nested canvases that sort themselves are left out.
std::vector<Graphic*> DrawOrder(Canvas* canvas);
// The screen rectangle (pixels from the bottom left) a RectTransform covers.
Rect ScreenRectOf(const RectTransform* rect);
// The screen area (pixels from the bottom left) the masks above a maskable graphic leave it;
// false when none clips it.
bool MaskClip(const Graphic* graphic, Rect& clip);
// Cut away by a mask above it (or, for a mask's own graphic, hidden by the mask).
bool MaskedOut(const Graphic* graphic);

}  // namespace engine::detail
