#pragma once
// UITexture: a widget showing a whole texture.

#include "engine/core/Ref.h"
#include "engine/render/Texture.h"
#include "engine/widgetkit/UIBasicSprite.h"

namespace engine {

class UITexture : public UIBasicSprite {
public:
    static void Describe(reflection::ClassBuilder<UITexture, UIBasicSprite>& c);
    UITexture() = default;
    UITexture(const UITexture&) = default;

    Texture* mainTexture() const noexcept { return mainTexture_.get(); }
    void setMainTexture(Texture* value) noexcept { mainTexture_ = value; }

    // Sizes the widget to the texture's pixels.
    void MakePixelPerfect() override;

private:
    Ref<Texture> mainTexture_;
};

}  // namespace engine
