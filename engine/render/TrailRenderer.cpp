/*
 * Turns an object's path into a list of timed points, oldest first, that Advance trims as they age
 * and extends at the back. onEnabled puts the component on the render registry's trail list, and
 * onDisabled takes it off again. In this code points enter through AddPosition alone, called by
 * Advance or from outside, so the time stamp and the hadPoints_ flag are set together. Width and
 * colour live in a curve and a gradient whose first and last keys the start and end setters
 * rewrite.
 */
#include "engine/render/TrailRenderer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "engine/render/RenderSystem.h"
#include "engine/runtime/Time.h"

namespace engine {

TrailRenderer::TrailRenderer() : widthCurve_{Keyframe(0.0f, 1.0f), Keyframe(1.0f, 1.0f)} {}

// A copy starts without a trail of its own.
TrailRenderer::TrailRenderer(const TrailRenderer& other)
    : Renderer(other),
      widthCurve_(other.widthCurve_),
      colorGradient_(other.colorGradient_),
      time_(other.time_),
      minVertexDistance_(other.minVertexDistance_),
      widthMultiplier_(other.widthMultiplier_),
      numCornerVertices_(other.numCornerVertices_),
      numCapVertices_(other.numCapVertices_),
      alignment_(other.alignment_),
      textureMode_(other.textureMode_),
      autodestruct_(other.autodestruct_),
      emitting_(other.emitting_) {}

// A curve with fewer than two keys is first replaced by a flat one of width 1, so that start and
// end have separate keys. A lone key of 0.5 followed by setStartWidth(2) gives 2 at time 0 and 1
// at time 1; the 0.5 is lost.
void TrailRenderer::setStartWidth(float value) {
    std::vector<Keyframe> keys = widthCurve_.keys();
    if (keys.size() < 2) keys = {Keyframe(0.0f, 1.0f), Keyframe(1.0f, 1.0f)};
    keys.front().value = value;
    widthCurve_.setKeys(keys);
}

void TrailRenderer::setEndWidth(float value) {
    std::vector<Keyframe> keys = widthCurve_.keys();
    if (keys.size() < 2) keys = {Keyframe(0.0f, 1.0f), Keyframe(1.0f, 1.0f)};
    keys.back().value = value;
    widthCurve_.setKeys(keys);
}

// Colour and alpha keys are separate lists that may differ in length, so each has its own
// fallback, and value.a goes to the alpha list.
void TrailRenderer::setStartColor(Color value) {
    std::vector<GradientColorKey> c = colorGradient_.colorKeys();
    std::vector<GradientAlphaKey> a = colorGradient_.alphaKeys();
    if (c.size() < 2) c = {GradientColorKey(Color::white, 0.0f), GradientColorKey(Color::white, 1.0f)};
    if (a.size() < 2) a = {GradientAlphaKey(1.0f, 0.0f), GradientAlphaKey(1.0f, 1.0f)};
    c.front().color = value;
    a.front().alpha = value.a;
    colorGradient_.SetKeys(c, a);
}

void TrailRenderer::setEndColor(Color value) {
    std::vector<GradientColorKey> c = colorGradient_.colorKeys();
    std::vector<GradientAlphaKey> a = colorGradient_.alphaKeys();
    if (c.size() < 2) c = {GradientColorKey(Color::white, 0.0f), GradientColorKey(Color::white, 1.0f)};
    if (a.size() < 2) a = {GradientAlphaKey(1.0f, 0.0f), GradientAlphaKey(1.0f, 1.0f)};
    c.back().color = value;
    a.back().alpha = value.a;
    colorGradient_.SetKeys(c, a);
}

Vector3 TrailRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount()) {
        Debug::LogError("TrailRenderer.GetPosition index out of bounds!", this);
        return Vector3::zero;
    }
    return points_[static_cast<std::size_t>(index)].position;
}

std::vector<Vector3> TrailRenderer::GetPositions() const {
    std::vector<Vector3> out;
    out.reserve(points_.size());
    for (const Point& p : points_) out.push_back(p.position);
    return out;
}

void TrailRenderer::AddPosition(Vector3 position) {
    points_.push_back({position, Time::timeAsDouble()});
    hadPoints_ = true;
}

Bounds TrailRenderer::bounds() const {
    if (points_.empty()) return Renderer::bounds();
    // Starting at the first point keeps the world origin out of the box when the trail lies far
    // from it.
    Bounds b(points_.front().position, Vector3::zero);
    for (const Point& p : points_) b.Encapsulate(p.position);
    float widest = 0.0f;
    for (const Keyframe& k : widthCurve_.keys()) widest = std::max(widest, k.value);
    b.Expand(widest * widthMultiplier_);
    return b;
}

void TrailRenderer::onEnabled() {
    Renderer::onEnabled();
    detail::renderRegistry().trails.emplace_back(this);
}

void TrailRenderer::onDisabled() {
    Renderer::onDisabled();
    // Refs whose trail is gone are dropped in the same pass.
    std::erase_if(detail::renderRegistry().trails,
                  [this](const Ref<TrailRenderer>& t) { return !t || t.get() == this; });
}

void TrailRenderer::Advance() {
    const double now = Time::timeAsDouble();
    std::erase_if(points_, [&](const Point& p) { return now - p.time >= static_cast<double>(time_); });
    if (emitting_) {
        const Vector3 here = transform()->position();
        if (points_.empty() || Vector3::Distance(points_.back().position, here) >= minVertexDistance_) {
            // A trail that only restarts at a standing object has not moved.
            if (!points_.empty() || !hadPoints_) lastMoveTime_ = now;
            // hadPoints_ has to be tested before this call, because AddPosition sets it. With a
            // time of 5 and an object standing still since its last point at 10, that point
            // expires at 15 and a new one is added, but lastMoveTime_ stays 10, so the trail
            // counts as idle.
            AddPosition(here);
        }
    }
    // Idle for the trail's time: nothing is left to draw.
    const bool idle = hadPoints_ && (points_.empty() || now - lastMoveTime_ >= static_cast<double>(time_));
    if (autodestruct_ && idle) Object::Destroy(gameObject());
}

}  // namespace engine
