#pragma once
// TweenAlpha: tweens the alpha of the widget (or else the panel) on its object.

#include "engine/widgetkit/UITweener.h"

namespace engine {

class TweenAlpha : public UITweener {
public:
    static void Describe(reflection::ClassBuilder<TweenAlpha, UITweener>& c);
    TweenAlpha() = default;
    TweenAlpha(const TweenAlpha&) = default;

    float from = 1.0f;
    float to = 1.0f;

    float value() const;
    void setValue(float value);

    // Tweens the object's alpha from its current value to `target` over `duration` (at once when
    // the duration is 0 or less).
    static TweenAlpha* Begin(GameObject* go, float duration, float target);

    // The current value becomes the start or the end.
    void SetStartToCurrentValue() { from = value(); }
    void SetEndToCurrentValue() { to = value(); }

protected:
    void OnUpdate(float factor, bool isFinished) override;
};

}  // namespace engine
