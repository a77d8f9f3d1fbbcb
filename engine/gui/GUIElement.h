#pragma once
// GUIElement: a legacy on-screen element (a button image, say) with a rectangle in screen pixels,
// bottom-left origin as touches and the mouse report positions. Nothing is drawn here; HitTest
// tells whether a screen point falls on it.

#include "engine/core/Behaviour.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class GUIElement final : public Behaviour {
public:
    static void Describe(reflection::ClassBuilder<GUIElement, Behaviour>& c);
    GUIElement() = default;
    GUIElement(const GUIElement&) = default;

    Rect pixelRect() const noexcept { return pixelRect_; }
    void setPixelRect(Rect value) noexcept { pixelRect_ = value; }

    // On the rectangle (its min edges in, its max edges out) and shown: an element switched off or
    // on an inactive object is not there to be touched. Only x and y of the point count.
    bool HitTest(Vector3 screenPosition) const noexcept;
    bool HitTest(Vector2 screenPosition) const noexcept { return HitTest(Vector3(screenPosition.x, screenPosition.y, 0)); }

private:
    Rect pixelRect_;
};

}  // namespace engine
