#pragma once
// Colour tweens of widget-kit widgets on the UI tween manager: a widget's colour or alpha goes
// to a target over a duration, keyed by a caller-held handle as every tween of the manager is
// (a new request on a running handle restarts its tween from the widget's current colour).
// Only widgets whose class derives directly from the kit's widget or basic-sprite class are
// tweened; others are ignored.

#include "engine/math/Color.h"
#include "engine/reflection/ClassBuilder.h"
#include "engine/widgetkit/UIWidget.h"
#include "player/touch/fp_UITweenManager.h"

namespace fp {

class fp_WidgetTweenManager : public fp_UITweenManager {
public:
    static void Describe(engine::reflection::ClassBuilder<fp_WidgetTweenManager, fp_UITweenManager>&) {}

    // Writes its colour into the widget at each step.
    class WidgetColorTween : public fp_UITweenManager::Tween {
    public:
        explicit WidgetColorTween(engine::UIWidget* widget);
        void ApplyColor() override;
        engine::Ref<engine::UIWidget> Widget;
    };

    static void ColorTo(engine::UIWidget* widget, Handle* handle, engine::Color color, float duration);
    static void ColorTo(engine::UIWidget* widget, Handle* handle, const Callback& callback, engine::Color color,
                        float duration);
    static void FadeTo(engine::UIWidget* widget, Handle* handle, float alpha, float duration);
    static void FadeTo(engine::UIWidget* widget, Handle* handle, const Callback& callback, float alpha, float duration);
    // The fade under the name the control fader calls.
    static void AlphaToWithHandle(engine::UIWidget* widget, float alpha, float duration, Handle* handle) {
        FadeTo(widget, handle, alpha, duration);
    }
    // The core: the table's colour (or a float alpha over the current colour), duration, handle
    // and completion callback.
    static void ColorTween(engine::UIWidget* widget, const std::optional<Table>& table);
    // Whether the widget's class derives directly from the kit's widget or basic-sprite class.
    static bool Tweenable(const engine::UIWidget* widget);
};

}  // namespace fp
