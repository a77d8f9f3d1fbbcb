/*
 * Tests rectangles for containment and overlap, maps points to and from normalised coordinates,
 * and grows or shrinks rectangles by border offsets. Width and height may be negative; the
 * allowInverse overloads handle that case, and with the flag off they defer to the plain versions.
 */
#include "engine/math/Rect.h"

#include "engine/math/MathText.h"
#include "engine/math/Mathf.h"

namespace engine {

namespace {

// The same area with non-negative width and height.
Rect OrderMinMax(Rect r) {
    // A rectangle running from 5 down to 2 comes out running from 2 to 5. The old minimum is saved
    // first because setXMin replaces it.
    if (r.xMin() > r.xMax()) {
        float t = r.xMin();
        r.setXMin(r.xMax());
        r.setXMax(t);
    }
    if (r.yMin() > r.yMax()) {
        float t = r.yMin();
        r.setYMin(r.yMax());
        r.setYMax(t);
    }
    return r;
}

}  // namespace

bool Rect::Contains(Vector3 point, bool allowInverse) const {
    if (!allowInverse) return Contains(point);
    // The xMin edge counts as inside and the xMax edge does not, whichever way the width runs:
    // from 5 down to 2, 5 is inside and 2 is not. A zero width contains nothing, and z is ignored.
    bool xAxis = (width < 0.0f && point.x <= xMin() && point.x > xMax()) ||
                 (width >= 0.0f && point.x >= xMin() && point.x < xMax());
    bool yAxis = (height < 0.0f && point.y <= yMin() && point.y > yMax()) ||
                 (height >= 0.0f && point.y >= yMin() && point.y < yMax());
    return xAxis && yAxis;
}

bool Rect::Overlaps(Rect other) const {
    // Strict comparisons, so rectangles that only share an edge do not overlap: 0 to 2 and 2 to 4
    // fail on 2 < 2.
    return other.xMax() > xMin() && other.xMin() < xMax() && other.yMax() > yMin() && other.yMin() < yMax();
}

bool Rect::Overlaps(Rect other, bool allowInverse) const {
    if (!allowInverse) return Overlaps(other);
    return OrderMinMax(*this).Overlaps(OrderMinMax(other));
}

Vector2 Rect::NormalizedToPoint(Rect rectangle, Vector2 n) {
    return {Mathf::Lerp(rectangle.x, rectangle.xMax(), n.x), Mathf::Lerp(rectangle.y, rectangle.yMax(), n.y)};
}

Vector2 Rect::PointToNormalized(Rect rectangle, Vector2 point) {
    return {Mathf::InverseLerp(rectangle.x, rectangle.xMax(), point.x),
            Mathf::InverseLerp(rectangle.y, rectangle.yMax(), point.y)};
}

std::string Rect::ToString() const { return ToString("F2"); }

std::string Rect::ToString(std::string_view format) const {
    int d = detail::FixedDecimals(format, 2);
    return "(x:" + detail::FormatFixed(x, d) + ", y:" + detail::FormatFixed(y, d) +
           ", width:" + detail::FormatFixed(width, d) + ", height:" + detail::FormatFixed(height, d) + ")";
}

std::ostream& operator<<(std::ostream& os, Rect r) { return os << r.ToString(); }

Rect RectOffset::Add(Rect rect) const {
    // The size grows by both borders because the origin has already moved out by one. With left 2
    // and right 3, x 10 and width 20 become 8 and 25, so the right edge goes from 30 to 33.
    return {rect.x - static_cast<float>(left), rect.y - static_cast<float>(top),
            rect.width + static_cast<float>(left + right), rect.height + static_cast<float>(top + bottom)};
}

Rect RectOffset::Remove(Rect rect) const {
    // Nothing stops the size at zero: a width of 4 less borders totalling 5 gives -1.
    return {rect.x + static_cast<float>(left), rect.y + static_cast<float>(top),
            rect.width - static_cast<float>(left + right), rect.height - static_cast<float>(top + bottom)};
}

std::string RectOffset::ToString() const {
    return "RectOffset (l:" + std::to_string(left) + " r:" + std::to_string(right) + " t:" + std::to_string(top) +
           " b:" + std::to_string(bottom) + ")";
}

std::ostream& operator<<(std::ostream& os, RectOffset r) { return os << r.ToString(); }

}  // namespace engine
