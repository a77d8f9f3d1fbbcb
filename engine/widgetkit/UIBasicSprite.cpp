/*
 * Exposes the fill settings to reflection; fillAmount goes through its setter there too, so it
 * stays within 0 to 1.
 */
#include "engine/widgetkit/UIBasicSprite.h"

#include "engine/math/Mathf.h"
#include "engine/reflection/ClassBuilder.h"

namespace engine {

void UIBasicSprite::Describe(reflection::ClassBuilder<UIBasicSprite, UIWidget>& c) {
    c.property("fillAmount", &UIBasicSprite::fillAmount, &UIBasicSprite::setFillAmount);
    c.field("invert", &UIBasicSprite::invert);
}

void UIBasicSprite::setFillAmount(float value) { fillAmount_ = Mathf::Clamp01(value); }

}  // namespace engine
