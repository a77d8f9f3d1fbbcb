#pragma once
// UISprite: a widget showing one sprite of an atlas, chosen by name.

#include <string>

#include "engine/core/Ref.h"
#include "engine/widgetkit/UIAtlas.h"
#include "engine/widgetkit/UIBasicSprite.h"

namespace engine {

class UISprite : public UIBasicSprite {
public:
    static void Describe(reflection::ClassBuilder<UISprite, UIBasicSprite>& c);
    UISprite() = default;
    UISprite(const UISprite&) = default;

    const std::string& spriteName() const noexcept { return spriteName_; }
    void setSpriteName(std::string value) { spriteName_ = std::move(value); }
    UIAtlas* atlas() const noexcept { return atlas_.get(); }
    void setAtlas(UIAtlas* value) noexcept { atlas_ = value; }
    // The atlas entry of the sprite name; null without an atlas or such a sprite.
    const UIAtlas::SpriteData* GetAtlasSprite() const;

    // Sizes the widget to its sprite's pixels (Simple and Filled sprites only, as the kit does).
    void MakePixelPerfect() override;

private:
    std::string spriteName_;
    Ref<UIAtlas> atlas_;
};

}  // namespace engine
