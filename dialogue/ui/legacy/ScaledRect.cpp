/*
 * Turns an anchor, an offset and scaled sizes into a pixel rect. The size is settled first, then
 * the anchor point in the area is found, and the rect is shifted so that its own aligned point
 * sits there, plus the offset. Nothing is cached, so each call follows the area size it is given.
 */
#include "dialogue/ui/legacy/ScaledRect.h"

#include <algorithm>

#include "engine/device/Screen.h"

namespace dialogue {

namespace {
// Values outside the enum count as TopLeft.
int Index(ScaledRectAlignment a) {
    const int v = static_cast<int>(a);
    return v >= 0 && v <= 8 ? v : 0;
}
}  // namespace

ScaledRect ScaledRect::FromOrigin(ScaledRectAlignment origin, ScaledValue width, ScaledValue height,
                                  float minPixelWidth, float minPixelHeight) {
    return ScaledRect(origin, origin, ScaledValue::zero, ScaledValue::zero, width, height, minPixelWidth,
                      minPixelHeight);
}

engine::Rect ScaledRect::GetPixelRect() const {
    return GetPixelRect(engine::Vector2(static_cast<float>(engine::Screen::width()),
                                        static_cast<float>(engine::Screen::height())));
}

engine::Rect ScaledRect::GetPixelRect(engine::Vector2 windowSize) const {
    // The minimum applies before the alignment, so an enlarged rect still keeps its aligned point
    // in place.
    const float w = std::max(width.GetPixelValue(windowSize.x), minPixelWidth);
    const float h = std::max(height.GetPixelValue(windowSize.y), minPixelHeight);
    const engine::Vector2 originPoint = GetOriginPosition(windowSize);
    const engine::Vector2 factor = GetAlignmentFactor();
    // In an 800 by 600 area, a centred 200 by 100 rect without offset starts at 400 - 100 = 300
    // and 300 - 50 = 250.
    return engine::Rect(originPoint.x + w * factor.x + x.GetPixelValue(windowSize.x),
                        originPoint.y + h * factor.y + y.GetPixelValue(windowSize.y), w, h);
}

engine::Vector2 ScaledRect::GetOriginPosition(engine::Vector2 windowSize) const {
    const int i = Index(origin);
    // Index 5 gives column 1.0 and row 0.5: the right edge at half height.
    const float column = static_cast<float>(i % 3) * 0.5f;
    const float row = static_cast<float>(i / 3) * 0.5f;
    return {windowSize.x * column, windowSize.y * row};
}

engine::Vector2 ScaledRect::GetAlignmentFactor() const {
    const int i = Index(alignment);
    return {-0.5f * static_cast<float>(i % 3), -0.5f * static_cast<float>(i / 3)};
}

}  // namespace dialogue
