#pragma once
// RectTransform: the UI's layout of an object inside its parent's rectangle. The anchors are
// two points in the parent's rectangle (0..1 each way); the object's rectangle spans between
// them, grown by sizeDelta, and its pivot sits at the anchors' pivot-weighted point moved by
// anchoredPosition. With anchors apart the object stretches with its parent: anchors (0,0)-(1,1)
// and offsets of 10 inside give the parent's size less 20.
//
// The object keeps its Transform: a RectTransform writes the Transform's local position (x and
// y; z stays) from its layout whenever the layout or the parent's rectangle changes, so world
// positions, rotations and scales come from the Transform as for any object. A local position
// written to the Transform directly moves anchoredPosition by as much. The canvases refresh
// every layout each frame, which catches parents that changed without telling.

#include <array>

#include "engine/core/Component.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class RectTransform final : public Component {
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Edge { Left = 0, Right = 1, Top = 2, Bottom = 3 };

    RectTransform() = default;
    RectTransform(const RectTransform&) = default;

    Vector2 anchorMin() const noexcept { return anchorMin_; }
    void setAnchorMin(Vector2 value);
    Vector2 anchorMax() const noexcept { return anchorMax_; }
    void setAnchorMax(Vector2 value);
    Vector2 pivot() const noexcept { return pivot_; }
    void setPivot(Vector2 value);
    Vector2 sizeDelta() const noexcept { return sizeDelta_; }
    void setSizeDelta(Vector2 value);
    Vector2 anchoredPosition() const;
    void setAnchoredPosition(Vector2 value);
    Vector3 anchoredPosition3D() const;
    void setAnchoredPosition3D(Vector3 value);
    // The lower-left and upper-right corners relative to the anchors.
    Vector2 offsetMin() const;
    void setOffsetMin(Vector2 value);
    Vector2 offsetMax() const;
    void setOffsetMax(Vector2 value);

    // The Transform's local position; setting it moves anchoredPosition.
    Vector3 localPosition() const;
    void setLocalPosition(Vector3 value);

    // The rectangle in the object's own space: the pivot at the origin.
    Rect rect() const;
    // The size of the parent's rectangle (zero without a parent RectTransform).
    Vector2 parentSize() const;

    // Corners in this order: bottom left, top left, top right, bottom right.
    std::array<Vector3, 4> GetLocalCorners() const;
    std::array<Vector3, 4> GetWorldCorners() const;
    void GetLocalCorners(Vector3 (&corners)[4]) const;
    void GetWorldCorners(Vector3 (&corners)[4]) const;

    // The size along an axis with the anchors as they are.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors to one edge of the parent, `inset` from it, `size` long.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);
    // Writes this layout, and its children's, to their Transforms now.
    void ForceUpdateRectTransforms();

    // The parent's RectTransform, or null.
    RectTransform* parentRect() const;

private:
    void pull();
    void apply();

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 anchoredPosition_;
    Vector2 sizeDelta_{100.0f, 100.0f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 written_;  // the local position last written to the Transform
    bool hasWritten_ = false;
};

}  // namespace engine
