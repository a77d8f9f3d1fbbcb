/*
 * Turns colour and alpha requests for a widget into tweens held by the shared UI tween manager.
 * The ColorTo and FadeTo forms pack their arguments into a table, and ColorTween unpacks it,
 * checks it and starts the tween. The caller's handle links one request to the next: it decides
 * whether a tween is made or reused.
 */
#include "player/input/fp_WidgetTweenManager.h"

#include "engine/core/GameObject.h"
#include "engine/reflection/ClassInfo.h"
#include "engine/widgetkit/UIBasicSprite.h"

namespace fp {

using engine::Color;
using engine::reflection::Value;

fp_WidgetTweenManager::WidgetColorTween::WidgetColorTween(engine::UIWidget* widget) : Widget(widget) {
    Kind = 1;
    Target = widget->gameObject();
    TargetTransform = widget->transform();
    FromScale = widget->transform()->localScale();
}

void fp_WidgetTweenManager::WidgetColorTween::ApplyColor() {
    // The widget may be gone before its tween ends; the step then writes nothing.
    if (engine::UIWidget* widget = Widget.get()) widget->setColor(CurrentColor);
}

bool fp_WidgetTweenManager::Tweenable(const engine::UIWidget* widget) {
    if (!widget) return false;
    // Only the immediate base is compared, so a class two levels below the basic sprite is
    // refused, and so is UIWidget itself.
    const engine::reflection::ClassInfo* base = engine::reflection::ClassOf(*widget).base();
    return base == &engine::reflection::ClassOf<engine::UIWidget>() ||
           base == &engine::reflection::ClassOf<engine::UIBasicSprite>();
}

void fp_WidgetTweenManager::ColorTo(engine::UIWidget* widget, Handle* handle, Color color, float duration) {
    ColorTween(widget, Hash({Value(kColor), Value(color), Value(kDuration), Value(duration), Value(kHandle), Value(handle)}));
}

void fp_WidgetTweenManager::ColorTo(engine::UIWidget* widget, Handle* handle, const Callback& callback, Color color,
                                    float duration) {
    ColorTween(widget, Hash({Value(kColor), Value(color), Value(kDuration), Value(duration), Value(kHandle), Value(handle),
                             Value(kCallback), Value(callback)}));
}

void fp_WidgetTweenManager::FadeTo(engine::UIWidget* widget, Handle* handle, float alpha, float duration) {
    // The alpha travels under the colour key as a float; its type is what tells ColorTween to keep
    // red, green and blue.
    ColorTween(widget, Hash({Value(kColor), Value(alpha), Value(kDuration), Value(duration), Value(kHandle), Value(handle)}));
}

void fp_WidgetTweenManager::FadeTo(engine::UIWidget* widget, Handle* handle, const Callback& callback, float alpha,
                                   float duration) {
    ColorTween(widget, Hash({Value(kColor), Value(alpha), Value(kDuration), Value(duration), Value(kHandle), Value(handle),
                             Value(kCallback), Value(callback)}));
}

void fp_WidgetTweenManager::ColorTween(engine::UIWidget* widget, const std::optional<Table>& table) {
    if (!Tweenable(widget) || !table) return;
    const Value* handleEntry = TableEntry(*table, kHandle);
    // The type is checked before the value is taken, and without a handle there is nothing to hold
    // the tween, so the request is dropped.
    Handle* handle = handleEntry && handleEntry->is<Handle*>() ? handleEntry->get<Handle*>() : nullptr;
    if (!handle) return;
    const Color from = widget->color();
    // Starting from the current colour means an alpha of 0 on an opaque red widget fades to clear
    // red, and a table without a colour changes nothing.
    Color to = from;
    if (const Value* c = TableEntry(*table, kColor)) {
        if (c->is<Color>()) to = c->get<Color>();
        else if (c->is<float>()) to.a = c->get<float>();
    }
    const float duration = TableDuration(*table);
    const Callback callback = TableCallback(*table);
    fp_UITweenManager* manager = Instance();
    Tween* tween = handle->tween();
    if (!tween) {
        auto made = std::make_unique<WidgetColorTween>(widget);
        made->FromColor = from;
        made->ToColor = to;
        made->Duration = duration;
        made->callback = callback;
        tween = manager->Adopt(handle, std::move(made));
    }
    // Reached by new and reused tweens alike, so a running one starts over from the colour the
    // widget has now.
    tween->StartColor(widget->gameObject(), from, to, duration, callback);
}

}  // namespace fp
