#pragma once
// Mask: shows its children only inside its own rectangle (and lets the pointer reach them only
// there). Its own graphic shows unless showMaskGraphic is off. RectMask2D clips the same way
// without needing a graphic.

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class Graphic;

class Mask : public UIBehaviour, public ICanvasRaycastFilter {
public:
    Mask() = default;
    Mask(const Mask&) = default;
    static void Describe(reflection::ClassBuilder<Mask, UIBehaviour>& c);

    bool showMaskGraphic() const noexcept { return showMaskGraphic_; }
    void setShowMaskGraphic(bool value) noexcept { showMaskGraphic_ = value; }
    // The graphic on the mask's object, which gives the mask its shape.
    Graphic* graphic() const;
    bool MaskEnabled() const;

    bool IsRaycastLocationValid(Vector2 screenPoint, Camera* eventCamera) override;

private:
    bool showMaskGraphic_ = true;
};

class RectMask2D : public UIBehaviour, public ICanvasRaycastFilter {
public:
    RectMask2D() = default;
    RectMask2D(const RectMask2D&) = default;
    static void Describe(reflection::ClassBuilder<RectMask2D, UIBehaviour>& c);

    // The clipping rectangle, in the canvas's coordinates (world units for an overlay).
    Rect canvasRect() const;

    bool IsRaycastLocationValid(Vector2 screenPoint, Camera* eventCamera) override;
};

}  // namespace engine
