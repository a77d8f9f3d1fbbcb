/*
 * Places children in cells sized from their widgets' bounds. Reposition first measures every cell,
 * because a cell's place depends on the largest in its column and row, then positions them and
 * finally shifts them for the pivot. It runs at Start, on a direct call, or in LateUpdate after
 * setRepositionNow, which folds several requests in a frame into one pass.
 */
#include "engine/widgetkit/UITable.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Bounds.h"
#include "engine/math/Mathf.h"
#include "engine/reflection/ClassBuilder.h"
#include "engine/widgetkit/NGUIMath.h"

namespace engine {

void UITable::Describe(reflection::ClassBuilder<UITable, MonoBehaviour>& c) {
    c.field("columns", &UITable::columns);
    c.field("hideInactive", &UITable::hideInactive);
    c.field("padding", &UITable::padding);
    c.method("Reposition", &UITable::Reposition);
}

std::vector<Transform*> UITable::GetChildList() const {
    std::vector<Transform*> list;
    for (Transform* child : transform()->children())
        if (!hideInactive || child->gameObject()->activeSelf()) list.push_back(child);
    // Stable sorting keeps children with equal names in hierarchy order. Custom without a
    // comparator leaves that order too.
    if (sorting == Sorting::Alphabetic)
        std::stable_sort(list.begin(), list.end(), [](Transform* a, Transform* b) { return a->name() < b->name(); });
    else if (sorting == Sorting::Custom && onCustomSort)
        std::stable_sort(list.begin(), list.end(), onCustomSort);
    return list;
}

void UITable::Reposition() {
    const std::vector<Transform*> children = GetChildList();
    const std::size_t n = children.size();
    const std::size_t cols = columns > 0 ? static_cast<std::size_t>(columns) : std::max<std::size_t>(n, 1);
    // Seven children in 3 columns need 3 rows; six also get 3, the last staying empty.
    const std::size_t rows = columns > 0 ? n / cols + 1 : 1;

    // Cell bounds, and the bounds of each column (across rows) and row (across columns). Each
    // starts as the empty box at the origin, so a cell always reaches the child's pivot.
    std::vector<Bounds> cells(n);
    std::vector<Bounds> colBounds(cols);
    std::vector<Bounds> rowBounds(rows);
    for (std::size_t i = 0; i < n; ++i) {
        Transform* t = children[i];
        Bounds b = NGUIMath::CalculateRelativeWidgetBounds(t, t, !hideInactive);
        const Vector3 scale = t->localScale();
        Vector3 lo = b.min();
        Vector3 hi = b.max();
        // The bounds are in the child's own space; its scale brings them to the size they take up
        // in the table.
        lo.Scale(scale);
        hi.Scale(scale);
        b.SetMinMax(lo, hi);
        cells[i] = b;
        colBounds[i % cols].Encapsulate(b);
        rowBounds[i / cols].Encapsulate(b);
    }

    const Vector2 po = UIWidget::PivotOffset(cellAlignment);
    float xOffset = 0.0f;
    float yOffset = 0.0f;
    for (std::size_t i = 0; i < n; ++i) {
        Transform* t = children[i];
        const Bounds& b = cells[i];
        // br spans the whole column and bc the whole row.
        const Bounds& br = colBounds[i % cols];
        const Bounds& bc = rowBounds[i / cols];
        Vector3 pos = t->localPosition();
        // Puts the cell's left edge at xOffset, wherever the child's pivot lies.
        pos.x = xOffset + b.extents.x - b.center.x;
        // A cell 60 wide in a column of 100, aligned to the centre, gives Lerp(0, -40, 0.5) = -20,
        // so it moves right by 20 plus the padding.
        pos.x -= Mathf::Lerp(0.0f, b.max().x - b.min().x - br.max().x + br.min().x, po.x) - padding.x;
        if (direction == Direction::Down) {
            pos.y = -yOffset - b.extents.y - b.center.y;
            // Going down, the cell's top edge is the reference: an alignment y of 1 keeps it at
            // the row's top, and 0 drops it to the row's bottom.
            pos.y += Mathf::Lerp(b.max().y - b.min().y - bc.max().y + bc.min().y, 0.0f, po.y) - padding.y;
        } else {
            pos.y = yOffset + b.extents.y - b.center.y;
            pos.y -= Mathf::Lerp(0.0f, b.max().y - b.min().y - bc.max().y + bc.min().y, po.y) - padding.y;
        }
        xOffset += br.size().x + padding.x * 2.0f;
        t->setLocalPosition(pos);
        if ((i + 1) % cols == 0 && columns > 0) {
            xOffset = 0.0f;
            yOffset += bc.size().y + padding.y * 2.0f;
        }
    }

    if (pivot != UIWidget::Pivot::TopLeft) {
        const Vector2 pp = UIWidget::PivotOffset(pivot);
        // Measured once the children are placed. A total of 400 by 200 and a pivot offset of (0.5,
        // 0.5) shift them 200 left and 100 up.
        const Bounds all = NGUIMath::CalculateRelativeWidgetBounds(transform());
        const float fx = Mathf::Lerp(0.0f, all.size().x, pp.x);
        const float fy = Mathf::Lerp(-all.size().y, 0.0f, pp.y);
        for (Transform* t : children) {
            Vector3 pos = t->localPosition();
            pos.x -= fx;
            pos.y -= fy;
            t->setLocalPosition(pos);
        }
    }
    // Cleared before the callback, so onReposition can ask for another pass.
    repositionNow_ = false;
    if (onReposition) onReposition();
}

void UITable::Start() { Reposition(); }

void UITable::LateUpdate() {
    if (repositionNow_) Reposition();
}

}  // namespace engine
