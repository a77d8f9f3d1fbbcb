/*
 * Stores how an image is drawn and takes its native and preferred size from the sprite currently
 * shown, the override if one is set and the plain sprite otherwise.
 */
#include "engine/ui/Image.h"

#include "engine/math/Mathf.h"
#include "engine/reflection/ClassBuilder.h"
#include "engine/render/Sprite.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Image::Describe(reflection::ClassBuilder<Image, MaskableGraphic>&) {}

void Image::setType(Type value) {
    type_ = value;
    SetVerticesDirty();
}

void Image::setFillAmount(float value) {
    // Clamping here keeps the stored amount in range: 1.5 becomes 1 and -0.2 becomes 0.
    fillAmount_ = Mathf::Clamp01(value);
    SetVerticesDirty();
}

// The sprite's size in pixels; an image without a sprite has no native size.
void Image::SetNativeSize() {
    const Sprite* s = overrideSprite();
    RectTransform* rt = GetComponent<RectTransform>();
    // Both the sprite and the rect transform are needed, so without either the size and the dirty
    // count stay as they were.
    if (!s || !rt) return;
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, s->rect().width);
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, s->rect().height);
    SetAllDirty();
}
float Image::preferredWidth() const { return overrideSprite() ? overrideSprite()->rect().width : 0.0f; }
float Image::preferredHeight() const { return overrideSprite() ? overrideSprite()->rect().height : 0.0f; }

bool Image::IsRaycastLocationValid(Vector2, Camera*) { return true; }

}  // namespace engine
