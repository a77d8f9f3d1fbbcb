#pragma once
// The movement stick drawn by the widget kit: its knob and background colours are their widgets'
// colours; its travel is the drag bounds' own, as for the renderer form.

#include "engine/core/Ref.h"
#include "engine/reflection/ClassBuilder.h"
#include "engine/widgetkit/UIWidget.h"
#include "player/touch/fp_TouchJoystick.h"

namespace fp {

class fp_WidgetTouchJoystick : public fp_TouchJoystick {
public:
    static void Describe(engine::reflection::ClassBuilder<fp_WidgetTouchJoystick, fp_TouchJoystick>&) {}

    engine::Ref<engine::UIWidget> KnobWidget;
    engine::Ref<engine::UIWidget> BackWidget;

    // Through 8 bits a channel, as the renderer form; clear without a widget.
    engine::Color KnobColor() override;
    void setKnobColor(engine::Color value) override;
    engine::Color BackgroundColor() override;
    void setBackgroundColor(engine::Color value) override;
    void Start() override;

private:
    void FindWidgets();
};

}  // namespace fp
