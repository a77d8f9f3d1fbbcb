/*
 * Copies plain member fields into the widget or panel on the same object, once on enable and again
 * in every LateUpdate. Values set on the widget by other code are therefore overwritten while the
 * adapter runs. The targets are looked up in OnEnable, so a component added later is not picked up
 * until the next enable.
 */
#include "utilities/scene/AnimatedWidgetAdapters.h"

#include "engine/math/Mathf.h"
#include "engine/widgetkit/UIPanel.h"
#include "engine/widgetkit/UIWidget.h"

namespace utilities {

using engine::Ref;
using engine::UIPanel;
using engine::UIWidget;

void AnimatedWidgetAlpha::Describe(engine::reflection::ClassBuilder<AnimatedWidgetAlpha, engine::MonoBehaviour>& c) {
    c.field("alpha", &AnimatedWidgetAlpha::alpha);
}

void AnimatedWidgetAlpha::OnEnable() {
    widget_ = Ref<UIWidget>(GetComponent<UIWidget>());
    panel_ = Ref<UIPanel>(GetComponent<UIPanel>());
    // Applied at once, so the widget does not keep its old alpha until the first LateUpdate.
    Apply();
}

void AnimatedWidgetAlpha::LateUpdate() { Apply(); }

void AnimatedWidgetAlpha::Apply() {
    // The two checks are independent: an object with both gets the same alpha twice, and a missing
    // target is skipped.
    if (UIWidget* w = widget_.get()) w->setAlpha(alpha);
    if (UIPanel* p = panel_.get()) p->setAlpha(alpha);
}

void AnimatedWidgetColor::Describe(engine::reflection::ClassBuilder<AnimatedWidgetColor, engine::MonoBehaviour>& c) {
    c.field("color", &AnimatedWidgetColor::color);
}

void AnimatedWidgetColor::OnEnable() {
    widget_ = Ref<UIWidget>(GetComponent<UIWidget>());
    Apply();
}

void AnimatedWidgetColor::LateUpdate() { Apply(); }

void AnimatedWidgetColor::Apply() {
    if (UIWidget* w = widget_.get()) w->setColor(color);
}

void AnimatedWidgetSize::Describe(engine::reflection::ClassBuilder<AnimatedWidgetSize, engine::MonoBehaviour>& c) {
    c.field("width", &AnimatedWidgetSize::width);
    c.field("height", &AnimatedWidgetSize::height);
}

void AnimatedWidgetSize::OnEnable() {
    widget_ = Ref<UIWidget>(GetComponent<UIWidget>());
    Apply();
}

void AnimatedWidgetSize::LateUpdate() { Apply(); }

void AnimatedWidgetSize::Apply() {
    if (UIWidget* w = widget_.get()) {
        // The fields are floats but the widget takes whole units, so 99.6 becomes 100.
        w->setWidth(engine::Mathf::RoundToInt(width));
        w->setHeight(engine::Mathf::RoundToInt(height));
    }
}

}  // namespace utilities
