#pragma once
// TweenColor: tweens the colour of the widget on its object.

#include "engine/math/Color.h"
#include "engine/widgetkit/UITweener.h"

namespace engine {

class TweenColor : public UITweener {
public:
    static void Describe(reflection::ClassBuilder<TweenColor, UITweener>& c);
    TweenColor() = default;
    TweenColor(const TweenColor&) = default;

    Color from = Color::white;
    Color to = Color::white;

    Color value() const;
    void setValue(const Color& value);

    // Tweens the object's widget colour from its current value to `target` over `duration` (at once when
    // the duration is 0 or less).
    static TweenColor* Begin(GameObject* go, float duration, const Color& target);

    // The current value becomes the start or the end.
    void SetStartToCurrentValue() { from = value(); }
    void SetEndToCurrentValue() { to = value(); }

protected:
    void OnUpdate(float factor, bool isFinished) override;
};

}  // namespace engine
