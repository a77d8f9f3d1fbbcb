/*
 * Collects the children to lay out, gives each a cell, shifts the block for the pivot, and then
 * moves the children or starts their springs. GetChildList decides the order, and Reposition works
 * out every target before moving anything, because the pivot shift depends on the furthest cell
 * used. Start lays out at once, while Update does so when the reposition flag is set.
 */
#include "engine/widgetkit/UIGrid.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/reflection/ClassBuilder.h"
#include "engine/widgetkit/SpringPosition.h"

namespace engine {

void UIGrid::Describe(reflection::ClassBuilder<UIGrid, MonoBehaviour>& c) {
    c.field("maxPerLine", &UIGrid::maxPerLine);
    c.field("cellWidth", &UIGrid::cellWidth);
    c.field("cellHeight", &UIGrid::cellHeight);
    c.field("animateSmoothly", &UIGrid::animateSmoothly);
    c.field("hideInactive", &UIGrid::hideInactive);
    c.method("Reposition", &UIGrid::Reposition);
}

std::vector<Transform*> UIGrid::GetChildList() const {
    std::vector<Transform*> list;
    for (Transform* child : transform()->children())
        if (!hideInactive || child->gameObject()->activeSelf()) list.push_back(child);
    // Stable sorts keep children with equal keys in their hierarchy order, so repeated layouts do
    // not swap them.
    switch (sorting) {
        case Sorting::Alphabetic:
            std::stable_sort(list.begin(), list.end(),
                             [](Transform* a, Transform* b) { return a->name() < b->name(); });
            break;
        case Sorting::Horizontal:
            std::stable_sort(list.begin(), list.end(),
                             [](Transform* a, Transform* b) { return a->localPosition().x < b->localPosition().x; });
            break;
        case Sorting::Vertical:
            // Local y grows upwards, so the larger y comes first and the list runs from top to
            // bottom.
            std::stable_sort(list.begin(), list.end(),
                             [](Transform* a, Transform* b) { return a->localPosition().y > b->localPosition().y; });
            break;
        case Sorting::Custom:
            if (onCustomSort) std::stable_sort(list.begin(), list.end(), onCustomSort);
            break;
        case Sorting::None:
            break;
    }
    return list;
}

void UIGrid::Reposition() {
    const std::vector<Transform*> list = GetChildList();
    int x = 0;
    int y = 0;
    int maxX = 0;
    int maxY = 0;
    std::vector<Vector3> targets;
    targets.reserve(list.size());
    for (Transform* t : list) {
        const float depth = t->localPosition().z;
        // x counts cells along a line and y counts lines, in both arrangements. With maxPerLine 3
        // and 200 by 200 cells, the fourth child has x 0 and y 1: (0, -200) when Horizontal, (200,
        // 0) when Vertical.
        const Vector3 pos =
            arrangement == Arrangement::Horizontal
                ? Vector3(cellWidth * static_cast<float>(x), -cellHeight * static_cast<float>(y), depth)
                : Vector3(cellWidth * static_cast<float>(y), -cellHeight * static_cast<float>(x), depth);
        targets.push_back(pos);
        maxX = std::max(maxX, x);
        maxY = std::max(maxY, y);
        // x is incremented even when maxPerLine is 0, so a single line keeps growing.
        if (++x >= maxPerLine && maxPerLine > 0) {
            x = 0;
            ++y;
        }
    }
    if (pivot != UIWidget::Pivot::TopLeft) {
        const Vector2 po = UIWidget::PivotOffset(pivot);
        float fx = 0.0f;
        float fy = 0.0f;
        if (arrangement == Arrangement::Horizontal) {
            // The extent runs between cell origins, without the last cell's own width. With maxX
            // 2, cellWidth 200 and po.x 0.5, fx is 200, so columns 0, 200 and 400 move to -200, 0
            // and 200.
            fx = Mathf::Lerp(0.0f, static_cast<float>(maxX) * cellWidth, po.x);
            fy = Mathf::Lerp(-static_cast<float>(maxY) * cellHeight, 0.0f, po.y);
        } else {
            fx = Mathf::Lerp(0.0f, static_cast<float>(maxY) * cellWidth, po.x);
            fy = Mathf::Lerp(-static_cast<float>(maxX) * cellHeight, 0.0f, po.y);
        }
        for (Vector3& pos : targets) {
            pos.x -= fx;
            pos.y -= fy;
        }
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (animateSmoothly)
            SpringPosition::Begin(list[i]->gameObject(), targets[i], 15.0f);
        else
            list[i]->setLocalPosition(targets[i]);
    }
    // Cleared before the callback, so an onReposition handler can ask for another layout and
    // Update will still see the request.
    repositionNow_ = false;
    if (onReposition) onReposition();
}

void UIGrid::Start() {
    // The first layout is never animated.
    const bool smooth = animateSmoothly;
    animateSmoothly = false;
    Reposition();
    animateSmoothly = smooth;
}

void UIGrid::Update() {
    if (repositionNow_) Reposition();
}

}  // namespace engine
