/*
 * Lays out child rects in two steps per axis: an input pass totals what the children need, then a
 * set pass reads those totals and the group's current rect to place them. The horizontal input
 * must come first, because it gathers the child list that the later passes reuse. Row and column
 * groups share the same two routines, which treat an axis either as the stacking one, where sizes
 * add up, or as the cross one, where the largest child counts. The grid ignores its children's own
 * sizes: it sets cell sizes in the horizontal pass and both coordinates in the vertical pass.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/reflection/ClassBuilder.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void LayoutGroup::Describe(reflection::ClassBuilder<LayoutGroup, UIBehaviour>&) {}
void HorizontalOrVerticalLayoutGroup::Describe(
    reflection::ClassBuilder<HorizontalOrVerticalLayoutGroup, LayoutGroup>&) {}
void HorizontalLayoutGroup::Describe(
    reflection::ClassBuilder<HorizontalLayoutGroup, HorizontalOrVerticalLayoutGroup>&) {}
void VerticalLayoutGroup::Describe(reflection::ClassBuilder<VerticalLayoutGroup, HorizontalOrVerticalLayoutGroup>&) {}
void GridLayoutGroup::Describe(reflection::ClassBuilder<GridLayoutGroup, LayoutGroup>&) {}

// ---- LayoutGroup ----

void LayoutGroup::CalculateLayoutInputHorizontal() {
    // Rebuilt only here, so a child that is added, hidden or reordered afterwards is not picked up
    // until the next horizontal input.
    rectChildren_.clear();
    for (Transform* child : transform()->children()) {
        GameObject* go = child->gameObject();
        auto* rect = go->GetComponent<RectTransform>();
        if (!rect || !go->activeInHierarchy()) continue;
        std::vector<ILayoutIgnorer*> ignorers;
        for (Component* c : go->GetComponents<Component>())
            if (auto* i = dynamic_cast<ILayoutIgnorer*>(c)) ignorers.push_back(i);
        // One ignorer that answers false is enough to keep the child: with two of them answering
        // true and false, it is still laid out. It is left out only when all of its ignorers
        // answer true.
        bool include = ignorers.empty();
        for (ILayoutIgnorer* i : ignorers) include = include || !i->ignoreLayout();
        if (include) rectChildren_.push_back(rect);
    }
}

float LayoutGroup::GetAlignmentOnAxis(int axis) const {
    int a = static_cast<int>(childAlignment_);
    // Relies on the anchor values running row by row, three to a row. Value 5 gives 5 % 3 = 2, so
    // 1.0 (right), and 5 / 3 = 1, so 0.5 (middle).
    return axis == 0 ? static_cast<float>(a % 3) * 0.5f : static_cast<float>(a / 3) * 0.5f;
}

float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
    float required =
        requiredSpaceWithoutPadding + static_cast<float>(axis == 0 ? padding_.horizontal() : padding_.vertical());
    float available = rectTransform()->rect().size()[axis];
    // With 200 available, 100 required, a left padding of 10 and a horizontal total of 20, the
    // surplus is 80; centred content starts at 10 + 40 = 50. When the content is too big the
    // surplus is negative, so centred or far-aligned content starts before the padding edge.
    float surplus = available - required;
    return static_cast<float>(axis == 0 ? padding_.left : padding_.top) + surplus * GetAlignmentOnAxis(axis);
}

void LayoutGroup::SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis) {
    totalMin_[axis] = totalMin;
    totalPreferred_[axis] = totalPreferred;
    totalFlexible_[axis] = totalFlexible;
}

void LayoutGroup::SetChildAlongAxis(RectTransform* rect, int axis, float pos) {
    if (!rect) return;
    // Handing back the current sizeDelta moves the child without resizing it.
    rect->SetInsetAndSizeFromParentEdge(axis == 0 ? RectTransform::Edge::Left : RectTransform::Edge::Top, pos,
                                        rect->sizeDelta()[axis]);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* rect, int axis, float pos, float size) {
    if (!rect) return;
    rect->SetInsetAndSizeFromParentEdge(axis == 0 ? RectTransform::Edge::Left : RectTransform::Edge::Top, pos, size);
}

// ---- Horizontal and vertical ----

void HorizontalOrVerticalLayoutGroup::GetChildSizes(RectTransform* child, int axis, bool controlSize, bool forceExpand,
                                                    float& min, float& preferred, float& flexible) const {
    // A child whose size is not controlled counts with its own size as both minimum and preferred,
    // so it cannot be squeezed.
    if (!controlSize) {
        min = child->sizeDelta()[axis];
        preferred = min;
        flexible = 0.0f;
    } else {
        min = LayoutUtility::GetMinSize(child, axis);
        preferred = LayoutUtility::GetPreferredSize(child, axis);
        flexible = LayoutUtility::GetFlexibleSize(child, axis);
    }
    // Force expand also applies to uncontrolled children: their slot grows, while the child itself
    // is only aligned inside it.
    if (forceExpand) flexible = std::max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
    const float combinedPadding = static_cast<float>(axis == 0 ? padding().horizontal() : padding().vertical());
    const bool control = axis == 0 ? childControlWidth_ : childControlHeight_;
    const bool expand = axis == 0 ? childForceExpandWidth_ : childForceExpandHeight_;
    float tMin = combinedPadding, tPreferred = combinedPadding, tFlexible = 0.0f;
    // True on the cross axis: width for a vertical group, height for a horizontal one.
    const bool alongOtherAxis = isVertical ^ (axis == 1);
    for (RectTransform* child : rectChildren_) {
        float mn, pref, flex;
        GetChildSizes(child, axis, control, expand, mn, pref, flex);
        if (alongOtherAxis) {
            tMin = std::max(mn + combinedPadding, tMin);
            tPreferred = std::max(pref + combinedPadding, tPreferred);
            tFlexible = std::max(flex, tFlexible);
        } else {
            tMin += mn + spacing_;
            tPreferred += pref + spacing_;
            tFlexible += flex;
        }
    }
    // The loop adds a gap after each child, but n children have n - 1 gaps. Children of 50 and 30
    // with spacing 5 and padding 20 total 20 + 55 + 35 - 5 = 105.
    if (!alongOtherAxis && !rectChildren_.empty()) {
        tMin -= spacing_;
        tPreferred -= spacing_;
    }
    // Keeps the reported preferred size from falling below the minimum, which the interpolation in
    // the set pass depends on.
    tPreferred = std::max(tMin, tPreferred);
    SetLayoutInputForAxis(tMin, tPreferred, tFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
    const float size = rectTransform()->rect().size()[axis];
    const bool control = axis == 0 ? childControlWidth_ : childControlHeight_;
    const bool expand = axis == 0 ? childForceExpandWidth_ : childForceExpandHeight_;
    const float alignment = GetAlignmentOnAxis(axis);
    const bool alongOtherAxis = isVertical ^ (axis == 1);
    const float combinedPadding = static_cast<float>(axis == 0 ? padding().horizontal() : padding().vertical());
    if (alongOtherAxis) {
        const float inner = size - combinedPadding;
        for (RectTransform* child : rectChildren_) {
            float mn, pref, flex;
            GetChildSizes(child, axis, control, expand, mn, pref, flex);
            // A child without flexibility stops at its preferred size, while a flexible one fills
            // the inner space. The minimum wins over both: with 80 inside and a minimum of 100,
            // the child gets 100 and overflows.
            float required = Mathf::Clamp(inner, mn, flex > 0.0f ? size : pref);
            float start = GetStartOffset(axis, required);
            if (control) {
                SetChildAlongAxis(child, axis, start, required);
            } else {
                float offsetInCell = (required - child->sizeDelta()[axis]) * alignment;
                SetChildAlongAxis(child, axis, start + offsetInCell);
            }
        }
        return;
    }
    float pos = static_cast<float>(axis == 0 ? padding().left : padding().top);
    // Alignment matters on this axis only when space is left over and no child can absorb it. The
    // total already holds the padding, which GetStartOffset adds again, so it is taken off first.
    if (totalFlexible(axis) == 0.0f && totalPreferred(axis) < size)
        pos = GetStartOffset(axis, totalPreferred(axis) - combinedPadding);
    float minMaxLerp = 0.0f;
    // Places all children equally far between minimum and preferred: a size of 150 with totals of
    // 100 and 200 gives 0.5. Equal totals are skipped to avoid dividing by zero.
    if (totalMin(axis) != totalPreferred(axis))
        minMaxLerp = Mathf::Clamp01((size - totalMin(axis)) / (totalPreferred(axis) - totalMin(axis)));
    float flexibleMultiplier = 0.0f;
    // Space beyond the preferred total, per unit of flexibility: a size of 300, a preferred total
    // of 200 and a flexible total of 2 give 50, so a child with flexible 1 grows by 50.
    if (size > totalPreferred(axis) && totalFlexible(axis) > 0.0f)
        flexibleMultiplier = (size - totalPreferred(axis)) / totalFlexible(axis);
    for (RectTransform* child : rectChildren_) {
        float mn, pref, flex;
        GetChildSizes(child, axis, control, expand, mn, pref, flex);
        float childSize = Mathf::Lerp(mn, pref, minMaxLerp) + flex * flexibleMultiplier;
        if (control) {
            SetChildAlongAxis(child, axis, pos, childSize);
        } else {
            // Aligns the child within its slot: a child of 50 in a slot of 80, centred, moves by
            // 15. The next position still advances by the whole slot.
            float offsetInCell = (childSize - child->sizeDelta()[axis]) * alignment;
            SetChildAlongAxis(child, axis, pos + offsetInCell);
        }
        pos += childSize + spacing_;
    }
}

void HorizontalLayoutGroup::CalculateLayoutInputHorizontal() {
    // The children have to be gathered before their sizes can be totalled.
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0, false);
}
void HorizontalLayoutGroup::CalculateLayoutInputVertical() { CalcAlongAxis(1, false); }
void HorizontalLayoutGroup::SetLayoutHorizontal() { SetChildrenAlongAxis(0, false); }
void HorizontalLayoutGroup::SetLayoutVertical() { SetChildrenAlongAxis(1, false); }

// Runs the same passes as the horizontal group with the flag flipped, so that height becomes the
// stacking axis.
void VerticalLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0, true);
}
void VerticalLayoutGroup::CalculateLayoutInputVertical() { CalcAlongAxis(1, true); }
void VerticalLayoutGroup::SetLayoutHorizontal() { SetChildrenAlongAxis(0, true); }
void VerticalLayoutGroup::SetLayoutVertical() { SetChildrenAlongAxis(1, true); }

// ---- Grid ----

namespace {

int CeilCount(int count, int per) {
    // 7 items at 3 each give about 2.333, so 3; 6 items give 1.999 after the subtraction, which
    // still rounds up to 2.
    return static_cast<int>(std::ceil(static_cast<float>(count) / static_cast<float>(per) - 0.001f));
}

}  // namespace

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    const int count = static_cast<int>(rectChildren_.size());
    int minColumns, preferredColumns;
    if (constraint_ == Constraint::FixedColumnCount) {
        minColumns = preferredColumns = constraintCount_;
    } else if (constraint_ == Constraint::FixedRowCount) {
        minColumns = preferredColumns = CeilCount(count, constraintCount_);
    } else {
        // With no constraint, one column is the least the group accepts, and a roughly square grid
        // is preferred: 10 children give a root of about 3.16, so 4 columns.
        minColumns = 1;
        preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
    }
    const float h = static_cast<float>(padding().horizontal());
    SetLayoutInputForAxis(h + (cellSize_.x + spacing_.x) * static_cast<float>(minColumns) - spacing_.x,
                          h + (cellSize_.x + spacing_.x) * static_cast<float>(preferredColumns) - spacing_.x, -1.0f, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
    const int count = static_cast<int>(rectChildren_.size());
    int minRows;
    if (constraint_ == Constraint::FixedColumnCount) {
        minRows = CeilCount(count, constraintCount_);
    } else if (constraint_ == Constraint::FixedRowCount) {
        minRows = constraintCount_;
    } else {
        // Reads the group's current width, so the width must be settled before this pass. One
        // spacing is added because n columns have n - 1 gaps: 320 wide without padding, with cells
        // of 100 and spacing 10, gives 330 / 110 = 3 columns. The 0.001 keeps a tiny rounding
        // shortfall from losing a column.
        float width = rectTransform()->rect().width;
        int columns = std::max(
            1, static_cast<int>(std::floor((width - static_cast<float>(padding().horizontal()) + spacing_.x + 0.001f) /
                                           (cellSize_.x + spacing_.x))));
        minRows = static_cast<int>(std::ceil(static_cast<float>(count) / static_cast<float>(columns)));
    }
    float space = static_cast<float>(padding().vertical()) + (cellSize_.y + spacing_.y) * static_cast<float>(minRows) -
                  spacing_.y;
    SetLayoutInputForAxis(space, space, -1.0f, 1);
}

void GridLayoutGroup::SetLayoutHorizontal() { SetCellsAlongAxis(0); }
void GridLayoutGroup::SetLayoutVertical() { SetCellsAlongAxis(1); }

void GridLayoutGroup::SetCellsAlongAxis(int axis) {
    const int count = static_cast<int>(rectChildren_.size());
    // Positions have to wait because they can depend on the group's height, for instance when
    // cells fill column by column.
    if (axis == 0) {
        // Cells are anchored to the top left; their positions follow in the vertical pass.
        for (RectTransform* child : rectChildren_) {
            child->setAnchorMin(Vector2::up);
            child->setAnchorMax(Vector2::up);
            child->setSizeDelta(cellSize_);
        }
        return;
    }
    // Besides having nothing to place, an empty grid would give the clamps below an upper bound of
    // 0 under a lower bound of 1, which std::clamp does not permit.
    if (count == 0) return;
    Vector2 size = rectTransform()->rect().size();
    constexpr int kMany = 1 << 20;
    int cellsX = 1, cellsY = 1;
    if (constraint_ == Constraint::FixedColumnCount) {
        cellsX = constraintCount_;
        cellsY = CeilCount(count, cellsX);
    } else if (constraint_ == Constraint::FixedRowCount) {
        cellsY = constraintCount_;
        cellsX = CeilCount(count, cellsY);
    } else {
        cellsX = cellSize_.x + spacing_.x <= 0.0f
                     ? kMany
                     : std::max(1, static_cast<int>(std::floor(
                                       (size.x - static_cast<float>(padding().horizontal()) + spacing_.x + 0.001f) /
                                       (cellSize_.x + spacing_.x))));
        cellsY = cellSize_.y + spacing_.y <= 0.0f
                     ? kMany
                     : std::max(1, static_cast<int>(std::floor(
                                       (size.y - static_cast<float>(padding().vertical()) + spacing_.y + 0.001f) /
                                       (cellSize_.y + spacing_.y))));
    }
    // The corner value splits into a right flag and a bottom flag: LowerLeft is 2, so cornerX is 0
    // and cornerY is 1.
    const int cornerX = static_cast<int>(startCorner_) % 2;
    const int cornerY = static_cast<int>(startCorner_) / 2;
    int perMainAxis, actualX, actualY;
    // perMainAxis decides where the filling wraps, while the actual counts measure the block to be
    // aligned. With room for 8 by 4 cells, 5 children filled by rows make a block of 5 by 1, so
    // unused columns do not shift the alignment.
    if (startAxis_ == Axis::Horizontal) {
        perMainAxis = cellsX;
        actualX = std::clamp(cellsX, 1, count);
        actualY = std::clamp(cellsY, 1, CeilCount(count, perMainAxis));
    } else {
        perMainAxis = cellsY;
        actualY = std::clamp(cellsY, 1, count);
        actualX = std::clamp(cellsX, 1, CeilCount(count, perMainAxis));
    }
    Vector2 required(static_cast<float>(actualX) * cellSize_.x + static_cast<float>(actualX - 1) * spacing_.x,
                     static_cast<float>(actualY) * cellSize_.y + static_cast<float>(actualY - 1) * spacing_.y);
    Vector2 start(GetStartOffset(0, required.x), GetStartOffset(1, required.y));
    for (int i = 0; i < count; ++i) {
        int px, py;
        if (startAxis_ == Axis::Horizontal) {
            px = i % perMainAxis;
            py = i / perMainAxis;
        } else {
            px = i / perMainAxis;
            py = i % perMainAxis;
        }
        // Mirrors within the occupied block rather than the available space: in a block 3 wide,
        // column 0 becomes 2, so a short last row stays against the right edge.
        if (cornerX == 1) px = actualX - 1 - px;
        if (cornerY == 1) py = actualY - 1 - py;
        SetChildAlongAxis(rectChildren_[i], 0, start.x + (cellSize_.x + spacing_.x) * static_cast<float>(px),
                          cellSize_.x);
        SetChildAlongAxis(rectChildren_[i], 1, start.y + (cellSize_.y + spacing_.y) * static_cast<float>(py),
                          cellSize_.y);
    }
}

}  // namespace engine
