#pragma once
// TweenScale: tweens the object's local scale.

#include "engine/math/Vector3.h"
#include "engine/widgetkit/UITweener.h"

namespace engine {

class TweenScale : public UITweener {
public:
    static void Describe(reflection::ClassBuilder<TweenScale, UITweener>& c);
    TweenScale() = default;
    TweenScale(const TweenScale&) = default;

    Vector3 from = Vector3::one;
    Vector3 to = Vector3::one;

    Vector3 value() const;
    void setValue(const Vector3& value);

    // Tweens the object's local scale from its current value to `target` over `duration` (at once when
    // the duration is 0 or less).
    static TweenScale* Begin(GameObject* go, float duration, const Vector3& target);

    // The current value becomes the start or the end.
    void SetStartToCurrentValue() { from = value(); }
    void SetEndToCurrentValue() { to = value(); }

protected:
    void OnUpdate(float factor, bool isFinished) override;
};

}  // namespace engine
