#pragma once
// UITable: lays its children out by the size of their widgets: `columns` per row (0: one row),
// each cell as wide as the widest of its column and as high as the highest of its row, with
// `padding` around every cell; rows go down (or up).

#include <functional>
#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/math/Vector2.h"
#include "engine/widgetkit/UIWidget.h"

namespace engine {

class Transform;

class UITable : public MonoBehaviour {
public:
    enum class Direction { Down, Up };
    enum class Sorting { None, Alphabetic, Custom };

    static void Describe(reflection::ClassBuilder<UITable, MonoBehaviour>& c);
    UITable() = default;
    UITable(const UITable&) = default;

    int columns = 0;
    Direction direction = Direction::Down;
    Sorting sorting = Sorting::None;
    UIWidget::Pivot pivot = UIWidget::Pivot::TopLeft;
    UIWidget::Pivot cellAlignment = UIWidget::Pivot::TopLeft;
    bool hideInactive = true;
    Vector2 padding = Vector2::zero;
    std::function<bool(Transform*, Transform*)> onCustomSort;
    std::function<void()> onReposition;

    void setRepositionNow(bool value) noexcept { repositionNow_ = value; }
    std::vector<Transform*> GetChildList() const;
    void Reposition();

    void Start() override;
    void LateUpdate() override;

private:
    bool repositionNow_ = false;
};

}  // namespace engine
