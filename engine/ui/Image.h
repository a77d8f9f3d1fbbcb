/*
 * Holds the state of a sprite image: two sprite references, the way the sprite fills the rect, and
 * the sizes reported to layout. Readers go through overrideSprite(), which prefers the override
 * and falls back to the plain sprite, so clearing the override brings the plain one back. Setting
 * either sprite marks the whole graphic dirty.
 */
#pragma once
// Image: a canvas graphic showing a sprite, whole, sliced, tiled or filled to an amount.
// Sprites come from the rendering side (engine/render/Sprite.h).

#include <cstddef>

#include "engine/core/Ref.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/MaskableGraphic.h"

namespace engine {

class Sprite;

class Image : public MaskableGraphic, public ILayoutElement, public ICanvasRaycastFilter {
public:
    enum class Type { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
    // The sweep used when the type is Filled. The values are written out, so reordering the names
    // does not change the numbers.
    enum class FillMethod { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };

    Image() = default;
    Image(const Image&) = default;
    static void Describe(reflection::ClassBuilder<Image, MaskableGraphic>& c);

    Sprite* sprite() const noexcept { return sprite_.get(); }
    // Takes a raw pointer of a type from which a Ref<Sprite> can be built. A bare nullptr gives no
    // type to deduce S from, which is why the nullptr_t overload exists beside it.
    template <class S>
    void setSprite(S* value) {
        sprite_ = Ref<Sprite>(value);
        SetAllDirty();
    }
    void setSprite(std::nullptr_t) {
        sprite_.reset();
        SetAllDirty();
    }
    void setSprite(const Ref<Sprite>& value) {
        sprite_ = value;
        SetAllDirty();
    }
    // Shown instead of the sprite while set (a selectable's sprite swap).
    Sprite* overrideSprite() const noexcept { return overrideSprite_ ? overrideSprite_.get() : sprite_.get(); }
    template <class S>
    void setOverrideSprite(S* value) {
        overrideSprite_ = Ref<Sprite>(value);
        SetAllDirty();
    }
    // Ends the override. sprite_ was never touched by it, so it is shown again at once.
    void setOverrideSprite(std::nullptr_t) {
        overrideSprite_.reset();
        SetAllDirty();
    }
    void setOverrideSprite(const Ref<Sprite>& value) {
        overrideSprite_ = value;
        SetAllDirty();
    }
    // True when either reference is set, since it asks for the sprite actually shown.
    bool hasSprite() const noexcept { return overrideSprite() != nullptr; }

    Type type() const noexcept { return type_; }
    void setType(Type value);
    bool preserveAspect() const noexcept { return preserveAspect_; }
    void setPreserveAspect(bool value) noexcept { preserveAspect_ = value; }
    bool fillCenter() const noexcept { return fillCenter_; }
    void setFillCenter(bool value) noexcept { fillCenter_ = value; }
    FillMethod fillMethod() const noexcept { return fillMethod_; }
    void setFillMethod(FillMethod value) noexcept { fillMethod_ = value; }
    // Kept within 0..1.
    float fillAmount() const noexcept { return fillAmount_; }
    void setFillAmount(float value);
    bool fillClockwise() const noexcept { return fillClockwise_; }
    void setFillClockwise(bool value) noexcept { fillClockwise_ = value; }
    int fillOrigin() const noexcept { return fillOrigin_; }
    // Kept as a plain int and not checked against the fill method.
    void setFillOrigin(int value) noexcept { fillOrigin_ = value; }
    float alphaHitTestMinimumThreshold() const noexcept { return alphaHitTestMinimumThreshold_; }
    void setAlphaHitTestMinimumThreshold(float value) noexcept { alphaHitTestMinimumThreshold_ = value; }

    // The size of the sprite in canvas units; nothing without a sprite.
    void SetNativeSize();

    float minWidth() const override { return 0.0f; }
    // Width of the shown sprite's rect, or 0 without a sprite. The minimum stays 0, so the image
    // does not demand that width.
    float preferredWidth() const override;
    float flexibleWidth() const override { return -1.0f; }
    float minHeight() const override { return 0.0f; }
    float preferredHeight() const override;
    float flexibleHeight() const override { return -1.0f; }
    int layoutPriority() const override { return 0; }

    // Without an alpha test every point of the rect hits.
    bool IsRaycastLocationValid(Vector2 screenPoint, Camera* eventCamera) override;

private:
    Ref<Sprite> sprite_;
    // While null, overrideSprite() answers with sprite_.
    Ref<Sprite> overrideSprite_;
    Type type_ = Type::Simple;
    bool preserveAspect_ = false;
    bool fillCenter_ = true;
    FillMethod fillMethod_ = FillMethod::Radial360;
    // Starts at 1, the whole sprite, so switching the type to Filled changes nothing until an
    // amount is set.
    float fillAmount_ = 1.0f;
    bool fillClockwise_ = true;
    int fillOrigin_ = 0;
    float alphaHitTestMinimumThreshold_ = 0.0f;
};

}  // namespace engine
