/*
 * Gives the touch stick its knob and background colours by reading and writing the colours of two
 * widgets. Every accessor looks the widgets up first, so a colour asked for before Start still
 * reaches its widget.
 */
#include "player/input/fp_WidgetTouchJoystick.h"

#include "engine/core/GameObject.h"

namespace fp {

using engine::Color;

namespace {

Color Read(const engine::UIWidget* widget) { return widget ? fp_TouchJoystick::Quantised(widget->color()) : Color::clear; }

void Write(engine::UIWidget* widget, Color value) {
    if (widget) widget->setColor(fp_TouchJoystick::Quantised(value));
}

}  // namespace

void fp_WidgetTouchJoystick::FindWidgets() {
    // A widget already set is kept, and one not found is looked for again on the next call, so a
    // part assigned later is still picked up.
    if (!KnobWidget && Knob) KnobWidget = Knob->GetComponent<engine::UIWidget>();
    if (!BackWidget && Background) BackWidget = Background->GetComponent<engine::UIWidget>();
}

Color fp_WidgetTouchJoystick::KnobColor() {
    FindWidgets();
    return Read(KnobWidget.get());
}
void fp_WidgetTouchJoystick::setKnobColor(Color value) {
    FindWidgets();
    Write(KnobWidget.get(), value);
}
Color fp_WidgetTouchJoystick::BackgroundColor() {
    FindWidgets();
    return Read(BackWidget.get());
}
void fp_WidgetTouchJoystick::setBackgroundColor(Color value) {
    FindWidgets();
    Write(BackWidget.get(), value);
}

void fp_WidgetTouchJoystick::Start() {
    FindWidgets();
    fp_TouchJoystick::Start();
}

}  // namespace fp
