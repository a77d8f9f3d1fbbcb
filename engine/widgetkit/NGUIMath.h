#pragma once
// The kit's layout arithmetic: widget bounds of a subtree and the frame-rate independent spring.

#include "engine/math/Bounds.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class Transform;

class NGUIMath {
public:
    // Bounds of the corners of every enabled widget at or below `content`, in `relativeTo`'s space.
    // Inactive objects are passed over unless `considerInactive`; with it, disabled widgets count too.
    // Zero bounds when there is no widget.
    static Bounds CalculateRelativeWidgetBounds(const Transform* relativeTo, const Transform* content,
                                                bool considerInactive = false);
    static Bounds CalculateRelativeWidgetBounds(const Transform* trans) {
        return CalculateRelativeWidgetBounds(trans, trans);
    }

    // Part of the way to the target a spring covers in deltaTime: one millisecond step after
    // another (deltaTime capped at 1 s, rounded to whole milliseconds), each a lerp by
    // strength x 0.001.
    static float SpringLerp(float strength, float deltaTime);
    static float SpringLerp(float from, float to, float strength, float deltaTime);
    static Vector2 SpringLerp(const Vector2& from, const Vector2& to, float strength, float deltaTime);
    static Vector3 SpringLerp(const Vector3& from, const Vector3& to, float strength, float deltaTime);
};

}  // namespace engine
