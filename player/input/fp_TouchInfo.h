#pragma once
// The touch record handed to touch controls: which finger, where on the screen, and how far it
// moved since the previous frame. Filled by the mobile input manager.

#include "engine/math/Vector2.h"

namespace fp {

struct fp_TouchInfo {
    int FingerId = 0;
    engine::Vector2 Position;
    engine::Vector2 DeltaPosition;
};

}  // namespace fp
