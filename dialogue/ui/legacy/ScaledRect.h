#pragma once
// A rect placed against one of nine points of the surrounding area, with its size in pixels or
// fractions of the area, so one layout fits every screen. A value type: copies never share.

#include "dialogue/ui/legacy/ScaledValue.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace dialogue {

// Both the origin in the area and the point of the rect that sits there.
enum class ScaledRectAlignment : int {
    TopLeft = 0,
    TopCenter = 1,
    TopRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    BottomLeft = 6,
    BottomCenter = 7,
    BottomRight = 8,
};

struct ScaledRect {
    ScaledRectAlignment origin = ScaledRectAlignment::TopLeft;
    ScaledRectAlignment alignment = ScaledRectAlignment::TopLeft;
    ScaledValue x;
    ScaledValue y;
    ScaledValue width;
    ScaledValue height;
    float minPixelWidth = 0.0f;
    float minPixelHeight = 0.0f;

    static const ScaledRect empty;
    static const ScaledRect wholeScreen;

    constexpr ScaledRect() = default;
    constexpr ScaledRect(ScaledRectAlignment origin, ScaledRectAlignment alignment, ScaledValue x, ScaledValue y,
                         ScaledValue width, ScaledValue height, float minPixelWidth = 0.0f, float minPixelHeight = 0.0f)
        : origin(origin),
          alignment(alignment),
          x(x),
          y(y),
          width(width),
          height(height),
          minPixelWidth(minPixelWidth),
          minPixelHeight(minPixelHeight) {}
    // A missing source leaves the defaults.
    static ScaledRect CopyFrom(const ScaledRect* source) { return source ? *source : ScaledRect(); }
    // Placed and aligned at the same point, without offset.
    static ScaledRect FromOrigin(ScaledRectAlignment origin, ScaledValue width, ScaledValue height,
                                 float minPixelWidth = 0.0f, float minPixelHeight = 0.0f);

    // In the screen.
    engine::Rect GetPixelRect() const;
    // In an area of that size.
    engine::Rect GetPixelRect(engine::Vector2 windowSize) const;
    engine::Vector2 GetOriginPosition(engine::Vector2 windowSize) const;
    // Multiples of the rect's size that move its aligned point onto the position.
    engine::Vector2 GetAlignmentFactor() const;
};

inline constexpr ScaledRect ScaledRect::empty{};
inline constexpr ScaledRect ScaledRect::wholeScreen{ScaledRectAlignment::TopLeft, ScaledRectAlignment::TopLeft,
                                                    ScaledValue::zero,          ScaledValue::zero,
                                                    ScaledValue::max,           ScaledValue::max};

}  // namespace dialogue
