#pragma once
// LineRenderer: a polyline of positions drawn with a width and colour along its length, in world
// space or in the object's space.

#include <span>
#include <vector>

#include "engine/math/AnimationCurve.h"
#include "engine/math/Gradient.h"
#include "engine/math/Vector3.h"
#include "engine/render/Renderer.h"

namespace engine {

enum class LineAlignment { View = 0, Local = 1 };
enum class LineTextureMode { Stretch = 0, Tile = 1, DistributePerSegment = 2, RepeatPerSegment = 3 };

class LineRenderer final : public Renderer {
public:
    LineRenderer();
    LineRenderer(const LineRenderer&) = default;

    int positionCount() const noexcept { return static_cast<int>(positions_.size()); }
    // New positions are at the origin.
    void setPositionCount(int value);
    // An index out of range logs an error and changes nothing (or answers zero).
    void SetPosition(int index, Vector3 position);
    Vector3 GetPosition(int index) const;
    // Sets the count to the array's length too.
    void SetPositions(std::span<const Vector3> positions);
    const std::vector<Vector3>& GetPositions() const noexcept { return positions_; }

    bool useWorldSpace() const noexcept { return useWorldSpace_; }
    void setUseWorldSpace(bool value) noexcept { useWorldSpace_ = value; }
    bool loop() const noexcept { return loop_; }
    void setLoop(bool value) noexcept { loop_ = value; }
    // The ends of the width curve and colour gradient.
    float startWidth() const;
    void setStartWidth(float value);
    float endWidth() const;
    void setEndWidth(float value);
    float widthMultiplier() const noexcept { return widthMultiplier_; }
    void setWidthMultiplier(float value) noexcept { widthMultiplier_ = value; }
    const AnimationCurve& widthCurve() const noexcept { return widthCurve_; }
    void setWidthCurve(AnimationCurve value) { widthCurve_ = std::move(value); }
    Color startColor() const;
    void setStartColor(Color value);
    Color endColor() const;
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

    // The positions in world space.
    std::vector<Vector3> worldPositions() const;
    // The box of the world positions, grown by half the widest width.
    Bounds bounds() const override;
    bool hasGeometry() const override { return positions_.size() >= 2; }

private:
    std::vector<Vector3> positions_;
    AnimationCurve widthCurve_;
    Gradient colorGradient_;
    float widthMultiplier_ = 1.0f;
    int numCornerVertices_ = 0;
    int numCapVertices_ = 0;
    LineAlignment alignment_ = LineAlignment::View;
    LineTextureMode textureMode_ = LineTextureMode::Stretch;
    bool useWorldSpace_ = true;
    bool loop_ = false;
};

}  // namespace engine
