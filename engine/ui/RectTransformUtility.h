#pragma once
// Conversions between screen points and RectTransforms. Screen points are pixels from the
// bottom left. A null camera means a screen-space overlay canvas, whose world units are screen
// pixels.

#include "engine/math/Ray.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class Camera;
class RectTransform;

class RectTransformUtility {
public:
    static bool RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screenPoint, Camera* cam = nullptr);
    // The point on the rect's plane under the screen point; false when the plane is not met.
    static bool ScreenPointToWorldPointInRectangle(const RectTransform* rect, Vector2 screenPoint, Camera* cam,
                                                   Vector3& worldPoint);
    // The same point in the rect's own space.
    static bool ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screenPoint, Camera* cam,
                                                   Vector2& localPoint);
    static Vector2 WorldToScreenPoint(Camera* cam, Vector3 worldPoint);
    static Ray ScreenPointToRay(Camera* cam, Vector2 screenPoint);
};

}  // namespace engine
