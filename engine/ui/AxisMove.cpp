/*
 * Decides whether a directional move changes a control's value or passes to a neighbour, by asking
 * the control for a selectable on that side.
 */
#include "engine/ui/AxisMove.h"

#include "engine/ui/Selectable.h"

namespace engine::detail {

// With step 0.1 and reverse set, an unblocked Right returns -0.1 and Left returns 0.1.
std::optional<float> AxisMoveStep(const Selectable& control, MoveDirection direction, int axis, bool reverse,
                                  float step) {
    const bool horizontal = axis == 0;
    // Right and up raise the value unless the control runs the other way.
    const float up = reverse ? -step : step;
    switch (direction) {
        case MoveDirection::Left:
            if (horizontal && !control.FindSelectableOnLeft()) return -up;
            break;
        case MoveDirection::Right:
            if (horizontal && !control.FindSelectableOnRight()) return up;
            break;
        case MoveDirection::Up:
            if (!horizontal && !control.FindSelectableOnUp()) return up;
            break;
        case MoveDirection::Down:
            if (!horizontal && !control.FindSelectableOnDown()) return -up;
            break;
        case MoveDirection::None:
            // Zero, not nullopt: no direction means no change, and no navigation either.
            return 0.0f;
    }
    return std::nullopt;
}

}  // namespace engine::detail
