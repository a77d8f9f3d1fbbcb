#pragma once
// UIGrid: lays its children out in cells of a fixed size, row by row (Horizontal: maxPerLine
// cells across, then the next row below) or column by column (Vertical), from the top left; the
// pivot shifts the whole block. Repositions at start and whenever asked.

#include <functional>
#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/widgetkit/UIWidget.h"

namespace engine {

class Transform;

class UIGrid : public MonoBehaviour {
public:
    enum class Arrangement { Horizontal, Vertical };
    enum class Sorting { None, Alphabetic, Horizontal, Vertical, Custom };

    static void Describe(reflection::ClassBuilder<UIGrid, MonoBehaviour>& c);
    UIGrid() = default;
    UIGrid(const UIGrid&) = default;

    Arrangement arrangement = Arrangement::Horizontal;
    Sorting sorting = Sorting::None;
    UIWidget::Pivot pivot = UIWidget::Pivot::TopLeft;
    // Cells per row (Horizontal) or per column (Vertical); 0: one line.
    int maxPerLine = 0;
    float cellWidth = 200.0f;
    float cellHeight = 200.0f;
    // Children spring to their cells instead of jumping.
    bool animateSmoothly = false;
    bool hideInactive = false;
    // Custom sorting: true when the first child goes before the second.
    std::function<bool(Transform*, Transform*)> onCustomSort;
    // Called after each reposition.
    std::function<void()> onReposition;

    // Reposition at the next frame.
    void setRepositionNow(bool value) noexcept { repositionNow_ = value; }
    // The children laid out, in order.
    std::vector<Transform*> GetChildList() const;
    void Reposition();

    void Start() override;
    void Update() override;

private:
    bool repositionNow_ = false;
};

}  // namespace engine
