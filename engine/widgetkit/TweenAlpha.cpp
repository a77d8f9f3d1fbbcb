/*
 * Fades a widget or panel by writing an interpolated alpha on each tweener update, starting from
 * whatever alpha the object shows when Begin is called.
 */
#include "engine/widgetkit/TweenAlpha.h"

#include "engine/math/Mathf.h"
#include "engine/reflection/ClassBuilder.h"
#include "engine/widgetkit/UIPanel.h"
#include "engine/widgetkit/UIWidget.h"

namespace engine {

void TweenAlpha::Describe(reflection::ClassBuilder<TweenAlpha, UITweener>& c) {
    c.field("from", &TweenAlpha::from);
    c.field("to", &TweenAlpha::to);
}

// A widget takes precedence over a panel, in the same order as setValue, so reading and writing
// reach the same component.
float TweenAlpha::value() const {
    if (const UIWidget* w = GetComponent<UIWidget>()) return w->alpha();
    if (const UIPanel* p = GetComponent<UIPanel>()) return p->alpha();
    return 1.0f;
}

void TweenAlpha::setValue(float value) {
    if (UIWidget* w = GetComponent<UIWidget>())
        w->setAlpha(value);
    else if (UIPanel* p = GetComponent<UIPanel>())
        p->setAlpha(value);
}

void TweenAlpha::OnUpdate(float factor, bool) { setValue(Mathf::Lerp(from, to, factor)); }

TweenAlpha* TweenAlpha::Begin(GameObject* go, float duration, float target) {
    TweenAlpha* comp = UITweener::Begin<TweenAlpha>(go, duration);
    if (comp == nullptr) return nullptr;
    comp->from = comp->value();
    comp->to = target;
    // No time to play, so the end value is applied at once and the tween is left disabled.
    if (duration <= 0.0f) {
        comp->Sample(1.0f, true);
        comp->setEnabled(false);
    }
    return comp;
}

}  // namespace engine
