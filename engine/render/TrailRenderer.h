#pragma once
// TrailRenderer: a trail behind a moving object. While emitting, each frame after LateUpdate it
// adds the object's position once it has moved minVertexDistance from the last point, and drops
// points older than `time` seconds of game time. With autodestruct the object is destroyed once
// its trail, having had points, has none left.

#include <vector>

#include "engine/math/AnimationCurve.h"
#include "engine/math/Gradient.h"
#include "engine/math/Vector3.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Renderer.h"

namespace engine {

class TrailRenderer final : public Renderer {
public:
    TrailRenderer();
    TrailRenderer(const TrailRenderer& other);

    float time() const noexcept { return time_; }
    void setTime(float value) noexcept { time_ = value; }
    float minVertexDistance() const noexcept { return minVertexDistance_; }
    void setMinVertexDistance(float value) noexcept { minVertexDistance_ = value; }
    bool autodestruct() const noexcept { return autodestruct_; }
    void setAutodestruct(bool value) noexcept { autodestruct_ = value; }
    bool emitting() const noexcept { return emitting_; }
    void setEmitting(bool value) noexcept { emitting_ = value; }
    float startWidth() const { return widthCurve_.Evaluate(0.0f); }
    void setStartWidth(float value);
    float endWidth() const { return widthCurve_.Evaluate(1.0f); }
    void setEndWidth(float value);
    float widthMultiplier() const noexcept { return widthMultiplier_; }
    void setWidthMultiplier(float value) noexcept { widthMultiplier_ = value; }
    const AnimationCurve& widthCurve() const noexcept { return widthCurve_; }
    void setWidthCurve(AnimationCurve value) { widthCurve_ = std::move(value); }
    Color startColor() const { return colorGradient_.Evaluate(0.0f); }
    void setStartColor(Color value);
    Color endColor() const { return colorGradient_.Evaluate(1.0f); }
    void setEndColor(Color value);
    const Gradient& colorGradient() const noexcept { return colorGradient_; }
    void setColorGradient(const Gradient& value) { colorGradient_ = value; }
    int numCornerVertices() const noexcept { return numCornerVertices_; }
    void setNumCornerVertices(int value) noexcept { numCornerVertices_ = value < 0 ? 0 : value; }
    int numCapVertices() const noexcept { return numCapVertices_; }
    void setNumCapVertices(int value) noexcept { numCapVertices_ = value < 0 ? 0 : value; }
    LineAlignment alignment() const noexcept { return alignment_; }
    void setAlignment(LineAlignment value) noexcept { alignment_ = value; }
    LineTextureMode textureMode() const noexcept { return textureMode_; }
    void setTextureMode(LineTextureMode value) noexcept { textureMode_ = value; }

    int positionCount() const noexcept { return static_cast<int>(points_.size()); }
    // Oldest first. An index out of range logs an error and answers zero.
    Vector3 GetPosition(int index) const;
    std::vector<Vector3> GetPositions() const;
    void AddPosition(Vector3 position);
    void Clear() { points_.clear(); }

    Bounds bounds() const override;
    bool hasGeometry() const override { return points_.size() >= 2; }

    // The frame's step, called by the loop after LateUpdate.
    void Advance();

protected:
    void onEnabled() override;
    void onDisabled() override;

private:
    struct Point {
        Vector3 position;
        double time = 0.0;
    };
    std::vector<Point> points_;
    AnimationCurve widthCurve_;
    Gradient colorGradient_;
    float time_ = 5.0f;
    float minVertexDistance_ = 0.1f;
    float widthMultiplier_ = 1.0f;
    int numCornerVertices_ = 0;
    int numCapVertices_ = 0;
    LineAlignment alignment_ = LineAlignment::View;
    LineTextureMode textureMode_ = LineTextureMode::Stretch;
    bool autodestruct_ = false;
    bool emitting_ = true;
    bool hadPoints_ = false;
    double lastMoveTime_ = 0.0;
};

}  // namespace engine
