#pragma once
// UIBasicSprite: the base of the image widgets (sprites from an atlas, plain textures): how the
// image fills the rectangle, and how much of it shows (progress bars set the fill amount).

#include "engine/widgetkit/UIWidget.h"

namespace engine {

class UIBasicSprite : public UIWidget {
public:
    enum class Type { Simple, Sliced, Tiled, Filled, Advanced };
    enum class FillDirection { Horizontal, Vertical, Radial90, Radial180, Radial360 };

    static void Describe(reflection::ClassBuilder<UIBasicSprite, UIWidget>& c);
    UIBasicSprite() = default;
    UIBasicSprite(const UIBasicSprite&) = default;

    Type type = Type::Simple;
    FillDirection fillDirection = FillDirection::Horizontal;
    bool invert = false;

    float fillAmount() const noexcept { return fillAmount_; }
    void setFillAmount(float value);

private:
    float fillAmount_ = 1.0f;
};

}  // namespace engine
