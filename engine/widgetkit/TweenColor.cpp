/*
 * Fades a widget's colour between two ends. Begin takes the colour showing at that moment as the
 * start, and OnUpdate turns each factor into a blend that setValue writes to the widget. On an
 * object without a widget, reads give white and writes do nothing.
 */
#include "engine/widgetkit/TweenColor.h"

#include "engine/reflection/ClassBuilder.h"
#include "engine/widgetkit/UIWidget.h"

namespace engine {

void TweenColor::Describe(reflection::ClassBuilder<TweenColor, UITweener>& c) {
    c.field("from", &TweenColor::from);
    c.field("to", &TweenColor::to);
}

Color TweenColor::value() const {
    const UIWidget* w = GetComponent<UIWidget>();
    return w != nullptr ? w->color() : Color::white;
}

void TweenColor::setValue(const Color& value) {
    if (UIWidget* w = GetComponent<UIWidget>()) w->setColor(value);
}

void TweenColor::OnUpdate(float factor, bool) { setValue(Color::Lerp(from, to, factor)); }

TweenColor* TweenColor::Begin(GameObject* go, float duration, const Color& target) {
    TweenColor* comp = UITweener::Begin<TweenColor>(go, duration);
    if (comp == nullptr) return nullptr;
    // Starting from the shown colour lets a new tween take over halfway through an old one without
    // a jump.
    comp->from = comp->value();
    comp->to = target;
    if (duration <= 0.0f) {
        comp->Sample(1.0f, true);
        comp->setEnabled(false);
    }
    return comp;
}

}  // namespace engine
