#pragma once
// UISlider: a progress bar the player drags: pressing on its object, and dragging after, sets the
// value from where the pointer meets the background widget (else the foreground, else the
// slider's own widget).

#include "engine/math/Vector2.h"
#include "engine/widgetkit/UIProgressBar.h"

namespace engine {

class UISlider : public UIProgressBar {
public:
    static void Describe(reflection::ClassBuilder<UISlider, UIProgressBar>& c);
    UISlider() = default;
    UISlider(const UISlider&) = default;

    // The value a screen point stands for, through the event camera; the current value when the
    // point misses the slider's plane.
    float ScreenToValue(const Vector2& screenPosition) const;

    void OnPress(bool isPressed);
    void OnDrag(Vector2 delta);
};

}  // namespace engine
