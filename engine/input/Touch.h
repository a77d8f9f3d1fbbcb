#pragma once
// One finger on the screen in the current frame, as the engine reports it.

#include "engine/math/Vector2.h"

namespace engine {

enum class TouchPhase { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };
enum class TouchType { Direct = 0, Indirect = 1, Stylus = 2 };

struct Touch {
    int fingerId = 0;
    Vector2 position;
    Vector2 rawPosition;
    Vector2 deltaPosition;   // since the previous frame
    float deltaTime = 0.0f;  // real seconds since the touch last changed
    int tapCount = 1;
    TouchPhase phase = TouchPhase::Began;
    TouchType type = TouchType::Direct;
    float pressure = 1.0f;
    float maximumPossiblePressure = 1.0f;
    float radius = 0.0f;
    float radiusVariance = 0.0f;
    float altitudeAngle = 0.0f;
    float azimuthAngle = 0.0f;
};

}  // namespace engine
