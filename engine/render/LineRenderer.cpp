/*
 * Holds a line's points, width curve and colour gradient, and works out its world points and
 * bounding box on request. Start and end widths and colours aren't stored separately: the getters
 * evaluate the curve or gradient at 0 and 1, and the setters rewrite its first or last key.
 */
#include "engine/render/LineRenderer.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/log/Debug.h"

namespace engine {
namespace {

// The start or end key of a two-ended curve.
void setCurveEnd(AnimationCurve& curve, bool start, float value) {
    // Works on a copy of the keys and writes it back; keys in between are kept. A lone key gets a
    // partner of equal value at time 1, so a single 0.5 with the end set to 2 runs from 0.5 to 2.
    std::vector<Keyframe> keys = curve.keys();
    if (keys.empty()) keys = {Keyframe(0.0f, 1.0f), Keyframe(1.0f, 1.0f)};
    if (keys.size() == 1) keys.push_back(Keyframe(1.0f, keys[0].value));
    (start ? keys.front() : keys.back()).value = value;
    curve.setKeys(keys);
}

void setGradientEnd(Gradient& g, bool start, Color c) {
    std::vector<GradientColorKey> colors = g.colorKeys();
    std::vector<GradientAlphaKey> alphas = g.alphaKeys();
    // Colour and alpha keys are separate lists, each brought up to two keys on its own. A single
    // red key with the end set to blue becomes red at 0 and blue at 1.
    if (colors.size() < 2)
        colors = {GradientColorKey(colors.empty() ? Color::white : colors[0].color, 0.0f),
                  GradientColorKey(colors.empty() ? Color::white : colors[0].color, 1.0f)};
    if (alphas.size() < 2)
        alphas = {GradientAlphaKey(alphas.empty() ? 1.0f : alphas[0].alpha, 0.0f),
                  GradientAlphaKey(alphas.empty() ? 1.0f : alphas[0].alpha, 1.0f)};
    (start ? colors.front() : colors.back()).color = c;
    (start ? alphas.front() : alphas.back()).alpha = c.a;
    g.SetKeys(colors, alphas);
}

}  // namespace

LineRenderer::LineRenderer() : widthCurve_{Keyframe(0.0f, 1.0f), Keyframe(1.0f, 1.0f)} {
    // A new line has two points, one unit apart along z.
    positions_ = {Vector3::zero, Vector3(0.0f, 0.0f, 1.0f)};
}

// A negative count empties the line; shrinking drops points from the end.
void LineRenderer::setPositionCount(int value) { positions_.resize(static_cast<std::size_t>(std::max(value, 0))); }

// Never grows the line: an index outside the count is logged and ignored, so set the count first.
void LineRenderer::SetPosition(int index, Vector3 position) {
    if (index < 0 || index >= positionCount()) {
        Debug::LogError("LineRenderer.SetPosition index out of bounds!", this);
        return;
    }
    positions_[static_cast<std::size_t>(index)] = position;
}

Vector3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount()) {
        Debug::LogError("LineRenderer.GetPosition index out of bounds!", this);
        return Vector3::zero;
    }
    return positions_[static_cast<std::size_t>(index)];
}

void LineRenderer::SetPositions(std::span<const Vector3> positions) {
    // The count becomes that of the given points.
    positions_.assign(positions.begin(), positions.end());
}

float LineRenderer::startWidth() const { return widthCurve_.Evaluate(0.0f); }
void LineRenderer::setStartWidth(float value) { setCurveEnd(widthCurve_, true, value); }
float LineRenderer::endWidth() const { return widthCurve_.Evaluate(1.0f); }
void LineRenderer::setEndWidth(float value) { setCurveEnd(widthCurve_, false, value); }
Color LineRenderer::startColor() const { return colorGradient_.Evaluate(0.0f); }
void LineRenderer::setStartColor(Color value) { setGradientEnd(colorGradient_, true, value); }
Color LineRenderer::endColor() const { return colorGradient_.Evaluate(1.0f); }
void LineRenderer::setEndColor(Color value) { setGradientEnd(colorGradient_, false, value); }

std::vector<Vector3> LineRenderer::worldPositions() const {
    if (useWorldSpace_) return positions_;
    std::vector<Vector3> out;
    out.reserve(positions_.size());
    // Transformed anew on each call, so local points follow the object.
    for (const Vector3& p : positions_) out.push_back(transform()->TransformPoint(p));
    return out;
}

Bounds LineRenderer::bounds() const {
    const std::vector<Vector3> points = worldPositions();
    if (points.empty()) return Renderer::bounds();
    // Starts at the first point with no size, so the origin isn't drawn into the box.
    Bounds b(points.front(), Vector3::zero);
    for (const Vector3& p : points) b.Encapsulate(p);
    // Pads for the thickest key: widths 0.5 and 2 with multiplier 3 give 6.
    float widest = 0.0f;
    for (const Keyframe& k : widthCurve_.keys()) widest = std::max(widest, k.value);
    b.Expand(widest * widthMultiplier_);
    return b;
}

}  // namespace engine
