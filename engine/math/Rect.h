#pragma once
// Rect: a 2D rectangle by its corner (x, y) and size; width and height may be negative.
// Contains is half-open: the min edges are inside, the max edges outside.
// RectOffset: integer left, right, top and bottom insets (GUI padding and margins; y grows down).

#include <ostream>
#include <string>
#include <string_view>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float width_, float height_) : x(x_), y(y_), width(width_), height(height_) {}
    constexpr Rect(Vector2 position, Vector2 size) : x(position.x), y(position.y), width(size.x), height(size.y) {}

    static const Rect zero;

    static constexpr Rect MinMaxRect(float xmin, float ymin, float xmax, float ymax) {
        return {xmin, ymin, xmax - xmin, ymax - ymin};
    }

    constexpr void Set(float newX, float newY, float newWidth, float newHeight) {
        x = newX;
        y = newY;
        width = newWidth;
        height = newHeight;
    }

    constexpr float xMin() const { return x; }
    constexpr float yMin() const { return y; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    // Setters of an edge keep the opposite edge where it is.
    constexpr void setXMin(float value) {
        float oldXMax = xMax();
        x = value;
        width = oldXMax - x;
    }
    constexpr void setYMin(float value) {
        float oldYMax = yMax();
        y = value;
        height = oldYMax - y;
    }
    constexpr void setXMax(float value) { width = value - x; }
    constexpr void setYMax(float value) { height = value - y; }

    constexpr Vector2 position() const { return {x, y}; }
    constexpr void setPosition(Vector2 value) {
        x = value.x;
        y = value.y;
    }
    constexpr Vector2 size() const { return {width, height}; }
    constexpr void setSize(Vector2 value) {
        width = value.x;
        height = value.y;
    }
    constexpr Vector2 center() const { return {x + width / 2.0f, y + height / 2.0f}; }
    // Moves the rectangle, keeping its size.
    constexpr void setCenter(Vector2 value) {
        x = value.x - width / 2.0f;
        y = value.y - height / 2.0f;
    }
    constexpr Vector2 min() const { return {xMin(), yMin()}; }
    constexpr void setMin(Vector2 value) {
        setXMin(value.x);
        setYMin(value.y);
    }
    constexpr Vector2 max() const { return {xMax(), yMax()}; }
    constexpr void setMax(Vector2 value) {
        setXMax(value.x);
        setYMax(value.y);
    }

    // x >= xMin && x < xMax && y >= yMin && y < yMax (so nothing lies in a negative-size rect).
    constexpr bool Contains(Vector2 point) const {
        return point.x >= xMin() && point.x < xMax() && point.y >= yMin() && point.y < yMax();
    }
    constexpr bool Contains(Vector3 point) const { return Contains(Vector2(point.x, point.y)); }
    // With allowInverse a negative width or height counts as the same area with the edges swapped
    // (then the max edge is inside and the min edge outside).
    bool Contains(Vector3 point, bool allowInverse) const;
    // True when the interiors intersect (touching edges do not overlap).
    bool Overlaps(Rect other) const;
    // With allowInverse, negative sizes are flipped first.
    bool Overlaps(Rect other, bool allowInverse) const;

    // The point at normalised coordinates (0..1 each, clamped) inside the rect.
    static Vector2 NormalizedToPoint(Rect rectangle, Vector2 normalizedRectCoordinates);
    // The normalised coordinates (clamped to 0..1) of a point.
    static Vector2 PointToNormalized(Rect rectangle, Vector2 point);

    // "(x:0.00, y:0.00, width:1.00, height:1.00)"; `format` is a fixed-point format.
    std::string ToString() const;
    std::string ToString(std::string_view format) const;
};

inline constexpr Rect Rect::zero{0.0f, 0.0f, 0.0f, 0.0f};

// Exact, field by field.
constexpr bool operator==(Rect a, Rect b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}
constexpr bool operator!=(Rect a, Rect b) { return !(a == b); }

std::ostream& operator<<(std::ostream& os, Rect r);

struct RectOffset {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;

    constexpr RectOffset() = default;
    constexpr RectOffset(int left_, int right_, int top_, int bottom_)
        : left(left_), right(right_), top(top_), bottom(bottom_) {}

    constexpr int horizontal() const { return left + right; }
    constexpr int vertical() const { return top + bottom; }
    // The rect grown by the offsets on each side.
    Rect Add(Rect rect) const;
    // The rect shrunk by the offsets on each side.
    Rect Remove(Rect rect) const;

    // "RectOffset (l:0 r:0 t:0 b:0)".
    std::string ToString() const;
};

constexpr bool operator==(RectOffset a, RectOffset b) {
    return a.left == b.left && a.right == b.right && a.top == b.top && a.bottom == b.bottom;
}
constexpr bool operator!=(RectOffset a, RectOffset b) { return !(a == b); }

std::ostream& operator<<(std::ostream& os, RectOffset r);

}  // namespace engine
