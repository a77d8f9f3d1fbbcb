#pragma once
// How a selectable hands the selection on: Automatic finds the nearest selectable in the
// direction of the move (Horizontal and Vertical only along their axis); Explicit uses the four
// selectables given; None keeps it.

#include "engine/core/Ref.h"

namespace engine {

class Selectable;

struct Navigation {
    // Flags: Automatic is Horizontal and Vertical together.
    enum class Mode { None = 0, Horizontal = 1, Vertical = 2, Automatic = 3, Explicit = 4 };

    Mode mode = Mode::Automatic;
    Ref<Selectable> selectOnUp;
    Ref<Selectable> selectOnDown;
    Ref<Selectable> selectOnLeft;
    Ref<Selectable> selectOnRight;

    static Navigation defaultNavigation() { return Navigation{}; }
};

}  // namespace engine
