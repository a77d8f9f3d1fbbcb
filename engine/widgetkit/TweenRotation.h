#pragma once
// TweenRotation: tweens the local rotation between two sets of Euler angles (each angle lerped,
// or with quaternionLerp a spherical lerp between the two rotations).

#include "engine/math/Vector3.h"
#include "engine/widgetkit/UITweener.h"

namespace engine {

class TweenRotation : public UITweener {
public:
    static void Describe(reflection::ClassBuilder<TweenRotation, UITweener>& c);
    TweenRotation() = default;
    TweenRotation(const TweenRotation&) = default;

    Vector3 from;
    Vector3 to;
    bool quaternionLerp = false;
    Vector3 value() const;  // the local Euler angles
    void setValue(const Vector3& value);

    // Tweens the local rotation (Euler angles) from its current value to `target` over `duration`
    // (at once when the duration is 0 or less).
    static TweenRotation* Begin(GameObject* go, float duration, const Vector3& target);

    // The current value becomes the start or the end.
    void SetStartToCurrentValue() { from = value(); }
    void SetEndToCurrentValue() { to = value(); }

protected:
    void OnUpdate(float factor, bool isFinished) override;
};

}  // namespace engine
