/*
 * Looks the sprite up by name in the atlas on each request, so name and atlas can be set in either
 * order.
 */
#include "engine/widgetkit/UISprite.h"

#include "engine/reflection/ClassBuilder.h"

namespace engine {

void UISprite::Describe(reflection::ClassBuilder<UISprite, UIBasicSprite>& c) {
    c.property("spriteName", &UISprite::spriteName, &UISprite::setSpriteName);
    c.field("atlas", &UISprite::atlas_);
}

const UIAtlas::SpriteData* UISprite::GetAtlasSprite() const {
    const UIAtlas* a = atlas_.get();
    return a != nullptr ? a->GetSprite(spriteName_) : nullptr;
}

void UISprite::MakePixelPerfect() {
    UIWidget::MakePixelPerfect();
    if (type != Type::Simple && type != Type::Filled) return;
    // Runs after the base method so that the sprite's size wins; without a sprite the base result
    // stands.
    if (const UIAtlas::SpriteData* s = GetAtlasSprite()) {
        setWidth(s->width);
        setHeight(s->height);
    }
}

}  // namespace engine
