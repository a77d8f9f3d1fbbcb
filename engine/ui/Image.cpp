#include "engine/ui/Image.h"

#include "engine/math/Mathf.h"
#include "engine/reflection/ClassBuilder.h"

namespace engine {

void Image::Describe(reflection::ClassBuilder<Image, MaskableGraphic>&) {}

void Image::setType(Type value) {
    type_ = value;
    SetVerticesDirty();
}

void Image::setFillAmount(float value) {
    fillAmount_ = Mathf::Clamp01(value);
    SetVerticesDirty();
}

// The build has no Sprite class to measure yet: an image without a sprite has no native size.
void Image::SetNativeSize() {}
float Image::preferredWidth() const { return 0.0f; }
float Image::preferredHeight() const { return 0.0f; }

bool Image::IsRaycastLocationValid(Vector2, Camera*) { return true; }

}  // namespace engine
