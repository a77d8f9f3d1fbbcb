#pragma once
// Moves on a control laid along one axis (sliders, scrollbars): a move along the axis with no
// neighbour that way changes the value by a step; any other move navigates.

#include <optional>

#include "engine/ui/EventData.h"

namespace engine {

class Selectable;

namespace detail {

// The signed change a move makes to the value of `control`, or nullopt when it navigates instead.
// `axis` is 0 for horizontal, 1 for vertical; `reverse` when the value grows left or down.
std::optional<float> AxisMoveStep(const Selectable& control, MoveDirection direction, int axis, bool reverse,
                                  float step);

}  // namespace detail
}  // namespace engine
