#pragma once
// Edges of a control held against other controls.

#include "engine/core/Ref.h"

namespace dialogue {

class GUIControl;

struct Fit {
    engine::Ref<GUIControl> above;
    engine::Ref<GUIControl> below;
    engine::Ref<GUIControl> leftOf;
    engine::Ref<GUIControl> rightOf;
    // On: the constrained edge moves to touch the other control. Off: the whole control moves.
    bool expandToFit = true;

    bool IsActive() const { return above || below || leftOf || rightOf; }
};

}  // namespace dialogue
