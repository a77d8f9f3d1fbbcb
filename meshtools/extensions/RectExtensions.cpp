/*
 * Answers where a point or the mouse lies in GUI rectangles, turns pixel rectangles into texture
 * coordinates, and picks the largest or smallest axis of a Bounds. The mouse variants pass
 * GuiMousePosition to the matching point variant, so both follow the same edge rule. Nothing is
 * kept between calls.
 */
#include "meshtools/extensions/RectExtensions.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/device/Screen.h"
#include "engine/input/Input.h"
#include "engine/render/Texture.h"

namespace meshtools {

using engine::Rect;
using engine::Vector2;

namespace {
// Only the position of by counts; its size is ignored, so a nested rectangle is not clipped to its
// parent.
Rect Moved(const Rect& r, const Rect& by) { return Rect(r.x + by.x, r.y + by.y, r.width, r.height); }
}  // namespace

bool RectExtensions::Contains(const Rect& r, Vector2 point) { return r.Contains(point); }

bool RectExtensions::Contains(const Rect& r, const Rect& parent, Vector2 point) {
    return Moved(r, parent).Contains(point);
}

bool RectExtensions::Contains(const Rect& r, const Rect& parent, const Rect& outer, Vector2 point) {
    return Moved(Moved(r, parent), outer).Contains(point);
}

Vector2 RectExtensions::GuiMousePosition() {
    const engine::Vector3 mouse = engine::Input::mousePosition();
    // With a screen height of 600, a mouse y of 100 becomes 500.
    return {mouse.x, static_cast<float>(engine::Screen::height()) - mouse.y};
}

bool RectExtensions::ContainsMouse(const Rect& r) { return Contains(r, GuiMousePosition()); }

bool RectExtensions::ContainsMouse(const Rect& r, const Rect& parent) { return Contains(r, parent, GuiMousePosition()); }

bool RectExtensions::ContainsMouse(const Rect& r, const Rect& parent, const Rect& outer) {
    return Contains(r, parent, outer, GuiMousePosition());
}

Vector2 RectExtensions::RelativePosition(const Rect& r, Vector2 point) {
    Vector2 result{-1.0f, -1.0f};
    // For a rectangle at (10, 20) sized 100 x 50, the point (35, 30) gives x = 25 / 100 = 0.25 and
    // y = 1 - 10 / 50 = 0.8. The side checks keep a zero side from being a divisor.
    if (Contains(r, point)) {
        result.x = point.x - r.x;
        if (r.width > 0.0f) result.x = std::fabs(result.x / r.width);
        result.y = point.y - r.y;
        if (r.height > 0.0f) result.y = 1.0f - std::fabs(result.y / r.height);
    }
    return result;
}

Vector2 RectExtensions::RelativeMousePosition(const Rect& r) { return RelativePosition(r, GuiMousePosition()); }

Rect RectExtensions::ToUvRect(const Rect& pixels, const engine::Texture* texture) {
    if (!texture) throw engine::NullReferenceException("RectExtensions.ToUvRect: the texture is missing.");
    const float w = static_cast<float>(texture->width());
    const float h = static_cast<float>(texture->height());
    // The lower pixel edge becomes the rectangle's y: in a 256 x 128 texture, (64, 32, 128, 32)
    // gives y = 1 - 64 / 128 = 0.5 and (0.25, 0.5, 0.5, 0.25) as a whole.
    return Rect(pixels.x / w, 1.0f - (pixels.y + pixels.height) / h, pixels.width / w, pixels.height / h);
}

float RectExtensions::MaxExtent(const engine::Bounds& b) { return std::max({b.extents.x, b.extents.y, b.extents.z}); }

float RectExtensions::MaxSize(const engine::Bounds& b) {
    const engine::Vector3 s = b.size();
    return std::max({s.x, s.y, s.z});
}

float RectExtensions::MinExtent(const engine::Bounds& b) { return std::min({b.extents.x, b.extents.y, b.extents.z}); }

float RectExtensions::MinSize(const engine::Bounds& b) {
    const engine::Vector3 s = b.size();
    return std::min({s.x, s.y, s.z});
}

}  // namespace meshtools
