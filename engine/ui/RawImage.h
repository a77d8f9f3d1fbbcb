#pragma once
// RawImage: a canvas graphic showing a texture, or the part of it given by uvRect.

#include "engine/core/Ref.h"
#include "engine/math/Rect.h"
#include "engine/render/Texture.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/MaskableGraphic.h"

namespace engine {

class RawImage : public MaskableGraphic, public ILayoutElement {
public:
    RawImage() = default;
    RawImage(const RawImage&) = default;
    static void Describe(reflection::ClassBuilder<RawImage, MaskableGraphic>& c);

    Texture* texture() const noexcept { return texture_.get(); }
    void setTexture(Texture* value);
    Rect uvRect() const noexcept { return uvRect_; }
    void setUvRect(Rect value);
    // The texture's size times the part uvRect shows.
    void SetNativeSize();

    float minWidth() const override { return 0.0f; }
    float preferredWidth() const override;
    float flexibleWidth() const override { return -1.0f; }
    float minHeight() const override { return 0.0f; }
    float preferredHeight() const override;
    float flexibleHeight() const override { return -1.0f; }
    int layoutPriority() const override { return 0; }

private:
    Ref<Texture> texture_;
    Rect uvRect_{0.0f, 0.0f, 1.0f, 1.0f};
};

}  // namespace engine
