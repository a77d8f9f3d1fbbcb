#pragma once
// The aim-assist crosshair drawn by the widget kit: the crosshair is a sprite whose image is
// chosen by name and whose colour is tweened on its widget.

#include "engine/core/Ref.h"
#include "engine/reflection/ClassBuilder.h"
#include "engine/render/Texture.h"
#include "engine/widgetkit/UIWidget.h"
#include "player/touch/fp_TouchAimAssist.h"

namespace fp {

class fp_WidgetTouchAimAssist : public fp_TouchAimAssist {
public:
    static void Describe(engine::reflection::ClassBuilder<fp_WidgetTouchAimAssist, fp_TouchAimAssist>& c);

    // The crosshair shown at start; an image is shown by giving the sprite its name.
    engine::Ref<engine::Texture> DefaultCrosshair;
    engine::Ref<engine::UIWidget> CrosshairWidget;
    engine::Ref<engine::Texture> CurrentCrosshair;

    void Start() override;
    void ApplyColor() override;
    engine::Texture* get_Value_Crosshair() override { return CurrentCrosshair.get(); }
    void set_Value_Crosshair(engine::Texture* texture) override;

private:
    void ShowImage(engine::Texture* texture);
};

}  // namespace fp
