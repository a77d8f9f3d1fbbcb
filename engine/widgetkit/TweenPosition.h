#pragma once
// TweenPosition: tweens the object's position (local unless worldSpace).

#include "engine/math/Vector3.h"
#include "engine/widgetkit/UITweener.h"

namespace engine {

class TweenPosition : public UITweener {
public:
    static void Describe(reflection::ClassBuilder<TweenPosition, UITweener>& c);
    TweenPosition() = default;
    TweenPosition(const TweenPosition&) = default;

    Vector3 from;
    Vector3 to;
    bool worldSpace = false;
    Vector3 value() const;
    void setValue(const Vector3& value);

    // Tweens the object's position from its current value to `target` over `duration` (at once when
    // the duration is 0 or less).
    static TweenPosition* Begin(GameObject* go, float duration, const Vector3& target);

    // The current value becomes the start or the end.
    void SetStartToCurrentValue() { from = value(); }
    void SetEndToCurrentValue() { to = value(); }

protected:
    void OnUpdate(float factor, bool isFinished) override;
};

}  // namespace engine
