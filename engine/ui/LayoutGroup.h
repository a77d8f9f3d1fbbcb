#pragma once
// Layout groups: place the active children of their object (those not ignoring layout) along
// one axis (horizontal and vertical groups) or in a grid, inside the padding, aligned by
// childAlignment. A horizontal or vertical group gives each child a size between its minimum and
// preferred size, then shares what is left by flexible size (force expand counts every child as
// flexible 1); without childControl the children keep their own sizes and are only placed. The
// group reports the sum of its children's sizes as its own, so fitters and parent groups can
// size it.

#include <vector>

#include "engine/gui/TextAnchor.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class RectTransform;

class LayoutGroup : public UIBehaviour, public ILayoutElement, public ILayoutGroup {
public:
    static void Describe(reflection::ClassBuilder<LayoutGroup, UIBehaviour>& c);

    RectOffset padding() const noexcept { return padding_; }
    void setPadding(RectOffset value) noexcept { padding_ = value; }
    TextAnchor childAlignment() const noexcept { return childAlignment_; }
    void setChildAlignment(TextAnchor value) noexcept { childAlignment_ = value; }

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override = 0;
    float minWidth() const override { return totalMin_[0]; }
    float preferredWidth() const override { return totalPreferred_[0]; }
    float flexibleWidth() const override { return totalFlexible_[0]; }
    float minHeight() const override { return totalMin_[1]; }
    float preferredHeight() const override { return totalPreferred_[1]; }
    float flexibleHeight() const override { return totalFlexible_[1]; }
    int layoutPriority() const override { return 0; }

    // The children it lays out, as of the last layout input.
    const std::vector<RectTransform*>& rectChildren() const noexcept { return rectChildren_; }

protected:
    LayoutGroup() = default;
    LayoutGroup(const LayoutGroup& other)
        : UIBehaviour(other), padding_(other.padding_), childAlignment_(other.childAlignment_) {}

    float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
    float GetAlignmentOnAxis(int axis) const;
    void SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis);
    static void SetChildAlongAxis(RectTransform* rect, int axis, float pos);
    static void SetChildAlongAxis(RectTransform* rect, int axis, float pos, float size);
    float totalMin(int axis) const { return totalMin_[axis]; }
    float totalPreferred(int axis) const { return totalPreferred_[axis]; }
    float totalFlexible(int axis) const { return totalFlexible_[axis]; }

    std::vector<RectTransform*> rectChildren_;

private:
    RectOffset padding_;
    TextAnchor childAlignment_ = TextAnchor::UpperLeft;
    float totalMin_[2] = {0.0f, 0.0f};
    float totalPreferred_[2] = {0.0f, 0.0f};
    float totalFlexible_[2] = {0.0f, 0.0f};
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    static void Describe(reflection::ClassBuilder<HorizontalOrVerticalLayoutGroup, LayoutGroup>& c);

    float spacing() const noexcept { return spacing_; }
    void setSpacing(float value) noexcept { spacing_ = value; }
    bool childForceExpandWidth() const noexcept { return childForceExpandWidth_; }
    void setChildForceExpandWidth(bool value) noexcept { childForceExpandWidth_ = value; }
    bool childForceExpandHeight() const noexcept { return childForceExpandHeight_; }
    void setChildForceExpandHeight(bool value) noexcept { childForceExpandHeight_ = value; }
    bool childControlWidth() const noexcept { return childControlWidth_; }
    void setChildControlWidth(bool value) noexcept { childControlWidth_ = value; }
    bool childControlHeight() const noexcept { return childControlHeight_; }
    void setChildControlHeight(bool value) noexcept { childControlHeight_ = value; }

protected:
    HorizontalOrVerticalLayoutGroup() = default;
    HorizontalOrVerticalLayoutGroup(const HorizontalOrVerticalLayoutGroup&) = default;

    void CalcAlongAxis(int axis, bool isVertical);
    void SetChildrenAlongAxis(int axis, bool isVertical);

private:
    void GetChildSizes(RectTransform* child, int axis, bool controlSize, bool forceExpand, float& min, float& preferred,
                       float& flexible) const;

    float spacing_ = 0.0f;
    bool childForceExpandWidth_ = true;
    bool childForceExpandHeight_ = true;
    bool childControlWidth_ = true;
    bool childControlHeight_ = true;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() = default;
    HorizontalLayoutGroup(const HorizontalLayoutGroup&) = default;
    static void Describe(reflection::ClassBuilder<HorizontalLayoutGroup, HorizontalOrVerticalLayoutGroup>& c);

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() = default;
    VerticalLayoutGroup(const VerticalLayoutGroup&) = default;
    static void Describe(reflection::ClassBuilder<VerticalLayoutGroup, HorizontalOrVerticalLayoutGroup>& c);

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;
};

// Cells of cellSize with spacing, filled row by row (or column by column) from a corner; the
// column or row count comes from the space, or is fixed by the constraint.
class GridLayoutGroup : public LayoutGroup {
public:
    enum class Corner { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Constraint { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };

    GridLayoutGroup() = default;
    GridLayoutGroup(const GridLayoutGroup&) = default;
    static void Describe(reflection::ClassBuilder<GridLayoutGroup, LayoutGroup>& c);

    Corner startCorner() const noexcept { return startCorner_; }
    void setStartCorner(Corner value) noexcept { startCorner_ = value; }
    Axis startAxis() const noexcept { return startAxis_; }
    void setStartAxis(Axis value) noexcept { startAxis_ = value; }
    Vector2 cellSize() const noexcept { return cellSize_; }
    void setCellSize(Vector2 value) noexcept { cellSize_ = value; }
    Vector2 spacing() const noexcept { return spacing_; }
    void setSpacing(Vector2 value) noexcept { spacing_ = value; }
    Constraint constraint() const noexcept { return constraint_; }
    void setConstraint(Constraint value) noexcept { constraint_ = value; }
    int constraintCount() const noexcept { return constraintCount_; }
    void setConstraintCount(int value) noexcept { constraintCount_ = value < 1 ? 1 : value; }

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;

private:
    void SetCellsAlongAxis(int axis);

    Corner startCorner_ = Corner::UpperLeft;
    Axis startAxis_ = Axis::Horizontal;
    Vector2 cellSize_{100.0f, 100.0f};
    Vector2 spacing_;
    Constraint constraint_ = Constraint::Flexible;
    int constraintCount_ = 2;
};

}  // namespace engine
