#include "engine/widgetkit/UITexture.h"

#include "engine/reflection/ClassBuilder.h"

namespace engine {

void UITexture::Describe(reflection::ClassBuilder<UITexture, UIBasicSprite>& c) {
    c.property("mainTexture", &UITexture::mainTexture, &UITexture::setMainTexture);
}

void UITexture::MakePixelPerfect() {
    UIWidget::MakePixelPerfect();
    if (type != Type::Simple && type != Type::Filled) return;
    if (const Texture* t = mainTexture_.get()) {
        setWidth(t->width());
        setHeight(t->height());
    }
}

}  // namespace engine
