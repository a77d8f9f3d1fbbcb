/*
 * Sizes and refreshes a graphic that shows a texture; its setters mark what has to be rebuilt.
 */
#include "engine/ui/RawImage.h"

#include "engine/reflection/ClassBuilder.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void RawImage::Describe(reflection::ClassBuilder<RawImage, MaskableGraphic>& c) {
    c.field("texture", &RawImage::texture_);
}

void RawImage::setTexture(Texture* value) {
    texture_ = Ref<Texture>(value);
    SetAllDirty();
}

void RawImage::setUvRect(Rect value) {
    uvRect_ = value;
    SetVerticesDirty();
}

void RawImage::SetNativeSize() {
    Texture* t = texture_.get();
    if (!t) return;
    RectTransform* rt = rectTransform();
    // With the anchors together the parent's size adds nothing, so sizeDelta is the whole size: a
    // 256x128 texture with half its width shown gives 128x128.
    rt->setAnchorMax(rt->anchorMin());
    rt->setSizeDelta(
        Vector2(static_cast<float>(t->width()) * uvRect_.width, static_cast<float>(t->height()) * uvRect_.height));
}

// Without a texture this is 0, which still counts as a value in the layout, unlike -1.
float RawImage::preferredWidth() const {
    return texture_ ? static_cast<float>(texture_->width()) * uvRect_.width : 0.0f;
}

float RawImage::preferredHeight() const {
    return texture_ ? static_cast<float>(texture_->height()) * uvRect_.height : 0.0f;
}

}  // namespace engine
