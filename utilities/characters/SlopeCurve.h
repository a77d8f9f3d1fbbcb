#pragma once
// Speed factor by ground slope in degrees (uphill positive): full speed down to level, none
// straight up, 0.5 at 45 degrees. Keys made from time and value alone, so every tangent is 0.

#include "engine/math/AnimationCurve.h"

namespace utilities {

inline engine::AnimationCurve DefaultSlopeCurve() {
    return engine::AnimationCurve{engine::Keyframe(-90.0f, 1.0f), engine::Keyframe(0.0f, 1.0f),
                                  engine::Keyframe(90.0f, 0.0f)};
}

}  // namespace utilities
